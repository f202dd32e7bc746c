#pragma once

#include "framework/TF_EntryGrid5.h"
#include "platform/ui/DataGrid.h"
#include "statement/AccountChoice.h"

#include <QDate>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;

namespace korva::ui {
class DbLookupCombo;
} // namespace korva::ui

namespace korva::framework {
class TF_DetailGrid5;
class TF_PesquisaGlobal5;
} // namespace korva::framework

namespace korva::statement {

class TF_ExtratoBancario;

// Where the forms that open from the statement list plug in. The entry form, the import dialog
// and the report dialog register here; the list calls them and they read the chosen company and
// account from the list's choice() (see the shared state of TF_ExtratoBancario).
struct StatementFormHooks {
    // Creates the entry form. The list creates it once and keeps it for its own life. Without
    // one the list uses the bare detail template, which still deletes rows.
    std::function<std::unique_ptr<framework::TF_DetailGrid5>(TF_ExtratoBancario& list)>
        createEntryForm;
    // Creates the import dialog, shows it modally and releases it ("I&mportar").
    std::function<void(TF_ExtratoBancario& list)> showImportDialog;
    // Creates the report dialog with the list's account, shows it modally and releases it
    // ("&Imprime"), also when showing fails.
    std::function<void(TF_ExtratoBancario& list)> showReportDialog;
};

// The hooks every new list form starts from.
StatementFormHooks& statementFormHooks();

// The statement list form ("Lançamento de Extrato Bancário"): company, account and period in
// the header, the account's statements in the grid, coloured by reconciliation state; new,
// change, view and delete through the entry form, import and undo of an import, undo of a
// reconciliation, print.
//
// Shared state read by the entry form, the import dialog and the report dialog:
// - choice(): the chosen company and account as a value; the header's labels are drawn from it
//   and the other windows read it rather than the header's controls or Q_Conta and Q_Empresa;
// - MainTable: the statement list; its current row is the statement being entered or changed
//   (the import dialog reopens it with Localiza when it closes);
// - dataInicial(), dataFinal(): the period;
// - Q_ExtratoBancario: conference items of the current statement (opened by the report).
class TF_ExtratoBancario : public framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_ExtratoBancario(db::Database& db, QWidget* parent = nullptr);
    ~TF_ExtratoBancario() override;

    // The list form that exists now (one at a time), or nullptr.
    static TF_ExtratoBancario* instance();

    // Form state
    bool PesquisarConta = false;
    bool v_conta_duplicada = false;

    // Queries
    db::Query* Q_Empresa;
    db::Query* Q_Conta;
    db::Query* Q_ExtratoBancario;

    // Header panel
    ui::DbLookupCombo* CB_Empresa;
    QLineEdit* E_ContaCorrente;
    QToolButton* B_PesquisaConta;
    QLabel* L_NomeConta;
    QLabel* L_CodigoBanco;
    QLabel* L_NomeBanco;
    QLabel* L_CodigoAgencia;
    QLabel* L_NomeAgencia;
    QDateEdit* DT_Inicial;
    QDateEdit* DT_Final;
    // Toolbar additions
    QToolButton* B_Importar;
    QToolButton* B_DesfazerConciliacao;
    ui::DataGrid* DBGrid1;

    // The entry form, created once with the list.
    framework::TF_DetailGrid5* F_ExtratoBancarioDetalhe() const { return detalhe_.get(); }
    // The search dialog of the account search; the library's global one when set, otherwise one
    // of the form's own.
    QPointer<framework::TF_PesquisaGlobal5> F_PesquisaGlobal5;
    StatementFormHooks hooks;

    // The chosen company and account.
    const AccountChoice& choice() const { return choice_; }
    // The company and account of the rows shown (as they were chosen at the search that read
    // them); empty while the list shows nothing. What the entry form and the reports act on.
    const AccountChoice& listedChoice() const { return listed_; }
    // Replaces the chosen account's details and draws the header from them (the screenshot tool
    // and the look tests show other banks with it); the import button follows.
    void setChoice(const AccountChoice& choice);
    // The key of the chosen company; null when none is chosen.
    QVariant empresaSelecionada() const;
    QDate dataInicial() const;
    QDate dataFinal() const;

    // Handlers
    void FormShow() override;
    void FormClose() override;
    void restoreLastChoice();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void B_PrintClick() override;
    void B_ImportarClick();
    void B_DesfazerConciliacaoClick();
    void CB_EmpresaCloseUp();
    void E_ContaCorrenteChange();
    void E_ContaCorrenteExit();
    void DT_FinalExit();
    void DBGrid1DblClick();
    // Account search (F3 or the button beside the account).
    void PesquisaConta();
    void MainTableAfterInsert();
    void MainTableAfterScroll();
    void MainTableAfterOpen();
    void Q_ExtratoBancarioBeforeOpen();
    void HabilitaImportar(bool Habilitar);
    // The statement search behind "&Localiza": the chosen account's statements of the period,
    // staying on the current statement when it is still listed.
    void Localiza();
    // The search, then statement `keep` (when listed) as the current row; an account typed but
    // not yet validated is validated first unless `validatePending` is false.
    void Localiza(std::optional<qint64> keep, bool validatePending = true);
    // Searches again and makes statement `id` the current row; false when it is not listed.
    bool releExtrato(qint64 id);

    // "Desfazer I&mportar" rather than "I&mportar" on the import button.
    bool importCaptionIsUndo() const { return undoImport_; }
    // "Det&alhes" rather than "&Altera" (a reconciled statement is only shown).
    bool consultOnly() const { return consultOnly_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;

private:
    void buildHeader();
    void buildGrid();
    void clearAccount(bool clearEdit);
    void fillAccountLabels();
    void drawAccountLabels();
    std::optional<ImportRowFacts> currentRowFacts() const;
    void updateImportButton(ImportMoment moment);
    void esvaziaLista();
    void choiceChanged();
    void closeOwnList();
    void sizeToColumns();
    void listaFechadaPorFora();
    framework::TF_PesquisaGlobal5& searchDialog();
    void syncCompanyRow();
    void setConsultOnly(bool on);
    QString B_AlteraCaption() const;
    void setImportCaption(bool undo);

    AccountChoice choice_;
    AccountChoice listed_;
    bool closingOwnList_ = false;
    QList<ui::GridColumn> gridColumns_;
    std::optional<qint64> lastRowId_;
    std::optional<qint64> novoId_; // the key of the last new statement begun
    std::unique_ptr<framework::TF_DetailGrid5> detalhe_;
    std::unique_ptr<framework::TF_PesquisaGlobal5> ownSearch_;
    bool consultOnly_ = false;
    bool undoImport_ = false;
    QLabel* lblEmpresa_ = nullptr;
    QLabel* lblConta_ = nullptr;
    QLabel* lblBanco_ = nullptr;
    QLabel* lblAgencia_ = nullptr;
    QLabel* lblPeriodo_ = nullptr;
    QLabel* lblAte_ = nullptr;
};

} // namespace korva::statement
