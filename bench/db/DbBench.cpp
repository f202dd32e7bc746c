// Cost of the data-access layer against the engines' bare C interfaces, on the same work:
// 100,000 rows inserted with one prepared statement in one transaction, then read back; and
// 100,000 rows of two date-time columns (one of them null every other row) read back.
// Both sides start from and end in the values the application works with (QString, QDate,
// integer cents), so the ratio is what the layer adds: parameters by name, variants, the
// buffered cursor, fields by name.
// Prints each Query figure as a ratio to its bare baseline measured in the same run.
// PostgreSQL is measured too when KORVA_PG_CONNINFO names a server (scripts/bench-db.sh
// starts a throw-away one).

#include "platform/core/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include "bench/common/BenchConnection.h"
#include "bench/common/RatioReporter.h"
#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>

using namespace korva;
using namespace korva::db;

namespace {

// Times the same insert and read work over one open connection per engine, straight through the C
// interface and through Query. main registers the mixes of work, engine and access form; when the
// library runs one, it takes its connection from setupFor, which keeps it in setups for later
// runs. The benchmarks rebuild their own tables, so a run needs nothing from an earlier one. For a
// given table the bare and layered readers add up the same numbers from the rows, which forces the
// values to be decoded and makes their checksum counters comparable. main then prints the ratios
// and drops the setups.
constexpr int kRows = 100000;

// appName picks from these with i % 5, so a change in their number must be made there too. They
// are plain ASCII, which is why fromLatin1 is enough to decode them.
const char* kNames[] = {"TARIFA BANCARIA", "DEPOSITO EM DINHEIRO", "PAGAMENTO DE BOLETO",
                        "TRANSFERENCIA PIX RECEBIDA", "CHEQUE COMPENSADO"};

// The number at the end makes the names distinct: 7 % 5 is 2, so row 7 is "PAGAMENTO DE BOLETO 7".
// The longest text has 26 characters, and with a blank and five digits it makes 32, well within
// the VARCHAR(60) of the table.
QString appName(int i) {
    return QString::fromLatin1(kNames[i % 5]) + QLatin1Char(' ') + QString::number(i);
}

// The day stays in 1 to 28, so the date is valid in every month, February included. Row 30 gives
// month 1 + 6 and day 1 + 2, which is 2026-07-03.
QDate appDate(int i) {
    return QDate(2026, 1 + i % 12, 1 + i % 28);
}

// Ten characters and the terminator fit the buffer for four-digit years. The zero padding matters
// because dateFromIso reads the parts back from fixed positions.
std::string isoDate(const QDate& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return buf;
}

// Reads fixed positions and checks nothing, so the caller must pass at least ten characters in the
// form YYYY-MM-DD. What follows them is ignored, which lets timestampFromIso hand over a whole
// timestamp.
QDate dateFromIso(const char* d) {
    // Builds a number from count digits starting at from: for "07" it goes from 0 to 0 and then to
    // 7.
    auto n = [d](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i)
            v = v * 10 + (d[i] - '0');
        return v;
    };
    return QDate(n(0, 4), n(5, 2), n(8, 2));
}

// One engine's connection, shared by the bare and the layered runs.
struct Setup {
    // Names the connection in Qt's registry and is handed to the Database too, so it must differ
    // between the engines.
    QString connectionName;
    QSqlDatabase qt;
    std::unique_ptr<Database> db;
    std::unique_ptr<QTemporaryDir> dir;
    Engine engine;

