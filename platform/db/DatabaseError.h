#pragma once

#include "platform/core/Error.h"

#include <QString>

namespace korva::db {

// A failure of the database or of the data-access layer. `engineMessage` is the engine's own
// text (what the user-facing error translation works from); `statement` the SQL that failed.
class DatabaseError : public Error {
public:
    explicit DatabaseError(const QString& message, const QString& statement = {},
                           const QString& code = {});

    const QString& statement() const { return statement_; }
    // The engine's error code (SQLSTATE on PostgreSQL, the extended result code on SQLite).
    const QString& code() const { return code_; }

private:
    QString statement_;
    QString code_;
};

// A cached update whose statement found no row in the state it was read in: another session
// changed or removed it meanwhile. Nothing of it was written.
class StaleRecordError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

} // namespace korva::db
