/*
 * Exercises the host database through its SQL surface and the schema functions: versioning and
 * reset, reported column types, creation stamps, keys, sequences, the per-session working tables
 * and the demo data. Every test starts from the freshly built schema of the fixture and shares no
 * rows with another test. Those that need statements call seed() first, because the statement
 * helpers refer to its account and histories. The working table tests skip SQLite, and the
 * instantiation at the end runs the suite once for each engine available to the tests.
 */
#include "hostdb/DemoData.h"
#include "hostdb/tests/HostDbFixture.h"

#include <QDateTime>
#include <QImage>
#include <QSet>

namespace korva::hostdb::test {
namespace {

using db::FieldType;

// SetUp has already built the schema, so the upgrade called here is a second one and must report
// the same version on both sides.
TEST_P(HostDb, FreshDatabaseIsCurrentAndUpgradeChangesNothing) {
    EXPECT_EQ(schemaVersion(db()), currentSchemaVersion());
    // This row is a witness: if the second upgrade rebuilt the tables, the count below would be 0.
    exec(QStringLiteral("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BB')"));
    const UpgradeResult again = upgradeSchema(db());
    EXPECT_EQ(again.from, currentSchemaVersion());
    EXPECT_EQ(again.to, currentSchemaVersion());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO")).toInt(), 1);
}

TEST_P(HostDb, NewerSchemaIsRefusedAndLeftAlone) {
    exec(QStringLiteral("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BB')"));
    // One above the current number imitates a database written by a later program.
    exec(QStringLiteral("UPDATE KORVA.VERSAO_ESQUEMA SET VERSAO = :V"),
         {{QStringLiteral("V"), currentSchemaVersion() + 1}});
    // A try block is used instead of EXPECT_THROW because the message is checked as well. FAIL()
    // covers the case where nothing is thrown.
    try {
        upgradeSchema(db());
        FAIL() << "a newer schema was upgraded";
    } catch (const SchemaError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("mais nova"))) << e.what();
    }
    // Reset must refuse too; otherwise it would wipe a newer database, and the bank row counted
    // next would be gone.
    EXPECT_THROW(resetSchema(db()), SchemaError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO")).toInt(), 1);
}

// Without the version table the host's other tables are still there. Both calls must throw instead
// of taking the database for an empty one and building over it.
TEST_P(HostDb, UnversionedHostObjectsAreNotTakenOver) {
    exec(QStringLiteral("DROP TABLE KORVA.VERSAO_ESQUEMA"));
    EXPECT_THROW(schemaVersion(db()), SchemaError);
    EXPECT_THROW(upgradeSchema(db()), SchemaError);
}

TEST_P(HostDb, ResetEmptiesEverythingAndConnectionRulesStillHold) {
    seed();
    // One row in each of two schemas, the statement here and the companies from seed(), lets the
    // counts after the reset show that both were emptied.
    addStatement(1, QDate(2026, 3, 2));
    resetSchema(db());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA")).toInt(), 0);
    EXPECT_EQ(schemaVersion(db()), currentSchemaVersion());
    // The rebuilt tables get their stamps and keys on this connection too.
    seed();
    // The same key 1 is accepted again because the reset removed the first row.
    addStatement(1, QDate(2026, 3, 2));
    // On SQLite the creation stamp and the checks across schema files are objects of the
    // connection, not of the files. Rebuilding the tables therefore has to install them again; a
    // missing stamp would leave USUARIO_CRIACAO null here.
    EXPECT_FALSE(
        scalar(QStringLiteral("SELECT USUARIO_CRIACAO FROM KORVA_FIN.EXTRATO_BANCARIO")).isNull());
    // Company 1 is still referenced by the account and the branch from seed(), so the delete must
    // be refused.
    EXPECT_THROW(exec(QStringLiteral("DELETE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")),
                 db::DatabaseError);
}

// One expectation: a schema-qualified table, one of its columns, and the field type that both
// engines must report for it.
struct ColumnType {
    const char* table;
    const char* column;
    FieldType type;
};

TEST_P(HostDb, ColumnsReportTheSameFieldTypesOnBothEngines) {
    const ColumnType expected[] = {
        {"KORVA_FIN.EXTRATO_BANCARIO", "ID_EXTRATO_BANCARIO", FieldType::Integer},
        {"KORVA_FIN.EXTRATO_BANCARIO", "DATA_MOVIMENTO", FieldType::Date},
        {"KORVA_FIN.EXTRATO_BANCARIO", "SITUACAO", FieldType::String},
        {"KORVA_FIN.EXTRATO_BANCARIO", "DATA_CRIACAO", FieldType::DateTime},
        {"KORVA_FIN.EXTRATO_BANCARIO", "ARQUIVO_IMPORTADO", FieldType::Blob},
        {"KORVA_FIN.EXTRATO_BANCARIO_ITEM", "VALOR", FieldType::Float},
        {"KORVA_FIN.EXTRATO_BANCARIO_ITEM", "CODIGO_EMPENHO", FieldType::Integer},
        {"KORVA_FIN.EXTRATO_BANCARIO_ITEM", "CODIGO_ESPECIE_MOVIMENTO", FieldType::String},
        {"KORVA_FIN.CONTA_CORRENTE", "NUMERO_CONTA", FieldType::Integer},
        {"KORVA_FIN.CONTA_CORRENTE", "POSICAO_FINAL_TAG_MEMO_OFX", FieldType::Integer},
        {"KORVA_FIN.TEMP_EXTRATO_BANCARIO", "DATA_LANCAMENTO", FieldType::Date},
        {"KORVA_FIN.TEMP_EXTRATO_BANCARIO", "VALOR", FieldType::Float},
        {"KORVA_FIN.TEMP_EXTRATO_BANCARIO", "HISTORICO", FieldType::String},
        {"KORVA_FIN.TEMP_ERRO_EXTRATO_BANCARIO", "DATA_MOVIMENTO", FieldType::Date},
        {"KORVA.CLAUSULA_IN", "NUMERO", FieldType::Float},
        {"KORVA.CLAUSULA_IN", "DATA", FieldType::Date},
        {"KORVA.CLAUSULA_IN", "CARACTER", FieldType::String},
        {"KORVA.KORVA_SESSION", "N_VALUE", FieldType::Float},
        {"KORVA_FIS.EMPRESA", "LOGOTIPO", FieldType::Blob},
        {"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO", "CHAVE", FieldType::Integer},
        {"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO", "DESCRICAO_ERRO", FieldType::String},
        {"KORVA_FIN.PARAMETROS", "BLOQUEAR_ALTERACAO_EXTRATO_IMP", FieldType::Integer},
    };
    // The test inserts no rows, so the type has to come from the column's declaration and not from
    // a stored value. EXPECT_EQ does not stop the loop, so a single run reports every column that
    // differs, each named in its message.
    for (const ColumnType& c : expected) {
        db::Query q(db());
        q.sql().setText(QStringLiteral("SELECT %1 FROM %2")
                            .arg(QString::fromLatin1(c.column), QString::fromLatin1(c.table)));
        q.open();
        EXPECT_EQ(q.field(0).dataType(), c.type) << c.table << "." << c.column;
    }
}

TEST_P(HostDb, HeaderInsertIsStampedAndItsDeleteTakesTheItems) {
    seed();
    // The two seconds of slack on either side absorb rounding and small clock differences. A stamp
    // kept in whole seconds would turn 10:00:05.7 into 10:00:05, which is earlier than a start
    // taken at 10:00:05.6.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    addStatement(1, QDate(2026, 3, 2));
    addStatement(2, QDate(2026, 3, 3));
    // Items 10 and 11 belong to statement 1 and item 12 to statement 2, so deleting statement 1
    // must leave exactly one item.
    addItem(10, 1, 2);
    addItem(11, 1, 2);
    addItem(12, 2, 2);

    db::Query q(db());
    q.sql().setText(QStringLiteral("SELECT DATA_CRIACAO, USUARIO_CRIACAO FROM "
                                   "KORVA_FIN.EXTRATO_BANCARIO WHERE ID_EXTRATO_BANCARIO = 1"));
    q.open();
    const QDateTime stamped = q.fieldByName(QStringLiteral("DATA_CRIACAO")).asDateTime();
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, QDateTime::currentDateTime().addSecs(2));
    // The expected name is asked of the server, because on PostgreSQL it is the connected role and
    // not the name given in SetUp.
    EXPECT_EQ(q.fieldByName(QStringLiteral("USUARIO_CRIACAO")).asString(),
              call("KORVA", "USUARIO_ATUAL").toString());

