/*
 * Drives PostgreSQL through libpq behind the Connection and Statement interfaces. A statement is
 * parsed when created but prepared on the server at its first execute, because the parameter types
 * come from the bound values; a change of those types prepares it again. Execute keeps the whole
 * result in memory, and fetch or fetchInto walk through it, turning the server's text into typed
 * values. Statements use the connection's PGconn and call back into it for savepoints, so the
 * connection must outlive them. Failures are thrown as DatabaseError with the server's message and
 * SQLSTATE.
 */
#include "platform/db/Backend.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/IsoText.h"
#include "platform/db/SqlText.h"

#include <QHash>
#include <QDate>
#include <QDateTime>
#include <atomic>
#include <charconv>
#include <libpq-fe.h>

namespace korva::db::backend {

namespace {

// Type OIDs of the PostgreSQL catalogue.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
              kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082,
              kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700, kUnknown = 0;

// Types without a case of their own are handled as text, in whatever form the server prints them.
// Numeric columns become Float and so pass through a double.
FieldType typeFromOid(Oid oid) {
    switch (oid) {
    case kBool:
        return FieldType::Boolean;
    case kBytea:
        return FieldType::Blob;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        return FieldType::Integer;
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return FieldType::Float;
    case kDate:
        return FieldType::Date;
    case kTimestamp:
    case kTimestampTz:
        return FieldType::DateTime;
    default:
        return FieldType::String;
    }
}

// Without a result, or with one that carries no primary message, the text comes from the
// connection instead, as when the link to the server is lost.
QString resultMessage(const PGresult* res, PGconn* conn) {
    const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (!primary)
        return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    QString message = QString::fromUtf8(primary);
    if (const char* detail = PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL))
        message += QLatin1Char('\n') + QString::fromUtf8(detail);
    return message;
}

// Empty when there is no result or no SQLSTATE. prepareWith chooses its second attempt by this
// code.
QString resultCode(const PGresult* res) {
    const char* code = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return code ? QString::fromLatin1(code) : QString();
}

// Owns one result and frees it on every way out, exceptions included. PQclear accepts null, so an
// empty holder needs no test.
struct ResultHolder {
    PGresult* res = nullptr;
    ~ResultHolder() { PQclear(res); }
    void reset(PGresult* r) {
        PQclear(res);
        res = r;
    }
};

// A null result counts as a failure, since PQresultStatus reports it as a fatal error. An empty
// query counts as success.
bool commandOk(const PGresult* res) {
    const auto status = PQresultStatus(res);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY;
}

QDateTime readDateTime(const char* text, int len) {
    const std::optional<IsoTimestamp> stamp = isoTimestamp(text, len);
    return stamp ? localDateTime(*stamp) : QDateTime();
}

// Turns one non-null value in the server's text format into a variant; both fetch methods deal
// with SQL NULL before they come here.
QVariant readValue(const char* text, int len, FieldType type) {
    switch (type) {
    case FieldType::Integer: {
        qlonglong v = 0;
        std::from_chars(text, text + len, v);
        return QVariant(v);
    }
    case FieldType::Float: {
        // from_chars takes the point as the decimal sign whatever the locale, which is how the
        // server writes numbers.
        double v = 0;
        std::from_chars(text, text + len, v);
        return QVariant(v);
    }
    case FieldType::Boolean:
        return QVariant(len > 0 && text[0] == 't');
    case FieldType::Date: {
        // "2026-12-15"; anything else (a year past 9999, BC, infinity) takes the general path.
        const QDate d = len == 10 ? isoDate(text, len) : QDate();
        if (d.isValid())
            return QVariant(d);
        return QVariant(QDate::fromString(QString::fromLatin1(text, len), Qt::ISODate));
    }
    case FieldType::DateTime:
        // "2026-12-15 10:20:30[.123456][+03]"; BC, infinity and the like read as invalid.
        return QVariant(readDateTime(text, len));
    case FieldType::Blob: {
        // bytea arrives in hex form: "\x48656c6c6f"
        if (len >= 2 && text[0] == '\\' && text[1] == 'x')
            return QVariant(QByteArray::fromHex(QByteArray(text + 2, len - 2)));
        // Without the "\x" prefix the text is in the escape form. libpq decodes it into a buffer
        // it allocates itself, which is copied and then released with PQfreemem.
        size_t outLen = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &outLen);
        QByteArray out(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(outLen));
        PQfreemem(raw);
        return QVariant(out);
    }
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    return QVariant(QString::fromUtf8(text, len));
}

// Shared by all connections and threads of the process, so no two statements get the same
// server-side name.
std::atomic<int> statementCounter{0};

class PostgresConnection;

class PostgresStatement final : public Statement {
public:
    PostgresStatement(PGconn* conn, PostgresConnection* owner, const QString& sql);
    ~PostgresStatement() override {
        // Only a statement the server knows: deallocating an unknown one is an error that would
        // abort the open transaction.
        if (prepared_ && PQstatus(conn_) == CONNECTION_OK &&
            PQtransactionStatus(conn_) != PQTRANS_INERROR) {
            // In a failed transaction the server would refuse this command, so it is skipped there
            // and the prepared statement stays until the session ends.
            PQclear(PQexec(conn_, ("DEALLOCATE " + name_).constData()));
        }
    }

