/*
 * Opens a connection to either a folder of SQLite files or a PostgreSQL server, and turns failures
 * into ConnectionError with a message for the user. The constructor checks the location, opens the
 * Qt connection, then wraps it in a db::Database and registers the server routines. For SQLite it
 * first notes which files are missing, so that discardCreatedFiles can remove what this connection
 * created and leave older files alone.
 */
#include "hostdb/HostDatabase.h"

#include "hostdb/ServerRoutines.h"
#include "platform/db/ConnInfo.h"
#include "platform/db/DatabaseError.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QTemporaryFile>
#include <QUuid>
#include <libpq-fe.h>

namespace korva::hostdb {

namespace {

// The main file plus one per schema, named in lower case.
QStringList sqliteFiles(const QDir& folder) {
    QStringList files{folder.filePath(QStringLiteral("main.db"))};
    for (const QString& schema : db::SqliteDialect::schemas())
        files << folder.filePath(schema.toLower() + QStringLiteral(".db"));
    return files;
}

} // namespace

// The random part of the name lets several connections exist side by side in Qt's global registry.
HostConnection::HostConnection(const Location& location, bool mayCreateFolder, const QString& user)
    : location_(location),
      name_(QStringLiteral("korva-db-") + QUuid::createUuid().toString(QUuid::Id128)) {
    if (location.engine == db::Engine::SQLite) {
        if (location.folder.isEmpty())
            throw ConnectionError(QStringLiteral("Nenhuma pasta do banco SQLite foi informada."));
        QDir folder(location.folder);
        if (!folder.exists()) {
            if (!mayCreateFolder)
                throw ConnectionError(
                    QStringLiteral("A pasta %1 não existe.").arg(folder.absolutePath()));
            if (!QDir().mkpath(folder.absolutePath()))
                throw ConnectionError(QStringLiteral("Não foi possível criar a pasta %1.")
                                          .arg(folder.absolutePath()));
        }
        // SQLite would silently create a missing main.db, so its absence is an error unless
        // creating is allowed.
        if (!mayCreateFolder && !QFileInfo::exists(folder.filePath(QStringLiteral("main.db"))))
            throw ConnectionError(QStringLiteral("A pasta %1 não contém um banco de dados "
                                                 "(main.db); use 'korva-db create'.")
                                      .arg(folder.absolutePath()));
        // SQLite opens a folder it cannot write to and fails only at the first change.
        {
            // The temporary file deletes itself at the end of this block, before the database is
            // opened.
            QTemporaryFile probe(folder.filePath(QStringLiteral(".korva-db-XXXXXX")));
            if (!probe.open())
                throw ConnectionError(QStringLiteral("Sem permissão de escrita na pasta %1.")
                                          .arg(folder.absolutePath()));
        }
        // Must run before the open, which creates missing files.
        for (const QString& file : sqliteFiles(folder))
            if (!QFileInfo::exists(file))
                createdFiles_ << file;
        qt_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        qt_.setDatabaseName(folder.filePath(QStringLiteral("main.db")));
    } else {
        qt_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
        try {
            db::configurePostgres(qt_, location.conninfo);
        } catch (const db::DatabaseError& e) {
            // A constructor that throws gets no destructor call, so the name is released here; qt_
            // lets go first because Qt expects no user of a removed connection.
            qt_ = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw ConnectionError(
                QStringLiteral("Não foi possível conectar ao banco de dados: %1").arg(e.message()));
        }
    }
    if (!qt_.open()) {
        // Read before the clean-up, which may close the connection the error belongs to.
        const QString error = db::maskConnInfo(qt_.lastError().text());
        discardCreatedFiles();
        throw ConnectionError(
            QStringLiteral("Não foi possível conectar ao banco de dados: %1").arg(error));
    }
    try {
        db_ = std::make_unique<db::Database>(name_);
        db_->attach(qt_);
        registerServerRoutines(*db_, user);
    } catch (const db::DatabaseError& e) {
        db_.reset();
        discardCreatedFiles();
        throw ConnectionError(
            QStringLiteral("Não foi possível preparar a conexão: %1").arg(e.message()));
    }
}

HostConnection::~HostConnection() {
    // The wrapper goes first as it uses the connection, then the handle, and the registered name
    // last.
    db_.reset();
    qt_.close();
    qt_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

QString HostConnection::describe() const {
    if (location_.engine == db::Engine::SQLite)
        return QStringLiteral("pasta SQLite %1").arg(QDir(location_.folder).absolutePath());
    // Without a live handle only the product name can be given.
    auto* conn = db_ ? static_cast<PGconn*>(db_->nativeHandle()) : nullptr;
    if (!conn)
        return QStringLiteral("PostgreSQL");
    return QStringLiteral("banco PostgreSQL \"%1\" em %2, usuário %3")
        .arg(QString::fromUtf8(PQdb(conn)), QString::fromUtf8(PQhost(conn)),
             QString::fromUtf8(PQuser(conn)));
}

// Does nothing for PostgreSQL or when all files existed before. Otherwise it closes the connection
// first, since some systems refuse to delete open files, and leaves it closed.
void HostConnection::discardCreatedFiles() {
    if (location_.engine != db::Engine::SQLite || createdFiles_.isEmpty())
        return;
    db_.reset();
    qt_.close();
    for (const QString& file : createdFiles_) {
        QFile::remove(file);
        // SQLite's rollback journal may remain beside a file.
        QFile::remove(file + QStringLiteral("-journal"));
    }
    createdFiles_.clear();
}

} // namespace korva::hostdb
