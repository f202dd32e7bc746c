/*
 * Checks that a write based on rows read earlier is refused with StaleRecordError once another
 * session has changed the statement. Two tables of cases run on each test engine: StaleSummary
 * edits or deletes the statement itself, StaleItems inserts, edits or deletes one of its items.
 * Both follow the same order: store the rows, open a query with cached updates, let OtherSession
 * act, apply the cached change, then compare the database with what the case expects. The order
 * matters, because a change made before the query opens would simply be read as current.
 */
#include "platform/db/DatabaseError.h"
#include "platform/db/Transaction.h"
#include "statement/ExtratoItemSql.h"
#include "statement/StatementSql.h"
#include "statement/tests/OtherSession.h"
#include "statement/tests/StatementFixture.h"

#include <functional>

using namespace korva;
using namespace korva::statement;
using korva::statement::test::OtherSession;
using korva::statement::test::StatementCaseTest;

namespace {

const QDate day(2026, 12, 10);

enum class Action { Update, Delete };

// A statement read in one state, changed (or not) by another session before the write.
struct StaleCase {
    std::string name;
    // The state stored before the query opens, and so the one the write takes for granted.
    const char* readSituacao;
    const char* readDate; // reconciliation date as read; null for none
    // Runs between the read and the write; an empty function means that nobody else touched the
    // statement.
    std::function<void(OtherSession&)> behind;
    Action action;
    // True when applying the change must raise StaleRecordError.
    bool stale;
};

using StaleSummary = StatementCaseTest<StaleCase>;

// The write may succeed only if the state and the reconciliation data are still those the query
// read. Changing the account from 1 to 5 is the visible sign of a successful update, and the
// missing row that of a successful delete.
TEST_P(StaleSummary, WritesOnlyTheStatementAsItWasRead) {
    const StaleCase& c = testCase();
    statement(40, day, c.readSituacao);
    // The fixture's insert leaves the reconciliation columns out, so a statement read as already
    // reconciled gets its date and user here, before the query opens.
    if (c.readDate)
        exec("UPDATE KORVA_FIN.EXTRATO_BANCARIO SET DATA_CONCILIACAO = :D, USUARIO_CONCILIACAO = "
             "'ana' WHERE ID_EXTRATO_BANCARIO = 40",
             {{"D", QDateTime::fromString(QString::fromLatin1(c.readDate), Qt::ISODate)}});
    // One item lets the end of the test see whether a refused delete left the items alone.
    item(401, 40, 25.0, "DEB");

    db::Query q(db());
    q.sql().setLines(sql::summaryLines(db().dialect()));
    // With cached updates, post and deleteRecord below only queue the change; it goes to the
    // database in applyUpdates, after the other session has acted.
    q.setCachedUpdates(true);
    q.setUpdateObject(sql::summaryUpdate(db().dialect()));
    q.param("SEQUENCIAL_CONTA_CORRENTE").setInteger(1);
    q.param("DATA_INICIAL").setDate(day);
    q.param("DATA_FINAL").setDate(day);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);

    OtherSession other(*tdb);
    if (c.behind)
        c.behind(other);
    // Joins state and user into one text, such as "A-" for an open statement or "Cbruno" after
    // reconcile(40). It is null when the other session removed the row, and the checks below use
    // that to tell the two situations apart.
    const QVariant before = scalar("SELECT SITUACAO || COALESCE(USUARIO_CONCILIACAO, '-') FROM "
                                   "KORVA_FIN.EXTRATO_BANCARIO WHERE ID_EXTRATO_BANCARIO = 40");

    if (c.action == Action::Update) {
        q.edit();
        q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setInteger(5);
        q.post();
    } else {
        q.deleteRecord();
    }
    bool stale = false;
    try {
        // A stale write leaves this block by exception before commit, so nothing the apply had
        // already sent is committed.
        db::TransactionScope unit(db());
        q.applyUpdates();
        unit.commit();
    } catch (const db::StaleRecordError&) {
        stale = true;
    }
    EXPECT_EQ(stale, c.stale);

