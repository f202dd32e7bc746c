/*
 * Lets the user edit filter criteria as rows of a grid and applies them to a caller's query.
 * Filtro takes the query's field names, parameters and SQL text, runs the dialog modally and, once
 * accepted, passes the text on to applyCriteria. That method builds two statements from the rows,
 * tries one on a separate test query and gives the other to the caller's query after the trial has
 * succeeded. OK reports the outcome: it is true when the caller's query was reopened with the
 * filter. Q_Criterio can be filled before Filtro is called, and its rows then appear in the grid.
 */
#include "framework/TF_FiltroGlobal2.h"

#include "framework/Criteria.h"
#include "framework/FilterSql.h"
#include "framework/SqlMarkers.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "ui_TF_FiltroGlobal2.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <algorithm>

namespace korva::framework {

namespace {

// Drop-down lists for the connector, field and operator cells.
class CriteriaDelegate : public QStyledItemDelegate {
public:
    // The field list is kept by pointer because the dialog creates the delegate before Filtro
    // fills the list; each drop-down reads the names current at that moment.
    CriteriaDelegate(ui::DataGrid* grid, const QStringList* fields)
        : QStyledItemDelegate(grid), grid_(grid), fields_(fields) {}

    // The items of a drop-down cell: what is stored, and what users see.
    std::vector<std::pair<QString, QString>> itemsFor(const QModelIndex& index) const {
        const QString field = grid_->fieldNameAt(index.column()).toUpper();
        std::vector<std::pair<QString, QString>> items;
        if (field == QLatin1String("CONECTOR")) {
            items = {{QStringLiteral("E"), QStringLiteral("E")},
                     {QStringLiteral("OU"), QStringLiteral("OU")}};
        } else if (field == QLatin1String("CAMPO")) {
            for (const QString& f : *fields_)
                items.emplace_back(f, f);
        } else if (field == QLatin1String("OPERADOR")) {
            // The dereference relies on filterOperatorOf knowing each code that filterOperators
            // returns; a new operator has to be added to both.
            for (const QString& code : filterOperators())
                items.emplace_back(code, filterOperatorLabel(*filterOperatorOf(code)));
            // The list is sorted as users read it.
            std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
                return QString::localeAwareCompare(a.second, b.second) < 0;
            });
        }
        return items;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // An empty item list marks a cell without a drop-down, such as VALOR1, which gets the
        // standard editor.
        const auto items = itemsFor(index);
        if (items.empty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        for (const auto& [stored, shown] : items)
            combo->addItem(shown, stored);
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // Looks up the stored value, not the visible label. A value that is not in the list
            // gives index -1 and leaves the combo box without a selection.
            combo->setCurrentIndex(
                combo->findData(index.data(Qt::EditRole).toString().trimmed().toUpper(),
                                Qt::UserRole, Qt::MatchFixedString));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // Writes the stored code, so the criteria do not depend on the language in which the
            // operator was picked.
            model->setData(index, combo->currentData());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    // The operator cell shows the operator's label in the active language.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base class fills in the stored text first; an operator code that is not recognised
        // therefore stays visible as it is.
        QStyledItemDelegate::initStyleOption(option, index);
        if (grid_->fieldNameAt(index.column())
                .compare(QLatin1String("OPERADOR"), Qt::CaseInsensitive) == 0)
            if (const auto op = filterOperatorOf(index.data(Qt::EditRole).toString()))
                option->text = filterOperatorLabel(*op);
    }

private:
    ui::DataGrid* grid_;
    const QStringList* fields_;
};

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(db::Database& db, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TF_FiltroGlobal2>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Q_Criterio = new db::Query(db, this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    prepareCriteriaTable(*Q_Criterio);
    QryTeste = new db::Query(db, this);
    QryTeste->setObjectName(QStringLiteral("QryTeste"));

    // A new criterion: "E", "IGUAL" and the first field of the main query.
    Q_Criterio->onNewRecord = [this](db::Query& q) {
        q.fieldByName(QStringLiteral("CONECTOR")).setString(QStringLiteral("E"));
        q.fieldByName(QStringLiteral("OPERADOR"))
            .setString(filterOperatorCode(FilterOperator::Igual));
        // CampoDefault is read when the row is added, not when the callback is set, so it is the
        // value from the latest Filtro call.
        if (q.fieldByName(QStringLiteral("CAMPO")).asString().trimmed().isEmpty())
            q.fieldByName(QStringLiteral("CAMPO")).setString(CampoDefault);
    };
    // NULO takes no value; only ENTRE takes a second one.
    Q_Criterio->beforePost = [](db::Query& q) {
        // Removes values left over from an earlier operator. A row with ENTRE, 10 and 20 that is
        // changed to IGUAL keeps 10 and loses 20; changed to NULO it loses both, because NULO is
        // also different from ENTRE.
        const auto op = filterOperatorOf(q.fieldByName(QStringLiteral("OPERADOR")).asString());
        if (op == FilterOperator::Nulo)
            q.fieldByName(QStringLiteral("VALOR1")).clear();
        if (op != FilterOperator::Entre)
            q.fieldByName(QStringLiteral("VALOR2")).clear();
    };

    auto* grid = ui_->DBCtrlGrid1;
    grid->setQuery(Q_Criterio);
    grid->setColumns({{QStringLiteral("CAMPO"), tr("Campo"), 170},
                      {QStringLiteral("OPERADOR"), tr("Operador"), 110},
                      {QStringLiteral("VALOR1"), tr("Valor"), 120},
                      {QStringLiteral("VALOR2"), tr("Valor"), 120},
                      {QStringLiteral("CONECTOR"), tr("E/OU"), 50}});
    // The view does not take ownership of a delegate; this one is deleted with the grid, its
    // parent.
    grid->setItemDelegate(new CriteriaDelegate(grid, &fieldNames_));
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Mirrors the rule in beforePost, so users cannot type a value that posting would clear. The
    // two must change together.
    grid->cellReadOnly = [this](int row, const QString& field) {
        const auto op = filterOperatorOf(operatorAt(row));
        if (field == QLatin1String("VALOR1"))
            return op == FilterOperator::Nulo;
        if (field == QLatin1String("VALOR2"))
            return op != FilterOperator::Entre;
        return false;
    };
    // The value cells show whether the row's operator takes them.
    grid->cellCursor = [grid](int row, const QString& field) -> std::optional<Qt::CursorShape> {
        if (field != QLatin1String("VALOR1") && field != QLatin1String("VALOR2"))
            return std::nullopt;
        return grid->cellReadOnly(row, field) ? Qt::ForbiddenCursor : Qt::IBeamCursor;
    };
    // Room for eight rows, the header and 4 pixels more: with rows of 30 and a header of 26 that
    // makes 8 * 30 + 26 + 4 = 270.
    grid->setMinimumHeight(8 * grid->verticalHeader()->defaultSectionSize() +
                           grid->horizontalHeader()->sizeHint().height() + 4);

    ui::bindEvent(ui_->B_OK, &QToolButton::clicked, this, [this](bool) { B_OK1Click(); });
    ui::bindEvent(ui_->B_Cancela, &QToolButton::clicked, this, [this](bool) { B_Cancela1Click(); });
    ui::bindEvent(ui_->NavInsert, &QToolButton::clicked, this, [this](bool) {
        Q_Criterio->checkBrowseMode();
        // Appending sets the defaults through onNewRecord, and posting at once makes the row a
        // complete criterion before any cell is edited.
        Q_Criterio->append();
        Q_Criterio->post();
    });
    // Deletes without asking, as the navigator did.
    ui::bindEvent(ui_->NavDelete, &QToolButton::clicked, this, [this](bool) {
        if (Q_Criterio->isActive() && !Q_Criterio->isEmpty())
            Q_Criterio->deleteRecord();
    });
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

// Reads by row number without moving the current record, since the grid's callbacks ask about rows
// other than the current one. A missing field or a row out of range gives an empty string.
QString TF_FiltroGlobal2::operatorAt(int row) const {
    const db::Field* f = Q_Criterio->findField(QStringLiteral("OPERADOR"));
    if (!f || row < 0 || row >= Q_Criterio->recordCount())
        return {};
    return Q_Criterio->valueAt(row, f->index()).toString().trimmed();
}

void TF_FiltroGlobal2::B_OK1Click() {
    done(QDialog::Accepted);
}
void TF_FiltroGlobal2::B_Cancela1Click() {
    done(QDialog::Rejected);
}

void TF_FiltroGlobal2::Filtro(db::Query& MTable) {
    fieldNames_.clear();
    for (const auto& f : MTable.fields())
        fieldNames_ << f->fieldName();
    // value(0) gives an empty string when the query has no fields, where indexing would be out of
    // range.
    CampoDefault = fieldNames_.value(0);
    // The values are kept aside before the SQL text is replaced; applyCriteria puts them back by
    // name.
    ParametersValues = MTable.params();
    const QStringList baseLines = MTable.sql().lines();
    if (!Q_Criterio->isActive())
        Q_Criterio->open();
    Q_Criterio->first();
    // Stays false on cancel, on invalid criteria and on an exception; the last line of
    // applyCriteria sets it.
    OK = false;
    // Empties the kept parameter values on each way out of this method, including the Abort that
    // applyCriteria may throw.
    struct ClearParams {
        std::vector<db::Param>& p;
        ~ClearParams() { p.clear(); }
    } clear{ParametersValues};
    if (ui::execModal(*this) != QDialog::Accepted)
        return;
    applyCriteria(MTable, baseLines);
}

void TF_FiltroGlobal2::applyCriteria(db::Query& main, const QStringList& baseLines) {
    Q_Criterio->checkBrowseMode();
    std::vector<Criterion> criteria;
    for (int row = 0; row < Q_Criterio->recordCount(); ++row) {
        const auto text = [&](const char* name) {
            return Q_Criterio->valueAt(row, Q_Criterio->fieldByName(QLatin1String(name)).index())
                .toString();
        };
        criteria.push_back(
            {text("CONECTOR"), text("CAMPO"), text("OPERADOR"), text("VALOR1"), text("VALOR2")});
    }
    // Gives the SQL builder a field's identifier and data type, or nothing when the query has no
    // field of that name.
    const auto fieldType = [&main](const QString& name) -> std::optional<FieldInfo> {
        if (const db::Field* f = main.findField(name))
            return FieldInfo{fieldIdentifier(main, f->fieldName()), f->dataType()};
        return std::nullopt;
    };
    // Call this after setLines, as parameters are looked up in the query that received the new
    // text; names it lacks are skipped. The type is set last, so it stands whatever setValue did
    // to it.
    const auto setParams = [this](db::Query& q) {
        for (const db::Param& p : ParametersValues)
            if (db::Param* target = q.findParam(p.name())) {
                target->setValue(p.value());
                target->setDataType(p.dataType());
            }
    };

    FilterSql sql;
    bool valid = true;
    try {
        sql = buildFilterSql(baseLines, criteria, fieldType, main.database().dialect());
    } catch (const InvalidDate&) {
        ui::showError(tr("Data Inválida!") + QStringLiteral("\n\r") +
                      tr("Formato válido : DD/MM/AAAA"));
        // Leaves through Filtro and its caller with OK still false and the main query untouched.
        throw Abort();
    } catch (const InvalidCriteria&) {
        valid = false;
    }
    if (valid) {
        try {
            // A trial run with the same parameter values, made while the main query is still open
            // on its old text. Whatever the database objects to here ends in the same message as
            // invalid criteria.
            QryTeste->close();
            QryTeste->sql().setLines(sql.testLines());
            setParams(*QryTeste);
            QryTeste->open();
            QryTeste->close();
        } catch (...) {
            valid = false;
        }
    }
    if (!valid) {
        ui::showError(tr("Erro no Critério de Seleção!"));
        return;
    }
    main.close();
    main.sql().setLines(sql.mainLines());
    setParams(main);
    main.open();
    // Reached after a successful open; if opening throws, the caller does not take over the new
    // criteria.
    OK = true;
}

void TF_FiltroGlobal2::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui_->retranslateUi(this);
        // The delegate fetches the labels while painting, so a repaint is enough to change their
        // language.
        ui_->DBCtrlGrid1->viewport()->update(); // the operator labels
    }
    QDialog::changeEvent(event);
}

} // namespace korva::framework
