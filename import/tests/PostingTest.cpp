#include "import/Posting.h"
#include "import/ImportWords.h"
#include "import/tests/ImportFixture.h"

#include <QElapsedTimer>
#include <map>
#include <set>

namespace korva::import::test {

class Posts : public ImportDb {
protected:
    void SetUp() override {
        ImportDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The debit history carries a commitment; the credit history none.
        exec(QStringLiteral("UPDATE KORVA_FIN.HISTORICO_BANCARIO SET CODIGO_EMPENHO = 3101 "
                            "WHERE CODIGO_HISTORICO_BANCARIO = 1"));
    }

    QByteArray threeDays() {
        Cnab240 f;
        f.move("05032024", 1000, 'D', "TARIFA BANCARIA", "0000000007")
            .move("05032024", 250, 'D', "TARIFA BANCARIA", "0000000007")
            .move("06032024", 9900, 'C', "TED RECEBIDA", "0000000008")
            .move("07032024", 500, 'D', "TARIFA PACOTE", "0000000009");
        return f.bytes();
    }

    PostingRefusal post(PostingResult& result, const QString& path) {
        return Posting(*session, 1, path).post(result);
    }
};

TEST_P(Posts, OneStatementPerDayEachStoringTheFile) {
    const QByteArray bytes = threeDays();
    const QString path = file(bytes);
    ASSERT_TRUE(import(ImportLayout::Cnab237, path).staged);
    ASSERT_EQ(staging->inconsistencyCount(), 0);
    // What is on disk by the time of posting does not matter: the parsed bytes are stored.
    file("outro conteúdo");
    PostingResult r;
    ASSERT_FALSE(post(r, path).refused());
    EXPECT_EQ(r.statements, 3);
    EXPECT_EQ(r.items, 3);
    EXPECT_EQ(r.days,
              (std::vector<QDate>{QDate(2024, 3, 5), QDate(2024, 3, 6), QDate(2024, 3, 7)}));
    EXPECT_EQ(r.message.toStdString(), "Arquivo Importado com Sucesso! ");
    EXPECT_FALSE(db().inTransaction());

    db::Query s(db());
    s.sql().setText(QStringLiteral("SELECT DATA_MOVIMENTO, SITUACAO, ORIGEM, ARQUIVO_IMPORTADO, "
                                   "SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.EXTRATO_BANCARIO "
                                   "ORDER BY DATA_MOVIMENTO"));
    s.open();
    ASSERT_EQ(s.recordCount(), 3);
    for (s.first(); !s.eof(); s.next()) {
        EXPECT_EQ(s.field(1).asString(), "A");
        EXPECT_EQ(s.field(2).asString(), "A");
        EXPECT_EQ(s.field(3).asBlob(), bytes);
        EXPECT_EQ(s.field(4).asInteger(), 1);
    }

    db::Query i(db());
    i.sql().setText(QStringLiteral(
        "SELECT E.DATA_MOVIMENTO, I.DOCUMENTO, I.VALOR, I.CODIGO_HISTORICO_BANCARIO,"
        " I.CODIGO_ESPECIE_MOVIMENTO, I.CODIGO_EMPENHO, I.CODIGO_OBJETO_CUSTO, I.ORIGEM,"
        " I.ID_EXTRATO_BANCARIO_ITEM"
        " FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM I JOIN KORVA_FIN.EXTRATO_BANCARIO E"
        " ON E.ID_EXTRATO_BANCARIO = I.ID_EXTRATO_BANCARIO ORDER BY E.DATA_MOVIMENTO"));
    i.open();
    struct Item {
        const char* doc;
        qint64 cents;
        int history;
        const char* kind;
        QVariant empenho;
    };
    // The two movements of document 7 are one item; a history without commitment gives null.
    const Item expected[] = {{"7", 1250, 1, "DEB", 3101},
                             {"8", 9900, 3, "CRE", QVariant()},
                             {"9", 500, 2, "DEB", QVariant()}};
    // Keys follow the sequence in the order of the rows.
    const qint64 firstId = i.field(8).asInteger();
    for (const Item& e : expected) {
        ASSERT_FALSE(i.eof());
        SCOPED_TRACE(e.doc);
        EXPECT_EQ(i.field(8).asInteger(), firstId + (&e - expected));
        EXPECT_EQ(i.field(1).asString(), e.doc);
        EXPECT_EQ(i.field(2).asMoney(), Money::fromCents(e.cents));
        EXPECT_EQ(i.field(3).asInteger(), e.history);
        EXPECT_EQ(i.field(4).asString(), e.kind);
        if (e.empenho.isValid())
            EXPECT_EQ(i.field(5).asInteger(), e.empenho.toLongLong());
        else
            EXPECT_TRUE(i.field(5).isNull());
        EXPECT_TRUE(i.field(6).isNull());
        EXPECT_EQ(i.field(7).asString(), "A");
        i.next();
    }
}

TEST_P(Posts, RefusalsPostNothing) {
    struct Case {
        const char* name;
        const char* situacao; // statement already there on the first day
        const char* message;
    };
    const Case cases[] = {
        {"ReconciledDay", "C",
         "Processo Cancelado!\r ATENÇÃO: este arquivo contem lançamentos do(s) dia(s) 05/03/2024 "
         "conciliado(s). É Necessário Desfazer a Conciliação Manualmente. Por favor verifique!"},
        {"ExistingStatement", "A",
         "Já existe um Extrato Importado para a data 05/03/2024 nesta mesma Conta Corrente! É "
         "necessário excluí-lo\rpara conseguir importa-lo novamete! Por favor, verifique!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO"));
        addStatement(90, QDate(2024, 3, 5), c.situacao);
        const QString path = file(threeDays());
        ASSERT_TRUE(import(ImportLayout::Cnab237, path).staged);
        ASSERT_EQ(staging->inconsistencyCount(), 0);
        PostingResult r;
        const PostingRefusal refusal = post(r, path);
        EXPECT_EQ(refusal.message.toStdString(), c.message);
        db().rollback();
        EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO")), 1);
    }
    // Nothing staged: the posting says why.
    {
        const QString path = file(threeDays());
        ASSERT_TRUE(import(ImportLayout::Cnab237, path).staged);
        exec(QStringLiteral("DELETE FROM ") + staging->movementsTable());
        staging->reopenView();
        PostingResult r;
        const PostingRefusal refusal = post(r, path);
        EXPECT_EQ(refusal.reason, PostingRefusal::Reason::NothingToPost);
        EXPECT_EQ(refusal.message, ImportWords::nothingToPost());
        if (db().inTransaction())
            db().rollback();
    }
    // Inconsistencies left: nothing happens.
    exec(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO"));
    Cnab240 f;
    f.move("05032024", 1000, 'D', "PIX");
    const QString path = file(f.bytes());
    ASSERT_TRUE(import(ImportLayout::Cnab237, path).staged);
    PostingResult r;
    const PostingRefusal refusal = post(r, path);
    EXPECT_EQ(refusal.reason, PostingRefusal::Reason::Inconsistent);
    EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO")), 0);
}

// A failure half-way through posting leaves nothing posted, and the same file posts later.
TEST_P(Posts, DatabaseErrorInTheMiddlePostsNothing) {
    if (sqlite()) {
        exec(QStringLiteral("CREATE TEMP TRIGGER FALHA BEFORE INSERT ON "
                            "KORVA_FIN.EXTRATO_BANCARIO_ITEM WHEN NEW.DOCUMENTO = '9' "
                            "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));
    } else {
        hostdb::runScript(
            db(), QStringLiteral("CREATE FUNCTION korva_fin.falha() RETURNS trigger LANGUAGE "
                                 "plpgsql AS $$ BEGIN IF NEW.documento = '9' THEN RAISE "
                                 "EXCEPTION 'falha simulada'; END IF; RETURN NEW; END $$;"
                                 "CREATE TRIGGER falha BEFORE INSERT ON "
                                 "korva_fin.extrato_bancario_item FOR EACH ROW EXECUTE "
                                 "FUNCTION korva_fin.falha();"));
    }
    const QString path = file(threeDays());
    ASSERT_TRUE(import(ImportLayout::Cnab237, path).staged);
    PostingResult r;
    try {
        post(r, path);
        FAIL() << "posting went through";
    } catch (const PostingFailed& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Processo Cancelado!\r")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("falha simulada")));
    }
    EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO")), 0);
    EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO_ITEM")), 0);
    EXPECT_EQ(stagedRows(), 4);

    exec(sqlite() ? QStringLiteral("DROP TRIGGER temp.FALHA")
                  : QStringLiteral("DROP TRIGGER falha ON korva_fin.extrato_bancario_item"));
    ASSERT_TRUE(import(ImportLayout::Cnab237, path).staged);
    ASSERT_FALSE(post(r, path).refused());
    EXPECT_EQ(r.statements, 3);
    EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO_ITEM")), 3);
}

// Every mapping case in one file: each staged movement is shown once with its own amount, the
// ones without a usable history are reported, and once corrected every movement is posted
// exactly once.
TEST_P(Posts, WhatIsStagedIsWhatIsShownAndPosted) {
    map(30, 237, "ACME TAXA", 1, {}, 1);
    map(31, 237, "ACME TAXA MENSAL", 1, {}, 2); // the longer prefix resolves
    map(32, 237, "CESTA", 0, {}, 2);
    map(33, 237, "CESTA", 0, {}, 1); // a tie: the mapping registered first resolves
    map(34, 237, "SAQUE", 0, {}, 3); // leads a debit to a credit kind
    map(35, 237, "JUR", 1, {}, 1);   // behind the switched-off exact "JUROS"
    map(36, 237, "PIX", 1, {}, 1);
    map(37, 237, "PIX ENVIADO", 1, {}, 3); // longer, but of the other direction
    struct Move {
        long long cents;
        char dc;
        const char* historico;
        const char* document;
        long long codigo;  // history the view resolves; 0: none
        const char* fixed; // history typed in the review, or nullptr
    };
    const Move moves[] = {
        {1000, 'D', "TARIFA BANCARIA", "1", 1, nullptr}, // exact
        {50, 'D', "TARIFA BANCARIA", "1", 1, nullptr},   // alike: merged with the one above
        {300, 'D', "TARIFA PACOTE", "2", 2, nullptr},    // prefix
        {100, 'D', "ACME TAXA MENSAL CONTA", "3", 2, nullptr},
        {200, 'D', "CESTA", "4", 2, nullptr},
        {400, 'D', "PIX ENVIADO X", "5", 1, nullptr},
        {500, 'D', "SAQUE", "6", 0, "TARIFA SAQUE"},
        {700, 'D', "JUROS", "7", 0, "JUROS NOVOS"},
        {800, 'C', "XYZ", "8", 0, "DEP DINHEIRO"},
    };
    Cnab240 f;
    long long stagedCents = 0;
    for (const Move& m : moves) {
        f.move("05032024", m.cents, m.dc, m.historico,
               Cnab240::num(QByteArray(m.document).toInt(), 10).c_str());
        stagedCents += m.cents;
    }
    // Another account's movement is shown and reported as well.
    Cnab240 withOther = f;
    withOther.move("05032024", 600, 'D', "TARIFA BANCARIA", "0000000009", 99999);

    const auto viewRows = [&] {
        staging->reopenView();
        db::Query& v = staging->Q_TempExtratoBancario();
        std::map<QString, std::pair<qint64, qint64>> rows; // document: cents, history
        for (v.first(); !v.eof(); v.next()) {
            const QString doc = v.fieldByName(QStringLiteral("numero_documento")).asString();
            const db::Field& h = v.fieldByName(QStringLiteral("codigo_historico_bancario"));
            EXPECT_EQ(rows.count(doc), 0u) << "shown twice: " << doc.toStdString();
            rows[doc] = {v.fieldByName(QStringLiteral("valor")).asMoney().cents(),
                         h.isNull() ? 0 : h.asInteger()};
        }
        return rows;
    };

    ASSERT_TRUE(import(ImportLayout::Cnab237, file(withOther.bytes())).staged);
    auto shown = viewRows();
    EXPECT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown[QStringLiteral("1")], (std::pair<qint64, qint64>{1050, 1}));
    for (const Move& m : moves) {
        if (QString::fromLatin1(m.document) != QLatin1String("1")) {
            EXPECT_EQ(shown[QString::fromLatin1(m.document)],
                      (std::pair<qint64, qint64>{m.cents, m.codigo}))
                << m.historico;
        }
    }
    std::multiset<std::string> logged;
    for (const Inconsistency& i : staging->inconsistencies())
        logged.insert(i.numeroDocumento.toStdString() + i.tipo.toStdString());
    EXPECT_EQ(logged,
              (std::multiset<std::string>{"6H", "6E", "7H", "7E", "8H", "8E", "9C", "9A", "9C"}));
    PostingResult r;
    EXPECT_TRUE(post(r, QString()).silent());
    EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO_ITEM")), 0);

    // The same file without the other account, corrected as a user would in the review.
    const QString path = file(f.bytes());
    ASSERT_TRUE(import(ImportLayout::Cnab237, path).staged);
    for (const Move& m : moves)
        if (m.fixed)
            exec(QStringLiteral("UPDATE %1 SET historico = :NOVO WHERE numero_documento = :DOC")
                     .arg(staging->movementsTable()),
                 {{QStringLiteral("NOVO"), QString::fromLatin1(m.fixed)},
                  {QStringLiteral("DOC"), QString::fromLatin1(m.document)}});
    exec(QStringLiteral("DELETE FROM ") + staging->errorsTable());
    staging->reopenView();
    staging->ValidaMovimentosImportados(1, ValidationWording::forBank(QStringLiteral("237")));
    ASSERT_EQ(staging->inconsistencyCount(), 0);
    shown = viewRows();
    ASSERT_FALSE(post(r, path).refused());
    EXPECT_EQ(r.items, 8);

    db::Query items(db());
    items.sql().setText(QStringLiteral("SELECT DOCUMENTO, VALOR, CODIGO_HISTORICO_BANCARIO "
                                       "FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM"));
    items.open();
    std::map<QString, std::pair<qint64, qint64>> posted;
    qint64 postedCents = 0;
    for (items.first(); !items.eof(); items.next()) {
        const QString doc = items.field(0).asString();
        EXPECT_EQ(posted.count(doc), 0u) << "posted twice: " << doc.toStdString();
        posted[doc] = {items.field(1).asMoney().cents(), items.field(2).asInteger()};
        postedCents += items.field(1).asMoney().cents();
    }
    EXPECT_EQ(posted, shown);
    EXPECT_EQ(postedCents, stagedCents);
}

// Lock waits of two seconds for the length of a test.
struct ShortLockWaits {
    ShortLockWaits() : saved(Staging::lockWaitMs) { Staging::lockWaitMs = 2000; }
    ~ShortLockWaits() { Staging::lockWaitMs = saved; }
    int saved;
};

// A posting refused by one of its checks keeps no lock: another session posting the same account
// meanwhile goes through at once.
TEST_P(Posts, RefusedPostingReleasesTheAccountAtOnce) {
    if (sqlite())
        GTEST_SKIP() << "one connection is one session on the embedded database";
    addStatement(90, QDate(2024, 3, 5), "A");
    const QString path = file(threeDays());
    ASSERT_TRUE(import(ImportLayout::Cnab237, path).staged);
    PostingResult r;
    ASSERT_TRUE(post(r, path).refused()); // the statement of the 5th is there: A stays in review

    auto other = secondSession(QStringLiteral("b"), QStringLiteral("ana.souza"));
    ImportSession theirs(*other);
    Cnab240 f;
    f.move("08032024", 1000, 'D', "TARIFA BANCARIA");
    ImportRequest q;
    q.layout = ImportLayout::Cnab237;
    q.path = file(f.bytes(), QStringLiteral("b.ret"));
    q.account = account();
    const ShortLockWaits shortWaits;
    ASSERT_TRUE(ImportRun(theirs).run(q).staged);
    QElapsedTimer clock;
    clock.start();
    PostingResult theirResult;
    EXPECT_FALSE(Posting(theirs, 1, q.path).post(theirResult).refused());
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_EQ(theirResult.items, 1);
}

// A clean import that sits in the review (its layout never commits) holds nothing another
// session's import or posting needs; and where a session must wait, it waits a bounded time and
// says why.
TEST_P(Posts, OpenReviewBlocksNoOneAndWaitsAreBounded) {
    if (sqlite())
        GTEST_SKIP() << "one connection is one session on the embedded database";
    // Rows of a session that ended long ago, which every clean-up removes.
    exec(QStringLiteral("INSERT INTO korva_fin.temp_extrato_bancario_sessao (sessao_pid,"
                        " sessao_inicio, banco, valor) VALUES (1, '2000-01-01', 237, 1)"));
    const ShortLockWaits shortWaits;
    const QString path = file(threeDays());
    ASSERT_TRUE(import(ImportLayout::Cnab237, path).staged);
    ASSERT_EQ(staging->inconsistencyCount(), 0);
    ASSERT_TRUE(db().inTransaction()); // the review is open, nothing of it committed

    auto other = secondSession(QStringLiteral("b"), QStringLiteral("ana.souza"));
    ImportSession theirs(*other);
    Cnab240 f;
    f.move("08032024", 1000, 'D', "TARIFA BANCARIA");
    ImportRequest q;
    q.layout = ImportLayout::Cnab237;
    q.path = file(f.bytes(), QStringLiteral("b.ret"));
    q.account = account();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ImportRun(theirs).run(q).staged);
    PostingResult theirResult;
    EXPECT_FALSE(Posting(theirs, 1, q.path).post(theirResult).refused());
    EXPECT_LT(clock.elapsed(), 1500);

    // Our posting now holds the account's lock inside its transaction; theirs gives up in time.
    exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(0x4B45000000000000LL + 1));
    ASSERT_TRUE(ImportRun(theirs).run(q).staged);
    clock.restart();
    try {
        Posting(theirs, 1, q.path).post(theirResult);
        ADD_FAILURE() << "the posting did not wait for the lock";
    } catch (const PostingFailed& e) {
        EXPECT_TRUE(e.busy);
        EXPECT_TRUE(e.message().contains(QStringLiteral("Tente novamente")));
    }
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GE(clock.elapsed(), 1500);
    db().rollback();
}

INSTANTIATE_TEST_SUITE_P(Engines, Posts, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace korva::import::test
