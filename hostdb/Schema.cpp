#include "hostdb/Schema.h"

#include "hostdb/ServerRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QFile>

namespace korva::hostdb {

namespace {

constexpr int kVersion = 7;

QString readResource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SchemaError(QStringLiteral("Recurso interno ausente: %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

QString stepFile(db::Engine engine, int step) {
    const QString folder =
        engine == db::Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgres");
    return QStringLiteral(":/hostdb/sql/%1/%2_esquema.sql")
        .arg(folder)
        .arg(step, 4, 10, QLatin1Char('0'));
}

QString commonStepFile(int step) {
    return QStringLiteral(":/hostdb/sql/common/%1_mensagens.sql")
        .arg(step, 4, 10, QLatin1Char('0'));
}

bool versionTableExists(db::Database& db) {
    db::Query q(db);
    if (db.engine() == db::Engine::SQLite) {
        q.sql().setText(QStringLiteral("SELECT COUNT(*) AS N FROM KORVA.sqlite_master "
                                       "WHERE type = 'table' AND name = 'VERSAO_ESQUEMA'"));
    } else {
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
    runScript(db, readResource(stepFile(db.engine(), step)));
    const QString common = commonStepFile(step);
    if (QFile::exists(common))
        runScript(db, readResource(common));
    if (step == 1)
        db.execSql(QStringLiteral("INSERT INTO KORVA.VERSAO_ESQUEMA (VERSAO) VALUES (:VERSAO)"),
                   {{QStringLiteral("VERSAO"), step}});
    else
        db.execSql(QStringLiteral("UPDATE KORVA.VERSAO_ESQUEMA SET VERSAO = :VERSAO"),
                   {{QStringLiteral("VERSAO"), step}});
}

// A name from the engine's own catalogue, quoted as an identifier all the same.
QString quoted(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

void dropAll(db::Database& db) {
    if (db.engine() == db::Engine::PostgreSQL) {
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
        for (q.open(); !q.eof(); q.next())
            drops << QStringLiteral("DROP TRIGGER IF EXISTS temp.%1;")
                         .arg(quoted(q.field(0).asString()));
        q.close();
        if (!drops.isEmpty())
            runScript(db, drops.join(QLatin1Char('\n')));
    }
    // Newest first, so that a table goes before the tables its keys point to.
    for (const QString& schema : db::SqliteDialect::schemas()) {
        QStringList drops;
        db::Query q(db);
        q.sql().setText(QStringLiteral("SELECT type, name FROM %1.sqlite_master "
                                       "WHERE type IN ('table', 'view') "
                                       "AND name NOT LIKE 'sqlite_%' ORDER BY rowid DESC")
                            .arg(schema));
        for (q.open(); !q.eof(); q.next())
            drops << QStringLiteral("DROP %1 IF EXISTS %2.%3;")
                         .arg(q.field(0).asString().toUpper(), schema,
                              quoted(q.field(1).asString()));
        q.close();
        if (!drops.isEmpty())
            runScript(db, drops.join(QLatin1Char('\n')));
    }
}

} // namespace

int currentSchemaVersion() {
    return kVersion;
}

void runScript(db::Database& db, const QString& sql) {
    db.execScript(sql);
}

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
    result.from = schemaVersion(db);
    if (result.from > kVersion)
        throw SchemaError(
            QStringLiteral("O banco de dados está na versão %1 do esquema, mais nova que a versão "
                           "%2 que este programa conhece. Atualize o programa; o banco não foi "
                           "alterado.")
                .arg(result.from)
                .arg(kVersion));
    for (int step = result.from + 1; step <= kVersion; ++step) {
        db::TransactionScope tx(db);
        applyStep(db, step);
        tx.commit();
    }
    result.to = kVersion;
    installSessionObjects(db);
    return result;
}

void resetSchema(db::Database& db) {
    if (schemaVersion(db) > kVersion)
        throw SchemaError(QStringLiteral("O banco de dados está na versão %1 do esquema, mais "
                                         "nova que a versão %2 que este programa conhece; ele não "
                                         "será apagado.")
                              .arg(schemaVersion(db))
                              .arg(kVersion));
    {
        db::TransactionScope tx(db);
        dropAll(db);
        for (int step = 1; step <= kVersion; ++step)
            applyStep(db, step);
        tx.commit();
    }
    installSessionObjects(db);
}

} // namespace korva::hostdb
