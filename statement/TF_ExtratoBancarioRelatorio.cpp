/*
 * Prints or exports, from the statement list, either the listing of its statements or the
 * conference report of the current one. The dialog keeps a StatementListSource that points at the
 * list form's own queries, so the conference report covers whichever row is current there when a
 * button is pressed. Printing and exporting both reopen a query behind the chosen report and then
 * hand the report over. The queries in the source are borrowed and must outlive the dialog; conta_
 * and the two report objects belong to it.
 */
#include "statement/TF_ExtratoBancarioRelatorio.h"

#include "statement/StatementSql.h"
#include "statement/TF_ExtratoBancario.h"

#include "library/SharedRoutines.h"
#include "platform/core/Abort.h"
#include "platform/db/Query.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korva::statement {

namespace {
// Gives an empty string for a null or closed query, at the end of the rows or for an unknown
// field, so a header can be built over an empty list without a check at each field.
QString currentText(db::Query* q, const char* field) {
    if (!q || !q->isActive() || q->eof())
        return {};
    const db::Field* f = q->findField(QString::fromLatin1(field));
    return f ? f->asString() : QString();
}
} // namespace

// The company comes from the account choice, everything else from the row under the cursor.
// Account 12345 with digit 6 gives "12345 - 6"; with no current row only " - " is left.
ConferenceHeader conferenceHeader(const StatementListSource& s) {
    const AccountChoice& c = s.choice;
    ConferenceHeader h;
    h.empresa = c.razaoSocial;
    h.data = currentText(s.MainTable, "DATA_MOVIMENTO");
    // The separator is written also when the account has no check digit.
    h.contaCorrente = currentText(s.MainTable, "NUMERO_CONTA") + QStringLiteral(" - ") +
                      currentText(s.MainTable, "DIGITO");
    // Bank and agency are those of the statement printed, as its row carries them.
    h.banco = currentText(s.MainTable, "CODIGO_BANCO") + QStringLiteral(" - ") +
              currentText(s.MainTable, "NOME_BANCO");
    h.agencia = currentText(s.MainTable, "CODIGO_AGENCIA") + QStringLiteral(" - ") +
                currentText(s.MainTable, "NOME_AGENCIA");
    const QString situacao = currentText(s.MainTable, "DESCRICAO_SITUACAO");
    // The row's own text is the fallback, so a description missing from situacoes() is printed
    // unchanged.
    h.situacao = situacoes().value(situacao, situacao);
    return h;
}

