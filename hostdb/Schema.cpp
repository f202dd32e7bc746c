/*
 * Creates, upgrades, resets and checks the system's tables on SQLite and PostgreSQL from numbered
 * SQL scripts held as Qt resources. The version stored in VERSAO_ESQUEMA drives everything:
 * schemaVersion reads it, upgradeSchema runs the steps above it, and applyStep writes the new
 * number in the same transaction as the step's changes. resetSchema shares those steps but starts
 * again from 1 after dropAll. Both finish outside their transactions by installing the
 * connection's triggers and applying the users' role. requireCurrentSchema changes nothing and
 * only accepts or refuses a database.
 */
#include "hostdb/Schema.h"

#include "hostdb/ServerRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QFile>

namespace korva::hostdb {

namespace {

// The last step number that upgradeSchema and resetSchema run. Raising it needs a matching step
// file for each engine, because readResource throws when one is absent; a common file stays
// optional.
constexpr int kVersion = 7;

// The throw comes before any SQL of that file has run, and inside a step it leaves the transaction
// uncommitted.
QString readResource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SchemaError(QStringLiteral("Recurso interno ausente: %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

// The number is padded to four digits: step 3 on SQLite gives
// :/hostdb/sql/sqlite/0003_esquema.sql.
QString stepFile(db::Engine engine, int step) {
    const QString folder =
        engine == db::Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgres");
    return QStringLiteral(":/hostdb/sql/%1/%2_esquema.sql")
        .arg(folder)
        .arg(step, 4, 10, QLatin1Char('0'));
}

// SQL that both engines run unchanged. A step may have no such file, so applyStep asks for its
// existence first, unlike the engine's own file, which must be there.
QString commonStepFile(int step) {
    return QStringLiteral(":/hostdb/sql/common/%1_mensagens.sql")
        .arg(step, 4, 10, QLatin1Char('0'));
}

// Asks the catalogue instead of the table itself, since selecting from a missing table would be an
// error and not an answer. COUNT yields one row even when nothing matches, so no end-of-data test
// is needed.
bool versionTableExists(db::Database& db) {
    db::Query q(db);
    if (db.engine() == db::Engine::SQLite) {
        q.sql().setText(QStringLiteral("SELECT COUNT(*) AS N FROM KORVA.sqlite_master "
                                       "WHERE type = 'table' AND name = 'VERSAO_ESQUEMA'"));
    } else {
        // PostgreSQL folds unquoted names to lower case, hence the lower-case literals here
        // against the upper-case one for SQLite.
        q.sql().setText(
            QStringLiteral("SELECT COUNT(*) AS N FROM pg_catalog.pg_tables "
                           "WHERE schemaname = 'korva' AND tablename = 'versao_esquema'"));
    }
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInteger() > 0;
}

// Any table of ours in the database, versioned or not.
bool holdsHostObjects(db::Database& db) {
    db::Query q(db);
    // The engines are measured differently: on SQLite one object of whatever kind in one of the
    // four files is enough, on PostgreSQL the mere existence of one of the four schemas, even an
    // empty one.
    if (db.engine() == db::Engine::SQLite) {
        q.sql().setText(QStringLiteral("SELECT (SELECT COUNT(*) FROM KORVA.sqlite_master) + "
                                       "(SELECT COUNT(*) FROM KORVA_FIN.sqlite_master) + "
                                       "(SELECT COUNT(*) FROM KORVA_GER.sqlite_master) + "
                                       "(SELECT COUNT(*) FROM KORVA_FIS.sqlite_master) AS N"));
    } else {
        q.sql().setText(
            QStringLiteral("SELECT COUNT(*) AS N FROM pg_catalog.pg_namespace WHERE nspname IN "
                           "('korva', 'korva_fin', 'korva_ger', 'korva_fis')"));
    }
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInteger() > 0;
}

// One upgrade step, inside the caller's transaction.
void applyStep(db::Database& db, int step) {
    // The engine's script runs before the common one, so the common one can rely on the tables the
    // step has just made. The version is written last.
    runScript(db, readResource(stepFile(db.engine(), step)));
    const QString common = commonStepFile(step);
    if (QFile::exists(common))
        runScript(db, readResource(common));
    // The first step has to leave VERSAO_ESQUEMA in place, and its single row is inserted here.
    // Later steps overwrite that row, so the table holds the current version and not a history.
    if (step == 1)
        db.execSql(QStringLiteral("INSERT INTO KORVA.VERSAO_ESQUEMA (VERSAO) VALUES (:VERSAO)"),
                   {{QStringLiteral("VERSAO"), step}});
    else
        db.execSql(QStringLiteral("UPDATE KORVA.VERSAO_ESQUEMA SET VERSAO = :VERSAO"),
                   {{QStringLiteral("VERSAO"), step}});
}

// A name from the engine's own catalogue, quoted as an identifier all the same.
QString quoted(QString name) {
    // Inner quotes are doubled: a"b becomes "a""b".
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Empties the database inside the caller's transaction. It must not run outside one: both SET
// LOCAL and defer_foreign_keys last only until the transaction ends.
void dropAll(db::Database& db) {
    if (db.engine() == db::Engine::PostgreSQL) {
        // CASCADE takes the contents of the schemas along with whatever depends on them. The view
        // dual lies in public, outside those schemas, and so needs a statement of its own.
        runScript(db,
                  QStringLiteral(
                      "SET LOCAL client_min_messages = warning;"
                      "DROP SCHEMA IF EXISTS korva, korva_fin, korva_ger, korva_fis, pkg_korva, "
                      "pkg_erro, pkg_inconsistencia_contabil, pkg_extrato_bancario, "
                      "pkg_extrato_bancario_item, pkg_conta_contabil CASCADE;"
                      "DROP VIEW IF EXISTS public.dual;"));
        return;
    }
    // Keys are checked at commit, when every table is gone anyway.
    runScript(db, QStringLiteral("PRAGMA defer_foreign_keys = ON"));
    // Triggers of the connection name tables of several files; they go first.
    {
        QStringList drops;
        db::Query q(db);
        q.sql().setText(
            QStringLiteral("SELECT name FROM temp.sqlite_master WHERE type = 'trigger'"));
        // The names are collected first and the drops run afterwards, so that the catalogue is not
        // altered while it is being read.
        for (q.open(); !q.eof(); q.next())
            drops << QStringLiteral("DROP TRIGGER IF EXISTS temp.%1;")
                         .arg(quoted(q.field(0).asString()));
        // SQLite refuses to drop a table while a SELECT is still open on the connection, so the
        // cursor is closed before the script runs.
        q.close();
        if (!drops.isEmpty())
            runScript(db, drops.join(QLatin1Char('\n')));
    }
    // Newest first, so that a table goes before the tables its keys point to.
    for (const QString& schema : db::SqliteDialect::schemas()) {
        QStringList drops;
        db::Query q(db);
        // Names beginning with sqlite_ belong to the engine, which does not let them be dropped.
        // Indexes and triggers are not listed because they go with their table.
        q.sql().setText(QStringLiteral("SELECT type, name FROM %1.sqlite_master "
                                       "WHERE type IN ('table', 'view') "
                                       "AND name NOT LIKE 'sqlite_%' ORDER BY rowid DESC")
                            .arg(schema));
        // The catalogue's type doubles as the SQL keyword: a row (table, USUARIO) in KORVA gives
        // DROP TABLE IF EXISTS KORVA."USUARIO"; and a view gives DROP VIEW.
        for (q.open(); !q.eof(); q.next())
            drops << QStringLiteral("DROP %1 IF EXISTS %2.%3;")
                         .arg(q.field(0).asString().toUpper(), schema,
                              quoted(q.field(1).asString()));
        q.close();
        if (!drops.isEmpty())
            runScript(db, drops.join(QLatin1Char('\n')));
    }
}

// First column of the first row. No row and a NULL both come back as an empty string, so callers
// cannot tell them apart.
QString scalarText(db::Database& db, const QString& sql) {
    db::Query q(db);
    q.sql().setText(sql);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}

// Accepts the usual text forms of a true boolean. No row, NULL and other text count as false, so a
// permission question without an answer is taken as a refusal.
bool scalarTrue(db::Database& db, const QString& sql) {
    const QString v = scalarText(db, sql).toLower();
    return v == QLatin1String("1") || v == QLatin1String("t") || v == QLatin1String("true");
}

// Only the owner of the system's schemas may change them or give their grants: anyone else's
// GRANT gives nothing and says so only in a warning.
void requireOwner(db::Database& db) {
    const QString owner = scalarText(
        db,
        QStringLiteral("SELECT pg_catalog.pg_get_userbyid(nspowner) FROM pg_catalog.pg_namespace "
                       "WHERE nspname = 'korva'"));
    // Without the schema there is no owner to compare with; this is the case when resetSchema runs
    // on an empty PostgreSQL database.
    if (owner.isEmpty())
        return;
    // MEMBER holds for the owner itself, for direct and indirect members of it, and for
    // superusers.
    if (!scalarTrue(db, QStringLiteral("SELECT pg_catalog.pg_has_role(current_user, "
                                       "(SELECT nspowner FROM pg_catalog.pg_namespace "
                                       "WHERE nspname = 'korva'), 'MEMBER')")))
        throw SchemaError(QStringLiteral("O esquema pertence ao papel %1; conecte-se como ele "
                                         "(ou como um membro dele) para criar, atualizar ou "
                                         "apagar o esquema e dar as permissões dos usuários.")
                              .arg(owner));
}

} // namespace

int currentSchemaVersion() {
    return kVersion;
}

void runScript(db::Database& db, const QString& sql) {
    db.execScript(sql);
}

// Tells three cases apart: no objects of the system gives 0, objects without a version table
// throw, and otherwise the recorded number is returned. The throw keeps upgradeSchema and
// resetSchema from changing or dropping tables of unknown origin.
int schemaVersion(db::Database& db) {
    if (!versionTableExists(db)) {
        if (holdsHostObjects(db))
            throw SchemaError(QStringLiteral(
                "O banco de dados contém objetos do sistema, mas nenhuma versão de esquema "
                "registrada. Ele não foi criado por esta ferramenta e não será alterado."));
        return 0;
    }
    db::Query q(db);
    q.sql().setText(QStringLiteral("SELECT MAX(VERSAO) AS VERSAO FROM KORVA.VERSAO_ESQUEMA"));
    q.open();
    return static_cast<int>(q.fieldByName(QStringLiteral("VERSAO")).asInteger());
}

UpgradeResult upgradeSchema(db::Database& db) {
    UpgradeResult result;
    // Read before anything is written, so that both refusals below leave the database as it was.
    result.from = schemaVersion(db);
    if (result.from > kVersion)
        throw SchemaError(
            QStringLiteral("O banco de dados está na versão %1 do esquema, mais nova que a versão "
                           "%2 que este programa conhece. Atualize o programa; o banco não foi "
                           "alterado.")
                .arg(result.from)
                .arg(kVersion));
    // At version 0 the schema does not exist yet and the connected role becomes the one that
    // creates it, so there is no ownership to check.
    if (db.engine() == db::Engine::PostgreSQL && result.from > 0)
        requireOwner(db);
    // A database at 4 runs steps 5, 6 and 7. If 6 fails, 5 stays committed and recorded, and the
    // next run resumes at 6.
    for (int step = result.from + 1; step <= kVersion; ++step) {
        db::TransactionScope tx(db);
        applyStep(db, step);
        tx.commit();
    }
    result.to = kVersion;
    // Has to follow the steps, because the triggers need the tables. A connection opened on an
    // empty database got none when its routines were registered.
    installSessionObjects(db);
    // Runs even when no step was missing, so an upgrade of a current database is also the way to
    // repeat the grants after an administrator has created the role.
    result.role = applyUserRole(db);
    return result;
}

RoleStatus resetSchema(db::Database& db) {
    // schemaVersion throws by itself for objects without a version, so those are not dropped
    // either. Version 0 passes, and the reset then simply builds the schema.
    if (schemaVersion(db) > kVersion)
        throw SchemaError(QStringLiteral("O banco de dados está na versão %1 do esquema, mais "
                                         "nova que a versão %2 que este programa conhece; ele não "
                                         "será apagado.")
                              .arg(schemaVersion(db))
                              .arg(kVersion));
    if (db.engine() == db::Engine::PostgreSQL)
        requireOwner(db);
    {
        // Dropping and rebuilding share one transaction, so a script that fails halfway does not
        // commit an empty or partial schema in place of the old one.
        db::TransactionScope tx(db);
        dropAll(db);
        for (int step = 1; step <= kVersion; ++step)
            applyStep(db, step);
        tx.commit();
    }
    // dropAll also removed the temporary triggers of this connection, which have to be created
    // again for the new tables.
    installSessionObjects(db);
    return applyUserRole(db);
}

void requireCurrentSchema(db::Database& db) {
    // Comes before the version check, which would otherwise fail with a bare permission error when
    // it reads VERSAO_ESQUEMA. The existence test stands in front because has_schema_privilege
    // raises an error for a schema that does not exist.
    if (db.engine() == db::Engine::PostgreSQL &&
        scalarTrue(db, QStringLiteral("SELECT pg_catalog.to_regnamespace('korva') IS NOT NULL")) &&
        !scalarTrue(db,
                    QStringLiteral("SELECT pg_catalog.has_schema_privilege('korva', 'USAGE')"))) {
        // session_user is the login that connected, and stays the same even after SET ROLE changes
        // current_user.
        const QString me = scalarText(db, QStringLiteral("SELECT session_user::text"));
        throw SchemaError(QStringLiteral("O usuário %1 não tem acesso ao sistema neste banco (não "
                                         "tem o papel %2). Peça ao administrador: korva-db user "
                                         "add %1 --company N --pg \"...\"")
                              .arg(me, userRole()));
    }
    const int version = schemaVersion(db);
    if (version == 0)
        throw SchemaError(QStringLiteral("O banco de dados não tem o esquema do sistema: crie-o "
                                         "com korva-db create."));
    // Any difference is refused, in both directions: with 7 known here, a database at 5 leads to
    // the advice to upgrade the database, one at 8 to the advice to upgrade the program.
    if (version != kVersion)
        throw SchemaError(
            QStringLiteral("O banco de dados está na versão %1 do esquema e este programa lê a "
                           "versão %2. %3")
                .arg(version)
                .arg(kVersion)
                .arg(version < kVersion
                         ? QStringLiteral("Atualize o banco com korva-db upgrade.")
                         : QStringLiteral("Atualize o programa; o banco não foi alterado.")));
}

// On SQLite the default status is returned: ready, with no role created and no grants applied. On
// PostgreSQL a role that cannot be created is reported in the status instead of thrown, so the
// finished upgrade or reset still counts.
RoleStatus applyUserRole(db::Database& db) {
    RoleStatus status;
    if (db.engine() != db::Engine::PostgreSQL)
        return status;
    const QString role = userRole();
    const QString me = scalarText(db, QStringLiteral("SELECT current_user::text"));
    const auto roleExists = [&] {
        return scalarTrue(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_roles "
                                             "WHERE rolname = 'korva_user')"));
    };
    // Roles belong to the whole server and not to one database, so the role may already exist
    // because of another database there.
    if (!roleExists()) {
        if (!scalarTrue(db, QStringLiteral("SELECT rolsuper OR rolcreaterole FROM "
                                           "pg_catalog.pg_roles WHERE rolname = current_user"))) {
            status.ready = false;
            status.problem =
                QStringLiteral("O papel %1 dos usuários não existe e o papel %2 não pode criá-lo "
                               "(falta o atributo CREATEROLE). Os usuários não conseguirão usar "
                               "o sistema até que um administrador do servidor execute:")
                    .arg(role, me);
            // The login name is quoted because it may hold capitals or symbols; the role's fixed
            // lower-case name needs no quotes.
            status.statements << QStringLiteral("CREATE ROLE %1 NOLOGIN;").arg(role)
                              << QStringLiteral("GRANT %1 TO %2 WITH ADMIN OPTION;")
                                     .arg(role, db.dialect().quoteIdentifier(me));
            status.followUp = QStringLiteral("e depois, como %1: korva-db upgrade").arg(me);
            return status;
        }
        // Another database of the cluster may make it at the same moment.
        runScript(db, QStringLiteral("DO $$ BEGIN CREATE ROLE %1 NOLOGIN; "
                                     "EXCEPTION WHEN duplicate_object OR unique_violation THEN "
                                     "NULL; END $$")
                          .arg(role));
        status.roleCreated = true;
    }
    // The role is made before this transaction begins. If the grants fail, the role remains and a
    // later call goes straight to the grants.
    db::TransactionScope tx(db);
    runScript(db, readResource(QStringLiteral(":/hostdb/sql/postgres/permissoes.sql")));
    tx.commit();
    // Set only after the commit, so true means that the grants are in force.
    status.grantsApplied = true;
    return status;
}

// The same name is written out in the pg_roles query of applyUserRole; the two must agree.
QString userRole() {
    return QStringLiteral("korva_user");
}

} // namespace korva::hostdb
