/*
 * Gives each test its own database on the engine named by the test parameter, with the host's
 * routines registered and the schema built, plus short helpers to run SQL, read one value and call
 * a server routine. Tests first call seed() for the master rows, then addStatement and addItem,
 * which refer to those rows by fixed keys. The helpers that take a database also work on the
 * connection returned by secondSession, so a test can compare what two sessions see.
 */
#pragma once

#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/testing/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace korva::hostdb::test {

using Params = std::vector<std::pair<QString, QVariant>>;

// First column of the first row, or an invalid variant when there is none.
inline QVariant scalarOf(db::Database& on, const QString& sql, const Params& params = {}) {
    // Parameters are set between the SQL text and open(). A missing row gives an invalid variant,
    // whose toInt() is 0, so a test comparing with 0 cannot tell "no row" from a stored 0.
    db::Query q(on);
    q.sql().setText(sql);
    for (const auto& [name, value] : params)
        q.param(name).setValue(value);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

// A fresh host database of the current schema on one engine, opened as user ANA.SOUZA.
class HostDb : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        tdb = std::make_unique<korva::testing::TestDatabase>(GetParam());
        // The schema does not exist yet at this point, so the objects bound to the connection that
        // need its tables come with upgradeSchema. The user name matters on SQLite only; on
        // PostgreSQL the session's user is the connected role.
        registerServerRoutines(db(), QStringLiteral("ana.souza"));
        upgradeSchema(db());
    }

    // Valid only once SetUp has created tdb.
    db::Database& db() { return tdb->db(); }
    bool sqlite() const { return GetParam() == db::Engine::SQLite; }

    static QVariant scalar(db::Database& on, const QString& sql, const Params& params = {}) {
        return scalarOf(on, sql, params);
    }
    QVariant scalar(const QString& sql, const Params& params = {}) {
        return scalar(db(), sql, params);
    }
    void exec(const QString& sql, const Params& params = {}) { db().execSql(sql, params); }

    // "SELECT <routine>(args) AS R" in the engine's call form.
    static QVariant call(db::Database& on, const char* package, const char* routine,
                         const Params& args = {}) {
        // Each argument name is used twice: with a colon as the placeholder in the call, and bare
        // when scalar binds the value. An argument named E appears as :E. The order of args is the
        // order in which the routine receives them.
        QStringList names;
        for (const auto& a : args)
            names << QLatin1Char(':') + a.first;
        const QString sql = QStringLiteral("SELECT %1 AS R FROM DUAL")
                                .arg(on.dialect().routineCall(QString::fromLatin1(package),
                                                              QString::fromLatin1(routine), names));
        return scalar(on, sql, args);
    }
    QVariant call(const char* package, const char* routine, const Params& args = {}) {
        return call(db(), package, routine, args);
    }

    // The smallest world a statement needs: company 1 (branch 2), an account, two kinds, a
    // history that generates a bank movement, commitments with and without a ledger account.
    void seed() {
        // The rows stand in dependency order, since foreign keys refuse a child before its parent:
        // companies before the branch, bank before agency before account, ledger account 30 before
        // its child 31, and movement kinds before the histories that name them.
        const char* rows[] = {
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')",
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial')",
            "INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2)",
            "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')",
            "INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_AGENCIA, DIGITO, NOME, "
            "CODIGO_BANCO) VALUES (1, 1234, '5', 'Centro', 237)",
            "INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, "
            "DIGITO, "
            "NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA) VALUES (1, 12345, '6', 'Movimento', "
            "1, 1, 'S')",
            "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
            "VALUES ('DEB', 'Débito', 'D')",
            "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
            "VALUES ('CRE', 'Crédito', 'C')",
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, "
            "CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL_PAI) VALUES (30, 3, 'DESPESAS', 1, NULL)",
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, "
            "CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL_PAI) VALUES (31, 3101, 'Tarifas', 1, 30)",
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ID_CONTA_CONTABIL) "
            "VALUES (3101, 'Tarifas', 31)",
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ID_CONTA_CONTABIL) "
            "VALUES (5003, 'Sem conta contábil', NULL)",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
            "GERAR_MOVIMENTO_BANCARIO, CODIGO_ESPECIE_MOVIMENTO) VALUES (1, 'Tarifa', 1, 'DEB')",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
            "GERAR_MOVIMENTO_BANCARIO, CODIGO_ESPECIE_MOVIMENTO) VALUES (2, 'Cheque', 0, 'DEB')",
        };
        // The literals hold accented text such as 'Débito', so they are decoded as UTF-8; Latin-1
        // would store it garbled.
        for (const char* sql : rows)
            exec(QString::fromUtf8(sql));
    }

    // The statement goes to account 1, so seed() must have run.
    void addStatement(qint64 id, const QDate& day, const char* situacao = "A",
                      const char* origem = "M") {
        exec(QStringLiteral("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, "
                            "SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO, SITUACAO, ORIGEM) "
                            "VALUES (:ID, 1, :DIA, :SITUACAO, :ORIGEM)"),
             {{QStringLiteral("ID"), id},
              {QStringLiteral("DIA"), day},
              {QStringLiteral("SITUACAO"), QString::fromLatin1(situacao)},
              {QStringLiteral("ORIGEM"), QString::fromLatin1(origem)}});
    }

    // Amount and kind are fixed at 12.5 and 'DEB'. The statement must exist, the history must be 1
    // or 2, and the commitment must be 3101, 5003 or an empty variant for none; other keys are
    // refused, which some tests provoke on purpose.
    void addItem(db::Database& on, qint64 id, qint64 extrato, int historico, QVariant empenho,
                 const QString& documento = QStringLiteral("DOC1")) {
        on.execSql(QStringLiteral("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO_ITEM "
                                  "(ID_EXTRATO_BANCARIO_ITEM, ID_EXTRATO_BANCARIO, "
                                  "CODIGO_HISTORICO_BANCARIO, DOCUMENTO, VALOR, "
                                  "CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO) "
                                  "VALUES (:ID, :EXTRATO, :HIST, :DOC, 12.5, 'DEB', :EMPENHO)"),
                   {{QStringLiteral("ID"), id},
                    {QStringLiteral("EXTRATO"), extrato},
                    {QStringLiteral("HIST"), historico},
                    {QStringLiteral("DOC"), documento},
                    {QStringLiteral("EMPENHO"), empenho}});
    }
    void addItem(qint64 id, qint64 extrato, int historico, QVariant empenho = {}) {
        addItem(db(), id, extrato, historico, std::move(empenho));
    }

    // Another session on the same database, with its own routines (SQLite) and user.
    std::unique_ptr<db::Database> secondSession(const QString& name, const QString& user) {
        // The fixture's address is part of the connection name, so fixtures alive at once do not
        // clash; within one test, each call needs a name of its own.
        auto other = std::make_unique<db::Database>(
            QStringLiteral("SECOND_") + name + QString::number(reinterpret_cast<quintptr>(this)));
        // The connection is attached before the routines are registered, because on SQLite they
        // belong to the connection. The caller owns the result, and as a local of the test body it
        // is destroyed before tdb.
        other->attach(tdb->openSecondConnection(name));
        registerServerRoutines(*other, user);
        return other;
    }

    // Owns the test's database; null until SetUp creates it.
    std::unique_ptr<korva::testing::TestDatabase> tdb;
};

} // namespace korva::hostdb::test
