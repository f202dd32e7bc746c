/*
 * Runs the statement list: the user picks a company, an account and a period, and the grid shows
 * that account's statements with the actions allowed on the current one. Typing only marks the
 * account as pending in PesquisarConta; leaving the edit or searching validates it, fills choice_
 * and then opens MainTable. choice_ is what the user has chosen and listed_ what the shown rows
 * were searched for; once their company or account differ, the list is emptied. The buttons follow
 * MainTable's open, scroll and close events. After adding, editing or undoing, the list is
 * searched again and returns to the statement worked on.
 */
#include "statement/TF_ExtratoBancario.h"

#include "library/StatementCodes.h"
#include "platform/ui/RememberedState.h"

#include "framework/TF_DetailGrid5.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "library/ServerRoutines.h"
#include "library/SharedRoutines.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "statement/StatementSql.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace korva::statement {

namespace {

// The form built last, not owned here, and null once that form is destroyed.
TF_ExtratoBancario* current = nullptr;

const QString amountFormat = QStringLiteral("###,###,##0.00");
// Shown by an account label that has no value. MainTableAfterInsert compares the result of
// AccountChoice::label with it, so both have to use the same text.
const QString none = QStringLiteral("-");

// Widths of the import button for its two captions.
constexpr int importWidth = 57;
constexpr int undoImportWidth = 110;

// Any code other than the three known ones gives an invalid colour, which the grid's cellColours
// turns into the default colours.
QColor situationColour(const QString& situacao) {
    if (library::is(situacao, library::Situacao::Aberto))
        return QColor(Qt::blue);
    if (library::is(situacao, library::Situacao::Divergente))
        return QColor(Qt::red);
    if (library::is(situacao, library::Situacao::Conciliado))
        return QColor(Qt::darkGreen);
    return {};
}

} // namespace

// One set of hooks for the whole process, made at the first call. createEntryForm has to be filled
// in before a form is constructed, because the constructor calls it once; the dialog hooks are
// tested for being set at each click.
StatementFormHooks& statementFormHooks() {
    static StatementFormHooks hooks;
    return hooks;
}

TF_ExtratoBancario* TF_ExtratoBancario::instance() {
    return current;
}

