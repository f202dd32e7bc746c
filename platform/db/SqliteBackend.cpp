/*
 * Runs SQL on SQLite behind the engine-neutral Statement and Connection interfaces, and picks the
 * backend for an open Qt connection by its driver name. A connection sets up the handle once, with
 * functions, attached schema files and journal modes, and then prepares statements on it. A
 * statement rewrites named parameters, binds values and stays one row ahead: execute steps to the
 * first row, and a fetch copies the current row out before stepping on. Dates and timestamps
 * travel as ISO text, so the parse and format helpers here must agree with each other. Failed
 * engine calls in a statement become a DatabaseError that carries the SQL as it was given.
 */
#include "platform/db/Backend.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/IsoText.h"
#include "platform/db/SqlText.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <sqlite3.h>
#include <string>

namespace korva::db::backend {

namespace {

QString errorText(sqlite3* db) {
    // The engine keeps only the state of its latest call on the connection, so this has to be read
    // before another call is made.
    return QString::fromUtf8(sqlite3_errmsg(db));
}

QString errorCode(sqlite3* db) {
    // The extended code separates causes that share a basic one: a unique violation is 2067 and a
    // NOT NULL violation 1299, both of basic code 19.
    return QString::number(sqlite3_extended_errcode(db));
}

FieldType typeFromDeclared(const char* decl, int* size) {
    *size = 0;
    // A result column that is an expression rather than a plain table column has no declared type.
    // It stays Unknown here, and execute settles it from the first row.
    if (!decl)
        return FieldType::Unknown;
    const QString d = QString::fromUtf8(decl).toUpper();
    static const QRegularExpression sizeRe(QStringLiteral("\\((\\d+)"));
    // The tests look for parts of the name and the first match wins, so their order matters.
    // VARCHAR(40) gives String with size 40, and NUMERIC(10,2) falls through to Float with size 0.
    if (d.contains(QLatin1String("BOOL")))
        return FieldType::Boolean;
    if (d.contains(QLatin1String("INT")))
        return FieldType::Integer;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("CLOB")) ||
        d.contains(QLatin1String("TEXT"))) {
        const auto m = sizeRe.match(d);
        if (m.hasMatch())
            *size = m.captured(1).toInt();
        return FieldType::String;
    }
    if (d.contains(QLatin1String("BLOB")) || d.contains(QLatin1String("BYTEA")))
        return FieldType::Blob;
    // DATETIME also contains DATE, so it has to be recognised before the plain date test below.
    if (d.contains(QLatin1String("TIMESTAMP")) || d.contains(QLatin1String("DATETIME")))
        return FieldType::DateTime;
    if (d.contains(QLatin1String("DATE")))
        return FieldType::Date;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) ||
        d.contains(QLatin1String("DOUB")) || d.contains(QLatin1String("NUM")) ||
        d.contains(QLatin1String("DEC")))
        return FieldType::Float;
    return FieldType::String;
}

FieldType typeFromStorage(int storage) {
    switch (storage) {
    case SQLITE_INTEGER:
        return FieldType::Integer;
    case SQLITE_FLOAT:
        return FieldType::Float;
    case SQLITE_BLOB:
        return FieldType::Blob;
    // Text ends up here. The caller has already ruled out NULL, which says nothing about a type.
    default:
        return FieldType::String;
    }
}

