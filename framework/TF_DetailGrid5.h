#pragma once

#include "framework/TF_Global_Form5.h"
#include "platform/db/Query.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TF_DetailGrid5Buttons;
}

namespace korva::ui {
class DataGrid;
class EnterNavigation;
} // namespace korva::ui

namespace korva::framework {

// A control's state kept while read-only mode has it switched off.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass; // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = true;
    bool ReadOnly = false;
};

// The template of record entry forms. The list form hands over its main query; the form
// inserts, changes, deletes or only shows its current record, always modally, and saves in a
// transaction of its own unless the caller opened one.
class TF_DetailGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(db::Database& db, QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    QToolButton *B_Novo, *B_Grava, *B_Sair;
    QAction *Novo1, *Grava1, *Sair1;
    QAction *Adiciona1, *Modifica1, *Exclui1;
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;

    db::Query* MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QWidget* FirstTabField = nullptr;
    // Runs inside the transaction after the main query's changes went to the database: true
    // after a delete, false after a save.
    std::function<void(bool)> OnCommit;
    std::function<void()> OnCancel;
    bool SaveObjectsNow = false;
    // Entry 0 stands for the form itself (its show handler); the table grows with the form,
    // so read-only mode never runs out of room.
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    int ButtonResult = 0;

    // How the form was opened this time: by NovoRegistro, AlteraRegistro or ConsultaRegistro.
    enum class Opening { None, New, Change, View };
    Opening opening() const { return opening_; }

    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    void ConsultaRegistro(db::Query& MTable);
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);

    virtual void Novo();
    virtual void Altera();
    virtual void Grava();
    virtual void Cancela();
    void ExecutaOnExit();

    virtual void FormShow();
    // Title click of a grid of the form: ascending sort by the field.
    void CliqueTitulo(ui::DataGrid* grid, const QString& fieldName);
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick() { close(); }

    // Whether the show handler runs (read-only mode takes it away until the next New or
    // Change gives it back).
    bool showHandlerInstalled() const { return showHandler_; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void retranslate() override;
    // Read-only mode, entered on the first activation after SaveObjectsNow was set.
    void FormActivate();
    // The buttons, menu entries and keys that the user's rights allow in this opening; runs at
    // every showing after the show handler and before read-only mode is entered.
    virtual void applyRights();
    // Whether closing now would lose something typed: the main query's changes here; derived
    // forms add what they hold. saveOnClose and discardOnClose answer Yes and No to the
    // question about them.
    virtual bool changesPending();
    virtual void saveOnClose();
    virtual void discardOnClose();

private:
    void readRights();
    void leaveReadOnlyMode();
    void cancelPendingRecord();
    bool closeAllowed();

    db::Database& db_;
    std::unique_ptr<Ui::TF_DetailGrid5Buttons> ui_;
    ui::EnterNavigation* enterNavigation_;
    bool showHandler_ = true;
    bool closing_ = false;
    Opening opening_ = Opening::None;
};

} // namespace korva::framework
