/*
 * Drives the database layer against real engines and checks what it stores, reads back and
 * refuses. The DbTest cases run once per engine that testEngines() yields; each starts from the
 * schema and three rows SetUp writes, then works through Query, BulkInsert, BulkStatement or the
 * transaction calls of db(). Results are mostly checked with count(), which asks the database
 * through a query of its own, so changes still cached in the query under test do not show there.
 * The plain TEST cases need no engine parameter: a named SQLite connection, the cell store, and
 * the reading of ISO date texts.
 */
#include "platform/core/Abort.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/IsoText.h"
#include "platform/db/Query.h"
#include "platform/db/RowSource.h"
#include "platform/db/Transaction.h"
#include "platform/testing/TestDatabase.h"

#include <QSqlQuery>
#include <cstring>
#include <ctime>
#include <gtest/gtest.h>
#include <thread>

using namespace korva;
using namespace korva::db;
using korva::testing::TestDatabase;

namespace {

// One small table per test, in a schema of its own, as the host's tables are.
class DbTest : public ::testing::TestWithParam<Engine> {
protected:
    // Builds the database and the rows whose exact values the tests rely on. The two engines
    // differ here in their schemas, in DUAL and in the type of one column; after that the same SQL
    // runs on both.
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        tdb = std::make_unique<TestDatabase>(GetParam());
        const bool pg = GetParam() == Engine::PostgreSQL;
        if (pg) {
            // The schemas are created for PostgreSQL alone, yet the statements below name
            // KORVA_FIN and KORVA on both engines.
            exec("CREATE SCHEMA KORVA_FIN");
            exec("CREATE SCHEMA KORVA");
            // One row, so that a SELECT of constants FROM DUAL gives exactly one row on PostgreSQL
            // too.
            exec("CREATE VIEW DUAL AS SELECT 'X' AS DUMMY");
        }
        // FOTO is the one column whose type name differs between the engines; the rest of the
        // declaration is shared, so that field types can be compared across them.
        exec(QStringLiteral("CREATE TABLE KORVA_FIN.ITEM (ID INTEGER PRIMARY KEY, "
                            "NOME VARCHAR(30), VALOR NUMERIC(15,2), DATA DATE, "
                            "MOMENTO TIMESTAMP, FOTO %1)")
                 .arg(pg ? "BYTEA" : "BLOB"));
        exec("CREATE TABLE KORVA.LOG (ID INTEGER PRIMARY KEY, TEXTO VARCHAR(40))");
        // MOMENTO and FOTO stay null. Many expectations below follow from these rows: IDs 1 to 3
        // in order, 'Depósito' at 1000.00, and 'Cheque' with cents in its value.
        exec("INSERT INTO KORVA_FIN.ITEM (ID, NOME, VALOR, DATA) VALUES "
             "(1, 'Tarifa', 12.50, '2026-03-01'), (2, 'Depósito', 1000.00, '2026-03-02'), "
             "(3, 'Cheque', 250.75, '2026-03-03')");
    }

    // Runs on the same connection as the queries, so a statement sent between startTransaction()
    // and rollback() is undone with the rest.
    void exec(const QString& sql) { db().execSql(sql); }
    // Literals hold accented letters such as those of 'Depósito', so they are decoded as UTF-8
    // before they go out.
    void exec(const char* sql) { exec(QString::fromUtf8(sql)); }
    Database& db() { return tdb->db(); }

    // The condition is pasted into the statement as text, and the default counts the whole table.
    // It runs on the test's own connection, so inside an open transaction it also sees work not
    // yet committed.
    qint64 count(const QString& where = QStringLiteral("1 = 1")) {
        Query q(db());
        q.sql().setText(QStringLiteral("SELECT COUNT(*) AS N FROM KORVA_FIN.ITEM WHERE ") + where);
        q.open();
        // The alias is N and the lookup asks for n: field names are found regardless of case.
        return q.fieldByName(QStringLiteral("n")).asInteger();
    }

    // A cached-update query over the table with its update statements.
    std::unique_ptr<Query> itemsQuery() {
        auto q = std::make_unique<Query>(db());
        q->sql().add(QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM KORVA_FIN.ITEM"));
        q->sql().add(QStringLiteral("ORDER BY ID"));
        // With cached updates a post() stays in the query until applyUpdates() sends it through
        // the statements set below.
        q->setCachedUpdates(true);
        // An :OLD_ name binds the value as read, a plain name the value as edited. A row whose key
        // goes from 2 to 22 is thus updated with SET ID = 22 WHERE ID = 2, where the new key would
        // find nothing.
        q->setUpdateObject(UpdateSql{
            QStringLiteral("INSERT INTO KORVA_FIN.ITEM (ID, NOME, VALOR, DATA) "
                           "VALUES (:ID, :NOME, :VALOR, :DATA)"),
            QStringLiteral("UPDATE KORVA_FIN.ITEM SET ID = :ID, NOME = :NOME, VALOR = :VALOR, "
                           "DATA = :DATA WHERE ID = :OLD_ID"),
            QStringLiteral("DELETE FROM KORVA_FIN.ITEM WHERE ID = :OLD_ID")});
        // Returned open and on its first row, ID 1, which is why several tests call edit() without
        // moving first.
        q->open();
        return q;
    }

    // Null until SetUp runs, and db() dereferences it. Queries local to a test body are destroyed
    // before the fixture, hence before this database.
    std::unique_ptr<TestDatabase> tdb;
};

TEST_P(DbTest, FieldTypesAreTheSameOnBothEnginesAndValuesRoundTrip) {
    Query ins(db());
    ins.sql().setText(QStringLiteral("INSERT INTO KORVA_FIN.ITEM (ID, NOME, VALOR, DATA, MOMENTO, "
                                     "FOTO) VALUES (:ID, :NOME, :VALOR, :DATA, :MOMENTO, :FOTO)"));
    // The length is given because the bytes start and end with zero; taken as a C string this
    // would be empty.
    const QByteArray blob("\x00\x01\xffPNG\x00", 7);
    ins.param(QStringLiteral("ID")).setInteger(10);
    ins.param(QStringLiteral("NOME")).setString(QStringLiteral("Açaí ção"));
    ins.param(QStringLiteral("VALOR")).setFloat(1234567.89);
    ins.param(QStringLiteral("DATA")).setDate(QDate(2026, 12, 31));
    ins.param(QStringLiteral("MOMENTO")).setDateTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    ins.param(QStringLiteral("FOTO")).setBlob(blob);
    EXPECT_EQ(ins.execSql(), 1);

    Query q(db());
    q.sql().setText(QStringLiteral("SELECT * FROM KORVA_FIN.ITEM WHERE ID = :ID"));
    // The statement spells it :ID; parameter names match regardless of case, as field names do.
    q.param(QStringLiteral("id")).setInteger(10);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // One list serves both engines, so a type that one of them reports differently fails there.
    // NUMERIC(15,2) is expected as Float, DATE and TIMESTAMP as two distinct types.
    const std::vector<std::pair<const char*, FieldType>> expected{
        {"ID", FieldType::Integer}, {"NOME", FieldType::String},      {"VALOR", FieldType::Float},
        {"DATA", FieldType::Date},  {"MOMENTO", FieldType::DateTime}, {"FOTO", FieldType::Blob}};
    for (const auto& [name, type] : expected)
        EXPECT_EQ(q.fieldByName(QString::fromLatin1(name)).dataType(), type) << name;
    // The size comes from the declaration, VARCHAR(30), not from the length of the text in the
    // row.
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).size(), 30);
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Açaí ção"));
    // Compared as whole cents: 1234567.89 must become exactly 123456789, so a cent lost on the way
    // through a floating value would show.
    EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR")).asMoney().cents(), 123456789);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2026, 12, 31));
    // A date turned into text takes the day-first form, whatever form the engine uses.
    EXPECT_EQ(q.fieldByName(QStringLiteral("DATA")).asString(), QStringLiteral("31/12/2026"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("MOMENTO")).asDateTime(),
              QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(q.fieldByName(QStringLiteral("FOTO")).asBlob(), blob);
}