    const QVariant after = scalar("SELECT SITUACAO || COALESCE(USUARIO_CONCILIACAO, '-') FROM "
                                  "KORVA_FIN.EXTRATO_BANCARIO WHERE ID_EXTRATO_BANCARIO = 40");
    // Null when the statement no longer exists, which is how the last branch recognizes a
    // completed delete.
    const QVariant account = scalar("SELECT SEQUENCIAL_CONTA_CORRENTE FROM "
                                    "KORVA_FIN.EXTRATO_BANCARIO WHERE ID_EXTRATO_BANCARIO = 40");
    // Whatever happened, the reconciliation columns are those the other session left.
    if (!before.isNull() && !after.isNull()) {
        EXPECT_EQ(after.toString(), before.toString());
    }
    if (c.stale) {
        // Nothing of the write reached the database.
        if (!before.isNull()) {
            // Still the account the fixture stored, not the 5 the refused update carried.
            EXPECT_EQ(account.toInt(), 1);
        }
        // The item survives a refused write, unless the other session had already deleted it along
        // with the statement.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                         "ID_EXTRATO_BANCARIO = 40")
                      .toInt(),
                  before.isNull() ? 0 : 1);
    } else if (c.action == Action::Update) {
        EXPECT_EQ(account.toInt(), 5);
    } else {
        EXPECT_TRUE(account.isNull());
    }
}

void reconciled(OtherSession& o) {
    o.reconcile(40);
}
void divergent(OtherSession& o) {
    o.reconcile(40, "D");
}
// Keeps the state at "D" and changes the date and user, so comparing the state alone would miss
// it.
void reconciledAgain(OtherSession& o) {
    o.reconcile(40, "D", "2026-12-16 08:00:00", "bruno");
}
void undone(OtherSession& o) {
    o.undoReconciliation(40);
}
void removed(OtherSession& o) {
    o.remove(40);
}

// Each case runs once per engine. ReadReconciled_Delete expects a refusal although nobody
// interferes: a statement read as "C" cannot be deleted even when it is unchanged, while an
// unchanged "D" can still be updated.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaleSummary,
    ::testing::Combine(
        ::testing::ValuesIn(korva::testing::testEngines()),
        ::testing::Values(
            StaleCase{"Unchanged_Update", "A", nullptr, {}, Action::Update, false},
            StaleCase{"Unchanged_Delete", "A", nullptr, {}, Action::Delete, false},
            StaleCase{"ReconciledBehind_Update", "A", nullptr, reconciled, Action::Update, true},
            StaleCase{"ReconciledBehind_Delete", "A", nullptr, reconciled, Action::Delete, true},
            StaleCase{"DivergentBehind_Update", "A", nullptr, divergent, Action::Update, true},
            StaleCase{"DivergentBehind_Delete", "A", nullptr, divergent, Action::Delete, true},
            StaleCase{
                "DivergentUnchanged_Update", "D", "2026-12-11T09:00:00", {}, Action::Update, false},
            StaleCase{"ReconciledAgainWithAnotherDate_Update", "D", "2026-12-11T09:00:00",
                      reconciledAgain, Action::Update, true},
            StaleCase{"ReconciliationUndone_Delete", "D", "2026-12-11T09:00:00", undone,
                      Action::Delete, true},
            StaleCase{"RemovedBehind_Update", "A", nullptr, removed, Action::Update, true},
            StaleCase{
                "ReadReconciled_Delete", "C", "2026-12-11T09:00:00", {}, Action::Delete, true})),
    korva::statement::test::caseName<StaleCase>);

// The item statements act only while the statement keeps the situation the form shows.
struct StaleItemCase {
    std::string name;
    std::function<void(OtherSession&)> behind;
    // The enum has no name of its own, so its values are written as StaleItemCase::Insert and so
    // on.
    enum { Insert, Update, Delete } action;
    bool stale;
};

using StaleItems = StatementCaseTest<StaleItemCase>;

