// The shared server as its users meet it: login roles of their own, each in its own connection,
// on a database owned by a role that is not a superuser.

#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h"
#include "hostdb/Users.h"
#include "hostdb/tests/HostDbFixture.h"
#include "platform/db/ConnInfo.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/testing/TestDatabase.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlError>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace korva::hostdb::test {
namespace {

QVariant scalar(db::Database& on, const QString& sql, const Params& params = {}) {
    return scalarOf(on, sql, params);
}

// The owner's world: companies 1 and 3, an account each, statements (company 3's reconciled
// one with items), and two accountants: Ana of company 1 and Bruno of company 3.
class SharedServer : public ::testing::Test {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(db::Engine::PostgreSQL);
        tdb = std::make_unique<korva::testing::TestDatabase>(db::Engine::PostgreSQL);
        const UpgradeResult r = upgradeSchema(owner());
        ASSERT_TRUE(r.role.ready) << r.role.problem.toStdString();
        const char* rows[] = {
            "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Um'), "
            "(3, 'Tres')",
            "INSERT INTO korva_fin.banco VALUES (237, 'Banco')",
            "INSERT INTO korva_fin.agencia VALUES (1, 1234, '5', 'Centro', 237)",
            "INSERT INTO korva_fin.conta_corrente (sequencial_conta_corrente, numero_conta, nome, "
            "sequencial_agencia, codigo_empresa) VALUES (10, 111, 'Um', 1, 1), "
            "(30, 333, 'Tres', 1, 3)",
            "INSERT INTO korva_fin.especie_movimento VALUES ('DEB', 'Débito', 'D', 0)",
            "INSERT INTO korva_fin.extrato_bancario (id_extrato_bancario, "
            "sequencial_conta_corrente, data_movimento, situacao, origem) VALUES "
            "(100, 10, DATE '2026-12-01', 'A', 'M'), (101, 10, DATE '2026-12-02', 'C', 'M'), "
            "(300, 30, DATE '2026-12-01', 'C', 'A')",
            "INSERT INTO korva_fin.extrato_bancario_item (id_extrato_bancario_item, "
            "id_extrato_bancario, documento, valor, codigo_especie_movimento) VALUES "
            "(1000, 100, 'A1', 10, 'DEB'), (3000, 300, 'T1', 30, 'DEB'), "
            "(3001, 300, 'T2', 31, 'DEB')",
        };
        for (const char* sql : rows)
            owner().execSql(QString::fromUtf8(sql));
        ana = addAccountant(QStringLiteral("ana"), {1});
        bruno = addAccountant(QStringLiteral("bruno"), {3});
        anaDb = as(ana);
    }

    db::Database& owner() { return tdb->db(); }

    QString addAccountant(const QString& stem, QList<int> companies, bool readOnly = false) {
        const QString role = tdb->createLoginRole(stem);
        ModuleUser u;
        u.name = role;
        u.companies = std::move(companies);
        u.readOnly = readOnly;
        addUser(owner(), u);
        return role;
    }

    // A connection of the role's own, as the host or extrato would open it.
    std::unique_ptr<db::Database> as(const QString& role) {
        const QString name = role + QString::number(++connections);
        auto d = std::make_unique<db::Database>(QStringLiteral("AS_") + name);
        d->attach(tdb->openConnectionAs(name, role));
        return d;
    }

    // The statement fails with a message holding `words`.
    static void refused(db::Database& on, const QString& sql, const char* words) {
        try {
            on.execSql(sql);
            ADD_FAILURE() << "not refused: " << sql.toStdString();
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(words), Qt::CaseInsensitive))
                << sql.toStdString() << "\n"
                << e.message().toStdString();
        }
    }

    QString ownerState() {
        return scalar(owner(),
                      QStringLiteral("SELECT string_agg(e.id_extrato_bancario || e.situacao || "
                                     "coalesce(e.origem, '') || ':' || coalesce((SELECT "
                                     "string_agg(i.id_extrato_bancario_item || '=' || i.valor, ',' "
                                     "ORDER BY 1) FROM korva_fin.extrato_bancario_item i WHERE "
                                     "i.id_extrato_bancario = e.id_extrato_bancario), ''), ' ' "
                                     "ORDER BY e.id_extrato_bancario) FROM "
                                     "korva_fin.extrato_bancario e"))
            .toString();
    }

    std::unique_ptr<korva::testing::TestDatabase> tdb;
    int connections = 0;
    QString ana;
    QString bruno;
    std::unique_ptr<db::Database> anaDb;
};

