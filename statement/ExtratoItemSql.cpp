/*
 * Builds the SQL text that lists, stores and checks the items of a bank statement, and the SELECTs
 * behind the item lookups. Callers get lines or strings to run and bind the named parameters
 * themselves, except in the pesquisa functions, whose text already has its numbers written in. Two
 * private fragments, visivelParaEmpresa and folha, limit ledger accounts to those a company sees
 * and to leaves; both refer to the alias CC, so a query that uses them must give
 * KORVA_FIS.CONTA_CONTABIL that name. contaContabilValida and pesquisaEmpenho combine the two, so
 * the check and the unified lookup apply the same account rule.
 */
#include "statement/ExtratoItemSql.h"

#include "library/ServerRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"

namespace korva::statement::sql {

namespace {

// A ledger account CC that the company bound as :codigo_empresa sees.
const QString visivelParaEmpresa = QStringLiteral(
    "(CC.CODIGO_EMPRESA = :codigo_empresa OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
    "FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))");

// Condition for a ledger account without children: the server routine, given the key of the
// current CC row, must return 0. The database object is needed because ServerRoutines supplies the
// wording of the call.
QString folha(db::Database& db) {
    return library::ServerRoutines(db).expression(QStringLiteral("PKG_CONTA_CONTABIL"),
                                                  QStringLiteral("POSSUI_FILHOS"),
                                                  {QStringLiteral("CC.CODIGO_CONTA_CONTABIL")}) +
           QStringLiteral(" = 0");
}

} // namespace

// A null ORIGEM is read as 'M', so such an item shows as Manual and the last column carries 'M'
// too. The CASE has no ELSE: a code other than M or A leaves DESC_ORIGEM null, while ORIGEM still
// returns the code itself.
QStringList itemRows() {
    // The grid shows its columns in this order.
    return {
        QStringLiteral("SELECT CASE COALESCE(I.ORIGEM, 'M') WHEN 'M' THEN 'Manual'"),
        QStringLiteral("            WHEN 'A' THEN 'Automático' END AS DESC_ORIGEM,"),
        QStringLiteral("       I.CODIGO_HISTORICO_BANCARIO, H.DESCRICAO, I.DOCUMENTO,"),
        QStringLiteral("       I.CODIGO_ESPECIE_MOVIMENTO, I.VALOR, I.CODIGO_EMPENHO,"),
        QStringLiteral("       I.CODIGO_OBJETO_CUSTO, I.CODIGO_CLIENTE,"),
        QStringLiteral("       I.ID_EXTRATO_BANCARIO_ITEM, I.ID_EXTRATO_BANCARIO,"),
        QStringLiteral("       I.ID_MOVIMENTO_GERADO, E.COMPENSACAO,"),
        QStringLiteral("       COALESCE(I.ORIGEM, 'M') AS ORIGEM"),
        QStringLiteral("  FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM I"),
        QStringLiteral("  JOIN KORVA_FIN.HISTORICO_BANCARIO H"),
        QStringLiteral("    ON H.CODIGO_HISTORICO_BANCARIO = I.CODIGO_HISTORICO_BANCARIO"),
        QStringLiteral("  JOIN KORVA_FIN.ESPECIE_MOVIMENTO E"),
        QStringLiteral("    ON E.CODIGO_ESPECIE_MOVIMENTO = I.CODIGO_ESPECIE_MOVIMENTO"),
        QStringLiteral(" WHERE I.ID_EXTRATO_BANCARIO = :ID_EXTRATO_BANCARIO"),
        QStringLiteral(" ORDER BY I.ID_EXTRATO_BANCARIO_ITEM"),
    };
}

db::UpdateSql itemUpdates(db::Database& db) {
    // The rounding is SQL around the :VALOR parameter, shared by insert and update so that both
    // store an amount the same way.
    const QString valor = db.dialect().roundAmount(QStringLiteral(":VALOR"));
    // Every statement acts only while the statement holding the item still has the situation
    // the form shows (:SITUACAO_EXTRATO): an item is never stored into a statement reconciled
    // meanwhile.
    const auto asShown = [](const char* key) {
        // The key parameter differs by use, so its name is filled in as text. It must include the
        // colon, as in ":OLD_ID_EXTRATO_BANCARIO".
        return QStringLiteral("EXISTS (SELECT 1 FROM KORVA_FIN.EXTRATO_BANCARIO X WHERE "
                              "X.ID_EXTRATO_BANCARIO = %1 AND X.SITUACAO = :SITUACAO_EXTRATO)")
            .arg(QLatin1String(key));
    };
    db::UpdateSql u;
    // The row to insert is selected from the owning statement instead of given as VALUES, which
    // lets the WHERE guard it: if the statement is gone or its SITUACAO has changed, the SELECT
    // yields no row and nothing is inserted. ORIGEM is not among the columns, so the database
    // decides it, and itemRows shows a null one as manual.
    u.insertSql =
        QStringLiteral("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO_ITEM (ID_EXTRATO_BANCARIO_ITEM, "
                       "ID_EXTRATO_BANCARIO, CODIGO_HISTORICO_BANCARIO, DOCUMENTO, VALOR, "
                       "CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
                       "CODIGO_CLIENTE) SELECT :ID_EXTRATO_BANCARIO_ITEM, X.ID_EXTRATO_BANCARIO, "
                       ":CODIGO_HISTORICO_BANCARIO, :DOCUMENTO, %1, :CODIGO_ESPECIE_MOVIMENTO, "
                       ":CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO, :CODIGO_CLIENTE "
                       "FROM KORVA_FIN.EXTRATO_BANCARIO X WHERE X.ID_EXTRATO_BANCARIO = "
                       ":ID_EXTRATO_BANCARIO AND X.SITUACAO = :SITUACAO_EXTRATO")
            .arg(valor);
    // The row is found by its old keys and neither key is in the SET list, so an update cannot
    // move an item to another statement. Both markers are filled by one arg call, which replaces
    // them in a single pass.
    u.modifySql =
        QStringLiteral("UPDATE KORVA_FIN.EXTRATO_BANCARIO_ITEM SET CODIGO_HISTORICO_BANCARIO = "
                       ":CODIGO_HISTORICO_BANCARIO, DOCUMENTO = :DOCUMENTO, VALOR = %1, "
                       "CODIGO_ESPECIE_MOVIMENTO = :CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO = "
                       ":CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, "
                       "CODIGO_CLIENTE = :CODIGO_CLIENTE WHERE ID_EXTRATO_BANCARIO_ITEM = "
                       ":OLD_ID_EXTRATO_BANCARIO_ITEM AND ID_EXTRATO_BANCARIO = "
                       ":OLD_ID_EXTRATO_BANCARIO AND %2")
            .arg(valor, asShown(":OLD_ID_EXTRATO_BANCARIO"));
    u.deleteSql = QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                                 "ID_EXTRATO_BANCARIO_ITEM = :OLD_ID_EXTRATO_BANCARIO_ITEM AND "
                                 "ID_EXTRATO_BANCARIO = :OLD_ID_EXTRATO_BANCARIO AND ") +
                  asShown(":OLD_ID_EXTRATO_BANCARIO");
    // The guards make a refused change look like a statement that touched zero rows, not like an
    // SQL error. This flag is what has that outcome treated as a stale row.
    u.rowRequired = true;
    return u;
}

