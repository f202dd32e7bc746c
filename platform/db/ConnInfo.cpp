#include "platform/db/ConnInfo.h"

#include "platform/db/DatabaseError.h"

#include <QRegularExpression>
#include <QStringList>
#include <libpq-fe.h>

namespace korva::db {

QString maskConnInfo(const QString& text) {
    QString out = text;
    // password=value, password = 'quoted \' value'
    static const QRegularExpression keyword(
        QStringLiteral(R"((\bpassword\s*=\s*)('(?:[^'\\]|\\.)*'?|[^\s']\S*))"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(keyword, QStringLiteral("\\1***"));
    // postgresql://user:secret@host
    static const QRegularExpression uriUser(
        QStringLiteral(R"((postgres(?:ql)?://[^:/?#@\s]*:)[^@\s]*@)"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(uriUser, QStringLiteral("\\1***@"));
    // ...?password=secret&...
    static const QRegularExpression uriParam(QStringLiteral(R"(([?&]password=)[^&#\s]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    out.replace(uriParam, QStringLiteral("\\1***"));
    return out;
}

namespace {

// A value for the driver's option list, in libpq's quoting.
QString quotedValue(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

} // namespace

void configurePostgres(QSqlDatabase& db, const QString& conninfo) {
    char* error = nullptr;
    const QByteArray text = conninfo.toUtf8();
    PQconninfoOption* options = PQconninfoParse(text.constData(), &error);
    if (!options) {
        const QString reason =
            error ? QString::fromUtf8(error).trimmed() : QStringLiteral("memória insuficiente");
        PQfreemem(error);
        throw DatabaseError(
            maskConnInfo(QStringLiteral("Conexão PostgreSQL inválida: %1").arg(reason)));
    }
    QStringList rest;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString key = QString::fromUtf8(o->keyword);
        const QString value = QString::fromUtf8(o->val);
        if (key == QLatin1String("host"))
            db.setHostName(value);
        else if (key == QLatin1String("dbname"))
            db.setDatabaseName(value);
        else if (key == QLatin1String("user"))
            db.setUserName(value);
        else if (key == QLatin1String("password"))
            db.setPassword(value);
        else if (key == QLatin1String("port") && value.toInt() > 0)
            db.setPort(value.toInt());
        else
            rest << key + QLatin1Char('=') + quotedValue(value);
    }
    PQconninfoFree(options);
    db.setConnectOptions(rest.join(QLatin1Char(' ')));
}

} // namespace korva::db
