#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace korva::db {
class Database;
}

namespace korva::host {

// How the host reaches its database.
struct HostOptions {
    QString sqliteFolder; // the embedded database (default: the user's data folder)
    QString pgConnInfo;   // a PostgreSQL server instead, as a libpq connection string
    QString user = QStringLiteral("DEMO"); // who works on an SQLite database
    int language = 1;                      // 1 Portuguese, 2 Spanish, 3 English
    int company = 1;                       // DEFAULT COMPANY
    bool modal = true;
};

// The host's open connection: created with demo data on the first run of an embedded database.
class HostSession {
public:
    explicit HostSession(const HostOptions& options);
    ~HostSession();

    QSqlDatabase& connection() { return qt_; }
    // What the user is told about where the data lives (never a password).
    QString describe() const;
    // Readies the host's own connection before it is handed over: the session's language,
    // date and number settings and its current company, as the server routines set them.
    void prepareConnection(int company);
    // Leaves the session rows the plug-in reads when DBSync runs.
    void writeSessionRows(int language, int company);

private:
    HostOptions options_;
    QString connectionName_;
    QSqlDatabase qt_;
    std::unique_ptr<db::Database> db_;
};

// The default folder of the embedded database.
QString defaultSqliteFolder();

} // namespace korva::host