    // Only the header is deleted; the items have to go with it through the schema's own rules.
    exec(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO WHERE ID_EXTRATO_BANCARIO = 1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM "
                                    "WHERE ID_EXTRATO_BANCARIO = 1"))
                  .toInt(),
              0);
    // The total shows that the delete stopped at statement 1 and item 12 survived.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM")).toInt(), 1);
}

TEST_P(HostDb, KeysHoldAcrossSchemas) {
    seed();
    // An account of a company that does not exist; a company still in use by an account.
    EXPECT_THROW(
        exec(QStringLiteral("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, "
                            "NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA) "
                            "VALUES (2, 1, 'X', 1, 99)")),
        db::DatabaseError);
    EXPECT_THROW(exec(QStringLiteral("DELETE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")),
                 db::DatabaseError);
    // Statement 1 makes the next two checks meaningful: the item then has a valid header and
    // history, so commitment 777 is its only fault, and the update has a row on which 'X' can be
    // refused.
    addStatement(1, QDate(2026, 3, 2));
    EXPECT_THROW(addItem(10, 1, 2, 777), db::DatabaseError); // unknown commitment
    EXPECT_THROW(exec(QStringLiteral("UPDATE KORVA_FIN.EXTRATO_BANCARIO SET SITUACAO = 'X'")),
                 db::DatabaseError);
}