TEST_P(DbTest, NullsAndEmptyTextsAreNull) {
    Query ins(db());
    ins.sql().setText(QStringLiteral(
        "INSERT INTO KORVA_FIN.ITEM (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)"));
    ins.param(QStringLiteral("ID")).setInteger(20);
    ins.param(QStringLiteral("NOME")).setString(QString());
    // A value is set and then cleared, so the null checked below proves that clear() leaves
    // nothing of the earlier 0 behind.
    ins.param(QStringLiteral("VALOR")).setFloat(0);
    ins.param(QStringLiteral("VALOR")).clear();
    // An invalid QDate stands for no date and is stored as NULL.
    ins.param(QStringLiteral("DATA")).setDate(QDate());
    ins.execSql();
    EXPECT_EQ(count(QStringLiteral("ID = 20 AND NOME IS NULL AND VALOR IS NULL AND DATA IS NULL")),
              1);

    auto q = itemsQuery();
    q->edit();
    // Empty but not null to Qt, unlike the QString() bound above; the field must treat both as
    // null.
    q->fieldByName(QStringLiteral("NOME")).setString(QString(QLatin1String("")));
    EXPECT_TRUE(q->fieldByName(QStringLiteral("NOME")).isNull());
}

TEST_P(DbTest, ParameterInNullTestWorks) {
    // A parameter whose type nothing in the statement fixes.
    Query q(db());
    q.sql().setText(QStringLiteral(
        "SELECT COUNT(*) AS N FROM KORVA_FIN.ITEM WHERE (:NOME IS NULL OR NOME = :NOME)"));
    // Opened with the parameter unset, which binds NULL: the first half of the condition holds for
    // each row, so all 3 count.
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 3);
    q.close();
    // Now the first half is false and the second half picks the single 'Tarifa'.
    q.param(QStringLiteral("NOME")).setString(QStringLiteral("Tarifa"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 1);
    // The name stands twice in the statement but is one parameter, so setting it once fills both
    // places.
    EXPECT_EQ(q.paramCount(), 1);
}

TEST_P(DbTest, BadInputGivesClearErrors) {
    Query q(db());
    q.sql().setText(QStringLiteral("SELECT * FROM KORVA_FIN.ITEM WHERE ID = :ID"));
    try {
        // The lookup itself throws, before any value is set, and the message must carry the name
        // that was asked for.
        q.param(QStringLiteral("CODIGO"));
        FAIL() << "unknown parameter accepted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CODIGO")));
    }
    q.param(QStringLiteral("ID")).setInteger(1);
    q.open();
    try {
        q.fieldByName(QStringLiteral("SALDO"));
        FAIL() << "unknown field accepted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("SALDO")));
    }
    // The query is open but not in edit or insert, so there is nothing to post and a field may not
    // be changed.
    EXPECT_THROW(q.post(), DatabaseError);
    EXPECT_THROW(q.fieldByName(QStringLiteral("NOME")).setString(QStringLiteral("x")),
                 DatabaseError);

    Query bad(db());
    bad.sql().setText(QStringLiteral("SELECT * FROM KORVA_FIN.NAO_EXISTE"));
    try {
        bad.open();
        FAIL() << "missing table accepted";
    } catch (const DatabaseError& e) {
        // PostgreSQL folds unquoted names to lower case and reports them so, hence the comparison
        // without case; statement() is compared with the spelling that was sent.
        EXPECT_TRUE(e.message().contains(QStringLiteral("nao_existe"), Qt::CaseInsensitive))
            << e.message().toStdString();
        EXPECT_TRUE(e.statement().contains(QStringLiteral("NAO_EXISTE")));
    }
    // A failed open leaves the query closed, not half open.
    EXPECT_FALSE(bad.isActive());
}

TEST_P(DbTest, CursorAndBookmarks) {
    Query q(db());
    q.sql().setText(QStringLiteral("SELECT ID FROM KORVA_FIN.ITEM ORDER BY ID"));
    int scrolls = 0;
    // Counts cursor movements; the check further down asks for more than four, not an exact
    // number, so it does not fix how many events a single move may raise.
    q.afterScroll = [&](Query&) {
        ++scrolls;
    };
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    QList<qint64> seen;
    for (q.first(); !q.eof(); q.next())
        seen << q.field(0).asInteger();
    EXPECT_EQ(seen, (QList<qint64>{1, 2, 3}));
    q.last();
    EXPECT_EQ(q.field(0).asInteger(), 3);
    const auto mark = q.bookmark();
    q.prior();
    EXPECT_EQ(q.field(0).asInteger(), 2);
    // From ID 2 the first prior() reaches ID 1 and the second runs against the start, which is
    // what sets bof().
    q.prior();
    q.prior();
    EXPECT_TRUE(q.bof());
    // The bookmark was taken on the last row and must lead back there after the cursor has moved
    // away.
    q.gotoBookmark(mark);
    EXPECT_EQ(q.field(0).asInteger(), 3);
    EXPECT_GT(scrolls, 4);
    EXPECT_TRUE(q.locate(QStringLiteral("ID"), 2));
    // recNo() counts from zero, so ID 2, the second row, is 1. The failed search for 99 after it
    // must leave the cursor where it was.
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_FALSE(q.locate(QStringLiteral("ID"), 99));
    EXPECT_EQ(q.recNo(), 1);
}

TEST_P(DbTest, CachedUpdatesApplyWithOldValuesAndCommit) {
    auto q = itemsQuery();
    q->locate(QStringLiteral("ID"), 2);
    q->edit();
    q->fieldByName(QStringLiteral("ID")).setInteger(22); // the key itself changes
    q->fieldByName(QStringLiteral("VALOR")).setFloat(999.99);
    // Before the post the field already reads 22, while oldValue() still gives the key as read;
    // the WHERE of the update depends on it.
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).oldValue().toLongLong(), 2);
    q->post();
    q->append();
    q->fieldByName(QStringLiteral("ID")).setInteger(4);
    q->fieldByName(QStringLiteral("NOME")).setString(QStringLiteral("Novo"));
    // Text given to a date field is read day first: this is 5 March, as the count by ISO date
    // confirms below.
    q->fieldByName(QStringLiteral("DATA")).setString(QStringLiteral("05/03/2026"));
    q->post();
    q->locate(QStringLiteral("ID"), 1);
    // With this the query holds one change of each kind: an update of ID 2, an insert of ID 4 and
    // a delete of ID 1.
    q->deleteRecord();
    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(count(), 3); // nothing reached the database yet

    // Two steps: applyUpdates() writes to the database, then commitUpdates() settles the changes
    // so that none counts as pending.
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(count(QStringLiteral("ID = 22 AND VALOR = 999.99")), 1);
    EXPECT_EQ(count(QStringLiteral("ID = 4 AND DATA = '2026-03-05'")), 1);
    // ID 1 was deleted and ID 2 became 22, so neither key may remain.
    EXPECT_EQ(count(QStringLiteral("ID IN (1, 2)")), 0);
}

