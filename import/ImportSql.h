#pragma once

#include "platform/db/Types.h"

#include <QString>
#include <QStringList>

namespace korva::db {
class Dialect;
}

// The SQL of the import, in one place: the working tables and their log, the resolved staging's
// reads and the mapping rule, the validation's reconciled days, the review, the OFX settings and
// account, and the posting.
namespace korva::import::sql {

// The import's two working tables, as each engine names them: on PostgreSQL views that show
// each session its own rows, on SQLite the connection's own scratch tables.
struct WorkingTables {
    QString movements;
    QString errors;
};
WorkingTables workingTables(db::Engine engine);

// SQLite: the host schema's definitions of the working tables and their indexes (type, name,
// SQL), from which the connection's scratch copies are made; and whether those exist.
QString workingTableDefinitionsSql();
QString scratchTablesExistSql();

QString emptyTableSql(const QString& table);

// The staged insert of `rows` movements: per row ":<column>_<row>" for each of
// stagedColumns(), and the file's ":saldo_inicial", ":total_debito", ":total_credito" once.
QString stagedInsertSql(const QString& movements, int rows);
const QStringList& stagedColumns();

// `rows` log rows in one statement, in order (":erro0", ":solucao0", ":tipo0", ":historico0",
// ":numero_documento0", ":data_movimento0", then the same names ending in 1, ...); the log in
// the order written.
QString logInsertSql(const QString& errors, int rows);
QString logRowsSql(const QString& errors);
// Q_Inconsistencias: distinct error, solution and category label, ordered by the label.
QString inconsistencyReportSql(const QString& errors);

// Key list 7, the reconciled days the validation found: emptied, one day added
// (":CARACTER"), read (column DADOS).
QString clearReconciledDaysSql();
QString addReconciledDaySql();
QStringList reconciledDaysLines();

// The statement of an account on a day (":CONTA", ":DATA_MOVIMENTO"): ID_EXTRATO_BANCARIO and
// SITUACAO.
QStringList statementOfDayLines();

// The distinct staged days, ascending; the staged amounts; the review's totals (TOTAL_DEBITO,
// TOTAL_CREDITO, QTDE_LANCAMENTO).
QString stagedDaysSql(const QString& movements);
QString stagedAmountsSql(const QString& movements);
QString stagedTotalsSql(const QString& movements);

// The review: the staged rows of one day (":data_movimento") in file order with their marker,
// and the correction of a history in every staged row of the same document, history, day,
// account and bank (":HISTORICO", ":OLD_...").
QString reviewMovementsSql(const WorkingTables& tables);
QString correctHistorySql(const QString& movements);

// OFX: the account's settings (":SEQUENCIAL_CONTA_CORRENTE"); the type of a movement kind
// (":CODIGO_ESPECIE_MOVIMENTO"); the registered account of the file's identifier, best match
// first (":codigo_banco", ":numero_conta", ":digito_conta", ":sequencial_agencia",
// ":agencia_conta").
QStringList ofxSettingsLines();
QString kindTypeSql();
QString ofxAccountSql(const db::Dialect& dialect);

// Posting: a statement header (":ID_EXTRATO_BANCARIO", ":SEQUENCIAL_CONTA_CORRENTE",
// ":DATA_MOVIMENTO"), its stored file (":ARQUIVO_IMPORTADO"), and the item table's columns.
QString statementInsertSql();

QString itemTable();
const QStringList& itemColumns();
// The sequences of the statement and item keys.
QString statementSequence();
QString itemSequence();

// The resolved staging's reads: the staged movements (the history in capitals when
// `upperHistory`), the number of rows of a table, the distinct mapping keys (bank, history in
// capitals, direction) and account keys (bank, agency and digit, account and digit) staged.
QString stagedMovementsSql(const QString& movements, bool upperHistory);
QString rowCountSql(const QString& table);
QString stagedMappingKeysSql(const QString& movements);
QString stagedAccountKeysSql(const QString& movements);
// Every mapping that matches one of the keys `keys` yields (a query or VALUES list of bank,
// history, direction), with what ranks it and where it leads for the direction.
QString mappingSql(const QString& keys);
// The agency and account of every account key `keys` yields.
QString accountSql(const QString& keys);

// The condition under which the mapping `h` (an alias of historico_conciliacao_extrato) matches
// a movement of `bank` whose history, in capitals, is `history` (SQL expressions): active, of
// the bank, with a text, and equal to the history (exact form) or its beginning (prefix form,
// only when no exact mapping of the bank holds the history, active or not).
QString mappingMatchSql(const QString& h, const QString& bank, const QString& history);
// True when a matching mapping leads, for the direction `direction` ('C' or 'D'), to a kind
// without a type or of that direction: the movement is resolved, not shown as inconsistent.
QString usableMappingExistsSql(const QString& bank, const QString& history,
                               const QString& direction);

} // namespace korva::import::sql
