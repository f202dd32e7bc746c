/*
 * Creates an empty database for each TestDatabase and removes it in the destructor. On PostgreSQL
 * the cluster's own connection string serves to create and drop databases and roles, while the
 * test's sessions use location_, which names the new database and its owner. Qt keeps connections
 * in a registry by name, so every name is built from a unique suffix. A connection is closed and
 * its handles destroyed before its name is removed, which explains the inner blocks.
 */
#include "platform/testing/TestDatabase.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace korva::testing {

namespace {
std::atomic<int> counter{0};

// The process id separates test programs running side by side, the counter separates databases
// within one, and the random part covers a process id used again later. A result looks like
// 4711_1_9f3c02ab.
QString uniqueSuffix() {
    return QStringLiteral("%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
}

QSqlDatabase openPostgres(const QString& name, const QString& conninfo) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setConnectOptions(conninfo);
    if (!db.open())
        throw std::runtime_error("cannot connect to the test cluster: " +
                                 db.lastError().text().toStdString());
    return db;
}

// "port=5433 dbname=postgres" becomes "port=5433 dbname=korva_t_1"; a string without dbname gets
// it appended.
QString withDatabase(QString conninfo, const QString& database) {
    conninfo.replace(QStringLiteral("dbname=postgres"), QStringLiteral("dbname=") + database);
    if (!conninfo.contains(QStringLiteral("dbname=")))
        conninfo += QStringLiteral(" dbname=") + database;
    return conninfo;
}

QString withUser(QString conninfo, const QString& role) {
    // The word boundary keeps keys that merely end in "user" out of the match, and the value runs
    // to the next blank.
    static const QRegularExpression user(QStringLiteral("\\buser=\\S+"));
    conninfo.replace(user, QStringLiteral("user=") + role);
    if (!conninfo.contains(QStringLiteral("user=")))
        conninfo += QStringLiteral(" user=") + role;
    return conninfo;
}

void superuserExec(const QString& connection, const QString& sql) {
    {
        // The query and the handle must be gone before removeDatabase, which otherwise warns that
        // the connection is still in use.
        QSqlDatabase admin = openPostgres(connection, postgresConnInfo());
        QSqlQuery q(admin);
        if (!q.exec(sql))
            throw std::runtime_error(q.lastError().text().toStdString());
        admin.close();
    }
    QSqlDatabase::removeDatabase(connection);
}
} // namespace

QString postgresOwnerRole() {
    return QStringLiteral("korva_admin");
}