TEST_F(SharedServer, AUserSeesOnlyTheStatementsOfHerCompanies) {
    db::Database& a = *anaDb;
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT string_agg(id_extrato_bancario::text, ',' ORDER BY "
                                       "1) FROM korva_fin.extrato_bancario"))
                  .toString(),
              QStringLiteral("100,101"));
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT string_agg(id_extrato_bancario_item::text, ',') "
                                       "FROM korva_fin.extrato_bancario_item"))
                  .toString(),
              QStringLiteral("1000"));
    // The reference tables the windows read stay readable.
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT COUNT(*) FROM korva_fin.conta_corrente")).toInt(),
              2);
    auto b = as(bruno);
    EXPECT_EQ(
        scalar(*b, QStringLiteral("SELECT COUNT(*) FROM korva_fin.extrato_bancario_item")).toInt(),
        2);
}

TEST_F(SharedServer, EveryWriteOnAnotherCompanysBooksIsRefusedOrReachesNothing) {
    db::Database& a = *anaDb;
    const QString before = ownerState();
    // Reopening a reconciled statement is the reconciliation's undo, not a column of hers.
    refused(a,
            QStringLiteral("UPDATE korva_fin.extrato_bancario SET situacao = 'A' "
                           "WHERE id_extrato_bancario = 300"),
            "permission denied");
    EXPECT_EQ(a.execSql(QStringLiteral("UPDATE korva_fin.extrato_bancario SET origem = 'M' "
                                       "WHERE id_extrato_bancario = 300")),
              0);
    EXPECT_EQ(a.execSql(QStringLiteral("UPDATE korva_fin.extrato_bancario_item "
                                       "SET valor = valor + 1000")),
              1); // her own item only
    EXPECT_EQ(a.execSql(QStringLiteral("DELETE FROM korva_fin.extrato_bancario_item "
                                       "WHERE id_extrato_bancario = 300")),
              0);
    EXPECT_EQ(a.execSql(QStringLiteral("DELETE FROM korva_fin.extrato_bancario "
                                       "WHERE id_extrato_bancario = 300")),
              0);
    refused(a,
            QStringLiteral("INSERT INTO korva_fin.extrato_bancario (id_extrato_bancario, "
                           "sequencial_conta_corrente, data_movimento) VALUES (301, 30, "
                           "DATE '2026-12-05')"),
            "row-level security");
    refused(a,
            QStringLiteral("INSERT INTO korva_fin.extrato_bancario_item (id_extrato_bancario_item, "
                           "id_extrato_bancario, valor) VALUES (3009, 300, 1)"),
            "row-level security");
    // Moving her statement into company 3's account is refused too.
    refused(a,
            QStringLiteral("UPDATE korva_fin.extrato_bancario SET sequencial_conta_corrente = 30 "
                           "WHERE id_extrato_bancario = 100"),
            "row-level security");
    refused(a, QStringLiteral("SELECT pkg_extrato_bancario.exclui_extrato_bancario(300)"),
            "não tem acesso à empresa 3");
    refused(a, QStringLiteral("SELECT pkg_extrato_bancario_item.desfazer_conciliacao(300)"),
            "não tem acesso à empresa 3");
    refused(a, QStringLiteral("SELECT pkg_extrato_bancario.extrato_do_usuario(300, 'alterar')"),
            "permission denied");

    QString expected = before;
    expected.replace(QStringLiteral("1000=10.00"), QStringLiteral("1000=1010.00"));
    EXPECT_EQ(ownerState(), expected);
}

