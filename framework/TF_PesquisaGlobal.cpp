/*
 * Shows the rows of a query prepared by the caller and hands back one column of the row the user
 * accepts. Open runs the dialog modally; showing it fills the WordSearch parameter and opens
 * Query, and the search button and actions repeat that with the typed text. A click on a column
 * title rewrites the ORDER BY of the SQL text and reopens. Query stays open just for the length of
 * Open, so the chosen row is copied into Results before it closes.
 */
#include "framework/TF_PesquisaGlobal.h"

#include "framework/SqlMarkers.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "ui_TF_PesquisaGlobal.h"

#include <QEvent>
#include <QShowEvent>

namespace korva::framework {

TF_PesquisaGlobal::TF_PesquisaGlobal(db::Database& db, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TF_PesquisaGlobal>()) {
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Query = new db::Query(db, this);
    Query->setObjectName(QStringLiteral("Query"));
    ui_->DBGrid1->setQuery(Query);
    ui_->DBGrid1->setReadOnly(true);
    ui_->DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    addAction(ui_->Pesquisar1);
    ui_->DBGrid1->addAction(ui_->OK1);
    // With the widget context the key of OK1 acts when the grid has the focus, and that of
    // Pesquisar2 below when the search box has it, so the two can share a key without clashing.
    ui_->OK1->setShortcutContext(Qt::WidgetShortcut);
    ui_->Word_Search->addAction(ui_->Pesquisar2);
    ui_->Pesquisar2->setShortcutContext(Qt::WidgetShortcut);
    ui::bindEvent(ui_->B_OK, &QToolButton::clicked, this, [this](bool) { accept(); });
    ui::bindEvent(ui_->B_Cancela, &QToolButton::clicked, this, [this](bool) { reject(); });
    ui::bindEvent(ui_->OK1, &QAction::triggered, this, [this](bool) { accept(); });
    ui::bindEvent(ui_->B_Pesquisa, &QPushButton::clicked, this,
                  [this](bool) { B_PesquisaClick(); });
    ui::bindEvent(ui_->Pesquisar1, &QAction::triggered, this, [this](bool) { B_PesquisaClick(); });
    ui::bindEvent(ui_->Pesquisar2, &QAction::triggered, this, [this](bool) { B_PesquisaClick(); });
    ui::bindEvent(ui_->DBGrid1, &ui::DataGrid::rowDoubleClicked, this, [this](int) { accept(); });
    ui::bindEvent(ui_->DBGrid1, &ui::DataGrid::titleClicked, this,
                  [this](const QString& field, int) { DBGrid1TitleClick(field); });
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

// Turns the typed text into a LIKE pattern and binds it. The text is trimmed and upper-cased, so "
// ana " becomes ANA% with RadioButton2, %ANA with RadioButton3 and %ANA% otherwise. Empty text
// leaves just the wildcards. A query without the parameter is left as the caller wrote it.
void TF_PesquisaGlobal::setSearchParameter() {
    db::Param* p = Query->findParam(QStringLiteral("WordSearch"));
    if (!p)
        return;
    const QString text = ui_->Word_Search->text().trimmed().toUpper();
    if (ui_->RadioButton2->isChecked())
        p->setString(text + QLatin1Char('%'));
    else if (ui_->RadioButton3->isChecked())
        p->setString(QLatin1Char('%') + text);
    else
        p->setString(QLatin1Char('%') + text + QLatin1Char('%'));
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from the task bar is shown again by the system: not a new showing.
    if (event->spontaneous())
        return;
    ui::runGuarded(this, [this] {
        // The action hangs on the dialog, not on the panel, so hiding the panel alone would leave
        // its shortcut working.
        ui_->Pesquisar1->setEnabled(WordSearch);
        ui_->Word_Search->clear();
        ui_->Panel1->setVisible(WordSearch);
        if (WordSearch) {
            ui_->Word_Search->setFocus();
            setSearchParameter();
        }
        // The parameter is bound before this point, because the new value takes effect at the next
        // open.
        Query->close();
        Query->open();
    });
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    ui::Hourglass hourglass;
    setSearchParameter();
    Query->close();
    Query->open();
}

QVariant TF_PesquisaGlobal::Open() {
    // Closes Query on each way out, exceptions included. The return value is built before this
    // destructor runs.
    struct CloseQuery {
        db::Query* q;
        ~CloseQuery() { q->close(); }
    } closeQuery{Query};
    // Query can be closed here even after an accept, if opening it failed during the showing;
    // reading fields needs an open query with a row. On this path Results keeps the values of the
    // last successful Open.
    if (ui::execModal(*this) != QDialog::Accepted || !Query->isActive() || Query->isEmpty())
        return QVariant();
    Results.clear();
    for (int i = 0; i < Query->fieldCount(); ++i)
        Results.push_back(Query->field(i).value());
    return GetResults(ResultField);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const {
    if (index < 1 || index > static_cast<int>(Results.size()))
        return QVariant();
    return Results.at(static_cast<std::size_t>(index - 1));
}

// Splits the SQL text at the first "where" and "order by", whatever their case, and joins it again
// with the new sort. In "select * from T where A = 1 order by B" the offsets are 16 and 28: where
// + 6 starts the condition at "A = 1", and order + 9 starts the sort part at "B".
void TF_PesquisaGlobal::DBGrid1TitleClick(const QString& fieldName) {
    if (!Query->isActive() || fieldName.isEmpty())
        return;
    ui::Hourglass hourglass;
    const QString oldText = Query->sql().text();
    const std::vector<db::Param> params = Query->params();
    const QString quoted = fieldIdentifier(*Query, fieldName);

    const QString lower = oldText.toLower();
    const int where = static_cast<int>(lower.indexOf(QLatin1String("where")));
    const int order = static_cast<int>(lower.indexOf(QLatin1String("order by")));
    const auto upToEnd = [&](int from) {
        QString rest = oldText.mid(from);
        if (rest.endsWith(QLatin1Char('\n')))
            rest.chop(1);
        return rest;
    };
    QString first = oldText;
    QString condition;
    QString orderPart;
    if (where >= 0) {
        first = oldText.left(where);
        condition = order > where ? oldText.mid(where + 6, order - where - 6) : upToEnd(where + 6);
    } else if (order >= 0) {
        first = oldText.left(order);
    }
    if (order >= 0)
        orderPart = upToEnd(order + 9);

    QString text = first;
    if (!condition.trimmed().isEmpty())
        text += QStringLiteral(" where ") + condition.trimmed();
    // The comment after ASC or DESC is the memory of the last click: the old text is searched for
    // this exact ascending clause, and finding it turns the sort to descending. Changing the
    // wording in one place breaks the toggle.
    const QString direction = oldText.contains(QStringLiteral(" order by ") + quoted +
                                               QStringLiteral(" ASC /* ORDER ASC */"))
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : QStringLiteral(" ASC /* ORDER ASC */");
    if (orderPart != quoted)
        text += QStringLiteral(" order by ") + quoted + direction;

    // Puts the values and types of the parameters, copied before the change, back onto the new
    // text by name, so a sort keeps the current search.
    const auto reopen = [&](const QString& sql) {
        Query->close();
        Query->sql().setText(sql);
        for (const db::Param& p : params)
            if (db::Param* target = Query->findParam(p.name())) {
                target->setValue(p.value());
                target->setDataType(p.dataType());
            }
        Query->open();
    };
    try {
        reopen(text);
    } catch (...) {
        // A text the database refuses is replaced by the old one, so the user keeps the former
        // list; Abort then ends the click.
        ui::showError(tr("Erro no filtro!"));
        reopen(oldText);
        throw Abort();
    }
}

void TF_PesquisaGlobal::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ui_->retranslateUi(this);
    QDialog::changeEvent(event);
}

} // namespace korva::framework
