#pragma once

#include "platform/db/Types.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace korva::db {

// The SQL texts in which the engines differ. Everything else is written once, in the subset
// both engines share.
class Dialect {
public:
    virtual ~Dialect() = default;
    virtual Engine engine() const = 0;

    // A SELECT giving the next value of a sequence ("SCHEMA.NAME" or "NAME") in the column
    // SEQUENCIAL. Throws when the name is not a plain identifier.
    virtual QString nextSequenceValueSql(const QString& sequence) const = 0;
    // A statement reserving ":N" values of a sequence at once, in the column SEQUENCIAL: either
    // one row per value, ascending, or one row holding the last of :N consecutive values. Read
    // it with reserveSequenceValues().
    virtual QString reserveSequenceValuesSql(const QString& sequence) const = 0;
    // A statement taking a lock named by the integer ":CHAVE" until the transaction ends, so
    // that writers of the same thing wait for each other; empty where the engine lets one writer
    // at a time anyway (SQLite).
    virtual QString transactionLockSql() const = 0;
    // A statement bounding how long the session's statements wait for another session's lock
    // (milliseconds); empty where the engine's own busy timeout does that (SQLite).
    virtual QString lockWaitLimitSql(int milliseconds) const = 0;
    // How many rows one INSERT ... VALUES should carry in bulk work: a server spares a round
    // trip per row, while SQLite is fastest with one row per statement.
    virtual int rowsPerInsert() const = 0;
    // Whether UPPER on every row of a statement costs little. SQLite's is a function the
    // connection registers, dearer per row than putting each distinct text in capitals once in
    // the program, the same way.
    virtual bool cheapUpper() const = 0;
    // An expression giving the server's clock (local time, no time zone).
    virtual QString serverClockExpression() const = 0;
    // An expression giving the server's clock as an instant: seconds since 1970-01-01 UTC.
    virtual QString serverEpochExpression() const = 0;
    // An expression calling a server routine of a package (or schema): "PKG_KORVA", "GET_EMPRESA".
    virtual QString routineCall(const QString& package, const QString& routine,
                                const QStringList& arguments = {}) const = 0;
    // An expression giving the date part of a date-time expression.
    virtual QString truncateDate(const QString& expression) const = 0;
    // An expression rounding an amount to two decimals.
    virtual QString roundAmount(const QString& expression) const = 0;
    // A condition true when two values are equal or both null.
    virtual QString sameValue(const QString& a, const QString& b) const = 0;
    // The same for date-times, to the second: a value read and bound back matches its column
    // however the engine keeps it.
    virtual QString sameMoment(const QString& a, const QString& b) const = 0;
    // TO_DATE(text, 'DD-MM-YYYY') works on both engines; this spells it.
    QString toDate(const QString& textExpression,
                   const QString& format = QStringLiteral("DD-MM-YYYY")) const;
    // An expression as text, for comparisons with typed text.
    virtual QString castToText(const QString& expression) const = 0;
    // A date or date-time expression as the day's text in the users' form, dd/mm/yyyy.
    virtual QString dateToText(const QString& expression) const = 0;
    // A number as text with `decimals` decimals after a point (fewer than 0: as few as the value
    // needs, none for a whole number), no thousands separators, minus sign in front; null stays
    // null. The same text on every engine.
    virtual QString fixedText(const QString& expression, int decimals) const = 0;
    // The statement that enables a role on the session; empty where the engine has no roles.
    // Throws when the name is not a plain identifier.
    virtual QString setRoleSql(const QString& role) const = 0;

    // A name in double quotes, inner quotes doubled: always one identifier, whatever it holds.
    static QString quoteName(const QString& name);
    // A column name as an identifier of the engine's SQL. Queries report names in upper case;
    // PostgreSQL folds unquoted names to lower case, so a plain name is quoted in lower case
    // there.
    virtual QString quoteIdentifier(const QString& name) const { return quoteName(name); }
    // Throws unless `name` is a plain identifier ("NAME" or "SCHEMA.NAME").
    static void checkIdentifier(const QString& name);

    static std::unique_ptr<Dialect> forEngine(Engine engine);
    // The one dialect object of an engine, for text that needs no connection.
    static const Dialect& of(Engine engine);
};

class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::SQLite; }
    QString nextSequenceValueSql(const QString& sequence) const override;
    QString reserveSequenceValuesSql(const QString& sequence) const override;
    QString transactionLockSql() const override;
    QString lockWaitLimitSql(int milliseconds) const override;
    int rowsPerInsert() const override;
    bool cheapUpper() const override { return false; }
    QString serverClockExpression() const override;
    QString serverEpochExpression() const override;
    QString routineCall(const QString& package, const QString& routine,
                        const QStringList& arguments) const override;
    QString truncateDate(const QString& expression) const override;
    QString roundAmount(const QString& expression) const override;
    QString sameValue(const QString& a, const QString& b) const override;
    QString sameMoment(const QString& a, const QString& b) const override;
    QString castToText(const QString& expression) const override;
    QString dateToText(const QString& expression) const override;
    QString fixedText(const QString& expression, int decimals) const override;
    QString setRoleSql(const QString& role) const override;

    // The host's schemas; each is a file of its own attached under this name.
    static const QStringList& schemas();
    // The table that stands in for sequences in each schema file.
    static QString sequenceTable() { return QStringLiteral("SEQUENCIA"); }
};

class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::PostgreSQL; }
    QString nextSequenceValueSql(const QString& sequence) const override;
    QString reserveSequenceValuesSql(const QString& sequence) const override;
    QString transactionLockSql() const override;
    QString lockWaitLimitSql(int milliseconds) const override;
    int rowsPerInsert() const override;
    bool cheapUpper() const override { return true; }
    QString serverClockExpression() const override;
    QString serverEpochExpression() const override;
    QString routineCall(const QString& package, const QString& routine,
                        const QStringList& arguments) const override;
    QString truncateDate(const QString& expression) const override;
    QString roundAmount(const QString& expression) const override;
    QString sameValue(const QString& a, const QString& b) const override;
    QString sameMoment(const QString& a, const QString& b) const override;
    QString castToText(const QString& expression) const override;
    QString dateToText(const QString& expression) const override;
    QString fixedText(const QString& expression, int decimals) const override;
    QString setRoleSql(const QString& role) const override;
    QString quoteIdentifier(const QString& name) const override;
};

class Database;
// Reserves `count` values of a sequence in one statement, ascending.
std::vector<qint64> reserveSequenceValues(Database& db, const QString& sequence, qint64 count);

// Reads a date as TO_DATE does for the format elements DD, MM, YYYY, YY, HH24, HH, MI,
// SS; any other format character stands for one separator. Nothing when the date is impossible.
std::optional<QDateTime> parseToDate(const QString& text, const QString& format);

} // namespace korva::db