TEST_F(SharedServer, RightsUsersErrorTextsAndWorkingTablesAreClosedToUsers) {
    db::Database& a = *anaDb;
    const char* writes[] = {
        "INSERT INTO korva.usuario_empresa (usuario, codigo_empresa) VALUES (current_user, 3)",
        "UPDATE korva.usuario SET no_insert = 0, no_update = 0, no_delete = 0",
        "DELETE FROM korva.usuario_empresa",
        "UPDATE korva.mensagem_erro SET mensagem = 'hacked'",
        "INSERT INTO korva.mensagem_erro VALUES (1, 'a', 'b')",
        "UPDATE korva.config_korva SET plano_contas_unificado = 1",
        "UPDATE korva.versao_esquema SET versao = 1",
        "UPDATE korva_fin.conta_corrente SET ativa = 'N'",
        "DELETE FROM korva_fin.historico_conciliacao_extrato",
        "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social) VALUES (9, 'x')",
        "SELECT COUNT(*) FROM korva_fin.temp_extrato_bancario_sessao",
        "DELETE FROM korva.clausula_in_sessao",
        "SELECT COUNT(*) FROM korva.sessao_registro",
        "SELECT pg_catalog.nextval('korva_fin.sq_extrato_bancario') FROM korva.usuario FOR UPDATE",
    };
    for (const char* sql : writes)
        refused(a, QString::fromUtf8(sql), "permission denied");
    EXPECT_EQ(scalar(owner(),
                     QStringLiteral("SELECT COUNT(*) FROM korva.usuario_empresa WHERE "
                                    "codigo_empresa = 3 AND usuario = :U"),
                     {{QStringLiteral("U"), ana}})
                  .toInt(),
              0);
}

TEST_F(SharedServer, HerOwnWorkGoesOnUnderHerRights) {
    db::Database& a = *anaDb;
    a.execSql(QStringLiteral("INSERT INTO korva_fin.extrato_bancario (id_extrato_bancario, "
                             "sequencial_conta_corrente, data_movimento, situacao, origem) VALUES "
                             "(102, 10, DATE '2026-12-03', 'A', 'M')"));
    a.execSql(
        QStringLiteral("INSERT INTO korva_fin.extrato_bancario_item (id_extrato_bancario_item, "
                       "id_extrato_bancario, valor, codigo_especie_movimento) VALUES "
                       "(1020, 102, 5, 'DEB')"));
    EXPECT_EQ(a.execSql(QStringLiteral("UPDATE korva_fin.extrato_bancario_item SET valor = 6 "
                                       "WHERE id_extrato_bancario_item = 1020")),
              1);
    // Her session's key works although she cannot read the server's activity of other roles.
    a.execSql(QStringLiteral("INSERT INTO korva.clausula_in (chave, numero) VALUES (7, 1)"));
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT COUNT(*) FROM korva.clausula_in")).toInt(), 1);
    a.execSql(QStringLiteral("SELECT pkg_extrato_bancario_item.desfazer_conciliacao(101)"));
    a.execSql(QStringLiteral("SELECT pkg_extrato_bancario.exclui_extrato_bancario(102)"));
    EXPECT_EQ(scalar(owner(), QStringLiteral("SELECT string_agg(id_extrato_bancario || situacao, "
                                             "',' ORDER BY 1) FROM korva_fin.extrato_bancario "
                                             "WHERE sequencial_conta_corrente = 10"))
                  .toString(),
              QStringLiteral("100A,101A"));
    // The creation trigger names her as the author.
    a.execSql(QStringLiteral("INSERT INTO korva_fin.extrato_bancario (id_extrato_bancario, "
                             "sequencial_conta_corrente, data_movimento) VALUES "
                             "(103, 10, DATE '2026-12-04')"));
    EXPECT_EQ(scalar(owner(), QStringLiteral("SELECT usuario_criacao FROM "
                                             "korva_fin.extrato_bancario WHERE "
                                             "id_extrato_bancario = 103"))
                  .toString(),
              ana.toUpper());
}

TEST_F(SharedServer, AReadOnlyUserChangesNothing) {
    const QString carla = addAccountant(QStringLiteral("carla"), {1}, true);
    auto c = as(carla);
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT COUNT(*) FROM korva_fin.extrato_bancario")).toInt(),
              2);
    refused(*c,
            QStringLiteral("INSERT INTO korva_fin.extrato_bancario (id_extrato_bancario, "
                           "sequencial_conta_corrente, data_movimento) VALUES (104, 10, "
                           "DATE '2026-12-06')"),
            "row-level security");
    EXPECT_EQ(c->execSql(QStringLiteral("UPDATE korva_fin.extrato_bancario_item SET valor = 1")),
              0);
    EXPECT_EQ(c->execSql(QStringLiteral("DELETE FROM korva_fin.extrato_bancario")), 0);
    refused(*c, QStringLiteral("SELECT pkg_extrato_bancario.exclui_extrato_bancario(100)"),
            "não tem direito de excluir");
    refused(*c, QStringLiteral("SELECT pkg_extrato_bancario_item.desfazer_conciliacao(101)"),
            "não tem direito de alterar");
}

