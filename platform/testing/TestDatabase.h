#pragma once

#include "platform/db/Database.h"
#include "platform/db/Types.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

namespace korva::testing {

// A fresh, empty database for one test: SQLite in a temporary folder, or a new database in the
// throw-away PostgreSQL cluster that CTest started (its connection string is read from
// $KORVA_PG_STATE/conninfo). Dropped again when the object goes.
class TestDatabase {
public:
    explicit TestDatabase(db::Engine engine);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    db::Engine engine() const { return engine_; }
    // The host-side Qt connection (what a host would hand over).
    QSqlDatabase& qt() { return qt_; }
    // A Database component attached to it, under a unique alias.
    db::Database& db() { return *db_; }
    // SQLite: the folder of the files; PostgreSQL: the connection string of this database.
    const QString& location() const { return location_; }

    // Opens another, independent session on the same database (PostgreSQL: a second backend).
    QSqlDatabase openSecondConnection(const QString& name);

    // PostgreSQL: a new login role of the cluster, made by its superuser, named from `stem`
    // and unique to this test run (any characters: it is quoted); it is dropped with the
    // database. Returns its name.
    QString createLoginRole(const QString& stem);
    // PostgreSQL: a session of its own on this database, logged in as `role`.
    QSqlDatabase openConnectionAs(const QString& name, const QString& role);
    // The connection string of this database for `role`.
    QString locationAs(const QString& role) const;

private:
    db::Engine engine_;
    QString connectionName_;
    QSqlDatabase qt_;
    std::unique_ptr<db::Database> db_;
    std::unique_ptr<QTemporaryDir> folder_;
    QString pgDatabase_;
    QString location_;
    QStringList extraConnections_;
    QStringList roles_;
};

// The role that owns the test databases on PostgreSQL: a login with CREATEROLE, not a superuser.
QString postgresOwnerRole();

// The connection string of the test cluster, or an empty string when none runs.
QString postgresConnInfo();
// Database tests are instantiated for both engines.
std::vector<db::Engine> testEngines();
std::string engineName(db::Engine engine);
// PostgreSQL needs the test cluster. Without it a test is skipped, unless KORVA_PG_STATE is set
// (CTest sets it) or KORVA_REQUIRE_PG=1, when the missing cluster is a failure.
bool engineAvailable(db::Engine engine);
bool engineRequired(db::Engine engine);

} // namespace korva::testing

// For the SetUp of a fixture parameterised by engine.
#define KORVA_REQUIRE_ENGINE(engine)                                                               \
    do {                                                                                           \
        if (!::korva::testing::engineAvailable(engine)) {                                          \
            if (::korva::testing::engineRequired(engine))                                          \
                FAIL() << "no PostgreSQL test cluster, but KORVA_REQUIRE_PG=1";                    \
            GTEST_SKIP() << "no PostgreSQL test cluster";                                          \
        }                                                                                          \
    } while (0)

namespace korva::testing {} // namespace korva::testing
