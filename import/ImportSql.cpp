/*
 * Builds the import's SQL as text; no statement is executed here, and the only thing kept between
 * calls is two constant column lists. Table names and SQL expressions are spliced into the text,
 * while row values are left as named binds for the caller to fill. The key queries over the staged
 * rows are shaped to be passed into mappingSql and accountSql, which wrap them as a common table
 * expression. Both mappingSql and usableMappingExistsSql take their condition from
 * mappingMatchSql, so that resolving a movement and marking it in the review follow one rule.
 */
#include "import/ImportSql.h"

#include "platform/db/Dialect.h"

namespace korva::import::sql {

// The prefix matters on SQLite: KORVA_FIN holds tables of the same names, which serve as
// definitions, and temp. makes each statement reach the connection's own copies instead. Every
// engine other than SQLite gets the korva_fin names.
WorkingTables workingTables(db::Engine engine) {
    if (engine == db::Engine::SQLite)
        return {QStringLiteral("temp.TEMP_EXTRATO_BANCARIO"),
                QStringLiteral("temp.TEMP_ERRO_EXTRATO_BANCARIO")};
    return {QStringLiteral("korva_fin.temp_extrato_bancario"),
            QStringLiteral("korva_fin.temp_erro_extrato_bancario")};
}

// Filtering on tbl_name catches a table together with its indexes. Indexes that SQLite creates by
// itself for a key or UNIQUE constraint have a null sql and are skipped, because running the
// table's own definition brings them back. The names are compared with their case, so they must be
// stored in capitals.
QString workingTableDefinitionsSql() {
    // Tables before their indexes.
    return QStringLiteral(
        "SELECT type, name, sql FROM KORVA_FIN.sqlite_master"
        " WHERE tbl_name IN ('TEMP_EXTRATO_BANCARIO', 'TEMP_ERRO_EXTRATO_BANCARIO')"
        "   AND sql IS NOT NULL"
        " ORDER BY CASE type WHEN 'table' THEN 0 ELSE 1 END, name");
}

// Filters on name, not tbl_name, so indexes are not counted: 0 means neither scratch table exists,
// 2 means both do, and 1 means a half-made pair.
QString scratchTablesExistSql() {
    return QStringLiteral("SELECT COUNT(*) FROM temp.sqlite_master"
                          " WHERE name IN ('TEMP_EXTRATO_BANCARIO', 'TEMP_ERRO_EXTRATO_BANCARIO')");
}

// An identifier cannot be bound, so the name is joined into the text; pass one that workingTables
// returned.
QString emptyTableSql(const QString& table) {
    return QStringLiteral("DELETE FROM ") + table;
}

// This list drives both the column list and the placeholders of stagedInsertSql, so the two cannot
// drift apart. A name added here also adds one bind per row that the caller has to fill.
const QStringList& stagedColumns() {
    static const QStringList columns{
        QStringLiteral("banco"),          QStringLiteral("agencia"),
        QStringLiteral("digito_agencia"), QStringLiteral("conta"),
        QStringLiteral("digito_conta"),   QStringLiteral("data_lancamento"),
        QStringLiteral("valor"),          QStringLiteral("tipo"),
        QStringLiteral("historico"),      QStringLiteral("numero_documento"),
        QStringLiteral("ordem")};
    return columns;
}

// Two rows give "(:banco_0, ..., :ordem_0, :saldo_inicial, ...), (:banco_1, ..., :ordem_1,
// :saldo_inicial, ...)": 11 names per row and 3 shared ones, 25 distinct binds in all. At least
// one row is required, since zero would end the statement after VALUES.
QString stagedInsertSql(const QString& movements, int rows) {
    const QStringList& columns = stagedColumns();
    QString values;
    for (int r = 0; r < rows; ++r) {
        values += r == 0 ? QStringLiteral("(") : QStringLiteral(", (");
        // Each placeholder can end in a comma because the three shared ones always follow it.
        for (const QString& c : columns)
            values += QStringLiteral(":%1_%2, ").arg(c).arg(r);
        values += QStringLiteral(":saldo_inicial, :total_debito, :total_credito)");
    }
    return QStringLiteral("INSERT INTO %1 (%2, saldo_inicial, total_debito, total_credito)"
                          " VALUES ")
               .arg(movements, columns.join(QStringLiteral(", "))) +
           values;
}

// arg(r) replaces every %1 of a row's literal at once, so row 1 reads ":erro1, :solucao1, ...".
// The column ordem is not in the insert although logRowsSql sorts by it, so the table itself has
// to supply it. As with the staged insert, zero rows would give an incomplete statement.
QString logInsertSql(const QString& errors, int rows) {
    QStringList values;
    values.reserve(rows);
    for (int r = 0; r < rows; ++r)
        values << QStringLiteral("(:erro%1, :solucao%1, :tipo%1, :historico%1,"
                                 " :numero_documento%1, :data_movimento%1)")
                      .arg(r);
    return QStringLiteral("INSERT INTO %1 (erro, solucao, tipo, historico, numero_documento,"
                          " data_movimento) VALUES ")
               .arg(errors) +
           values.join(QStringLiteral(", "));
}

QString logRowsSql(const QString& errors) {
    return QStringLiteral("SELECT erro, solucao, tipo, historico, numero_documento,"
                          " data_movimento FROM %1 ORDER BY ordem")
        .arg(errors);
}

QString rowCountSql(const QString& table) {
    return QStringLiteral("SELECT COUNT(*) FROM ") + table;
}

// The history stays the third column in both forms, but UPPER(historico) has no alias, so read the
// result by position and not by name. No order is imposed; ordem is selected for a reader that
// needs the file's order.
QString stagedMovementsSql(const QString& movements, bool upperHistory) {
    return QStringLiteral("SELECT numero_documento, data_lancamento, %2, tipo, banco, agencia,"
                          " digito_agencia, conta, digito_conta, saldo_inicial, total_debito,"
                          " total_credito, valor, ordem FROM %1")
        .arg(movements,
             upperHistory ? QStringLiteral("UPPER(historico)") : QStringLiteral("historico"));
}

// The three columns must stay in this order, because mappingSql names them banco, historico and
// tipo by position. Histories that differ only in case, such as "Tarifa" and "TARIFA", fold into
// one key when bank and direction are equal.
QString stagedMappingKeysSql(const QString& movements) {
    return QStringLiteral("SELECT DISTINCT banco, UPPER(historico), tipo FROM ") + movements;
}

// accountSql names these five columns by position, so their order is part of the contract between
// the two.
QString stagedAccountKeysSql(const QString& movements) {
    return QStringLiteral("SELECT DISTINCT banco, agencia, digito_agencia, conta, digito_conta"
                          " FROM ") +
           movements;
}

// Every active mapping that matches a distinct bank, history and direction staged: exactly (form
// 0), or as the history's beginning (form 1, only when no exact mapping of the bank holds the
// text, active or not); an empty text matches nothing. Each row carries what ranks it and where
// it leads for the movement's direction.
QString mappingSql(const QString& keys) {
    // A key that no mapping matches yields no row, and one that several match yields several,
    // unordered, so the caller has to rank them. The outer joins keep a mapping that leads to no
    // bank history or kind, with nulls in those columns and usavel 1. For a 'C' movement the
    // credit code is followed, for anything else the debit one; if that leads to a kind of type
    // 'D', the 'C' row still appears but with usavel 0.
    return QStringLiteral(
               "WITH k (banco, historico, tipo) AS MATERIALIZED (%1)"
               " SELECT k.banco, k.historico, k.tipo, h.forma_busca_hist_bancario,"
               " LENGTH(h.historico_correspondente), h.id_historico_conciliacao_extrato,"
               " hb.codigo_historico_bancario, hb.codigo_especie_movimento,"
               " hb.codigo_objeto_custo, hb.codigo_empenho, e.tipo AS tipo_especie_movimento,"
               " CASE WHEN h.forma_busca_hist_bancario = 0 AND hb.codigo_especie_movimento IS NULL"
               " THEN CASE WHEN k.tipo = 'C' THEN 'Histórico Bancário Crédito'"
               " ELSE 'Histórico Bancário Débito' END END AS contadebitocredito,"
               " CASE WHEN e.tipo IS NULL OR e.tipo = k.tipo THEN 1 ELSE 0 END AS usavel"
               "  FROM k JOIN korva_fin.historico_conciliacao_extrato h"
               "    ON %2"
               "  LEFT JOIN korva_fin.historico_bancario hb"
               "    ON hb.codigo_historico_bancario = CASE WHEN k.tipo = 'C'"
               "       THEN h.codigo_historico_bancario"
               "       ELSE h.codigo_historico_bancario_deb END"
               "  LEFT JOIN korva_fin.especie_movimento e"
               "    ON e.codigo_especie_movimento = hb.codigo_especie_movimento")
        .arg(keys, mappingMatchSql(QStringLiteral("h"), QStringLiteral("k.banco"),
                                   QStringLiteral("k.historico")));
}

// The agency and account of every distinct account staged (none, one, or more than one when
// the registry holds twins). Oracle reads an empty digit as null.
QString accountSql(const QString& keys) {
    // Outer joins keep every key, with null identifiers where the registry has no match; without
    // an agency the account cannot match either, as its join compares with a null. A missing digit
    // counts as '0': a staged account digit that is null, empty or blank finds an account
    // registered with null, '' or '0'.
    return QStringLiteral(
               "WITH d (banco, agencia, digito_agencia, conta, digito_conta) AS MATERIALIZED (%1)"
               " SELECT d.banco, d.agencia, d.digito_agencia, d.conta, d.digito_conta,"
               " a.sequencial_agencia, c.sequencial_conta_corrente, c.ativa"
               "  FROM d LEFT JOIN korva_fin.agencia a ON a.codigo_banco = d.banco"
               "   AND a.codigo_agencia = d.agencia"
               "   AND COALESCE(a.digito, '0') = COALESCE(d.digito_agencia, '0')"
               "  LEFT JOIN korva_fin.conta_corrente c"
               "    ON c.sequencial_agencia = a.sequencial_agencia AND c.numero_conta = d.conta"
               "   AND COALESCE(NULLIF(c.digito, ''), '0') ="
               " COALESCE(NULLIF(TRIM(d.digito_conta), ''), '0')")
        .arg(keys);
}

// The test against '' is essential: an empty text has length 0, and the empty beginning of any
// history would equal it. With the prefix text "TARIFA", the first 6 characters of "TARIFA PACOTE"
// match, unless the bank has an exact mapping "TARIFA PACOTE"; that inner test ignores
// atualiza_extrato, so an inactive one blocks the prefix too. A null atualiza_extrato counts as
// active. The inner alias is h with an x added, which keeps it apart from the outer one when the
// condition is nested.
QString mappingMatchSql(const QString& h, const QString& bank, const QString& history) {
    return QStringLiteral(
               "%1.codigo_banco = %2 AND COALESCE(%1.atualiza_extrato, 1) = 1"
               " AND %1.historico_correspondente IS NOT NULL AND %1.historico_correspondente <> ''"
               " AND ((%1.forma_busca_hist_bancario = 0 AND %1.historico_correspondente = %3)"
               "  OR (%1.forma_busca_hist_bancario = 1"
               "   AND SUBSTR(%3, 1, LENGTH(%1.historico_correspondente)) ="
               " %1.historico_correspondente"
               "   AND NOT EXISTS (SELECT 1 FROM korva_fin.historico_conciliacao_extrato %1x"
               "    WHERE %1x.codigo_banco = %2 AND %1x.forma_busca_hist_bancario = 0"
               "      AND %1x.historico_correspondente = %3)))")
        .arg(h, bank, history);
}

// The arguments are SQL expressions evaluated inside the subquery, so they must not use the
// aliases um, umx, uhb or ue. No ranking takes place: one suitable mapping is enough, even if
// others matching the same history lead to a kind of the opposite direction.
QString usableMappingExistsSql(const QString& bank, const QString& history,
                               const QString& direction) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM korva_fin.historico_conciliacao_extrato um"
               "  LEFT JOIN korva_fin.historico_bancario uhb"
               "    ON uhb.codigo_historico_bancario = CASE WHEN %2 = 'C'"
               "       THEN um.codigo_historico_bancario ELSE um.codigo_historico_bancario_deb END"
               "  LEFT JOIN korva_fin.especie_movimento ue"
               "    ON ue.codigo_especie_movimento = uhb.codigo_especie_movimento"
               " WHERE %1 AND (ue.tipo IS NULL OR ue.tipo = %2))")
        .arg(mappingMatchSql(QStringLiteral("um"), bank, history), direction);
}

