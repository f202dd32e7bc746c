/*
 * Runs the SQL of the statement module against a real database on each test engine and checks what
 * it reads and stores. The SummarySql tests cover the summary with its totals, the insert, update
 * and delete behind it, the list of companies and the conference items. They begin with the
 * fixture's companies and accounts and add their own statements. The last two tests need no
 * database: they check the account number test and the text of the account search directly.
 */
#include "statement/StatementSql.h"
#include "statement/tests/StatementFixture.h"

#include "platform/core/Money.h"
#include "platform/db/DatabaseError.h"

using namespace korva;
using namespace korva::statement;
using korva::statement::test::StatementTest;

namespace {

// Three days in a row, so that a period from d1 to d3 has a statement on both of its edges and one
// inside.
const QDate d1(2026, 3, 2);
const QDate d2(2026, 3, 3);
const QDate d3(2026, 3, 4);

struct SummaryRow {
    qint64 id;
    QDate day;
    const char* situacao;
    const char* origem;
    qint64 lancamentos;
    // Amounts are compared as whole cents, which avoids binary fractions: 15.35 is written as
    // 1535.
    qint64 debitoCents;
    qint64 creditoCents;
};

using SummarySql = StatementTest;

TEST_P(SummarySql, CountsEveryItemButTotalsOnlyDebitAndCreditKinds) {
    // Period d1..d3 inclusive; 9 lies outside it, 8 belongs to another account.
    statement(1, d1);
    item(1, 1, 10.10, "DEB");
    item(2, 1, 5.25, "DEB");
    item(3, 1, 100.0, "CRE");
    item(4, 1, 3.0, "OUT");     // a kind of no type
    item(5, 1, 7.0, nullptr);   // no kind at all
    statement(2, d2, "C", "A"); // no items
    // No origin is stored; the summary is expected to show it as "Manual", like an origin of "M".
    statement(3, d3, "D", nullptr);
    item(6, 3, 0.1, "CRE");
    item(7, 3, 0.2, "CRE");
    // One day after the end of the period, so the summary must leave it out.
    statement(9, d3.addDays(1));
    statement(8, d2, "A", "M", 2);

    db::Query q(db());
    q.sql().setLines(sql::summaryLines(db().dialect()));
    q.param("SEQUENCIAL_CONTA_CORRENTE").setInteger(1);
    q.param("DATA_INICIAL").setDate(d1);
    q.param("DATA_FINAL").setDate(d3);
    q.open();

    // Listed in the order the query must return them. Statement 2 has no items and still appears,
    // with totals of zero and not null.
    const SummaryRow expected[] = {
        {1, d1, "Aberto", "Manual", 5, 1535, 10000},
        {2, d2, "Conciliado", "Automático", 0, 0, 0},
        {3, d3, "Divergente", "Manual", 2, 0, 30},
    };
    // Stops the test on a wrong count, because the loop below steps through the rows without
    // checking for the end.
    ASSERT_EQ(q.recordCount(), 3);
    q.first();
    for (const SummaryRow& row : expected) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(q.fieldByName("ID_EXTRATO_BANCARIO").asInteger(), row.id);
        EXPECT_EQ(q.fieldByName("DATA_MOVIMENTO").asDate(), row.day);
        EXPECT_EQ(q.fieldByName("DESCRICAO_SITUACAO").asString(), QString::fromUtf8(row.situacao));
        EXPECT_EQ(q.fieldByName("DESC_ORIGEM").asString(), QString::fromUtf8(row.origem));
        EXPECT_EQ(q.fieldByName("LANCAMENTO").asInteger(), row.lancamentos);
        EXPECT_EQ(q.fieldByName("VALOR_DEBITO").asMoney().cents(), row.debitoCents);
        EXPECT_EQ(q.fieldByName("VALOR_CREDITO").asMoney().cents(), row.creditoCents);
        EXPECT_EQ(q.fieldByName("NOME_BANCO").asString(), "Bradesco");
        EXPECT_EQ(q.fieldByName("CODIGO_AGENCIA").asInteger(), 1234);
        EXPECT_EQ(q.fieldByName("NOME_CONTA").asString(), "Movimento");
        EXPECT_EQ(q.fieldByName("NUMERO_CONTA").asInteger(), 12345);
        q.next();
    }
    // The total is the exact sum of cents, not a drifting binary fraction.
    q.last();
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_CREDITO").asFloat(), 0.3);
}