// A post that changed nothing stores nothing; a statement that must change a row and finds
// none reports the row as stale and writes nothing; values no field holds come from the owner.
TEST_P(DbTest, UnchangedPostsStoreNothingAndStaleRowsAreReported) {
    auto q = itemsQuery();
    q->locate(QStringLiteral("ID"), 2);
    q->edit();
    q->fieldByName(QStringLiteral("VALOR")).setFloat(1000.00); // the value it had
    q->post();
    EXPECT_FALSE(q->updatesPending());

    // Beyond the key, this statement also demands the name as read and a limit that is no field of
    // the query. With rowRequired set, matching no row counts as an error.
    q->updateObject().modifySql = QStringLiteral(
        "UPDATE KORVA_FIN.ITEM SET VALOR = :VALOR WHERE ID = :OLD_ID AND NOME = :OLD_NOME AND "
        "VALOR < :LIMITE");
    q->updateObject().rowRequired = true;
    // Asked by parameter name for values the row cannot supply; nullopt means the owner does not
    // know the name either.
    q->updateValue = [](const QString& name) -> std::optional<QVariant> {
        if (name == QLatin1String("LIMITE"))
            return QVariant(5000);
        return std::nullopt;
    };
    q->edit();
    q->fieldByName(QStringLiteral("VALOR")).setFloat(1500.00);
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    // 1500 was stored because the name still matched and the value it replaced, 1000, was under
    // the limit of 5000.
    EXPECT_EQ(count(QStringLiteral("ID = 2 AND VALOR = 1500")), 1);

    // Another session renames it: the row as read is gone.
    exec("UPDATE KORVA_FIN.ITEM SET NOME = 'Outro' WHERE ID = 2");
    q->edit();
    q->fieldByName(QStringLiteral("VALOR")).setFloat(2000.00);
    q->post();
    // The query still holds 'Depósito' as the old name while the table says 'Outro', so the update
    // matches no row.
    EXPECT_THROW(q->applyUpdates(), StaleRecordError);
    // The change stays pending after the failure, so the caller can decide what to do with it.
    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(count(QStringLiteral("ID = 2 AND VALOR = 1500")), 1);
}

TEST_P(DbTest, CancelUpdatesRestoresEveryChange) {
    auto q = itemsQuery();
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setString(QStringLiteral("Mudado"));
    q->post();
    q->append();
    q->fieldByName(QStringLiteral("ID")).setInteger(9);
    q->post();
    q->locate(QStringLiteral("ID"), 2);
    q->deleteRecord();
    // One row added and one deleted leave the count at 3, the same as before. The count alone
    // would prove nothing, so the IDs and the edited name are checked after the cancel.
    ASSERT_EQ(q->recordCount(), 3);
    q->cancelUpdates();
    EXPECT_FALSE(q->updatesPending());
    ASSERT_EQ(q->recordCount(), 3);
    QList<qint64> ids;
    for (q->first(); !q->eof(); q->next())
        ids << q->fieldByName(QStringLiteral("ID")).asInteger();
    // The deleted row must return to its old place between 1 and 3, not to the end.
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3}));
    q->first();
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Tarifa"));
}

TEST_P(DbTest, FailedApplyInTransactionLeavesDatabaseAsItWasAndChangesPending) {
    auto q = itemsQuery();
    q->locate(QStringLiteral("ID"), 1);
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setString(QStringLiteral("Alterado"));
    q->post();
    q->append();
    q->fieldByName(QStringLiteral("ID")).setInteger(3); // duplicate key: the insert fails
    q->post();

    // The transaction belongs to the caller here, so a failing apply has to undo its own
    // statements without ending it.
    db().startTransaction();
    exec("INSERT INTO KORVA.LOG (ID, TEXTO) VALUES (1, 'antes')");
    EXPECT_THROW(q->applyUpdates(), DatabaseError);
    EXPECT_TRUE(db().inTransaction());
    EXPECT_TRUE(q->updatesPending());
    // Renaming row 1 is valid by itself; it must still be gone because the insert of the same
    // apply failed.
    EXPECT_EQ(count(QStringLiteral("NOME = 'Alterado'")), 0);
    // The transaction is still usable and keeps the work done before the apply.
    exec("INSERT INTO KORVA.LOG (ID, TEXTO) VALUES (2, 'depois')");
    db().commit();
    Query log(db());
    log.sql().setText(QStringLiteral("SELECT COUNT(*) AS N FROM KORVA.LOG"));
    log.open();
    // Both log rows survive: the one written before the failed apply and the one written after it.
    EXPECT_EQ(log.fieldByName(QStringLiteral("N")).asInteger(), 2);

    // Mending the row lets the same pending changes through.
    q->locate(QStringLiteral("ID"), 3);
    // Two rows of the query hold ID 3 at this point, the original and the appended one. last()
    // settles on the appended row, which is the one to mend.
    q->last();
    q->edit();
    q->fieldByName(QStringLiteral("ID")).setInteger(30);
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    // Row 1 with its new name and the mended row 30: both changes went through in the second
    // apply.
    EXPECT_EQ(count(QStringLiteral("NOME = 'Alterado' OR ID = 30")), 2);
}

TEST_P(DbTest, FailedApplyOutsideTransactionChangesNothing) {
    auto q = itemsQuery();
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setString(QStringLiteral("Alterado"));
    q->post();
    q->append();
    // ID 2 is already in the table, so the primary key refuses the insert.
    q->fieldByName(QStringLiteral("ID")).setInteger(2);
    q->post();
    EXPECT_THROW(q->applyUpdates(), DatabaseError);
    // With no transaction of the caller around it, the failed apply must leave none open, and the
    // valid rename of row 1 must not stay behind.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(QStringLiteral("NOME = 'Alterado'")), 0);
    EXPECT_TRUE(q->updatesPending());
}

TEST_P(DbTest, CommentOnlyUpdateStatementsMakeAnInMemoryTable) {
    Query criteria(db());
    // The condition 1 = 0 yields columns without rows, and the casts give those columns their text
    // type, so the query becomes an empty table to fill from code.
    criteria.sql().add(QStringLiteral("SELECT CAST(' ' AS VARCHAR(2)) AS CONECTOR, "
                                      "CAST(' ' AS VARCHAR(30)) AS CAMPO"));
    criteria.sql().add(QStringLiteral("FROM DUAL WHERE 1 = 0"));
    criteria.setCachedUpdates(true);
    // Three ways of writing a statement that holds nothing but a comment. Applying must accept
    // each of them although there is no table behind the rows.
    criteria.setUpdateObject(UpdateSql{QStringLiteral("/* nothing */"),
                                       QStringLiteral("-- nothing"), QStringLiteral("/**/")});
    criteria.open();
    EXPECT_EQ(criteria.recordCount(), 0);
    ASSERT_EQ(criteria.fieldCount(), 2);
    EXPECT_EQ(criteria.field(1).dataType(), FieldType::String);
    for (const char* campo : {"NOME", "VALOR"}) {
        criteria.append();
        criteria.fieldByName(QStringLiteral("CONECTOR")).setString(QStringLiteral("E"));
        criteria.fieldByName(QStringLiteral("CAMPO")).setString(QString::fromLatin1(campo));
        criteria.post();
    }
    criteria.first();
    criteria.edit();
    criteria.fieldByName(QStringLiteral("CONECTOR")).setString(QStringLiteral("OU"));
    criteria.post();
    criteria.last();
    criteria.deleteRecord();
    criteria.applyUpdates();
    criteria.commitUpdates();
    // Two rows were appended, the first edited and the last deleted; applying and committing keep
    // the surviving row in memory with its edited value.
    ASSERT_EQ(criteria.recordCount(), 1);
    criteria.first();
    EXPECT_EQ(criteria.fieldByName(QStringLiteral("CONECTOR")).asString(), QStringLiteral("OU"));
}

TEST_P(DbTest, EventsFireInOrderAndAbortStopsTheirAction) {
    auto q = itemsQuery();
    QStringList log;
    q->beforeInsert = [&](Query&) {
        log << "beforeInsert";
    };
    // The handler gets the query itself and fills in defaults. It runs between beforeInsert and
    // afterInsert, so the default is in place by the time append() returns.
    q->onNewRecord = [&](Query& self) {
        log << "newRecord";
        self.fieldByName(QStringLiteral("NOME")).setString(QStringLiteral("padrão"));
    };
    q->afterInsert = [&](Query&) {
        log << "afterInsert";
    };
    // Makes the first post fail and the second pass, through the same handler.
    bool refuse = true;
    q->beforePost = [&](Query&) {
        log << "beforePost";
        if (refuse)
            throw Abort();
    };
    q->afterPost = [&](Query&) {
        log << "afterPost";
    };
    q->afterCancel = [&](Query&) {
        log << "afterCancel";
    };

    q->append();
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("padrão"));
    q->fieldByName(QStringLiteral("ID")).setInteger(50);
    // Abort reaches the caller of post() as an exception, and the handlers meant to follow the
    // action do not run.
    EXPECT_THROW(q->post(), Abort);
    EXPECT_EQ(q->state(), DataSetState::Insert); // the user's input stays
    refuse = false;
    q->post();
    EXPECT_EQ(q->state(), DataSetState::Browse);
    q->edit();
    q->cancel();
    // beforePost appears twice, for the refused and the accepted post, but afterPost once. The
    // edit adds no entry because no handler was set for it; its cancel adds the last one.
    EXPECT_EQ(log, (QStringList{"beforeInsert", "newRecord", "afterInsert", "beforePost",
                                "beforePost", "afterPost", "afterCancel"}));

    q->beforeDelete = [](Query&) {
        throw Abort();
    };
    const int before = q->recordCount();
    EXPECT_THROW(q->deleteRecord(), Abort);
    // The refusal came before the delete, so the row is still in the query.
    EXPECT_EQ(q->recordCount(), before);

    Query opened(db());
    opened.sql().setText(QStringLiteral("SELECT ID FROM KORVA_FIN.ITEM"));
    opened.beforeOpen = [](Query&) {
        throw Abort();
    };
    EXPECT_THROW(opened.open(), Abort);
    EXPECT_FALSE(opened.isActive());
}

