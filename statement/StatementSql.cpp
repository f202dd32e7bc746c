/*
 * Writes the SQL texts of the statement list and the insert, update and delete of its summary row;
 * nothing here touches the database. Values travel as named parameters, except in contaSearchSql,
 * which the form hands to the search dialog as finished text and so writes its values into the
 * SELECT. The db::Dialect passed in supplies rounding, date truncation, value comparison and
 * routine calls, and the rest is plain SQL shared by the servers. summaryUpdate and
 * statementAsRead belong together: the first builds both of its guarded statements on the
 * condition of the second.
 */
#include "statement/StatementSql.h"

#include "framework/SqlMarkers.h"
#include "platform/db/Dialect.h"

namespace korva::statement::sql {

namespace {

// The statement's own columns and those of its account, agency and bank, as the summary row
// carries them.
const QString headerColumns = QStringLiteral(
    "ID_EXTRATO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA_CRIACAO, USUARIO_CRIACAO, "
    "DATA_MOVIMENTO, SITUACAO, ORIGEM, DATA_CONCILIACAO, USUARIO_CONCILIACAO, CODIGO_BANCO, "
    "NOME_BANCO, CODIGO_AGENCIA, NOME_AGENCIA, NUMERO_CONTA, DIGITO, NOME_CONTA");

// Writes text as an SQL string literal. A quote inside is doubled so that it stays part of the
// text instead of ending the literal: O'Neil becomes 'O''Neil'.
QString quoted(const QString& text) {
    QString v = text;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

} // namespace

QStringList summaryLines(const db::Dialect& dialect) {
    return {
        QStringLiteral("SELECT * FROM ("),
        // The columns the grid shows come first, in its order.
        QStringLiteral("SELECT CASE COALESCE(ORIGEM, 'M') WHEN 'M' THEN 'Manual'"),
        QStringLiteral("            WHEN 'A' THEN 'Automático' END AS DESC_ORIGEM,"),
        QStringLiteral("       DATA_MOVIMENTO, SUM(QTDE) AS LANCAMENTO,"),
        QStringLiteral("       ") +
            dialect.roundAmount(
                QStringLiteral("COALESCE(SUM(CASE WHEN TIPO = 'D' THEN VALOR END), 0)")) +
            QStringLiteral(" AS VALOR_DEBITO,"),
        QStringLiteral("       ") +
            dialect.roundAmount(
                QStringLiteral("COALESCE(SUM(CASE WHEN TIPO = 'C' THEN VALOR END), 0)")) +
            QStringLiteral(" AS VALOR_CREDITO,"),
        QStringLiteral("       CASE SITUACAO WHEN 'A' THEN 'Aberto' WHEN 'D' THEN 'Divergente'"),
        QStringLiteral("            WHEN 'C' THEN 'Conciliado' END AS DESCRICAO_SITUACAO,"),
        QStringLiteral(
            "       DATA_CRIACAO, USUARIO_CRIACAO, DATA_CONCILIACAO, USUARIO_CONCILIACAO,"),
        QStringLiteral("       ID_EXTRATO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, SITUACAO, ORIGEM,"),
        QStringLiteral(
            "       CODIGO_BANCO, NOME_BANCO, CODIGO_AGENCIA, NOME_AGENCIA, NUMERO_CONTA,"),
        QStringLiteral("       DIGITO, NOME_CONTA"),
        QStringLiteral("FROM (SELECT EX.ID_EXTRATO_BANCARIO, EX.SEQUENCIAL_CONTA_CORRENTE,"),
        QStringLiteral("             EX.DATA_CRIACAO, EX.USUARIO_CRIACAO, EX.DATA_MOVIMENTO,"),
        QStringLiteral("             EX.SITUACAO, EX.ORIGEM, EX.DATA_CONCILIACAO,"),
        QStringLiteral(
            "             EX.USUARIO_CONCILIACAO, B.CODIGO_BANCO, B.NOME AS NOME_BANCO,"),
        QStringLiteral("             A.CODIGO_AGENCIA, A.NOME AS NOME_AGENCIA, C.NUMERO_CONTA,"),
        QStringLiteral("             C.DIGITO, C.NOME AS NOME_CONTA, E.TIPO,"),
        QStringLiteral(
            "             COUNT(I.ID_EXTRATO_BANCARIO_ITEM) AS QTDE, SUM(I.VALOR) AS VALOR"),
        QStringLiteral("      FROM KORVA_FIN.EXTRATO_BANCARIO EX"),
        QStringLiteral("      JOIN KORVA_FIN.CONTA_CORRENTE C"),
        QStringLiteral("        ON C.SEQUENCIAL_CONTA_CORRENTE = EX.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral(
            "      JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"),
        QStringLiteral("      JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"),
        QStringLiteral("      LEFT JOIN KORVA_FIN.EXTRATO_BANCARIO_ITEM I"),
        QStringLiteral("        ON I.ID_EXTRATO_BANCARIO = EX.ID_EXTRATO_BANCARIO"),
        QStringLiteral("      LEFT JOIN KORVA_FIN.ESPECIE_MOVIMENTO E"),
        QStringLiteral("        ON E.CODIGO_ESPECIE_MOVIMENTO = I.CODIGO_ESPECIE_MOVIMENTO"),
        QStringLiteral("      WHERE EX.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("        AND EX.DATA_MOVIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
        QStringLiteral("      GROUP BY EX.ID_EXTRATO_BANCARIO, EX.SEQUENCIAL_CONTA_CORRENTE,"),
        QStringLiteral("             EX.DATA_CRIACAO, EX.USUARIO_CRIACAO, EX.DATA_MOVIMENTO,"),
        QStringLiteral("             EX.SITUACAO, EX.ORIGEM, EX.DATA_CONCILIACAO,"),
        QStringLiteral("             EX.USUARIO_CONCILIACAO, B.CODIGO_BANCO, B.NOME,"),
        QStringLiteral("             A.CODIGO_AGENCIA, A.NOME, C.NUMERO_CONTA, C.DIGITO, C.NOME,"),
        QStringLiteral("             E.TIPO) POR_TIPO"),
        QStringLiteral("GROUP BY ") + headerColumns,
        QStringLiteral(") EXTRATO"),
        framework::WhereMarker,
        framework::OrderByMarker,
        QStringLiteral("ORDER BY DATA_MOVIMENTO"),
    };
}

// The insert names neither the creation nor the reconciliation columns, which leaves them to the
// database. SITUACAO is the literal 'A', so whatever situation the row in memory carries is not
// what gets stored. Dropping the time from the date matters to summaryLines, whose BETWEEN would
// miss a statement stored later than midnight on the last day of the period.
db::UpdateSql summaryUpdate(const db::Dialect& dialect) {
    db::UpdateSql u;
    // A new statement is open; its reconciliation columns are the reconciliation's to fill.
    u.insertSql =
        QStringLiteral("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, "
                       "SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO, SITUACAO, ORIGEM) VALUES "
                       "(:ID_EXTRATO_BANCARIO, :SEQUENCIAL_CONTA_CORRENTE, %1, 'A', :ORIGEM)")
            .arg(dialect.truncateDate(QStringLiteral(":DATA_MOVIMENTO")));
    // The update writes no reconciliation column, and both statements act only on the
    // statement as it was read: a reconciliation (or its undo) made meanwhile leaves it alone.
    const QString asRead = statementAsRead(dialect);
    // The account is the one column an update writes; a changed date or origin in the row does not
    // reach the table.
    u.modifySql =
        QStringLiteral("UPDATE KORVA_FIN.EXTRATO_BANCARIO SET SEQUENCIAL_CONTA_CORRENTE = "
                       ":SEQUENCIAL_CONTA_CORRENTE WHERE ") +
        asRead;
    // The as-read condition alone would still match a statement that was already reconciled when
    // the list read it, hence the extra test on 'C'.
    u.deleteSql = QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO WHERE ") + asRead +
                  QStringLiteral(" AND SITUACAO <> 'C'");
    // An update or delete that matches no row then counts as a failure; the form's B_ExcluiClick
    // relies on this to tell the user that somebody else changed the statement.
    u.rowRequired = true;
    return u;
}

// With the alias EX the condition starts "EX.ID_EXTRATO_BANCARIO = :OLD_ID_EXTRATO_BANCARIO AND
// EX.SITUACAO = ..."; without one the column names stand bare. The two reconciliation columns go
// through the dialect's comparisons because the insert leaves them unfilled, and a plain = in SQL
// does not match null with null. Whoever uses the text must supply all four :OLD_ parameters.
QString statementAsRead(const db::Dialect& dialect, const QString& alias) {
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return p + QStringLiteral("ID_EXTRATO_BANCARIO = :OLD_ID_EXTRATO_BANCARIO AND ") + p +
           QStringLiteral("SITUACAO = :OLD_SITUACAO AND ") +
           dialect.sameMoment(p + QStringLiteral("DATA_CONCILIACAO"),
                              QStringLiteral(":OLD_DATA_CONCILIACAO")) +
           QStringLiteral(" AND ") +
           dialect.sameValue(p + QStringLiteral("USUARIO_CONCILIACAO"),
                             QStringLiteral(":OLD_USUARIO_CONCILIACAO"));
}

// Code 7 gives "( 07) Name", 42 gives "( 42) Name" and 123 gives "( 123) Name". ORDER BY 2 sorts
// by that finished text and not by the number, so 100 comes before 20. The position is used
// because RAZAO_SOCIAL is also the name of the table's own column. The combo of the form lists the
// rows in this order.
QStringList empresaLines(const db::Dialect& dialect) {
    // The code as the server's two-digit number format writes it: a blank for the sign, then
    // two digits. Longer codes are written whole rather than as a row of '#'.
    return {
        QStringLiteral("SELECT EM.CODIGO_EMPRESA,"),
        QStringLiteral("       '(' || CASE WHEN EM.CODIGO_EMPRESA BETWEEN 0 AND 9"),
        QStringLiteral("                   THEN ' 0' || CAST(EM.CODIGO_EMPRESA AS VARCHAR(20))"),
        QStringLiteral("                   ELSE ' ' || CAST(EM.CODIGO_EMPRESA AS VARCHAR(20)) END"),
        QStringLiteral("           || ') ' || EM.RAZAO_SOCIAL AS RAZAO_SOCIAL,"),
        QStringLiteral("       COALESCE(P.BLOQUEAR_ALTERACAO_EXTRATO_IMP, 0) AS "
                       "BLOQUEAR_ALTERACAO_EXTRATO_IMP"),
        QStringLiteral("FROM KORVA_FIS.EMPRESA EM"),
        QStringLiteral("JOIN KORVA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = EM.CODIGO_EMPRESA"),
        QStringLiteral("WHERE ") +
            dialect.routineCall(QStringLiteral("KORVA"), QStringLiteral("PERMISSAO_EMPRESA"),
                                {QStringLiteral("EM.CODIGO_EMPRESA")}) +
            QStringLiteral(" = 1"),
        QStringLiteral("ORDER BY 2"),
    };
}

// A key that belongs to an inactive account gives no row, which the form takes as an account
// without details to show. CONTADIGITO joins number and digit, 12345 and 6 as "12345-6"; the CASE
// keeps the number alone when there is no digit, since in standard SQL joining a null makes the
// whole text null.
QStringList contaLines() {
    return {
        QStringLiteral("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME AS NOME_CONTA,"),
        QStringLiteral("       CAST(C.NUMERO_CONTA AS VARCHAR(20)) ||"),
        QStringLiteral("       CASE WHEN C.DIGITO IS NULL THEN '' ELSE '-' || C.DIGITO END"),
        QStringLiteral("           AS CONTADIGITO,"),
        QStringLiteral("       B.CODIGO_BANCO, B.NOME AS NOME_BANCO, A.CODIGO_AGENCIA,"),
        QStringLiteral("       A.NOME AS NOME_AGENCIA, A.SEQUENCIAL_AGENCIA"),
        QStringLiteral("FROM KORVA_FIN.CONTA_CORRENTE C"),
        QStringLiteral("JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"),
        QStringLiteral("JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"),
        QStringLiteral("WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("  AND C.ATIVA = 'S'"),
    };
}

// The form branches on this count: none is an error, one is looked up directly, and two or more
// open the search dialog.
QString contaCountSql() {
    return QStringLiteral(
        "SELECT COUNT(1) QTDE FROM KORVA_FIN.CONTA_CORRENTE C\n"
        "JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
        "WHERE C.NUMERO_CONTA       IN (:CONTA)\n"
        "  AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// The form stores the dialog's answer as SEQUENCIAL_CONTA_CORRENTE, so the "ID" column has to stay
// in the SELECT. For company 3 the text ends in "AND C.CODIGO_EMPRESA = 3"; "AND 1 = 0" keeps it a
// valid SELECT with the same columns when there is no company.
QString contaSearchSql(std::optional<qint64> empresa, const std::optional<QString>& numeroConta) {
    QString sql = QStringLiteral(
        "SELECT C.NUMERO_CONTA AS \"Número Conta\", C.NOME AS \"Nome\", A.NOME AS \"Agência\",\n"
        "       C.SEQUENCIAL_CONTA_CORRENTE AS \"ID\"\n"
        "FROM KORVA_FIN.CONTA_CORRENTE C\n"
        "JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
        "WHERE C.ATIVA = 'S'\n");
    // The company goes in as a number; without one nothing matches.
    sql += empresa ? QStringLiteral("  AND C.CODIGO_EMPRESA = ") + QString::number(*empresa)
                   : QStringLiteral("  AND 1 = 0");
    // Given when a typed number turned out to belong to several accounts: 12345 adds "AND
    // C.NUMERO_CONTA = '12345'", and the dialog then offers just those.
    if (numeroConta)
        sql += QStringLiteral("\n  AND C.NUMERO_CONTA = ") + quoted(*numeroConta);
    return sql;
}

// The kind is joined strictly because TIPO and COMPENSACAO come from it, so an item without a kind
// is missing here although summaryLines counts it in LANCAMENTO. The other three lookups are LEFT
// JOINs: an item without them is listed with empty descriptions.
QStringList conferenciaLines() {
    return {
        QStringLiteral("SELECT I.ID_EXTRATO_BANCARIO_ITEM, I.ID_EXTRATO_BANCARIO,"),
        QStringLiteral(
            "       I.CODIGO_HISTORICO_BANCARIO, H.DESCRICAO AS DESCRICAO_HIST_BANCARIO,"),
        QStringLiteral(
            "       I.DOCUMENTO, I.VALOR, I.ID_MOVIMENTO_GERADO, I.CODIGO_ESPECIE_MOVIMENTO,"),
        QStringLiteral("       I.CODIGO_OBJETO_CUSTO, O.DESCRICAO AS DESCRICAO_OBJETOCUSTO,"),
        QStringLiteral(
            "       I.CODIGO_EMPENHO, EM.DESCRICAO AS DESCRICAO_EMPENHO, E.COMPENSACAO,"),
        QStringLiteral("       E.TIPO"),
        QStringLiteral("FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM I"),
        QStringLiteral("JOIN KORVA_FIN.ESPECIE_MOVIMENTO E"),
        QStringLiteral("  ON E.CODIGO_ESPECIE_MOVIMENTO = I.CODIGO_ESPECIE_MOVIMENTO"),
        QStringLiteral("LEFT JOIN KORVA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = I.CODIGO_EMPENHO"),
        QStringLiteral(
            "LEFT JOIN KORVA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO"),
        QStringLiteral("LEFT JOIN KORVA_FIN.HISTORICO_BANCARIO H"),
        QStringLiteral("  ON H.CODIGO_HISTORICO_BANCARIO = I.CODIGO_HISTORICO_BANCARIO"),
        QStringLiteral("WHERE I.ID_EXTRATO_BANCARIO = :ID_EXTRATO_BANCARIO"),
        QStringLiteral("ORDER BY I.ID_EXTRATO_BANCARIO, I.ID_EXTRATO_BANCARIO_ITEM"),
    };
}

// Accepts 1 to 18 digits after trimming: " 0012 " passes, while "12-3", a lone blank and a
// 19-digit number do not. Callers trim the text themselves before they use it, as the result says
// nothing about the blanks.
bool plausibleAccountNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return false;
    // Compared with '0' and '9' directly because QChar::isDigit also accepts the digits of other
    // scripts.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace korva::statement::sql
