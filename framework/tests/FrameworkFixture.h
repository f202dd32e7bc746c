/*
 * Gives form tests a fresh database per test, with the host schema and four known people in it,
 * and gathers the exceptions that reach the application's error handler in a list the test can
 * check. SetUp has to finish before db() is used, since it creates the database. A derived class
 * that extends SetUp must call this one first and stop if the engine was skipped; one that extends
 * TearDown must call this one too.
 */
#pragma once

#include "hostdb/HostDatabase.h"
#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "library/ServerRoutines.h"
#include "platform/testing/TestDatabase.h"
#include "platform/ui/Guard.h"
#include "platform/ui/testing/UiScript.h"

#include <gtest/gtest.h>
#include <memory>

namespace korva::framework::test {

// A fresh host database with a small table of people for the forms to show, and the errors
// that reach the application handler collected instead of shown.
class FormTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        tdb = std::make_unique<korva::testing::TestDatabase>(GetParam());
        hostdb::registerServerRoutines(db(), QStringLiteral("ana.souza"));
        hostdb::upgradeSchema(db());
        db().execSql("CREATE TABLE T_PESSOA (ID integer PRIMARY KEY, NOME varchar(40) NOT NULL, "
                     "VALOR numeric(15,2), DIA date)");
        // The IDs are 1, 2, 3 and 5, so for Abel the key and the position in the list differ.
        const char* rows[] = {
            "INSERT INTO T_PESSOA VALUES (1, 'Ana', 10.5, '2024-01-05')",
            "INSERT INTO T_PESSOA VALUES (2, 'Bruno', 20, '2024-01-20')",
            "INSERT INTO T_PESSOA VALUES (3, 'Carla d''Ávila', 30, '2024-02-03')",
            "INSERT INTO T_PESSOA VALUES (5, 'Abel', 5, '2024-03-01')",
        };
        for (const char* sql : rows)
            db().execSql(QString::fromUtf8(sql));
        ui::setApplicationErrorHandler(
            [this](QObject*, std::exception_ptr e) { errors << ui::exceptionText(e); });
    }
    // The handler holds a pointer to this fixture, so it is taken away before the fixture is
    // destroyed.
    void TearDown() override { ui::setApplicationErrorHandler({}); }

    db::Database& db() { return tdb->db(); }

    // The session user's rights (1 = not allowed).
    void setRights(int noInsert, int noUpdate, int noDelete) {
        // The user's row is deleted and inserted anew, so a test can call this more than once; the
        // last call counts.
        const QString user = library::ServerRoutines(db()).usuarioAtual();
        db().execSql("DELETE FROM KORVA.USUARIO WHERE USUARIO = :U", {{"U", user}});
        db().execSql("INSERT INTO KORVA.USUARIO (USUARIO, NOME, NO_INSERT, NO_UPDATE, NO_DELETE) "
                     "VALUES (:U, 'Teste', :I, :A, :D)",
                     {{"U", user}, {"I", noInsert}, {"A", noUpdate}, {"D", noDelete}});
    }

    QVariant scalar(const QString& sql) {
        db::Query q(db());
        q.sql().setText(sql);
        q.open();
        // The first column of the first row, or an invalid QVariant when the query finds no row.
        return q.eof() ? QVariant() : q.field(0).value();
    }

    // Names of the table in key order, for "data unchanged" checks.
    QString allNames() {
        db::Query q(db());
        q.sql().add("SELECT NOME FROM T_PESSOA ORDER BY ID");
        q.open();
        QStringList names;
        for (q.first(); !q.eof(); q.next())
            names << q.field(0).asString();
        return names.join('|');
    }

    std::unique_ptr<korva::testing::TestDatabase> tdb;
    QStringList errors;
};

} // namespace korva::framework::test