TEST_P(DbTest, TransactionsCommitRollbackAndRetain) {
    EXPECT_FALSE(db().inTransaction());
    db().startTransaction();
    EXPECT_TRUE(db().inTransaction());
    // Transactions do not nest: a second start is an error and leaves the first one open for the
    // rollback below.
    EXPECT_THROW(db().startTransaction(), DatabaseError);
    exec("DELETE FROM KORVA_FIN.ITEM WHERE ID = 1");
    db().rollback();
    EXPECT_EQ(count(), 3);

    db().startTransaction();
    exec("DELETE FROM KORVA_FIN.ITEM WHERE ID = 1");
    // Commits the work so far and stays in a transaction, so the next delete can still be rolled
    // back separately.
    db().commitRetaining();
    EXPECT_TRUE(db().inTransaction());
    exec("DELETE FROM KORVA_FIN.ITEM WHERE ID = 2");
    db().rollback();
    EXPECT_EQ(count(), 2); // the first delete was committed, the second undone

    {
        // The scope rolls back in its destructor unless told to commit, which also covers leaving
        // the block through an exception.
        TransactionScope scope(db());
        exec("DELETE FROM KORVA_FIN.ITEM");
    } // not committed: rolled back
    EXPECT_EQ(count(), 2);
}

TEST_P(DbTest, FailingStatementInTransactionUndoesOnlyItself) {
    db().startTransaction();
    exec("UPDATE KORVA_FIN.ITEM SET NOME = 'A' WHERE ID = 1");
    // By itself PostgreSQL refuses further statements in a transaction once one has failed. The
    // update after this line must nevertheless work, and the one before it must survive the
    // commit.
    EXPECT_THROW(exec("INSERT INTO KORVA_FIN.ITEM (ID) VALUES (1)"), DatabaseError);
    exec("UPDATE KORVA_FIN.ITEM SET NOME = 'B' WHERE ID = 2");
    db().commit();
    EXPECT_EQ(count(QStringLiteral("NOME IN ('A', 'B')")), 2);
}

TEST_P(DbTest, TransactionSpansSchemas) {
    db().startTransaction();
    exec("INSERT INTO KORVA.LOG (ID, TEXTO) VALUES (1, 'x')");
    exec("DELETE FROM KORVA_FIN.ITEM");
    // The insert went to one schema and the delete to the other; a single rollback has to undo
    // both, leaving 3 items and an empty log.
    db().rollback();
    EXPECT_EQ(count(), 3);
    Query log(db());
    log.sql().setText(QStringLiteral("SELECT COUNT(*) AS N FROM KORVA.LOG"));
    log.open();
    EXPECT_EQ(log.field(0).asInteger(), 0);
}

