#pragma once

#include "platform/core/Error.h"
#include "platform/db/Database.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

namespace korva::hostdb {

// Where a host database lives: an SQLite folder (main.db and one file per schema) or a
// PostgreSQL connection string (libpq keywords; a password is best left to PGPASSWORD or
// ~/.pgpass so that it never shows in a process list).
struct Location {
    db::Engine engine = db::Engine::SQLite;
    QString folder;   // SQLite
    QString conninfo; // PostgreSQL
};

// A failure to reach the database; the message is for the person at the terminal.
class ConnectionError : public Error {
public:
    using Error::Error;
};

// An open connection of the tool, with the SQLite routines registered for `user`.
class HostConnection {
public:
    HostConnection(const Location& location, bool mayCreateFolder, const QString& user);
    ~HostConnection();
    HostConnection(const HostConnection&) = delete;
    HostConnection& operator=(const HostConnection&) = delete;

    db::Database& db() { return *db_; }
    // The folder, or the database and server of the connection (never its password).
    QString describe() const;
    // SQLite: removes the files this connection created when what it was for failed.
    void discardCreatedFiles();

private:
    Location location_;
    QString name_;
    QSqlDatabase qt_;
    std::unique_ptr<db::Database> db_;
    QStringList createdFiles_;
};

} // namespace korva::hostdb