    const QStringList& paramNames() const override { return parsed_.names; }
    void execute(const std::vector<BoundValue>& values) override;
    const std::vector<ColumnInfo>& columns() const override { return columns_; }

    // The caller provides room for columns().size() variants. False means that no row is left, or
    // that there is no result at all, as after a failed execute.
    bool fetch(QVariant* row) override {
        if (!result_.res || current_ >= PQntuples(result_.res))
            return false;
        const int n = static_cast<int>(columns_.size());
        for (int i = 0; i < n; ++i) {
            if (PQgetisnull(result_.res, current_, i)) {
                row[i] = QVariant();
                continue;
            }
            row[i] = readValue(PQgetvalue(result_.res, current_, i),
                               PQgetlength(result_.res, current_, i),
                               columns_[static_cast<std::size_t>(i)].type);
        }
        ++current_;
        return true;
    }

    // Same walk as fetch, sharing its row counter, but writing to typed cells so that the common
    // types need no variant. Column i goes to cell offset + i: with offset 10, column 2 lands in
    // cell 12.
    bool fetchInto(CellStore& cells, std::size_t offset) override {
        if (!result_.res || current_ >= PQntuples(result_.res))
            return false;
        const int n = static_cast<int>(columns_.size());
        for (int i = 0; i < n; ++i) {
            const std::size_t at = offset + std::size_t(i);
            if (PQgetisnull(result_.res, current_, i)) {
                cells.setNull(at);
                continue;
            }
            const char* text = PQgetvalue(result_.res, current_, i);
            const int len = PQgetlength(result_.res, current_, i);
            switch (columns_[static_cast<std::size_t>(i)].type) {
            case FieldType::Integer: {
                qlonglong v = 0;
                std::from_chars(text, text + len, v);
                cells.setInteger(at, v);
                break;
            }
            case FieldType::Float: {
                double v = 0;
                std::from_chars(text, text + len, v);
                cells.setFloat(at, v);
                break;
            }
            case FieldType::String:
            case FieldType::Unknown:
                // The view points into the result's own memory, which is freed by the next execute
                // or with the statement.
                cells.setText(at, QByteArrayView(text, len));
                break;
            case FieldType::Boolean:
                cells.setBoolean(at, len > 0 && text[0] == 't');
                break;
            case FieldType::Date:
                // The ten-character form is read directly; other dates take the slower path
                // through readValue.
                if (const QDate d = len == 10 ? isoDate(text, len) : QDate(); d.isValid())
                    cells.setDate(at, d);
                else
                    cells.set(at, readValue(text, len, FieldType::Date));
                break;
            case FieldType::DateTime:
                cells.setDateTime(at, readDateTime(text, len));
                break;
            default:
                cells.set(at, readValue(text, len, columns_[static_cast<std::size_t>(i)].type));
                break;
            }
        }
        ++current_;
        return true;
    }

