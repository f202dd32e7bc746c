#pragma once

#include "platform/db/Query.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace korva::db {
class Database;
class Dialect;
} // namespace korva::db

// The SQL of the statement list, in one place: the summary row of a statement with its insert,
// update and delete, the companies, the chosen account, the account search and count, and the
// conference items of one statement.
namespace korva::statement::sql {

// Statement summary rows of one account and period (":SEQUENCIAL_CONTA_CORRENTE",
// ":DATA_INICIAL", ":DATA_FINAL"), ordered by date. Items are grouped by statement and kind type
// first, then by statement, so a statement without items has 0 items and zero totals and an item
// whose kind is missing or of another type counts as an item but in neither total. The rows sit
// inside an outer SELECT so that the filter and the title sort can add their clauses by the
// markers.
QStringList summaryLines(const db::Dialect& dialect);

// Inserts, updates and deletes of a summary row go to KORVA_FIN.EXTRATO_BANCARIO only; the date
// is stored without its time. The update and the delete find their row only while its situation
// and reconciliation columns are as read (a reconciled statement is never deleted); otherwise
// they change nothing and the query reports the row as stale.
db::UpdateSql summaryUpdate(const db::Dialect& dialect);

// The condition of those two statements: the statement :OLD_ID_EXTRATO_BANCARIO with the
// situation and reconciliation columns read (:OLD_SITUACAO, :OLD_DATA_CONCILIACAO,
// :OLD_USUARIO_CONCILIACAO), its columns prefixed with `alias` when one is given.
QString statementAsRead(const db::Dialect& dialect, const QString& alias = {});

// Companies the session user may use that have finance parameters: CODIGO_EMPRESA,
// RAZAO_SOCIAL as "( 01) Name", BLOQUEAR_ALTERACAO_EXTRATO_IMP (null as 0).
QStringList empresaLines(const db::Dialect& dialect);

// One active account by ":SEQUENCIAL_CONTA_CORRENTE" with its bank and agency.
QStringList contaLines();

// Accounts of a company (":CODIGO_EMPRESA") with the number ":CONTA", active or not, in QTDE.
QString contaCountSql();

// The account search dialog's SELECT: active accounts of the company, optionally only those of
// one number. A missing company gives an empty list. The number goes in as a quoted literal.
QString contaSearchSql(std::optional<qint64> empresa, const std::optional<QString>& numeroConta);

// Conference items of one statement (":ID_EXTRATO_BANCARIO"), by statement and item key.
QStringList conferenciaLines();

// Whether a typed account number can be a stored one: digits only (blanks around allowed), short
// enough for the column. Anything else matches no account.
bool plausibleAccountNumber(const QString& text);

} // namespace korva::statement::sql