// Takes one statement through insert, update, refused delete and delete in the same query, so each
// step depends on the state the previous one left behind.
TEST_P(SummarySql, StoresThroughTheStatementTableOnlyAndDropsTheTime) {
    db::Query q(db());
    q.sql().setLines(sql::summaryLines(db().dialect()));
    q.setCachedUpdates(true);
    q.setUpdateObject(sql::summaryUpdate(db().dialect()));
    q.param("SEQUENCIAL_CONTA_CORRENTE").setInteger(1);
    q.param("DATA_INICIAL").setDate(d1);
    q.param("DATA_FINAL").setDate(d3);
    q.open();
    q.append();
    q.fieldByName("ID_EXTRATO_BANCARIO").setInteger(40);
    q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setInteger(1);
    q.fieldByName("DATA_MOVIMENTO").setDate(d2);
    q.fieldByName("SITUACAO").setString("A");
    q.fieldByName("ORIGEM").setString("M");
    // This column belongs to the account table; the check near the end shows that account 1 keeps
    // its own name.
    q.fieldByName("NOME_CONTA").setString("display only");
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(scalar("SELECT DATA_MOVIMENTO FROM KORVA_FIN.EXTRATO_BANCARIO "
                     "WHERE ID_EXTRATO_BANCARIO = 40")
                  .toDate(),
              d2);

    // The update writes the account; the situation and the reconciliation columns are the
    // reconciliation's and are never written by it.
    q.edit();
    q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setInteger(5);
    q.fieldByName("SITUACAO").setString("D");
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    // Reads as state "A", origin "M", account 5: the new account was stored, the "D" set on the
    // row was not.
    EXPECT_EQ(scalar("SELECT SITUACAO || ORIGEM || CAST(SEQUENCIAL_CONTA_CORRENTE AS VARCHAR(9)) "
                     "FROM KORVA_FIN.EXTRATO_BANCARIO WHERE ID_EXTRATO_BANCARIO = 40")
                  .toString(),
              "AM5");
    // The row now says "D", which the database does not: the delete finds no statement as read.
    EXPECT_THROW(
        {
            q.deleteRecord();
            q.applyUpdates();
        },
        db::StaleRecordError);
    // Drops the refused delete and reads the row again, so that it carries the "A" the database
    // really holds. The parameter becomes 5 because the update moved the statement to that
    // account, and a query for account 1 would no longer find it.
    q.cancelUpdates();
    q.close();
    q.param("SEQUENCIAL_CONTA_CORRENTE").setInteger(5);
    q.open();
    ASSERT_TRUE(q.locate("ID_EXTRATO_BANCARIO", 40));
    // The account's name is the account's, whatever the row showed.
    EXPECT_EQ(scalar("SELECT NOME FROM KORVA_FIN.CONTA_CORRENTE WHERE "
                     "SEQUENCIAL_CONTA_CORRENTE = 1")
                  .toString(),
              "Movimento");

    // The same delete now succeeds, since the row and the database agree on the state.
    q.deleteRecord();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO").toInt(), 0);

    // A date handed over with a time is stored as the day alone.
    db().execSql(sql::summaryUpdate(db().dialect()).insertSql,
                 {{"ID_EXTRATO_BANCARIO", 41},
                  {"SEQUENCIAL_CONTA_CORRENTE", 1},
                  {"DATA_MOVIMENTO", QDateTime(d3, QTime(15, 42, 10))},
                  {"ORIGEM", "M"}});
    // Equality with the plain day finds the row only if 15:42:10 was not kept.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO WHERE DATA_MOVIMENTO = :D",
                     {{"D", d3}})
                  .toInt(),
              1);
}

