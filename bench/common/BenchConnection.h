#pragma once

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <cstdio>

namespace korva::bench {

// The Qt connection a database benchmark works on: SQLite in `folder`, PostgreSQL at the
// throw-away cluster named by KORVA_PG_CONNINFO. Says why on stderr when it cannot open.
inline QSqlDatabase openBenchConnection(bool sqlite, const QString& name, const QString& folder) {
    QSqlDatabase qt;
    if (sqlite) {
        qt = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        qt.setDatabaseName(QDir(folder).filePath(QStringLiteral("main.db")));
    } else {
        qt = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        qt.setConnectOptions(QString::fromLocal8Bit(qgetenv("KORVA_PG_CONNINFO")));
    }
    if (!qt.open())
        std::fprintf(stderr, "cannot open: %s\n", qt.lastError().text().toUtf8().constData());
    return qt;
}

} // namespace korva::bench