// Column 3 is the label, so rows sort by the word shown and not by the stored code. A code without
// a label is shown as it is.
QString inconsistencyReportSql(const QString& errors) {
    return QStringLiteral("SELECT DISTINCT erro, solucao, CASE tipo WHEN 'B' THEN 'Banco'"
                          " WHEN 'A' THEN 'Agência' WHEN 'C' THEN 'Conta'"
                          " WHEN 'E' THEN 'Espécie de Movimento' WHEN 'H' THEN 'Histórico'"
                          " WHEN 'S' THEN 'Saldo' ELSE tipo END AS tipo"
                          "  FROM %1 ORDER BY 3")
        .arg(errors);
}

// Lists under other keys in the same table are untouched. This has to run before the days of a new
// validation are added, or days left from an earlier one would be read along with them.
QString clearReconciledDaysSql() {
    return QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7");
}

QString addReconciledDaySql() {
    return QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (7, :CARACTER)");
}

// Grouping folds a day that was added twice into one row, so whoever adds days need not check for
// duplicates.
QStringList reconciledDaysLines() {
    return {
        QStringLiteral("SELECT E.CARACTER DADOS"), QStringLiteral("  FROM KORVA.CLAUSULA_IN E"),
        QStringLiteral(" WHERE E.CHAVE = 7"),      QStringLiteral("   AND E.CARACTER IS NOT NULL"),
        QStringLiteral(" GROUP BY E.CARACTER"),    QStringLiteral(" ORDER BY E.CARACTER")};
}

