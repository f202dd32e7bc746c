/*
 * Builds the database and the list context that the entry-form tests run against. EntryDb::open()
 * creates a test database for one engine, brings its schema up, attaches a db::Database named
 * "Data_Base" to it, seeds the reference rows and lastly creates the TestContext on top.
 * TestContext hands out a statement query and the chosen company through ExtratoBancarioContext,
 * and tests vary the choice by setting its public fields. The other helpers write to the tables
 * with plain SQL, past the form's rules, so a test prepares its rows first and then opens the list
 * on them.
 */
#pragma once

#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h"
#include "library/ServerRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/testing/TestDatabase.h"
#include "platform/ui/Guard.h"
#include "statement/ExtratoBancarioContext.h"
#include "statement/StatementSql.h"

#include <gtest/gtest.h>
#include <memory>

namespace korva::statement::test {

// The list's side of the entry form: a statement query of account 1 with the header's insert,
// update and delete, and the chosen company.
class TestContext : public ExtratoBancarioContext {
public:
    explicit TestContext(db::Database& db) : main(db) {
        // The joins are inner joins, so a statement shows up only when its account, agency and
        // bank rows exist; seed() therefore inserts those too. There is no WHERE clause: the rows
        // belong to account 1 because seed() creates no other account. The ORDER BY keeps the row
        // order the same on every engine.
        main.sql().setLines({
            "SELECT EX.ID_EXTRATO_BANCARIO, EX.SEQUENCIAL_CONTA_CORRENTE, EX.DATA_MOVIMENTO,",
            "       EX.SITUACAO, EX.ORIGEM, EX.DATA_CONCILIACAO, EX.USUARIO_CONCILIACAO,",
            "       C.NUMERO_CONTA, C.NOME AS NOME_CONTA, A.CODIGO_AGENCIA,",
            "       A.NOME AS NOME_AGENCIA, B.CODIGO_BANCO, B.NOME AS NOME_BANCO",
            "  FROM KORVA_FIN.EXTRATO_BANCARIO EX",
            "  JOIN KORVA_FIN.CONTA_CORRENTE C",
            "    ON C.SEQUENCIAL_CONTA_CORRENTE = EX.SEQUENCIAL_CONTA_CORRENTE",
            "  JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA",
            "  JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO",
            " ORDER BY EX.ID_EXTRATO_BANCARIO",
        });
        // Changes stay in the query until they are applied, and the update object then supplies
        // the statements that write them. The SELECT spans four tables, so the statements for the
        // header have to be given explicitly.
        main.setCachedUpdates(true);
        // The list's own statements: the header is written as the list writes it.
        main.setUpdateObject(sql::summaryUpdate(db.dialect()));
    }
    db::Query& mainTable() override { return main; }
    // Built afresh from the public fields on every call, so a test can change them at any time and
    // the next call reports the new values. A null `empresa` leaves codigoEmpresa at its default,
    // which stands for no company chosen.
    AccountChoice choice() const override {
        AccountChoice c;
        if (!empresa.isNull())
            c.codigoEmpresa = empresa.toLongLong();
        c.bloquearAlteracaoExtratoImp = bloquear;
        return c;
    }

    // Opens the list on statement `id`.
    void openOn(qint64 id) {
        // Closing first makes open() read the rows again, so SQL a test ran since the last opening
        // becomes visible. ASSERT_TRUE returns only from this helper: after a failed locate the
        // calling test still goes on, with the failure recorded.
        main.close();
        main.open();
        ASSERT_TRUE(main.locate(QStringLiteral("ID_EXTRATO_BANCARIO"), id));
    }

    // Public because tests hook onNewRecord, open it without a position for a new statement, and
    // pass it to the form's entry methods as the list would.
    db::Query main;
    // Company 1 is the one that seed() gives a PARAMETROS row, a branch and the ledger accounts.
    QVariant empresa = 1;
    // A test sets 1 before opening the form to lock the history of imported items; 0 matches the
    // value seeded in PARAMETROS.
    int bloquear = 0;
};

// A host database on one engine whose session is also the library's "Data_Base", with the
// reference rows the item rules read:
//  - company 1 with its branch 2; company 4 has no ledger account of its own;
//  - ledger accounts 300 "3" (a parent), 311 "3101" (cost objects 1 and 2 allowed), 312 "3102"
//    (only cost object 3), 410 "4101" (takes no cost object), all of company 1;
//  - commitments 3101, 3102, 4101 and 3 on those accounts, 5001 inactive, 5002 not for finance,
//    1102 without bank movements; commitment 3101 allows cost objects 1 and 4 (inactive);
//  - histories 1 "Tarifa" (bank movement, kind TAR, 3101 and 1 by default, both changeable),
//    2 "Juros" (kind DEB, 3102, nothing changeable), 3 "Depósito" (undefined credit, kind CRE),
//    4 "Cheque" (no movement, kind DEB changeable), 5 "Aplicação" (movement, 1102);
//  - statements 1 open and manual, 2 reconciled, 3 open and imported, of account 1.
class EntryDb {
public:
    // The order matters. The schema must exist before seed() inserts rows, seed() writes through
    // db() and so needs `dataBase` attached, and the TestContext takes db() in its constructor.
    // The helpers below work only after this has run.
    void open(db::Engine engine) {
        tdb = std::make_unique<korva::testing::TestDatabase>(engine);
        hostdb::registerServerRoutines(tdb->db(), QStringLiteral("ana.souza"));
        hostdb::upgradeSchema(tdb->db());
        dataBase = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        dataBase->attach(tdb->qt());
        seed();
        context = std::make_unique<TestContext>(db());
    }

