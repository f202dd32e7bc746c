/*
 * Opens the database the host works on and holds the connection for the life of the session. An
 * empty pgConnInfo selects the embedded SQLite file, which is created and upgraded here; otherwise
 * a PostgreSQL server is used and its schema is only checked. The constructor ends with an open
 * connection or throws. After it, prepareConnection and writeSessionRows lay down the state that
 * the plug-in finds when it is given connection().
 */
#include "host/HostSession.h"

#include "hostdb/DemoData.h"
#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h"
#include "platform/db/ConnInfo.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <stdexcept>

namespace korva::host {

QString defaultSqliteFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("korva/banco"));
}

HostSession::HostSession(const HostOptions& options) : options_(options) {
    connectionName_ = QStringLiteral("korva-host");
    const bool postgres = !options.pgConnInfo.isEmpty();
    if (postgres) {
        qt_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
        try {
            db::configurePostgres(qt_, options.pgConnInfo);
        } catch (const db::DatabaseError& e) {
            // Rethrown as std::runtime_error with UTF-8 text, because main catches std::exception
            // and reads what() back with fromUtf8.
            throw std::runtime_error(e.message().toStdString());
        }
    } else {
        // mkpath also succeeds when the folder is already there, so later runs pass this step
        // unchanged.
        if (!QDir().mkpath(options.sqliteFolder))
            throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1")
                                         .arg(options.sqliteFolder)
                                         .toStdString());
        qt_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        qt_.setDatabaseName(QDir(options.sqliteFolder).filePath(QStringLiteral("main.db")));
    }
    if (!qt_.open())
        throw std::runtime_error(db::maskConnInfo(qt_.lastError().text()).toStdString());
    db_ = std::make_unique<db::Database>(QStringLiteral("korva-host"));
    db_->attach(qt_);
    if (!postgres)
        hostdb::registerServerRoutines(*db_, options.user);
    if (postgres) {
        // The shared server's schema is its owner's to change: the host only reads it.
        try {
            hostdb::requireCurrentSchema(*db_);
        } catch (const hostdb::SchemaError& e) {
            throw std::runtime_error(e.message().toStdString());
        }
        return;
    }
    // Version 0 is taken as a database that has no schema yet. It is the only case that receives
    // demo data; a later run just upgrades the schema.
    const int version = hostdb::schemaVersion(*db_);
    if (version == 0) {
        // First run of the embedded database: schema and demo data, all or nothing.
        hostdb::upgradeSchema(*db_);
        hostdb::registerServerRoutines(*db_, options.user);
        db::TransactionScope scope(*db_);
        hostdb::fillDemoData(*db_, options.user, QDate::currentDate());
        scope.commit();
    } else {
        hostdb::upgradeSchema(*db_);
    }
}

HostSession::~HostSession() {
    // The order matters: db_ works on the connection, so it goes first. The member handle is then
    // replaced by an empty one, because Qt warns about a connection still in use if removeDatabase
    // is called while a QSqlDatabase copy refers to it.
    db_.reset();
    qt_.close();
    qt_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

// This text reaches the status bar and the SERVER NAME session row, so the connection string is
// masked here for both.
QString HostSession::describe() const {
    if (options_.pgConnInfo.isEmpty())
        return options_.sqliteFolder;
    return db::maskConnInfo(options_.pgConnInfo);
}

void HostSession::prepareConnection(int company) {
    const db::Dialect& dialect = db_->dialect();
    const auto call = [this](const QString& expression,
                             const std::vector<std::pair<QString, QVariant>>& params) {
        // The routine runs as part of a SELECT; open() executes it and the result in R is not
        // read.
        db::Query q(*db_);
        q.sql().setText(QStringLiteral("SELECT ") + expression + QStringLiteral(" AS R"));
        for (const auto& [name, value] : params)
            q.param(name).setValue(value);
        q.open();
    };
    call(dialect.routineCall(QStringLiteral("KORVA"), QStringLiteral("SET_NLS_PARAMETERS")), {});
    call(dialect.routineCall(QStringLiteral("PKG_KORVA"), QStringLiteral("SET_EMPRESA"),
                             {QStringLiteral(":EMPRESA")}),
         {{QStringLiteral("EMPRESA"), static_cast<double>(company)}});
}

void HostSession::writeSessionRows(int language, int company) {
    const bool postgres = !options_.pgConnInfo.isEmpty();
    const std::vector<std::pair<QString, QString>> rows{
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(company)},
        {QStringLiteral("DRIVER NAME"),
         postgres ? QStringLiteral("POSTGRESQL") : QStringLiteral("SQLITE")},
        {QStringLiteral("SERVER NAME"), describe()},
        {QStringLiteral("USER NAME"), postgres ? QString() : options_.user},
    };
    // Numbers the rows from 1 in list order. With language 2 and company 1, the first row is
    // "*BDE*LANGUAGE" with c_value "2" and n_value 1, the second "*BDE*DEFAULT COMPANY" with "1"
    // and 2.
    int order = 1;
    for (const auto& [name, value] : rows) {
        db_->execSql(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) "
                                    "VALUES (:NAME, :VALOR, :ORDEM)"),
                     {{QStringLiteral("NAME"), QStringLiteral("*BDE*") + name},
                      {QStringLiteral("VALOR"), value},
                      {QStringLiteral("ORDEM"), order++}});
    }
}

} // namespace korva::host