    qint64 rowsAffected() const override {
        if (!result_.res)
            return 0;
        // libpq gives the count as text, empty for commands that have none; that reads as 0. After
        // a SELECT it is the number of rows returned.
        const char* n = PQcmdTuples(result_.res);
        return n && *n ? QByteArray(n).toLongLong() : 0;
    }

private:
    void prepareWith(const std::vector<Oid>& types);
    void doPrepare(const std::vector<Oid>& types);
    void describe();

    PGconn* conn_;
    PostgresConnection* owner_;
    // The SQL as the caller wrote it, kept for error messages; utf8_ holds the form with numbered
    // placeholders that is sent to the server.
    QString source_;
    ParsedSql parsed_;
    QByteArray utf8_;
    QByteArray name_;
    // The types asked for at the last successful prepare; execute compares with them to decide
    // whether the server's statement still fits.
    std::vector<Oid> preparedTypes_;
    bool prepared_ = false;
    // The text holds nothing but comments, so execute never contacts the server.
    bool empty_ = false;
    std::vector<ColumnInfo> columns_;
    ResultHolder result_;
    // Index of the next row to hand out.
    int current_ = 0;
};

class PostgresConnection final : public Connection {
public:
    // The reading code depends on these settings: isoDate and isoTimestamp accept year-month-day
    // order only. A setting that fails throws from the constructor, so no half-configured
    // connection comes out.
    explicit PostgresConnection(PGconn* conn) : conn_(conn) {
        // Dates travel in ISO form and are read day first, as users of the system write them.
        exec(QStringLiteral("SET DateStyle = 'ISO, DMY'"));
        // Text is converted to and from UTF-8 throughout, whatever the encoding of the database.
        exec(QStringLiteral("SET client_encoding = 'UTF8'"));
        // A backslash in a literal is an ordinary character whatever the server's default:
        // the literals the search dialogs build rely on it.
        exec(QStringLiteral("SET standard_conforming_strings = on"));
    }

    Engine engine() const override { return Engine::PostgreSQL; }

    std::unique_ptr<Statement> prepare(const QString& sql) override {
        return std::make_unique<PostgresStatement>(conn_, this, sql);
    }

    // PQexec accepts several commands separated by semicolons, which copyRows makes use of. No
    // savepoint is set here: inside a transaction a failure aborts the transaction unless the
    // caller wraps the call in guarded.
    void exec(const QString& sql) override {
        ResultHolder r;
        r.res = PQexec(conn_, sql.toUtf8().constData());
        if (!commandOk(r.res))
            throw DatabaseError(resultMessage(r.res, conn_), sql, resultCode(r.res));
    }

    // A failed transaction still counts as open, because it has to be rolled back before anything
    // else can run.
    bool inTransaction() const override {
        const auto s = PQtransactionStatus(conn_);
        return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
    }

    void* nativeHandle() const override { return conn_; }
    // When off, a failing statement aborts the surrounding transaction. Preparing keeps its
    // savepoint even then, because prepareWith asks for it explicitly.
    void setStatementSavepoints(bool on) override { savepoints_ = on; }

    // The rows must already be in COPY's text format, with the fields in the order of the columns.
    // Failures are thrown; the result is true whenever the call returns.
    bool copyRows(const QString& table, const QStringList& columns,
                  const QByteArray& rows) override {
        // The server refuses COPY into a table whose row security applies to the user: the rows
        // then go through a scratch table of the session and one INSERT, which the policies
        // check row by row.
        if (rowSecurityActive(table)) {
            // "public.Items" becomes "pg_temp.korva_copia_public_items": the dot has to go, since
            // it would be read as another schema separator.
            const QString scratch =
                QStringLiteral("pg_temp.korva_copia_") + QString(table).replace(u'.', u'_').toLower();
            const QString list = columns.join(QStringLiteral(", "));
            guarded([&] {
                // to_regclass answers null for an unknown table instead of raising an error, so
                // asking does not abort an open transaction. A scratch table made by an earlier
                // call in this session is used again.
                if (scalarText(QStringLiteral("SELECT pg_catalog.to_regclass('%1') IS NULL")
                                   .arg(scratch)) == QLatin1String("t"))
                    exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (LIKE %2)").arg(scratch, table));
                copyInto(scratch, columns, rows);
                // Sent as one string, both commands run in a single transaction even when none is
                // open: the scratch table is emptied only if the insert succeeded.
                exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3; TRUNCATE %3")
                         .arg(table, list, scratch));
            });
            return true;
        }
        guarded([&] { copyInto(table, columns, rows); });
        return true;
    }

