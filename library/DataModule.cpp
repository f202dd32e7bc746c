/*
 * Sets up one database component and prepares its connection before other queries rely on it. The
 * constructor fills the starting parameters and installs the connect hook, so the server work
 * waits until the connection opens. The hook then sends the role, the session formats and the
 * default company, in that order. Session rows matching the marker are collected and deleted by a
 * separate call, so a second call returns only rows written since.
 */
#include "library/DataModule.h"

#include "library/DeploymentSettings.h"
#include "library/ServerRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/i18n/GridTexts.h"
#include "platform/i18n/LanguageDispatcher.h"

#include <QDir>
#include <QFileInfo>

namespace korva::library {

TDataModule_Library::TDataModule_Library(const QString& hostFolder, db::Database* database,
                                         QObject* parent)
    : QObject(parent), cxLocalizer(i18n::GridTexts::current()) {
    siLangDispatcher_Main = new i18n::LanguageDispatcher(this);
    Database1 = database ? database : new db::Database(QStringLiteral("Data_Base"));
    // Ownership moves here: the module deletes the database with its other children, even one the
    // caller passed in.
    Database1->setParent(this);
    Database1->setParams(DeploymentSettings::designTimeParams());
    Database1->afterConnect = [this](db::Database& db) {
        Database1AfterConnect(db);
    };
    DataModuleCreate(hostFolder);
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::DataModuleCreate(const QString& hostFolder) {
    const QString path = QDir(hostFolder).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!QFileInfo::exists(path))
        return; // the grid keeps its built-in texts
    cxLocalizer.load(path, 1);
}

QString TDataModule_Library::LeParametrosSessao() {
    QStringList lines;
    {
        // The inner block ends this query before the delete starts on the same database.
        db::Query q(*Database1);
        q.sql().add(QStringLiteral(
            "select * from korva.korva_session where name like '*BDE*%' order by n_value"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QString name = q.fieldByName(QStringLiteral("name")).asString();
            // A row named "*BDE*USER NAME" with c_value "ANA" becomes the line "USER NAME=ANA".
            name.remove(QStringLiteral("*BDE*"));
            lines << name + QLatin1Char('=') + q.fieldByName(QStringLiteral("c_value")).asString();
        }
    }
    db::Query del(*Database1);
    del.sql().add(QStringLiteral("delete from korva.korva_session where name like '*BDE*%'"));
    del.execSql();
    return lines.join(QLatin1Char('\n'));
}

void TDataModule_Library::SetEmpresa(double CodigoEmpresa) {
    ServerRoutines(*Database1).setEmpresa(CodigoEmpresa);
}

int TDataModule_Library::integerParam(const QStringList& params, const QString& name,
                                      int fallback) {
    // The first line with a matching name decides. " default company = 7" gives 7 for "DEFAULT
    // COMPANY", while "DEFAULT COMPANY=abc" gives the fallback even if a later line holds a
    // number.
    for (const QString& line : params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int value = line.mid(eq + 1).trimmed().toInt(&ok);
        return ok ? value : fallback;
    }
    return fallback;
}

void TDataModule_Library::Database1AfterConnect(db::Database& db) {
    // 1. The users' role. PostgreSQL enables a role by membership; a role password, where the
    // installation has one, stays in its deployment setting and is never written here.
    if (const QString role = DeploymentSettings::role(); !role.isEmpty()) {
        // The dialect may return an empty statement, and then nothing is sent for the role.
        if (const QString sql = db.dialect().setRoleSql(role); !sql.isEmpty())
            db.execSql(sql);
    }
    // The company comes from the parameters as they stand at connect time, so a list replaced
    // before connecting takes effect.
    ServerRoutines server(db);
    // 2. The session's language and formats.
    server.setNlsParameters();
    // 3. The default company.
    server.setEmpresa(integerParam(db.params(), QStringLiteral("DEFAULT COMPANY"), 1));
}

} // namespace korva::library