// The exact values hold because the database is new and nothing has drawn a number yet. Every
// evaluation draws one, so the same SQL gives 1 and then 2.
TEST_P(HostDb, SequencesStartAtOne) {
    const QString sql =
        db().dialect().nextSequenceValueSql(QStringLiteral("KORVA_FIN.SQ_EXTRATO_BANCARIO"));
    EXPECT_EQ(scalar(sql).toLongLong(), 1);
    EXPECT_EQ(scalar(sql).toLongLong(), 2);
    // The item sequence still gives 1, so drawing from the statement sequence does not advance it.
    EXPECT_EQ(scalar(db().dialect().nextSequenceValueSql(
                         QStringLiteral("KORVA_FIN.SQ_EXTRATO_BANCARIO_ITEM")))
                  .toLongLong(),
              1);
}

// The import's working tables and the key lists belong to one database session.
TEST_P(HostDb, WorkingTablesArePrivateToTheSession) {
    if (sqlite())
        GTEST_SKIP() << "the embedded database has one user: a connection is the session";
    // The user may be empty because this point is reached on PostgreSQL only, where registering
    // the routines does nothing with the name.
    auto other = secondSession(QStringLiteral("b"), QString());
    // Fills the three private tables on the given session. The account number marks whose rows
    // they are, and both sessions use the same list key 7, so a shared table would show up as
    // mixed rows.
    auto stage = [](db::Database& on, int conta, int n) {
        for (int i = 0; i < n; ++i)
            on.execSql(
                QStringLiteral("INSERT INTO korva_fin.temp_extrato_bancario (banco, conta, "
                               "data_lancamento, valor, tipo) VALUES (237, :C, :D, 1.5, 'C')"),
                {{QStringLiteral("C"), conta}, {QStringLiteral("D"), QDate(2026, 3, 2)}});
        on.execSql(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER) "
                                  "VALUES (7, :V)"),
                   {{QStringLiteral("V"), QString::number(conta)}});
        on.execSql(QStringLiteral("INSERT INTO korva_fin.temp_erro_extrato_bancario (erro, tipo) "
                                  "VALUES ('x', 'C')"));
    };
    stage(db(), 111, 3);
    stage(*other, 222, 2);
    const QString staged = QStringLiteral("SELECT COUNT(*) FROM korva_fin.temp_extrato_bancario");
    EXPECT_EQ(scalar(staged).toInt(), 3);
    EXPECT_EQ(scalar(*other, staged).toInt(), 2);
    // Since 222 is greater than 111, a visible row of the other session would change this maximum.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(conta) FROM korva_fin.temp_extrato_bancario"))
                  .toLongLong(),
              111);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7")).toString(),
        QStringLiteral("111"));

    // The other session empties its tables as a parse does; ours stay.
    other->execSql(QStringLiteral("DELETE FROM korva_fin.temp_extrato_bancario"));
    // Both sessions hold rows in each table now, so these deletes would take ours with them if
    // they reached beyond their own session.
    other->execSql(QStringLiteral("DELETE FROM korva_fin.temp_erro_extrato_bancario"));
    other->execSql(QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7"));
    EXPECT_EQ(scalar(*other, staged).toInt(), 0);
    EXPECT_EQ(scalar(staged).toInt(), 3);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM korva_fin.temp_erro_extrato_bancario")).toInt(),
        1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN")).toInt(), 1);
    // Updates reach only our rows too.
    EXPECT_EQ(other->execSql(QStringLiteral("UPDATE korva_fin.temp_extrato_bancario "
                                            "SET historico = 'X'")),
              0);
}