    // Asks the server once per table name and remembers the answer. The name is lowered in the
    // question, as the server folds unquoted names, but kept as given for the lookup.
    bool rowSecurityActive(const QString& table) {
        const auto known = rowSecurity_.constFind(table);
        if (known != rowSecurity_.constEnd())
            return known.value();
        // Decided by the table and the login, which a connection keeps.
        const bool active =
            scalarText(QStringLiteral("SELECT pg_catalog.row_security_active('%1')")
                           .arg(QString(table).toLower())) == QLatin1String("t");
        rowSecurity_.insert(table, active);
        return active;
    }

    // First column of the first row as text. No row and SQL NULL both give an empty text, so
    // callers that compare with "t" take either as no.
    QString scalarText(const QString& sql) {
        ResultHolder r;
        r.res = PQexec(conn_, sql.toUtf8().constData());
        if (PQresultStatus(r.res) != PGRES_TUPLES_OK)
            throw DatabaseError(resultMessage(r.res, conn_), sql, resultCode(r.res));
        return PQntuples(r.res) > 0 ? QString::fromUtf8(PQgetvalue(r.res, 0, 0)) : QString();
    }

    // COPY takes a fixed order of calls: start it, send the data, end it, then read results until
    // none is left. Until that is done the connection cannot take another command.
    void copyInto(const QString& table, const QStringList& columns, const QByteArray& rows) {
        const QString sql = QStringLiteral("COPY %1 (%2) FROM STDIN")
                                .arg(table, columns.join(QStringLiteral(", ")));
        {
            ResultHolder r;
            r.res = PQexec(conn_, sql.toUtf8().constData());
            if (PQresultStatus(r.res) != PGRES_COPY_IN)
                throw DatabaseError(resultMessage(r.res, conn_), sql, resultCode(r.res));
            // The copy is always ended, so that the connection leaves its copy state whatever
            // happens to the rows.
            const bool sent =
                PQputCopyData(conn_, rows.constData(), static_cast<int>(rows.size())) == 1;
            // A message in place of null makes the server fail the copy, so rows that could not be
            // sent come back below as an ordinary error and nothing is stored.
            PQputCopyEnd(conn_, sent ? nullptr : "the rows could not be sent");
            r.reset(PQgetResult(conn_));
            const bool ok = PQresultStatus(r.res) == PGRES_COMMAND_OK;
            // The error is put together before the remaining results are read, while the result
            // and the connection's message still describe this failure.
            DatabaseError error(ok ? QString() : resultMessage(r.res, conn_), sql,
                                ok ? QString() : resultCode(r.res));
            // A command is over only once PQgetResult returns null.
            while (PGresult* more = PQgetResult(conn_))
                PQclear(more);
            if (!ok)
                throw error;
        }
    }
    bool statementSavepoints() const override { return savepoints_; }

    // Runs `work` so that, inside a transaction, its failure undoes only itself.
    template <typename F> void guarded(F&& work, bool always = false) {
        // A savepoint can be set only in a healthy open transaction: outside one the server
        // rejects it, and a failed one accepts nothing but a rollback. With "always" the
        // connection's setting is passed over, not this condition.
        if ((!savepoints_ && !always) || PQtransactionStatus(conn_) != PQTRANS_INTRANS) {
            work();
            return;
        }
        simple("SAVEPOINT korva_stmt");
        try {
            work();
        } catch (...) {
            // Rolling back to a savepoint makes the transaction usable again but leaves the
            // savepoint in place, hence the release after it. Without that, each failure would
            // leave one more behind.
            simple("ROLLBACK TO SAVEPOINT korva_stmt");
            simple("RELEASE SAVEPOINT korva_stmt");
            throw;
        }
        simple("RELEASE SAVEPOINT korva_stmt");
    }

private:
    void simple(const char* sql) {
        ResultHolder r;
        r.res = PQexec(conn_, sql);
        if (!commandOk(r.res))
            throw DatabaseError(resultMessage(r.res, conn_), QString::fromLatin1(sql),
                                resultCode(r.res));
    }

