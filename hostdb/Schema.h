#pragma once

#include "platform/core/Error.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace korva::hostdb {

// The schema version this program builds. Each version is one numbered upgrade step per engine.
int currentSchemaVersion();

// A database this program must not touch (written by a newer version, or not ours).
class SchemaError : public Error {
public:
    using Error::Error;
};

// The version recorded in the database; 0 when it holds no schema of ours.
int schemaVersion(db::Database& db);

// On PostgreSQL, whether the users' role exists with the grants of the current schema; when the
// connected role may not make it, what an administrator of the server must run.
struct RoleStatus {
    bool ready = true;
    bool roleCreated = false;
    bool grantsApplied = false;
    QString problem;
    QStringList statements;
    QString followUp;
};

struct UpgradeResult {
    int from = 0;
    int to = 0;
    RoleStatus role;
};

// For the programs that work on a database without changing its schema: refuses one whose schema
// is missing or of another version, and (PostgreSQL) a login the system's schemas are closed to,
// with a message that says what to do.
void requireCurrentSchema(db::Database& db);

// Runs the missing upgrade steps, each in its own transaction, then (PostgreSQL) gives the users'
// role the grants of the current schema. Refuses a newer database, and on PostgreSQL a role
// that does not own the schema.
UpgradeResult upgradeSchema(db::Database& db);

// Drops every object of the host schemas and builds them again, all in one transaction.
RoleStatus resetSchema(db::Database& db);

// The users' role of the shared server, made when the connected role may, and its grants.
RoleStatus applyUserRole(db::Database& db);
QString userRole();

// Runs a script of several statements without parameters on the connection (the engine's own
// script runner: PL/pgSQL bodies hold semicolons).
void runScript(db::Database& db, const QString& sql);

} // namespace korva::hostdb
