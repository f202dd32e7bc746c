/*
 * Runs one scenario against each engine that testEngines() supplies: a query over a two-row table
 * is shown through a QueryModel, and the checks go through both objects. The steps build on each
 * other, since the cell edit in the middle is applied to the table and read back by a new SELECT
 * at the end. An item-model tester stays attached throughout, so opening, editing, appending,
 * cancelling and reopening are all watched.
 */
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"
#include "platform/testing/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace korva::db;
using korva::testing::TestDatabase;

namespace {

class QueryModelTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override { KORVA_REQUIRE_ENGINE(GetParam()); }
};

// The item-model tester watches every change the model announces; Fatal makes a fault end the
// test instead of passing by with a warning.
TEST_P(QueryModelTest, ShowsFormatsAndEditsThroughTheQuery) {
    TestDatabase tdb(GetParam());
    if (GetParam() == Engine::PostgreSQL)
        tdb.db().execSql(QStringLiteral("CREATE SCHEMA KORVA_FIN"));
    tdb.db().execSql(QStringLiteral("CREATE TABLE KORVA_FIN.CONTA (ID INTEGER PRIMARY KEY, NOME "
                                    "VARCHAR(20), SALDO NUMERIC(15,2))"));
    // SALDO keeps two decimals, so the third decimal of 1234567.891 does not appear in the text
    // expected below.
    tdb.db().execSql(QStringLiteral(
        "INSERT INTO KORVA_FIN.CONTA VALUES (1, 'Caixa', 1234567.891), (2, 'Banco', -5)"));
    Query q(tdb.db());
    q.sql().setText(QStringLiteral("SELECT ID, NOME, SALDO FROM KORVA_FIN.CONTA ORDER BY ID"));
    q.setCachedUpdates(true);
    // Only the middle statement is filled, because the single change applied here is an update. It
    // finds the row by :OLD_ID and writes NOME alone.
    q.setUpdateObject(UpdateSql{
        {}, QStringLiteral("UPDATE KORVA_FIN.CONTA SET NOME = :NOME WHERE ID = :OLD_ID"), {}});
    QueryModel model(&q);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    q.open();
    // The part after the semicolon formats negatives, so -5 shows as "-5,00".
    q.fieldByName(QStringLiteral("SALDO")).setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    q.fieldByName(QStringLiteral("SALDO")).setDisplayLabel(QStringLiteral("Saldo"));
    q.fieldByName(QStringLiteral("ID")).setReadOnly(true);

    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Saldo"));
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(model.index(1, 2).data().toString(), QStringLiteral("-5,00"));
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), 5));

    // One setData call does the whole edit: the query ends on row 1 and back in Browse, with the
    // change still held as a pending update.
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("Banco Novo")));
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_TRUE(q.updatesPending());
    q.applyUpdates();
    q.commitUpdates();

    // A bad value is refused, reported, and leaves the row as it was.
    q.fieldByName(QStringLiteral("SALDO")).setReadOnly(false);
    int reported = 0;
    model.errorHandler = [&](std::exception_ptr) {
        ++reported;
    };
    EXPECT_FALSE(model.setData(model.index(0, 2), QStringLiteral("abc")));
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("1.234.567,89"));

    // The appended row counts as a model row before it is posted, and cancel takes it away again.
    q.append();
    EXPECT_EQ(model.rowCount(), 3);
    q.cancel();
    EXPECT_EQ(model.rowCount(), 2);
    q.close();
    // The new SELECT reads the table itself, so "Banco Novo" proves that the cached update reached
    // it.
    q.sql().setText(QStringLiteral("SELECT NOME FROM KORVA_FIN.CONTA WHERE ID = 2"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("Banco Novo"));
    EXPECT_EQ(model.columnCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryModelTest,
                         ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