// Each PERMITE_ALTERAR_ flag is read together with the code it goes with, so one row tells a
// caller both the history's value and its flag.
QStringList verifica() {
    return {
        QStringLiteral("SELECT GERAR_MOVIMENTO_BANCARIO, GERA_CREDITO_INDEFINIDO,"),
        QStringLiteral("       PERMITE_ALTERAR_ESPECIE, CODIGO_ESPECIE_MOVIMENTO,"),
        QStringLiteral("       PERMITE_ALTERAR_EMPENHO, CODIGO_EMPENHO,"),
        QStringLiteral("       PERMITE_ALTERAR_OBJETO_CUSTO, CODIGO_OBJETO_CUSTO, DESCRICAO"),
        QStringLiteral("  FROM KORVA_FIN.HISTORICO_BANCARIO"),
        QStringLiteral(" WHERE CODIGO_HISTORICO_BANCARIO = :codigo_historico_bancario"),
    };
}

QStringList contaContabil() {
    // Correlated with the outer CC row, so it counts per account and is 0 for an account with no
    // allowed cost objects.
    const QString permitidos =
        QStringLiteral("(SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X "
                       "WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)");
    // MIN only serves to make the subquery return a single value; the CASE already ensures that
    // there is one row to take it from. With any other count the expression is null.
    const QString unico =
        QStringLiteral("CASE WHEN %1 = 1 THEN (SELECT MIN(X.CODIGO_OBJETO_CUSTO) FROM "
                       "KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL = "
                       "CC.CODIGO_CONTA_CONTABIL) END")
            .arg(permitidos);
    // An account allowing only object 40 gives count 1, code 40 and its description. One allowing
    // 40, 41 and 42 gives count 3 with code and description null, and the LEFT JOIN is what keeps
    // that row in the result. The join repeats the whole expression because a SELECT alias cannot
    // be used in an ON clause. Several accounts may share one CONTA, so expect more than one row.
    return {
        QStringLiteral("SELECT EM.CODIGO_EMPENHO, COALESCE(CC.POSSUI_CENTRO_CUSTO, 0) AS "
                       "POSSUI_CENTRO_CUSTO,"),
        QStringLiteral("       %1 AS POSSUI_OBJETO_CUSTO,").arg(permitidos),
        QStringLiteral("       %1 AS CODIGO_OBJETO_CUSTO,").arg(unico),
        QStringLiteral("       CC.CODIGO_CONTA_CONTABIL, CC.CONTA, O.DESCRICAO"),
        QStringLiteral("  FROM KORVA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral("  JOIN KORVA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = CC.CONTA"),
        QStringLiteral("  LEFT JOIN KORVA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = %1")
            .arg(unico),
        QStringLiteral(" WHERE CC.CONTA = :codigo_empenho"),
        QStringLiteral("   AND ") + visivelParaEmpresa,
        QStringLiteral(" ORDER BY CC.CODIGO_CONTA_CONTABIL"),
    };
}

QStringList objetoCustoCheck(bool unified) {
    if (unified)
        return {
            // The left joins let a cost object without any link through to a commitment pass:
            // EM.CODIGO_EMPENHO is then null and COALESCE turns the test into the parameter
            // compared with itself. An object linked only to commitments 10 and 20 passes for 10
            // and gives no row for 30. A null :codigo_empenho matches nothing. Only active objects
            // come back here, so ATIVO is 1 in every row.
            QStringLiteral("SELECT O.ATIVO"),
            QStringLiteral("  FROM KORVA_GER.OBJETO_CUSTO O"),
            QStringLiteral("  LEFT JOIN KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E"),
            QStringLiteral("    ON E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"),
            QStringLiteral("  LEFT JOIN KORVA_GER.EMPENHO EM"),
            QStringLiteral("    ON E.CODIGO_CONTA_CONTABIL = EM.ID_CONTA_CONTABIL"),
            QStringLiteral(" WHERE O.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo"),
            QStringLiteral("   AND O.ATIVO               = 1"),
            QStringLiteral("   AND COALESCE(EM.CODIGO_EMPENHO, :codigo_empenho) = :codigo_empenho"),
        };
    // Here the link must exist, and ATIVO is not filtered: an inactive object still gives a row,
    // with its flag. The caller has to read the value, not just test for a row.
    return {
        QStringLiteral("SELECT O.ATIVO"),
        QStringLiteral("  FROM KORVA_GER.OBJETO_CUSTO O"),
        QStringLiteral("  JOIN KORVA_GER.EMPENHO_CONTA E"),
        QStringLiteral("    ON E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"),
        QStringLiteral(" WHERE O.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo"),
        QStringLiteral("   AND E.CODIGO_EMPENHO = :codigo_empenho"),
    };
}

// As an aggregate without GROUP BY this returns one row in every case; a refusal is QTDE = 0, not
// an empty result.
QStringList objetoCustoDaConta() {
    return {
        QStringLiteral("SELECT COUNT(*) AS QTDE"),
        QStringLiteral("  FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"),
        QStringLiteral("  JOIN KORVA_GER.OBJETO_CUSTO O"),
        QStringLiteral("    ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO"),
        QStringLiteral(" WHERE X.CODIGO_CONTA_CONTABIL = :codigo_conta_contabil"),
        QStringLiteral("   AND X.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo"),
        QStringLiteral("   AND O.ATIVO = 1"),
    };
}

// The accounts are tested with IN instead of a join, so a commitment matched by several ledger
// accounts is still counted once. The last fragment also closes the parenthesis opened before the
// inner SELECT.
QStringList contaContabilValida(db::Database& db) {
    return {
        QStringLiteral("SELECT COUNT(*) AS QTDE"),
        QStringLiteral("  FROM KORVA_GER.EMPENHO EM"),
        QStringLiteral(" WHERE EM.CODIGO_EMPENHO = :codigo_empenho"),
        QStringLiteral("   AND EM.ATIVO = 1"),
        QStringLiteral("   AND EM.TIPO_EMPENHO_FINANCEIRO = 1"),
        QStringLiteral("   AND EM.CODIGO_EMPENHO IN (SELECT CC.CONTA"),
        QStringLiteral("         FROM KORVA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral("        WHERE ") + visivelParaEmpresa,
        QStringLiteral("          AND ") + folha(db) + QLatin1Char(')'),
    };
}

// The flags are returned, not filtered on, so a caller can tell an unknown commitment (no row)
// from an inactive one or one not meant for finance.
QStringList empenho() {
    return {
        QStringLiteral("SELECT ATIVO, TIPO_EMPENHO_FINANCEIRO"),
        QStringLiteral("  FROM KORVA_GER.EMPENHO"),
        QStringLiteral(" WHERE CODIGO_EMPENHO = :codigo_empenho"),
    };
}

QStringList cliente() {
    return {
        QStringLiteral("SELECT COUNT(*) AS QTDE"),
        QStringLiteral("  FROM KORVA_FIN.CLIENTE"),
        QStringLiteral(" WHERE CODIGO_CLIENTE = :codigo_cliente"),
    };
}

QStringList especieDoHistorico() {
    return {
        QStringLiteral("SELECT CODIGO_ESPECIE_MOVIMENTO"),
        QStringLiteral("  FROM KORVA_FIN.HISTORICO_BANCARIO "),
        QStringLiteral("  WHERE CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO "),
    };
}

QString pesquisaHistorico() {
    return QStringLiteral("SELECT Codigo_Historico_Bancario \"Código\", Descricao \"Descrição\" "
                          "FROM KORVA_FIN.HISTORICO_BANCARIO");
}

QString pesquisaEspecie() {
    return QStringLiteral("SELECT Codigo_Especie_Movimento \"Código\", Tipo \"D/C\" "
                          "FROM KORVA_FIN.ESPECIE_MOVIMENTO");
}

// Outside unified mode every active financial commitment is offered and empresa is not used. In
// unified mode the list shrinks to commitments whose code is that of a leaf ledger account the
// company sees.
QString pesquisaEmpenho(db::Database& db, bool unified, qint64 empresa) {
    // The inner SELECT gives the columns their quoted titles; wrapping it as X lets the filter
    // added below refer to X."Código".
    QString text =
        QStringLiteral("SELECT X.* FROM (SELECT codigo_empenho \"Código\", descricao \"Descrição\" "
                       "FROM KORVA_GER.EMPENHO WHERE ativo = 1 AND tipo_empenho_financeiro = 1) X");
    if (unified) {
        QString visivel = visivelParaEmpresa;
        // The number takes the place of the parameter, at both points where it occurs: for company
        // 7 the text reads CC.CODIGO_EMPRESA = 7 and F.CODIGO_EMPRESA_FILIAL = 7. The replacement
        // works on a copy, because the shared constant must keep its parameter for the bound
        // queries.
        visivel.replace(QStringLiteral(":codigo_empresa"), QString::number(empresa));
        text += QStringLiteral(" WHERE X.\"Código\" IN (SELECT CC.CONTA FROM "
                               "KORVA_FIS.CONTA_CONTABIL CC WHERE %1 AND %2)")
                    .arg(visivel, folha(db));
    }
    return text;
}

QString pesquisaObjetoCusto() {
    return QStringLiteral("SELECT codigo_objeto_custo \"Código\", descricao \"Descrição\" "
                          "FROM KORVA_GER.OBJETO_CUSTO WHERE Ativo = 1");
}

// The account key alone would select the objects; the test on CC.conta also requires that the
// account's code is this commitment and that the commitment exists. If the two arguments don't
// belong together the list is empty. The chained arg calls fill %1 and then %2, so their order
// matters.
QString pesquisaObjetoCustoDaConta(qint64 contaContabil, qint64 empenho) {
    return QStringLiteral(
               "SELECT O.codigo_objeto_custo \"Código\", O.descricao \"Descrição\" "
               "FROM KORVA_GER.OBJETO_CUSTO O WHERE O.Ativo = 1 AND O.codigo_objeto_custo IN "
               "(SELECT X.codigo_objeto_custo FROM korva_fis.conta_contabil_objeto_custo X "
               "JOIN korva_fis.conta_contabil CC ON CC.codigo_conta_contabil = "
               "X.codigo_conta_contabil WHERE X.codigo_conta_contabil = %1 AND CC.conta IN "
               "(SELECT EM.codigo_empenho FROM korva_ger.empenho EM WHERE EM.codigo_empenho = "
               "%2))")
        .arg(contaContabil)
        .arg(empenho);
}

// Reads the same EMPENHO_CONTA links as objetoCustoCheck(false), but leaves out inactive objects.
QString pesquisaObjetoCustoDoEmpenho(qint64 empenho) {
    return QStringLiteral("SELECT O.codigo_objeto_custo \"Código\", O.descricao \"Descrição\" "
                          "FROM KORVA_GER.OBJETO_CUSTO O JOIN KORVA_GER.EMPENHO_CONTA E "
                          "ON E.codigo_objeto_custo = O.codigo_objeto_custo "
                          "WHERE O.Ativo = 1 AND E.codigo_empenho = %1")
        .arg(empenho);
}

// Unlike the other lookups, this one returns the name as its first column and the code as its
// second.
QString pesquisaCliente() {
    return QStringLiteral("SELECT razao_social \"Razão Social\", codigo_cliente \"Código\" "
                          "FROM KORVA_FIN.CLIENTE");
}

} // namespace korva::statement::sql
