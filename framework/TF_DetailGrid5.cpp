#include "framework/TF_DetailGrid5.h"

#include "framework/SqlMarkers.h"
#include "library/ServerRoutines.h"
#include "library/SharedRoutines.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Messages.h"
#include "ui_TF_DetailGrid5.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>

namespace korva::framework {

using db::DataSetState;

TF_DetailGrid5::TF_DetailGrid5(db::Database& db, QWidget* parent)
    : TF_Global_Form5(parent), db_(db), ui_(std::make_unique<Ui::TF_DetailGrid5Buttons>()) {
    auto* buttons = new QWidget(toolBar());
    ui_->setupUi(buttons);
    addToToolBar(buttons);
    B_Novo = ui_->B_Novo;
    B_Grava = ui_->B_Grava;
    B_Sair = ui_->B_Sair;
    Novo1 = ui_->Novo1;
    Grava1 = ui_->Grava1;
    Sair1 = ui_->Sair1;
    Adiciona1 = ui_->Adiciona1;
    Modifica1 = ui_->Modifica1;
    Exclui1 = ui_->Exclui1;

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({Novo1, Grava1});
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    PopupMenu1->addAction(Sair1);
    addActions({Novo1, Grava1, Sair1});
    // For the grids of derived forms; their shortcuts belong to those grids.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->addActions({Adiciona1, Modifica1, Exclui1});
    for (QAction* a : {Adiciona1, Modifica1, Exclui1})
        a->setShortcutContext(Qt::WidgetShortcut);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    OnCommit = [](bool) {
    };
    OnCancel = [] {
    };

    ui::bindEvent(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(); });
    ui::bindEvent(B_Grava, &QToolButton::clicked, this, [this](bool) { B_GravaClick(); });
    ui::bindEvent(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    const std::pair<QAction*, QToolButton*> items[] = {
        {Novo1, B_Novo}, {Grava1, B_Grava}, {Sair1, B_Sair}};
    for (const auto& [item, button] : items)
        connect(item, &QAction::triggered, button, [button = button] {
            if (button->isEnabled())
                button->click();
        });
    enterNavigation_ = new ui::EnterNavigation(this, ui::EnterNavigation::MemoRule::MemoKeepsEnter);
    // Escape belongs to the edit in progress (a cell, a date); the record form closes through
    // "&Sair" or the window's close button, with the question about unsaved changes.
    setEscapeCloses(false);
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::readRights() {
    library::ServerRoutines routines(db_);
    NO_Insert = routines.noInsert();
    NO_Update = routines.noUpdate();
    NO_Delete = routines.noDelete();
}

void TF_DetailGrid5::leaveReadOnlyMode() {
    if (SavedObjectsCount > 0) {
        showHandler_ = true;
        for (int i = 1; i < SavedObjectsCount; ++i) {
            const TSavedObject& s = SavedObjects.at(i);
            if (!s.SavedObject)
                continue;
            if (s.SavedClass == QLatin1String("TSpeedButton"))
                static_cast<QWidget*>(s.SavedObject.data())->setEnabled(s.Enabled);
            else if (s.SavedClass == QLatin1String("TMenuItem"))
                static_cast<QAction*>(s.SavedObject.data())->setEnabled(s.Enabled);
            else if (s.SavedClass == QLatin1String("TDBGrid"))
                static_cast<ui::DataGrid*>(s.SavedObject.data())->setReadOnly(s.ReadOnly);
        }
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormActivate() {
    if (!SaveObjectsNow)
        return;
    showHandler_ = false;
    // Already read-only from an earlier showing: the saved states are the true ones; saving
    // the switched-off states again would leave the controls off for good.
    if (SavedObjectsCount > 0) {
        SaveObjectsNow = false;
        return;
    }
    SavedObjects.clear();
    SavedObjects.push_back(TSavedObject{this, QStringLiteral("TForm"), true, false});
    for (QObject* o : findChildren<QObject*>()) {
        TSavedObject s;
        s.SavedObject = o;
        if (auto* b = qobject_cast<QToolButton*>(o); b && b != B_Sair) {
            s.SavedClass = QStringLiteral("TSpeedButton");
            s.Enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (auto* a = qobject_cast<QAction*>(o); a && a != Sair1 && !a->isSeparator()) {
            s.SavedClass = QStringLiteral("TMenuItem");
            s.Enabled = a->isEnabled();
            a->setEnabled(false);
        } else if (auto* g = qobject_cast<ui::DataGrid*>(o)) {
            s.SavedClass = QStringLiteral("TDBGrid");
            s.ReadOnly = g->isReadOnly();
            g->setReadOnly(true);
        } else {
            continue;
        }
        SavedObjects.push_back(s);
    }
    SavedObjectsCount = static_cast<int>(SavedObjects.size());
    SaveObjectsNow = false;
}

void TF_DetailGrid5::cancelPendingRecord() {
    if (MainTable &&
        (MainTable->state() == DataSetState::Insert || MainTable->state() == DataSetState::Edit))
        MainTable->cancel();
}

void TF_DetailGrid5::NovoRegistro(db::Query& MTable) {
    MainTable = &MTable;
    readRights();
    leaveReadOnlyMode();
    opening_ = Opening::New;
    Novo();
    showModal();
    cancelPendingRecord();
}

void TF_DetailGrid5::AlteraRegistro(db::Query& MTable) {
    MainTable = &MTable;
    readRights();
    // Every opening starts from the controls' own states: read-only mode kept from an earlier
    // opening would otherwise either leave them off for a user who may change records, or be
    // skipped and leave them on for one who may not.
    leaveReadOnlyMode();
    showHandler_ = true;
    opening_ = Opening::Change;
    SaveObjectsNow = NO_Update;
    Altera();
    showModal();
    cancelPendingRecord();
}

void TF_DetailGrid5::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    readRights();
    // The show handler comes back too: a viewing shows the current record, not the one of an
    // earlier read-only opening.
    leaveReadOnlyMode();
    showHandler_ = true;
    opening_ = Opening::View;
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    struct Restore {
        TF_DetailGrid5* f;
        bool grava, novo, grava1, novo1;
        ~Restore() {
            f->B_Grava->setEnabled(grava);
            f->B_Novo->setEnabled(novo);
            f->Grava1->setEnabled(grava1);
            f->Novo1->setEnabled(novo1);
        }
    } restore{this, grava, novo, grava1, novo1};
    showModal();
}

void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
    if (Pergunta)
        Retorno = static_cast<int>(ui::askYesNo(tr("Deseja excluir registro?")));
    if (Retorno != static_cast<int>(ui::Answer::Yes))
        return;
    MainTable = &MTable;
    // A transaction the caller opened stays open: a failure undoes only the form's own work.
    db::TransactionScope transaction(MainTable->database(),
                                     db::TransactionScope::Nesting::Savepoint);
    try {
        MainTable->deleteRecord();
        MainTable->applyUpdates();
        OnCommit(true);
        transaction.commit();
    } catch (...) {
        transaction.rollback();
        Cancela();
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::Novo() {
    MainTable->insert();
}

void TF_DetailGrid5::Altera() {
    if (MainTable->state() == DataSetState::Browse)
        MainTable->edit();
}

void TF_DetailGrid5::Grava() {
    db::TransactionScope transaction(MainTable->database(),
                                     db::TransactionScope::Nesting::Savepoint);
    try {
        if (MainTable->state() == DataSetState::Insert || MainTable->state() == DataSetState::Edit)
            MainTable->post();
        MainTable->applyUpdates();
        OnCommit(false);
        transaction.commit();
    } catch (...) {
        transaction.rollback();
        // The user corrects the record where it was.
        Altera();
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::Cancela() {
    MainTable->cancelUpdates();
}

void TF_DetailGrid5::ExecutaOnExit() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != this)
        return;
    auto* edit = qobject_cast<ui::DbEdit*>(focused);
    std::function<void()> onExit;
    if (edit)
        std::swap(onExit, edit->onExit);
    struct Reattach {
        QPointer<ui::DbEdit> edit;
        std::function<void()>& handler;
        QPointer<QWidget> focused;
        QPointer<QWidget> parent;
        ~Reattach() {
            if (edit)
                edit->onExit = handler;
            // A cell editor closes when it hands over its text: the focus goes back to the
            // nearest control that is still there (the grid), never to nothing.
            QWidget* w = focused ? focused.data() : parent.data();
            while (w && !(w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus))
                w = w->parentWidget();
            if (w && !w->isWindow())
                w->setFocus();
        }
    } reattach{edit, onExit, focused, focused->parentWidget()};
    // Leaving the control writes its text into the field.
    focused->clearFocus();
    if (onExit)
        onExit();
}

void TF_DetailGrid5::CliqueTitulo(ui::DataGrid* grid, const QString& fieldName) {
    if (!grid || !grid->query() || fieldName.isEmpty())
        return;
    ui::Hourglass hourglass;
    db::Query& q = *grid->query();
    q.sql().setLines(sortedByDetail(q.sql().lines(), fieldIdentifier(q, fieldName)));
    q.open();
}

void TF_DetailGrid5::FormShow() {
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible())
        FirstTabField->setFocus();
}

void TF_DetailGrid5::applyRights() {
    // A viewing keeps saving off, also where a show handler switched an entry on;
    // ConsultaRegistro gives the states back afterwards.
    const bool view = opening_ == Opening::View;
    if (view) {
        B_Grava->setEnabled(false);
        Grava1->setEnabled(false);
    }
    B_Novo->setEnabled(!view && !NO_Insert);
    Novo1->setEnabled(!view && !NO_Insert);
}

void TF_DetailGrid5::B_NovoClick() {
    ExecutaOnExit();
    Grava();
    Novo();
    opening_ = Opening::New;
    if (showHandler_)
        FormShow();
    applyRights();
}

void TF_DetailGrid5::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    // A window restored from the task bar is shown again by the system: not a new showing.
    if (event->spontaneous())
        return;
    if (showHandler_)
        ui::runGuarded(this, [this] { FormShow(); });
    ui::runGuarded(this, [this] { applyRights(); });
    ui::runGuarded(this, [this] { FormActivate(); });
}

bool TF_DetailGrid5::changesPending() {
    return MainTable->cachedUpdates() &&
           (MainTable->updatesPending() || library::RegistroAlterado(MainTable));
}

void TF_DetailGrid5::saveOnClose() {
    Grava();
}

void TF_DetailGrid5::discardOnClose() {
    Cancela();
}

bool TF_DetailGrid5::closeAllowed() {
    if (!MainTable || NO_Update)
        return true;
    // What the focused control holds counts as typed, in the header as in a grid's cell.
    ExecutaOnExit();
    if (!changesPending())
        return true;
    switch (ui::askYesNoCancel(tr("Dados alterados. Deseja gravar o registro?"))) {
    case ui::Answer::Yes:
        // A failed save is shown and keeps the form open.
        return ui::runGuarded(this, [this] { saveOnClose(); });
    case ui::Answer::No:
        discardOnClose();
        return true;
    default:
        return false;
    }
}

void TF_DetailGrid5::closeEvent(QCloseEvent* event) {
    bool allowed = false;
    ui::runGuarded(this, [&] { allowed = closeAllowed(); });
    if (!allowed) {
        event->ignore();
        return;
    }
    closing_ = true;
    TF_Global_Form5::closeEvent(event);
    closing_ = false;
}

// Any other rejection of the window goes through the close question too.
void TF_DetailGrid5::reject() {
    if (closing_)
        TF_Global_Form5::reject();
    else
        close();
}

void TF_DetailGrid5::retranslate() {
    const QString title = windowTitle();
    TF_Global_Form5::retranslate();
    setWindowTitle(title);
    ui_->retranslateUi(B_Novo->parentWidget());
}

} // namespace korva::framework
