/*
 * Builds a list form's toolbar, pop-up menu and main query, and carries them through each showing.
 * A show event that the program caused leads to FormShow, which reopens the criteria table, reads
 * the user's rights and opens the main query if it has SQL text; closing leads to FormClose. The
 * main query's callbacks report opens, posts and deletes to one method, where rights and record
 * state together decide which buttons work. Filtering and title sorting both rewrite a query's SQL
 * text and open it again, and printing hands the chosen grid to a preview.
 */
#include "framework/TF_EntryGrid5.h"

#include "framework/TF_Preview.h"
#include "framework/TF_Relatorio_Default5.h"

#include "framework/Criteria.h"
#include "framework/SqlMarkers.h"
#include "framework/TF_FiltroGlobal2.h"
#include "platform/db/Database.h"
#include "library/ServerRoutines.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "ui_TF_EntryGrid5.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QShowEvent>

namespace korva::framework {

TF_EntryGrid5::TF_EntryGrid5(db::Database& db, QWidget* parent)
    : TF_Global_Form5(parent), db_(db), ui_(std::make_unique<Ui::TF_EntryGrid5Buttons>()) {
    auto* buttons = new QWidget(toolBar());
    ui_->setupUi(buttons);
    addToToolBar(buttons);
    B_Novo = ui_->B_Novo;
    B_Altera = ui_->B_Altera;
    B_Exclui = ui_->B_Exclui;
    B_Localiza = ui_->B_Localiza;
    B_Pesquisa_Principal = ui_->B_Pesquisa_Principal;
    B_Filtro = ui_->B_Filtro;
    B_Print = ui_->B_Print;
    B_Sair = ui_->B_Sair;
    Novo1 = ui_->Novo1;
    Altera1 = ui_->Altera1;
    Exclui1 = ui_->Exclui1;
    Filtro1 = ui_->Filtro1;
    Imprime1 = ui_->Imprime1;
    Sair1 = ui_->Sair1;

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({Novo1, Altera1, Exclui1});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Filtro1, Imprime1});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Sair1);
    // Adding the actions to the form as well lets any shortcuts they carry work while the pop-up
    // menu is closed.
    addActions({Novo1, Altera1, Exclui1, Filtro1, Imprime1, Sair1});
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    MainTable = new db::Query(db, this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setCachedUpdates(true);
    // Whether the query holds a record can change with an open, a post or a delete, so these three
    // callbacks refresh the buttons.
    MainTable->afterOpen = [this](db::Query&) {
        Ativa_Desativa_Botoes();
    };
    MainTable->afterPost = [this](db::Query&) {
        Ativa_Desativa_Botoes();
    };
    MainTable->afterDelete = [this](db::Query&) {
        Ativa_Desativa_Botoes();
    };
    Q_Criterio_Filtro2 = new db::Query(db, this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    prepareCriteriaTable(*Q_Criterio_Filtro2);

    // The handler is called through a member pointer on this, so the call is virtual and a derived
    // form's override runs without a new binding.
    const auto on = [this](QToolButton* b, void (TF_EntryGrid5::*handler)()) {
        ui::bindEvent(b, &QToolButton::clicked, this,
                      [this, handler](bool) { (this->*handler)(); });
    };
    on(B_Novo, &TF_EntryGrid5::B_NovoClick);
    on(B_Altera, &TF_EntryGrid5::B_AlteraClick);
    on(B_Exclui, &TF_EntryGrid5::B_ExcluiClick);
    on(B_Localiza, &TF_EntryGrid5::B_LocalizaClick);
    on(B_Filtro, &TF_EntryGrid5::B_FiltroClick);
    on(B_Print, &TF_EntryGrid5::B_PrintClick);
    on(B_Sair, &TF_EntryGrid5::B_SairClick);
    // Each menu item clicks its button, so a derived form's button handler serves both.
    const std::pair<QAction*, QToolButton*> items[] = {{Novo1, B_Novo},     {Altera1, B_Altera},
                                                       {Exclui1, B_Exclui}, {Filtro1, B_Filtro},
                                                       {Imprime1, B_Print}, {Sair1, B_Sair}};
    for (const auto& [item, button] : items)
        connect(item, &QAction::triggered, button, [button = button] {
            // Ativa_Desativa_Botoes does not copy the state of B_Filtro and B_Sair to their menu
            // items, so this test is what ties those two to their buttons.
            if (button->isEnabled())
                button->click();
        });

    enterNavigation_ = new ui::EnterNavigation(this, ui::EnterNavigation::MemoRule::MemoMovesOn);
    enterNavigation_->setEnabled(false);
    // The list closes through "&Sair" or the window's close button only.
    setEscapeCloses(false);
}

// The query is a child of the form and would otherwise be deleted by the base destructors, after
// this class's members are gone. Closing it here happens while they still exist.
TF_EntryGrid5::~TF_EntryGrid5() {
    if (MainTable)
        MainTable->close();
}

void TF_EntryGrid5::setKeyPreview(bool on) {
    enterNavigation_->setEnabled(on);
}
bool TF_EntryGrid5::keyPreview() const {
    return enterNavigation_->enabled();
}

void TF_EntryGrid5::readRights() {
    library::ServerRoutines routines(db_);
    NO_Insert = routines.noInsert();
    NO_Update = routines.noUpdate();
    NO_Delete = routines.noDelete();
}

// The rights are read before the main query opens because its afterOpen callback already uses them
// to set the buttons. The last call covers a form without SQL text, where nothing opens and no
// callback runs. Pending events are processed first, so the window can paint before the database
// work.
void TF_EntryGrid5::FormShow() {
    Q_Criterio_Filtro2->close();
    Q_Criterio_Filtro2->open();
    QCoreApplication::processEvents();
    readRights();
    if (!MainTable->sql().lines().isEmpty())
        MainTable->open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose() {
    // A new showing starts without criteria.
    Q_Criterio_Filtro2->close();
}

void TF_EntryGrid5::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    // A window restored from the task bar is shown again by the system: not a new showing.
    if (event->spontaneous())
        return;
    ui::runGuarded(this, [this] { FormShow(); });
}

void TF_EntryGrid5::closeEvent(QCloseEvent* event) {
    ui::runGuarded(this, [this] { FormClose(); });
    TF_Global_Form5::closeEvent(event);
}

// Needs the flags from readRights. With a record present and NO_Delete set, for example, Altera
// and Print are enabled and Exclui is disabled; with an empty or closed query all three are
// disabled, while Novo depends on NO_Insert alone.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    const bool hasRecord = MainTable->isActive() && !MainTable->isEmpty();
    // Hidden buttons keep their state.
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(hasRecord);
    if (!B_Print->isHidden())
        B_Print->setEnabled(hasRecord);
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(hasRecord && !NO_Delete);
    // Copied last, so the menu items follow the states just set; the item of a hidden button takes
    // the state that button kept.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_LocalizaClick() {
    // Leaving the control finishes a pending edit.
    if (QWidget* w = QApplication::focusWidget(); w && w->window() == this)
        w->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick() {
    std::unique_ptr<TF_FiltroGlobal2> dialog(new TF_FiltroGlobal2(db_, this));
    F_FiltroGlobal2 = dialog.get();
    // Declared after the dialog and therefore destroyed before it: the member is null again by the
    // time the dialog is deleted, also when Filtro throws.
    struct Forget {
        TF_FiltroGlobal2*& ref;
        ~Forget() { ref = nullptr; }
    } forget{F_FiltroGlobal2};
    // The dialog edits a copy. It is copied back when OK is set, which happens after the main
    // query has reopened with the new filter, so rejected criteria do not replace the saved ones.
    copyCriteria(*Q_Criterio_Filtro2, *dialog->Q_Criterio);
    dialog->Filtro(*MainTable);
    // On cancel the saved criteria stay as they were.
    if (dialog->OK)
        copyCriteria(*dialog->Q_Criterio, *Q_Criterio_Filtro2);
}

// The order is written into the query's own SQL text, so it remains for later openings, and a
// filter on the same query starts from the sorted text.
void TF_EntryGrid5::CliqueTitulo(ui::DataGrid* grid, const QString& fieldName) {
    if (!grid || !grid->query() || fieldName.isEmpty())
        return;
    ui::Hourglass hourglass;
    db::Query& q = *grid->query();
    const QString name = fieldIdentifier(q, fieldName);
    q.sql().setLines(sortedByList(q.sql().lines(), name));
    q.open();
}

// The header's sort indicator is the memory of the last direction. The first click on a column
// finds no ascending indicator there and sorts ASC, the second sorts DESC, the third ASC again; a
// click on another column starts with ASC.
void TF_EntryGrid5::CliqueTituloCxGrid(ui::DataGrid* grid, const QString& fieldName) {
    if (!grid || !grid->query() || fieldName.isEmpty())
        return;
    ui::Hourglass hourglass;
    db::Query& q = *grid->query();
    const QString name = fieldIdentifier(q, fieldName);
    QHeaderView* header = grid->horizontalHeader();
    const int column = grid->columnOfField(fieldName);
    const bool wasAscending = header->isSortIndicatorShown() &&
                              header->sortIndicatorSection() == column &&
                              header->sortIndicatorOrder() == Qt::AscendingOrder;
    const QString direction = wasAscending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    q.sql().setLines(sortedByList(q.sql().lines(), name, direction));
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, wasAscending ? Qt::DescendingOrder : Qt::AscendingOrder);
    q.open();
}

void TF_EntryGrid5::bindTitleSort(ui::DataGrid* grid, bool toggle) {
    ui::bindEvent(grid, &ui::DataGrid::titleClicked, this,
                  [this, grid, toggle](const QString& field, int) {
                      if (toggle)
                          CliqueTituloCxGrid(grid, field);
                      else
                          CliqueTitulo(grid, field);
                  });
}

// The title is put back after the base class has retranslated, so a title set at run time survives
// a language change. The button texts need the same container that setupUi received, which is the
// parent of B_Novo.
void TF_EntryGrid5::retranslate() {
    const QString title = windowTitle();
    TF_Global_Form5::retranslate();
    setWindowTitle(title);
    ui_->retranslateUi(B_Novo->parentWidget());
}

void TF_EntryGrid5::B_PrintClick() {
    if (!Grid)
        return;
    // The listing is declared before the preview and so outlives it, since the preview shows the
    // report that the listing owns or provides.
    TF_Listagem5 listing;
    listing.CriaRelatorio(Grid, TF_Listagem5::GridKind::DataGrid);
    listing.setTitle(tr("Listagem ") + windowTitle());
    TF_Preview preview(this);
    preview.Execute(listing.report());
}

} // namespace korva::framework