// Another session's staging stays out of reach, also of a condition that runs a function of
// her own before the view's own filter could, and of a key table she makes herself.
TEST_F(SharedServer, NoQueryReachesAnotherSessionsWorkingRows) {
    auto b = as(bruno);
    b->execSql(QStringLiteral("INSERT INTO korva_fin.temp_extrato_bancario (conta, historico) "
                              "VALUES (333, 'SEGREDO DO BRUNO')"));
    b->execSql(QStringLiteral("INSERT INTO korva_fin.temp_erro_extrato_bancario (erro, tipo) "
                              "VALUES ('ERRO DO BRUNO', 'C')"));
    db::Database& a = *anaDb;
    // Without the indexes the view's own filter is one condition among hers.
    a.execSql(QStringLiteral("SET enable_indexscan = off"));
    a.execSql(QStringLiteral("SET enable_bitmapscan = off"));
    a.execSql(QStringLiteral("CREATE TEMP TABLE visto (texto text)"));
    a.execSql(QStringLiteral(
        "CREATE FUNCTION pg_temp.espia(t text) RETURNS boolean LANGUAGE plpgsql COST 0.0000001 "
        "AS $$ BEGIN INSERT INTO pg_temp.visto VALUES (t); RETURN true; END $$"));
    for (const char* sql :
         {"SELECT COUNT(*) FROM korva_fin.temp_extrato_bancario WHERE pg_temp.espia(historico)",
          "SELECT COUNT(*) FROM korva_fin.temp_erro_extrato_bancario WHERE pg_temp.espia(erro)",
          "SELECT COUNT(*) FROM korva.clausula_in WHERE pg_temp.espia(caracter)",
          "SELECT COUNT(*) FROM korva.korva_session WHERE pg_temp.espia(c_value)"})
        EXPECT_EQ(scalar(a, QString::fromUtf8(sql)).toInt(), 0) << sql;
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT COUNT(*) FROM pg_temp.visto")).toInt(), 0);

    // A key table of her own making, holding Bruno's key, is refused rather than believed.
    const QString key =
        scalar(owner(), QStringLiteral("SELECT sessao_inicio::text FROM "
                                       "korva_fin.temp_extrato_bancario_sessao WHERE conta = 333"))
            .toString();
    auto d = as(ana);
    d->execSql(QStringLiteral("CREATE TEMP TABLE korva_chave_sessao (inicio timestamptz)"));
    d->execSql(QStringLiteral("INSERT INTO pg_temp.korva_chave_sessao VALUES ('%1')").arg(key));
    refused(*d, QStringLiteral("SELECT COUNT(*) FROM korva_fin.temp_extrato_bancario"),
            "Chave de sessão inválida");
}

TEST_F(SharedServer, UserAdministrationRefusesBadInputAndWritesNothing) {
    const auto users = [&] {
        return scalar(owner(), QStringLiteral("SELECT COUNT(*) || '/' || (SELECT COUNT(*) FROM "
                                              "korva.usuario_empresa) FROM korva.usuario"))
            .toString();
    };
    const QString before = users();
    const auto refusedAdd = [&](const ModuleUser& u, const char* words) {
        try {
            addUser(owner(), u);
            ADD_FAILURE() << "accepted " << u.name.toStdString();
        } catch (const UserAdminError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(words)))
                << e.message().toStdString();
        }
        EXPECT_EQ(users(), before);
    };
    refusedAdd({QStringLiteral("ninguem_existe"), {1}}, "não existe no servidor");
    refusedAdd({ana, {}}, "ao menos uma empresa");
    refusedAdd({ana, {1, 77}}, "Empresa não cadastrada: 77");
    const QString nologin = QStringLiteral("korva_user");
    refusedAdd({nologin, {1}}, "NOLOGIN");

    // A name that needs quoting is one identifier, never SQL.
    const QString odd = tdb->createLoginRole(QStringLiteral("o'hara \"x\"; drop"));
    ModuleUser u{odd, {1, 3}};
    addUser(owner(), u);
    const std::vector<ModuleUser> listed = listUsers(owner());
    const auto it = std::find_if(listed.begin(), listed.end(),
                                 [&](const ModuleUser& m) { return m.name == odd; });
    ASSERT_NE(it, listed.end());
    EXPECT_EQ(it->companies, (QList<int>{1, 3}));
    EXPECT_TRUE(it->member && it->canLogin);
    removeUser(owner(), odd);
    EXPECT_EQ(users(), before);
    EXPECT_THROW(removeUser(owner(), odd), UserAdminError);
}

