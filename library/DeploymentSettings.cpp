/*
 * Looks up installation settings in the environment and then in one ini file, and builds the
 * database's starting parameter list from those lookups and fixed entries. No result is kept here,
 * so each call reads the environment again and, when needed, locates the file again.
 */
#include "library/DeploymentSettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace korva::library {

QString DeploymentSettings::value(const char* environment, const char* key) {
    const QByteArray env = qgetenv(environment);
    // A variable that is set but empty counts as missing and lets the file answer.
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    const QString file =
        QStandardPaths::locate(QStandardPaths::AppConfigLocation, QStringLiteral("extrato.ini"));
    const QString fallback = QStandardPaths::locate(QStandardPaths::GenericConfigLocation,
                                                    QStringLiteral("korva/extrato.ini"));
    // The two files are not merged. Once the application's own file exists, a key absent from it
    // gives an empty string, even if the shared file has that key.
    const QString path = file.isEmpty() ? fallback : file;
    if (path.isEmpty())
        return {};
    QSettings settings(path, QSettings::IniFormat);
    return settings.value(QStringLiteral("deployment/") + QLatin1String(key)).toString();
}

QStringList DeploymentSettings::designTimeParams() {
    QStringList params;
    // A missing setting still yields its line, for example "SERVER NAME=" with nothing after it.
    // DEFAULT COMPANY is the entry the data module looks up after connecting.
    params << QStringLiteral("DRIVER NAME=") + value("KORVA_DB_DRIVER", "driver")
           << QStringLiteral("SERVER NAME=") + value("KORVA_DB_SERVER", "server")
           << QStringLiteral("USER NAME=") + value("KORVA_DB_USER", "user")
           << QStringLiteral("PASSWORD=") + value("KORVA_DB_PASSWORD", "password")
           << QStringLiteral("NET PROTOCOL=TNS") << QStringLiteral("OPEN MODE=READ/WRITE")
           << QStringLiteral("SCHEMA CACHE SIZE=8") << QStringLiteral("LANGDRIVER=BLLT1PT0")
           << QStringLiteral("SQLQRYMODE=SERVER")
           << QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")
           << QStringLiteral("SCHEMA CACHE TIME=-1") << QStringLiteral("MAX ROWS=-1")
           << QStringLiteral("BATCH COUNT=200") << QStringLiteral("ENABLE SCHEMA CACHE=FALSE")
           << QStringLiteral("SCHEMA CACHE DIR=") << QStringLiteral("ENABLE BCD=FALSE")
           << QStringLiteral("ENABLE INTEGERS=FALSE") << QStringLiteral("LIST SYNONYMS=NONE")
           << QStringLiteral("ROWSET SIZE=20") << QStringLiteral("BLOBS TO CACHE=6144")
           << QStringLiteral("BLOB SIZE=8192") << QStringLiteral("DEFAULT COMPANY=1");
    return params;
}

} // namespace korva::library
