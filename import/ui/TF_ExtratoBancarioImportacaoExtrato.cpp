/*
 * Lets the user look through the staged movements of an import day by day, correct their
 * histories, and then save the statement or leave without it. Showing the window fills the totals
 * and calls HabilitaBotao, which rereads the log, sets the buttons and has the day tabs rebuilt; a
 * tab loads its day into the grid and into rows_. A corrected history goes to the staging table,
 * the import is validated again and HabilitaBotao starts over. rebuilding_ keeps signals raised by
 * a refill from counting as user actions. Session and log belong to the import dialog, which must
 * outlive this window.
 */
#include "import/ui/TF_ExtratoBancarioImportacaoExtrato.h"

#include "import/ImportSession.h"
#include "import/ImportSql.h"
#include "import/ImportWords.h"

#include "framework/TF_Preview.h"
#include "import/Posting.h"
#include "import/Staging.h"
#include "import/ui/TF_ExtratoBancarioImportar.h"
#include "library/SharedRoutines.h"
#include "platform/core/Abort.h"
#include "platform/db/Query.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Messages.h"
#include "statement/AccountChoice.h"
#include "statement/StatementReports.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace korva::import {

namespace {
// Brazilian format whatever the system's language: 1234.5 becomes 1.234,50.
QString money(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// The order of the grid's columns. The header labels in retranslate() and the cells array in
// AbreMovimentosDia follow it by position, and the grid is built with five columns, so a new entry
// means changing all three.
enum Column { ColHistorico, ColDocumento, ColEspecie, ColValor, ColInconsistencia };

const QColor EditableBackground(255, 255, 128);
const QColor SuccessText(12, 192, 52);

// Keeps a database null apart from an empty or zero value, because saveRow hands these values back
// to find the same rows again.
QVariant valueOf(const db::Field& f) {
    return f.isNull() ? QVariant() : f.value();
}

} // namespace

TF_ExtratoBancarioImportacaoExtrato::TF_ExtratoBancarioImportacaoExtrato(
    TF_ExtratoBancarioImportar& dialog, QWidget* parent)
    : framework::TF_Single_Form5(parent), dialog_(dialog), staging_(dialog.staging()) {
    setObjectName(QStringLiteral("F_ExtratoBancarioImportacaoExtrato"));

    auto makeButton = [&](const char* name) {
        auto* b = new QToolButton(toolBar());
        b->setObjectName(QString::fromLatin1(name));
        styleToolButton(b);
        // Wide enough for the caption in every language.
        b->setMinimumWidth(70);
        b->setMaximumWidth(QWIDGETSIZE_MAX);
        addToToolBar(b);
        return b;
    };
    B_Grava = makeButton("B_Grava");
    // Saving stays off until HabilitaBotao has found the log empty.
    B_Grava->setEnabled(false);
    B_Inconsistencia = makeButton("B_Inconsistencia");
    // The inherited exit button stays last.
    addToToolBar(B_Sair->parentWidget());

    QVBoxLayout* root = clientLayout();
    auto* header = new QHBoxLayout;
    // Returns the label for the value and passes the one for its caption out through the
    // reference; the caption stays without text until retranslate() runs.
    auto headerPair = [&](QLabel*& caption, const char* name) {
        caption = new QLabel(clientArea());
        header->addWidget(caption);
        auto* l = new QLabel(clientArea());
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        header->addWidget(l);
        header->addSpacing(16);
        return l;
    };
    Lbl_Conta = headerPair(L_Conta, "Lbl_Conta");
    Lbl_Banco = headerPair(L_Banco, "Lbl_Banco");
    Lbl_Agencia = headerPair(L_Agencia, "Lbl_Agencia");
    header->addStretch();
    // The account the list chose, as the import dialog hands it on.
    const statement::AccountChoice& chosen = dialog.choice();
    Lbl_Conta->setText(chosen.contaDigito);
    // Must stay the bare bank code: RevalidaImportacao reads it back to choose the wording of the
    // checks.
    Lbl_Banco->setText(chosen.codigoBanco);
    Lbl_Agencia->setText(chosen.codigoAgencia);
    root->addLayout(header);

    // Only the tabs are per day; the single grid below is refilled when the tab changes.
    TabControl_Data = new QTabBar(clientArea());
    TabControl_Data->setObjectName(QStringLiteral("TabControl_Data"));
    TabControl_Data->setDocumentMode(true);
    TabControl_Data->setExpanding(false);
    root->addWidget(TabControl_Data);

    auto* gridRow = new QHBoxLayout;
    View_Inconsistencia = new QTableWidget(0, 5, clientArea());
    View_Inconsistencia->setObjectName(QStringLiteral("View_Inconsistencia"));
    // The marker is kept as a column but not shown; to the user it appears as red text.
    View_Inconsistencia->setColumnHidden(ColInconsistencia, true);
    View_Inconsistencia->horizontalHeader()->setSectionResizeMode(ColHistorico,
                                                                  QHeaderView::Stretch);
    View_Inconsistencia->setSelectionBehavior(QAbstractItemView::SelectRows);
    View_Inconsistencia->setSelectionMode(QAbstractItemView::SingleSelection);
    View_Inconsistencia->verticalHeader()->setDefaultSectionSize(22);
    gridRow->addWidget(View_Inconsistencia, 1);
    btnAlterar = new QToolButton(clientArea());
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    btnAlterar->setMinimumWidth(70);
    gridRow->addWidget(btnAlterar, 0, Qt::AlignTop);
    root->addLayout(gridRow, 1);

    auto* footer = new QHBoxLayout;
    Lbl_Inconsistencia = new QLabel(clientArea());
    Lbl_Inconsistencia->setObjectName(QStringLiteral("Lbl_Inconsistencia"));
    QFont bold = Lbl_Inconsistencia->font();
    bold.setBold(true);
    Lbl_Inconsistencia->setFont(bold);
    footer->addWidget(Lbl_Inconsistencia, 1);
    GroupBox_Totais = new QGroupBox(clientArea());
    auto* totalsLayout = new QHBoxLayout(GroupBox_Totais);
    auto totalPair = [&](QLabel*& caption, const char* name) {
        caption = new QLabel(GroupBox_Totais);
        totalsLayout->addWidget(caption);
        auto* l = new QLabel(GroupBox_Totais);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(90);
        totalsLayout->addWidget(l);
        totalsLayout->addSpacing(12);
        return l;
    };
    QTDE_LANCAMENTO = totalPair(L_Lancamentos, "QTDE_LANCAMENTO");
    TOTAL_DEBITO = totalPair(L_Debito, "TOTAL_DEBITO");
    TOTAL_CREDITO = totalPair(L_Credito, "TOTAL_CREDITO");
    footer->addWidget(GroupBox_Totais);
    root->addLayout(footer);
    resize(760, 520);

    Q_MovimentoExtrato = new db::Query(staging_.db(), this);
    Q_MovimentoExtrato->setObjectName(QStringLiteral("Q_MovimentoExtrato"));
    Q_MovimentoExtrato->sql().setText(
        sql::reviewMovementsSql({staging_.movementsTable(), staging_.errorsTable()}));
    // Comes after the last caption is created, as it writes to them.
    retranslate();

    ui::bindEvent(B_Grava, &QToolButton::clicked, this, [this](bool) { B_GravaClick(); });
    ui::bindEvent(B_Inconsistencia, &QToolButton::clicked, this,
                  [this](bool) { B_InconsistenciaClick(); });
    ui::bindEvent(btnAlterar, &QToolButton::clicked, this, [this](bool) { btnAlterarClick(); });
    ui::bindEvent(TabControl_Data, &QTabBar::currentChanged, this, [this](int) {
        // MontaAbasDatas changes the current tab many times; without this test each change would
        // load a day.
        if (!rebuilding_)
            TabControl_DataChange();
    });
    // In the grid Enter belongs to the cell being edited: it ends the edit and stays there.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A cell being edited has its editor inside the grid, hence the ancestor test. When no
        // widget of the application has the focus, now is null and the navigation stays on.
        enterNavigation_->setEnabled(
            !(now && (now == View_Inconsistencia || View_Inconsistencia->isAncestorOf(now))));
    });
    // Leaving a row saves its corrected history, as posting a grid row does.
    ui::bindEvent(View_Inconsistencia, &QTableWidget::currentCellChanged, this,
                  [this](int row, int, int previousRow, int) {
                      // Moves within a row save nothing. A refill is passed over too, since it
                      // changes the current cell while rows_ is being replaced.
                      if (rebuilding_ || previousRow < 0 || previousRow == row ||
                          previousRow >= int(rows_.size()))
                          return;
                      const QTableWidgetItem* cell =
                          View_Inconsistencia->item(previousRow, ColHistorico);
                      // A null history reads as empty text, so an untouched empty cell does not
                      // count as a change.
                      if (cell && cell->text() != rows_[previousRow].historico.toString())
                          saveRow(previousRow);
                  });
}

