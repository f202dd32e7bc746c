/*
 * Lets the user pick one row, or several by check marks, from a SELECT given in
 * parametrosPesquisa, and returns the values of one column as text. Open wraps that SELECT, opens
 * it once to learn its columns, lays out the grid and then calls search, which rebuilds the text
 * with a condition and reopens it. Marks are kept in the column SEL of the cached rows, where the
 * mark buttons and a double-click write them and Open reads them after the accept. The request is
 * reset after each Open, so callers must fill it anew.
 */
#include "framework/TF_PesquisaGlobal5Report.h"

#include "framework/SqlMarkers.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "ui_TF_PesquisaGlobal5Report.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace korva::framework {

namespace {
// The focused row's colours: white on dark blue.
const QColor focusedRow(0x0A, 0x24, 0x6A);

// Check marks for the SEL column.
class CheckDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // The style draws the background and selection of the cell without the value, which would
        // otherwise show as 1 or 0 behind the box.
        opt.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter);
        QStyleOptionButton box;
        // Centres a box of 14 by 14: in a cell 28 wide that starts at 0 the centre is 13, so the
        // box runs from 6 to 19.
        box.rect = QRect(option.rect.center() - QPoint(7, 7), QSize(14, 14));
        box.state =
            QStyle::State_Enabled |
            (index.data().toString() == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter);
    }
};
} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(db::Database& db, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TF_PesquisaGlobal5Report>()) {
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Query = new db::Query(db, this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setCachedUpdates(true);
    // UPD_Query: the check marks live only in the cache.
    Query->setUpdateObject({QStringLiteral("/* marca */"), QStringLiteral("/* marca */"),
                            QStringLiteral("/* marca */")});
    fillSearchOperators(ui_->ComboBox2,
                        {SearchOperator::Iniciado, SearchOperator::Finalizado,
                         SearchOperator::Contendo, SearchOperator::Igual, SearchOperator::Menor,
                         SearchOperator::MenorIgual, SearchOperator::Maior,
                         SearchOperator::MaiorIgual, SearchOperator::Diferente});
    auto* grid = ui_->cxGrid1DBTableView1;
    grid->setQuery(Query);
    grid->setReadOnly(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Highlight, focusedRow);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    grid->setPalette(pal);
    // The order of the tests matters: the focused row stays white on blue even when it is
    // inactive. Red is used just while the active panel is in use.
    grid->cellColours = [this](int row, const QString&,
                               bool current) -> std::optional<ui::CellColours> {
        if (current)
            return ui::CellColours{focusedRow, Qt::white};
        if (!ui_->pnlAtivo->isHidden() && !rowActive(row))
            return ui::CellColours{QColor(), Qt::red};
        return ui::CellColours{QColor(), Qt::black};
    };

    widgets_ = {this,
                ui_->Panel1,
                ui_->Word_Search,
                ui_->ComboBox1,
                ui_->ComboBox2,
                ui_->RadioMaiuscula,
                ui_->RadioMinuscula,
                ui_->RadioIdentico,
                grid,
                ui_->B_OK,
                ui_->B_Cancela,
                ui_->B_Localiza,
                ui_->Pesquisar1,
                ui_->OK1,
                ui_->Localizar1};
    ui::bindEvent(ui_->B_OK, &QToolButton::clicked, this, [this](bool) { accept(); });
    ui::bindEvent(ui_->B_Cancela, &QToolButton::clicked, this, [this](bool) { reject(); });
    ui::bindEvent(ui_->B_Localiza, &QToolButton::clicked, this, [this](bool) { search(); });
    addAction(ui_->Pesquisar1);
    ui::bindEvent(ui_->Pesquisar1, &QAction::triggered, this, [this](bool) { search(); });
    grid->addAction(ui_->OK1);
    ui_->OK1->setShortcutContext(Qt::WidgetShortcut);
    ui::bindEvent(ui_->OK1, &QAction::triggered, this, [this](bool) { accept(); });
    ui_->Word_Search->addAction(ui_->Localizar1);
    ui_->Localizar1->setShortcutContext(Qt::WidgetShortcut);
    // After the search the focus goes to the grid, so the arrow keys and the shortcut of OK1 work
    // on the hits at once.
    ui::bindEvent(ui_->Localizar1, &QAction::triggered, this, [this](bool) {
        search();
        ui_->cxGrid1DBTableView1->setFocus();
    });
    // The button needs text, but search itself does not: the Pesquisar1 action and the two check
    // boxes run it with an empty box too.
    connect(ui_->Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& t) { ui_->B_Localiza->setEnabled(!t.isEmpty()); });
    ui::bindEvent(ui_->chkAtivos, &QCheckBox::clicked, this, [this](bool) { search(); });
    ui::bindEvent(ui_->chkInativos, &QCheckBox::clicked, this, [this](bool) { search(); });
    ui::bindEvent(ui_->b_SelecionarTodos, &QToolButton::clicked, this,
                  [this](bool) { b_SelecionarTodosClick(); });
    ui::bindEvent(ui_->b_DesmarcarTodos, &QToolButton::clicked, this,
                  [this](bool) { b_DesmarcarTodosClick(); });
    ui::bindEvent(ui_->b_InverterSelecao, &QToolButton::clicked, this,
                  [this](bool) { b_InverterSelecaoClick(); });
    // Double-click marks the row (with check marks) and chooses.
    ui::bindEvent(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) {
        // With check marks Open collects marked rows, so an unmarked row would be lost from the
        // result if it were not marked here before the accept.
        if (multi_ && !Query->isEmpty()) {
            Query->edit();
            Query->fieldByName(QStringLiteral("SEL")).setValue(1);
            Query->post();
        }
        accept();
    });
    ui::bindEvent(grid, &ui::DataGrid::titleClicked, this, [this](const QString& field, int) {
        ui::Hourglass hourglass;
        const db::Field* f = Query->findField(field);
        QStringList lines = Query->sql().lines();
        // Cuts the old sort off from the marker on and writes marker and sort anew, so the WHERE
        // block above survives and the next click finds its place again. The sort lasts until the
        // next search, which starts from baseLines.
        if (const int order = lastLineWith(lines, OrderByMarker); order >= 0)
            lines = lines.mid(0, order);
        lines << OrderByMarker
              << QStringLiteral("ORDER BY ") + fieldIdentifier(*Query, f ? f->fieldName() : field);
        reopenWith(*Query, lines);
    });
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

