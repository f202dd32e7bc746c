#include "platform/db/Database.h"

#include "platform/db/Backend.h"
#include "platform/db/ConnInfo.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QUuid>
#include <algorithm>

namespace korva::db {

namespace {
QHash<QString, Database*>& registry() {
    static QHash<QString, Database*> map;
    return map;
}
} // namespace

Database::Database(const QString& alias, QObject* parent) : QObject(parent), alias_(alias) {
    registry().insert(alias_.toUpper(), this);
}

Database::~Database() {
    for (Query* q : queries_)
        q->database_ = nullptr;
    close();
    auto& map = registry();
    auto it = map.find(alias_.toUpper());
    if (it != map.end() && it.value() == this)
        map.erase(it);
}

Database* Database::find(const QString& alias) {
    return registry().value(alias.toUpper(), nullptr);
}

QString Database::param(const QString& name) const {
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString(QLatin1String("")) : line.mid(eq + 1);
    }
    return {};
}

void Database::attach(const QSqlDatabase& connection) {
    close();
    connection_ = backend::wrapConnection(connection);
    dialect_ = Dialect::forEngine(connection_->engine());
}

void Database::close() {
    closeDataSets();
    connection_.reset();
    dialect_.reset();
    if (!ownConnectionName_.isEmpty()) {
        const QString name = ownConnectionName_;
        ownConnectionName_.clear();
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

void Database::openOwnConnection() {
    const QString driver = param(QStringLiteral("DRIVER NAME")).toUpper();
    const bool postgres = driver.startsWith(QLatin1String("POSTGRES")) ||
                          driver == QLatin1String("PGSQL") || driver == QLatin1String("QPSQL");
    const QString name =
        QStringLiteral("korva-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db = QSqlDatabase::addDatabase(
        postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), name);
    const QString server = param(QStringLiteral("SERVER NAME"));
    if (postgres) {
        if (server.contains(QLatin1Char('=')) || server.contains(QLatin1String("://"))) {
            try {
                configurePostgres(db, server);
            } catch (...) {
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(name);
                throw;
            }
        } else {
            db.setHostName(server);
            db.setDatabaseName(param(QStringLiteral("DATABASE NAME")));
        }
        const QString user = param(QStringLiteral("USER NAME"));
        if (!user.isEmpty())
            db.setUserName(user);
        const QString password = param(QStringLiteral("PASSWORD"));
        if (!password.isEmpty())
            db.setPassword(password);
    } else {
        if (server.isEmpty()) {
            QSqlDatabase::removeDatabase(name);
            throw DatabaseError(QStringLiteral("No database folder given (SERVER NAME)"));
        }
        const QFileInfo info(server);
        const QString file =
            info.isDir() ? QDir(server).filePath(QStringLiteral("main.db")) : server;
        db.setDatabaseName(file);
    }
    if (!db.open()) {
        const QString message = maskConnInfo(db.lastError().text());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DatabaseError(message);
    }
    try {
        connection_ = backend::wrapConnection(db);
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw;
    }
    dialect_ = Dialect::forEngine(connection_->engine());
    ownConnectionName_ = name;
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            // A connection whose set-up failed is not kept half ready.
            close();
            throw;
        }
    }
}

backend::Connection& Database::connection() {
    if (!connection_)
        openOwnConnection();
    return *connection_;
}

Engine Database::engine() {
    return connection().engine();
}

const Dialect& Database::dialect() {
    connection();
    return *dialect_;
}

void* Database::nativeHandle() {
    return connection().nativeHandle();
}

void Database::startTransaction() {
    if (inTransaction())
        throw DatabaseError(QStringLiteral("A transaction is already active"));
    connection().exec(QStringLiteral("BEGIN"));
    ++transactionSerial_;
}

void Database::commit() {
    if (!inTransaction())
        throw DatabaseError(QStringLiteral("No transaction is active"));
    ++transactionSerial_;
    connection().exec(QStringLiteral("COMMIT"));
}

void Database::rollback() {
    if (!inTransaction())
        throw DatabaseError(QStringLiteral("No transaction is active"));
    ++transactionSerial_;
    connection().exec(QStringLiteral("ROLLBACK"));
}

namespace {
const QString& checkedSavepoint(const QString& name) {
    Dialect::checkIdentifier(name);
    return name;
}
} // namespace

void Database::savepoint(const QString& name) {
    if (!inTransaction())
        throw DatabaseError(QStringLiteral("No transaction is active"));
    connection().exec(QStringLiteral("SAVEPOINT ") + checkedSavepoint(name));
}

void Database::rollbackToSavepoint(const QString& name) {
    connection().exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + checkedSavepoint(name));
}

void Database::releaseSavepoint(const QString& name) {
    connection().exec(QStringLiteral("RELEASE SAVEPOINT ") + checkedSavepoint(name));
}

bool Database::inTransaction() const {
    return connection_ && connection_->inTransaction();
}

void Database::commitRetaining() {
    commit();
    startTransaction();
}

qint64 Database::execSql(const QString& sql,
                         const std::vector<std::pair<QString, QVariant>>& params) {
    Query q(*this);
    q.sql().setText(sql);
    for (const auto& [name, value] : params)
        q.param(name).setValue(value);
    return q.execSql();
}

void Database::execScript(const QString& sql) {
    connection().exec(sql);
}

void Database::closeDataSets() {
    // Closing may run handlers that open or close other queries: work on a copy.
    const std::vector<Query*> copy = queries_;
    for (Query* q : copy) {
        if (std::find(queries_.begin(), queries_.end(), q) != queries_.end())
            q->close();
    }
    for (Query* q : queries_)
        q->unprepare();
}

void Database::setStatementSavepoints(bool on) {
    connection().setStatementSavepoints(on);
}

void Database::registerQuery(Query* q) {
    queries_.push_back(q);
}

void Database::unregisterQuery(Query* q) {
    queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end());
}

} // namespace korva::db
