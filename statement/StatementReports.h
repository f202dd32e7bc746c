#pragma once

#include "framework/ExportFiles.h"
#include "platform/report/Report.h"

#include "platform/core/Money.h"
#include <QCoreApplication>
#include <QImage>
#include <functional>

namespace korva::db {
class Query;
}

namespace korva::statement {

// The header lines of the conference report, read from the list form when it prints.
struct ConferenceHeader {
    QString empresa;
    QString data;
    QString contaCorrente;
    QString banco;
    QString agencia;
    QString situacao;
};

// The statement listing (one line per statement of the account and period) over the list's
// summary rows, with the account's bank, agency and account in the header.
class StatementListingReport {
    Q_DECLARE_TR_FUNCTIONS(StatementListingReport)
public:
    // `summary`: statement summary rows; `conta`: the chosen account's row.
    StatementListingReport(db::Query& summary, db::Query& conta);
    report::Report& report() { return report_; }
    // Before each printing: the user line of the footer.
    std::function<QString()> usuarioAtual;
    // The printed columns, as a spreadsheet gets them.
    const std::vector<framework::ExportColumn>& exportColumns() const { return columns_; }

private:
    report::Report report_;
    std::vector<framework::ExportColumn> columns_;
};

// The conference report: the items of one statement with the company, date, account, bank,
// agency and state of the statement in the header.
class ConferenceReport {
    Q_DECLARE_TR_FUNCTIONS(ConferenceReport)
public:
    explicit ConferenceReport(db::Query& items);
    report::Report& report() { return report_; }
    std::function<ConferenceHeader()> header;
    std::function<QString()> usuarioAtual;
    // Read once per report object, at its first printing; a failure leaves the logo empty.
    std::function<QImage()> logotipo;
    const std::vector<framework::ExportColumn>& exportColumns() const { return columns_; }

private:
    report::Report report_;
    std::vector<framework::ExportColumn> columns_;
};

// The accounting inconsistencies the server recorded, with the whole error description.
class AccountingInconsistencyReport {
    Q_DECLARE_TR_FUNCTIONS(AccountingInconsistencyReport)
public:
    AccountingInconsistencyReport(db::Query& inconsistencies, const QString& empresa,
                                  const QString& periodo);
    report::Report& report() { return report_; }
    const std::vector<framework::ExportColumn>& exportColumns() const { return columns_; }
    // The period line: its first and last day joined as the language joins them ("a").
    static QString periodo(const QString& from, const QString& to) {
        return tr("%1 a %2").arg(from, to);
    }

private:
    report::Report report_;
    std::vector<framework::ExportColumn> columns_;
};

// The reconciliation states as the statement query writes them, each with its words in the
// session's language.
QHash<QString, QString> situacoes();

// The totals an auditor looks for, added up in cents from the rows a report prints: the count,
// and the debit and credit sums.
struct ReportTotals {
    qint64 statements = 0;
    qint64 items = 0;
    Money debit, credit;
};
// Of the listing's summary rows (LANCAMENTO, VALOR_DEBITO, VALOR_CREDITO).
ReportTotals listingTotals(db::Query& summary);
// Of the conference's items (VALOR with its direction TIPO, "D" or "C").
ReportTotals conferenceTotals(db::Query& items);

// The import's inconsistencies grouped by category, each problem once.
class ImportInconsistencyReport {
    Q_DECLARE_TR_FUNCTIONS(ImportInconsistencyReport)
public:
    // `inconsistencies`: rows of ERRO, SOLUCAO and TIPO (the category label), ordered by TIPO.
    explicit ImportInconsistencyReport(db::Query& inconsistencies);
    report::Report& report() { return report_; }
    std::function<QString()> usuarioAtual;

private:
    report::Report report_;
};

} // namespace korva::statement
