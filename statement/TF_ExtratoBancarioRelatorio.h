#pragma once

#include "framework/TF_Print_Form5.h"
#include "statement/AccountChoice.h"
#include "statement/StatementReports.h"

#include <memory>
#include <optional>

class QRadioButton;

namespace korva::statement {

// What the report dialog reads from the statement list form when it prints.
struct StatementListSource {
    db::Query* MainTable = nullptr;         // statement summary rows; the current one
    db::Query* Q_ExtratoBancario = nullptr; // conference items of the current statement
    AccountChoice choice;                   // the company and account of the rows shown
};

// The conference report's header as the list form shows the current statement.
ConferenceHeader conferenceHeader(const StatementListSource& source);

// "Imprime Extrato Bancário": the listing of the list's statements or the conference report of
// the statement under its cursor, on screen or on the printer.
class TF_ExtratoBancarioRelatorio : public framework::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_ExtratoBancarioRelatorio(const StatementListSource& source,
                                         QWidget* parent = nullptr);
    ~TF_ExtratoBancarioRelatorio() override;

    QRadioButton* RB_Listagem;
    QRadioButton* RB_Conferencia;
    std::optional<qint64> SequencialContaCorrente;
    double Id_Extrato_Bancario = 0; // not used

    StatementListingReport& ppReport1() { return *listing_; }
    ConferenceReport& ppReportConferencia() { return *conference_; }

    // Screen when the sender is B_Visualiza, the printer otherwise.
    void B_VisualizaClick(QObject* sender) override;
    // The chosen report to a spreadsheet (its printed columns) or a PDF file, through the export
    // dialog.
    void B_ExportarClick();

protected:
    void retranslate() override;

private:
    void produce(QObject* sender, report::Report& report);
    // Reads again what the chosen report prints; false (after its message) without an account.
    bool prepareListing();
    StatementListSource source_;
    // The chosen account's row for the listing's header, read by the dialog itself.
    std::unique_ptr<db::Query> conta_;
    std::unique_ptr<StatementListingReport> listing_;
    std::unique_ptr<ConferenceReport> conference_;
};

class TF_ExtratoBancario;

// What the report dialog reads from this list form.
StatementListSource listSource(TF_ExtratoBancario& list);

// The list form's "&Imprime": the report dialog over the list's rows and chosen account, shown
// modally and released.
void showStatementReportDialog(TF_ExtratoBancario& list);

} // namespace korva::statement
