/*
 * Gives the statement tests a new database with known companies, accounts and permissions, and
 * short helpers to add and read rows. StatementBase does the work and is free of gtest parameters,
 * so StatementTest can run a test once per engine and StatementCaseTest once per engine and case.
 * Both call setUpDatabase from SetUp and tearDownDatabase from TearDown. The helpers go through
 * db(), which is usable only between those two calls.
 */
#pragma once

#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h"
#include "library/ServerRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/testing/TestDatabase.h"
#include "platform/ui/Guard.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

namespace korva::statement::test {

using Params = std::vector<std::pair<QString, QVariant>>;

// A fresh host database on one engine, reached as "Data_Base" (the shared routines use that
// alias), with the session's company set to 1 and errors that reach the application handler
// collected instead of shown.
//
// Companies: 1 and 2 with parameters, 3 without, 4 not permitted to the user.
// Accounts (bank 237, agency 1234 "Centro"): 1 = 12345 of company 1; 2 and 3 = 777 of company 1
// (a number used twice); 4 = 888 of company 1, inactive; 5 = 54321 of company 2.
class StatementBase {
protected:
    // Call from SetUp after KORVA_REQUIRE_ENGINE.
    void setUpDatabase(db::Engine engine) {
        engine_ = engine;
        tdb = std::make_unique<korva::testing::TestDatabase>(engine);
        dataBase = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        dataBase->attach(tdb->qt());
        // The order of these steps matters: the connection must be attached before anything runs
        // on it, and the tables must exist before the first insert.
        hostdb::registerServerRoutines(db(), QStringLiteral("ana.souza"));
        hostdb::upgradeSchema(db());
        // The user name is asked of the server routine instead of being written out again, so the
        // permission rows below carry the very name the routine reports.
        const QString user = library::ServerRoutines(db()).usuarioAtual();
        exec("INSERT INTO KORVA.USUARIO (USUARIO, NOME) VALUES (:U, 'Ana')", {{"U", user}});
        // Rows that others refer to come first: companies before their parameters, the bank before
        // its agency. Company 1 has a NULL lock parameter, company 2 has 1 and company 4 has 0, so
        // tests can tell an unset value from a set one.
        const char* rows[] = {
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')",
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial Sul')",
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Sem Param')",
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, 'Proibida')",
            "INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, BLOQUEAR_ALTERACAO_EXTRATO_IMP) "
            "VALUES (1, NULL)",
            "INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, BLOQUEAR_ALTERACAO_EXTRATO_IMP) "
            "VALUES (2, 1)",
            "INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, BLOQUEAR_ALTERACAO_EXTRATO_IMP) "
            "VALUES (4, 0)",
            "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')",
            "INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_AGENCIA, DIGITO, NOME, "
            "CODIGO_BANCO) VALUES (1, 1234, '5', 'Centro', 237)",
            "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
            "VALUES ('DEB', 'Débito', 'D')",
            "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
            "VALUES ('CRE', 'Crédito', 'C')",
            "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
            "VALUES ('OUT', 'Sem tipo', NULL)",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO) "
            "VALUES (1, 'Tarifa')",
        };
        for (const char* sql : rows)
            exec(sql);
        // Company 4 is left out on purpose: it has parameters but no permission, the reverse of
        // company 3.
        for (int empresa : {1, 2, 3})
            exec("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:U, :E)",
                 {{"U", user}, {"E", empresa}});
        account(1, 12345, "6", "Movimento", 1);
        account(2, 777, nullptr, "Cobrança", 1);
        account(3, 777, "1", "Aplicação", 1);
        account(4, 888, "0", "Encerrada", 1, "N");
        account(5, 54321, "6", "Movimento Sul", 2);
        library::ServerRoutines(db()).setEmpresa(1);
        // The handler captures this, so it must be removed before the fixture is destroyed;
        // tearDownDatabase does that first.
        ui::setApplicationErrorHandler(
            [this](QObject*, std::exception_ptr e) { errors << ui::exceptionText(e); });
    }
    // Undoes the setup in reverse: first the handler that points at this object, then the Database
    // attached to the connection, and last the TestDatabase that supplied it. It also works when
    // setUpDatabase never ran, since resetting an empty pointer does nothing.
    void tearDownDatabase() {
        ui::setApplicationErrorHandler({});
        dataBase.reset();
        tdb.reset();
    }

    db::Database& db() { return *dataBase; }
    bool sqlite() const { return engine_ == db::Engine::SQLite; }

    void exec(const char* sql, const Params& params = {}) {
        // Read as UTF-8 because the fixture's texts contain accented letters, as in "Débito".
        db().execSql(QString::fromUtf8(sql), params);
    }
    // Returns the first column of the first row. The result is null both when no row matches and
    // when the value itself is NULL, so a test that must tell these apart has to count rows.
    QVariant scalar(const char* sql, const Params& params = {}) {
        db::Query q(db());
        q.sql().setText(QString::fromUtf8(sql));
        for (const auto& [name, value] : params)
            q.param(name).setValue(value);
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }

    // A null digito is stored as NULL, not as an empty text. The agency is fixed at 1, the one
    // created in setUpDatabase.
    void account(int seq, qint64 numero, const char* digito, const char* nome, int empresa,
                 const char* ativa = "S") {
        exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, "
             "DIGITO, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA) "
             "VALUES (:S, :N, :D, :NOME, 1, :E, :A)",
             {{"S", seq},
              {"N", numero},
              {"D", digito ? QVariant(QString::fromUtf8(digito)) : QVariant()},
              {"NOME", QString::fromUtf8(nome)},
              {"E", empresa},
              {"A", QString::fromLatin1(ativa)}});
    }

    // By default an open, manual statement of account 1. A null origem is stored as NULL, and the
    // reconciliation date and user are not set here.
    void statement(qint64 id, const QDate& day, const char* situacao = "A",
                   const char* origem = "M", int conta = 1) {
        exec("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, "
             "SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO, SITUACAO, ORIGEM) "
             "VALUES (:ID, :CONTA, :DIA, :SITUACAO, :ORIGEM)",
             {{"ID", id},
              {"CONTA", conta},
              {"DIA", day},
              {"SITUACAO", QString::fromLatin1(situacao)},
              {"ORIGEM", origem ? QVariant(QString::fromLatin1(origem)) : QVariant()}});
    }

    // The statement must already be stored. The history code is fixed at 1 ("Tarifa"); a null
    // especie gives an item without a kind.
    void item(qint64 id, qint64 extrato, double valor, const char* especie) {
        exec("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO_ITEM (ID_EXTRATO_BANCARIO_ITEM, "
             "ID_EXTRATO_BANCARIO, CODIGO_HISTORICO_BANCARIO, DOCUMENTO, VALOR, "
             "CODIGO_ESPECIE_MOVIMENTO) VALUES (:ID, :EX, 1, 'DOC', :V, :E)",
             {{"ID", id},
              {"EX", extrato},
              {"V", valor},
              {"E", especie ? QVariant(QString::fromLatin1(especie)) : QVariant()}});
    }

    // Declared before dataBase so that it is destroyed after it, since members are destroyed in
    // reverse order and dataBase is attached to this object's connection.
    std::unique_ptr<korva::testing::TestDatabase> tdb;
    std::unique_ptr<db::Database> dataBase;
    // Texts of the errors that reached the application handler, in order of arrival.
    QStringList errors;
    db::Engine engine_ = db::Engine::SQLite;
};

class StatementTest : public StatementBase, public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        // The engine check comes before any database work. If it ends SetUp early, gtest still
        // calls TearDown, which then finds both pointers empty.
        KORVA_REQUIRE_ENGINE(GetParam());
        setUpDatabase(GetParam());
    }
    void TearDown() override { tearDownDatabase(); }
};

// A table of cases run on both engines: the parameter is (engine, case).
template <typename Case>
class StatementCaseTest : public StatementBase,
                          public ::testing::TestWithParam<std::tuple<db::Engine, Case>> {
protected:
    void SetUp() override {
        // The base class depends on Case, so GetParam is found only through this->.
        KORVA_REQUIRE_ENGINE(std::get<0>(this->GetParam()));
        setUpDatabase(std::get<0>(this->GetParam()));
    }
    void TearDown() override { tearDownDatabase(); }
    const Case& testCase() const { return std::get<1>(this->GetParam()); }
};

// "<Engine>_<case name>" for the test's name.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<std::tuple<db::Engine, Case>>& info) {
    // Case needs a member called name. gtest accepts only letters, digits and underscores here and
    // wants each name to be unique, so two cases in one table must not share a name.
    return korva::testing::engineName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

} // namespace korva::statement::test