TEST_P(DbTest, DialectTextsWorkOnTheEngine) {
    const Dialect& d = db().dialect();
    // Sequences
    if (GetParam() == Engine::SQLite) {
        // SQLite has no sequences, so a row per sequence holds its last value, under the name
        // without its schema. Starting from 0, the first value handed out is 1.
        exec("CREATE TABLE KORVA_FIN.SEQUENCIA (NOME VARCHAR(60) PRIMARY KEY, VALOR INTEGER)");
        exec("INSERT INTO KORVA_FIN.SEQUENCIA VALUES ('SEQ_ITEM', 0)");
    } else {
        exec("CREATE SEQUENCE KORVA_FIN.SEQ_ITEM");
    }
    // Opening the query is what advances the sequence, so two openings must give 1 and then 2.
    for (qint64 expected : {1, 2}) {
        Query s(db());
        s.sql().setText(d.nextSequenceValueSql(QStringLiteral("KORVA_FIN.SEQ_ITEM")));
        s.open();
        EXPECT_EQ(s.fieldByName(QStringLiteral("SEQUENCIAL")).asInteger(), expected);
    }
    Query missing(db());
    missing.sql().setText(d.nextSequenceValueSql(QStringLiteral("KORVA_FIN.SEQ_NADA")));
    // An unknown sequence may end in an error or in an empty result, depending on the engine; what
    // must not come back is a number.
    bool gotValue = false;
    try {
        missing.open();
        gotValue = !missing.isEmpty();
    } catch (const DatabaseError&) {
    }
    EXPECT_FALSE(gotValue);

    Query q(db());
    q.sql().add(QStringLiteral("SELECT ") + d.serverClockExpression() +
                QStringLiteral(" AS AGORA,"));
    // A half that must round up to 2.68. As a binary double 2.675 lies slightly below that half,
    // so plain rounding would give 2.67.
    q.sql().add(d.roundAmount(QStringLiteral("2.675")) + QStringLiteral(" AS R1,"));
    q.sql().add(d.truncateDate(QStringLiteral("MOMENTO")) + QStringLiteral(" AS DIA,"));
    // SQLite's built-in UPPER and LOWER change ASCII letters alone; the accented ones must follow
    // here on both engines.
    q.sql().add(QStringLiteral("UPPER('ação pão') AS U, LOWER('ÁGUA') AS L"));
    q.sql().add(QStringLiteral("FROM KORVA_FIN.ITEM WHERE DATA = ") +
                d.toDate(QStringLiteral("'02-03-2026'")));
    // Done before the query opens, so that truncating has a time of day to remove: 2 March 17:45
    // must read as 2 March.
    exec("UPDATE KORVA_FIN.ITEM SET MOMENTO = '2026-03-02 17:45:00' WHERE ID = 2");
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // The clock may arrive as day-first text or as a date-time, so the text form is tried first
    // and the typed reading is the fallback.
    const QDateTime now = QDateTime::fromString(q.fieldByName(QStringLiteral("AGORA")).asString(),
                                                QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QDateTime clock =
        now.isValid() ? now : q.fieldByName(QStringLiteral("AGORA")).asDateTime();
    // Two minutes either way allow for a slow run, while an answer in another zone, off by at
    // least a quarter of an hour, still fails.
    EXPECT_LT(std::abs(clock.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(q.fieldByName(QStringLiteral("R1")).asMoney().cents(), 268);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DIA")).asDate(), QDate(2026, 3, 2));
    EXPECT_EQ(q.fieldByName(QStringLiteral("U")).asString(), QStringLiteral("AÇÃO PÃO"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("L")).asString(), QStringLiteral("água"));

    Query badDate(db());
    badDate.sql().setText(QStringLiteral("SELECT ") + d.toDate(QStringLiteral("'31-02-2026'")) +
                          QStringLiteral(" AS D FROM DUAL"));
    // 31 February must be refused, not carried over into March.
    EXPECT_THROW(badDate.open(), DatabaseError);
}

TEST_P(DbTest, LikeIsCaseSensitiveAndDoubleQuotesAreIdentifiers) {
    // SQLite's own LIKE ignores the case of ASCII letters by default, which would make this 1.
    EXPECT_EQ(count(QStringLiteral("NOME LIKE 'tar%'")), 0);
    EXPECT_EQ(count(QStringLiteral("NOME LIKE 'Tar%'")), 1);
    // By default SQLite may read an unknown name in double quotes as a text. Here it has to fail
    // as a missing column, as on PostgreSQL.
    EXPECT_THROW(count(QStringLiteral("NOME = \"Tarifa\"")), DatabaseError);
}

TEST_P(DbTest, DisplayFormatsAndTextForms) {
    auto q = itemsQuery();
    // A field follows the cursor: the same reference gives 1000 on row 2 and 250,75 on row 3.
    Field& valor = q->fieldByName(QStringLiteral("VALOR"));
    valor.setDisplayFormat(QStringLiteral("###,###,##0.00"));
    q->locate(QStringLiteral("ID"), 2);
    // The format is written with comma for thousands and dot for decimals, and the result comes
    // out the other way round. asString() ignores the format and drops decimals that are zero.
    EXPECT_EQ(valor.displayText(), QStringLiteral("1.000,00"));
    EXPECT_EQ(valor.asString(), QStringLiteral("1000"));
    q->locate(QStringLiteral("ID"), 3);
    EXPECT_EQ(valor.asString(), QStringLiteral("250,75"));
    valor.setDisplayLabel(QStringLiteral("Valor"));
    // Settings survive a reopening of the same columns.
    q->close();
    q->open();
    EXPECT_EQ(q->fieldByName(QStringLiteral("VALOR")).displayFormat(),
              QStringLiteral("###,###,##0.00"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("VALOR")).displayLabel(), QStringLiteral("Valor"));
}

TEST_P(DbTest, EditingSqlLinesKeepsParameterValuesOfTheSameName) {
    Query q(db());
    q.sql().add(QStringLiteral("SELECT ID FROM KORVA_FIN.ITEM WHERE ID >= :MIN"));
    q.param(QStringLiteral("MIN")).setInteger(2);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    // Adding a line changes the set of parameters: NOME is new and MIN must keep its 2. Had it
    // been lost, ID >= NULL would match nothing; kept, it leaves rows 2 and 3, and the name
    // removes row 3.
    q.sql().add(QStringLiteral("AND NOME <> :NOME"));
    EXPECT_FALSE(q.isActive()); // editing the text closes the query
    q.param(QStringLiteral("NOME")).setString(QStringLiteral("Cheque"));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_P(DbTest, QuotedAliasesKeepTheirFormPlainNamesReadInUpperCase) {
    Query q(db());
    // One quoted alias with an accent and a space, and one plain name in lower case. PostgreSQL
    // would report the plain one as nome, and the layer has to give NOME on both engines.
    q.sql().setText(QStringLiteral("SELECT ID AS \"Número Conta\", nome FROM KORVA_FIN.ITEM"));
    q.open();
    EXPECT_EQ(q.field(0).fieldName(), QStringLiteral("Número Conta"));
    EXPECT_EQ(q.field(0).displayLabel(), QStringLiteral("Número Conta"));
    EXPECT_EQ(q.field(1).fieldName(), QStringLiteral("NOME"));
    // The quoted form is kept for display, but looking it up still ignores case.
    EXPECT_NE(q.findField(QStringLiteral("número conta")), nullptr);
}

TEST_P(DbTest, CloseDataSetsClosesEveryQuery) {
    Query a(db()), b(db());
    a.sql().setText(QStringLiteral("SELECT ID FROM KORVA_FIN.ITEM"));
    b.sql().setText(QStringLiteral("SELECT NOME FROM KORVA_FIN.ITEM"));
    a.open();
    b.open();
    db().closeDataSets();
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    // The queries were closed, not detached: they keep their text and can be opened again.
    a.open();
    EXPECT_EQ(a.recordCount(), 3);
}

// A forward-only scan keeps one row: its texts must neither pile up nor outlive the row, and
// every kind of value must read as in a buffered query, NULLs between values included.
TEST_P(DbTest, ForwardOnlyScanReadsLikeABufferedOne) {
    exec("DELETE FROM KORVA_FIN.ITEM");
    Query ins(db());
    ins.sql().setText(QStringLiteral("INSERT INTO KORVA_FIN.ITEM (ID, NOME, VALOR, DATA) "
                                     "VALUES (:ID, :NOME, :VALOR, :DATA)"));
    for (int i = 1; i <= 3000; ++i) {
        ins.param(QStringLiteral("ID")).setInteger(i);
        // Each third row gets a null name, and the others vary in length through up to 15 trailing
        // letters that take two bytes in UTF-8. The statement is reused, so without clear() row 3
        // would carry the text of row 2.
        if (i % 3 != 0)
            ins.param(QStringLiteral("NOME"))
                .setString(QStringLiteral("Depósito %1 ").arg(i) + QString(i % 16, QChar(u'ç')));
        else
            ins.param(QStringLiteral("NOME")).clear();
        // Cents that differ per row: row 1 is 1.01 and row 3000 is 3030.00.
        ins.param(QStringLiteral("VALOR")).setMoney(Money::fromCents(i * 101));
        ins.param(QStringLiteral("DATA")).setDate(QDate(2026, 1, 1).addDays(i));
        ins.execSql();
    }
    const QString sql =
        QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM KORVA_FIN.ITEM ORDER BY ID");
    Query buffered(db()), scan(db());
    buffered.sql().setText(sql);
    scan.sql().setText(sql);
    scan.setUniDirectional(true);
    buffered.open();
    scan.open();
    int rows = 0;
    // Both queries advance in step, so each row of the scan is compared with its buffered twin
    // while the scan still holds it.
    for (; !scan.eof(); scan.next(), buffered.next(), ++rows) {
        ASSERT_FALSE(buffered.eof());
        for (int c = 0; c < 4; ++c)
            ASSERT_EQ(scan.field(c).value(), buffered.field(c).value()) << "row " << rows;
        // Checked against the rule that wrote the rows as well, since two queries wrong in the
        // same way would agree. Here rows counts from 0, so index 2 is ID 3, a null.
        ASSERT_EQ(scan.field(1).isNull(), (rows + 1) % 3 == 0);
    }
    EXPECT_EQ(rows, 3000);
    // The last row is ID 3000, a multiple of 3, so its name is null and reads as empty text.
    EXPECT_EQ(buffered.fieldByName(QStringLiteral("NOME")).asString(), QString());
}

// An expression has no declared type: a whole first value must not make the later ones whole.
TEST_P(DbTest, ExpressionWithWholeFirstValueKeepsLaterFractions) {
    exec("DELETE FROM KORVA_FIN.ITEM");
    // The first value doubled is 2, a whole number. The second is 80.19 doubled, 160.38, which
    // would lose its cents if the first row settled the column as whole.
    const std::vector<qint64> cents = {100, 8019, 500, 1, 12345};
    Query ins(db());
    ins.sql().setText(
        QStringLiteral("INSERT INTO KORVA_FIN.ITEM (ID, VALOR) VALUES (:ID, :VALOR)"));
    for (std::size_t i = 0; i < cents.size(); ++i) {
        ins.param(QStringLiteral("ID")).setInteger(qint64(i + 1));
        ins.param(QStringLiteral("VALOR")).setMoney(Money::fromCents(cents[i]));
        ins.execSql();
    }
    // Both ways of reading are tried, as a forward-only scan cannot look ahead at later rows to
    // choose a type.
    for (bool forwardOnly : {false, true}) {
        Query q(db());
        q.sql().setText(
            QStringLiteral("SELECT VALOR * 2 AS DOBRO FROM KORVA_FIN.ITEM ORDER BY ID"));
        q.setUniDirectional(forwardOnly);
        q.open();
        std::size_t row = 0;
        for (; !q.eof(); q.next(), ++row)
            EXPECT_DOUBLE_EQ(q.field(0).asFloat() * 100, double(cents[row] * 2))
                << "row " << row << (forwardOnly ? " forward-only" : " buffered");
        EXPECT_EQ(row, cents.size());
        if (!forwardOnly) {
            EXPECT_EQ(q.field(0).dataType(), FieldType::Float);
        }
    }
}

// Rows written in bulk read back as set and in order, over more than one batch: nulls, a column
// left unset, and texts with what the engine's bulk form escapes. A failing batch throws and
// the caller's transaction rolls back whole.
TEST_P(DbTest, BulkInsertWritesEveryRowAsSet) {
    exec("DELETE FROM KORVA_FIN.ITEM");
    // In PostgreSQL's COPY text form tab and line break separate values and rows, \N stands for
    // NULL and \. ends the data. All of these have to come back as ordinary text.
    const QString texts[] = {QStringLiteral("Tab\there"),
                             QStringLiteral("Line\nbreak\r"),
                             QStringLiteral("Back\\slash \\N"),
                             QStringLiteral("Ação"),
                             QString(),
                             QStringLiteral("\\.")};
    // Null for two reasons: rows with i % 7 == 3, where the column is not set at all, and rows
    // that draw the null entry of the list, such as i = 4, where a null is set.
    const auto text = [&texts](int i) {
        return i % 7 == 3 ? QString() : texts[i % 6];
    };
    // Alternates the sign so that negative amounts are covered: row 1 is -37 cents, row 2 is 79.
    const auto cents = [](int i) {
        return i % 2 ? -qint64(i) * 37 : qint64(i) * 37 + 5;
    };
    // Each fifth row has no date; the others stay within 400 days of 1 January 2026.
    const auto date = [](int i) {
        return i % 5 ? QDate(2026, 1, 1).addDays(i % 400) : QDate();
    };
    constexpr int kRows = 30000;
    const QStringList columns{QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("VALOR"),
                              QStringLiteral("DATA")};
    db().startTransaction();
    {
        BulkInsert bulk(db(), QStringLiteral("KORVA_FIN.ITEM"), columns);
        for (int i = 0; i < kRows; ++i) {
            bulk.setInteger(0, i);
            // Skipping the call is the case under test: row 3 must come back null and not repeat
            // the text set for row 2.
            if (i % 7 != 3)
                bulk.setString(1, text(i));
            bulk.setMoney(2, Money::fromCents(cents(i)));
            bulk.setDate(3, date(i));
            bulk.addRow();
        }
        // Called before the object goes away and before the commit, so that rows not yet sent are
        // written and any failure surfaces here.
        bulk.finish();
    }
    db().commit();
    Query q(db());
    q.setUniDirectional(true);
    q.sql().setText(QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM KORVA_FIN.ITEM ORDER BY ID"));
    int i = 0;
    for (q.open(); !q.eof(); q.next(), ++i) {
        ASSERT_EQ(q.field(0).asInteger(), i);
        // The expected text is empty exactly where the column should be null, so a null stored as
        // empty text fails here although asString() would read the same.
        ASSERT_EQ(q.field(1).isNull(), text(i).isEmpty()) << i;
        ASSERT_EQ(q.field(1).asString(), text(i)) << i;
        ASSERT_EQ(q.field(2).asMoney().cents(), cents(i)) << i;
        ASSERT_EQ(q.field(3).asDate(), date(i)) << i;
    }
    EXPECT_EQ(i, kRows);
    q.close();

    db().startTransaction();
    // The whole block is watched, because the duplicate may be reported by addRow() or only by
    // finish(), once the batch is sent. ID 30000 is free and ID 7 is not.
    EXPECT_THROW(
        {
            BulkInsert again(db(), QStringLiteral("KORVA_FIN.ITEM"), columns);
            again.setInteger(0, kRows);
            again.addRow();
            again.setInteger(0, 7); // taken
            again.addRow();
            again.finish();
        },
        DatabaseError);
    db().rollback();
    // The valid row of the failed batch is gone as well.
    EXPECT_EQ(count(), kRows);
}

// Date-times come back as the instant they name and with the wall clock of this machine's zone:
// fractions to the millisecond, and on PostgreSQL a value with an offset of another zone.
TEST_P(DbTest, DateTimesReadBackAsTheSameInstant) {
    const QDateTime written(QDate(2026, 1, 2), QTime(3, 4, 5, 678));
    Query ins(db());
    ins.sql().setText(
        QStringLiteral("INSERT INTO KORVA_FIN.ITEM (ID, MOMENTO) VALUES (:ID, :MOMENTO)"));
    ins.param(QStringLiteral("ID")).setInteger(10);
    ins.param(QStringLiteral("MOMENTO")).setDateTime(written);
    ins.execSql();
    // One second before midnight at the end of a month, so even a small shift of zone would move
    // the date as well as the time.
    exec("INSERT INTO KORVA_FIN.ITEM (ID, MOMENTO) VALUES (11, '2025-07-31 23:59:59')");
    const bool pg = GetParam() == Engine::PostgreSQL;
    for (bool forwardOnly : {false, true}) {
        Query q(db());
        q.setUniDirectional(forwardOnly);
        // PostgreSQL supplies a typed value with an offset, SQLite the same moment as ISO text;
        // both must be read as one instant.
        q.sql().setText(
            QStringLiteral("SELECT MOMENTO, %1 AS COM_FUSO FROM KORVA_FIN.ITEM WHERE ID >= 10 "
                           "ORDER BY ID")
                .arg(pg ? QStringLiteral("TIMESTAMPTZ '2026-01-02 03:04:05.5+03:30'")
                        : QStringLiteral("'2026-01-02T03:04:05.5+03:30'")));
        q.open();
        const QDateTime first = q.field(0).asDateTime();
        EXPECT_EQ(first, written);
        // Date-times compare equal when they name the same instant, whatever their zone, so the
        // wall clock is checked on its own. The text form after it leaves out the milliseconds.
        EXPECT_EQ(first.time(), written.time());
        EXPECT_EQ(q.field(0).asString(), QStringLiteral("02/01/2026 03:04:05"));
        // An offset of 3 h 30 min is 12600 seconds, so this is 23:34:05.5 UTC on 1 January.
        const QDateTime zoned(QDate(2026, 1, 2), QTime(3, 4, 5, 500), Qt::OffsetFromUTC,
                              3 * 3600 + 1800);
        EXPECT_EQ(q.field(1).asDateTime(), zoned);
        EXPECT_EQ(q.field(1).asDateTime().time(), zoned.toLocalTime().time());
        q.next();
        EXPECT_EQ(q.field(0).asDateTime(), QDateTime(QDate(2025, 7, 31), QTime(23, 59, 59)));
        EXPECT_EQ(q.field(0).asDate(), QDate(2025, 7, 31));
    }
}

// GoogleTest pairs tests with engines when the run starts, so the DbTest cases defined after this
// line are covered too. The second argument puts the engine's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, DbTest, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

TEST(Database, OwnSqliteConnectionRunsAfterConnect) {
    // Declared before the database so that it outlives it: the folder is removed when it goes out
    // of scope.
    QTemporaryDir dir;
    Database db(QStringLiteral("OWN_SQLITE"));
    // Parameters are KEY=value texts. For SQLite the server name is a folder, and the connection
    // puts korva_fin.db in it.
    db.setParams({QStringLiteral("DRIVER NAME=SQLITE"), QStringLiteral("SERVER NAME=") + dir.path(),
                  QStringLiteral("DEFAULT COMPANY=7")});
    int calls = 0;
    db.afterConnect = [&](Database& self) {
        ++calls;
        EXPECT_EQ(self.param(QStringLiteral("default company")), QStringLiteral("7"));
    };
    // Finds its database by the name given above instead of a reference. There is no explicit
    // connect in this test: opening the query brings it about, and afterConnect runs once.
    Query q(QStringLiteral("OWN_SQLITE"));
    q.sql().setText(QStringLiteral("SELECT 1 AS UM FROM DUAL"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("korva_fin.db"))));
    db.close();
    // Closing the database also closes the queries that use it.
    EXPECT_FALSE(q.isActive());
}

// A statement prepared and dropped without running leaves the open transaction usable; a bulk
// statement binds by position and stores what a query reads back.
TEST_P(DbTest, BulkStatementAndUnrunStatementsKeepTheTransaction) {
    exec("DELETE FROM KORVA_FIN.ITEM");
    db().startTransaction();
    {
        // Prepared with its parameter unset and dropped again inside the transaction, like the
        // statement below it; the inserts that follow must still work.
        Query unused(db());
        unused.sql().setText(QStringLiteral("SELECT NOME FROM KORVA_FIN.ITEM WHERE ID = :ID"));
        unused.prepare();
        BulkStatement neverRun(db(), QStringLiteral("DELETE FROM KORVA_FIN.ITEM"));
    }
    {
        BulkStatement ins(db(), QStringLiteral("INSERT INTO KORVA_FIN.ITEM (ID, NOME, VALOR, DATA)"
                                               " VALUES (:ID, :NOME, :VALOR, :DATA)"));
        // Positions count from 0 in the order the names appear, and names ignore case. An unknown
        // name gives -1, where Query's param() throws.
        ASSERT_EQ(ins.indexOf(QStringLiteral("valor")), 2);
        EXPECT_EQ(ins.indexOf(QStringLiteral("NADA")), -1);
        for (int i = 1; i <= 3; ++i) {
            ins.setInteger(0, i);
            // A null text in row 2 and an invalid date in row 3 become NULL. Each round sets all
            // four positions again, since the same statement is run three times.
            ins.setString(1, i == 2 ? QString() : QStringLiteral("Tarifa nº %1").arg(i));
            ins.setMoney(2, Money::fromCents(i * 1001));
            ins.setDate(3, i == 3 ? QDate() : QDate(2026, 12, i));
            // Returns the number of rows the statement touched.
            EXPECT_EQ(ins.execute(), 1);
        }
    }
    db().commit();
    Query q(db());
    q.sql().setText(QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM KORVA_FIN.ITEM ORDER BY ID"));
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("Tarifa nº 1"));
    EXPECT_EQ(q.field(2).asMoney(), Money::fromCents(1001));
    EXPECT_EQ(q.field(3).asDate(), QDate(2026, 12, 1));
    q.next();
    EXPECT_TRUE(q.field(1).isNull());
    q.next();
    EXPECT_TRUE(q.field(3).isNull());
    EXPECT_EQ(q.field(2).asMoney(), Money::fromCents(3003));
}

// Many short texts bound in one statement each keep their own value (the buffers that hold
// them must not move while later ones are bound).
TEST_P(DbTest, BulkStatementKeepsEveryBoundText) {
    QStringList names;
    for (int i = 0; i < 20; ++i)
        names << QStringLiteral(":T%1").arg(i);
    // Twenty parameters joined into one column: :T0 || :T1 and so on. If any text were overwritten
    // or mixed up before the statement ran, the joined result would differ.
    BulkStatement ins(db(), QStringLiteral("INSERT INTO KORVA_FIN.ITEM (ID, NOME) VALUES (1, ") +
                                names.join(QStringLiteral(" || ")) + QStringLiteral(")"));
    // SetUp already wrote a row with ID 1, so it has to go before the insert runs; preparing the
    // insert earlier does no harm.
    exec("DELETE FROM KORVA_FIN.ITEM");
    QString expected;
    for (int i = 0; i < 20; ++i) {
        // Letters a to t, with an extra ç on each third, so that lengths vary. That makes 27
        // characters, within the 30 the column holds.
        const QString t = QString(QChar(u'a' + i)) + (i % 3 == 0 ? QStringLiteral("ç") : QString());
        ins.setString(i, t);
        expected += t;
    }
    ins.execute();
    Query q(db());
    q.sql().setText(QStringLiteral("SELECT NOME FROM KORVA_FIN.ITEM"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), expected);
}

// A query over a program's rows builds them afresh at every opening and reads them as it reads
// a statement's: typed fields, browsing both ways, forward-only scans.
TEST_P(DbTest, QueryReadsAProgramsRowsAfreshAtEveryOpening) {
    // Produces the numbers from 0 up to count, not included. The count can be changed between
    // openings to show that rows are made anew.
    struct Numbers : RowSource {
        int runs = 0, count = 0, next_ = 0;
        std::vector<Column> cols{{QStringLiteral("n"), FieldType::Integer},
                                 {QStringLiteral("Texto"), FieldType::String, 10}};
        // Called at each opening; resetting the position here is what lets a second opening start
        // again from 0.
        void run() override {
            ++runs;
            next_ = 0;
        }
        const std::vector<Column>& columns() const override { return cols; }
        // Fills one row, whose cells lie side by side from the given index, one per column.
        // Returning false ends the rows and writes nothing.
        bool next(CellStore& cells, std::size_t at) override {
            if (next_ >= count)
                return false;
            cells.setInteger(at, next_);
            // Even rows leave their second cell untouched, and the query must then read it as
            // null.
            if (next_ % 2 != 0)
                cells.setText(at + 1, QStringLiteral("Número %1").arg(next_));
            ++next_;
            return true;
        }
    };
    auto source = std::make_shared<Numbers>();
    source->count = 3;
    Query q(db());
    q.setRowSource(source);
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).dataType(), FieldType::Integer);
    EXPECT_EQ(q.fieldByName(QStringLiteral("TEXTO")).size(), 10);
    q.last();
    // Rows are 0, 1 and 2. The last is even, hence without text, and the one before it carries its
    // own number in the text.
    EXPECT_EQ(q.field(0).asInteger(), 2);
    EXPECT_TRUE(q.field(1).isNull());
    q.prior();
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("Número 1"));

    source->count = 5;
    q.close();
    q.setUniDirectional(true);
    q.open();
    int rows = 0;
    for (; !q.eof(); q.next())
        EXPECT_EQ(q.field(0).asInteger(), rows++);
    EXPECT_EQ(rows, 5);
    // One run per opening; moving back and forth in the first did not ask the source again.
    EXPECT_EQ(source->runs, 2);
}

// A source that keeps its rows is read in place: the same values browsing both ways and through
// the grid's reading, a change copies its row into the query first and a cancel puts the
// source's values back, and closing the query lets the source free its rows.
TEST_P(DbTest, QueryReadsTheRowsASourceKeepsInPlace) {
    // Holds its rows itself and hands out cells on request. Texts are lent as pointers into these
    // strings, so they must stay unchanged while a query reads them.
    struct Kept : RowSource {
        std::vector<std::string> texts; // each a 4-byte length, then the bytes
        std::vector<Column> cols{{QStringLiteral("n"), FieldType::Integer},
                                 {QStringLiteral("texto"), FieldType::String}};
        int released = 0;
        void run() override {
            // Cleared first, so that another run replaces the rows and does not add to them.
            texts.clear();
            for (const char* t : {"um", "dois", "três"}) {
                // The length counts UTF-8 bytes, not letters: "três" is 5. It is copied in front
                // of the text in the machine's own byte order.
                const auto n = std::uint32_t(std::strlen(t));
                std::string prefixed(sizeof n, '\0');
                std::memcpy(prefixed.data(), &n, sizeof n);
                texts.push_back(prefixed + t);
            }
        }
        const std::vector<Column>& columns() const override { return cols; }
        bool next(CellStore&, std::size_t) override {
            // A source that keeps its rows must not be asked to copy them, so reaching this point
            // fails the test.
            ADD_FAILURE() << "a kept row was copied";
            return false;
        }
        bool keepsRows() const override { return true; }
        std::size_t rowCount() const override { return texts.size(); }
        // The number is the row times ten: 0, 10, 20. Row 1 reports null although "dois" is stored
        // for it, and the other rows point straight at their prefixed text.
        void readCell(std::size_t row, std::size_t column, Cell& c) const override {
            if (column == 0) {
                c.i = qint64(row) * 10;
                c.kind = CellKind::Integer;
            } else if (row == 1) {
                c.kind = CellKind::Null;
            } else {
                c.text = texts[row].data();
                c.kind = CellKind::Text;
            }
        }
        void release() override { ++released; }
    };
    auto source = std::make_shared<Kept>();
    Query q(db());
    q.setRowSource(source);
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    q.last();
    EXPECT_EQ(q.field(0).asInteger(), 20);
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("três"));
    q.prior();
    EXPECT_TRUE(q.field(1).isNull());
    // Reads by row and column without moving the cursor, which stays on row 1.
    EXPECT_EQ(q.valueAt(0, 1), QVariant(QStringLiteral("um")));
    // Two fields of one row read at once keep their own values.
    q.first();
    const Field& n = q.field(0);
    const Field& text = q.field(1);
    EXPECT_EQ(text.textBytes(), QByteArrayView("um"));
    EXPECT_EQ(n.asInteger(), 0);

    q.edit();
    // Only one cell changes; the other must still read 0 from the row now copied into the query.
    q.field(1).setValue(QStringLiteral("outro"));
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("outro"));
    EXPECT_EQ(q.field(0).asInteger(), 0);
    q.cancel();
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("um"));
    // Another row, untouched by the edit, still reads from the source.
    EXPECT_EQ(q.valueAt(2, 0), QVariant(qlonglong(20)));

    q.close();
    EXPECT_EQ(source->released, 1);
}

