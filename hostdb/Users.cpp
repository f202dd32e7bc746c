/*
 * Keeps the registry of module users in KORVA.USUARIO and KORVA.USUARIO_EMPRESA and, on
 * PostgreSQL, keeps membership in the userRole() role in step with it. Adding and removing a user
 * change the tables first and the role last, inside one transaction that is committed at the very
 * end, so a refused GRANT or REVOKE leaves as a UserAdminError before the commit. The server's
 * catalog is asked again on every call through roleOf; nothing is cached between calls. On SQLite
 * the role steps are skipped and the tables are the whole registration.
 */
#include "hostdb/Users.h"

#include "hostdb/Schema.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace korva::hostdb {

namespace {

bool postgres(db::Database& db) {
    return db.engine() == db::Engine::PostgreSQL;
}

struct Role {
    QString name; // as the server spells it
    bool exists = false;
    bool canLogin = false;
    bool member = false;
};

// The name is matched without regard to case, and an exact spelling wins: with roles "ana" and
// "ANA" on the server, asking for "ANA" sorts that one first. If nothing matches, the result keeps
// exists = false and an empty name, so callers must test exists or member before using name.
// Membership is read from pg_auth_members, which holds direct grants; a role that inherits the
// group through another role counts as no member.
Role roleOf(db::Database& db, const QString& name) {
    Role r;
    db::Query q(db);
    q.sql().setText(QStringLiteral(
        "SELECT r.rolcanlogin, EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m "
        "JOIN pg_catalog.pg_roles g ON g.oid = m.roleid WHERE m.member = r.oid "
        "AND g.rolname = :GRUPO), r.rolname::text FROM pg_catalog.pg_roles r "
        "WHERE upper(r.rolname) = upper(:NOME) ORDER BY (r.rolname = :NOME) DESC LIMIT 1"));
    q.param(QStringLiteral("NOME")).setString(name);
    q.param(QStringLiteral("GRUPO")).setString(userRole());
    q.open();
    if (q.eof())
        return r;
    r.exists = true;
    r.canLogin = q.field(0).asBoolean();
    r.member = q.field(1).asBoolean();
    r.name = q.field(2).asString();
    return r;
}

// Unlike roleOf, this compares the name exactly. COUNT yields a row even when nothing matches, so
// no eof test is needed.
bool userRoleExists(db::Database& db) {
    db::Query q(db);
    q.sql().setText(
        QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_roles WHERE rolname = :GRUPO"));
    q.param(QStringLiteral("GRUPO")).setString(userRole());
    q.open();
    return q.field(0).asInteger() > 0;
}

// Runs a role statement; the server's refusal becomes the statement an administrator must run.
void roleStatement(db::Database& db, const QString& sql, const QString& what) {
    // PostgreSQL refuses further statements in a transaction once one has failed. Rolling back to
    // a savepoint confines the failure to this statement and leaves the caller's transaction to be
    // ended by the caller's own scope.
    db::TransactionScope savepoint(db, db::TransactionScope::Nesting::Savepoint);
    try {
        db.execSql(sql);
    } catch (const db::DatabaseError& e) {
        savepoint.rollback();
        throw UserAdminError(QStringLiteral("O papel conectado não pode %1 (%2). Nada foi "
                                            "gravado. Um administrador do servidor deve "
                                            "executar o comando abaixo; depois repita este:")
                                 .arg(what, e.message()),
                             {sql + QLatin1Char(';')});
    }
    savepoint.commit();
}

} // namespace

void addUser(db::Database& db, const ModuleUser& user) {
    const QString name = user.name.trimmed();
    if (name.isEmpty())
        throw UserAdminError(QStringLiteral("Informe o nome do usuário."));
    if (user.companies.isEmpty())
        throw UserAdminError(
            QStringLiteral("Informe ao menos uma empresa (--company N) para o usuário %1.")
                .arg(name));
    const db::Dialect& dialect = db.dialect();
    // All checks run before the first write, so a refusal here has nothing to undo.
    if (postgres(db)) {
        const Role role = roleOf(db, name);
        if (!role.exists)
            throw UserAdminError(
                QStringLiteral("O papel de login %1 não existe no servidor. Crie-o antes "
                               "(criar papéis de login e suas senhas cabe ao administrador):")
                    .arg(name),
                {QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '...';")
                     .arg(dialect.quoteName(name))});
        if (!role.canLogin)
            throw UserAdminError(
                QStringLiteral("O papel %1 não pode entrar no servidor (NOLOGIN); cadastre um "
                               "papel de login.")
                    .arg(name));
        if (!userRoleExists(db))
            throw UserAdminError(
                QStringLiteral("O papel %1 dos usuários não existe; execute 'korva-db upgrade' "
                               "como dono do banco, ou um administrador do servidor:")
                    .arg(userRole()),
                {QStringLiteral("CREATE ROLE %1 NOLOGIN;").arg(userRole())});
    }
    // Unknown companies are gathered before refusing, so one message names them all: for 1, 98 and
    // 99 with only 1 registered it lists "98, 99".
    QStringList missing;
    for (int company : user.companies) {
        db::Query q(db);
        q.sql().setText(QStringLiteral(
            "SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"));
        q.param(QStringLiteral("EMPRESA")).setInteger(company);
        q.open();
        if (q.field(0).asInteger() == 0)
            missing << QString::number(company);
    }
    if (!missing.isEmpty())
        throw UserAdminError(QStringLiteral("Empresa não cadastrada: %1. Nada foi gravado.")
                                 .arg(missing.join(QStringLiteral(", "))));

    db::TransactionScope tx(db);
    const std::vector<std::pair<QString, QVariant>> key{{QStringLiteral("NOME"), name}};
    // Deleting first turns a repeated registration into a replacement. The comparison ignores
    // case, so registering "ana" replaces "ANA" instead of adding a second user.
    db.execSql(QStringLiteral("DELETE FROM KORVA.USUARIO WHERE UPPER(USUARIO) = UPPER(:NOME)"),
               key);
    // Read-only is stored as 1 in all three refusal flags; listUsers recognizes it by their sum of
    // 3.
    const QVariant refuse = user.readOnly ? QVariant(1) : QVariant(0);
    db.execSql(QStringLiteral("INSERT INTO KORVA.USUARIO (USUARIO, NOME, NO_INSERT, NO_UPDATE, "
                              "NO_DELETE) VALUES (:NOME, :NOME, :R, :R, :R)"),
               {{QStringLiteral("NOME"), name}, {QStringLiteral("R"), refuse}});
    // std::unique drops only neighbouring duplicates, hence the sort: 2, 1, 2 becomes 1, 2, and no
    // company is inserted twice for the user.
    QList<int> companies = user.companies;
    std::sort(companies.begin(), companies.end());
    companies.erase(std::unique(companies.begin(), companies.end()), companies.end());
    for (int company : companies)
        db.execSql(QStringLiteral("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) "
                                  "VALUES (:NOME, :EMPRESA)"),
                   {{QStringLiteral("NOME"), name}, {QStringLiteral("EMPRESA"), company}});
    if (postgres(db)) {
        // The GRANT is issued only when membership is lacking, so registering a member again asks
        // for no grant right. It uses the server's spelling of the name, because PostgreSQL
        // matches quoted identifiers by exact case.
        const Role role = roleOf(db, name);
        if (!role.member)
            roleStatement(
                db, QStringLiteral("GRANT %1 TO %2").arg(userRole(), dialect.quoteName(role.name)),
                QStringLiteral("dar o papel %1 a %2").arg(userRole(), role.name));
    }
    tx.commit();
}

std::vector<ModuleUser> listUsers(db::Database& db) {
    std::vector<ModuleUser> users;
    db::Query q(db);
    // The LEFT JOIN keeps users without companies, with a NULL company. The ordering puts the rows
    // of one user next to each other, which the grouping below depends on.
    q.sql().setText(
        QStringLiteral("SELECT U.USUARIO, COALESCE(U.NO_INSERT, 0) + COALESCE(U.NO_UPDATE, 0) + "
                       "COALESCE(U.NO_DELETE, 0) AS RECUSAS, E.CODIGO_EMPRESA FROM KORVA.USUARIO U "
                       "LEFT JOIN KORVA.USUARIO_EMPRESA E ON E.USUARIO = U.USUARIO "
                       "ORDER BY U.USUARIO, E.CODIGO_EMPRESA"));
    for (q.open(); !q.eof(); q.next()) {
        const QString name = q.field(0).asString();
        // A change of name starts a new user. Rows (ANA, 1), (ANA, 2), (BIA, NULL) give ANA with
        // two companies and BIA with an empty list.
        if (users.empty() || users.back().name != name) {
            ModuleUser u;
            u.name = name;
            // A user refused only some operations sums to 1 or 2 and is listed as not read-only.
            u.readOnly = q.field(1).asInteger() >= 3;
            users.push_back(u);
        }
        if (!q.field(2).isNull())
            users.back().companies << int(q.field(2).asInteger());
    }
    q.close();
    if (postgres(db))
        for (ModuleUser& u : users) {
            // On SQLite this loop does not run and the three role flags stay false, which there
            // says nothing about the user.
            const Role r = roleOf(db, u.name);
            u.roleExists = r.exists;
            u.canLogin = r.canLogin;
            u.member = r.member;
        }
    return users;
}

void removeUser(db::Database& db, const QString& name) {
    db::TransactionScope tx(db);
    const qint64 removed =
        db.execSql(QStringLiteral("DELETE FROM KORVA.USUARIO WHERE UPPER(USUARIO) = UPPER(:NOME)"),
                   {{QStringLiteral("NOME"), name}});
    // The count of deleted rows tells whether the user was registered. Throwing here comes before
    // the REVOKE, so an unregistered role keeps its membership.
    if (removed == 0)
        throw UserAdminError(
            QStringLiteral("O usuário %1 não está cadastrado. Nada foi alterado.").arg(name));
    if (postgres(db)) {
        // A role already dropped from the server comes back with member = false, so its
        // registration can still be removed.
        const Role role = roleOf(db, name);
        if (role.member)
            roleStatement(db,
                          QStringLiteral("REVOKE %1 FROM %2")
                              .arg(userRole(), db.dialect().quoteName(role.name)),
                          QStringLiteral("tirar o papel %1 de %2").arg(userRole(), role.name));
    }
    tx.commit();
}

} // namespace korva::hostdb