// The order matters: the queries come first because the header's combo and the grid are bound to
// them, retranslate needs every label, button and the grid to exist, and sizeToColumns needs the
// columns that retranslate sets. This form's own queries are not opened here; FormShow opens the
// companies and a search opens the list.
TF_ExtratoBancario::TF_ExtratoBancario(db::Database& db, QWidget* parent)
    : framework::TF_EntryGrid5(db, parent), hooks(statementFormHooks()) {
    setObjectName(QStringLiteral("F_ExtratoBancario"));
    resize(900, 520);
    setKeyPreview(true);
    B_Pesquisa_Principal->hide();
    B_Pesquisa_Principal->setEnabled(false);

    const db::Dialect& dialect = db.dialect();
    MainTable->sql().setLines(sql::summaryLines(dialect));
    MainTable->setUpdateObject(sql::summaryUpdate(dialect));
    MainTable->afterOpen = [this](db::Query&) {
        Ativa_Desativa_Botoes();
        MainTableAfterOpen();
    };
    MainTable->afterScroll = [this](db::Query&) {
        MainTableAfterScroll();
    };
    MainTable->afterInsert = [this](db::Query&) {
        MainTableAfterInsert();
    };
    // A close made by this form runs with closingOwnList_ set. Without that test each new search,
    // which closes the old rows first, would also go through the handling meant for a close from
    // outside and queue another reading.
    MainTable->afterClose = [this](db::Query&) {
        if (!closingOwnList_)
            listaFechadaPorFora();
    };

    Q_Empresa = new db::Query(db, this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->sql().setLines(sql::empresaLines(dialect));
    Q_Conta = new db::Query(db, this);
    Q_Conta->setObjectName(QStringLiteral("Q_Conta"));
    Q_Conta->sql().setLines(sql::contaLines());
    Q_ExtratoBancario = new db::Query(db, this);
    Q_ExtratoBancario->setObjectName(QStringLiteral("Q_ExtratoBancario"));
    Q_ExtratoBancario->sql().setLines(sql::conferenciaLines());
    Q_ExtratoBancario->beforeOpen = [this](db::Query&) {
        Q_ExtratoBancarioBeforeOpen();
    };

    // Import and undo of a reconciliation, after a divider at the toolbar's end.
    addToolBarSeparator(QStringLiteral("Separator_Importar"));
    const auto boldNavy = [this](const QString& name) {
        auto* b = new QToolButton(toolBar());
        b->setObjectName(name);
        styleToolButton(b);
        b->setStyleSheet(boldNavyStyleSheet());
        addToToolBar(b);
        return b;
    };
    B_Importar = boldNavy(QStringLiteral("B_Importar"));
    setToolButtonWidth(B_Importar, importWidth);
    B_DesfazerConciliacao = boldNavy(QStringLiteral("B_DesfazerConciliacao"));
    setToolButtonWidth(B_DesfazerConciliacao, 150);

    buildHeader();
    buildGrid();
    retranslate();
    sizeToColumns();

    ui::bindEvent(B_Importar, &QToolButton::clicked, this, [this](bool) { B_ImportarClick(); });
    ui::bindEvent(B_DesfazerConciliacao, &QToolButton::clicked, this,
                  [this](bool) { B_DesfazerConciliacaoClick(); });

    // The entry form lives as long as the list.
    detalhe_ = hooks.createEntryForm ? hooks.createEntryForm(*this)
                                     : std::make_unique<framework::TF_DetailGrid5>(db);
    // Set as the last step, so instance() does not hand out a form that is still being built or
    // whose constructor threw.
    current = this;
}

// A newer form may have taken over the pointer, and then it stays. The entry form is destroyed
// explicitly, while the queries and widgets of this form still exist.
TF_ExtratoBancario::~TF_ExtratoBancario() {
    if (current == this)
        current = nullptr;
    detalhe_.reset();
}

// Lays out three rows: company and bank, account and agency, then the period. The caption labels
// stay without text until retranslate fills them. The signals are connected last, when all the
// controls their handlers use have been made.
void TF_ExtratoBancario::buildHeader() {
    auto* panel = new QWidget(clientArea());
    panel->setObjectName(QStringLiteral("Panel_Cabecalho"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(6);

    lblEmpresa_ = new QLabel(panel);
    CB_Empresa = new ui::DbLookupCombo(panel);
    CB_Empresa->setObjectName(QStringLiteral("CB_Empresa"));
    CB_Empresa->setMinimumWidth(320);
    lblEmpresa_->setBuddy(CB_Empresa);

    lblConta_ = new QLabel(panel);
    E_ContaCorrente = new QLineEdit(panel);
    E_ContaCorrente->setObjectName(QStringLiteral("E_ContaCorrente"));
    E_ContaCorrente->setMaximumWidth(120);
    lblConta_->setBuddy(E_ContaCorrente);
    B_PesquisaConta = new QToolButton(panel);
    B_PesquisaConta->setObjectName(QStringLiteral("B_PesquisaConta"));
    B_PesquisaConta->setText(QStringLiteral("..."));
    // A click must not take the focus from the account edit: the focus loss would run
    // E_ContaCorrenteExit and validate half-typed text before the search dialog opens.
    B_PesquisaConta->setFocusPolicy(Qt::NoFocus);
    const auto valueLabel = [panel](const char* name) {
        auto* l = new QLabel(none, panel);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    L_NomeConta = valueLabel("L_NomeConta");
    lblBanco_ = new QLabel(panel);
    L_CodigoBanco = valueLabel("L_CodigoBanco");
    L_NomeBanco = valueLabel("L_NomeBanco");
    lblAgencia_ = new QLabel(panel);
    L_CodigoAgencia = valueLabel("L_CodigoAgencia");
    L_NomeAgencia = valueLabel("L_NomeAgencia");

    lblPeriodo_ = new QLabel(panel);
    const auto dateEdit = [panel](const char* name) {
        // Tab leaves the date, as it leaves every other control.
        auto* d = new ui::DbDateEdit(panel);
        d->setObjectName(QString::fromLatin1(name));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    DT_Inicial = dateEdit("DT_Inicial");
    DT_Final = dateEdit("DT_Final");

    auto* contaRow = new QHBoxLayout;
    contaRow->addWidget(E_ContaCorrente);
    contaRow->addWidget(B_PesquisaConta);
    contaRow->addWidget(L_NomeConta, 1);
    auto* bancoRow = new QHBoxLayout;
    bancoRow->addWidget(L_CodigoBanco);
    bancoRow->addSpacing(8);
    bancoRow->addWidget(L_NomeBanco, 1);
    auto* agenciaRow = new QHBoxLayout;
    agenciaRow->addWidget(L_CodigoAgencia);
    agenciaRow->addSpacing(8);
    agenciaRow->addWidget(L_NomeAgencia, 1);
    auto* periodoRow = new QHBoxLayout;
    periodoRow->addWidget(DT_Inicial);
    lblAte_ = new QLabel(panel);
    periodoRow->addWidget(lblAte_);
    periodoRow->addWidget(DT_Final);
    periodoRow->addStretch(1);

    grid->addWidget(lblEmpresa_, 0, 0);
    grid->addWidget(CB_Empresa, 0, 1);
    grid->addWidget(lblBanco_, 0, 2);
    grid->addLayout(bancoRow, 0, 3);
    grid->addWidget(lblConta_, 1, 0);
    grid->addLayout(contaRow, 1, 1);
    grid->addWidget(lblAgencia_, 1, 2);
    grid->addLayout(agenciaRow, 1, 3);
    grid->addWidget(lblPeriodo_, 2, 0);
    grid->addLayout(periodoRow, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    clientLayout()->addWidget(panel);

    CB_Empresa->setLookup(Q_Empresa, QStringLiteral("CODIGO_EMPRESA"),
                          QStringLiteral("RAZAO_SOCIAL"));
    // Q_Empresa's cursor follows the combo, as the entry form and the reports read its row.
    connect(CB_Empresa, &QComboBox::currentIndexChanged, this, [this](int) { syncCompanyRow(); });
    // QComboBox emits activated only for a choice by the user, while currentIndexChanged also
    // comes from code. So the company that FormShow sets moves the query's row without marking the
    // account as pending.
    ui::bindEvent(CB_Empresa, &QComboBox::activated, this, [this](int) { CB_EmpresaCloseUp(); });
    // textChanged also fires when code sets the text. The places that set it without wanting a
    // validation block the signal or reset PesquisarConta afterwards.
    ui::bindEvent(E_ContaCorrente, &QLineEdit::textChanged, this,
                  [this](const QString&) { E_ContaCorrenteChange(); });
    ui::bindEvent(B_PesquisaConta, &QToolButton::clicked, this, [this](bool) { PesquisaConta(); });
    E_ContaCorrente->installEventFilter(this);
    DT_Final->installEventFilter(this);
}

void TF_ExtratoBancario::buildGrid() {
    DBGrid1 = new ui::DataGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    // The white text of the focused row stands on the selection colour of the whole row.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setQuery(MainTable);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    clientLayout()->addWidget(DBGrid1, 1);
    bindTitleSort(DBGrid1);
    ui::bindEvent(DBGrid1, &ui::DataGrid::rowDoubleClicked, this,
                  [this](int) { DBGrid1DblClick(); });
    DBGrid1->cellColours = [this](int row, const QString&,
                                  bool currentRow) -> std::optional<ui::CellColours> {
        // The selection colour is behind the text only in this case; without the focus the current
        // row keeps the colour of its situation like the others.
        if (currentRow && DBGrid1->hasFocus())
            return ui::CellColours{{}, QColor(Qt::white)};
        // Painting covers rows other than the current one, so the situation is read by row number
        // instead of through the current record. A closed query has no values to read and leaves
        // the default colours.
        db::Field* f =
            MainTable->isActive() ? MainTable->findField(QStringLiteral("SITUACAO")) : nullptr;
        if (!f)
            return std::nullopt;
        const QColor c = situationColour(db::variantText(MainTable->valueAt(row, f->index())));
        if (!c.isValid())
            return std::nullopt;
        return ui::CellColours{{}, c};
    };
}

// Runs from the constructor and again for a language switch. The captions that depend on state are
// picked from undoImport_ and consultOnly_, so a switch does not turn "Desfazer Importar" back
// into "Importar" or "Detalhes" into "Altera". The base class goes first because the captions set
// here have to win.
void TF_ExtratoBancario::retranslate() {
    framework::TF_EntryGrid5::retranslate();
    setWindowTitle(tr("Lançamento de Extrato Bancário"));
    lblEmpresa_->setText(tr("Empresa"));
    lblConta_->setText(tr("Conta Corrente"));
    lblBanco_->setText(tr("Banco"));
    lblAgencia_->setText(tr("Agência"));
    lblPeriodo_->setText(tr("Período"));
    lblAte_->setText(tr("a"));
    B_Importar->setText(undoImport_ ? tr("Desfazer I&mportar") : tr("I&mportar"));
    B_Importar->setToolTip(tr("Importar Extrato Bancário"));
    B_DesfazerConciliacao->setText(tr("&Desfazer Conciliação"));
    if (consultOnly_) {
        B_Altera->setText(tr("Det&alhes"));
        Altera1->setText(tr("Det&alhes"));
    }
    gridColumns_ = {
        {QStringLiteral("DESC_ORIGEM"), tr("Origem"), 60},
        {QStringLiteral("DATA_MOVIMENTO"), tr("Data"), 70, true, QStringLiteral("dd/mm/yyyy")},
        {QStringLiteral("LANCAMENTO"), tr("Lançamentos"), 71},
        {QStringLiteral("VALOR_DEBITO"), tr("Total Débito"), 86, true, amountFormat},
        {QStringLiteral("VALOR_CREDITO"), tr("Total Crédito"), 90, true, amountFormat},
        {QStringLiteral("DESCRICAO_SITUACAO"), tr("Situação"), 80},
        {QStringLiteral("DATA_CRIACAO"), tr("Data Criação"), 114},
        {QStringLiteral("USUARIO_CRIACAO"), tr("Usuário Criação"), 89},
        {QStringLiteral("DATA_CONCILIACAO"), tr("Dt Conciliação"), 81},
        {QStringLiteral("USUARIO_CONCILIACAO"), tr("Usuário Conciliação"), 103},
    };
    DBGrid1->setColumns(gridColumns_);
}

// Wide enough for every column of the grid, within the screen.
void TF_ExtratoBancario::sizeToColumns() {
    // The window is widened but not narrowed, except by the screen: at 900 wide with a designed
    // width of 1000 it becomes 1024, and on a screen with 800 available it becomes 800.
    int w = std::max(width(), DBGrid1->designedWidth() + 24);
    if (screen())
        w = std::min(w, screen()->availableGeometry().width());
    resize(w, height());
}

// F3 in the account edit is consumed here, so the edit does not see it. A focus loss is handled
// and then passed on, so that the control can finish its own work on leaving. Both run through
// runGuarded, as they are called straight from Qt's event handling.
bool TF_ExtratoBancario::eventFilter(QObject* watched, QEvent* event) {
    if (watched == E_ContaCorrente && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        ui::runGuarded(this, [this] { PesquisaConta(); });
        return true;
    }
    // Leaving the control for another of the form counts; another window taking the focus (a
    // message, a search dialog, a popup) does not.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == E_ContaCorrente)
            ui::runGuarded(this, [this] { E_ContaCorrenteExit(); });
        else if (watched == DT_Final)
            ui::runGuarded(this, [this] { DT_FinalExit(); });
    }
    return framework::TF_EntryGrid5::eventFilter(watched, event);
}

// A null variant means that no company is chosen; E_ContaCorrenteExit tests for it before it
// counts accounts.
QVariant TF_ExtratoBancario::empresaSelecionada() const {
    return choice_.codigoEmpresa ? QVariant(*choice_.codigoEmpresa) : QVariant();
}

QDate TF_ExtratoBancario::dataInicial() const {
    return DT_Inicial->date();
}

QDate TF_ExtratoBancario::dataFinal() const {
    return DT_Final->date();
}

// Relies on entry n of the combo being row n of Q_Empresa, so both must keep the same order and
// count. Ends in choiceChanged, which empties the list if the company is no longer the one listed.
void TF_ExtratoBancario::syncCompanyRow() {
    const int row = CB_Empresa->currentIndex();
    const bool synced = Q_Empresa->isActive() && row >= 0 && row < Q_Empresa->recordCount();
    if (synced)
        Q_Empresa->moveTo(row);
    // No company chosen, no company's name or lock: the first row of the query is not chosen.
    choice_.readCompany(*Q_Empresa, synced);
    // The combo can still hold a choice while the query is closed or has fewer rows. The company's
    // code is then taken from the combo's key, so the choice is not lost.
    if (row >= 0 && !synced) {
        const QVariant key = CB_Empresa->keyValue();
        choice_.codigoEmpresa =
            key.isNull() ? std::nullopt : std::optional<qint64>(key.toLongLong());
    }
    choiceChanged();
}

// Uses the application's shared dialog when there is one; otherwise the form makes its own at the
// first search and keeps it for the later ones.
framework::TF_PesquisaGlobal5& TF_ExtratoBancario::searchDialog() {
    if (F_PesquisaGlobal5)
        return *F_PesquisaGlobal5;
    if (!ownSearch_)
        ownSearch_ = std::make_unique<framework::TF_PesquisaGlobal5>(database(), this);
    return *ownSearch_;
}

// Start-up

void TF_ExtratoBancario::FormShow() {
    // Closed first so that the companies are read afresh each time the form is shown; the combo is
    // reloaded from the new rows before one is selected.
    Q_Empresa->close();
    Q_Empresa->open();
    CB_Empresa->reloadLookup();
    QVariant empresa;
    try {
        empresa = library::EmpresaAtual();
    } catch (const std::exception&) {
        // A session without a company: the user picks one.
    }
    // findData gives -1 for a company that is not in the list, for instance one without finance
    // parameters, and the combo then stays without a choice, as it does with no session company.
    CB_Empresa->setCurrentIndex(empresa.isNull() ? -1 : CB_Empresa->findData(empresa));
    syncCompanyRow();

    framework::TF_EntryGrid5::FormShow();

    // Stands after the base class's FormShow so that these states have the last word: no account
    // has been validated yet, so there is nothing to add to, undo or import into.
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    B_DesfazerConciliacao->setEnabled(false);
    // The server's day is used, not the workstation's. The period starts as yesterday to today and
    // may be replaced by the remembered one below.
    const QDate today = library::DataServidor().date();
    DT_Inicial->setDate(today.addDays(-1));
    DT_Final->setDate(today);
    HabilitaImportar(false);
    // Must come before restoreLastChoice, which sets the flag again when it puts a remembered
    // account into the edit.
    PesquisarConta = false;
    restoreLastChoice();
}

// The window's size and, for the session's company, the account and period the user last
// searched: the account waits in its edit to be validated by the next search, as if typed.
void TF_ExtratoBancario::restoreLastChoice() {
    ui::remembered::restoreGeometry(*this, QStringLiteral("statement/list"));
    // The remembered account and period belong to one company. With another company, or with
    // nothing remembered (-1), the default period and the empty edit stay.
    if (!choice_.codigoEmpresa ||
        ui::remembered::integer(QStringLiteral("statement/company"), -1) != *choice_.codigoEmpresa)
        return;
    const QDate from = ui::remembered::date(QStringLiteral("statement/from"));
    const QDate to = ui::remembered::date(QStringLiteral("statement/to"));
    // Both dates are taken or neither: a missing date or a reversed period leaves the default one.
    if (from.isValid() && to.isValid() && from <= to) {
        DT_Inicial->setDate(from);
        DT_Final->setDate(to);
    }
    const QString conta = ui::remembered::text(QStringLiteral("statement/account"));
    if (sql::plausibleAccountNumber(conta)) {
        // The signal is held back, so the pending mark that E_ContaCorrenteChange would have set
        // is set by hand. No search starts here.
        const QSignalBlocker quiet(E_ContaCorrente);
        E_ContaCorrente->setText(conta);
        PesquisarConta = true;
    }
}

void TF_ExtratoBancario::FormClose() {
    // Only the window's size is saved on closing; company, account and period were stored by the
    // last successful search in Localiza.
    ui::remembered::saveGeometry(*this, QStringLiteral("statement/list"));
    framework::TF_EntryGrid5::FormClose();
}

// The account

void TF_ExtratoBancario::CB_EmpresaCloseUp() {
    // The same number can exist in another company, so the text in the edit has to be validated
    // again for the company now picked.
    PesquisarConta = true;
}

// Another text is not known to be a duplicate, so the search dialog goes back to offering all
// active accounts of the company.
void TF_ExtratoBancario::E_ContaCorrenteChange() {
    PesquisarConta = true;
    v_conta_duplicada = false;
}

// Starts from an empty choice and puts back only the company's three values, so that no detail of
// the old account, nor its shown flag, survives. The final choiceChanged closes the list if it
// still shows that account.
void TF_ExtratoBancario::clearAccount(bool clearEdit) {
    const AccountChoice company = choice_;
    choice_ = AccountChoice();
    choice_.codigoEmpresa = company.codigoEmpresa;
    choice_.razaoSocial = company.razaoSocial;
    choice_.bloquearAlteracaoExtratoImp = company.bloquearAlteracaoExtratoImp;
    Q_Conta->close();
    if (clearEdit) {
        // Clearing the edit with signals on would mark the account as pending again right after it
        // was given up.
        const QSignalBlocker quiet(E_ContaCorrente);
        E_ContaCorrente->clear();
    }
    drawAccountLabels();
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    HabilitaImportar(false);
    choiceChanged();
}

// Expects the account's key in choice_ already; without one it asks for key 0. Q_Conta is left
// open on the account found, and PesquisaConta reads the number back from it.
void TF_ExtratoBancario::fillAccountLabels() {
    Q_Conta->close();
    Q_Conta->param(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setInteger(choice_.sequencialContaCorrente.value_or(0));
    Q_Conta->open();
    // An inactive account is found by number but not here: the labels stay empty.
    choice_.readAccount(*Q_Conta);
    drawAccountLabels();
    // New still needs the user's right.
    B_Novo->setEnabled(!NO_Insert);
    Novo1->setEnabled(!NO_Insert);
    choiceChanged();
}

void TF_ExtratoBancario::drawAccountLabels() {
    L_NomeConta->setText(choice_.label(choice_.nomeConta));
    L_CodigoBanco->setText(choice_.label(choice_.codigoBanco));
    L_NomeBanco->setText(choice_.label(choice_.nomeBanco));
    L_CodigoAgencia->setText(choice_.label(choice_.codigoAgencia));
    L_NomeAgencia->setText(choice_.label(choice_.nomeAgencia));
}

void TF_ExtratoBancario::setChoice(const AccountChoice& choice) {
    choice_ = choice;
    // The same account's other details go with the rows shown; another account empties them.
    if (MainTable->isActive() && listed_.codigoEmpresa == choice_.codigoEmpresa &&
        listed_.sequencialContaCorrente == choice_.sequencialContaCorrente)
        listed_ = choice_;
    choiceChanged();
    drawAccountLabels();
    updateImportButton(ImportMoment::RowChange);
}

// Reached by F3, by the button and by E_ContaCorrenteExit when a number matches several accounts.
// Only in that last case is the dialog narrowed to the typed number; otherwise it lists every
// active account of the company.
void TF_ExtratoBancario::PesquisaConta() {
    const std::optional<qint64> empresa = choice_.codigoEmpresa;
    std::optional<QString> numero;
    if (v_conta_duplicada)
        numero = E_ContaCorrente->text();
    const QVariant chosen = searchDialog().Open(sql::contaSearchSql(empresa, numero), 4, 1, 1,
                                                framework::pgStyle::pgWordSearch, QString());
    // On a cancelled dialog the edit gets a single blank, which is not empty: textChanged marks it
    // as pending, and the next search goes through the validation instead of quietly using the
    // account behind it.
    if (chosen.isNull()) {
        // The account chosen before stays chosen; the edit asks to be validated again.
        E_ContaCorrente->setText(QStringLiteral(" "));
        choice_.shown = false;
        drawAccountLabels();
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
        HabilitaImportar(false);
        return;
    }
    choice_.sequencialContaCorrente = chosen.toLongLong();
    v_conta_duplicada = false;
    fillAccountLabels();
    if (!Q_Conta->isEmpty())
        E_ContaCorrente->setText(Q_Conta->fieldByName(QStringLiteral("NUMERO_CONTA")).asString());
    // Has to come last. Setting the number above fired E_ContaCorrenteChange, which marked the
    // account as pending, but an account picked by its key needs no validation.
    PesquisarConta = false;
}

void TF_ExtratoBancario::E_ContaCorrenteExit() {
    // Moving the focus through an unchanged edit neither validates nor searches.
    if (!PesquisarConta)
        return;
    // Cleared before anything else, because the search at the end comes back to this method while
    // the flag is set and the edit has text; the two would call each other without end.
    PesquisarConta = false;
    const QString text = E_ContaCorrente->text();
    if (text.isEmpty()) {
        clearAccount(true);
    } else {
        try {
            const QVariant empresa = empresaSelecionada();
            qint64 count = 0;
            // A number with letters, or no company, matches no account.
            if (sql::plausibleAccountNumber(text) && !empresa.isNull()) {
                // Counted first, since a number alone may not name one account: 0 ends in the
                // message, 1 has its key looked up, and from 2 on the user chooses in the dialog.
                db::Query q(database());
                q.sql().setText(sql::contaCountSql());
                q.param(QStringLiteral("CONTA")).setString(text.trimmed());
                q.param(QStringLiteral("CODIGO_EMPRESA")).setInteger(empresa.toLongLong());
                q.open();
                count = q.fieldByName(QStringLiteral("QTDE")).asInteger();
            }
            if (count >= 2) {
                v_conta_duplicada = true;
                PesquisaConta();
            } else if (count == 1) {
                const QVariant key = library::BuscaValor(
                    QStringLiteral("KORVA_FIN.CONTA_CORRENTE"),
                    QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("NUMERO_CONTA"),
                    QStringLiteral("codigo_empresa = '") + db::variantText(empresa) +
                        QLatin1Char('\''),
                    text.trimmed());
                if (!key.isNull()) {
                    choice_.sequencialContaCorrente = key.toLongLong();
                    fillAccountLabels();
                } else {
                    ui::showError(tr("Conta não encontrada! Por favor, verifique!"));
                    // This code runs while the edit is losing the focus, so the focus is set back
                    // from the event loop, after the change has finished. With the edit as the
                    // timer's context the call is dropped if the edit is destroyed first.
                    QTimer::singleShot(0, E_ContaCorrente, [this] { E_ContaCorrente->setFocus(); });
                }
            } else {
                ui::showError(tr(
                    "Conta não encontrada ou não pertence a esta empresa! Por favor, verifique!"));
                // The edit is emptied, so no account stays chosen behind it.
                clearAccount(true);
                QTimer::singleShot(0, E_ContaCorrente, [this] { E_ContaCorrente->setFocus(); });
            }
        } catch (const Abort&) {
            // An Abort passes through with the account left as it is, unlike the failures caught
            // below.
            throw;
        } catch (...) {
            // After any other failure no account stays chosen, so the search below is skipped.
            clearAccount(true);
        }
    }
    // Covers an account found by number, one picked in the dialog, and one that was already chosen
    // before.
    if (choice_.sequencialContaCorrente)
        Localiza();
}

// The list

void TF_ExtratoBancario::B_LocalizaClick() {
    framework::TF_EntryGrid5::B_LocalizaClick();
    Localiza();
}

void TF_ExtratoBancario::DT_FinalExit() {
    Localiza();
}

void TF_ExtratoBancario::Localiza() {
    std::optional<qint64> keep;
    if (MainTable->isActive() && !MainTable->isEmpty())
        keep = MainTable->fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).asInteger();
    Localiza(keep);
}

bool TF_ExtratoBancario::releExtrato(qint64 id) {
    // The rows shown again, of the account they belong to: an account typed meanwhile waits.
    Localiza(id, false);
    // The search may not have found the statement and then stands on some other row, so its key is
    // compared. False means that the statement is gone or no longer falls within the period.
    return MainTable->isActive() && !MainTable->isEmpty() &&
           MainTable->fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).asInteger() == id;
}

// All searches end here. keep is the statement to return to, if any. Callers that re-read the rows
// already shown pass validatePending as false, so that a half-typed account neither interrupts
// them nor raises a message.
void TF_ExtratoBancario::Localiza(std::optional<qint64> keep, bool validatePending) {
    // An account typed (or a company picked) but not yet validated is validated first; the
    // validation searches when the account is valid.
    if (validatePending && PesquisarConta && !E_ContaCorrente->text().isEmpty()) {
        E_ContaCorrenteExit();
        return;
    }
    if (!choice_.sequencialContaCorrente) {
        esvaziaLista();
        return;
    }
    // The old rows are closed before the parameters change, and under the form's own flag, so that
    // the close is not taken for one from outside.
    closeOwnList();
    MainTable->param(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setInteger(*choice_.sequencialContaCorrente);
    MainTable->param(QStringLiteral("DATA_INICIAL")).setDate(DT_Inicial->date());
    MainTable->param(QStringLiteral("DATA_FINAL")).setDate(DT_Final->date());
    // From here on choiceChanged measures each new choice against this one to decide whether the
    // rows may stay.
    listed_ = choice_;
    MainTable->open();
    // Reached only if the open did not throw, so a failed search leaves the remembered choice as
    // it was.
    if (choice_.codigoEmpresa) {
        ui::remembered::setInteger(QStringLiteral("statement/company"), *choice_.codigoEmpresa);
        ui::remembered::setText(QStringLiteral("statement/account"),
                                E_ContaCorrente->text().trimmed());
        ui::remembered::setDate(QStringLiteral("statement/from"), DT_Inicial->date());
        ui::remembered::setDate(QStringLiteral("statement/to"), DT_Final->date());
    }
    // The user stays on the statement worked on, when it is still listed.
    if (keep && !MainTable->isEmpty())
        MainTable->locate(QStringLiteral("ID_EXTRATO_BANCARIO"), *keep);
    // Rows found: the import waits until the user moves to a row.
    updateImportButton(ImportMoment::Search);
}

// The rows shown are always those of the company and account chosen: a choice that the list
// did not search for yet empties it, and with it every action on a row.
void TF_ExtratoBancario::closeOwnList() {
    closingOwnList_ = true;
    // Resets the flag when the scope ends, also when the close throws; a flag left set would make
    // a later close from outside pass unnoticed. MainTable's afterClose runs within the close,
    // while the flag is still set.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{closingOwnList_};
    MainTable->close();
}

// The session was handed over again (a language switch closes every query of the connection):
// the buttons follow the empty grid at once, and the list reads its rows again, on the same
// statement, as soon as the hand-over is done.
void TF_ExtratoBancario::listaFechadaPorFora() {
    Ativa_Desativa_Botoes();
    setConsultOnly(false);
    B_DesfazerConciliacao->setEnabled(false);
    HabilitaImportar(false);
    // The form as the timer's context drops the call if the form is destroyed in the meantime.
    QTimer::singleShot(0, this, [this] {
        ui::runGuarded(this, [this] {
            // Something else may have searched before the timer fired, and then there is nothing
            // left to do.
            if (MainTable->isActive())
                return;
            // The same switch closes the companies' query. Its row is set from the combo again,
            // and choice_ is left untouched, as the company has not changed.
            if (!Q_Empresa->isActive()) {
                Q_Empresa->open();
                if (CB_Empresa->currentIndex() >= 0 &&
                    CB_Empresa->currentIndex() < Q_Empresa->recordCount())
                    Q_Empresa->moveTo(CB_Empresa->currentIndex());
            }
            // An empty listed_ means that no list was showing, so none is brought back. lastRowId_
            // still holds the last statement visited, as the scroll handler writes it only when
            // there is a record.
            if (listed_.sequencialContaCorrente)
                Localiza(lastRowId_, false);
        });
    });
}

// Resetting listed_ also keeps a re-read queued by listaFechadaPorFora from bringing the rows
// back. New stays possible without a list, provided that an account is chosen, its details are
// shown and the user has the right; it is set after Ativa_Desativa_Botoes so that this decision
// stands.
void TF_ExtratoBancario::esvaziaLista() {
    if (MainTable->isActive())
        closeOwnList();
    listed_ = AccountChoice();
    Ativa_Desativa_Botoes();
    B_Novo->setEnabled(choice_.sequencialContaCorrente && choice_.shown && !NO_Insert);
    Novo1->setEnabled(B_Novo->isEnabled());
    setConsultOnly(false);
    B_DesfazerConciliacao->setEnabled(false);
    HabilitaImportar(false);
}

// Only company and account are compared. New dates leave the old rows in place until the next
// search.
void TF_ExtratoBancario::choiceChanged() {
    if (MainTable->isActive() &&
        (listed_.codigoEmpresa != choice_.codigoEmpresa ||
         listed_.sequencialContaCorrente != choice_.sequencialContaCorrente))
        esvaziaLista();
}

// An empty result means no current row, which importButtonState can tell apart from a row with
// empty codes.
std::optional<ImportRowFacts> TF_ExtratoBancario::currentRowFacts() const {
    if (!MainTable->isActive() || MainTable->isEmpty())
        return std::nullopt;
    return ImportRowFacts{MainTable->fieldByName(QStringLiteral("SITUACAO")).asString(),
                          MainTable->fieldByName(QStringLiteral("ORIGEM")).asString()};
}

// The button's present state goes in as well, because the outcome may depend on what it was and
// not only on the row.
void TF_ExtratoBancario::updateImportButton(ImportMoment moment) {
    const ImportButton b = importButtonState(choice_, currentRowFacts(), moment,
                                             {B_Importar->isEnabled(), undoImport_});
    // The caption comes first: it sets undoImport_, from which HabilitaImportar takes the width.
    setImportCaption(b.undo);
    HabilitaImportar(b.enabled);
}

// Repeated after each open; a column that the query does not have is skipped.
void TF_ExtratoBancario::MainTableAfterOpen() {
    for (const char* name : {"VALOR_DEBITO", "VALOR_CREDITO"})
        if (db::Field* f = MainTable->findField(QString::fromLatin1(name)))
            f->setDisplayFormat(amountFormat);
}

// Sets the row's actions from its situation. An open statement can be edited and deleted; a
// divergent one can also have its reconciliation undone; a reconciled one can only be viewed or
// undone. With no row, Delete and the undo are both disabled.
void TF_ExtratoBancario::MainTableAfterScroll() {
    const bool hasRecord = MainTable->isActive() && !MainTable->isEmpty();
    if (hasRecord)
        lastRowId_ = MainTable->fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).asInteger();
    const QString situacao =
        hasRecord ? MainTable->fieldByName(QStringLiteral("SITUACAO")).asString() : QString();
    const bool reconciled = library::is(situacao, library::Situacao::Conciliado);

    setConsultOnly(reconciled);
    // Deleting still needs a row and the user's right.
    B_Exclui->setEnabled(hasRecord && !reconciled && !NO_Delete);
    Exclui1->setEnabled(B_Exclui->isEnabled());
    B_DesfazerConciliacao->setEnabled(reconciled ||
                                      library::is(situacao, library::Situacao::Divergente));

    updateImportButton(ImportMoment::RowChange);
}

// More than a caption: B_AlteraClick reads consultOnly_ to decide whether the entry form opens for
// viewing or for editing.
void TF_ExtratoBancario::setConsultOnly(bool on) {
    consultOnly_ = on;
    const QString caption = on ? tr("Det&alhes") : B_AlteraCaption();
    B_Altera->setText(caption);
    Altera1->setText(caption);
}

// tr would look in this class's own translations, so the context is named to get the text from the
// one called TF_EntryGrid5Buttons.
QString TF_ExtratoBancario::B_AlteraCaption() const {
    return QCoreApplication::translate("TF_EntryGrid5Buttons", "&Altera");
}

// undoImport_ also decides what a click on the button does, so caption and action change together
// here.
void TF_ExtratoBancario::setImportCaption(bool undo) {
    undoImport_ = undo;
    B_Importar->setText(undo ? tr("Desfazer I&mportar") : tr("I&mportar"));
}

void TF_ExtratoBancario::HabilitaImportar(bool Habilitar) {
    B_Importar->setEnabled(Habilitar);
    setToolButtonWidth(B_Importar, undoImport_ ? undoImportWidth : importWidth);
}

// Runs before each opening of the conference items, so whoever opens the query gets those of the
// statement that is current in the list at that moment.
void TF_ExtratoBancario::Q_ExtratoBancarioBeforeOpen() {
    QVariant id;
    if (MainTable->isActive() && !MainTable->isEmpty())
        id = MainTable->fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).value();
    db::Param& p = Q_ExtratoBancario->param(QStringLiteral("ID_EXTRATO_BANCARIO"));
    // Without a statement the parameter is null, which matches no item, and the query opens empty.
    // A null carries no type of its own, so the type is set explicitly.
    if (id.isNull())
        p.setDataType(db::FieldType::Float), p.clear();
    else
        p.setFloat(id.toDouble());
}

// Record operations

void TF_ExtratoBancario::MainTableAfterInsert() {
    const auto set = [this](const char* field, const QVariant& value) {
        MainTable->fieldByName(QString::fromLatin1(field)).setValue(value);
    };
    // The key is taken as soon as the row is begun and kept in novoId_, where B_NovoClick finds it
    // after the entry form has closed.
    novoId_ = library::ProximoSequencial(QStringLiteral("KORVA_FIN.SQ_EXTRATO_BANCARIO"));
    set("ID_EXTRATO_BANCARIO", QVariant(static_cast<qlonglong>(*novoId_)));
    // The number, names, bank and agency filled in below are for display: the insert in
    // summaryUpdate stores only the key, account, date and origin from the row. The bank and
    // agency codes are left empty when unknown instead of carrying the label's "-".
    const AccountChoice& c = choice_;
    set("SEQUENCIAL_CONTA_CORRENTE",
        c.sequencialContaCorrente ? QVariant(*c.sequencialContaCorrente) : QVariant());
    set("NUMERO_CONTA", E_ContaCorrente->text().trimmed());
    set("NOME_CONTA", c.label(c.nomeConta));
    set("CODIGO_BANCO", c.hasBankCode() ? c.codigoBanco : QString());
    set("NOME_BANCO", c.label(c.nomeBanco));
    set("CODIGO_AGENCIA", c.label(c.codigoAgencia) == none ? QString() : c.codigoAgencia);
    set("NOME_AGENCIA", c.label(c.nomeAgencia));
    set("SITUACAO", library::code(library::Situacao::Aberto));
    set("ORIGEM", library::code(library::Origem::Manual));
    set("DATA_MOVIMENTO", library::DataServidor().date().addDays(-1));
}

void TF_ExtratoBancario::B_NovoClick() {
    // Marks the account as pending even if it was validated before, so that a new statement is
    // always checked against the company and number as they stand now.
    if (!E_ContaCorrente->text().isEmpty()) {
        PesquisarConta = true;
        E_ContaCorrenteExit();
    }
    std::optional<qint64> keep;
    if (MainTable->isActive() && !MainTable->isEmpty())
        keep = MainTable->fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).asInteger();
    // Emptied first, so that a value afterwards comes from this click. It is present even if the
    // user gave the entry up, which is why the key is also looked for in the list before it
    // replaces keep.
    novoId_.reset();
    // Tested a second time because the validation above empties the edit when it refuses the
    // account.
    if (!E_ContaCorrente->text().isEmpty() && choice_.sequencialContaCorrente)
        detalhe_->NovoRegistro(*MainTable);
    // The list goes to the statement just stored, or stays where it was when none was.
    if (novoId_ && MainTable->isActive() &&
        MainTable->locate(QStringLiteral("ID_EXTRATO_BANCARIO"), *novoId_))
        keep = novoId_;
    // The base class's version is called directly because this form's override would return to the
    // cursor's row, not to the one in keep.
    framework::TF_EntryGrid5::B_LocalizaClick();
    Localiza(keep);
}

void TF_ExtratoBancario::B_AlteraClick() {
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    // The entry form opens on the statement as it is stored now, not as the list read it: one
    // reconciled meanwhile is only shown.
    if (!releExtrato(MainTable->fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).asInteger())) {
        ui::showWarning(tr("O extrato foi alterado ou excluído por outro usuário. A lista foi "
                           "lida novamente."));
        return;
    }
    // releExtrato has just read the row again and its scroll handler has set consultOnly_ anew, so
    // this follows the stored situation. Tested before the re-read, it would open a statement
    // reconciled meanwhile for editing.
    if (consultOnly_)
        detalhe_->ConsultaRegistro(*MainTable);
    else
        detalhe_->AlteraRegistro(*MainTable);
    B_LocalizaClick();
}

void TF_ExtratoBancario::DBGrid1DblClick() {
    if (MainTable->isActive() && !MainTable->isEmpty())
        B_AlteraClick();
}

void TF_ExtratoBancario::B_ExcluiClick() {
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    // Read before the deletion is tried, since the handler below needs it to find the statement
    // again after the list is re-read.
    const qint64 id = MainTable->fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).asInteger();
    try {
        detalhe_->ExcluiRegistro(*MainTable, true, 0);
    } catch (const db::StaleRecordError&) {
        // Reconciled, changed or removed meanwhile: nothing was deleted.
        Localiza(id, false);
        ui::showWarning(tr("O extrato foi alterado ou excluído por outro usuário e não foi "
                           "excluído. A lista foi lida novamente."));
        // The user has already been told, so the operation ends as an Abort, and a caller does not
        // go on as if the row were deleted.
        throw Abort();
    }
}