QStringList statementOfDayLines() {
    return {QStringLiteral("SELECT E.ID_EXTRATO_BANCARIO, E.SITUACAO"),
            QStringLiteral("  FROM KORVA_FIN.EXTRATO_BANCARIO E"),
            QStringLiteral(" WHERE E.DATA_MOVIMENTO = :DATA_MOVIMENTO"),
            QStringLiteral("   AND E.SEQUENCIAL_CONTA_CORRENTE = :CONTA")};
}

// DISTINCT keeps a null, so staged rows without a day appear here as one null row.
QString stagedDaysSql(const QString& movements) {
    return QStringLiteral("SELECT DISTINCT DATA_LANCAMENTO FROM %1 ORDER BY DATA_LANCAMENTO")
        .arg(movements);
}

// Equal amounts are all returned, one per staged row; only rows without an amount are left out.
QString stagedAmountsSql(const QString& movements) {
    return QStringLiteral("SELECT valor FROM %1 WHERE valor IS NOT NULL").arg(movements);
}

// On an empty table both sums are null while the count is 0, so the reader has to accept null
// totals. A row whose type is neither 'D' nor 'C' is counted but adds to neither sum.
QString stagedTotalsSql(const QString& movements) {
    return QStringLiteral("SELECT SUM(CASE WHEN TIPO = 'D' THEN VALOR ELSE 0 END) AS TOTAL_DEBITO,"
                          " SUM(CASE WHEN TIPO = 'C' THEN VALOR ELSE 0 END) AS TOTAL_CREDITO,"
                          " COUNT(*) AS QTDE_LANCAMENTO FROM %1")
        .arg(movements);
}