// Each value comes back as the variant type it was stored as, through changes of kind in one
// cell, a text longer than a chunk of the text store, and a rewind of the texts.
TEST(CellStore, ValuesReadBackAsStored) {
    // 307200 letters of two bytes each, 614400 bytes in all, to exceed a chunk of the text store.
    const QString longText(300 * 1024, QChar(u'é'));
    // Includes pairs that are easily confused: a null date and no value at all, an empty text,
    // true, 5 and -7 as three different types, and an offset with odd seconds from 1890.
    const QVariant values[] = {
        QVariant(qlonglong(-7)),
        QVariant(12.5),
        QVariant(QDate(2026, 12, 15)),
        QVariant(QDate()),
        QVariant(true),
        QVariant(QStringLiteral("Ação")),
        QVariant(QString(QStringLiteral(""))),
        QVariant(longText),
        QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
        QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6), Qt::OffsetFromUTC, -3 * 3600)),
        QVariant(QDateTime(QDate(1890, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC,
                           -(3 * 3600 + 6 * 60 + 28))),
        QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::UTC)),
        QVariant(QByteArray("\0\1", 2)),
        QVariant(int(5)),
        QVariant()};
    CellStore store;
    const std::size_t row = store.allocate(2);
    for (const QVariant& v : values) {
        for (const QVariant& before : values) {
            // Each value is stored over each other one, with the neighbouring cell filled in
            // between. The last check shows that overwriting the first cell did not disturb the
            // second.
            store.set(row, before);
            store.set(row + 1, v);
            store.set(row, v);
            EXPECT_EQ(store.get(row), v) << v.typeName() << " after " << before.typeName();
            // Variants of different number types can compare equal, so the type is checked
            // separately. The same goes for date-times below, whose comparison ignores the offset.
            EXPECT_EQ(store.get(row).typeId(), v.typeId());
            if (v.typeId() == QMetaType::QDateTime) {
                EXPECT_EQ(store.get(row).toDateTime().offsetFromUtc(),
                          v.toDateTime().offsetFromUtc());
            }
            EXPECT_EQ(store.get(row + 1), v);
        }
    }
    store.set(row, QVariant(QStringLiteral("antes")));
    // Lets the store reuse its text space, so a text stored earlier is not read after this; a new
    // one must store and read normally.
    store.rewindTexts();
    store.set(row, QVariant(QStringLiteral("depois")));
    EXPECT_EQ(store.get(row).toString(), QStringLiteral("depois"));
}