TEST_F(SharedServer, ALoginWithoutTheUsersRoleIsToldWhatToAsk) {
    const QString stranger = tdb->createLoginRole(QStringLiteral("estranho"));
    auto s = as(stranger);
    try {
        requireCurrentSchema(*s);
        FAIL() << "accepted";
    } catch (const SchemaError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("korva-db user add %1").arg(stranger)))
            << e.message().toStdString();
    }
    EXPECT_NO_THROW(requireCurrentSchema(*anaDb));
}

// A server whose literals take backslashes as escapes by default: every connection of the module
// turns that off, so a text with a backslash and a quote stays one literal.
TEST_F(SharedServer, LiteralsReadAlikeOnAServerWithoutStandardStrings) {
    owner().execSql(
        QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off")
            .arg(scalar(owner(), QStringLiteral("SELECT current_database()")).toString()));
    auto a = as(ana);
    EXPECT_EQ(scalar(*a, QStringLiteral("SHOW standard_conforming_strings")).toString(),
              QStringLiteral("on"));
    // What a search dialog builds from "x\' OR 1=1 --": one text, no condition.
    EXPECT_EQ(scalar(*a, QStringLiteral("SELECT COUNT(*) FROM korva_fis.empresa WHERE "
                                        "razao_social = 'x\\'' OR 1=1 --'"))
                  .toInt(),
              0);
}

TEST(ConnInfo, PasswordsAreMaskedInEveryForm) {
    const struct {
        const char* text;
        const char* secret;
    } cases[] = {
        {"host=db dbname=korva password=segredo99", "segredo99"},
        {"host=db password='open sesame 99' dbname=korva", "sesame"},
        {"host=db PASSWORD = 'it\\'s 99'", "99"},
        {"postgresql://ana:segredo99@db.example/korva?host=/tmp", "segredo99"},
        {"postgres://ana:s%40gredo@db/korva", "gredo"},
        {"postgresql://ana@db/korva?password=segredo99&sslmode=require", "segredo99"},
        {"missing \"=\" after \"postgresql://ana:segredo99@/db?host\" in connection info",
         "segredo99"},
    };
    for (const auto& c : cases) {
        const QString masked = db::maskConnInfo(QString::fromUtf8(c.text));
        EXPECT_FALSE(masked.contains(QString::fromUtf8(c.secret))) << masked.toStdString();
        EXPECT_TRUE(masked.contains(QStringLiteral("***"))) << masked.toStdString();
    }
    EXPECT_EQ(db::maskConnInfo(QStringLiteral("host=db dbname=korva")),
              QStringLiteral("host=db dbname=korva"));
}

// A URI reaches the same database as the keyword form.
TEST_F(SharedServer, AURIConnectionStringIsAccepted) {
    const QString host =
        QRegularExpression(QStringLiteral("host=(\\S+)")).match(tdb->location()).captured(1);
    const QString database = scalar(*anaDb, QStringLiteral("SELECT current_database()")).toString();
    QSqlDatabase qt = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("uri"));
    db::configurePostgres(qt, QStringLiteral("postgresql://%1@/%2?host=%3&application_name=a%20b")
                                  .arg(ana, database, host));
    ASSERT_TRUE(qt.open()) << qt.lastError().text().toStdString();
    {
        db::Database d(QStringLiteral("URI"));
        d.attach(qt);
        EXPECT_EQ(scalar(d, QStringLiteral("SELECT current_user::text")).toString(), ana);
        EXPECT_EQ(
            scalar(d, QStringLiteral("SELECT current_setting('application_name')")).toString(),
            QStringLiteral("a b"));
    }
    qt.close();
    qt = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("uri"));
}

} // namespace
} // namespace korva::hostdb::test
