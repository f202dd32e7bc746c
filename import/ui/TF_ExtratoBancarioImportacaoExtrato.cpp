#include "import/ui/TF_ExtratoBancarioImportacaoExtrato.h"

#include "framework/TF_Preview.h"
#include "import/Posting.h"
#include "import/Staging.h"
#include "import/ui/TF_ExtratoBancarioImportar.h"
#include "library/SharedRoutines.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Messages.h"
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
QString money(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

enum Column { ColHistorico, ColDocumento, ColEspecie, ColValor, ColInconsistencia };

QString reconciledWarning(const QString& dias) {
    return QCoreApplication::translate(
               "korva::import::TF_ExtratoBancarioImportacaoExtrato",
               "Processo Cancelado!\r ATENÇÃO: este arquivo contem lançamentos do(s) dia(s) ") +
           dias +
           QCoreApplication::translate("korva::import::TF_ExtratoBancarioImportacaoExtrato",
                                       " conciliado(s). É Necessário Desfazer a Conciliação "
                                       "Manualmente. Por favor verifique!");
}
} // namespace

TF_ExtratoBancarioImportacaoExtrato::TF_ExtratoBancarioImportacaoExtrato(
    TF_ExtratoBancarioImportar& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog), staging_(dialog.staging()) {
    setObjectName(QStringLiteral("F_ExtratoBancarioImportacaoExtrato"));
    setWindowTitle(tr("Importação de Extrato"));
    auto* root = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    auto makeButton = [&](const QString& name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    B_Grava = makeButton(QStringLiteral("B_Grava"), tr("&Grava"), tr("Gravar"));
    B_Grava->setEnabled(false);
    B_Inconsistencia = makeButton(QStringLiteral("B_Inconsistencia"), tr("&Inconsistências"),
                                  tr("Relatório de Inconsistências"));
    bar->addStretch();
    B_Sair = makeButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Sair"));
    root->addLayout(bar);

    auto* header = new QHBoxLayout;
    auto headerPair = [&](const QString& caption, const QString& name) {
        header->addWidget(new QLabel(caption, this));
        auto* l = new QLabel(this);
        l->setObjectName(name);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        header->addWidget(l);
        return l;
    };
    Lbl_Conta = headerPair(tr("Conta Corrente"), QStringLiteral("Lbl_Conta"));
    Lbl_Banco = headerPair(tr("Banco"), QStringLiteral("Lbl_Banco"));
    Lbl_Agencia = headerPair(tr("Agência"), QStringLiteral("Lbl_Agencia"));
    header->addStretch();
    root->addLayout(header);

    TabControl_Data = new QTabBar(this);
    TabControl_Data->setObjectName(QStringLiteral("TabControl_Data"));
    TabControl_Data->setDocumentMode(true);
    root->addWidget(TabControl_Data);

    auto* gridRow = new QHBoxLayout;
    View_Inconsistencia = new QTableWidget(0, 5, this);
    View_Inconsistencia->setObjectName(QStringLiteral("View_Inconsistencia"));
    View_Inconsistencia->setHorizontalHeaderLabels({tr("Histórico"), tr("Documento"), tr("Espécie"),
                                                    tr("Valor"), QStringLiteral("INCONSISTENCIA")});
    View_Inconsistencia->setColumnHidden(ColInconsistencia, true);
    View_Inconsistencia->horizontalHeader()->setSectionResizeMode(ColHistorico,
                                                                  QHeaderView::Stretch);
    View_Inconsistencia->setSelectionBehavior(QAbstractItemView::SelectRows);
    View_Inconsistencia->setSelectionMode(QAbstractItemView::SingleSelection);
    gridRow->addWidget(View_Inconsistencia, 1);
    btnAlterar = new QToolButton(this);
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    btnAlterar->setText(tr("Alterar"));
    btnAlterar->setToolTip(tr("Alterar"));
    gridRow->addWidget(btnAlterar, 0, Qt::AlignTop);
    root->addLayout(gridRow, 1);

    auto* footer = new QHBoxLayout;
    Lbl_Inconsistencia = new QLabel(this);
    Lbl_Inconsistencia->setObjectName(QStringLiteral("Lbl_Inconsistencia"));
    QFont bold = Lbl_Inconsistencia->font();
    bold.setBold(true);
    Lbl_Inconsistencia->setFont(bold);
    footer->addWidget(Lbl_Inconsistencia, 1);
    auto* totals = new QGroupBox(tr("Totais"), this);
    auto* totalsLayout = new QHBoxLayout(totals);
    auto totalPair = [&](const QString& caption, const QString& name) {
        totalsLayout->addWidget(new QLabel(caption, totals));
        auto* l = new QLabel(totals);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(90);
        totalsLayout->addWidget(l);
        return l;
    };
    QTDE_LANCAMENTO = totalPair(tr("Lançamentos"), QStringLiteral("QTDE_LANCAMENTO"));
    TOTAL_DEBITO = totalPair(tr("Débito"), QStringLiteral("TOTAL_DEBITO"));
    TOTAL_CREDITO = totalPair(tr("Crédito"), QStringLiteral("TOTAL_CREDITO"));
    footer->addWidget(totals);
    root->addLayout(footer);
    resize(760, 520);

    ui::bindEvent(B_Grava, &QToolButton::clicked, this, [this](bool) { B_GravaClick(); });
    ui::bindEvent(B_Inconsistencia, &QToolButton::clicked, this,
                  [this](bool) { B_InconsistenciaClick(); });
    ui::bindEvent(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    ui::bindEvent(btnAlterar, &QToolButton::clicked, this, [this](bool) { btnAlterarClick(); });
    ui::bindEvent(TabControl_Data, &QTabBar::currentChanged, this, [this](int) {
        if (!rebuilding_)
            TabControl_DataChange();
    });
    // Leaving a row saves its corrected history, as posting a grid row does.
    ui::bindEvent(View_Inconsistencia, &QTableWidget::currentCellChanged, this,
                  [this](int row, int, int previousRow, int) {
                      if (!rebuilding_ && previousRow >= 0 && previousRow != row)
                          saveRow(previousRow);
                  });
}

TF_ExtratoBancarioImportacaoExtrato::~TF_ExtratoBancarioImportacaoExtrato() = default;

void TF_ExtratoBancarioImportacaoExtrato::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded(this, [this] { FormShow(); });
}

void TF_ExtratoBancarioImportacaoExtrato::FormShow() {
    openTotals();
    HabilitaBotao();
}

void TF_ExtratoBancarioImportacaoExtrato::openTotals() {
    db::Query q(staging_.db());
    q.sql().setText(QStringLiteral("SELECT SUM(CASE WHEN TIPO = 'D' THEN VALOR ELSE 0 END) AS "
                                   "TOTAL_DEBITO, SUM(CASE WHEN TIPO = 'C' THEN VALOR ELSE 0 END) "
                                   "AS TOTAL_CREDITO, COUNT(*) AS QTDE_LANCAMENTO FROM ") +
                    staging_.movementsTable());
    q.open();
    TOTAL_DEBITO->setText(money(q.field(0).asFloat()));
    TOTAL_CREDITO->setText(money(q.field(1).asFloat()));
    QTDE_LANCAMENTO->setText(QString::number(q.field(2).asInteger()));
}

void TF_ExtratoBancarioImportacaoExtrato::HabilitaBotao() {
    const bool inconsistent = staging_.inconsistencyCount() > 0;
    B_Grava->setEnabled(!inconsistent);
    B_Inconsistencia->setEnabled(inconsistent);
    btnAlterar->setEnabled(inconsistent);
    View_Inconsistencia->setEditTriggers(inconsistent ? QAbstractItemView::AllEditTriggers
                                                      : QAbstractItemView::NoEditTriggers);
    if (inconsistent) {
        Lbl_Inconsistencia->setText(
            tr("Extrato Importado com Inconsistências! Por favor verifique!"));
        Lbl_Inconsistencia->setStyleSheet(QStringLiteral("color: red"));
    } else {
        Lbl_Inconsistencia->setText(tr("Extrato Importado com Sucesso!"));
        Lbl_Inconsistencia->setStyleSheet(QStringLiteral("color: rgb(12, 192, 52)"));
    }
    MontaAbasDatas();
    if (TabControl_Data->count() > 0)
        TabControl_DataChange();
}

void TF_ExtratoBancarioImportacaoExtrato::MontaAbasDatas() {
    rebuilding_ = true;
    while (TabControl_Data->count() > 0)
        TabControl_Data->removeTab(0);
    db::Query q(staging_.db());
    q.sql().setText(QStringLiteral("SELECT DISTINCT DATA_LANCAMENTO AS DATA FROM ") +
                    staging_.movementsTable() + QStringLiteral(" ORDER BY 1"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        TabControl_Data->addTab(q.field(0).asDate().toString(QStringLiteral("dd/MM/yyyy")));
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

void TF_ExtratoBancarioImportacaoExtrato::AbreMovimentosDia(const QDate& day) {
    rebuilding_ = true;
    shownDay_ = day;
    rows_.clear();
    View_Inconsistencia->setRowCount(0);
    const std::vector<Inconsistency> log = staging_.inconsistencies();
    db::Query q(staging_.db());
    q.sql().setText(QStringLiteral("SELECT BANCO, CONTA, DATA_LANCAMENTO, VALOR, TIPO, HISTORICO, "
                                   "NUMERO_DOCUMENTO FROM ") +
                    staging_.movementsTable() +
                    QStringLiteral(" WHERE DATA_LANCAMENTO = :DATA_MOVIMENTO ORDER BY ORDEM"));
    q.param(QStringLiteral("DATA_MOVIMENTO")).setDate(day);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        Movement m;
        m.banco = q.field(0).isNull() ? QVariant() : QVariant(q.field(0).asInteger());
        m.conta = q.field(1).isNull() ? QVariant() : QVariant(q.field(1).asInteger());
        m.dia = q.field(2).asDate();
        m.historico = q.field(5).asString();
        m.documento = q.field(6).isNull() ? QVariant() : QVariant(q.field(6).asString());
        // "E": a log row of the movement names its history; "I": one names another history.
        m.marker = QStringLiteral("N");
        for (const Inconsistency& i : log) {
            if (i.dataMovimento != m.dia || i.numeroDocumento != m.documento.toString() ||
                i.historico.isEmpty())
                continue;
            if (i.historico == m.historico) {
                m.marker = QStringLiteral("E");
                break;
            }
            m.marker = QStringLiteral("I");
        }
        const int row = View_Inconsistencia->rowCount();
        View_Inconsistencia->insertRow(row);
        const QString tipo = q.field(4).asString();
        const QString especie = tipo == QLatin1String("D")   ? tr("Débito")
                                : tipo == QLatin1String("C") ? tr("Crédito")
                                                             : tipo;
        const QString cells[] = {m.historico, m.documento.toString(), especie,
                                 money(q.field(3).asFloat()), m.marker};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c != ColHistorico)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            else
                item->setBackground(QColor(255, 255, 128));
            if (c == ColValor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (m.marker != QLatin1String("N"))
                item->setForeground(Qt::red);
            View_Inconsistencia->setItem(row, c, item);
        }
        rows_.push_back(m);
    }
    if (!rows_.empty())
        View_Inconsistencia->setCurrentCell(0, ColHistorico);
    rebuilding_ = false;
}

QString TF_ExtratoBancarioImportacaoExtrato::marker(int row) const {
    return row >= 0 && row < int(rows_.size()) ? rows_[row].marker : QString();
}

void TF_ExtratoBancarioImportacaoExtrato::btnAlterarClick() {
    saveRow(View_Inconsistencia->currentRow());
}

bool TF_ExtratoBancarioImportacaoExtrato::saveRow(int row) {
    if (row < 0 || row >= int(rows_.size()))
        return false;
    QTableWidgetItem* cell = View_Inconsistencia->item(row, ColHistorico);
    const QString novo = cell ? cell->text() : QString();
    const Movement m = rows_[row];
    if (novo == m.historico)
        return false;
    db::Database& db = staging_.db();
    if (!db.inTransaction())
        db.startTransaction();
    try {
        // Every staged row with the same document, history, day, account and bank changes too.
        db.execSql(QStringLiteral("UPDATE ") + staging_.movementsTable() +
                       QStringLiteral(" SET HISTORICO = :HISTORICO WHERE NUMERO_DOCUMENTO = "
                                      ":OLD_NUMERO_DOCUMENTO AND HISTORICO = :OLD_HISTORICO AND "
                                      "DATA_LANCAMENTO = :OLD_DATA_LANCAMENTO AND CONTA = "
                                      ":OLD_CONTA AND BANCO = :OLD_BANCO"),
                   {{QStringLiteral("HISTORICO"), novo.isEmpty() ? QVariant() : QVariant(novo)},
                    {QStringLiteral("OLD_NUMERO_DOCUMENTO"), m.documento},
                    {QStringLiteral("OLD_HISTORICO"), m.historico},
                    {QStringLiteral("OLD_DATA_LANCAMENTO"), m.dia},
                    {QStringLiteral("OLD_CONTA"), m.conta},
                    {QStringLiteral("OLD_BANCO"), m.banco}});
        if (db.inTransaction())
            db.commit();
    } catch (...) {
        if (db.inTransaction())
            db.rollback();
        throw;
    }
    rows_[row].historico = novo;
    const QDate day = shownDay_;
    RevalidaImportacao();
    HabilitaBotao();
    // Stay on the day the user was correcting.
    for (int i = 0; i < TabControl_Data->count(); ++i)
        if (TabControl_Data->tabText(i) == day.toString(QStringLiteral("dd/MM/yyyy")) &&
            TabControl_Data->currentIndex() != i) {
            rebuilding_ = true;
            TabControl_Data->setCurrentIndex(i);
            rebuilding_ = false;
            AbreMovimentosDia(day);
        }
    return true;
}

void TF_ExtratoBancarioImportacaoExtrato::RevalidaImportacao() {
    db::Database& db = staging_.db();
    db.execSql(QStringLiteral("DELETE FROM ") + staging_.errorsTable());
    if (db.inTransaction())
        db.commit();
    staging_.reopenView();
    db::Query& view = staging_.Q_TempExtratoBancario();
    if (!view.isEmpty()) {
        view.first();
        Sequencial_Conta_Corrente =
            view.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).asFloat();
    }
    staging_.validateRows(dialog_.Sequencial_Conta_Corrente,
                          ValidationWording::forBank(Lbl_Banco->text()));
    if (staging_.LeDiasConciliados(vDataConciliada)) {
        DesfazTransacao();
        ui::showWarning(reconciledWarning(vDataConciliada));
        return;
    }
    staging_.checkLastDay();
}

void TF_ExtratoBancarioImportacaoExtrato::B_InconsistenciaClick() {
    btnAlterarClick();
    if (staging_.inconsistencyCount() > 0) {
        if (previewInconsistencies) {
            previewInconsistencies(*this);
            return;
        }
        // The log grouped by category, in the preview window of this showing.
        db::Query inconsistencies(staging_.db());
        inconsistencies.sql().setLines(statement::importInconsistencyLines());
        inconsistencies.open();
        statement::ImportInconsistencyReport report(inconsistencies);
        report.usuarioAtual = [] {
            return library::UsuarioAtual();
        };
        framework::TF_Preview preview(this);
        preview.Execute(report.report());
    } else {
        ui::showInformation(tr("Não existe Inconsistências"));
    }
}

void TF_ExtratoBancarioImportacaoExtrato::B_GravaClick() {
    PostingResult result;
    PostingRefusal refusal;
    try {
        ui::Hourglass wait;
        Posting posting(staging_, dialog_.Sequencial_Conta_Corrente, dialog_.edArquivo->text());
        refusal = posting.post(result, dialog_.makeProgress
                                           ? dialog_.makeProgress(tr("Gravando o extrato..."))
                                           : Progress());
    } catch (const PostingFailed& e) {
        ui::showError(e.message());
        return;
    }
    if (refusal.refused()) {
        if (!refusal.message.isEmpty())
            ui::showWarning(refusal.message);
        return;
    }
    ui::showInformation(result.message);
    posted_ = true;
    leaving_ = true;
    accept();
}

void TF_ExtratoBancarioImportacaoExtrato::DesfazTransacao() {
    db::Database& db = staging_.db();
    if (db.inTransaction())
        db.rollback();
}

void TF_ExtratoBancarioImportacaoExtrato::B_SairClick() {
    if (B_Grava->isEnabled() &&
        ui::askYesNo(tr("Deseja realmente sair sem gravar o extrato importado?")) !=
            ui::Answer::Yes)
        return;
    DesfazTransacao();
    leaving_ = true;
    QDialog::reject();
}

void TF_ExtratoBancarioImportacaoExtrato::reject() {
    if (leaving_) {
        QDialog::reject();
        return;
    }
    ui::runGuarded(this, [this] { B_SairClick(); });
}

} // namespace korva::import
