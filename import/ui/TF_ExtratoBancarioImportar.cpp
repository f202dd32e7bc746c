/*
 * Runs the dialog that imports a bank statement: the user picks a file, a layout and optionally a
 * period, and the run stages the movements for review. SpeedButton2Click drives it, checking the
 * input, building the request, running it in the dialog's one import session and opening the
 * review only if something was staged. That session is created on first use and shared by the run
 * and the review, and it is abandoned when the review returns or throws, so unposted rows do not
 * stay. File choice, help address, progress and review go through replaceable function members
 * that the constructor fills with defaults. Closing the dialog reloads the statement list.
 */
#include "import/ui/TF_ExtratoBancarioImportar.h"

#include "import/ImportSession.h"
#include "import/ImportWords.h"
#include "import/Staging.h"
#include "import/StatementError.h"
#include "import/ui/TF_ExtratoBancarioImportacaoExtrato.h"
#include "library/DeploymentSettings.h"
#include "library/SharedRoutines.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RememberedState.h"
#include "statement/TF_ExtratoBancario.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace korva::import {

namespace {
// The dialog built last, which instance() hands out; null when none is registered.
TF_ExtratoBancarioImportar* current = nullptr;

// Returns the chosen path, or an empty string when the user cancels. The start folder is the one
// remembered from the last accepted choice, used only if it still exists.
QString defaultChooseFile(QWidget* parent, const TF_ExtratoBancarioImportar::FileRequest& r) {
    QFileDialog dialog(parent, r.title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString folder = ui::remembered::text(QStringLiteral("import/folder"));
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog.setDirectory(folder);
    dialog.setNameFilters(r.filters);
    // filterIndex counts from 1, while the list counts from 0: with four filters, 3 selects the
    // entry at position 2. An index out of range leaves the dialog's own preselection.
    if (r.filterIndex >= 1 && r.filterIndex <= r.filters.size())
        dialog.selectNameFilter(r.filters.at(r.filterIndex - 1));
    dialog.setDefaultSuffix(r.defaultSuffix);
    if (ui::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    ui::remembered::setText(QStringLiteral("import/folder"), QFileInfo(chosen).path());
    return chosen;
}

bool defaultOpenAddress(const QString& address) {
    const QUrl url = QUrl::fromUserInput(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

// A progress window that shows itself only when the work takes a while; Cancel stops the run.
Progress progressWindow(QWidget* parent, const QString& label) {
    // The returned function holds the window through the shared pointer, so the window lives as
    // long as the longest-lived copy of that function.
    auto window = std::make_shared<QProgressDialog>(
        label, QCoreApplication::translate("korva::import::TF_ExtratoBancarioImportar", "Cancelar"),
        0, 0, parent);
    window->setWindowModality(Qt::WindowModal);
    window->setMinimumDuration(700);
    // Without these two settings Qt would hide or reset the window as soon as the value reaches
    // the maximum, even if the run still reports more work.
    window->setAutoClose(false);
    window->setAutoReset(false);
    return [window](qint64 done, qint64 total) {
        if (total > 0) {
            window->setMaximum(1000);
            // Progress is scaled to thousandths because the window takes int values while byte
            // counts may exceed them: 512 of 2048 gives 250. The cap keeps a count that overshoots
            // its total at 1000.
            window->setValue(int(std::min<qint64>(1000, done * 1000 / total)));
        } else {
            // With an unknown total, minimum and maximum are both 0, which Qt shows as a busy
            // indicator instead of a percentage.
            window->setMaximum(0);
            window->setValue(0);
        }
        // The run occupies the UI thread, so the click on Cancel is delivered only if events are
        // processed here, before the flag is read.
        QCoreApplication::processEvents();
        return !window->wasCanceled();
    };
}

void showOutcome(MessageKind kind, const QString& text) {
    if (text.isEmpty())
        return;
    switch (kind) {
    case MessageKind::Warning:
        ui::showWarning(text);
        break;
    case MessageKind::Information:
        ui::showInformation(text);
        break;
    // Kinds other than warning and information are shown as errors.
    default:
        ui::showError(text);
        break;
    }
}
} // namespace

// The bank code matters only for the first radio button: index 0 with "237" gives Cnab237, but
// index 1 with "237" still gives Ofx. The code is compared as exact text, so "0237" falls to the
// general Cnab, as does an empty code.
ImportLayout layoutFor(int radioIndex, const QString& bankCodeText) {
    switch (radioIndex) {
    case 1:
        return ImportLayout::Ofx;
    case 2:
        return ImportLayout::Txt;
    default:
        if (bankCodeText == QLatin1String("237"))
            return ImportLayout::Cnab237;
        if (bankCodeText == QLatin1String("637"))
            return ImportLayout::Cnab637;
        return ImportLayout::Cnab;
    }
}

TF_ExtratoBancarioImportar::TF_ExtratoBancarioImportar(statement::TF_ExtratoBancario& list,
                                                       QWidget* parent)
    : framework::TFilter5(parent), list_(list) {
    setObjectName(QStringLiteral("F_ExtratoBancarioImportar"));
    current = this;

    B_LayoutTXT = new QToolButton(toolBar());
    B_LayoutTXT->setObjectName(QStringLiteral("B_LayoutTXT"));
    styleToolButton(B_LayoutTXT);
    B_LayoutTXT->setMinimumWidth(70);
    B_LayoutTXT->setMaximumWidth(QWIDGETSIZE_MAX);
    addToToolBar(B_LayoutTXT);

    QVBoxLayout* root = clientLayout();
    // File
    auto* fileRow = new QHBoxLayout;
    L_Arquivo = new QLabel(clientArea());
    fileRow->addWidget(L_Arquivo);
    edArquivo = new QLineEdit(clientArea());
    edArquivo->setObjectName(QStringLiteral("edArquivo"));
    fileRow->addWidget(edArquivo, 1);
    b_arquivo = new QToolButton(clientArea());
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setText(QStringLiteral("..."));
    fileRow->addWidget(b_arquivo);
    root->addLayout(fileRow);

    // Layout of the file
    RadioGroup1Box = new QGroupBox(clientArea());
    RadioGroup1Box->setObjectName(QStringLiteral("RadioGroup1"));
    auto* layoutLayout = new QHBoxLayout(RadioGroup1Box);
    auto* layoutGroup = new QButtonGroup(this);
    // Button ids equal the array positions, and layoutIndex(), layoutFor() and b_arquivoClick()
    // rely on that order: 0 Febraban, 1 OFX, 2 TXT.
    for (int i = 0; i < 3; ++i) {
        RadioGroup1[i] = new QRadioButton(RadioGroup1Box);
        layoutGroup->addButton(RadioGroup1[i], i);
        layoutLayout->addWidget(RadioGroup1[i]);
    }
    RadioGroup1[0]->setChecked(true);
    root->addWidget(RadioGroup1Box);

    // Part of the file
    rdgOpcoesImportacaoBox = new QGroupBox(clientArea());
    rdgOpcoesImportacaoBox->setObjectName(QStringLiteral("rdgOpcoesImportacao"));
    auto* optionLayout = new QVBoxLayout(rdgOpcoesImportacaoBox);
    auto* optionGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        rdgOpcoesImportacao[i] = new QRadioButton(rdgOpcoesImportacaoBox);
        optionGroup->addButton(rdgOpcoesImportacao[i], i);
        optionLayout->addWidget(rdgOpcoesImportacao[i]);
    }
    rdgOpcoesImportacao[0]->setChecked(true);
    auto* dates = new QHBoxLayout;
    auto makeDate = [&](const QString& name) {
        auto* d = new QDateEdit(rdgOpcoesImportacaoBox);
        d->setObjectName(name);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setEnabled(false);
        return d;
    };
    edtDataInicial = makeDate(QStringLiteral("edtDataInicial"));
    edtDataFinal = makeDate(QStringLiteral("edtDataFinal"));
    L_Ate = new QLabel(rdgOpcoesImportacaoBox);
    dates->addWidget(edtDataInicial);
    dates->addWidget(L_Ate);
    dates->addWidget(edtDataFinal);
    dates->addStretch();
    optionLayout->addLayout(dates);
    root->addWidget(rdgOpcoesImportacaoBox);
    root->addStretch();
    resize(520, 260);
    // The user's last layout and window, when the program remembers them.
    const qint64 layout = ui::remembered::integer(QStringLiteral("import/layout"), 0);
    // A stored value outside 0 to 2, say 7, falls back to the first layout instead of indexing
    // past the array.
    RadioGroup1[layout >= 0 && layout < 3 ? layout : 0]->setChecked(true);
    ui::remembered::restoreGeometry(*this, QStringLiteral("import/dialog"));

    Q_Database = new db::Query(list_.database(), this);
    Q_Database->setObjectName(QStringLiteral("Q_Database"));
    Q_Database->sql().setText(QStringLiteral("SELECT 1"));
    Q_Inconsistencias = new db::Query(Q_Database->database(), this);
    Q_Inconsistencias->setObjectName(QStringLiteral("Q_Inconsistencias"));
    // staging() creates the session from Q_Database, so that query has to exist before this line.
    Q_Inconsistencias->sql().setText(staging().inconsistencyReportSql());
    // Called here because a base class constructor cannot reach this override, and only after all
    // the labels and buttons it writes to have been created.
    retranslate();

    chooseFile = [this](const FileRequest& r) {
        return defaultChooseFile(this, r);
    };
    openAddress = defaultOpenAddress;
    makeProgress = [this](const QString& label) {
        return progressWindow(this, label);
    };
    reviewImport = [](TF_ExtratoBancarioImportar& dialog) {
        // The review lives on the stack past its modal loop, so posted() can still be read after
        // the window has closed.
        TF_ExtratoBancarioImportacaoExtrato review(dialog);
        ui::execModal(review);
        return review.posted();
    };

    ui::bindEvent(B_LayoutTXT, &QToolButton::clicked, this, [this](bool) { B_LayoutTXTClick(); });
    ui::bindEvent(b_arquivo, &QToolButton::clicked, this, [this](bool) { b_arquivoClick(); });
    ui::bindEvent(layoutGroup, &QButtonGroup::idClicked, this, [this](int) { RadioGroup1Click(); });
    ui::bindEvent(optionGroup, &QButtonGroup::idClicked, this,
                  [this](int) { rdgOpcoesImportacaoClick(); });
    // Checking a button from code does not emit idClicked, so the visibility of the layout button
    // for the restored choice is set by hand.
    RadioGroup1Click();
}

TF_ExtratoBancarioImportar::~TF_ExtratoBancarioImportar() {
    // A dialog built later may have taken the registration over; it must not be cleared by the end
    // of an older one.
    if (current == this)
        current = nullptr;
    // A run left open (the user never reached the review) takes nothing with it: the session
    // rolls it back as it ends.
}

TF_ExtratoBancarioImportar* TF_ExtratoBancarioImportar::instance() {
    return current;
}

int TF_ExtratoBancarioImportar::layoutIndex() const {
    for (int i = 0; i < 3; ++i)
        if (RadioGroup1[i]->isChecked())
            return i;
    return 0;
}

bool TF_ExtratoBancarioImportar::somentePeriodo() const {
    return rdgOpcoesImportacao[1]->isChecked();
}

// For the whole file the period stays as constructed and the date fields are not consulted.
Period TF_ExtratoBancarioImportar::period() const {
    Period p;
    if (somentePeriodo()) {
        p.from = edtDataInicial->date();
        p.to = edtDataFinal->date();
    }
    return p;
}

const statement::AccountChoice& TF_ExtratoBancarioImportar::choice() const {
    return list_.choice();
}

// Combines two numbers kept by this dialog with the texts of the list's current choice.
// SpeedButton2Click sets the account number and FormShow the agency number, so both must have run
// before the result is complete.
ChosenAccount TF_ExtratoBancarioImportar::account() const {
    const statement::AccountChoice& c = choice();
    ChosenAccount a;
    a.sequencialContaCorrente = Sequencial_Conta_Corrente;
    a.sequencialAgencia = sequencial_agencia;
    a.codigoBanco = c.label(c.codigoBanco);
    a.codigoAgencia = c.codigoAgencia;
    a.contaDigito = c.contaDigito;
    return a;
}

// Creates the session on the first call and returns the same one afterwards, so the rows a run
// stages are the ones the review reads.
ImportSession& TF_ExtratoBancarioImportar::session() {
    if (!session_)
        session_ = std::make_unique<ImportSession>(Q_Database->database());
    return *session_;
}

Staging& TF_ExtratoBancarioImportar::staging() {
    return session().staging();
}

void TF_ExtratoBancarioImportar::retranslate() {
    framework::TFilter5::retranslate();
    setWindowTitle(tr("Informe o arquivo do extrato a ser importado..."));
    B_LayoutTXT->setText(tr("&Layout TXT"));
    L_Arquivo->setText(tr("Arquivo"));
    RadioGroup1Box->setTitle(tr("Layout do Arquivo"));
    RadioGroup1[0]->setText(tr("Padrão Febraban"));
    RadioGroup1[1]->setText(tr("OFX"));
    RadioGroup1[2]->setText(tr("TXT"));
    rdgOpcoesImportacaoBox->setTitle(tr("Opções de Importação"));
    rdgOpcoesImportacao[0]->setText(tr("Toda movimentação do Arquivo"));
    rdgOpcoesImportacao[1]->setText(tr("Somente período"));
    L_Ate->setText(tr("até"));
}

void TF_ExtratoBancarioImportar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded(this, [this] { FormShow(); });
}

// Hiding happens on acceptance and on cancelling alike, so the layout and the window geometry are
// remembered either way.
void TF_ExtratoBancarioImportar::hideEvent(QHideEvent* event) {
    ui::remembered::setInteger(QStringLiteral("import/layout"), layoutIndex());
    ui::remembered::saveGeometry(*this, QStringLiteral("import/dialog"));
    QDialog::hideEvent(event);
}

// Each showing returns the option to the whole file and the dates to today, but keeps the selected
// layout.
void TF_ExtratoBancarioImportar::FormShow() {
    // A choice without a positive agency number leaves the earlier value in place.
    if (choice().sequencialAgencia > 0)
        sequencial_agencia = choice().sequencialAgencia;
    RadioGroup1Click();
    rdgOpcoesImportacao[0]->setChecked(true);
    rdgOpcoesImportacaoClick();
}

void TF_ExtratoBancarioImportar::RadioGroup1Click() {
    B_LayoutTXT->setVisible(layoutIndex() == 2);
}

void TF_ExtratoBancarioImportar::rdgOpcoesImportacaoClick() {
    const bool periodo = somentePeriodo();
    // SpeedButton2Click compares the dates even when the whole file is wanted. Resetting both to
    // the server's day keeps a disabled, reversed pair, such as the 10th to the 5th, from blocking
    // the import. Switching to the period option leaves the dates as they are.
    if (!periodo) {
        const QDate today = library::DataServidor().date();
        edtDataInicial->setDate(today);
        edtDataFinal->setDate(today);
    }
    edtDataInicial->setEnabled(periodo);
    edtDataFinal->setEnabled(periodo);
}

void TF_ExtratoBancarioImportar::b_arquivoClick() {
    FileRequest r;
    r.title = tr("Selecione o arquivo a ser importado");
    r.filters = QStringList{tr("Arquivos Texto (*.ret)"), tr("Arquivos Texto (*.txt)"),
                            tr("Arquivos OFX (*.ofx)"), tr("Todos (*.*)")};
    // The index is the 1-based position in the filter list above, so reordering that list means
    // changing these numbers too.
    switch (layoutIndex()) {
    case 1:
        r.defaultSuffix = QStringLiteral("ofx");
        r.filterIndex = 3;
        break;
    case 2:
        r.defaultSuffix = QStringLiteral("txt");
        r.filterIndex = 2;
        break;
    default:
        r.defaultSuffix = QStringLiteral("ret");
        r.filterIndex = 1;
        break;
    }
    const QString path = chooseFile(r);
    // Cancelling the file dialog keeps the path already entered.
    if (!path.isEmpty())
        edArquivo->setText(path);
}

void TF_ExtratoBancarioImportar::B_LayoutTXTClick() {
    const QString address = library::DeploymentSettings::textLayoutHelp();
    if (address.trimmed().isEmpty()) {
        ui::showWarning(tr("O endereço do documento do layout TXT não está configurado."));
        return;
    }
    if (!openAddress(address))
        ui::showWarning(tr("Não foi possível abrir o documento do layout TXT."));
}

void TF_ExtratoBancarioImportar::SpeedButton2Click() {
    Q_Database->close();
    Q_Database->open();
    // Must precede account(), which copies this number into the request; 0 stands for a choice
    // without an account.
    Sequencial_Conta_Corrente = choice().sequencialContaCorrente.value_or(0);
    // Equal dates pass and mean a period of one day.
    if (edtDataFinal->date() < edtDataInicial->date()) {
        ui::showError(tr("ATENÇÃO! A Data Inicial deve ser menor ou igual a Data Final. Por "
                         "favor verifique."));
        edtDataInicial->setFocus();
        return;
    }
    if (edArquivo->text().trimmed().isEmpty()) {
        ui::showError(tr("É necessário informar um arquivo para ser importado !"));
        return;
    }
    // Reversed dates and a blank path were already turned away above, so a message returned here
    // is reported as a missing file and its own text is not shown.
    if (!checkImportInput(edtDataInicial->date(), edtDataFinal->date(), edArquivo->text())
             .isEmpty()) {
        ui::showError(tr("Arquivo Inexistente !"));
        return;
    }

    // Starts from an empty request so that nothing of an earlier attempt carries over.
    lastRequest_ = ImportRequest();
    lastRequest_.layout = layoutFor(layoutIndex(), choice().label(choice().codigoBanco));
    lastRequest_.path = edArquivo->text();
    lastRequest_.account = account();
    lastRequest_.period = period();

    ImportOutcome outcome;
    try {
        // The wait cursor is bound to the try block: it is destroyed before a handler runs, so the
        // messages below do not appear under it. Each handler returns with the dialog still open
        // and the input kept for another attempt.
        ui::Hourglass wait;
        outcome = ImportRun(session()).run(lastRequest_, makeProgress(tr("Lendo o arquivo...")));
    } catch (const Cancelled&) {
        ui::showInformation(tr("Processo cancelado pelo usuário."));
        return;
    } catch (const StatementError& e) {
        ui::showError(e.message());
        return;
    } catch (const SessionBusy&) {
        ui::showWarning(ImportWords::busy());
        return;
    }
    // Nothing was staged, so there is nothing to review. The outcome decides whether the dialog
    // closes as rejected or stays open for other input.
    if (!outcome.staged) {
        showOutcome(outcome.kind, outcome.message);
        if (outcome.closeDialog)
            done(QDialog::Rejected);
        return;
    }
    // Leaving the review without posting keeps this dialog open, so the user can choose again.
    if (Tela_ImportacaoExtrato())
        done(QDialog::Accepted);
}

// Returns true only if the review posted the movements. Without a review function nothing is
// posted and the staged rows are dropped.
bool TF_ExtratoBancarioImportar::Tela_ImportacaoExtrato() {
    bool posted = false;
    try {
        if (reviewImport)
            posted = reviewImport(*this);
    } catch (...) {
        // An exception from the review must not leave the run open, so it is abandoned before the
        // error travels on.
        session().abandon();
        throw;
    }
    // Whatever the review did not post is not kept.
    session().abandon();
    return posted;
}

void TF_ExtratoBancarioImportar::done(int result) {
    // The flag limits the reload to the first call, even if done() is entered again while the list
    // is loading. It is not reset, so a dialog object serves one closing; showFor builds a new one
    // each time.
    if (!closing_) {
        closing_ = true;
        // The list shows what the import posted.
        ui::runGuarded(this, [this] { list_.Localiza(); });
    }
    QDialog::done(result);
}

// The list is both the dialog's data source and its parent window, and the call returns only when
// the dialog has closed, so the list has to outlive it.
void TF_ExtratoBancarioImportar::showFor(statement::TF_ExtratoBancario& list) {
    TF_ExtratoBancarioImportar dialog(list, &list);
    dialog.setWindowFlag(Qt::Window);
    ui::execModal(dialog);
}

} // namespace korva::import