// The state to compare comes from the caller through updateValue, not from a column of the item.
// It stays "A" throughout, so a statement that the other session moved to "C" or "D" no longer
// matches.
TEST_P(StaleItems, AreStoredOnlyIntoTheStatementAsShown) {
    const StaleItemCase& c = testCase();
    statement(40, day);
    item(401, 40, 25.0, "DEB");
    QString shown = QStringLiteral("A");

    db::Query q(db());
    q.sql().setLines(sql::itemRows());
    q.setCachedUpdates(true);
    q.setUpdateObject(sql::itemUpdates(db()));
    // Holds shown by reference, so shown must outlive the last applyUpdates. Only SITUACAO_EXTRATO
    // gets a value here; for other names the empty optional says that the callback has none to
    // give.
    q.updateValue = [&shown](const QString& name) -> std::optional<QVariant> {
        if (name == QLatin1String("SITUACAO_EXTRATO"))
            return QVariant(shown);
        return std::nullopt;
    };
    q.param("ID_EXTRATO_BANCARIO").setInteger(40);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);

    OtherSession other(*tdb);
    if (c.behind)
        c.behind(other);

    switch (c.action) {
    case StaleItemCase::Insert:
        q.append();
        q.fieldByName("ID_EXTRATO_BANCARIO_ITEM").setInteger(402);
        q.fieldByName("ID_EXTRATO_BANCARIO").setInteger(40);
        q.fieldByName("CODIGO_HISTORICO_BANCARIO").setInteger(1);
        q.fieldByName("CODIGO_ESPECIE_MOVIMENTO").setString("CRE");
        // A tie at the third decimal, exact in binary, so the expected sum depends on how it is
        // rounded: 25.00 + 7.13 = 32.13.
        q.fieldByName("VALOR").setFloat(7.125);
        q.post();
        break;
    case StaleItemCase::Update:
        q.edit();
        q.fieldByName("VALOR").setFloat(99.99);
        q.post();
        break;
    case StaleItemCase::Delete:
        q.deleteRecord();
        break;
    }
    bool stale = false;
    try {
        q.applyUpdates();
    } catch (const db::StaleRecordError&) {
        stale = true;
    }
    EXPECT_EQ(stale, c.stale);
    const int count = scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                             "ID_EXTRATO_BANCARIO = 40")
                          .toInt();
    // SUM over no rows is NULL and would read here as 0, so the delete case checks the count
    // alone.
    const double sum = scalar("SELECT SUM(VALOR) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                              "ID_EXTRATO_BANCARIO = 40")
                           .toDouble();
    // A refused write leaves the one item of 25.00, whichever action was tried.
    if (c.stale) {
        EXPECT_EQ(count, 1);
        EXPECT_DOUBLE_EQ(sum, 25.0);
        return;
    }
    switch (c.action) {
    case StaleItemCase::Insert:
        EXPECT_EQ(count, 2);
        EXPECT_DOUBLE_EQ(sum, 32.13); // stored rounded to the cent
        break;
    case StaleItemCase::Update:
        EXPECT_EQ(count, 1);
        EXPECT_DOUBLE_EQ(sum, 99.99);
        break;
    case StaleItemCase::Delete:
        EXPECT_EQ(count, 0);
        break;
    }
}

// The three actions run against an open statement and against one reconciled meanwhile; the
// divergent state is tried with an update alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaleItems,
    ::testing::Combine(
        ::testing::ValuesIn(korva::testing::testEngines()),
        ::testing::Values(
            StaleItemCase{"Open_Insert", {}, StaleItemCase::Insert, false},
            StaleItemCase{"Open_Update", {}, StaleItemCase::Update, false},
            StaleItemCase{"Open_Delete", {}, StaleItemCase::Delete, false},
            StaleItemCase{"Reconciled_Insert", reconciled, StaleItemCase::Insert, true},
            StaleItemCase{"Reconciled_Update", reconciled, StaleItemCase::Update, true},
            StaleItemCase{"Reconciled_Delete", reconciled, StaleItemCase::Delete, true},
            StaleItemCase{"Divergent_Update", divergent, StaleItemCase::Update, true})),
    korva::statement::test::caseName<StaleItemCase>);

} // namespace