    db::Database& db() { return *dataBase; }

    // Returns the first column of the first row. An empty result and an SQL NULL both come back as
    // a null QVariant, which toInt() turns into 0. It uses a query of its own, so the list's
    // position is not disturbed.
    QVariant scalar(const QString& sql) {
        db::Query q(db());
        q.sql().setText(sql);
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }
    void exec(const QString& sql) { db().execSql(sql); }
    // The session user's rights (1 = not allowed).
    void setRights(int noInsert, int noUpdate, int noDelete) {
        // The name comes from the library, so the row matches the user the rights are looked up
        // for. Deleting before inserting lets a test call this repeatedly. The flags are inverted:
        // setRights(0, 1, 0) permits insert and delete and forbids change.
        const QString user = library::ServerRoutines(db()).usuarioAtual();
        db().execSql(QStringLiteral("DELETE FROM KORVA.USUARIO WHERE USUARIO = :U"),
                     {{QStringLiteral("U"), user}});
        db().execSql(QStringLiteral("INSERT INTO KORVA.USUARIO (USUARIO, NOME, NO_INSERT, "
                                    "NO_UPDATE, NO_DELETE) VALUES (:U, 'Teste', :I, :A, :D)"),
                     {{QStringLiteral("U"), user},
                      {QStringLiteral("I"), noInsert},
                      {QStringLiteral("A"), noUpdate},
                      {QStringLiteral("D"), noDelete}});
    }
    // An UPDATE without WHERE: the setting goes into whatever rows the table already holds, and
    // seed() adds none of its own.
    void setUnified(bool on) {
        exec(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = %1")
                 .arg(on ? 1 : 0));
    }