TEST_P(HostDb, RowsOfADeadSessionAreNeverSeenAndAreCleanedUp) {
    if (sqlite())
        GTEST_SKIP() << "the embedded database has one user: a connection is the session";
    // Rows left by a session that had our pid before us, and by a backend that is gone.
    exec(QStringLiteral(
        "INSERT INTO korva_fin.temp_extrato_bancario_sessao (sessao_pid, sessao_inicio, conta) "
        "VALUES (pg_backend_pid(), korva.inicio_sessao() - interval '1 hour', 1)"));
    // A pid this close to the 32-bit limit of 2147483647 is not expected to belong to a running
    // backend. The row goes straight into the underlying _sessao table, which lets the test choose
    // the session key.
    exec(QStringLiteral(
        "INSERT INTO korva_fin.temp_extrato_bancario_sessao (sessao_pid, sessao_inicio, conta) "
        "VALUES (2147483000, now(), 2)"));
    // Goes through the name the program uses, so the server fills in this session's key. Of the
    // three rows stored, this is the only one the session may see.
    exec(QStringLiteral("INSERT INTO korva_fin.temp_extrato_bancario (conta) VALUES (3)"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM korva_fin.temp_extrato_bancario")).toInt(), 1);

    // A live session's rows survive another session's cleanup.
    auto other = secondSession(QStringLiteral("b"), QString());
    // The other session has no rows of its own here; what matters is which rows of the underlying
    // table are left afterwards.
    other->execSql(QStringLiteral("DELETE FROM korva_fin.temp_extrato_bancario"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT conta FROM korva_fin.temp_extrato_bancario_sessao"))
                  .toLongLong(),
              3);
    // Only the live row remains. The row with our own pid but an older start is gone too, so a
    // session is identified by pid and start time together, not by pid alone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM korva_fin.temp_extrato_bancario_sessao"))
                  .toInt(),
              1);
}

// New working rows take the server's session key whatever the session set in its place, also
// inside a transaction: a session never reaches the rows of one that had its pid before it.
TEST_P(HostDb, NewWorkingRowsTakeTheServersSessionKeyWhateverTheSessionSets) {
    if (sqlite())
        GTEST_SKIP() << "the embedded database has one user: a connection is the session";
    const QString old = QStringLiteral("'2001-01-01 00:00:00+00'");
    // Row 1 carries our pid and the old start time, as if left by an earlier session with the same
    // pid.
    exec(QStringLiteral("INSERT INTO korva_fin.temp_extrato_bancario_sessao (sessao_pid, "
                        "sessao_inicio, conta) VALUES (pg_backend_pid(), %1, 1)")
             .arg(old));
    // If new rows took their key from this setting, rows 2 to 4 would join row 1 under the old
    // start time and row 1 would become visible.
    exec(QStringLiteral("SET korva.inicio_sessao = %1").arg(old));
    // Three rows in one statement check that the key is right for each row, not just for the
    // first.
    exec(QStringLiteral("INSERT INTO korva_fin.temp_extrato_bancario (conta) "
                        "SELECT g FROM generate_series(2, 4) g"));
    db().startTransaction();
    // SET LOCAL lasts until the end of the transaction, so this tries the same override in its
    // other form.
    exec(QStringLiteral("SET LOCAL korva.inicio_sessao = %1").arg(old));
    exec(QStringLiteral("INSERT INTO korva_fin.temp_extrato_bancario (conta) VALUES (5)"));
    // The sum is 14; it would be 15 if row 1 were visible and smaller if one of the session's own
    // rows were hidden.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT SUM(conta) FROM korva_fin.temp_extrato_bancario")).toInt(),
        2 + 3 + 4 + 5);
    db().commit();
    exec(QStringLiteral("RESET korva.inicio_sessao"));
    // With the setting reset, the underlying table is read by the server's real key: rows 2, 3, 4
    // and 5 were stored under it, and row 1 was not.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM korva_fin.temp_extrato_bancario_sessao "
                                    "WHERE sessao_inicio = (SELECT korva.inicio_sessao())"))
                  .toInt(),
              4);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT SUM(conta) FROM korva_fin.temp_extrato_bancario")).toInt(),
        2 + 3 + 4 + 5);
}