// The engines' text of dates and date-times, read in place; anything else is refused, for the
// caller's general path.
TEST(IsoText, TimestampsOfTheEnginesAreReadAndOthersRefused) {
    // A missing offset and an offset of zero are different results: the text with Z gives 0, a
    // text without a zone gives none.
    struct Case {
        const char* text;
        bool ok;
        QTime time;
        std::optional<int> offset;
    };
    // Fractions are cut to milliseconds, .123456 to 123, and a short one is scaled, .5 to 500. The
    // offset -03:06:28 is -11188 seconds. Refused are impossible dates and hours, single-digit
    // seconds or offsets, trailing words and day-first dates.
    const Case cases[] = {
        {"2026-12-15", true, QTime(0, 0), std::nullopt},
        {"2026-12-15 10:20", true, QTime(10, 20), std::nullopt},
        {"2026-12-15 10:20:30", true, QTime(10, 20, 30), std::nullopt},
        {"2026-12-15T10:20:30.123456", true, QTime(10, 20, 30, 123), std::nullopt},
        {"2026-12-15 10:20:30.5", true, QTime(10, 20, 30, 500), std::nullopt},
        {"2026-12-15 10:20:30+03", true, QTime(10, 20, 30), 3 * 3600},
        {"2026-12-15 10:20:30.25-03:30", true, QTime(10, 20, 30, 250), -(3 * 3600 + 1800)},
        {"2026-12-15 10:20:30-03:06:28", true, QTime(10, 20, 30), -(3 * 3600 + 6 * 60 + 28)},
        {"2026-12-15 10:20:30Z", true, QTime(10, 20, 30), 0},
        {"2026-12-15 10:20:30 BC", false, {}, std::nullopt},
        {"2026-12-15 25:20:30", false, {}, std::nullopt},
        {"2026-02-30 10:20:30", false, {}, std::nullopt},
        {"2026-12-15 10:20:3", false, {}, std::nullopt},
        {"2026-12-15 10:20:30+3", false, {}, std::nullopt},
        {"15/12/2026 10:20:30", false, {}, std::nullopt},
        {"infinity", false, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The length is passed along with the text.
        const auto stamp = isoTimestamp(c.text, qsizetype(std::strlen(c.text)));
        ASSERT_EQ(stamp.has_value(), c.ok) << c.text;
        if (!stamp)
            continue;
        EXPECT_EQ(stamp->date, QDate(2026, 12, 15)) << c.text;
        EXPECT_EQ(stamp->time, c.time) << c.text;
        EXPECT_EQ(stamp->offsetSeconds, c.offset) << c.text;
    }
}

// In a zone that changed its offset (daylight time until 2019), every wall-clock time of two
// years, the hours around each change among them, names the instant and the wall clock Qt's own
// local time gives; so does an instant placed by an offset.
TEST(IsoText, LocalDateTimeAgreesWithQtsLocalTimeAcrossChangesOfOffset) {
    // Kept so that the zone can be put back for the tests that run after this one.
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // Makes the C library read the changed TZ.
    tzset();
    int checked = 0;
    // A thread of its own: the zone is looked up once per thread.
    std::thread([&checked] {
        // Steps of 3 h 7 min drift through the hours and minutes, so the changes of offset are met
        // at varied times of day. Two years give about 5600 steps.
        for (QDateTime at(QDate(2017, 6, 1), QTime(0, 30)); at.date() < QDate(2019, 6, 1);
             at = at.addSecs(3 * 3600 + 7 * 60)) {
            const QDateTime wall(at.date(), at.time());
            const QDateTime read = localDateTime(at.date(), at.time());
            EXPECT_EQ(read, wall) << wall.toString(Qt::ISODate).toStdString();
            // Equal instants can still show different wall clocks, hence the second comparison.
            EXPECT_EQ(read.time(), wall.time()) << wall.toString(Qt::ISODate).toStdString();
            // Five hours behind UTC is not an offset this zone has in these years, so the result
            // must really be converted to local time.
            IsoTimestamp zoned{at.date(), at.time(), -5 * 3600};
            const QDateTime instant(at.date(), at.time(), Qt::OffsetFromUTC, -5 * 3600);
            EXPECT_EQ(localDateTime(zoned), instant);
            EXPECT_EQ(localDateTime(zoned).time(), instant.toLocalTime().time());
            ++checked;
        }
    }).join();
    // A variable that was not set is removed again; setting it to an empty text would not be the
    // same. The thread has been joined by now, so it does not see the zone change.
    if (before.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", before);
    tzset();
    // Guards against a loop that ends early and so compares too little.
    EXPECT_GT(checked, 5000);
}

} // namespace