QDate parseIsoDate(const char* text, int len) {
    // Only the digit positions are read, not the separators, and anything after the tenth
    // character is ignored: "2024/03/05 x" gives 5 March 2024. A month or day holding a non-digit
    // becomes -1, which makes the date invalid.
    if (len < 10)
        return {};
    auto num = [&](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    return QDate(num(0, 4), num(5, 2), num(8, 2));
}

QDateTime parseIsoDateTime(const char* text, int len) {
    if (const std::optional<IsoTimestamp> stamp = isoTimestamp(text, len))
        return localDateTime(*stamp);
    // Text the engine did not write: the date, and a time where one can be made out.
    const QDate date = parseIsoDate(text, len);
    if (!date.isValid())
        return {};
    // Nineteen characters are the date, a separator and HH:mm:ss; with fewer there is no full
    // time, and the value falls back to midnight.
    if (len < 19)
        return localDateTime(date, QTime(0, 0));
    QTime time =
        QTime::fromString(QString::fromLatin1(text + 11, qMin(len - 11, 12)),
                          len >= 23 ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
    // The first attempt takes up to 12 characters and fails when something other than the expected
    // fraction follows the seconds. For "2024-03-05 10:20:30.5", 21 characters long, it sees
    // "10:20:30.5" against HH:mm:ss; this second attempt reads the first 8 and drops the fraction.
    if (!time.isValid())
        time = QTime::fromString(QString::fromLatin1(text + 11, 8), QStringLiteral("HH:mm:ss"));
    return localDateTime(date, time);
}

// YYYY-MM-DD by hand: a formatted print per bound date shows in bulk inserts. Years outside
// 0..9999 do not occur in the host database.
std::array<char, 10> isoDate(QDate d) {
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    // The year has exactly four places below, so a larger one would lose its leading digits: 12024
    // would be written as 2024 instead of being held at 9999.
    year = std::clamp(year, 0, 9999);
    std::array<char, 10> text{};
    const auto digits = [&text](int at, int value, int count) {
        // Fills from the right, which gives the leading zeros by itself: month 3 at position 5
        // puts '3' at 6 and '0' at 5.
        for (int i = count - 1; i >= 0; --i, value /= 10)
            text[std::size_t(at + i)] = char('0' + value % 10);
    };
    digits(0, year, 4);
    text[4] = '-';
    digits(5, month, 2);
    text[7] = '-';
    digits(8, day, 2);
    return text;
}

// One column of the current row. The value is taken once (sqlite3_column_value) and read
// through the value interface, which, unlike the column calls, does not lock the connection for
// every type, text and length asked.
QVariant readColumn(sqlite3_stmt* st, int i, FieldType type) {
    sqlite3_value* value = sqlite3_column_value(st, i);
    // The storage class is taken before any text or blob call, since such a call may convert the
    // value and the class would then no longer tell what was stored.
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL)
        return {};
    switch (type) {
    case FieldType::Integer:
        if (storage == SQLITE_INTEGER)
            return QVariant(static_cast<qlonglong>(sqlite3_value_int64(value)));
        // A fraction or a text in an integer column goes through double and is cut toward zero, so
        // 2.9 reads as 2.
        return QVariant(static_cast<qlonglong>(sqlite3_value_double(value)));
    case FieldType::Float:
        return QVariant(sqlite3_value_double(value));
    case FieldType::Boolean:
        return QVariant(sqlite3_value_int64(value) != 0);
    case FieldType::Blob: {
        const void* data = sqlite3_value_blob(value);
        // The length is asked after the pointer, so that it measures the form the pointer refers
        // to.
        const int bytes = sqlite3_value_bytes(value);
        return QVariant(QByteArray(static_cast<const char*>(data), bytes));
    }
    case FieldType::Date: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const QDate d = parseIsoDate(text, sqlite3_value_bytes(value));
        // Text that is no date reads as null, not as an invalid date inside a valid variant.
        // storeColumn follows the same rule, so both ways of fetching agree.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::DateTime: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const QDateTime d = parseIsoDateTime(text, sqlite3_value_bytes(value));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QVariant(QString::fromUtf8(text, sqlite3_value_bytes(value)));
}

// readColumn straight into a cell: the common types without a variant.
void storeColumn(sqlite3_stmt* st, int i, FieldType type, CellStore& cells, std::size_t at) {
    sqlite3_value* value = sqlite3_column_value(st, i);
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL) {
        cells.setNull(at);
        return;
    }
    switch (type) {
    case FieldType::Integer:
        cells.setInteger(at, storage == SQLITE_INTEGER
                                 ? sqlite3_value_int64(value)
                                 : static_cast<qint64>(sqlite3_value_double(value)));
        return;
    case FieldType::Float:
        cells.setFloat(at, sqlite3_value_double(value));
        return;
    case FieldType::Boolean:
        cells.setBoolean(at, sqlite3_value_int64(value) != 0);
        return;
    case FieldType::Date: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const QDate d = parseIsoDate(text, sqlite3_value_bytes(value));
        if (d.isValid())
            cells.setDate(at, d);
        else
            cells.setNull(at);
        return;
    }
    case FieldType::String:
    case FieldType::Unknown: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        // The engine's UTF-8 bytes are handed on directly, without a QString in between.
        cells.setText(at, QByteArrayView(text, sqlite3_value_bytes(value)));
        return;
    }
    case FieldType::DateTime: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const QDateTime d = parseIsoDateTime(text, sqlite3_value_bytes(value));
        if (d.isValid())
            cells.setDateTime(at, d);
        else
            cells.setNull(at);
        return;
    }
    case FieldType::Blob:
        break;
    }
    // Only blobs get here. Nothing has converted the value yet, so readColumn can take it again
    // from the start.
    cells.setBoxed(at, readColumn(st, i, type));
}