// Suppose the log names history "TED" for document 12 on a day and no mapping resolves its rows:
// the staged row "TED" of that document gets "E", and another row "DOC" of the same document and
// day gets "I". The order of the CASE branches makes this work, since the second test alone would
// also accept the row's own history. Documents are compared with IS NOT DISTINCT FROM so that rows
// without a number still find their log rows.
QString reviewMovementsSql(const WorkingTables& tables) {
    // A row that a usable mapping resolves (the rule of the resolved staging) is not marked;
    // otherwise the log rows of its document and day decide: "E" when one names its history,
    // "I" when one names another.
    return QStringLiteral(
               "SELECT s.banco, s.conta, s.digito_conta, s.data_lancamento, s.valor, s.tipo,"
               " CASE s.tipo WHEN 'D' THEN 'Débito' WHEN 'C' THEN 'Crédito' ELSE s.tipo END"
               " AS desc_tipo, s.historico, s.numero_documento,"
               " CASE WHEN %3 THEN 'N'"
               " WHEN EXISTS (SELECT 1 FROM %2 e"
               "  WHERE e.numero_documento IS NOT DISTINCT FROM s.numero_documento"
               "    AND e.data_movimento = s.data_lancamento AND e.historico = s.historico)"
               " THEN 'E'"
               " WHEN EXISTS (SELECT 1 FROM %2 e"
               "  WHERE e.numero_documento IS NOT DISTINCT FROM s.numero_documento"
               "    AND e.data_movimento = s.data_lancamento AND e.historico IS NOT NULL)"
               " THEN 'I'"
               " ELSE 'N' END AS inconsistencia"
               "  FROM %1 s"
               " WHERE s.data_lancamento = :data_movimento"
               " ORDER BY s.ordem")
        .arg(tables.movements, tables.errors,
             usableMappingExistsSql(QStringLiteral("s.banco"), QStringLiteral("UPPER(s.historico)"),
                                    QStringLiteral("s.tipo")));
}