// An unset variable and an unreadable file both give an empty string, which callers take as "no
// cluster". The trim removes the line break at the end of the file.
QString postgresConnInfo() {
    const QByteArray state = qgetenv("KORVA_PG_STATE");
    if (state.isEmpty())
        return {};
    QFile f(QDir(QString::fromLocal8Bit(state)).filePath(QStringLiteral("conninfo")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

std::vector<db::Engine> testEngines() {
    return {db::Engine::SQLite, db::Engine::PostgreSQL};
}

bool engineAvailable(db::Engine engine) {
    // SQLite needs nothing from outside. For PostgreSQL a readable connection string is enough; no
    // connection is tried here.
    return engine == db::Engine::SQLite || !postgresConnInfo().isEmpty();
}

bool engineRequired(db::Engine engine) {
    // Under CTest the cluster's folder is always given: a missing cluster is then a failure.
    return engine == db::Engine::PostgreSQL &&
           (qgetenv("KORVA_REQUIRE_PG") == "1" || !qgetenv("KORVA_PG_STATE").isEmpty());
}

std::string engineName(db::Engine engine) {
    return engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

TestDatabase::TestDatabase(db::Engine engine) : engine_(engine) {
    const QString suffix = uniqueSuffix();
    connectionName_ = QStringLiteral("test_") + suffix;
    if (engine == db::Engine::SQLite) {
        folder_ = std::make_unique<QTemporaryDir>();
        location_ = folder_->path();
        qt_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        // A real file rather than an in-memory database, so that openSecondConnection reaches the
        // same data.
        qt_.setDatabaseName(QDir(location_).filePath(QStringLiteral("main.db")));
        if (!qt_.open())
            throw std::runtime_error(qt_.lastError().text().toStdString());
    } else {
        const QString conninfo = postgresConnInfo();
        if (conninfo.isEmpty())
            throw std::runtime_error("no PostgreSQL test cluster (KORVA_PG_STATE)");
        // PostgreSQL folds the unquoted name in CREATE DATABASE to lower case but takes the one in
        // a connection string as written, so it has to be lower case from the start.
        pgDatabase_ = QStringLiteral("korva_t_") + suffix.toLower();
        {
            QSqlDatabase admin = openPostgres(connectionName_ + QStringLiteral("_admin"), conninfo);
            QSqlQuery q(admin);
            // Two CREATE DATABASE at once may find the template busy; the server asks to retry.
            for (int attempt = 1;; ++attempt) {
                if (q.exec(QStringLiteral("CREATE DATABASE %1 OWNER %2")
                               .arg(pgDatabase_, postgresOwnerRole())))
                    break;
                const QString error = q.lastError().text();
                if (attempt == 20 || !error.contains(QLatin1String("being accessed by other")))
                    throw std::runtime_error(error.toStdString());
                // The wait grows by 50 ms each time. The twentieth failure throws, after 19 waits
                // of 9.5 seconds in all; any other error throws at once.
                QThread::msleep(50 * attempt);
            }
            admin.close();
        }
        QSqlDatabase::removeDatabase(connectionName_ + QStringLiteral("_admin"));
        // Everything a test does on its own connection it does as the database's owner.
        location_ = withUser(withDatabase(conninfo, pgDatabase_), postgresOwnerRole());
        qt_ = openPostgres(connectionName_, location_);
    }
    db_ = std::make_unique<db::Database>(QStringLiteral("TEST_") + suffix);
    db_->attach(qt_);
}

QSqlDatabase TestDatabase::openSecondConnection(const QString& name) {
    const QString full = connectionName_ + QStringLiteral("_") + name;
    // Noted before opening, so that the destructor also removes a connection that failed to open.
    extraConnections_ << full;
    if (engine_ == db::Engine::SQLite) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), full);
        db.setDatabaseName(QDir(location_).filePath(QStringLiteral("main.db")));
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        return db;
    }
    return openPostgres(full, location_);
}

QString TestDatabase::createLoginRole(const QString& stem) {
    // Roles belong to the whole cluster, not to one database, so the name needs its own unique
    // suffix.
    const QString role = stem.toLower() + QStringLiteral("_") + uniqueSuffix().toLower();
    superuserExec(connectionName_ + QStringLiteral("_role"),
                  QStringLiteral("CREATE ROLE %1 LOGIN").arg(db::Dialect::quoteName(role)));
    // Only a role that was really created is noted for dropping.
    roles_ << role;
    return role;
}

QString TestDatabase::locationAs(const QString& role) const {
    // Host, port and database stay as they are; only the user changes.
    return withUser(location_, role);
}

QSqlDatabase TestDatabase::openConnectionAs(const QString& name, const QString& role) {
    const QString full = connectionName_ + QStringLiteral("_") + name;
    extraConnections_ << full;
    return openPostgres(full, locationAs(role));
}

TestDatabase::~TestDatabase() {
    // The component goes first because it works on qt_. The handle is then replaced by an empty
    // one, since a live copy would keep the connection in use when its name is removed.
    db_.reset();
    qt_.close();
    qt_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
    for (const QString& name : extraConnections_) {
        {
            // The false keeps Qt from opening a connection just to close it.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // SQLite needs no step here: folder_ deletes the files after this body, when the connections
    // above are closed.
    if (!pgDatabase_.isEmpty()) {
        const QString admin = connectionName_ + QStringLiteral("_drop");
        try {
            QSqlDatabase db = openPostgres(admin, postgresConnInfo());
            QSqlQuery q(db);
            // FORCE ends sessions that are still connected, which would otherwise block the drop.
            // The roles come afterwards, because PostgreSQL refuses to drop a role that still owns
            // objects or holds rights in a database.
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase_));
            for (const QString& role : roles_)
                q.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(db::Dialect::quoteName(role)));
            db.close();
        } catch (...) {
            // The cluster is removed after the run anyway.
        }
        // Outside the try block, so that the name is also removed when connecting or dropping
        // failed.
        QSqlDatabase::removeDatabase(admin);
    }
}

} // namespace korva::testing