QWidget* TF_PesquisaGlobal5Report::pnlAtivo() const {
    return ui_->pnlAtivo;
}
QWidget* TF_PesquisaGlobal5Report::pnlMultiplasSelecao() const {
    return ui_->pnlMultiplasSelecao;
}
QCheckBox* TF_PesquisaGlobal5Report::chkAtivos() const {
    return ui_->chkAtivos;
}
QCheckBox* TF_PesquisaGlobal5Report::chkInativos() const {
    return ui_->chkInativos;
}

// Without an active column, or when the result lacks it, each row counts as active. Otherwise a
// value other than 1 means inactive.
bool TF_PesquisaGlobal5Report::rowActive(int row) const {
    const db::Field* f = activeColumn_.isEmpty() ? nullptr : Query->findField(activeColumn_);
    return !f || db::variantText(Query->valueAt(row, f->index())) == QLatin1String("1");
}

// The SELECT of the caller becomes the derived table T, so a condition can follow in an outer
// WHERE whatever clauses it has itself. It must therefore be valid inside parentheses, without a
// closing semicolon, and return the columns to be searched.
QStringList TF_PesquisaGlobal5Report::baseLines() const {
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
            WhereMarker, OrderByMarker};
}

// Returns nullopt when the user cancels, and also when an exception ends the run, so the caller
// cannot tell the two apart. An accept with no marked row among several gives an empty list
// instead.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    // Every Open starts the next request from the defaults.
    struct Reset {
        // Runs after the result has been built, since p refers to the parameters and the rows are
        // read from the open query.
        TF_PesquisaGlobal5Report* d;
        ~Reset() {
            d->parametrosPesquisa = TParametrosPesquisa();
            d->Query->close();
        }
    } reset{this};
    try {
        const TParametrosPesquisa& p = parametrosPesquisa;
        multi_ = p.utilizaMultiplasSelecao;
        ui_->pnlMultiplasSelecao->setVisible(multi_);
        activeColumn_ = p.nomeCampoAtivo;
        // With no column named, the mere word ATIVO in the SELECT, in upper or lower case,
        // switches the active filter on. The filter goes into the outer WHERE, so the SELECT must
        // return that column.
        if (activeColumn_.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            activeColumn_ = QStringLiteral("ATIVO");
        ui_->pnlAtivo->setVisible(!activeColumn_.isEmpty());

        Query->close();
        Query->sql().setLines(baseLines());
        // This first run without a condition supplies the field names for ComboBox1 and the data
        // types that search needs.
        Query->open();

        auto* grid = ui_->cxGrid1DBTableView1;
        ui_->ComboBox1->clear();
        for (const auto& f : Query->fields())
            ui_->ComboBox1->addItem(f->fieldName());
        if (const db::Field* a = Query->findField(activeColumn_))
            ui_->ComboBox1->removeItem(ui_->ComboBox1->findText(a->fieldName()));
        // The view has a check-box column and ten display columns. With check marks field i
        // sits in column i (SEL on the check boxes), otherwise in column i + 1. Columns from
        // the count of searchable entries on stay hidden: there callers put the active column.
        const int entries = ui_->ComboBox1->count();
        // With marks and the fields SEL, ID, NOME and ATIVO there are 3 entries, as ATIVO was
        // taken out: columns 0 to 2 show and ATIVO in column 3 is hidden. Without marks ID and
        // NOME give 2 entries, they sit in columns 1 and 2, and the limit is again 3.
        const int hiddenFrom = entries + (multi_ ? 0 : 1);
        for (const auto& f : Query->fields()) {
            const int column = f->index() + (multi_ ? 0 : 1);
            f->setVisible(column <= DisplayColumns && column < hiddenFrom);
        }
        // Removes the check boxes that an earlier Open with marks may have left on this column.
        grid->setItemDelegateForColumn(0, nullptr);
        if (multi_) {
            if (db::Field* sel = Query->findField(QStringLiteral("SEL"))) {
                sel->setDisplayLabel(QStringLiteral(" "));
                grid->setItemDelegateForColumn(0, new CheckDelegate(grid));
            }
        }
        grid->queryModel()->refreshColumns();
        // Content widths for more than three columns; fewer share the view's width.
        contentWidths_ = entries > 3;
        grid->horizontalHeader()->setSectionResizeMode(
            contentWidths_ ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
        if (multi_) {
            // Must follow the call above, which sets the mode of the whole header and would undo
            // the fixed width of the mark column.
            grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
            grid->setColumnWidth(0, 28);
            // Taken out this late because the entry count above relies on it.
            ui_->ComboBox1->removeItem(ui_->ComboBox1->findText(QStringLiteral("SEL")));
        }

        const bool wordSearch = p.Style == pgStyle::pgWordSearch;
        ui_->Panel1->setVisible(wordSearch);
        ui_->B_Localiza->setVisible(wordSearch);
        ui_->Pesquisar1->setEnabled(wordSearch);
        // Counts from 1 among the entries left in the list, not among the fields: with SEL, ID and
        // NOME the value 2 selects NOME. A value that is no number becomes 0 and so index -1,
        // which selects nothing.
        ui_->ComboBox1->setCurrentIndex(p.DefaultField.toInt() - 1);
        ui_->ComboBox2->setCurrentIndex(p.DefaultOperator.toInt() - 1);
        // Setting the boxes by code does not emit clicked, so the search bound to that signal does
        // not run an extra time here.
        ui_->chkAtivos->setChecked(true);
        ui_->chkInativos->setChecked(false);
        search();
        ui_->Word_Search->setFocus();

        if (ui::execModal(*this) != QDialog::Accepted)
            return std::nullopt;
        QStringList result;
        if (multi_) {
            // No 1 is subtracted as in the branch below: SEL is field 0, so ResultField 1 is
            // already the first field after it.
            const int index = p.ResultField.toInt();
            const db::Field& sel = Query->fieldByName(QStringLiteral("SEL"));
            for (int row = 0; row < Query->recordCount(); ++row)
                if (Query->recordCount() == 1 ||
                    db::variantText(Query->valueAt(row, sel.index())) == QLatin1String("1"))
                    result << db::variantText(Query->valueAt(row, index));
        } else if (!Query->isEmpty()) {
            result << Query->field(p.ResultField.toInt() - 1).asString();
        }
        return result;
    } catch (...) {
        return std::nullopt;
    }
}

// Rebuilds the text from baseLines and inserts one WHERE line after the marker, so conditions of
// earlier searches do not pile up. With the active box alone checked the lines end as marker,
// WHERE condition AND active column = 1, order marker.
void TF_PesquisaGlobal5Report::search() {
    // isHidden tells whether the panel itself was switched off; isVisible would be false for it as
    // long as the dialog is not on screen, and Open calls search before that.
    if (!ui_->pnlAtivo->isHidden() && !ui_->chkAtivos->isChecked() &&
        !ui_->chkInativos->isChecked()) {
        ui::showInformation(tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    ui::Hourglass hourglass;
    QStringList lines = baseLines();
    // The last match is the outer marker, even if the SELECT of the caller contains the same one.
    const int where = lastLineWith(lines, WhereMarker);
    const QString column = ui_->ComboBox1->currentText();
    const db::Field* field = Query->findField(column);
    SearchCase mode = SearchCase::Exact;
    if (ui_->RadioMaiuscula->isChecked())
        mode = SearchCase::Upper;
    else if (ui_->RadioMinuscula->isChecked())
        mode = SearchCase::Lower;
    QString condition =
        QStringLiteral("WHERE ") +
        searchCondition(Query->database().dialect(),
                        fieldIdentifier(*Query, field ? field->fieldName() : column),
                        field ? field->dataType() : db::FieldType::Unknown, mode,
                        currentSearchOperator(ui_->ComboBox2), ui_->Word_Search->text(),
                        field ? displayDecimals(field->displayFormat()) : -1);
    // Both boxes checked means no restriction, so the condition is added when exactly one of them
    // is on.
    if (!activeColumn_.isEmpty() && ui_->chkAtivos->isChecked() != ui_->chkInativos->isChecked()) {
        const db::Field* a = Query->findField(activeColumn_);
        condition +=
            QStringLiteral(" AND ") + fieldIdentifier(*Query, a ? a->fieldName() : activeColumn_) +
            (ui_->chkAtivos->isChecked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
    }
    lines.insert(where + 1, condition);
    if (Query->isActive()) {
        reopenWith(*Query, lines);
    } else {
        Query->sql().setLines(lines);
        Query->open();
    }
    // A single hit is chosen at once, but not during the first search in Open, when the dialog is
    // not yet visible and an accept would come before the modal run.
    if (Query->recordCount() == 1 && isVisible()) {
        ui_->B_OK->click();
        return;
    }
    if (Query->recordCount() >= 2)
        Query->first();
}

// Walks through the rows and stores in SEL what the callback makes of the present mark, passed as
// 1 or 0; a value other than 1 arrives as 0. The result must have a SEL column.
void TF_PesquisaGlobal5Report::setMarks(const std::function<int(int current)>& mark) {
    if (!Query->isActive() || Query->isEmpty())
        return;
    db::Field& sel = Query->fieldByName(QStringLiteral("SEL"));
    const db::Query::Bookmark here = Query->bookmark();
    Query->disableControls();
    // Turns the controls on again even if an edit throws. On the normal path this happens after
    // the return to the bookmark, so the grid does not follow the walk.
    struct Enable {
        db::Query* q;
        ~Enable() { q->enableControls(); }
    } enable{Query};
    for (Query->first(); !Query->eof(); Query->next()) {
        Query->edit();
        sel.setValue(mark(db::variantText(sel.value()) == QLatin1String("1") ? 1 : 0));
        Query->post();
    }
    Query->gotoBookmark(here);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
    setMarks([](int) { return 1; });
}
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
    setMarks([](int) { return 0; });
}
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
    // Maps 1 to 0 and 0 to 1, which relies on setMarks passing no other value.
    setMarks([](int current) { return 1 - current; });
}

void TF_PesquisaGlobal5Report::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui_->retranslateUi(this);
        // The operator list was filled by code and is translated apart from the form.
        retranslateSearchOperators(ui_->ComboBox2);
    }
    QDialog::changeEvent(event);
}

} // namespace korva::framework
