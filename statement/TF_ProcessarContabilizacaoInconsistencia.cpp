/*
 * Shows the recorded accounting inconsistencies in a read-only grid and prints them. The
 * constructor builds the whole form and opens the query, whose resetDone signal refreshes the
 * footer count. Each print makes a new report over that same query. InconsistencyWindow wraps one
 * form for the error dialog: reopen reads the rows again and returns their number, and showModal
 * then displays them.
 */
#include "statement/TF_ProcessarContabilizacaoInconsistencia.h"

#include "library/SharedRoutines.h"
#include "platform/core/FormatFloat.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "ui_TF_ProcessarContabilizacaoInconsistencia.h"

#include <QHeaderView>

namespace korva::statement {

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(db::Database& db,
                                                                                   QWidget* parent)
    : TF_Single_Form5(parent),
      ui_(std::make_unique<Ui::TF_ProcessarContabilizacaoInconsistenciaClient>()) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(885, 560);

    addToolBarSeparator(QStringLiteral("ToolButton1"));
    B_Imprime = new QToolButton(toolBar());
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    styleToolButton(B_Imprime);
    addToToolBar(B_Imprime);

    auto* client = new QWidget(clientArea());
    ui_->setupUi(client);
    clientLayout()->setContentsMargins(0, 0, 0, 0);
    clientLayout()->addWidget(client);
    cxGrid1 = ui_->cxGrid1;

    Q_Inconsistencia = new db::Query(db, this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The grid shows DESCRICAO, the first 250 characters of descricao_erro: of a text of 300 the
    // last 50 do not appear there, though i.* still brings the full column.
    Q_Inconsistencia->sql().setLines(
        {QStringLiteral("SELECT i.*, SUBSTR(i.descricao_erro, 1, 250) AS DESCRICAO"),
         QStringLiteral("FROM korva_fis.inconsistencia_contabilizacao i"),
         QStringLiteral("ORDER BY i.data, i.especie")});
    cxGrid1->setQuery(Q_Inconsistencia);
    cxGrid1->setReadOnly(true);
    cxGrid1->setColumns({{QStringLiteral("CODIGO_EMPRESA"), tr("Empresa"), 76},
                         {QStringLiteral("DATA"), tr("Data"), 74},
                         {QStringLiteral("CHAVE"), tr("Chave"), 69},
                         {QStringLiteral("ESPECIE"), tr("Espécie"), 126},
                         {QStringLiteral("DOCUMENTO"), tr("Documento"), 146},
                         {QStringLiteral("DESCRICAO"), tr("Descrição")}});
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    // Connected before the query is opened below, so that a reset signalled by that first open
    // reaches the footer too.
    connect(Q_Inconsistencia, &db::Query::resetDone, this, [this] { updateFooter(); });

    // The company and period lines are set once, here, with the date taken from the server and not
    // from the workstation. Reopening the query later changes the rows but not these lines.
    sEmpresaContabil = library::NomeEmpresa(library::EmpresaAtual().toDouble());
    const QString hoje = library::DataServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = AccountingInconsistencyReport::periodo(
        hoje, library::DataServidor().date().toString(QStringLiteral("dd/MM/yyyy")));
    Q_Inconsistencia->open();
    ui::bindEvent(B_Imprime, &QToolButton::clicked, this, [this](bool) { B_ImprimeClick(); });
}

// The caller owns the report, but it is built over this form's query and so must not outlive the
// form.
std::unique_ptr<AccountingInconsistencyReport>
TF_ProcessarContabilizacaoInconsistencia::Relatorio() {
    auto report = std::make_unique<AccountingInconsistencyReport>(
        *Q_Inconsistencia, sEmpresaContabil, sPeriodoContabil);
    return report;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    auto report = Relatorio();
    report::printWithDialog(report->report(), this);
}

// Defined here because deleting ui_ needs the complete generated type, which the class header only
// forward declares.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

QString TF_ProcessarContabilizacaoInconsistencia::footerText() const {
    return ui_->FooterCount->text();
}

void TF_ProcessarContabilizacaoInconsistencia::updateFooter() {
    // A closed query counts as 0 rows and is not asked for its record count.
    const int rows = Q_Inconsistencia->isActive() ? Q_Inconsistencia->recordCount() : 0;
    ui_->FooterCount->setText(formatFloat(QStringLiteral("Total:,0"), rows));
    // Under the company column.
    ui_->FooterLayout->setContentsMargins(cxGrid1->verticalHeader()->width() + 4, 2, 4, 2);
}

// form_ owns the form even when it is also a child of parent, so this object has to be destroyed
// before parent is.
InconsistencyWindow::InconsistencyWindow(db::Database& db, QWidget* parent)
    : form_(std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(db, parent)) {}

// The form's constructor has already opened the query, so it is closed first to have the rows read
// anew; the number returned is that of the new rows, 0 when there are none.
int InconsistencyWindow::reopen() {
    form_->Q_Inconsistencia->close();
    form_->Q_Inconsistencia->open();
    return form_->Q_Inconsistencia->recordCount();
}

void InconsistencyWindow::showModal() {
    form_->showModal();
}

} // namespace korva::statement