// The old values must be the ones stored before the edit, with the history in its original case.
// All but the day are compared so that null equals null; with plain equality a row without a
// document number would never be updated. Amount and direction are not compared, so rows differing
// only in those are corrected together.
QString correctHistorySql(const QString& movements) {
    return QStringLiteral("UPDATE %1 SET HISTORICO = :HISTORICO"
                          " WHERE NUMERO_DOCUMENTO IS NOT DISTINCT FROM :OLD_NUMERO_DOCUMENTO"
                          "   AND HISTORICO IS NOT DISTINCT FROM :OLD_HISTORICO"
                          "   AND DATA_LANCAMENTO = :OLD_DATA_LANCAMENTO"
                          "   AND CONTA IS NOT DISTINCT FROM :OLD_CONTA"
                          "   AND BANCO IS NOT DISTINCT FROM :OLD_BANCO")
        .arg(movements);
}

// The lines carry no spaces at their ends, so they have to be joined with a line break or a space.
QStringList ofxSettingsLines() {
    return {QStringLiteral("SELECT C.FORMATO_CONTA_ARQUIVO_OFX,"),
            QStringLiteral("COALESCE(C.POSICAO_FINAL_TAG_MEMO_OFX,0) POSICAO_FINAL_TAG_MEMO_OFX"),
            QStringLiteral("FROM KORVA_FIN.CONTA_CORRENTE C"),
            QStringLiteral("WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE")};
}

// An unknown code gives no row, while a kind without a type gives a row holding null; the two
// results mean different things.
QString kindTypeSql() {
    return QStringLiteral("SELECT TIPO FROM KORVA_FIN.ESPECIE_MOVIMENTO"
                          " WHERE CODIGO_ESPECIE_MOVIMENTO = :CODIGO_ESPECIE_MOVIMENTO");
}