    PGconn* conn_;
    bool savepoints_ = true;
    // Answers of rowSecurityActive, by table name as the caller spelled it.
    QHash<QString, bool> rowSecurity_;
};

PostgresStatement::PostgresStatement(PGconn* conn, PostgresConnection* owner, const QString& sql)
    : conn_(conn), owner_(owner), source_(sql) {
    // Nothing is sent to the server yet; the SQL is only rewritten to $1, $2 and so on, and the
    // name reserved.
    parsed_ = parseSql(sql, PlaceholderStyle::DollarNumbered);
    empty_ = isOnlyComments(sql);
    utf8_ = parsed_.text.toUtf8();
    name_ = "korva_s" + QByteArray::number(++statementCounter);
}

// A type of 0 leaves it to the server to work out that parameter from the statement.
void PostgresStatement::doPrepare(const std::vector<Oid>& types) {
    ResultHolder r;
    r.res = PQprepare(conn_, name_.constData(), utf8_.constData(), static_cast<int>(types.size()),
                      types.data());
    if (PQresultStatus(r.res) != PGRES_COMMAND_OK)
        throw DatabaseError(resultMessage(r.res, conn_), source_, resultCode(r.res));
}

void PostgresStatement::prepareWith(const std::vector<Oid>& types) {
    // The server refuses to prepare a name that is already in use, so the old statement goes
    // first. The flag is cleared at once: if preparing then fails, the next execute prepares anew
    // and the destructor does not deallocate a name that is gone.
    if (prepared_) {
        PQclear(PQexec(conn_, ("DEALLOCATE " + name_).constData()));
        prepared_ = false;
    }
    // A failed prepare must not spoil an open transaction, so it always runs under a savepoint.
    try {
        owner_->guarded([&] { doPrepare(types); }, true);
    } catch (const DatabaseError& e) {
        // 42P18 indeterminate or 42P08 ambiguous parameter type
        if (e.code() != QLatin1String("42P18") && e.code() != QLatin1String("42P08"))
            throw;
        // A parameter whose type nothing fixes (":X IS NULL") is taken as text.
        std::vector<Oid> effective = types;
        // Every unknown type becomes text, while known ones stay: int8 and unknown become int8 and
        // text.
        for (Oid& o : effective)
            if (o == kUnknown)
                o = kText;
        owner_->guarded([&] { doPrepare(effective); }, true);
    }
    prepared_ = true;
    // Keeps the types as requested, not those with text filled in. Otherwise the next execute with
    // the same kinds of value would see a difference and prepare again each time.
    preparedTypes_ = types;
}

// Needs the result of a successful execute. A command that returns no rows has no fields, which
// leaves the column list empty.
void PostgresStatement::describe() {
    const int n = PQnfields(result_.res);
    columns_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto& c = columns_[static_cast<std::size_t>(i)];
        c.name = QString::fromUtf8(PQfname(result_.res, i));
        const Oid oid = PQftype(result_.res, i);
        c.type = typeFromOid(oid);
        const int mod = PQfmod(result_.res, i);
        // The type modifier of varchar and char is the declared length plus 4: varchar(40) reports
        // 44 and gives 40. A column without a limit reports -1 and gives 0.
        c.size = (oid == kVarchar || oid == kBpchar) && mod > 4 ? mod - 4 : 0;
    }
}

