#include "import/Posting.h"
#include "import/tests/ImportFixture.h"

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
        return Posting(*staging, 1, path).post(result);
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
    // Inconsistencies left: nothing happens.
    exec(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO"));
    Cnab240 f;
    f.move("05032024", 1000, 'D', "PIX");
    const QString path = file(f.bytes());
    ASSERT_TRUE(import(ImportLayout::Cnab237, path).staged);
    PostingResult r;
    const PostingRefusal refusal = post(r, path);
    EXPECT_TRUE(refusal.silent);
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

INSTANTIATE_TEST_SUITE_P(Engines, Posts, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace korva::import::test
