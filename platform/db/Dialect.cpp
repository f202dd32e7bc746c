/*
 * Writes the SQL for operations that SQLite and PostgreSQL spell differently. Callers pick a
 * dialect by engine, pass in names or expressions and receive text to run themselves; the dialects
 * hold no state. Sequence, routine and role names go through checkIdentifier before they are
 * pasted in, while expressions are inserted unchanged and must already be valid SQL.
 * reserveSequenceValues is the one function here that runs a statement: it takes the text from the
 * connection's dialect and evens out the two result shapes. parseToDate needs no engine and
 * applies a TO_DATE format in the program.
 */
#include "platform/db/Dialect.h"
#include "platform/core/DateText.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QRegularExpression>
#include <algorithm>

namespace korva::db {

QString Dialect::toDate(const QString& textExpression, const QString& format) const {
    // Both texts go in through one arg() call, so a "%2" inside the expression is not taken for a
    // placeholder. The format lands between single quotes and must contain none itself.
    return QStringLiteral("TO_DATE(%1, '%2')").arg(textExpression, format);
}

std::unique_ptr<Dialect> Dialect::forEngine(Engine engine) {
    if (engine == Engine::SQLite)
        return std::make_unique<SqliteDialect>();
    return std::make_unique<PostgresDialect>();
}

const Dialect& Dialect::of(Engine engine) {
    // Built on the first call and alive until the program ends, so callers may keep the reference.
    // Sharing works because the dialects have no fields.
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    if (engine == Engine::SQLite)
        return sqlite;
    return postgres;
}

QString Dialect::quoteName(const QString& name) {
    QString inner = name;
    // Doubling keeps an inner quote from ending the identifier: a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

void Dialect::checkIdentifier(const QString& name) {
    // Allows at most one dot, so KORVA.PEDIDO passes while A.B.C throws, as does a name with a
    // quote or a leading digit.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    if (!re.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("Invalid object name: %1").arg(name));
}

// SQLite

const QStringList& SqliteDialect::schemas() {
    static const QStringList list{QStringLiteral("KORVA"), QStringLiteral("KORVA_FIN"),
                                  QStringLiteral("KORVA_GER"), QStringLiteral("KORVA_FIS")};
    return list;
}

QString SqliteDialect::nextSequenceValueSql(const QString& sequence) const {
    checkIdentifier(sequence);
    // NOME is compared with the name in capitals, so the rows of the sequence table must hold
    // their names that way.
    const QString upper = sequence.toUpper();
    const qsizetype dot = upper.indexOf(QLatin1Char('.'));
    // A name without a schema belongs to KORVA: "seq_a" updates KORVA.SEQUENCIA where NOME is
    // SEQ_A, and "korva_fin.seq_a" updates KORVA_FIN.SEQUENCIA.
    const QString schema = dot < 0 ? QStringLiteral("KORVA") : upper.left(dot);
    const QString name = dot < 0 ? upper : upper.mid(dot + 1);
    return QStringLiteral("UPDATE %1.%2 SET VALOR = VALOR + 1 WHERE NOME = '%3' "
                          "RETURNING VALOR AS SEQUENCIAL")
        .arg(schema, sequenceTable(), name);
}

QString SqliteDialect::reserveSequenceValuesSql(const QString& sequence) const {
    // The sequence is a row: one update moves it past the whole block.
    return QString(nextSequenceValueSql(sequence))
        .replace(QStringLiteral("VALOR + 1"), QStringLiteral("VALOR + :N"));
}

QString SqliteDialect::transactionLockSql() const {
    return QString();
}

QString SqliteDialect::lockWaitLimitSql(int) const {
    return QString();
}

int SqliteDialect::rowsPerInsert() const {
    return 1;
}

QString SqliteDialect::serverClockExpression() const {
    return QStringLiteral("DATETIME('now', 'localtime')");
}

QString SqliteDialect::serverEpochExpression() const {
    // JULIANDAY('now') counts days in UTC, and 2440587.5 is the Julian day of 1970-01-01 00:00.
    // Half a day after that the difference is 0.5, which times 86400 gives 43200 seconds.
    return QStringLiteral("((JULIANDAY('now') - 2440587.5) * 86400.0)");
}

QString SqliteDialect::routineCall(const QString& package, const QString& routine,
                                   const QStringList& arguments) const {
    checkIdentifier(package);
    checkIdentifier(routine);
    // There are no packages in SQLite, so package and routine merge into one function name:
    // pkg_korva and get_empresa give PKG_KORVA_GET_EMPRESA(...). The connection must know a
    // function of that name.
    return QStringLiteral("%1_%2(%3)")
        .arg(package.toUpper(), routine.toUpper(), arguments.join(QStringLiteral(", ")));
}

QString SqliteDialect::truncateDate(const QString& expression) const {
    return QStringLiteral("DATE(%1)").arg(expression);
}

QString SqliteDialect::roundAmount(const QString& expression) const {
    return QStringLiteral("ROUND(%1, 2)").arg(expression);
}

QString SqliteDialect::sameValue(const QString& a, const QString& b) const {
    // IS yields true for two nulls, where = would yield null and the row would not match.
    return QStringLiteral("(%1 IS %2)").arg(a, b);
}

// Date-times are text here, written with or without fractions or a "T": compared as moments.
QString SqliteDialect::sameMoment(const QString& a, const QString& b) const {
    return QStringLiteral("(DATETIME(%1) IS DATETIME(%2))").arg(a, b);
}

QString SqliteDialect::castToText(const QString& expression) const {
    return QStringLiteral("CAST(%1 AS TEXT)").arg(expression);
}

QString SqliteDialect::dateToText(const QString& expression) const {
    // arg() replaces only a percent sign followed by a digit, so %d, %m and %Y reach STRFTIME
    // untouched.
    return QStringLiteral("STRFTIME('%d/%m/%Y', %1)").arg(expression);
}

QString SqliteDialect::fixedText(const QString& expression, int decimals) const {
    // Whole numbers pass through INTEGER to lose their ".0": 5.0 gives '5' and 2.5 gives '2.5'.
    // The expression is pasted in several times, so it should be cheap and free of side effects.
    if (decimals < 0)
        return QStringLiteral("CASE WHEN ") + expression +
               QStringLiteral(" IS NULL THEN NULL WHEN ") + expression +
               QStringLiteral(" = CAST(") + expression +
               QStringLiteral(" AS INTEGER) THEN CAST(CAST(") + expression +
               QStringLiteral(" AS INTEGER) AS TEXT) ELSE CAST(") + expression +
               QStringLiteral(" AS TEXT) END");
    const QString places = QString::number(decimals);
    // PRINTF would write a null as 0.00, so nulls are caught first. The pieces are joined with +
    // because the text holds a percent format of its own.
    return QStringLiteral("CASE WHEN ") + expression +
           QStringLiteral(" IS NULL THEN NULL ELSE PRINTF('%.") + places + QStringLiteral("f', ") +
           expression + QStringLiteral(") END");
}

QString SqliteDialect::setRoleSql(const QString& role) const {
    // The check runs although no statement follows, so a malformed role name throws on both
    // engines.
    checkIdentifier(role);
    return {}; // one user, no roles
}

// PostgreSQL

QString PostgresDialect::castToText(const QString& expression) const {
    return QStringLiteral("CAST(%1 AS VARCHAR)").arg(expression);
}

QString PostgresDialect::dateToText(const QString& expression) const {
    return QStringLiteral("TO_CHAR(%1, 'DD/MM/YYYY')").arg(expression);
}

QString PostgresDialect::fixedText(const QString& expression, int decimals) const {
    if (decimals < 0) // the shortest text that reads back as the same number
        return QStringLiteral("CAST(CAST(") + expression +
               QStringLiteral(" AS DOUBLE PRECISION) AS VARCHAR)");
    // FM drops the padding; the point is the picture's own, not the locale's.
    const int places = decimals;
    // The final 0 forces a digit before the point, so 0.5 with two decimals gives 0.50 and not
    // .50. With no decimals the point is left out as well.
    QString picture = QStringLiteral("FM99999999999999990");
    if (places > 0)
        picture += QLatin1Char('.') + QString(places, QLatin1Char('0'));
    return QStringLiteral("TO_CHAR(") + expression + QStringLiteral(", '") + picture +
           QStringLiteral("')");
}

QString PostgresDialect::setRoleSql(const QString& role) const {
    // The role is appended without quotes, so the check must come before the text is built.
    checkIdentifier(role);
    return QStringLiteral("SET ROLE ") + role;
}

QString PostgresDialect::quoteIdentifier(const QString& name) const {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // CODIGO becomes "codigo", matching a column created without quotes. A name with a blank or an
    // accent, such as "Total Geral", keeps its case, because it can only have been created quoted.
    return quoteName(plain.match(name).hasMatch() ? name.toLower() : name);
}

QString PostgresDialect::nextSequenceValueSql(const QString& sequence) const {
    checkIdentifier(sequence);
    return QStringLiteral("SELECT NEXTVAL('%1') AS SEQUENCIAL").arg(sequence.toLower());
}

QString PostgresDialect::reserveSequenceValuesSql(const QString& sequence) const {
    checkIdentifier(sequence);
    // NEXTVAL runs once per generated row. Other sessions may draw values in between, so the
    // numbers ascend but can have gaps, unlike the block SQLite reserves.
    return QStringLiteral("SELECT NEXTVAL('%1') AS SEQUENCIAL FROM generate_series(1, :N)"
                          " ORDER BY 1")
        .arg(sequence.toLower());
}

QString PostgresDialect::transactionLockSql() const {
    // The lock goes at commit or rollback and has no unlock call. Run outside an explicit
    // transaction, it would be released as soon as this statement ended.
    return QStringLiteral("SELECT pg_advisory_xact_lock(:CHAVE)");
}

QString PostgresDialect::lockWaitLimitSql(int milliseconds) const {
    // PostgreSQL reads a lock_timeout of 0 as no limit, so zero or a negative wait becomes 1 ms
    // instead of waiting forever.
    return QStringLiteral("SET lock_timeout = %1").arg(std::max(1, milliseconds));
}

int PostgresDialect::rowsPerInsert() const {
    return 100;
}

QString PostgresDialect::serverClockExpression() const {
    // This clock stands still at the start of the transaction and is rounded to whole seconds;
    // serverEpochExpression uses CLOCK_TIMESTAMP, which moves on within the transaction.
    return QStringLiteral("LOCALTIMESTAMP(0)");
}

QString PostgresDialect::serverEpochExpression() const {
    return QStringLiteral("CAST(EXTRACT(EPOCH FROM CLOCK_TIMESTAMP()) AS DOUBLE PRECISION)");
}

QString PostgresDialect::routineCall(const QString& package, const QString& routine,
                                     const QStringList& arguments) const {
    checkIdentifier(package);
    checkIdentifier(routine);
    return QStringLiteral("%1.%2(%3)")
        .arg(package.toLower(), routine.toLower(), arguments.join(QStringLiteral(", ")));
}

QString PostgresDialect::truncateDate(const QString& expression) const {
    return QStringLiteral("CAST(DATE_TRUNC('day', %1) AS DATE)").arg(expression);
}

QString PostgresDialect::roundAmount(const QString& expression) const {
    // PostgreSQL has the two-argument ROUND for NUMERIC only, so a double precision value needs
    // the cast.
    return QStringLiteral("ROUND(CAST(%1 AS NUMERIC), 2)").arg(expression);
}

QString PostgresDialect::sameValue(const QString& a, const QString& b) const {
    return QStringLiteral("(%1 IS NOT DISTINCT FROM %2)").arg(a, b);
}

QString PostgresDialect::sameMoment(const QString& a, const QString& b) const {
    // Fractions are cut off, not rounded: 10:00:00.1 and 10:00:00.9 count as the same moment.
    return QStringLiteral(
               "(DATE_TRUNC('second', %1) IS NOT DISTINCT FROM DATE_TRUNC('second', %2))")
        .arg(a, b);
}

// Dates read the way TO_DATE reads them

std::optional<QDateTime> parseToDate(const QString& text, const QString& format) {
    const QString fmt = format.toUpper();
    // The -1 marks a part the format never supplied. Year, month and day are required, while a
    // missing time means midnight.
    int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0;
    qsizetype t = 0;
    qsizetype f = 0;
    // Takes up to maxDigits digits and stops early at a non-digit, so "5-3-2024" fits DD-MM-YYYY
    // as well as "05-03-2024". It fails when there is no digit at the cursor.
    auto readNumber = [&](int maxDigits, int* out) {
        int v = 0, digits = 0;
        while (t < text.size() && digits < maxDigits && text[t].isDigit()) {
            v = v * 10 + text[t].digitValue();
            ++t;
            ++digits;
        }
        if (digits == 0)
            return false;
        *out = v;
        return true;
    };
    while (f < fmt.size()) {
        const QStringView rest = QStringView(fmt).mid(f);
        bool ok = true;
        // Longer elements are tested before their prefixes: YYYY before YY and HH24 before HH.
        // Otherwise YYYY would be read as two two-digit years.
        if (rest.startsWith(QLatin1String("YYYY"))) {
            ok = readNumber(4, &year);
            f += 4;
        } else if (rest.startsWith(QLatin1String("YY"))) {
            ok = readNumber(2, &year);
            year = fullYear(year);
            f += 2;
        } else if (rest.startsWith(QLatin1String("MM"))) {
            ok = readNumber(2, &month);
            f += 2;
        } else if (rest.startsWith(QLatin1String("DD"))) {
            ok = readNumber(2, &day);
            f += 2;
        } else if (rest.startsWith(QLatin1String("HH24"))) {
            ok = readNumber(2, &hour);
            f += 4;
        } else if (rest.startsWith(QLatin1String("HH"))) {
            ok = readNumber(2, &hour);
            f += 2;
        } else if (rest.startsWith(QLatin1String("MI"))) {
            ok = readNumber(2, &minute);
            f += 2;
        } else if (rest.startsWith(QLatin1String("SS"))) {
            ok = readNumber(2, &second);
            f += 2;
        } else {
            // A separator of the format matches one non-digit of the text.
            if (t < text.size() && !text[t].isDigit())
                ++t;
            else
                ok = false;
            // Which separator it is does not matter: "05/03/2024" is accepted for DD-MM-YYYY.
            ++f;
        }
        if (!ok)
            return std::nullopt;
    }
    // Trailing blanks are tolerated; other text left over makes the whole value fail.
    while (t < text.size() && text[t].isSpace())
        ++t;
    if (t != text.size() || year < 0 || month < 0 || day < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // Each number may be in reach of its digits and still be impossible, such as 31-02-2024 or
    // hour 25.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

// A count of zero or less returns an empty list without touching the database.
std::vector<qint64> reserveSequenceValues(Database& db, const QString& sequence, qint64 count) {
    std::vector<qint64> values;
    if (count <= 0)
        return values;
    values.reserve(std::size_t(count));
    Query q(db);
    q.setUniDirectional(true);
    q.sql().setText(db.dialect().reserveSequenceValuesSql(sequence));
    q.param(QStringLiteral("N")).setInteger(count);
    for (q.open(); !q.eof(); q.next())
        values.push_back(q.field(0).asInteger());
    // A single row for a larger count is the block form, holding its last value. With last 45 and
    // count 5 the loop starts at 45 - 5 + 1 = 41 and ends at 45. For a count of 1 the row is
    // already the answer.
    if (values.size() == 1 && count > 1) {
        const qint64 last = values.front();
        values.clear();
        for (qint64 v = last - count + 1; v <= last; ++v)
            values.push_back(v);
    }
    // Catches a sequence row that does not exist in SQLite: the update then matches nothing and
    // returns no rows.
    if (qint64(values.size()) != count)
        throw DatabaseError(QStringLiteral("The sequence %1 gave %2 values of %3")
                                .arg(sequence)
                                .arg(values.size())
                                .arg(count));
    return values;
}

} // namespace korva::db
