/*
 * Plays a second user who changes bank statements through a separate connection while a test still
 * holds rows it read earlier. The constructor opens that connection and makes the schema names
 * usable on it; the other methods build their SQL and pass it to run, which executes it at once.
 * Call them after the test has opened its query, so that the rows it holds go out of date.
 */
#pragma once

#include "platform/testing/TestDatabase.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace korva::statement::test {

// Another user's session on the same database, in a connection of its own: what the host's
// reconciliation (or a colleague) does behind a window that has already read its rows.
class OtherSession {
public:
    explicit OtherSession(korva::testing::TestDatabase& tdb)
        : db_(tdb.openSecondConnection(QStringLiteral("outro"))) {
        // SQLite attachments belong to one connection, so this one needs its own before names such
        // as KORVA_FIN.EXTRATO_BANCARIO resolve; KORVA_FIN, for instance, is attached from
        // korva_fin.db.
        if (tdb.engine() == db::Engine::SQLite)
            for (const char* schema : {"KORVA", "KORVA_FIN", "KORVA_GER", "KORVA_FIS"})
                run(QStringLiteral("ATTACH DATABASE '%1' AS %2")
                        .arg(QDir(tdb.location())
                                 .filePath(QString::fromLatin1(schema).toLower() +
                                           QStringLiteral(".db")),
                             QString::fromLatin1(schema)));
    }

    // A failure is recorded with the SQL and the driver's text, but does not stop the test.
    void run(const QString& sql) {
        QSqlQuery q(db_);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    void reconcile(qint64 extrato, const char* situacao = "C",
                   const char* when = "2026-12-15 10:30:00", const char* user = "bruno") {
        // The three texts are filled in together, which leaves %4 for the number.
        run(QStringLiteral("UPDATE KORVA_FIN.EXTRATO_BANCARIO SET SITUACAO = '%1', "
                           "DATA_CONCILIACAO = '%2', USUARIO_CONCILIACAO = '%3' WHERE "
                           "ID_EXTRATO_BANCARIO = %4")
                .arg(QLatin1String(situacao), QLatin1String(when), QLatin1String(user))
                .arg(extrato));
    }
    void undoReconciliation(qint64 extrato) {
        run(QStringLiteral("UPDATE KORVA_FIN.EXTRATO_BANCARIO SET SITUACAO = 'A', "
                           "DATA_CONCILIACAO = NULL, USUARIO_CONCILIACAO = NULL WHERE "
                           "ID_EXTRATO_BANCARIO = %1")
                .arg(extrato));
    }
    void remove(qint64 extrato) {
        // Items go before their statement, so none is left pointing at a deleted row.
        run(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                           "ID_EXTRATO_BANCARIO = %1")
                .arg(extrato));
        run(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO WHERE ID_EXTRATO_BANCARIO = %1")
                .arg(extrato));
    }

private:
    QSqlDatabase db_;
};

} // namespace korva::statement::test
