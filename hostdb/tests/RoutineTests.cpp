/*
 * Calls the database's stored routines by package and name through the fixture and checks what
 * they return, raise or leave in the tables, once per engine that testEngines() lists. Tests that
 * need rows call seed() first, then add bank statements and items on top of it. A second session
 * is opened where state must be shown to belong to one session and not to the database. The
 * accounting tests depend on call order: a failed statement leaves an inconsistency pending,
 * GRAVA_INCONSISTENCIA writes it to its table and ZERA_INCONSISTENCIA drops it.
 */
#include "hostdb/tests/HostDbFixture.h"

#include "platform/db/Transaction.h"

namespace korva::hostdb::test {
namespace {

class Routines : public HostDb {};

TEST_P(Routines, CurrentCompanyBelongsToTheSession) {
    // A new session has no company, and the routine says so with null, not with 0. The numbers go
    // in as a double here (2.0) and as an int below (4), so both kinds of argument are covered.
    EXPECT_TRUE(call("PKG_KORVA", "GET_EMPRESA").isNull());
    call("PKG_KORVA", "SET_EMPRESA", {{QStringLiteral("EMPRESA"), 2.0}});
    EXPECT_EQ(call("PKG_KORVA", "GET_EMPRESA").toInt(), 2);

    auto other = secondSession(QStringLiteral("b"), QStringLiteral("outro"));
    EXPECT_TRUE(call(*other, "PKG_KORVA", "GET_EMPRESA").isNull());
    call(*other, "PKG_KORVA", "SET_EMPRESA", {{QStringLiteral("EMPRESA"), 4}});
    EXPECT_EQ(call(*other, "PKG_KORVA", "GET_EMPRESA").toInt(), 4);
    // Read again after the other session has chosen 4: a company kept in a shared place would now
    // give 4 instead of 2.
    EXPECT_EQ(call("PKG_KORVA", "GET_EMPRESA").toInt(), 2);
}

TEST_P(Routines, RightsAndCompanyPermissionFollowTheSessionUser) {
    seed();
    const QString me = call("KORVA", "USUARIO_ATUAL").toString();
    EXPECT_EQ(me, me.toUpper());
    // The user is stored in lower case although USUARIO_ATUAL gives upper case, so the lookups
    // must ignore case. The three rights hold 1, NULL and 0 to show that each column is read by
    // its own routine and that an unset right stays null.
    exec(QStringLiteral("INSERT INTO KORVA.USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
                        "VALUES (:U, 1, NULL, 0)"),
         {{QStringLiteral("U"), me.toLower()}});
    exec(QStringLiteral("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) "
                        "VALUES (:U, 1)"),
         {{QStringLiteral("U"), me.toLower()}});

    EXPECT_EQ(call("PKG_KORVA", "GET_NO_INSERT").toInt(), 1);
    EXPECT_TRUE(call("PKG_KORVA", "GET_NO_UPDATE").isNull());
    EXPECT_EQ(call("PKG_KORVA", "GET_NO_DELETE").toInt(), 0);
    // Only company 1 has a permission row. Company 2 and a null company both read as 0; toInt()
    // turns a null result into 0 too, so the two count alike here.
    EXPECT_EQ(call("KORVA", "PERMISSAO_EMPRESA", {{QStringLiteral("E"), 1.0}}).toInt(), 1);
    EXPECT_EQ(call("KORVA", "PERMISSAO_EMPRESA", {{QStringLiteral("E"), 2}}).toInt(), 0);
    EXPECT_EQ(call("KORVA", "PERMISSAO_EMPRESA", {{QStringLiteral("E"), QVariant()}}).toInt(), 0);

    if (sqlite()) {
        // Another user on SQLite is whoever the host names; it has no rights rows.
        auto other = secondSession(QStringLiteral("b"), QStringLiteral("joao"));
        EXPECT_EQ(call(*other, "KORVA", "USUARIO_ATUAL").toString(), QStringLiteral("JOAO"));
        EXPECT_TRUE(call(*other, "PKG_KORVA", "GET_NO_INSERT").isNull());
        EXPECT_EQ(call(*other, "KORVA", "PERMISSAO_EMPRESA", {{QStringLiteral("E"), 1}}).toInt(),
                  0);
    }
}

TEST_P(Routines, ErrorTextsOfUsersComeFromTheTable) {
    seed();
    // The text comes from a real failed insert because each engine words a duplicate key its own
    // way, and the table must recognise the wording of the engine under test.
    QString raw;
    try {
        exec(QStringLiteral("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'X')"));
    } catch (const db::DatabaseError& e) {
        raw = e.message();
    }
    // Without a text the insert went through, and there would be nothing to translate, so the test
    // stops here.
    ASSERT_FALSE(raw.isEmpty());
    EXPECT_EQ(call("PKG_ERRO", "MENSAGEM_ERRO", {{QStringLiteral("T"), raw}}).toString(),
              QStringLiteral("Registro já cadastrado! Verifique os dados informados."));

    // A text that no pattern matches comes back unchanged, so the original error is not lost.
    const QString unknown = QStringLiteral("ORA-99999: algo que ninguém previu");
    EXPECT_EQ(call("PKG_ERRO", "MENSAGEM_ERRO", {{QStringLiteral("T"), unknown}}).toString(),
              unknown);
    // A pattern matches whatever the case of the raw text.
    EXPECT_EQ(call("PKG_ERRO", "MENSAGEM_ERRO",
                   {{QStringLiteral("T"), QStringLiteral("ERROR: NOT NULL CONSTRAINT FAILED: X")}})
                  .toString(),
              QStringLiteral("Existem campos obrigatórios não preenchidos!"));
}

TEST_P(Routines, UndoOfAnImportRemovesTheStatementWithItsItems) {
    seed();
    // The third argument is the statement's SITUACAO: 1 is open (A), 2 reconciled (C) and 3
    // divergent (D). Statement 1 gets two items, statement 2 one and statement 3 none.
    addStatement(1, QDate(2026, 3, 2), "A", "A");
    addStatement(2, QDate(2026, 3, 3), "C", "A");
    addStatement(3, QDate(2026, 3, 4), "D", "A");
    addItem(10, 1, 2);
    addItem(11, 1, 2);
    addItem(20, 2, 2);

    {
        db::TransactionScope tx(db());
        call("PKG_EXTRATO_BANCARIO", "EXCLUI_EXTRATO_BANCARIO", {{QStringLiteral("ID"), 1.0}});
        tx.commit();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO "
                                    "WHERE ID_EXTRATO_BANCARIO = 1"))
                  .toInt(),
              0);
    // Of the three items, 10 and 11 went with statement 1, which leaves item 20.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM")).toInt(), 1);
    // A divergent statement may be removed, even without items. No check is needed: an exception
    // here would fail the test.
    call("PKG_EXTRATO_BANCARIO", "EXCLUI_EXTRATO_BANCARIO", {{QStringLiteral("ID"), 3}});