TF_ExtratoBancarioImportacaoExtrato::~TF_ExtratoBancarioImportacaoExtrato() = default;

void TF_ExtratoBancarioImportacaoExtrato::retranslate() {
    framework::TF_Single_Form5::retranslate();
    setWindowTitle(tr("Importação de Extrato"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Gravar"));
    B_Inconsistencia->setText(tr("&Inconsistências"));
    B_Inconsistencia->setToolTip(tr("Relatório de Inconsistências"));
    btnAlterar->setText(tr("Alterar"));
    btnAlterar->setToolTip(tr("Alterar"));
    L_Conta->setText(tr("Conta Corrente"));
    L_Banco->setText(tr("Banco"));
    L_Agencia->setText(tr("Agência"));
    View_Inconsistencia->setHorizontalHeaderLabels({tr("Histórico"), tr("Documento"), tr("Espécie"),
                                                    tr("Valor"), QStringLiteral("INCONSISTENCIA")});
    GroupBox_Totais->setTitle(tr("Totais"));
    L_Lancamentos->setText(tr("Lançamentos"));
    L_Debito->setText(tr("Débito"));
    L_Credito->setText(tr("Crédito"));
}

void TF_ExtratoBancarioImportacaoExtrato::FormShow() {
    framework::TF_Single_Form5::FormShow();
    openTotals();
    HabilitaBotao();
}

// Reads the three results by position, so stagedTotalsSql must select debit, credit and number of
// entries in this order.
void TF_ExtratoBancarioImportacaoExtrato::openTotals() {
    db::Query q(staging_.db());
    q.sql().setText(sql::stagedTotalsSql(staging_.movementsTable()));
    q.open();
    TOTAL_DEBITO->setText(money(q.field(0).asFloat()));
    TOTAL_CREDITO->setText(money(q.field(1).asFloat()));
    QTDE_LANCAMENTO->setText(QString::number(q.field(2).asInteger()));
}

// Decides from the log alone what the user may do. With entries left, histories can be corrected
// and the report opened, but nothing saved; with none, it is the reverse. The tabs and the grid
// are reloaded in both cases, so row numbers held before the call no longer apply.
void TF_ExtratoBancarioImportacaoExtrato::HabilitaBotao() {
    db::Query& log = *dialog_.Q_Inconsistencias;
    log.close();
    log.open();
    const bool inconsistent = !log.isEmpty();
    B_Grava->setEnabled(!inconsistent);
    B_Inconsistencia->setEnabled(inconsistent);
    btnAlterar->setEnabled(inconsistent);
    // The history cells keep their editable flag; this switch decides whether a click or a key
    // opens them.
    View_Inconsistencia->setEditTriggers(inconsistent ? QAbstractItemView::AllEditTriggers
                                                      : QAbstractItemView::NoEditTriggers);
    if (inconsistent) {
        Lbl_Inconsistencia->setText(
            tr("Extrato Importado com Inconsistências! Por favor verifique!"));
        Lbl_Inconsistencia->setStyleSheet(QStringLiteral("color: red"));
    } else {
        Lbl_Inconsistencia->setText(tr("Extrato Importado com Sucesso!"));
        // SuccessText gives "color: #0cc034", as 12, 192 and 52 are 0c, c0 and 34 in hexadecimal.
        Lbl_Inconsistencia->setStyleSheet(
            QStringLiteral("color: %1").arg(SuccessText.name(QColor::HexRgb)));
    }
    MontaAbasDatas();
    if (TabControl_Data->count() > 0)
        TabControl_DataChange();
}

void TF_ExtratoBancarioImportacaoExtrato::MontaAbasDatas() {
    rebuilding_ = true;
    while (TabControl_Data->count() > 0)
        TabControl_Data->removeTab(0);
    View_Inconsistencia->show();
    btnAlterar->show();
    db::Query q(staging_.db());
    q.sql().setText(sql::stagedDaysSql(staging_.movementsTable()));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // The tab's text is the only record of its day. It has to read like 05/03/2024, since
        // TabControl_DataChange parses it as dd/MM/yyyy.
        TabControl_Data->setCurrentIndex(TabControl_Data->addTab(ddmmyyyy(dateOf(q.field(0)))));
        // Lets the new tab be painted but holds back clicks and keys, which could otherwise start
        // a save halfway through.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    TabControl_Data->setCurrentIndex(0);
    rebuilding_ = false;
}

void TF_ExtratoBancarioImportacaoExtrato::TabControl_DataChange() {
    const int i = TabControl_Data->currentIndex();
    if (i < 0)
        return;
    AbreMovimentosDia(QDate::fromString(TabControl_Data->tabText(i), QStringLiteral("dd/MM/yyyy")));
}

// Fills rows_ and the grid in step: rows_[n] holds the stored values of grid row n, and a
// difference between its history and the cell's text is what marks an edit.
void TF_ExtratoBancarioImportacaoExtrato::AbreMovimentosDia(const QDate& day) {
    rebuilding_ = true;
    shownDay_ = day;
    rows_.clear();
    View_Inconsistencia->setRowCount(0);
    db::Query& q = *Q_MovimentoExtrato;
    q.close();
    q.param(QStringLiteral("data_movimento")).setDate(day);
    q.open();
    const db::Field& fBanco = q.fieldByName(QStringLiteral("banco"));
    const db::Field& fConta = q.fieldByName(QStringLiteral("conta"));
    const db::Field& fDia = q.fieldByName(QStringLiteral("data_lancamento"));
    const db::Field& fValor = q.fieldByName(QStringLiteral("valor"));
    const db::Field& fTipo = q.fieldByName(QStringLiteral("tipo"));
    const db::Field& fHistorico = q.fieldByName(QStringLiteral("historico"));
    const db::Field& fDocumento = q.fieldByName(QStringLiteral("numero_documento"));
    const db::Field& fMarker = q.fieldByName(QStringLiteral("inconsistencia"));
    for (q.first(); !q.eof(); q.next()) {
        Movement m;
        m.banco = valueOf(fBanco);
        m.conta = valueOf(fConta);
        m.dia = dateOf(fDia);
        m.documento = fDocumento.isNull() ? QVariant() : QVariant(fDocumento.asString());
        m.historico = fHistorico.isNull() ? QVariant() : QVariant(fHistorico.asString());
        m.marker = fMarker.asString();
        const int row = View_Inconsistencia->rowCount();
        View_Inconsistencia->insertRow(row);
        const QString tipo = fTipo.asString();
        const QString especie = tipo == QLatin1String("D")   ? tr("Débito")
                                : tipo == QLatin1String("C") ? tr("Crédito")
                                                             : tipo;
        const QString cells[] = {m.historico.toString(), m.documento.toString(), especie,
                                 money(fValor.asFloat()), m.marker};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Items are editable by default, so the flag is taken from every column but the
            // history.
            if (c != ColHistorico)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            else
                item->setBackground(EditableBackground);
            if (c == ColValor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (m.marker == QLatin1String("E") || m.marker == QLatin1String("I"))
                item->setForeground(Qt::red);
            View_Inconsistencia->setItem(row, c, item);
        }
        rows_.push_back(m);
    }
    q.close();
    if (!rows_.empty())
        View_Inconsistencia->setCurrentCell(0, ColHistorico);
    rebuilding_ = false;
}

QString TF_ExtratoBancarioImportacaoExtrato::marker(int row) const {
    return row >= 0 && row < int(rows_.size()) ? rows_[row].marker : QString();
}

void TF_ExtratoBancarioImportacaoExtrato::btnAlterarClick() {
    const int row = View_Inconsistencia->currentRow();
    if (row < 0 || row >= int(rows_.size()))
        return;
    // A history still being typed is taken as it stands: the editor hands it over as it closes.
    if (QWidget* editor = View_Inconsistencia->indexWidget(View_Inconsistencia->currentIndex()))
        editor->clearFocus();
    saveRow(row);
}

// Writes the cell's text as the new history, then validates and redraws everything. If TARIFA was
// changed to TARIFA BANCARIA, the update looks for the old TARIFA and sets the new text in the
// rows that match. An emptied cell is stored as null, not as an empty string.
void TF_ExtratoBancarioImportacaoExtrato::saveRow(int row) {
    if (row < 0 || row >= int(rows_.size()))
        return;
    QTableWidgetItem* cell = View_Inconsistencia->item(row, ColHistorico);
    const QString novo = cell ? cell->text() : QString();
    const Movement m = rows_[row];
    db::Database& db = staging_.db();
    dialog_.session().correct([&] {
        // Every staged row with the same document, history, day, account and bank changes too;
        // a movement without a document (or history) is found as well.
        db.execSql(sql::correctHistorySql(staging_.movementsTable()),
                   {{QStringLiteral("HISTORICO"), novo.isEmpty() ? QVariant() : QVariant(novo)},
                    {QStringLiteral("OLD_NUMERO_DOCUMENTO"), m.documento},
                    {QStringLiteral("OLD_HISTORICO"), m.historico},
                    {QStringLiteral("OLD_DATA_LANCAMENTO"), m.dia},
                    {QStringLiteral("OLD_CONTA"), m.conta},
                    {QStringLiteral("OLD_BANCO"), m.banco}});
    });
    // Done before the validation, since that can throw and leave the grid as it is; a later move
    // off this row then finds nothing new to save.
    rows_[row].historico = novo.isEmpty() ? QVariant() : QVariant(novo);
    RevalidaImportacao();
    HabilitaBotao();
}

// Repeats the checks on the whole staging, not only on the corrected row, because one correction
// can change several rows and the log is rebuilt from nothing.
void TF_ExtratoBancarioImportacaoExtrato::RevalidaImportacao() {
    // Emptied first, or the entries of the previous pass would stay beside the new ones and keep
    // saving disabled.
    dialog_.session().correct(
        [this] { staging_.db().execSql(sql::emptyTableSql(staging_.errorsTable())); });
    // The checks below must see the corrected histories, so the view is read again.
    staging_.reopenView();
    db::Query& view = staging_.Q_TempExtratoBancario();
    if (!view.isEmpty()) {
        view.first();
        Sequencial_Conta_Corrente =
            view.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).asInteger();
    }
    // The rows are held against the account chosen in the import dialog, not against the one just
    // read from the staging.
    staging_.validateRows(dialog_.Sequencial_Conta_Corrente,
                          ValidationWording::forBank(Lbl_Banco->text()));
    if (staging_.LeDiasConciliados(vDataConciliada)) {
        // A reconciled day ends the import here: the staged work is given up, and Abort keeps
        // saveRow from going on to HabilitaBotao.
        DesfazTransacao();
        ui::showWarning(ImportWords::reconciledDays(vDataConciliada));
        throw Abort();
    }
    staging_.checkLastDay();
}

void TF_ExtratoBancarioImportacaoExtrato::B_InconsistenciaClick() {
    // Saves the current row first, so that the report takes in a correction just typed. That can
    // clear the last entry, which is why an empty log is still possible below.
    btnAlterarClick();
    db::Query& log = *dialog_.Q_Inconsistencias;
    log.close();
    log.open();
    if (log.isEmpty()) {
        ui::showInformation(tr("Não existe Inconsistências"));
        return;
    }
    // When set, this hook takes the place of the preview window.
    if (previewInconsistencies) {
        previewInconsistencies(*this);
        return;
    }
    // The log grouped by category, in a preview window of this showing.
    statement::ImportInconsistencyReport report(log);
    report.usuarioAtual = [] {
        return library::UsuarioAtual();
    };
    framework::TF_Preview preview(this);
    preview.Execute(report.report());
}

// A failure or a refusal leaves the window open for another try; only success closes it.
void TF_ExtratoBancarioImportacaoExtrato::B_GravaClick() {
    PostingResult result;
    PostingRefusal refusal;
    try {
        // Inside the try block, so the wait cursor is gone before any message is shown.
        ui::Hourglass wait;
        Posting posting(dialog_.session(), dialog_.Sequencial_Conta_Corrente,
                        dialog_.edArquivo->text());
        refusal = posting.post(result, dialog_.makeProgress
                                           ? dialog_.makeProgress(tr("Gravando o extrato..."))
                                           : Progress());
    } catch (const PostingFailed& e) {
        ui::showError(e.message());
        return;
    }
    // The refusal's words are the warning; inconsistencies left in the log stop silently.
    if (refusal.refused()) {
        if (!refusal.silent())
            ui::showWarning(refusal.message);
        return;
    }
    ui::showInformation(result.message);
    posted_ = true;
    leaving_ = true;
    accept();
}

void TF_ExtratoBancarioImportacaoExtrato::DesfazTransacao() {
    dialog_.session().abandon();
}

void TF_ExtratoBancarioImportacaoExtrato::B_SairClick() {
    // The question is asked only when the import could be saved; with entries in the log there is
    // nothing to save and the window closes without it.
    if (B_Grava->isEnabled() &&
        ui::askYesNo(tr("Deseja realmente sair sem gravar o extrato importado?")) !=
            ui::Answer::Yes)
        return;
    DesfazTransacao();
    // Set before the base class closes the window: should that go through reject(), it must not
    // come back here and ask again.
    leaving_ = true;
    framework::TF_Single_Form5::B_SairClick();
}

// Escape and the window's close button reach a Qt dialog here and are sent through B_SairClick, so
// they ask and undo just as the exit button does.
void TF_ExtratoBancarioImportacaoExtrato::reject() {
    if (leaving_) {
        framework::TF_Single_Form5::reject();
        return;
    }
    ui::runGuarded(this, [this] { B_SairClick(); });
}

} // namespace korva::import
