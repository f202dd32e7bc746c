#pragma once

#include "platform/core/Error.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace korva::hostdb {

// A user of the module: a login role of the server (PostgreSQL) or a name the host logs in with
// (SQLite), the companies she may work with and whether she may only read.
struct ModuleUser {
    QString name;
    QList<int> companies;
    bool readOnly = false;
    // PostgreSQL: what the server says of the role.
    bool roleExists = false;
    bool canLogin = false;
    bool member = false;
};

// A refusal of the user administration, with the statements an administrator of the server
// would run where the connected role lacks the right; nothing was written.
class UserAdminError : public Error {
public:
    explicit UserAdminError(const QString& message, QStringList statements = {})
        : Error(message), statements(std::move(statements)) {}
    QStringList statements;
};

// Registers (or registers again, replacing companies and rights) an existing login role and, on
// PostgreSQL, grants it the users' role; all or nothing.
void addUser(db::Database& db, const ModuleUser& user);
std::vector<ModuleUser> listUsers(db::Database& db);
// Removes the registration and, on PostgreSQL, the users' role of the login role.
void removeUser(db::Database& db, const QString& name);

} // namespace korva::hostdb