// Both query pointers of the source must be set, because they are dereferenced here although the
// struct defaults them to null.
TF_ExtratoBancarioRelatorio::TF_ExtratoBancarioRelatorio(const StatementListSource& source,
                                                         QWidget* parent)
    : TF_Print_Form5(parent), source_(source) {
    setObjectName(QStringLiteral("F_ExtratoBancarioRelatorio"));
    auto* options = new QWidget(clientArea());
    auto* layout = new QVBoxLayout(options);
    layout->setContentsMargins(40, 30, 20, 20);
    RB_Listagem = new QRadioButton(options);
    RB_Listagem->setObjectName(QStringLiteral("RB_Listagem"));
    RB_Conferencia = new QRadioButton(options);
    RB_Conferencia->setObjectName(QStringLiteral("RB_Conferencia"));
    RB_Listagem->setChecked(true);
    layout->addWidget(RB_Listagem);
    layout->addWidget(RB_Conferencia);
    layout->addStretch();
    clientLayout()->addWidget(options);

    conta_ = std::make_unique<db::Query>(source_.MainTable->database());
    conta_->setObjectName(QStringLiteral("Q_Conta"));
    conta_->sql().setLines(sql::contaLines());
    // The chosen account's row is at hand from the start, as on the list.
    if (source_.choice.sequencialContaCorrente) {
        conta_->param(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            .setInteger(*source_.choice.sequencialContaCorrente);
        conta_->open();
    }
    // conta_ has to exist before the listing that is built on it; declared ahead of listing_ in
    // the class, it is also destroyed after it.
    listing_ = std::make_unique<StatementListingReport>(*source_.MainTable, *conta_);
    listing_->usuarioAtual = [] {
        return library::UsuarioAtual();
    };
    conference_ = std::make_unique<ConferenceReport>(*source_.Q_ExtratoBancario);
    conference_->usuarioAtual = [] {
        return library::UsuarioAtual();
    };
    // The logo of the company whose statement is printed.
    conference_->logotipo = [this] {
        return source_.choice.codigoEmpresa
                   ? library::LogotipoEmpresa(*source_.choice.codigoEmpresa)
                   : library::LogotipoEmpresa();
    };
    // Handed over as a function, not as a value, so each call reads the row current at that moment
    // and not the one at construction.
    conference_->header = [this] {
        return conferenceHeader(source_);
    };

    // Both buttons run the one handler; the sender tells screen from printer.
    EventoImprimeFilho = [this](QObject* sender) {
        B_VisualizaClick(sender);
    };
    // The export of the chosen report, for whoever the report is handed to.
    B_Exportar->show();
    ui::bindEvent(B_Exportar, &QToolButton::clicked, this, [this](bool) { B_ExportarClick(); });
    // Gives the radio buttons, created without text, their first captions. It has to come after
    // their creation, and a virtual call from the base constructor would not reach this override.
    retranslate();
}

TF_ExtratoBancarioRelatorio::~TF_ExtratoBancarioRelatorio() = default;

void TF_ExtratoBancarioRelatorio::retranslate() {
    TF_Print_Form5::retranslate();
    setWindowTitle(tr("Imprime Extrato Bancário"));
    RB_Listagem->setText(tr("Listagem"));
    RB_Conferencia->setText(tr("Conferência"));
}

void TF_ExtratoBancarioRelatorio::produce(QObject* sender, report::Report& report) {
    if (sender == B_Visualiza)
        Preview(sender, report);
    else
        report::printWithDialog(report, this);
}

void TF_ExtratoBancarioRelatorio::B_VisualizaClick(QObject* sender) {
    TF_Print_Form5::B_VisualizaClick(sender);
    if (RB_Listagem->isChecked()) {
        // The message has already been shown by prepareListing, so Abort only keeps the report
        // from being produced.
        if (!prepareListing())
            throw Abort();
        produce(sender, listing_->report());
    } else {
        // Its before-open step takes the statement under the list's cursor.
        source_.Q_ExtratoBancario->close();
        source_.Q_ExtratoBancario->open();
        produce(sender, conference_->report());
    }
}

// Reads only the account row again and leaves MainTable, with its rows and cursor, alone. The
// account is the public SequencialContaCorrente, which the caller sets after construction, not the
// one in source_.choice.
bool TF_ExtratoBancarioRelatorio::prepareListing() {
    if (!SequencialContaCorrente) {
        ui::showInformation(tr("Escolha uma conta corrente antes de imprimir."));
        return false;
    }
    conta_->close();
    conta_->param(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setInteger(*SequencialContaCorrente);
    conta_->open();
    return true;
}

void TF_ExtratoBancarioRelatorio::B_ExportarClick() {
    // The control that had the focus finishes its pending input first.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    if (RB_Listagem->isChecked()) {
        if (!prepareListing())
            throw Abort();
        exportar_relatorio(source_.MainTable, &listing_->report(), listing_->exportColumns());
    } else {
        // Reopened as for printing, so that the exported items are those of the statement now
        // under the list's cursor.
        source_.Q_ExtratoBancario->close();
        source_.Q_ExtratoBancario->open();
        exportar_relatorio(source_.Q_ExtratoBancario, &conference_->report(),
                           conference_->exportColumns());
    }
}

// The queries stay with the list and only their addresses are copied, while the choice is a copy
// of its own that later changes in the list do not reach.
StatementListSource listSource(TF_ExtratoBancario& list) {
    StatementListSource source;
    source.MainTable = list.MainTable;
    source.Q_ExtratoBancario = list.Q_ExtratoBancario;
    // The company and account of the rows shown, whatever the panel holds now.
    source.choice = list.listedChoice();
    return source;
}

// The account must be set before showModal, since the listing reads it when a button is pressed.
// An empty one is passed on as it is and leads to the message in prepareListing.
void showStatementReportDialog(TF_ExtratoBancario& list) {
    TF_ExtratoBancarioRelatorio dialog(listSource(list), &list);
    dialog.SequencialContaCorrente = list.listedChoice().sequencialContaCorrente;
    dialog.showModal();
}

} // namespace korva::statement