    // The date-time table, filled by the engine itself once.
    void createTimestampTable() {
        // Dropped first because the benchmark function, and with it this method, runs many times
        // in one process.
        db->execSql(QStringLiteral("DROP TABLE IF EXISTS KORVA_FIN.BENCH_MOMENTO"));
        db->execSql(QStringLiteral("CREATE TABLE KORVA_FIN.BENCH_MOMENTO (ID INTEGER PRIMARY "
                                   "KEY, CRIADO TIMESTAMP, CONCILIADO TIMESTAMP)"));
        // SQLite has no date-time type, so its text is built with STRFTIME to the millisecond. The
        // brackets around the product are needed there, since || binds tighter than *. Row 3 is
        // 183.75 seconds after eight o'clock, 08:03:03.750, so the readers meet real fractions.
        const QString created =
            engine == Engine::SQLite
                ? QStringLiteral("STRFTIME('%Y-%m-%d %H:%M:%f', '2026-01-01 08:00:00', '+' || "
                                 "(I * 61.25) || ' seconds')")
                : QStringLiteral("TIMESTAMP '2026-01-01 08:00:00' + I * INTERVAL '61.25 "
                                 "seconds'");
        // Whole seconds only, one minute further per row: row 2 is 2026-02-01 00:02:00. The odd
        // rows get no value, by the CASE in the INSERT.
        const QString reconciled =
            engine == Engine::SQLite
                ? QStringLiteral("STRFTIME('%Y-%m-%d %H:%M:%S', '2026-02-01', '+' || I || ' "
                                 "minutes')")
                : QStringLiteral("TIMESTAMP '2026-02-01' + I * INTERVAL '1 minute'");
        // The recursion starts at 0 and stops after 99999, which makes exactly kRows rows. The
        // number goes in with the first arg and the two expressions together with the second, in a
        // single pass, so the percent signs of the STRFTIME formats are not searched again for
        // place markers.
        db->execSql(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM "
                                   "N WHERE I < %1) "
                                   "INSERT INTO KORVA_FIN.BENCH_MOMENTO (ID, CRIADO, CONCILIADO) "
                                   "SELECT I, %2, CASE WHEN I % 2 = 0 THEN %3 END FROM N")
                        .arg(kRows - 1)
                        .arg(created, reconciled));
    }

    void recreateTable() {
        // An empty table is needed before each fill: the inserts use the IDs 0 to 99999 every time
        // and would otherwise break the primary key.
        db->execSql(QStringLiteral("DROP TABLE IF EXISTS KORVA_FIN.BENCH"));
        db->execSql(QStringLiteral("CREATE TABLE KORVA_FIN.BENCH (ID INTEGER PRIMARY KEY, "
                                   "NOME VARCHAR(60), VALOR NUMERIC(15,2), DATA DATE)"));
    }
};

// Owns the connections until main clears it. The raw pointers that setupFor returns stay good
// until then, since adding an entry to the map does not move the Setup objects.
std::map<Engine, std::unique_ptr<Setup>> setups;

// Opens an engine's connection at the first call and returns the stored one afterwards. It returns
// null when the connection cannot be opened; nothing is stored then, so the next call tries again,
// and callers must test the result.
Setup* setupFor(Engine engine) {
    auto it = setups.find(engine);
    if (it != setups.end())
        return it->second.get();
    auto s = std::make_unique<Setup>();
    s->engine = engine;
    s->connectionName =
        engine == Engine::SQLite ? QStringLiteral("bench_sqlite") : QStringLiteral("bench_pg");
    // Only SQLite needs a folder. For PostgreSQL the path below is empty, and openBenchConnection
    // does not use it.
    if (engine == Engine::SQLite)
        s->dir = std::make_unique<QTemporaryDir>();
    s->qt = korva::bench::openBenchConnection(engine == Engine::SQLite, s->connectionName,
                                              s->dir ? s->dir->path() : QString());
    if (!s->qt.isOpen())
        return nullptr;
    // The bare functions take their native handle from this Database, so both sides of a ratio run
    // over the same connection with the same settings.
    s->db = std::make_unique<Database>(s->connectionName);
    s->db->attach(s->qt);
    // The server may still hold the schema from an earlier run, hence IF NOT EXISTS.
    if (engine == Engine::PostgreSQL)
        s->db->execSql(QStringLiteral("CREATE SCHEMA IF NOT EXISTS KORVA_FIN"));
    // Taken before the move, which leaves s empty.
    Setup* raw = s.get();
    setups[engine] = std::move(s);
    return raw;
}