// Demo data: every situation, origin and rule the statement and import forms need is there.
TEST_P(HostDb, DemoDataCoversTheRules) {
    // A fixed day keeps the result independent of the date on which the tests run.
    const QDate today(2026, 5, 20);
    // The demo's permissions are given to this user and checked against the session's user further
    // down, so the two must agree. PostgreSQL takes the connected role; on SQLite the session is
    // registered again to change its user from the one set in SetUp.
    const QString user =
        sqlite() ? QStringLiteral("demo") : call("KORVA", "USUARIO_ATUAL").toString();
    if (sqlite())
        registerServerRoutines(db(), user);
    const DemoSummary s = fillDemoData(db(), user, today);
    EXPECT_GE(s.empresas, 2);
    EXPECT_GT(s.itens, s.extratos);

    auto count = [&](const char* sql) {
        return scalar(QString::fromUtf8(sql)).toInt();
    };
    EXPECT_EQ(count("SELECT COUNT(DISTINCT SITUACAO) FROM KORVA_FIN.EXTRATO_BANCARIO"), 3);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT ORIGEM) FROM KORVA_FIN.EXTRATO_BANCARIO"), 2);
    // Every statement of origin 'A' must carry its imported file.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO "
                    "WHERE ORIGEM = 'A' AND ARQUIVO_IMPORTADO IS NULL"),
              0);
    // Exactly one statement has no items, which gives the forms an empty one to show.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO E WHERE NOT EXISTS "
                    "(SELECT 1 FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM I "
                    "WHERE I.ID_EXTRATO_BANCARIO = E.ID_EXTRATO_BANCARIO)"),
              1);
    // With today at 2026-05-20 the allowed days run from 2026-03-21 to 2026-05-19, so no statement
    // is dated today or later.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO WHERE "
                                    "DATA_MOVIMENTO < :DE OR DATA_MOVIMENTO > :ATE"),
                     {{QStringLiteral("DE"), today.addDays(-60)},
                      {QStringLiteral("ATE"), today.addDays(-1)}})
                  .toInt(),
              0);
    // Banks of the layouts, one account number in two agencies of one company, OFX settings.
    QSet<int> banks;
    db::Query q(db());
    q.sql().setText(QStringLiteral("SELECT CODIGO_BANCO FROM KORVA_FIN.BANCO"));
    for (q.open(); !q.eof(); q.next())
        banks.insert(static_cast<int>(q.field(0).asInteger()));
    EXPECT_EQ(banks, (QSet<int>{1, 21, 104, 237, 341, 637, 748}));
    // Grouping by company and number finds an account number that does not identify the account
    // without its agency.
    EXPECT_GE(count("SELECT COUNT(*) FROM (SELECT NUMERO_CONTA FROM KORVA_FIN.CONTA_CORRENTE "
                    "GROUP BY CODIGO_EMPRESA, NUMERO_CONTA "
                    "HAVING COUNT(DISTINCT SEQUENCIAL_AGENCIA) > 1) X"),
              1);
    EXPECT_GE(count("SELECT COUNT(*) FROM KORVA_FIN.CONTA_CORRENTE WHERE ATIVA = 'N'"), 1);
    EXPECT_GE(count("SELECT COUNT(*) FROM KORVA_FIN.CONTA_CORRENTE "
                    "WHERE FORMATO_CONTA_ARQUIVO_OFX IS NOT NULL"),
              1);
    EXPECT_GE(count("SELECT COUNT(*) FROM KORVA_FIN.CONTA_CORRENTE "
                    "WHERE POSICAO_FINAL_TAG_MEMO_OFX > 0"),
              1);
    // Every combination of the five history flags.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT DISTINCT COALESCE(GERAR_MOVIMENTO_BANCARIO, 0), "
                    "COALESCE(GERA_CREDITO_INDEFINIDO, 0), COALESCE(PERMITE_ALTERAR_ESPECIE, 0), "
                    "COALESCE(PERMITE_ALTERAR_EMPENHO, 0), "
                    "COALESCE(PERMITE_ALTERAR_OBJETO_CUSTO, 0) "
                    "FROM KORVA_FIN.HISTORICO_BANCARIO) X"),
              32);
    // Mappings exact and prefix, active and not, each missing one side somewhere.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT FORMA_BUSCA_HIST_BANCARIO) FROM "
                    "KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO"),
              2);
    // A null flag does not satisfy NOT IN, so this needs a mapping that is explicitly set to
    // something other than 1.
    EXPECT_GE(count("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                    "WHERE ATUALIZA_EXTRATO NOT IN (1)"),
              1);
    EXPECT_GE(count("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                    "WHERE CODIGO_HISTORICO_BANCARIO IS NULL"),
              1);
    EXPECT_GE(count("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                    "WHERE CODIGO_HISTORICO_BANCARIO_DEB IS NULL"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KORVA_FIS.FILIAL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KORVA_FIN.PARAMETROS "
                    "WHERE BLOQUEAR_ALTERACAO_EXTRATO_IMP = 1"),
              1);

    // The demo user may use some companies and not others.
    QSet<int> allowed;
    // Company 3 must be refused, so a routine that answered 1 for every company would fail here.
    for (int empresa = 1; empresa <= 4; ++empresa)
        if (call("KORVA", "PERMISSAO_EMPRESA", {{QStringLiteral("E"), empresa}}).toInt() == 1)
            allowed.insert(empresa);
    EXPECT_EQ(allowed, (QSet<int>{1, 2, 4}));

    // The logo is a picture a bitmap loads.
    const QByteArray logo =
        scalar(QStringLiteral("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"))
            .toByteArray();
    // QImage::fromData gives a null image for bytes it cannot decode, including an empty array, so
    // a missing logo fails as well.
    EXPECT_FALSE(QImage::fromData(logo).isNull());

    // Keys drawn after the demo do not collide with its rows.
    const qint64 next =
        scalar(db().dialect().nextSequenceValueSql(QStringLiteral("KORVA_FIN.SQ_EXTRATO_BANCARIO")))
            .toLongLong();
    // The demo's statements take keys 1 up to their count and the sequence must continue right
    // after them: with 40 statements the next key is 41.
    EXPECT_EQ(next, s.extratos + 1);
}

// The engine's name replaces the numeric suffix of each test. GoogleTest requires these names to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engines, HostDb, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
} // namespace korva::hostdb::test