void TF_ExtratoBancario::B_PrintClick() {
    Grid = DBGrid1;
    if (hooks.showReportDialog)
        hooks.showReportDialog(*this);
}

// Import and the two undos

void TF_ExtratoBancario::B_ImportarClick() {
    // The button has two jobs, chosen by undoImport_. An import needs no current row, while
    // undoing one works on the statement the cursor is on.
    if (!undoImport_) {
        if (hooks.showImportDialog)
            hooks.showImportDialog(*this);
        return;
    }
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    const QString dia = MainTable->fieldByName(QStringLiteral("DATA_MOVIMENTO"))
                            .asDate()
                            .toString(QStringLiteral("dd/MM/yyyy"));
    if (ui::askYesNo(tr("Deseja desfazer a importação do arquivo de extrato bancário do dia : ") +
                     dia + QStringLiteral(" ?")) != ui::Answer::Yes)
        return;
    const qint64 id = MainTable->fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).asInteger();
    try {
        library::ServerRoutines(database()).excluiExtratoBancario(id);
    } catch (...) {
        // Refused (a statement reconciled meanwhile): the list shows the statement as it is; the
        // refusal is what the user is told.
        const std::exception_ptr refusal = std::current_exception();
        // The refusal is held before the list is read again, and a failure of that reading is
        // dropped, so the first error is the one that reaches the user.
        try {
            Localiza(id, false);
        } catch (...) {
        }
        std::rethrow_exception(refusal);
    }
    ui::showInformation(tr("Exclusão do extrato bancário concluído! "));
    B_LocalizaClick();
}

void TF_ExtratoBancario::B_DesfazerConciliacaoClick() {
    if (ui::askYesNo(tr("Deseja desfazer a conciliação?")) != ui::Answer::Yes)
        return;
    // Checked after the answer, as the current row at that moment is the one that gets undone.
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    db::TransactionScope unit(MainTable->database());
    library::ServerRoutines(MainTable->database())
        .desfazerConciliacao(
            MainTable->fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).asInteger());
    // Reached only if the server routine did not throw. The list is read after the commit, so that
    // it shows the statement's new situation.
    unit.commit();
    B_LocalizaClick();
}

} // namespace korva::statement