// ---- SQLite

sqlite3* sqliteHandle(Setup* s) {
    // The cast is unchecked: call it only with the SQLite setup. The handle is borrowed and must
    // not be closed here.
    return static_cast<sqlite3*>(s->db->nativeHandle());
}

// Prepares once and binds per row inside one explicit transaction; without the BEGIN, SQLite would
// commit after every row and the disk would dominate the figure.
void insertBareSqlite(Setup* s) {
    sqlite3* h = sqliteHandle(s);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        h, "INSERT INTO KORVA_FIN.BENCH (ID, NOME, VALOR, DATA) VALUES (?1, ?2, ?3, ?4)", -1, &st,
        nullptr);
    for (int i = 0; i < kRows; ++i) {
        // A statement that has been stepped must be reset before new values can be bound. On the
        // first pass this changes nothing.
        sqlite3_reset(st);
        sqlite3_bind_int64(st, 1, i);
        const QByteArray name = appName(i).toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, as it does for the date
        // below.
        sqlite3_bind_text(st, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        // Row 12345 stores 123.45. The amount starts as Money, as it does in insertQuery, so that
        // both sides pay for leaving the application's type.
        sqlite3_bind_double(st, 3, Money::fromCents(i % 100000).toDouble());
        const std::string date = isoDate(appDate(i));
        sqlite3_bind_text(st, 4, date.c_str(), static_cast<int>(date.size()), SQLITE_TRANSIENT);
        // A refused row would make the bare side look faster than it is, so the process ends
        // instead of reporting a figure.
        if (sqlite3_step(st) != SQLITE_DONE)
            std::abort();
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

// Converts each column to the type the application uses before adding it to the sum; leaving the
// raw bytes alone would make the baseline cheaper than the work readQuery does.
std::int64_t readBareSqlite(Setup* s) {
    sqlite3* h = sqliteHandle(s);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT ID, NOME, VALOR, DATA FROM KORVA_FIN.BENCH ORDER BY ID", -1, &st,
                       nullptr);
    std::int64_t check = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        check += sqlite3_column_int64(st, 0);
        // The text belongs to SQLite and is good only until the next step, so it is copied into
        // the QString at once.
        const QString name = QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1));
        check += name.size();
        // With NUMERIC affinity SQLite may keep a whole amount such as 123.00 as an integer;
        // column_double gives a double in either case.
        check += Money::fromDouble(sqlite3_column_double(st, 2)).cents();
        check += dateFromIso(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))).day();
    }
    sqlite3_finalize(st);
    return check;
}

// The wall clock of "YYYY-MM-DD HH:MM:SS[.fff...]" by hand: its day and its milliseconds.
std::int64_t timestampFromIso(const char* t, int len) {
    auto n = [t](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i)
            v = v * 10 + (t[i] - '0');
        return v;
    };
    int ms = 0;
    // The fraction starts at position 20, after the dot. PostgreSQL leaves out trailing zeros, so
    // ".25" must count as 2 * 100 + 5 * 10 = 250; digits past the third are multiplied by 0. Text
    // of 19 characters has no fraction and leaves ms at 0.
    for (int i = 20, scale = 100; i < len && t[i] >= '0' && t[i] <= '9'; ++i, scale /= 10)
        ms += (t[i] - '0') * scale;
    const QTime time(n(11, 2), n(14, 2), n(17, 2), ms);
    // The same sum as in readTimestampsQuery, day of the month plus milliseconds of the day:
    // "2026-01-01 08:01:01.25" gives 1 + 28861250.
    return dateFromIso(t).day() + time.msecsSinceStartOfDay();
}