    // A reconciled statement stays, and so does a missing one's absence of side effects.
    try {
        call("PKG_EXTRATO_BANCARIO", "EXCLUI_EXTRATO_BANCARIO", {{QStringLiteral("ID"), 2}});
        FAIL() << "a reconciled statement was removed";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("conciliado"))) << e.what();
    }
    EXPECT_THROW(
        call("PKG_EXTRATO_BANCARIO", "EXCLUI_EXTRATO_BANCARIO", {{QStringLiteral("ID"), 99}}),
        db::DatabaseError);
    // Item 20 is still there, so a refused removal does not leave the statement stripped of its
    // items.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM "
                                    "WHERE ID_EXTRATO_BANCARIO = 2"))
                  .toInt(),
              1);
}

// One starting state of a statement, and whether the undo is expected to accept it; the name only
// labels failures.
struct UndoCase {
    const char* name;
    const char* situacao;
    bool undone;
};

class UndoReconciliation : public HostDb {};

TEST_P(UndoReconciliation, TakesReconciledAndDivergentBackToOpen) {
    seed();
    const UndoCase cases[] = {
        {"reconciled", "C", true}, {"divergent", "D", true}, {"open", "A", false}};
    qint64 id = 0;
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own statement, with ids 1 to 3 dated 2 to 4 March, so an earlier case
        // cannot affect a later one.
        ++id;
        addStatement(id, QDate(2026, 3, 1).addDays(static_cast<int>(id)), c.situacao);
        // Date and user are filled in for the open statement too. Whether they are null afterwards
        // then tells an undo that ran from one that was refused.
        exec(QStringLiteral("UPDATE KORVA_FIN.EXTRATO_BANCARIO SET DATA_CONCILIACAO = :D, "
                            "USUARIO_CONCILIACAO = 'FABIO' WHERE ID_EXTRATO_BANCARIO = :ID"),
             {{QStringLiteral("D"), QDateTime(QDate(2026, 3, 9), QTime(10, 0))},
              {QStringLiteral("ID"), id}});
        bool failed = false;
        try {
            call("PKG_EXTRATO_BANCARIO_ITEM", "DESFAZER_CONCILIACAO", {{QStringLiteral("ID"), id}});
        } catch (const db::DatabaseError&) {
            failed = true;
        }
        EXPECT_EQ(failed, !c.undone);
        db::Query q(db());
        q.sql().setText(QStringLiteral("SELECT SITUACAO, DATA_CONCILIACAO, USUARIO_CONCILIACAO "
                                       "FROM KORVA_FIN.EXTRATO_BANCARIO "
                                       "WHERE ID_EXTRATO_BANCARIO = :ID"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        // SITUACAO is A in all three cases, either put back from C or D or never changed, so only
        // the next two columns tell the cases apart.
        EXPECT_EQ(q.field(0).asString(), QStringLiteral("A"));
        EXPECT_EQ(q.field(1).isNull(), c.undone);
        EXPECT_EQ(q.field(2).isNull(), c.undone);
    }
    EXPECT_THROW(
        call("PKG_EXTRATO_BANCARIO_ITEM", "DESFAZER_CONCILIACAO", {{QStringLiteral("ID"), 99}}),
        db::DatabaseError);
}

TEST_P(Routines, LeafLedgerAccountsHaveNoChildren) {
    seed();
    // Account 30 is a parent and 31 a leaf. The check is for more than 0, so the routine may
    // return a count or a flag. An unknown account, 999, has no children and is not an error.
    EXPECT_GT(call("PKG_CONTA_CONTABIL", "POSSUI_FILHOS", {{QStringLiteral("C"), 30.0}}).toInt(),
              0);
    EXPECT_EQ(call("PKG_CONTA_CONTABIL", "POSSUI_FILHOS", {{QStringLiteral("C"), 31}}).toInt(), 0);
    EXPECT_EQ(call("PKG_CONTA_CONTABIL", "POSSUI_FILHOS", {{QStringLiteral("C"), 999}}).toInt(), 0);
}

TEST_P(Routines, DigitsOnly) {
    // The result is text, so leading zeros survive: 1234-5 gives 12345 and 00012.345-6 gives
    // 000123456, joined in order. Text without a digit gives null, as null input does.
    const std::pair<QVariant, QVariant> cases[] = {
        {QStringLiteral("1234-5 / 00012.345-6"), QStringLiteral("12345000123456")},
        {QStringLiteral("0012"), QStringLiteral("0012")},
        {QStringLiteral("Ag. X-Y"), QVariant()},
        {QVariant(), QVariant()},
    };
    for (const auto& [in, out] : cases) {
        const QVariant got = call("KORVA", "SO_NUMERO", {{QStringLiteral("T"), in}});
        // Null is compared apart from the text, because a null and an empty string both read as ""
        // through toString().
        EXPECT_EQ(got.isNull(), out.isNull()) << in.toString().toStdString();
        if (!out.isNull()) {
            EXPECT_EQ(got.toString(), out.toString());
        }
    }
}

TEST_P(Routines, SessionFormatsAreSet) {
    if (sqlite())
        GTEST_SKIP() << "dates are ISO text and numbers plain here: the session has no formats";
    // A different style is set first, so the check below passes only if the routine changes it.
    exec(QStringLiteral("SET DateStyle = 'SQL, MDY'"));
    call("KORVA", "SET_NLS_PARAMETERS");
    EXPECT_EQ(scalar(QStringLiteral("SELECT current_setting('DateStyle') FROM DUAL")).toString(),
              QStringLiteral("ISO, DMY"));
}

// The online accounting fails with CTB_ONLINE after it has recorded what went wrong; the
// recording survives the rollback of the failed statement and is written on request.
TEST_P(Routines, FailedOnlineAccountingLeavesItsInconsistencies) {
    seed();
    call("PKG_KORVA", "SET_EMPRESA", {{QStringLiteral("E"), 1}});
    addStatement(1, QDate(2026, 3, 2));
    addItem(10, 1, 1, 3101); // ledger account present: accounted
    addItem(11, 1, 2, 5003); // history without bank movement: nothing to account

    const QString countSql =
        QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO");
    // One transaction spans the failure and everything after it. PostgreSQL refuses further
    // statements after an error unless it returns to a savepoint, so the queries below work only
    // if the failed insert alone is rolled back.
    db::TransactionScope tx(db());
    QString message;
    try {
        addItem(db(), 12, 1, 1, 5003, QStringLiteral("NF 4711"));
    } catch (const db::DatabaseError& e) {
        message = e.message();
    }
    // If nothing was thrown the message is still empty, and this check fails too.
    EXPECT_TRUE(message.contains(QStringLiteral("CTB_ONLINE"))) << message.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM "
                                    "WHERE ID_EXTRATO_BANCARIO_ITEM = 12"))
                  .toInt(),
              0);
    // The inconsistency is only pending so far; nothing reaches the table until it is asked for.
    EXPECT_EQ(scalar(countSql).toInt(), 0);

    call("PKG_INCONSISTENCIA_CONTABIL", "GRAVA_INCONSISTENCIA");
    db::Query q(db());
    q.sql().setText(QStringLiteral("SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
                                   "DESCRICAO_ERRO FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    q.open();
    ASSERT_FALSE(q.eof());
    // The row points to an item that no longer exists: CHAVE keeps its id, 12, DATA is the
    // statement's date and the description names account 5003.
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2026, 3, 2));
    EXPECT_EQ(q.fieldByName(QStringLiteral("CHAVE")).asInteger(), 12);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DOCUMENTO")).asString(), QStringLiteral("NF 4711"));
    EXPECT_TRUE(q.fieldByName(QStringLiteral("DESCRICAO_ERRO"))
                    .asString()
                    .contains(QStringLiteral("5003")));
    // Exactly one row: items 10 and 11 left no inconsistency.
    q.next();
    EXPECT_TRUE(q.eof());
    q.close();

    // As the error handler ends: clear the pending list and the table.
    call("PKG_INCONSISTENCIA_CONTABIL", "ZERA_INCONSISTENCIA");
    exec(QStringLiteral("DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    // With item 12 still pending, this would write it again and the count would be 1.
    call("PKG_INCONSISTENCIA_CONTABIL", "GRAVA_INCONSISTENCIA");
    EXPECT_EQ(scalar(countSql).toInt(), 0);

    // A pending inconsistency dropped by zera is never written.
    EXPECT_THROW(exec(QStringLiteral("UPDATE KORVA_FIN.EXTRATO_BANCARIO_ITEM SET "
                                     "CODIGO_HISTORICO_BANCARIO = 1 WHERE "
                                     "ID_EXTRATO_BANCARIO_ITEM = 11")),
                 db::DatabaseError);
    // The update gave item 11 the pair that failed for item 12, history 1 with account 5003, so a
    // new inconsistency is pending when it is dropped.
    call("PKG_INCONSISTENCIA_CONTABIL", "ZERA_INCONSISTENCIA");
    call("PKG_INCONSISTENCIA_CONTABIL", "GRAVA_INCONSISTENCIA");
    EXPECT_EQ(scalar(countSql).toInt(), 0);
    tx.commit();
}

TEST_P(Routines, PendingInconsistenciesAreOnlyTheSessionsOwn) {
    seed();
    addStatement(1, QDate(2026, 3, 2));
    auto other = secondSession(QStringLiteral("b"), QStringLiteral("joao"));
    EXPECT_THROW(addItem(*other, 12, 1, 1, 5003), db::DatabaseError);
    // This session has nothing pending, so it writes nothing; a list shared between sessions would
    // put item 12 in the table here.
    call("PKG_INCONSISTENCIA_CONTABIL", "GRAVA_INCONSISTENCIA");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"))
                  .toInt(),
              0);
    // The session that failed still holds its entry after the other one's call, and writes it
    // itself.
    call(*other, "PKG_INCONSISTENCIA_CONTABIL", "GRAVA_INCONSISTENCIA");
    EXPECT_EQ(
        scalar(*other, QStringLiteral("SELECT CHAVE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"))
            .toInt(),
        12);
}

// The generator's name becomes part of each test's name, so it must be unique per engine and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engines, Routines, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });
// A suite with parameters runs only when instantiated, so this fixture needs its own line although
// it adds nothing to HostDb.
INSTANTIATE_TEST_SUITE_P(Engines, UndoReconciliation,
                         ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
} // namespace korva::hostdb::test
