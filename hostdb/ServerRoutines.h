#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace korva::hostdb {

// Makes the host's server routines callable on this connection. PostgreSQL keeps them in the
// database (PL/pgSQL) and needs nothing here. SQLite gets them as functions of the connection,
// with `user` as the session's user; the checks that span schema files are installed too.
// Call it whenever the host opens an SQLite database.
void registerServerRoutines(db::Database& db, const QString& user);

// The connection-bound objects of SQLite (checks across schema files, creation stamp, online
// accounting) once the schema exists; nothing on PostgreSQL. registerServerRoutines calls it;
// the schema tool calls it again after building the schema.
void installSessionObjects(db::Database& db);

} // namespace korva::hostdb