// Values are matched by position: the first goes to $1, the second to $2. Each is turned into
// text, or raw bytes for a blob, then the statement is prepared if needed and run.
void PostgresStatement::execute(const std::vector<BoundValue>& values) {
    // The former rows go first, so that a failure below leaves nothing to fetch.
    result_.reset(nullptr);
    current_ = 0;
    if (empty_)
        return;
    const std::size_t n = values.size();
    // The buffers own the bytes and the pointers refer into them, so both must live until the call
    // to the server returns. A pointer left null is sent as SQL NULL.
    std::vector<QByteArray> buffers(n);
    std::vector<const char*> pointers(n, nullptr);
    std::vector<int> lengths(n, 0);
    std::vector<int> formats(n, 0);
    std::vector<Oid> types(n, kUnknown);
    for (std::size_t i = 0; i < n; ++i) {
        const BoundValue& b = values[i];
        FieldType type = b.type;
        // A null keeps its declared type, so switching between null and a value of that type does
        // not cause a new prepare. Only a non-null value of unknown type has its type taken from
        // the variant.
        const bool isNull = !b.value.isValid() || b.value.isNull();
        if (type == FieldType::Unknown && !isNull) {
            type = fieldTypeOf(b.value);
        }
        switch (type) {
        case FieldType::Integer:
            types[i] = kInt8;
            if (!isNull)
                buffers[i] = QByteArray::number(b.value.toLongLong());
            break;
        case FieldType::Float:
            // Exact decimal text of the double: amounts keep their cents on numeric columns.
            types[i] = kNumeric;
            if (!isNull) {
                // to_chars writes the shortest text that reads back as the same double: 0.1 is
                // sent as "0.1". The longest such text has 24 characters, so 32 are enough.
                char text[32];
                auto res = std::to_chars(text, text + sizeof text, b.value.toDouble());
                buffers[i] = QByteArray(text, static_cast<qsizetype>(res.ptr - text));
            }
            break;
        case FieldType::Boolean:
            types[i] = kBool;
            if (!isNull)
                buffers[i] = b.value.toBool() ? "t" : "f";
            break;
        case FieldType::Date:
            types[i] = kDate;
            if (!isNull)
                buffers[i] = b.value.toDate().toString(Qt::ISODate).toLatin1();
            break;
        case FieldType::DateTime:
            // The type has no time zone: the date and time are sent as the value shows them,
            // without its offset and cut to milliseconds.
            types[i] = kTimestamp;
            if (!isNull)
                buffers[i] = b.value.toDateTime()
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                 .toLatin1();
            break;
        case FieldType::Blob:
            types[i] = kBytea;
            // Format 1 is binary: the bytes travel as they are, without escaping, and their number
            // comes from the lengths array.
            formats[i] = 1;
            if (!isNull)
                buffers[i] = b.value.toByteArray();
            break;
        case FieldType::String:
        case FieldType::Unknown:
            // Left untyped, as a literal would be: the statement decides what the text becomes.
            types[i] = kUnknown;
            if (!isNull)
                buffers[i] = b.value.toString().toUtf8();
            break;
        }
        if (!isNull) {
            pointers[i] = buffers[i].constData();
            lengths[i] = static_cast<int>(buffers[i].size());
        }
    }
    if (!prepared_ || types != preparedTypes_)
        prepareWith(types);
    owner_->guarded([&] {
        // The final 0 asks for results in text format, which both fetch methods expect.
        result_.reset(PQexecPrepared(conn_, name_.constData(), static_cast<int>(n), pointers.data(),
                                     lengths.data(), formats.data(), 0));
        if (!commandOk(result_.res)) {
            // The message is copied into the error before the result that holds it is freed. The
            // throw then passes through guarded, which undoes the statement inside a transaction.
            DatabaseError error(resultMessage(result_.res, conn_), source_,
                                resultCode(result_.res));
            result_.reset(nullptr);
            throw error;
        }
    });
    describe();
}

} // namespace

// Expects an open PGconn, since the constructor sends its settings at once and throws if one is
// refused. Nothing here closes the handle; that stays with whoever opened it.
std::unique_ptr<Connection> makePostgresConnection(void* pgconn) {
    return std::make_unique<PostgresConnection>(static_cast<PGconn*>(pgconn));
}

} // namespace korva::db::backend
