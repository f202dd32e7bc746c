#pragma once

#include <QSqlDatabase>
#include <QString>

namespace korva::db {

// A PostgreSQL connection string as a person may write it, in libpq's keyword form
// ("host=... dbname=... password='a b'") or as a URI ("postgresql://user:secret@host/db").

// The text with every password in it shown as ***: keyword values, quoted or not, the password
// of a URI and its password parameter. Also for messages that quote a connection string.
QString maskConnInfo(const QString& text);

// Sets up a QPSQL connection from a connection string in either form; the driver then quotes
// every value itself. Throws DatabaseError (without the password) when the text is not one.
void configurePostgres(QSqlDatabase& db, const QString& conninfo);

} // namespace korva::db