// A company must have both parameters and permission. Company 3 lacks the first and company 4 the
// second, so neither is listed, while company 12, added here, has both.
TEST_P(SummarySql, CompaniesArePermittedOnesWithParametersNamedWithTheirTwoDigitCode) {
    exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (12, 'Doze')");
    exec("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (12)");
    exec("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:U, 12)",
         {{"U", library::ServerRoutines(db()).usuarioAtual()}});
    db::Query q(db());
    q.sql().setLines(sql::empresaLines(db().dialect()));
    q.open();
    QStringList names;
    QStringList locks;
    for (q.first(); !q.eof(); q.next()) {
        names << q.fieldByName("RAZAO_SOCIAL").asString();
        locks << q.fieldByName("BLOQUEAR_ALTERACAO_EXTRATO_IMP").asString();
    }
    EXPECT_EQ(names, QStringList({"( 01) Matriz", "( 02) Filial Sul", "( 12) Doze"}));
    // The lock of company 1 is stored as NULL and must be read as "0", so callers need not handle
    // an unset parameter.
    EXPECT_EQ(locks, QStringList({"0", "1", "0"}));
}

TEST_P(SummarySql, ConferenceItemsNeedAKindAndKeepItemsWithoutCommitment) {
    statement(1, d1);
    // Stored as 11 before 10 on purpose: the rows must come back ordered by number, not by
    // insertion.
    item(11, 1, 10.0, "DEB");
    item(10, 1, 4.0, "CRE");
    item(12, 1, 1.0, nullptr); // no kind: not in the conference
    // With no history code there is nothing to look up, yet the item must stay in the list with an
    // empty description.
    exec("UPDATE KORVA_FIN.EXTRATO_BANCARIO_ITEM SET CODIGO_HISTORICO_BANCARIO = NULL "
         "WHERE ID_EXTRATO_BANCARIO_ITEM = 11");
    db::Query q(db());
    q.sql().setLines(sql::conferenciaLines());
    q.param("ID_EXTRATO_BANCARIO").setFloat(1);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("ID_EXTRATO_BANCARIO_ITEM").asInteger(), 10);
    EXPECT_EQ(q.fieldByName("DESCRICAO_HIST_BANCARIO").asString(), "Tarifa");
    q.next();
    EXPECT_EQ(q.fieldByName("ID_EXTRATO_BANCARIO_ITEM").asInteger(), 11);
    EXPECT_TRUE(q.fieldByName("DESCRICAO_HIST_BANCARIO").isNull());
    EXPECT_TRUE(q.fieldByName("DESCRICAO_EMPENHO").isNull());
}

// Spaces around the number and leading zeros are accepted; letters, hyphens and blank text are
// not. The last value has 19 digits and would still fit a 64-bit integer, so the limit tested here
// is narrower than that type.
TEST(AccountNumbers, OnlyDigitsThatFitTheColumnCanMatch) {
    EXPECT_TRUE(sql::plausibleAccountNumber(" 12345 "));
    EXPECT_TRUE(sql::plausibleAccountNumber("000777"));
    EXPECT_FALSE(sql::plausibleAccountNumber("12a45"));
    EXPECT_FALSE(sql::plausibleAccountNumber("12-3"));
    EXPECT_FALSE(sql::plausibleAccountNumber(" "));
    EXPECT_FALSE(sql::plausibleAccountNumber("1234567890123456789"));
}

// The four quotes in the number are each doubled inside one outer pair, so the whole text stays a
// single value to compare with. With neither company nor number the condition is 1 = 0, which
// matches no row instead of listing all accounts.
TEST(AccountSearchSql, CompanyAsANumberAndTheNumberAsOneLiteral) {
    const QString sql = sql::contaSearchSql(7, QStringLiteral("1' OR '1'='1"));
    EXPECT_TRUE(sql.contains("C.CODIGO_EMPRESA = 7"));
    EXPECT_TRUE(sql.contains("C.NUMERO_CONTA = '1'' OR ''1''=''1'"));
    EXPECT_TRUE(sql::contaSearchSql(std::nullopt, std::nullopt).contains("1 = 0"));
}

// Names each test after its engine instead of the index gtest would use.
INSTANTIATE_TEST_SUITE_P(Engines, SummarySql, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
