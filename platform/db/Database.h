#pragma once

#include "platform/db/Dialect.h"
#include "platform/db/Types.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace korva::db {

namespace backend {
class Connection;
}
class Query;

// The database component every query names by its alias. It either works on a connection that
// the host opened (attach) or opens one of its own from its parameter list.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(const QString& alias = QStringLiteral("Data_Base"),
                      QObject* parent = nullptr);
    ~Database() override;

    // The database registered under an alias, or nullptr.
    static Database* find(const QString& alias);

    const QString& alias() const { return alias_; }

    // name=value lines. SQLite: "SERVER NAME" is the folder (or main file); PostgreSQL: a
    // libpq connection string, or "SERVER NAME", "DATABASE NAME", "USER NAME", "PASSWORD".
    // "DRIVER NAME" is SQLITE or POSTGRESQL (SQLITE by default).
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& lines) { params_ = lines; }
    // The value of the first line named `name` (case-insensitive), or a null string.
    QString param(const QString& name) const;

    // Works on a connection the host already opened (QSQLITE or QPSQL).
    void attach(const QSqlDatabase& connection);
    // Lets go of the connection; a connection of its own is closed.
    void close();
    bool isConnected() const { return connection_ != nullptr; }
    bool isAttached() const { return isConnected() && ownConnectionName_.isEmpty(); }

    // Runs after the database opened a connection of its own (not after attach).
    std::function<void(Database&)> afterConnect;

    // The connection, opened from the parameter list when nothing is attached.
    backend::Connection& connection();
    Engine engine();
    const Dialect& dialect();
    // sqlite3* or PGconn* of the connection, for registering server routines.
    void* nativeHandle();

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;
    // Commits and at once opens the next transaction, for blocks that commit on their own.
    void commitRetaining();
    // Named savepoints inside the open transaction, for units that nest in a caller's one.
    void savepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);
    void releaseSavepoint(const QString& name);
    // Changes whenever a transaction begins or ends: a savepoint lives only within one.
    quint64 transactionSerial() const { return transactionSerial_; }

    // Runs one statement with optional parameters; returns the rows it changed.
    qint64 execSql(const QString& sql,
                   const std::vector<std::pair<QString, QVariant>>& params = {});

    // Runs a script of statements without parameters (schema steps, PL/pgSQL bodies that hold
    // semicolons) with the engine's own script runner.
    void execScript(const QString& sql);

    // Closes every open query on this database.
    void closeDataSets();

    // Statement savepoints on PostgreSQL (on by default): inside a transaction a failing statement
    // undoes only itself, as on SQLite. Bulk work that rolls back as a whole may switch them off.
    void setStatementSavepoints(bool on);

private:
    friend class Query;
    void registerQuery(Query* q);
    void unregisterQuery(Query* q);
    void openOwnConnection();

    QString alias_;
    QStringList params_;
    std::unique_ptr<backend::Connection> connection_;
    std::unique_ptr<Dialect> dialect_;
    QString ownConnectionName_;
    std::vector<Query*> queries_;
    quint64 transactionSerial_ = 0;
};

} // namespace korva::db