    // Rows that others point at come first, for instance bank, agency, account and then statement.
    // A new row has to be placed after the ones it refers to.
    void seed() {
        // Several inserts name no columns, so their values follow the table's column order and
        // must change along with the schema. History 4, for example, reads: 0 no bank movement, 0
        // no undefined credit, kind 'DEB', 1 kind changeable, then no default commitment or cost
        // object.
        const char* rows[] = {
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')",
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial')",
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, 'Outra')",
            "INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2)",
            "INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, BLOQUEAR_ALTERACAO_EXTRATO_IMP) "
            "VALUES (1, 0)",
            "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')",
            "INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_AGENCIA, DIGITO, NOME, "
            "CODIGO_BANCO) VALUES (1, 1234, '5', 'Centro', 237)",
            "INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, "
            "DIGITO, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA) VALUES (1, 12345, '6', "
            "'Movimento', 1, 1, 'S')",
            "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
            "VALUES ('DEB', 'Débito', 'D')",
            "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
            "VALUES ('CRE', 'Crédito', 'C')",
            "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
            "VALUES ('TAR', 'Tarifa', 'D')",
            "INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES "
            "(1, 'Administrativo', 1)",
            "INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES "
            "(2, 'Comercial', 1)",
            "INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES "
            "(3, 'Logística', 1)",
            "INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES "
            "(4, 'Encerrado', 0)",
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, "
            "CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL_PAI, POSSUI_CENTRO_CUSTO) VALUES "
            "(300, 3, 'DESPESAS', 1, NULL, 0)",
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, "
            "CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL_PAI, POSSUI_CENTRO_CUSTO) VALUES "
            "(311, 3101, 'Tarifas', 1, 300, 1)",
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, "
            "CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL_PAI, POSSUI_CENTRO_CUSTO) VALUES "
            "(312, 3102, 'Juros', 1, 300, 1)",
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, "
            "CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL_PAI, POSSUI_CENTRO_CUSTO) VALUES "
            "(410, 4101, 'Receitas', 1, NULL, 0)",
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (311, 1)",
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (311, 2)",
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (312, 3)",
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, "
            "TIPO_EMPENHO_FINANCEIRO, PERMITE_MOVIMENTO_BANCARIO, ID_CONTA_CONTABIL) VALUES "
            "(3101, 'Tarifas', 1, 1, 1, 311)",
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, "
            "TIPO_EMPENHO_FINANCEIRO, PERMITE_MOVIMENTO_BANCARIO, ID_CONTA_CONTABIL) VALUES "
            "(3102, 'Juros', 1, 1, 1, 312)",
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, "
            "TIPO_EMPENHO_FINANCEIRO, PERMITE_MOVIMENTO_BANCARIO, ID_CONTA_CONTABIL) VALUES "
            "(4101, 'Receitas', 1, 1, 1, 410)",
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, "
            "TIPO_EMPENHO_FINANCEIRO, PERMITE_MOVIMENTO_BANCARIO, ID_CONTA_CONTABIL) VALUES "
            "(3, 'Despesas (sintética)', 1, 1, 1, 300)",
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, "
            "TIPO_EMPENHO_FINANCEIRO, PERMITE_MOVIMENTO_BANCARIO, ID_CONTA_CONTABIL) VALUES "
            "(5001, 'Desativado', 0, 1, 1, NULL)",
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, "
            "TIPO_EMPENHO_FINANCEIRO, PERMITE_MOVIMENTO_BANCARIO, ID_CONTA_CONTABIL) VALUES "
            "(5002, 'Do RH', 1, 0, 1, NULL)",
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, "
            "TIPO_EMPENHO_FINANCEIRO, PERMITE_MOVIMENTO_BANCARIO, ID_CONTA_CONTABIL) VALUES "
            "(1102, 'Aplicações', 1, 1, 0, 312)",
            "INSERT INTO KORVA_GER.EMPENHO_CONTA VALUES (3101, 1)",
            "INSERT INTO KORVA_GER.EMPENHO_CONTA VALUES (3101, 4)",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO VALUES (1, 'Tarifa', 1, 0, 'TAR', 0, 3101, "
            "1, 1, 1)",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO VALUES (2, 'Juros', 1, 0, 'DEB', 0, 3102, "
            "0, NULL, 0)",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO VALUES (3, 'Depósito', 1, 1, 'CRE', 0, "
            "NULL, 0, NULL, 0)",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO VALUES (4, 'Cheque', 0, 0, 'DEB', 1, NULL, "
            "0, NULL, 0)",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO VALUES (5, 'Aplicação', 1, 0, 'DEB', 1, "
            "1102, 1, NULL, 1)",
            "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'Padaria')",
            "INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, "
            "SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO, SITUACAO, ORIGEM) VALUES "
            "(1, 1, '2026-12-01', 'A', 'M')",
            "INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, "
            "SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO, SITUACAO, ORIGEM) VALUES "
            "(2, 1, '2026-11-02', 'C', 'M')",
            "INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, "
            "SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO, SITUACAO, ORIGEM) VALUES "
            "(3, 1, '2026-12-02', 'A', 'A')",
        };
        // The literals hold accented letters, hence fromUtf8. After the rows, the statement
        // sequence is put at 3, the highest seeded id, so the next statement gets 4, the number
        // many tests ask for. SQLite keeps sequences in a table; the other branch calls setval,
        // which is a SELECT and therefore goes through scalar().
        for (const char* sql : rows)
            exec(QString::fromUtf8(sql));
        // New statements follow the three above.
        if (tdb->engine() == db::Engine::SQLite)
            exec(QStringLiteral("UPDATE KORVA_FIN.SEQUENCIA SET VALOR = 3 WHERE NOME = "
                                "'SQ_EXTRATO_BANCARIO'"));
        else
            scalar(QStringLiteral("SELECT setval('korva_fin.sq_extrato_bancario', 3)"));
    }

    // An item of a statement; imported when `origem` is "A".
    void addItem(qint64 id, qint64 extrato, int historico, const char* especie,
                 const char* empenho = "NULL", const char* objeto = "NULL",
                 const char* origem = "NULL", const char* cliente = "NULL") {
        // The arguments become SQL text as they are. `especie` is quoted here, but `origem` must
        // bring its own quotes, as in "'A'", and a missing value is the word NULL. Each item gets
        // document 'DOC' and amount 10.5, which tests compare against to see that nothing changed.
        // No rule of the form applies, so a kind may disagree with its history.
        exec(
            QStringLiteral("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO_ITEM (ID_EXTRATO_BANCARIO_ITEM, "
                           "ID_EXTRATO_BANCARIO, CODIGO_HISTORICO_BANCARIO, DOCUMENTO, VALOR, "
                           "CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
                           "ORIGEM, CODIGO_CLIENTE) VALUES (%1, %2, %3, 'DOC', 10.5, '%4', %5, "
                           "%6, %7, %8)")
                .arg(id)
                .arg(extrato)
                .arg(historico)
                .arg(QLatin1String(especie), QLatin1String(empenho), QLatin1String(objeto),
                     QLatin1String(origem), QLatin1String(cliente)));
        // Moves the item sequence up to `id`, so items the form inserts later do not collide with
        // this one. With SQLite the larger of the old value and `id` wins; setval takes `id` as it
        // is, so add items in rising order.
        if (tdb->engine() == db::Engine::SQLite)
            exec(QStringLiteral("UPDATE KORVA_FIN.SEQUENCIA SET VALOR = MAX(VALOR, %1) WHERE "
                                "NOME = 'SQ_EXTRATO_BANCARIO_ITEM'")
                     .arg(id));
        else
            scalar(
                QStringLiteral("SELECT setval('korva_fin.sq_extrato_bancario_item', %1)").arg(id));
    }

    // Members are destroyed in reverse order: the context with its query goes first, then the
    // database object, then the test database both work on. Keep this order when adding members.
    std::unique_ptr<korva::testing::TestDatabase> tdb;
    std::unique_ptr<db::Database> dataBase;
    std::unique_ptr<TestContext> context;
};

} // namespace korva::statement::test
