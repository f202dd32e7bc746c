#pragma once

#include "platform/core/Error.h"
#include "platform/db/Database.h"

#include <QString>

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

struct UpgradeResult {
    int from = 0;
    int to = 0;
};

// Runs the missing upgrade steps, each in its own transaction. Refuses a newer database.
UpgradeResult upgradeSchema(db::Database& db);

// Drops every object of the host schemas and builds them again, all in one transaction.
void resetSchema(db::Database& db);

// Runs a script of several statements without parameters on the connection (the engine's own
// script runner: PL/pgSQL bodies hold semicolons).
void runScript(db::Database& db, const QString& sql);

} // namespace korva::hostdb
