#pragma once

#include "framework/TFilter5.h"
#include "import/ImportRun.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace korva::db {
class Database;
class Query;
} // namespace korva::db

namespace korva::statement {
class TF_ExtratoBancario;
struct AccountChoice;
} // namespace korva::statement

namespace korva::import {

class ImportSession;
class Staging;

// The parser the dialog hands the file to: the layout's radio index ("Padrão Febraban" 0,
// "OFX" 1, "TXT" 2) and the bank code as the list shows it, compared as exact text.
ImportLayout layoutFor(int radioIndex, const QString& bankCodeText);

// The import dialog ("Informe o arquivo do extrato a ser importado..."), opened from the
// statement list for its chosen account. Each "&OK" is one import run; the dialog stays open
// until "&Cancela" or a posting closes it, and the list reads its statements again then.
class TF_ExtratoBancarioImportar : public framework::TFilter5 {
    Q_OBJECT
public:
    TF_ExtratoBancarioImportar(statement::TF_ExtratoBancario& list, QWidget* parent = nullptr);
    ~TF_ExtratoBancarioImportar() override;

    // The instance open now, or nullptr.
    static TF_ExtratoBancarioImportar* instance();

    qint64 Sequencial_Conta_Corrente = 0;
    qint64 sequencial_agencia = 0;

    QLineEdit* edArquivo;
    QToolButton* b_arquivo;
    QRadioButton* RadioGroup1[3];
    QRadioButton* rdgOpcoesImportacao[2];
    QDateEdit* edtDataInicial;
    QDateEdit* edtDataFinal;
    QToolButton* B_LayoutTXT;
    // Its connection is the one whose transaction the import runs in; every "&OK" reopens it
    // first, so that a connection lost since the last run fails before anything is read.
    db::Query* Q_Database;
    // The log's distinct problems (error, solution, category label): the review's report and
    // its test whether anything is left to correct.
    db::Query* Q_Inconsistencias;

    // The file dialog, replaceable by tests: title, filter list, selected filter, default
    // suffix; returns the chosen path or an empty text.
    struct FileRequest {
        QString title;
        QStringList filters;
        int filterIndex = 1; // 1-based
        QString defaultSuffix;
    };
    std::function<QString(const FileRequest&)> chooseFile;
    // Opens a document address through the desktop; replaceable by tests.
    std::function<bool(const QString& address)> openAddress;
    // The progress of a long run with its cancel button (reading and validating, posting);
    // replaceable by tests.
    std::function<Progress(const QString& label)> makeProgress;
    // Opens the review of the staged movements (Tela_ImportacaoExtrato); returns true when the
    // movements were posted, which closes the dialog.
    std::function<bool(TF_ExtratoBancarioImportar& dialog)> reviewImport;

    int layoutIndex() const;
    bool somentePeriodo() const;
    Period period() const;
    // The company and account chosen on the list, as the list publishes them.
    const statement::AccountChoice& choice() const;
    ChosenAccount account() const;
    // The import of this dialog: its staging and the transaction that holds it.
    ImportSession& session();
    Staging& staging();
    statement::TF_ExtratoBancario& list() { return list_; }
    // The last request handed to the import (valid after an "&OK" that reached a parser).
    const ImportRequest& lastRequest() const { return lastRequest_; }

    void FormShow();
    void RadioGroup1Click();
    void rdgOpcoesImportacaoClick();
    void b_arquivoClick();
    void B_LayoutTXTClick();
    void SpeedButton2Click() override;
    bool Tela_ImportacaoExtrato();

    // Creates the dialog for the list, shows it modally and releases it.
    static void showFor(statement::TF_ExtratoBancario& list);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void done(int result) override;
    void retranslate() override;

private:
    QLabel* L_Arquivo;
    QLabel* L_Ate;
    QGroupBox* RadioGroup1Box;
    QGroupBox* rdgOpcoesImportacaoBox;
    statement::TF_ExtratoBancario& list_;
    std::unique_ptr<ImportSession> session_;
    ImportRequest lastRequest_;
    bool closing_ = false;
};

} // namespace korva::import