QString isoDateTime(const QDateTime& dt) {
    const QTime t = dt.time();
    // The fraction is written only when it is not zero, so whole seconds keep the 19-character
    // form.
    return dt.toString(t.msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A prepared statement with two ways to run: execute with a list of values, then fetch or
// fetchInto until false; or the typed bind calls followed by run, repeated for bulk work. It
// borrows the connection's handle and owns the prepared statement.
class SqliteStatement final : public Statement {
public:
    SqliteStatement(sqlite3* db, const QString& sql) : db_(db), source_(sql) {
        ParsedSql parsed = parseSql(sql, PlaceholderStyle::QuestionNumbered);
        names_ = parsed.names;
        const QByteArray utf8 = parsed.text.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v3(db_, utf8.constData(), static_cast<int>(utf8.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt_, &tail) != SQLITE_OK)
            throw DatabaseError(errorText(db_), source_, errorCode(db_));
        // The engine compiles only the first statement and points tail behind it. "SELECT 1; --
        // done" passes, while "SELECT 1; SELECT 2" is refused instead of silently losing its
        // second part.
        if (tail && !isOnlyComments(QString::fromUtf8(tail))) {
            // The destructor does not run when a constructor throws, so the statement has to be
            // released here.
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw DatabaseError(QStringLiteral("Only one SQL statement may be run at a time"),
                                source_);
        }
        if (!stmt_)
            return; // blank or comment-only text: a statement that does nothing
        const int count = sqlite3_column_count(stmt_);
        columns_.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto& c = columns_[static_cast<std::size_t>(i)];
            c.name = QString::fromUtf8(sqlite3_column_name(stmt_, i));
            c.type = typeFromDeclared(sqlite3_column_decltype(stmt_, i), &c.size);
        }
    }
    ~SqliteStatement() override { sqlite3_finalize(stmt_); }

    const QStringList& paramNames() const override { return names_; }

    void execute(const std::vector<BoundValue>& values) override {
        if (!stmt_)
            return;
        // Parameters cannot be bound while a statement is in the middle of its rows. The reset
        // does not clear earlier bindings, so parameters beyond the end of values keep what they
        // had.
        sqlite3_reset(stmt_);
        // Values are matched by position to paramNames. The engine counts parameters from 1, so
        // values[0] goes to ?1, and a name used twice needs one value.
        for (int i = 0; i < static_cast<int>(values.size()); ++i)
            bind(i + 1, values[static_cast<std::size_t>(i)]);
        step();
        // Expressions have no declared type: their first value decides, as the engine has it.
        widening_.assign(columns_.size(), false);
        for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
            auto& c = columns_[static_cast<std::size_t>(i)];
            if (c.type == FieldType::Unknown && hasRow_ &&
                sqlite3_column_type(stmt_, i) != SQLITE_NULL) {
                c.type = typeFromStorage(sqlite3_column_type(stmt_, i));
                widening_[static_cast<std::size_t>(i)] = c.type == FieldType::Integer;
            }
        }
        // The connection's counter keeps the number from the last change, so a statement that
        // returns columns reports 0 instead of that older figure.
        changes_ = columns_.empty() ? sqlite3_changes64(db_) : 0;
    }

    const std::vector<ColumnInfo>& columns() const override { return columns_; }

    bool fetch(QVariant* row) override {
        if (!hasRow_)
            return false;
        const int n = static_cast<int>(columns_.size());
        for (int i = 0; i < n; ++i) {
            // Asked for each row, since the type can still turn from integer to float. A column
            // still Unknown, as when the first row held NULL, is read as text.
            const FieldType t = typeOfCurrent(i);
            row[i] = readColumn(stmt_, i, t == FieldType::Unknown ? FieldType::String : t);
        }
        // Stepping on invalidates the current row's values, so it comes after the whole row has
        // been copied. An error met on the way to the next row is therefore thrown by the fetch of
        // the row before it.
        step();
        return true;
    }

    bool fetchInto(CellStore& cells, std::size_t offset) override {
        if (!hasRow_)
            return false;
        const int n = static_cast<int>(columns_.size());
        for (int i = 0; i < n; ++i) {
            const FieldType t = typeOfCurrent(i);
            // Column i goes to cell offset + i, so a row of 3 columns written at offset 6 fills
            // cells 6 to 8.
            storeColumn(stmt_, i, t == FieldType::Unknown ? FieldType::String : t, cells,
                        offset + std::size_t(i));
        }
        step();
        return true;
    }

    qint64 rowsAffected() const override { return changes_; }

    // Bound straight into the statement.
    void bindNull(int index, FieldType) override { check(sqlite3_bind_null(stmt_, index + 1)); }
    // These calls count parameters from 0 and the engine counts from 1, hence the + 1 in each of
    // them.
    void bindInteger(int index, qint64 v) override {
        check(sqlite3_bind_int64(stmt_, index + 1, v));
    }
    void bindFloat(int index, double v) override {
        check(sqlite3_bind_double(stmt_, index + 1, v));
    }
    void bindText(int index, QStringView v) override { check(bindUtf8(index + 1, v)); }
    void bindDate(int index, QDate v) override {
        // Kept in the parameter's buffer, as texts are: the engine need not copy it.
        std::string& buffer = textBuffer(index + 1);
        const std::array<char, 10> text = isoDate(v);
        buffer.assign(text.data(), text.size());
        // SQLITE_STATIC makes the engine read the buffer in place, so its bytes must stay
        // unchanged until this parameter is bound again or the statement is finalized.
        check(sqlite3_bind_text(stmt_, index + 1, buffer.data(), 10, SQLITE_STATIC));
    }
    void run() override {
        if (!stmt_)
            return;
        step();
        changes_ = columns_.empty() ? sqlite3_changes64(db_) : 0;
        // A statement must be reset before it takes new values. The bindings survive, so between
        // two runs only the parameters that differ need binding.
        sqlite3_reset(stmt_);
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK)
            throw DatabaseError(errorText(db_), source_, errorCode(db_));
    }

    // The type to read column i of the current row as. An expression typed integer by its first
    // value becomes a float at the first fraction a later row holds (a sum of amounts whose first
    // is whole), instead of losing the fractions.
    FieldType typeOfCurrent(int i) {
        auto& c = columns_[static_cast<std::size_t>(i)];
        if (widening_.empty() || !widening_[static_cast<std::size_t>(i)] ||
            sqlite3_column_type(stmt_, i) != SQLITE_FLOAT)
            return c.type;
        // The change lasts for the rows that follow, and columns() reports it too. For 10, 12.5
        // and 7 the first is read as an integer, the second turns the column to float, and 7 is
        // then read as 7.0.
        widening_[static_cast<std::size_t>(i)] = false;
        c.type = FieldType::Float;
        return c.type;
    }

    void step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            hasRow_ = true;
            return;
        }
        hasRow_ = false;
        if (rc != SQLITE_DONE) {
            // Message and code are copied first because the reset is another call on the same
            // connection. The reset itself lets go of the failed run, so the statement can be
            // executed again.
            const QString message = errorText(db_);
            const QString code = errorCode(db_);
            sqlite3_reset(stmt_);
            throw DatabaseError(message, source_, code);
        }
    }

    void bind(int index, const BoundValue& v) {
        int rc = SQLITE_OK;
        if (!v.value.isValid() || v.value.isNull()) {
            rc = sqlite3_bind_null(stmt_, index);
        } else {
            FieldType type = v.type;
            // A type given with the value takes precedence; only without one does the variant's
            // own type decide.
            if (type == FieldType::Unknown) {
                type = fieldTypeOf(v.value);
            }
            switch (type) {
            case FieldType::Integer:
                // The stored number is read in place when the variant holds exactly this type,
                // which skips a conversion. The cast is valid only under that type check, and the
                // same holds for the double, date and string cases below.
                rc = sqlite3_bind_int64(stmt_, index,
                                        v.value.typeId() == QMetaType::LongLong
                                            ? *static_cast<const qlonglong*>(v.value.constData())
                                            : v.value.toLongLong());
                break;
            case FieldType::Boolean:
                rc = sqlite3_bind_int(stmt_, index, v.value.toBool() ? 1 : 0);
                break;
            case FieldType::Float:
                rc = sqlite3_bind_double(stmt_, index,
                                         v.value.typeId() == QMetaType::Double
                                             ? *static_cast<const double*>(v.value.constData())
                                             : v.value.toDouble());
                break;
            case FieldType::Blob: {
                const QByteArray b = v.value.toByteArray();
                // SQLITE_TRANSIENT makes the engine copy the bytes now, as b is gone at the end of
                // this case.
                rc = sqlite3_bind_blob64(stmt_, index, b.constData(),
                                         static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case FieldType::Date: {
                const QDate d = v.value.typeId() == QMetaType::QDate
                                    ? *static_cast<const QDate*>(v.value.constData())
                                    : v.value.toDate();
                // The array is a temporary that ends with this statement, so the engine has to
                // take its own copy here, unlike in bindDate.
                rc = sqlite3_bind_text(stmt_, index, isoDate(d).data(), 10, SQLITE_TRANSIENT);
                break;
            }
            case FieldType::DateTime:
                rc = bindUtf8(index, isoDateTime(v.value.toDateTime()));
                break;
            case FieldType::String:
            case FieldType::Unknown:
                rc = v.value.typeId() == QMetaType::QString
                         ? bindUtf8(index, *static_cast<const QString*>(v.value.constData()))
                         : bindUtf8(index, v.value.toString());
                break;
            }
        }
        if (rc != SQLITE_OK)
            throw DatabaseError(errorText(db_), source_, errorCode(db_));
    }

    // Texts go to the engine as UTF-8, the form it keeps, from a buffer per parameter that lives
    // until the next binding: the engine then neither converts nor copies them.
    std::string& textBuffer(int index) {
        // The index counts from 1. Asking for parameter 3 when one buffer exists grows the deque
        // to three and returns the element at 2.
        if (texts_.size() < static_cast<std::size_t>(index))
            texts_.resize(static_cast<std::size_t>(index));
        return texts_[static_cast<std::size_t>(index) - 1];
    }
    int bindUtf8(int index, QStringView text) {
        std::string& buffer = textBuffer(index);
        // requiredSpace is an upper bound, so the bound length comes from the end the encoder
        // returns: "ção" has 3 UTF-16 units and takes 5 bytes. The buffer may stay longer than the
        // text it holds.
        buffer.resize(static_cast<std::size_t>(encoder_.requiredSpace(text.size())));
        char* end = encoder_.appendToBuffer(buffer.data(), text);
        return sqlite3_bind_text64(stmt_, index, buffer.data(),
                                   static_cast<sqlite3_uint64>(end - buffer.data()), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }

    // Borrowed: the statement does not close it and must be destroyed before it is closed.
    sqlite3* db_;
    QString source_;
    // Null when the SQL held only blanks and comments; execute and run then return at once.
    sqlite3_stmt* stmt_ = nullptr;
    QStringList names_;
    std::vector<ColumnInfo> columns_;
    // True while the statement stands on a row that has not been fetched yet.
    bool hasRow_ = false;
    std::vector<bool> widening_; // expression columns typed integer by their first value
    // The bound texts, one buffer per parameter; a deque, since growing it must not move the
    // buffers of parameters already bound (short texts live inside the string object).
    std::deque<std::string> texts_;
    // Stateless, so an incomplete surrogate pair at the end of one text is not carried into the
    // next.
    QStringEncoder encoder_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    qint64 changes_ = 0;
};

// UPPER and LOWER that know accented letters ("ção" -> "ÇÃO"), as on the server engines.
void caseFunction(sqlite3_context* ctx, int, sqlite3_value** argv, bool upper) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    // In UTF-8 each byte of a non-ASCII character is 0x80 or above, so a text without such bytes
    // can be converted byte by byte at unchanged length.
    if (std::all_of(text, text + size,
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // Plain ASCII, most of what banks write: no round trip through UTF-16.
        QVarLengthArray<char, 256> out(size);
        std::transform(text, text + size, out.data(), [upper](char c) {
            if (upper && c >= 'a' && c <= 'z')
                return char(c - 'a' + 'A');
            if (!upper && c >= 'A' && c <= 'Z')
                return char(c - 'A' + 'a');
            return c;
        });
        // The result lies in a local buffer, so the engine is told to copy it before the function
        // returns.
        sqlite3_result_text64(ctx, out.constData(), static_cast<sqlite3_uint64>(size),
                              SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    const QString s = QString::fromUtf8(text, size);
    const QByteArray out = (upper ? s.toUpper() : s.toLower()).toUtf8();
    sqlite3_result_text64(ctx, out.constData(), static_cast<sqlite3_uint64>(out.size()),
                          SQLITE_TRANSIENT, SQLITE_UTF8);
}

void upperFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    caseFunction(ctx, argc, argv, true);
}

void lowerFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    caseFunction(ctx, argc, argv, false);
}

// TO_DATE(text, format) with the format elements DD, MM, YYYY, HH24, MI, SS; gives the ISO text
// that date columns hold here. An impossible date is an error, as on the server engines.
void toDateFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))).trimmed();
    // Raising the format to upper case lets "dd/mm/yyyy" work too. With a single argument the
    // format is DD/MM/YYYY.
    const QString format =
        argc > 1 ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])))
                       .toUpper()
                 : QStringLiteral("DD/MM/YYYY");
    const std::optional<QDateTime> parsed = parseToDate(text, format);
    if (!parsed) {
        const QByteArray msg =
            QStringLiteral("invalid date \"%1\" for format \"%2\"").arg(text, format).toUtf8();
        // The error makes the running SQL statement fail, and SqliteStatement::step then throws it
        // as a DatabaseError with this message.
        sqlite3_result_error(ctx, msg.constData(), static_cast<int>(msg.size()));
        return;
    }
    // The format decides whether a time is written, not the value. "DD/MM/YYYY" gives
    // "2024-03-05", which equals a date column's text, whereas "2024-03-05 00:00:00" would not.
    const bool hasTime =
        format.contains(QLatin1String("HH")) || format.contains(QLatin1String("MI"));
    const QByteArray out =
        (hasTime ? isoDateTime(*parsed) : parsed->date().toString(Qt::ISODate)).toUtf8();
    sqlite3_result_text64(ctx, out.constData(), static_cast<sqlite3_uint64>(out.size()),
                          SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Works on a handle it does not own and does not close. Setting up a handle a second time is
// allowed for: schemas already attached are skipped, and the temporary view is created only if
// absent.
class SqliteConnection final : public Connection {
public:
    SqliteConnection(sqlite3* db, const QString& mainFile) : db_(db) { configure(mainFile); }

    Engine engine() const override { return Engine::SQLite; }

    std::unique_ptr<Statement> prepare(const QString& sql) override {
        return std::make_unique<SqliteStatement>(db_, sql);
    }

    void exec(const QString& sql) override {
        char* err = nullptr;
        // Unlike prepare, this runs every statement in the text and takes no parameters. If a
        // later one fails, the earlier ones stay done unless a transaction around them is rolled
        // back.
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString message = err ? QString::fromUtf8(err) : errorText(db_);
            sqlite3_free(err);
            throw DatabaseError(message, sql, errorCode(db_));
        }
    }

    // Autocommit is off from BEGIN until COMMIT or ROLLBACK, so this also sees a transaction begun
    // outside this class on the same handle.
    bool inTransaction() const override { return sqlite3_get_autocommit(db_) == 0; }
    void* nativeHandle() const override { return db_; }

private:
    void configure(const QString& mainFile) {
        // Without the double-quoted string fallback, a misspelt "column" in quotes is an error
        // instead of quietly becoming a text value.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        // Foreign key enforcement is a setting of each connection, not of the database file, so it
        // is switched on here.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
        // A statement that finds the database locked keeps trying for up to 10 seconds before it
        // fails as busy.
        sqlite3_busy_timeout(db_, 10000);
        // The deterministic flag promises that equal arguments give equal results, and the engine
        // may then reuse a result. Functions registered with it must not depend on the clock or on
        // other outside state.
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        // Registering the same name and argument count replaces the built-in function, which
        // changes only ASCII letters.
        sqlite3_create_function_v2(db_, "UPPER", 1, flags, nullptr, upperFunction, nullptr, nullptr,
                                   nullptr);
        sqlite3_create_function_v2(db_, "LOWER", 1, flags, nullptr, lowerFunction, nullptr, nullptr,
                                   nullptr);
        // Each argument count is a registration of its own; both lead to one function, which looks
        // at argc.
        sqlite3_create_function_v2(db_, "TO_DATE", 1, flags, nullptr, toDateFunction, nullptr,
                                   nullptr, nullptr);
        sqlite3_create_function_v2(db_, "TO_DATE", 2, flags, nullptr, toDateFunction, nullptr,
                                   nullptr, nullptr);
        // By default LIKE ignores the case of ASCII letters; from here on 'abc' LIKE 'A%' is
        // false.
        exec(QStringLiteral("PRAGMA case_sensitive_like = ON"));

        // Each host schema is a file of its own beside the main file, attached under its name.
        const bool inMemory = mainFile.isEmpty() || mainFile == QLatin1String(":memory:");
        const QDir folder = QFileInfo(mainFile).absoluteDir();
        for (const QString& schema : SqliteDialect::schemas()) {
            if (isAttached(schema))
                continue;
            // With a main file /data/main.db, a schema named ABC is kept in /data/abc.db. An
            // in-memory main database gets a separate in-memory database for each schema.
            const QString file = inMemory
                                     ? QStringLiteral(":memory:")
                                     : folder.filePath(schema.toLower() + QStringLiteral(".db"));
            // The path is bound as a parameter, so a quote character in a folder name needs no
            // escaping.
            auto st = prepare(QStringLiteral("ATTACH DATABASE :FILE AS ") + schema);
            st->execute({BoundValue{FieldType::String, file}});
        }
        // A rollback journal (not WAL) keeps a transaction across the attached files atomic.
        exec(QStringLiteral("PRAGMA main.journal_mode = DELETE"));
        for (const QString& schema : SqliteDialect::schemas())
            exec(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(schema));
        // Temporary tables (the import's working rows) and the sorter's spill live in memory:
        // they are rebuilt at every use and need no file. The setting would drop temporary
        // objects, so it is made only on a connection that has none yet.
        if (!hasTemporaryObjects())
            exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
        // Lets "SELECT ... FROM DUAL" return one row. It has to come after the temp_store setting,
        // which would drop it; on a handle set up before, this view is itself a temporary object,
        // so the setting is left alone.
        exec(QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS DUAL AS SELECT 'X' AS DUMMY"));
    }

    bool hasTemporaryObjects() {
        auto st = prepare(QStringLiteral("SELECT COUNT(*) FROM temp.sqlite_master"));
        st->execute({});
        QVariant v;
        // The query has a single column, so one variant is room enough for the row.
        return st->fetch(&v) && v.toLongLong() > 0;
    }

    bool isAttached(const QString& schema) {
        // Only the attached name is raised to upper case, so the schema has to be passed in upper
        // case to match. The function used is the one registered in configure, which runs before
        // this.
        auto st = prepare(QStringLiteral("SELECT COUNT(*) FROM pragma_database_list WHERE "
                                         "UPPER(name) = :NAME"));
        st->execute({BoundValue{FieldType::String, schema}});
        QVariant v;
        return st->fetch(&v) && v.toLongLong() > 0;
    }

    sqlite3* db_;
};

} // namespace

std::unique_ptr<Connection> makeSqliteConnection(void* sqliteHandle, const QString& mainFile) {
    // The handle stays the caller's and must remain open while the connection is in use. The main
    // file's path only tells configure where the schema files lie.
    return std::make_unique<SqliteConnection>(static_cast<sqlite3*>(sqliteHandle), mainFile);
}

std::unique_ptr<Connection> wrapConnection(const QSqlDatabase& db) {
    if (!db.isOpen())
        throw DatabaseError(QStringLiteral("The database connection is not open"));
    const QVariant handle = db.driver()->handle();
    const QString driver = db.driverName();
    if (driver == QLatin1String("QSQLITE")) {
        // The driver's variant holds the native pointer itself, so constData points to that
        // pointer and one dereference yields the handle.
        auto* h = *static_cast<sqlite3* const*>(handle.constData());
        return makeSqliteConnection(h, db.databaseName());
    }
    if (driver == QLatin1String("QPSQL"))
        return makePostgresConnection(*static_cast<void* const*>(handle.constData()));
    throw DatabaseError(QStringLiteral("Unsupported database driver: %1").arg(driver));
}

} // namespace korva::db::backend