std::int64_t readTimestampsBareSqlite(Setup* s) {
    sqlite3* h = sqliteHandle(s);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT ID, CRIADO, CONCILIADO FROM KORVA_FIN.BENCH_MOMENTO ORDER BY ID",
                       -1, &st, nullptr);
    std::int64_t check = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        check += sqlite3_column_int64(st, 0);
        // The null test must come first: SQLite returns a null pointer as the text of a null
        // column, and the parser reads its input without looking.
        for (int c = 1; c <= 2; ++c)
            if (sqlite3_column_type(st, c) != SQLITE_NULL)
                check += timestampFromIso(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                          sqlite3_column_bytes(st, c));
    }
    sqlite3_finalize(st);
    return check;
}

// ---- PostgreSQL

PGconn* pgHandle(Setup* s) {
    // Unchecked like sqliteHandle: only for the PostgreSQL setup, and the connection stays with
    // the Database.
    return static_cast<PGconn*>(s->db->nativeHandle());
}

void insertBarePg(Setup* s) {
    PGconn* c = pgHandle(s);
    PQclear(PQexec(c, "BEGIN"));
    // One type per parameter, in the order of the place markers; a zero leaves the type for the
    // server to infer.
    const Oid types[4] = {20, 0, 1700, 1082};
    PQclear(PQprepare(c, "bare_ins",
                      "INSERT INTO korva_fin.bench (id, nome, valor, data) VALUES ($1, $2, $3, $4)",
                      4, types));
    for (int i = 0; i < kRows; ++i) {
        // The parameters travel as text. These locals own the characters that values points to, so
        // they must live until PQexecPrepared returns.
        const std::string id = std::to_string(i);
        const QByteArray name = appName(i).toUtf8();
        const std::string valor = Money::fromCents(i % 100000).toString().toStdString();
        const std::string date = isoDate(appDate(i));
        const char* values[4] = {id.c_str(), name.constData(), valor.c_str(), date.c_str()};
        PGresult* r = PQexecPrepared(c, "bare_ins", 4, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            std::abort();
        PQclear(r);
    }
    // A prepared statement lives as long as the session, and the session is reused: without this
    // the next iteration could not prepare the same name again.
    PQclear(PQexec(c, "DEALLOCATE bare_ins"));
    PQclear(PQexec(c, "COMMIT"));
}

std::int64_t readBarePg(Setup* s) {
    PGconn* c = pgHandle(s);
    // The last argument asks for text results, which is why the values are parsed below. The whole
    // result is held in this process before the first row is read.
    PGresult* r = PQexecParams(c, "SELECT id, nome, valor, data FROM korva_fin.bench ORDER BY id",
                               0, nullptr, nullptr, nullptr, nullptr, 0);
    std::int64_t check = 0;
    const int n = PQntuples(r);
    for (int i = 0; i < n; ++i) {
        check += std::strtoll(PQgetvalue(r, i, 0), nullptr, 10);
        // The pointer is into the result and dies with PQclear; fromUtf8 copies the bytes.
        const QString name = QString::fromUtf8(PQgetvalue(r, i, 1), PQgetlength(r, i, 1));
        check += name.size();
        check += Money::fromDouble(std::strtod(PQgetvalue(r, i, 2), nullptr)).cents();
        check += dateFromIso(PQgetvalue(r, i, 3)).day();
    }
    PQclear(r);
    return check;
}

std::int64_t readTimestampsBarePg(Setup* s) {
    PGconn* c = pgHandle(s);
    PGresult* r =
        PQexecParams(c, "SELECT id, criado, conciliado FROM korva_fin.bench_momento ORDER BY id", 0,
                     nullptr, nullptr, nullptr, nullptr, 0);
    std::int64_t check = 0;
    const int n = PQntuples(r);
    // For a null, PQgetvalue returns an empty string, too short for the parser, so PQgetisnull
    // decides first. The parser also counts on the server writing dates in ISO style.
    for (int i = 0; i < n; ++i) {
        check += std::strtoll(PQgetvalue(r, i, 0), nullptr, 10);
        for (int k = 1; k <= 2; ++k)
            if (!PQgetisnull(r, i, k))
                check += timestampFromIso(PQgetvalue(r, i, k), PQgetlength(r, i, k));
    }
    PQclear(r);
    return check;
}

// ---- Through the layer

void insertQuery(Setup* s) {
    s->db->setStatementSavepoints(false); // bulk work rolls back as a whole
    s->db->startTransaction();
    Query q(*s->db);
    q.sql().setText(QStringLiteral(
        "INSERT INTO KORVA_FIN.BENCH (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)"));
    for (int i = 0; i < kRows; ++i) {
        // The parameters are looked up by name for every row on purpose, since that lookup is part
        // of the cost being measured.
        q.param(QStringLiteral("ID")).setInteger(i);
        q.param(QStringLiteral("NOME")).setString(appName(i));
        q.param(QStringLiteral("VALOR")).setMoney(Money::fromCents(i % 100000));
        q.param(QStringLiteral("DATA")).setDate(appDate(i));
        q.execSql();
    }
    s->db->commit();
    // Switched back on because the Database is shared with the runs that follow.
    s->db->setStatementSavepoints(true);
}

std::int64_t readQuery(Setup* s, bool uniDirectional) {
    Query q(*s->db);
    q.setUniDirectional(uniDirectional);
    q.sql().setText(
        QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM KORVA_FIN.BENCH ORDER BY ID"));
    q.open();
    // The fields are looked up by name once, after open, and then follow the cursor: the same
    // references give the values of whichever row is current.
    Field& id = q.fieldByName(QStringLiteral("ID"));
    Field& nome = q.fieldByName(QStringLiteral("NOME"));
    Field& valor = q.fieldByName(QStringLiteral("VALOR"));
    Field& data = q.fieldByName(QStringLiteral("DATA"));
    std::int64_t check = 0;
    // Adds ID, name length, cents and day, exactly as the bare readers do, so the checksums of the
    // forms must agree.
    for (q.first(); !q.eof(); q.next()) {
        check += id.asInteger();
        check += nome.asString().size();
        check += valor.asMoney().cents();
        check += data.asDate().day();
    }
    return check;
}

std::int64_t readTimestampsQuery(Setup* s, bool uniDirectional) {
    Query q(*s->db);
    q.setUniDirectional(uniDirectional);
    q.sql().setText(
        QStringLiteral("SELECT ID, CRIADO, CONCILIADO FROM KORVA_FIN.BENCH_MOMENTO ORDER BY ID"));
    q.open();
    Field& id = q.fieldByName(QStringLiteral("ID"));
    Field& criado = q.fieldByName(QStringLiteral("CRIADO"));
    Field& conciliado = q.fieldByName(QStringLiteral("CONCILIADO"));
    std::int64_t check = 0;
    for (q.first(); !q.eof(); q.next()) {
        check += id.asInteger();
        // Every second row has a null CONCILIADO; it is left out of the sum here as in the bare
        // readers.
        for (Field* f : {&criado, &conciliado})
            if (!f->isNull()) {
                const QDateTime t = f->asDateTime();
                check += t.date().day() + t.time().msecsSinceStartOfDay();
            }
    }
    return check;
}

void BM_ReadTimestamps(benchmark::State& state, Engine engine, int layered) {
    Setup* s = setupFor(engine);
    if (!s) {
        state.SkipWithError("engine not available");
        return;
    }
    // Runs before the loop over state, so filling the table is not timed.
    s->createTimestampTable();
    std::int64_t check = 0;
    for (auto _ : state) {
        // 0 takes the bare reader, 1 the buffered Query and 2 the forward-only one.
        if (layered)
            check = readTimestampsQuery(s, layered == 2);
        else
            check =
                engine == Engine::SQLite ? readTimestampsBareSqlite(s) : readTimestampsBarePg(s);
        // Keeps the compiler from dropping a read whose result is not used otherwise.
        benchmark::DoNotOptimize(check);
    }
    state.counters["checksum"] = static_cast<double>(check);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Insert(benchmark::State& state, Engine engine, int layered) {
    Setup* s = setupFor(engine);
    if (!s) {
        state.SkipWithError("engine not available");
        return;
    }
    for (auto _ : state) {
        // Dropping and creating the table stays off the clock; only the inserts and their commit
        // are timed.
        state.PauseTiming();
        s->recreateTable();
        state.ResumeTiming();
        if (layered)
            insertQuery(s);
        else if (engine == Engine::SQLite)
            insertBareSqlite(s);
        else
            insertBarePg(s);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Read(benchmark::State& state, Engine engine, int layered) {
    Setup* s = setupFor(engine);
    if (!s) {
        state.SkipWithError("engine not available");
        return;
    }
    s->recreateTable();
    // All forms read rows written by the same function, so they differ only in how they read.
    insertQuery(s);
    std::int64_t check = 0;
    for (auto _ : state) {
        if (layered)
            check = readQuery(s, layered == 2);
        else
            check = engine == Engine::SQLite ? readBareSqlite(s) : readBarePg(s);
        benchmark::DoNotOptimize(check);
    }
    state.counters["checksum"] = static_cast<double>(check);
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool withPg = !qgetenv("KORVA_PG_CONNINFO").isEmpty();
    std::vector<std::pair<std::string, Engine>> engines{{"SQLite", Engine::SQLite}};
    if (withPg)
        engines.push_back({"PostgreSQL", Engine::PostgreSQL});
    for (const auto& [name, engine] : engines) {
        for (const auto& [work, fn] :
             std::vector<std::pair<std::string, void (*)(benchmark::State&, Engine, int)>>{
                 {"Insert", BM_Insert}, {"Read", BM_Read}, {"ReadTimestamps", BM_ReadTimestamps}}) {
            // 0: bare API, 1: Query, 2: forward-only Query (reading only)
            for (int layered : {0, 1, 2}) {
                // Direction concerns reading only; for inserts, form 2 would repeat form 1.
                if (layered == 2 && work == "Insert")
                    continue;
                static const char* kinds[] = {"/Bare", "/Query", "/QueryForwardOnly"};
                // The lambda runs long after these loops have ended, so it holds copies of the
                // function, engine and form. A name reads like "Read/SQLite/QueryForwardOnly". The
                // five repetitions supply the median that RatioReporter stores.
                benchmark::RegisterBenchmark((work + "/" + name + kinds[layered]).c_str(),
                                             [fn = fn, engine = engine, layered](
                                                 benchmark::State& st) { fn(st, engine, layered); })
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(0.5)
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(true);
            }
        }
    }
    // Takes the library's own options out of the arguments, a filter for example. A filtered run
    // lacks some names, and the lookups below therefore test for end.
    benchmark::Initialize(&argc, argv);
    korva::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nQuery cost as a ratio to the bare engine API (target: at most 1.5), wall time "
                "and, in brackets, this process's processor time:\n");
    for (const auto& [name, engine] : engines) {
        for (const char* work : {"Insert", "Read", "ReadTimestamps"}) {
            // Must be put together exactly as at the registration, since the names are the keys of
            // the reporter's map.
            const std::string base = std::string(work) + "/" + name;
            const auto bare = reporter.times.find(base + "/Bare");
            for (const char* kind : {"/Query", "/QueryForwardOnly"}) {
                const auto layered = reporter.times.find(base + kind);
                if (bare != reporter.times.end() && layered != reporter.times.end())
                    std::printf("  %-36s %.2fx (%.2fx)\n", (base + kind).c_str(),
                                layered->second / bare->second,
                                reporter.processor[base + kind] /
                                    reporter.processor[base + "/Bare"]);
            }
        }
    }
    // Left to static destruction, the setups would outlive the QCoreApplication declared in main.
    setups.clear();
    benchmark::Shutdown();
    return 0;
}