// The "%1" handed to routineCall is a placeholder that survives in the returned call text; each
// digits.arg below fills it with a different concatenation.
QString ofxAccountSql(const db::Dialect& dialect) {
    // Four ways to find the account, best first: number and digit (in the chosen agency when
    // there is one); number in the chosen agency; agency, digits and account run together as
    // digits; the same without the agency's digit or with '0' for a missing one. Among twins
    // found the same way, the chosen account comes first, then the active ones.
    const QString digits = dialect.routineCall(QStringLiteral("KORVA"), QStringLiteral("SO_NUMERO"),
                                               {QStringLiteral("%1")});
    // Shared head of the four searches, whose %1 becomes the search's rank. A bank code of 0
    // switches the bank filter off. A null :conta_escolhida makes outra_conta 1 for every account,
    // so it then favours none.
    const QString base = QStringLiteral(
        "SELECT a.codigo_agencia, a.digito AS digito_agencia, c.digito AS digito_conta,"
        " c.numero_conta, %1 AS ordem, c.sequencial_conta_corrente,"
        " CASE WHEN c.sequencial_conta_corrente = :conta_escolhida THEN 0 ELSE 1 END"
        " AS outra_conta, CASE WHEN c.ativa = 'N' THEN 1 ELSE 0 END AS inativa"
        "  FROM korva_fin.conta_corrente c"
        "  JOIN korva_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
        " WHERE (a.codigo_banco = :codigo_banco OR :codigo_banco = 0) AND ");
    const QString agencyText = QStringLiteral("CAST(a.codigo_agencia AS VARCHAR(30))");
    const QString accountText = QStringLiteral("CAST(c.numero_conta AS VARCHAR(30))");
    // An account without a digit contributes '00' here, so 4567 is compared as 456700, whereas the
    // first search treats a missing digit as '0'.
    const QString accountDigit = QStringLiteral("COALESCE(c.digito, '00')");
    // Take agency 123 without digit and account 4567 with digit 8: search 3 compares 1230045678,
    // search 4 compares 12345678 or 123045678. Search 2 finds nothing when no agency is chosen.
    // The parentheses in search 4 keep its OR under the bank filter. UNION ALL may return one
    // account under several ranks, so the first row is the answer; the sort goes by rank, chosen
    // account, active state and, to keep ties stable, the account's key.
    return base.arg(1) +
           QStringLiteral("c.numero_conta = :numero_conta"
                          " AND COALESCE(c.digito, '0') = COALESCE(:digito_conta, '0')"
                          " AND (c.sequencial_agencia = :sequencial_agencia"
                          "      OR :sequencial_agencia IS NULL)") +
           QStringLiteral(" UNION ALL ") + base.arg(2) +
           QStringLiteral("c.numero_conta = :numero_conta"
                          " AND c.sequencial_agencia = :sequencial_agencia") +
           QStringLiteral(" UNION ALL ") + base.arg(3) +
           digits.arg(agencyText + QStringLiteral(" || COALESCE(a.digito, '00') || ") +
                      accountText + QStringLiteral(" || ") + accountDigit) +
           QStringLiteral(" = :agencia_conta") + QStringLiteral(" UNION ALL ") + base.arg(4) +
           QStringLiteral("(") +
           digits.arg(agencyText + QStringLiteral(" || ") + accountText + QStringLiteral(" || ") +
                      accountDigit) +
           QStringLiteral(" = :agencia_conta OR ") +
           digits.arg(agencyText + QStringLiteral(" || COALESCE(a.digito, '0') || ") + accountText +
                      QStringLiteral(" || ") + accountDigit) +
           QStringLiteral(" = :agencia_conta) ORDER BY 5, 7, 8, 6");
}

// The key is bound and not generated by the statement, so the same value can be written to the
// ID_EXTRATO_BANCARIO of its items. SITUACAO and ORIGEM are fixed in the text and cannot be set
// through binds.
QString statementInsertSql() {
    return QStringLiteral("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO,"
                          " SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO, SITUACAO, ORIGEM,"
                          " ARQUIVO_IMPORTADO)"
                          " VALUES (:ID_EXTRATO_BANCARIO, :SEQUENCIAL_CONTA_CORRENTE,"
                          " :DATA_MOVIMENTO, 'A', 'A', :ARQUIVO_IMPORTADO)");
}

QString itemTable() {
    return QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO_ITEM");
}

// Values must be supplied in this order. It differs from mappingSql, where the cost object comes
// before CODIGO_EMPENHO, so a mapping's columns cannot be copied across by position.
const QStringList& itemColumns() {
    static const QStringList columns{QStringLiteral("ID_EXTRATO_BANCARIO_ITEM"),
                                     QStringLiteral("ID_EXTRATO_BANCARIO"),
                                     QStringLiteral("CODIGO_HISTORICO_BANCARIO"),
                                     QStringLiteral("DOCUMENTO"),
                                     QStringLiteral("VALOR"),
                                     QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"),
                                     QStringLiteral("CODIGO_EMPENHO"),
                                     QStringLiteral("CODIGO_OBJETO_CUSTO"),
                                     QStringLiteral("ORIGEM")};
    return columns;
}

QString statementSequence() {
    return QStringLiteral("KORVA_FIN.SQ_EXTRATO_BANCARIO");
}

// Item keys are drawn from their own sequence, so an item and a statement may carry the same
// number without being related.
QString itemSequence() {
    return QStringLiteral("KORVA_FIN.SQ_EXTRATO_BANCARIO_ITEM");
}

} // namespace korva::import::sql
