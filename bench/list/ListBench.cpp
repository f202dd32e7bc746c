// Opening the statement list of one account for one year, on a database of 20 accounts with five
// years of daily statements of 10 items each (36,520 statements, 365,200 items):
// - Bare: the list's SQL through the engine's C interface, every value read into the values the
//   application works with (a date-time into its day and time of day, by hand);
// - Query: the same SQL through the data-access layer's query, as the list form holds it;
// - Form: the list form's own search (close, bind, open, grid, button states) on a form shown
//   offscreen.
// Prints Query and Form as ratios to Bare measured in the same run (targets: the query at most
// 1.5, the form at most 2.5), on the wall clock and on processor time.
// PostgreSQL is measured too when KORVA_PG_CONNINFO names a server (scripts/bench-list.sh starts
// a throw-away one).

#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h"
#include "hostdb/Users.h"
#include "library/ServerRoutines.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "statement/StatementSql.h"
#include "statement/TF_ExtratoBancario.h"

#include "bench/common/BenchConnection.h"
#include "bench/common/RatioReporter.h"
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>

using namespace korva;
using namespace korva::db;

namespace {

constexpr int kAccounts = 20;
// The added day is 29 February 2024. With the first day at 0, the last one is kDays - 1 = 1825,
// which is 2025-12-31.
constexpr int kDays = 5 * 365 + 1; // 2021-01-01 to 2025-12-31
constexpr int kItems = 10;
const QDate kFirstDay(2021, 1, 1);
// The account and year the list shows.
constexpr int kAccount = 7;
// A leap year lying wholly inside the filled range: day numbers 1095 to 1460 of the account, so
// 366 statements fall between the two bounds.
const QDate kFrom(2024, 1, 1);
const QDate kTo(2024, 12, 31);

// Reads the digits at fixed places of "YYYY-MM-DD" and checks nothing, so the caller must pass at
// least ten characters in that form. "2024-03-15" gives n(0, 4) = 2024, n(5, 2) = 3 and n(8, 2) =
// 15. Anything after the tenth character is ignored, which lets timestampFromIso pass its whole
// text.
QDate dateFromIso(const char* d) {
    auto n = [d](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i)
            v = v * 10 + (d[i] - '0');
        return v;
    };
    return QDate(n(0, 4), n(5, 2), n(8, 2));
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
    // The fraction starts at position 20, behind the dot; without one the loop does not run and ms
    // stays 0. Each digit weighs a tenth of the one before, and from the fourth digit scale is 0,
    // so microseconds are cut off, not rounded: ".123456" gives 100 + 20 + 3 = 123.
    for (int i = 20, scale = 100; i < len && t[i] >= '0' && t[i] <= '9'; ++i, scale /= 10)
        ms += (t[i] - '0') * scale;
    const QTime time(n(11, 2), n(14, 2), n(17, 2), ms);
    // Not a point in time, only a number that depends on both parts: "2024-03-15 00:00:01.5" gives
    // 15 + 1500 = 1515. readQuery adds the same two parts for a date-time field.
    return dateFromIso(t).day() + time.msecsSinceStartOfDay();
}

// All that one engine's benchmarks share. It is built once by setupFor, kept in setups and taken
// apart by release, which has to close db and qt before dir goes, because dir deletes the SQLite
// files with itself.
struct Setup {
    QString connectionName;
    QSqlDatabase qt;
    std::unique_ptr<Database> db;
    std::unique_ptr<QTemporaryDir> dir;
    Engine engine;
    QString sql;        // the list's SQL, with :NAME parameters
    QByteArray bareSql; // the same with the engine's positional parameters
};

// Google Benchmark calls a benchmark function several times, to find the iteration count and for
// each repetition. Keeping the set-up here means the database is filled once per engine and not
// once per call. An engine that could not be opened leaves no entry.
std::map<Engine, std::unique_ptr<Setup>> setups;

// Puts the whole data set into an empty schema, rows that others refer to first: company, user,
// bank, branch, movement kinds, accounts, then statements, then items.
void fill(Database& db) {
    db::Query count(db);
    count.sql().setText(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM"));
    count.open();
    // The items are the last rows written, so their full count, 20 * 1826 * 10 = 365,200, shows
    // that an earlier run on the same server has filled everything. Filling again would insert the
    // same keys twice.
    if (count.field(0).asInteger() == qint64(kAccounts) * kDays * kItems)
        return;
    // One transaction up to the commit below: an interrupted fill leaves no rows behind to confuse
    // the count above, and the many single inserts do not each pay for a commit.
    db.startTransaction();
    db.execSql(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                              "VALUES (1, 'Bench')"));
    db.execSql(QStringLiteral("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));
    // The session's user may work with the company.
    const QString user = library::ServerRoutines(db).usuarioAtual();
    db.execSql(QStringLiteral("INSERT INTO KORVA.USUARIO (USUARIO, NOME) VALUES (:U, 'Bench')"),
               {{QStringLiteral("U"), user}});
    db.execSql(QStringLiteral("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) "
                              "VALUES (:U, 1)"),
               {{QStringLiteral("U"), user}});
    db.execSql(QStringLiteral("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES "
                              "(237, 'Bradesco')"));
    db.execSql(QStringLiteral("INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_AGENCIA, "
                              "NOME, CODIGO_BANCO) VALUES (1, 1234, 'Centro', 237)"));
    db.execSql(QStringLiteral("INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, "
                              "DESCRICAO, TIPO) VALUES ('DEB', 'Débito', 'D')"));
    db.execSql(QStringLiteral("INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, "
                              "DESCRICAO, TIPO) VALUES ('CRE', 'Crédito', 'C')"));
    db.execSql(QStringLiteral("INSERT INTO KORVA_FIN.HISTORICO_BANCARIO "
                              "(CODIGO_HISTORICO_BANCARIO, DESCRICAO) VALUES (1, 'Tarifa')"));
    for (int a = 1; a <= kAccounts; ++a)
        db.execSql(QStringLiteral("INSERT INTO KORVA_FIN.CONTA_CORRENTE "
                                  "(SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, NOME, "
                                  "SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA) "
                                  "VALUES (:A, :N, '1', :NOME, 1, 1, 'S')"),
                   {{QStringLiteral("A"), a},
                    {QStringLiteral("N"), 10000 + a},
                    {QStringLiteral("NOME"), QStringLiteral("Conta %1").arg(a)}});
    // One query object serves all 36,520 statements: the text is set once, and each turn of the
    // loop changes only the parameters before it executes.
    db::Query header(db);
    header.sql().setText(QStringLiteral(
        "INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
        "DATA_MOVIMENTO, SITUACAO, ORIGEM) VALUES (:ID, :CONTA, :DIA, :SITUACAO, :ORIGEM)"));
    // "C" stands twice, so half the statements get it and a quarter each get "D" and "A". Adding
    // the account to the day shifts the pattern: account 7 starts with (0 + 7) % 4 = 3, "A", while
    // account 8 starts with "C".
    const char* situations[] = {"C", "C", "D", "A"};
    qint64 id = 0;
    for (int a = 1; a <= kAccounts; ++a) {
        for (int d = 0; d < kDays; ++d) {
            // Ids run on without gaps across the accounts, as (a - 1) * kDays + d + 1. Account 7
            // therefore starts at 6 * 1826 + 1 = 10957. The item ids below are derived from these.
            ++id;
            header.param(QStringLiteral("ID")).setInteger(id);
            header.param(QStringLiteral("CONTA")).setInteger(a);
            header.param(QStringLiteral("DIA")).setDate(kFirstDay.addDays(d));
            header.param(QStringLiteral("SITUACAO"))
                .setString(QString::fromLatin1(situations[(d + a) % 4]));
            header.param(QStringLiteral("ORIGEM"))
                .setString(d % 2 == 0 ? QStringLiteral("A") : QStringLiteral("M"));
            header.execSql();
        }
    }
    // Ten items per statement, a third of them credits, in one statement.
    QStringList numbers;
    // Builds a small table of the numbers 0 to 9 as "SELECT 0 AS I UNION ALL SELECT 1 AS I ...",
    // which needs no series function and so runs on both engines.
    for (int i = 0; i < kItems; ++i)
        numbers << QStringLiteral("SELECT %1 AS I").arg(i);
    db.execSql(
        QStringLiteral("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO_ITEM (ID_EXTRATO_BANCARIO_ITEM, "
                       "ID_EXTRATO_BANCARIO, CODIGO_HISTORICO_BANCARIO, DOCUMENTO, VALOR, "
                       "CODIGO_ESPECIE_MOVIMENTO, ORIGEM) "
                       "SELECT H.ID_EXTRATO_BANCARIO * %1 + N.I, H.ID_EXTRATO_BANCARIO, 1, 'DOC', "
                       "1 + ((H.ID_EXTRATO_BANCARIO * %1 + N.I) * 7919 %% 1000000) / 100.0, "
                       "CASE WHEN N.I %% 3 = 0 THEN 'CRE' ELSE 'DEB' END, "
                       "CASE WHEN H.ORIGEM = 'A' THEN 'A' END "
                       "FROM KORVA_FIN.EXTRATO_BANCARIO H CROSS JOIN (%2) N")
            .arg(kItems)
            .arg(numbers.join(QStringLiteral(" UNION ALL ")))
            .replace(QStringLiteral("%%"), QStringLiteral("%")));
    db.commit();
    // The planner has no statistics on freshly loaded tables until they are analysed, and could
    // choose a plan for the list that says little about normal use.
    if (db.engine() == Engine::PostgreSQL)
        db.execSql(QStringLiteral("ANALYZE"));
}

// Returns the engine's set-up, building it on the first call, or nullptr when a connection cannot
// be opened. The pointer belongs to setups and is valid until release. The schema must be in place
// before fill, and the user and company must be settled before the list is read.
Setup* setupFor(Engine engine) {
    auto it = setups.find(engine);
    if (it != setups.end())
        return it->second.get();
    auto s = std::make_unique<Setup>();
    s->engine = engine;
    s->connectionName =
        engine == Engine::SQLite ? QStringLiteral("bench_sqlite") : QStringLiteral("bench_pg");
    if (engine == Engine::SQLite)
        s->dir = std::make_unique<QTemporaryDir>();
    s->qt = korva::bench::openBenchConnection(engine == Engine::SQLite, s->connectionName,
                                              s->dir ? s->dir->path() : QString());
    if (!s->qt.isOpen())
        return nullptr;
    // The form's shared routines work on "Data_Base"; one engine at a time holds the name.
    s->db = std::make_unique<Database>(QStringLiteral("Data_Base"));
    s->db->attach(s->qt);
    hostdb::registerServerRoutines(*s->db, QStringLiteral("bench"));
    hostdb::upgradeSchema(*s->db);
    std::fprintf(stderr, "filling the %s database...\n",
                 engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    fill(*s->db);
    // On the shared server the list is read by an accountant, through the statements' row
    // security: the filling connection hands over to a login registered for company 1.
    const QString user = QString::fromLocal8Bit(qgetenv("KORVA_PG_USER"));
    // Applies only to PostgreSQL with KORVA_PG_USER set; otherwise the filling connection also
    // reads. The login must be registered while that connection is still open. Qt uses a new user
    // name only at the next open, hence the close, the reopen and the second attach.
    if (engine == Engine::PostgreSQL && !user.isEmpty()) {
        hostdb::ModuleUser u;
        u.name = user;
        u.companies = {1};
        hostdb::addUser(*s->db, u);
        s->db->close();
        s->qt.close();
        s->qt.setUserName(user);
        if (!s->qt.open()) {
            std::fprintf(stderr, "cannot open as %s: %s\n", user.toUtf8().constData(),
                         s->qt.lastError().text().toUtf8().constData());
            return nullptr;
        }
        s->db->attach(s->qt);
    }
    // Comes after the change of login, so that the company is chosen through the connection that
    // will read the list.
    library::ServerRoutines(*s->db).setEmpresa(1);

    s->sql = statement::sql::summaryLines(s->db->dialect()).join(QLatin1Char('\n'));
    QString bare = s->sql;
    // The order here fixes the positions: account 1, first day 2, last day 3, and both bare
    // readers bind in this order. ":DATA_FINAL" becomes "?3" for SQLite and "$3" for PostgreSQL.
    // The replacement covers every occurrence, so a parameter used twice keeps one number.
    const char* names[] = {"SEQUENCIAL_CONTA_CORRENTE", "DATA_INICIAL", "DATA_FINAL"};
    for (int i = 0; i < 3; ++i)
        bare.replace(
            QLatin1Char(':') + QLatin1String(names[i]),
            (engine == Engine::SQLite ? QStringLiteral("?%1") : QStringLiteral("$%1")).arg(i + 1));
    s->bareSql = bare.toUtf8();
    Setup* raw = s.get();
    setups[engine] = std::move(s);
    return raw;
}

// The order matters. The Database goes first because it is attached to the connection, then the
// connection closes, and erasing the entry destroys its QSqlDatabase handle and the temporary
// directory. Only then may removeDatabase run, since Qt warns when a connection is removed while
// handles to it remain. The name is copied beforehand because the entry holds it.
void release(Engine engine) {
    auto it = setups.find(engine);
    if (it == setups.end())
        return;
    it->second->db.reset();
    it->second->qt.close();
    const QString name = it->second->connectionName;
    setups.erase(it);
    QSqlDatabase::removeDatabase(name);
}

// ---- Bare

std::int64_t readBareSqlite(Setup* s) {
    // Prepares, binds, steps and finalizes on every call, so each measured iteration carries the
    // full cost of opening the list. The handle is borrowed from the Database and must not be
    // closed here.
    auto* h = static_cast<sqlite3*>(s->db->nativeHandle());
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, s->bareSql.constData(), -1, &st, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_bind_int64(st, 1, kAccount);
    const QByteArray from = kFrom.toString(Qt::ISODate).toUtf8();
    const QByteArray to = kTo.toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(st, 2, from.constData(), int(from.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, to.constData(), int(to.size()), SQLITE_TRANSIENT);
    // Every value read feeds this sum, which the caller hands to DoNotOptimize; otherwise the
    // compiler could drop conversions whose results nobody uses.
    std::int64_t check = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            // SQLite types each value and not the column, so the type is asked for in every cell.
            // NULL ends in the default branch and adds nothing.
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                check += sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT:
                check += Money::fromDouble(sqlite3_column_double(st, c)).cents();
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                const int size = sqlite3_column_bytes(st, c);
                // SQLite has no date type; dates arrive as text and are told apart by length and
                // separators. "2024-03-15" has ten bytes and a hyphen at position 4, a date-time
                // has at least 19 and a space at position 10, and the rest is converted to a
                // QString.
                if (size == 10 && text[4] == '-')
                    check += dateFromIso(text).day();
                else if (size >= 19 && text[4] == '-' && text[10] == ' ')
                    check += timestampFromIso(text, size);
                else
                    check += QString::fromUtf8(text, size).size();
                break;
            }
            default:
                break;
            }
        }
    }
    sqlite3_finalize(st);
    return check;
}

std::int64_t readBarePg(Setup* s) {
    auto* c = static_cast<PGconn*>(s->db->nativeHandle());
    const std::string account = std::to_string(kAccount);
    const QByteArray from = kFrom.toString(Qt::ISODate).toUtf8();
    const QByteArray to = kTo.toString(Qt::ISODate).toUtf8();
    const char* values[3] = {account.c_str(), from.constData(), to.constData()};
    const Oid types[3] = {20, 1082, 1082};
    // No lengths and no formats means the parameters are zero-terminated text, and the last 0 asks
    // for the results as text too, which is why the values below are parsed from digits. The call
    // returns with the whole result in memory, to be freed by PQclear.
    PGresult* r = PQexecParams(c, s->bareSql.constData(), 3, types, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
        std::abort();
    }
    std::int64_t check = 0;
    const int rows = PQntuples(r);
    const int cols = PQnfields(r);
    for (int i = 0; i < rows; ++i) {
        for (int k = 0; k < cols; ++k) {
            // PQgetvalue gives an empty string for NULL, and the date readers would then read
            // beyond its end, so NULL has to be skipped first.
            if (PQgetisnull(r, i, k))
                continue;
            const char* v = PQgetvalue(r, i, k);
            // Here the type belongs to the column, unlike in SQLite, and the labels are the
            // server's type numbers. Types not listed are read as text.
            switch (PQftype(r, k)) {
            case 20:
            case 21:
            case 23:
                check += std::strtoll(v, nullptr, 10);
                break;
            case 1700:
            case 701:
                check += Money::fromDouble(std::strtod(v, nullptr)).cents();
                break;
            case 1082:
                check += dateFromIso(v).day();
                break;
            case 1114:
                check += timestampFromIso(v, PQgetlength(r, i, k));
                break;
            default:
                check += QString::fromUtf8(v, PQgetlength(r, i, k)).size();
            }
        }
    }
    PQclear(r);
    return check;
}

// ---- Through the layer

std::int64_t readQuery(Setup* s, db::Query& q) {
    // The query is still open from the previous iteration; closing it makes open run the SQL again
    // with the parameters bound anew. After the loop it stays open, and BM_List takes the record
    // count from it.
    q.close();
    q.param(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setInteger(kAccount);
    q.param(QStringLiteral("DATA_INICIAL")).setDate(kFrom);
    q.param(QStringLiteral("DATA_FINAL")).setDate(kTo);
    q.open();
    (void)s;
    std::int64_t check = 0;
    for (q.first(); !q.eof(); q.next())
        for (const auto& f : q.fields()) {
            if (f->isNull())
                continue;
            switch (f->dataType()) {
            case FieldType::Integer:
                check += f->asInteger();
                break;
            case FieldType::Float:
                check += f->asMoney().cents();
                break;
            case FieldType::Date:
                check += f->asDate().day();
                break;
            case FieldType::DateTime: {
                const QDateTime t = f->asDateTime();
                check += t.date().day() + t.time().msecsSinceStartOfDay();
                break;
            }
            default:
                check += f->asString().size();
            }
        }
    return check;
}

// Runs one measurement; kind is 0 for Bare, 1 for Query and 2 for Form, matching the order of
// kinds in main. Whatever is prepared before a state loop is not timed, which includes the first
// fill, the query object and the form. Bare counts no rows, so its counter shows 0.
void BM_List(benchmark::State& state, Engine engine, int kind) {
    Setup* s = setupFor(engine);
    if (!s) {
        state.SkipWithError("engine not available");
        return;
    }
    std::int64_t check = 0;
    int rows = 0;
    if (kind == 0) {
        for (auto _ : state) {
            check = engine == Engine::SQLite ? readBareSqlite(s) : readBarePg(s);
            benchmark::DoNotOptimize(check);
        }
    } else if (kind == 1) {
        db::Query q(*s->db);
        q.sql().setText(s->sql);
        for (auto _ : state) {
            check = readQuery(s, q);
            benchmark::DoNotOptimize(check);
        }
        rows = q.recordCount();
    } else {
        statement::TF_ExtratoBancario form(*s->db);
        form.resize(1000, 560);
        form.show();
        QApplication::processEvents();
        form.DT_Inicial->setDate(kFrom);
        form.DT_Final->setDate(kTo);
        // Account numbers were filled as 10000 + a, so this types 10007. Setting the text from
        // code moves no focus, so the field's exit handler is called directly.
        form.E_ContaCorrente->setText(QString::number(10000 + kAccount));
        form.E_ContaCorrenteExit();
        // A search that finds nothing would be fast and make the ratio meaningless, so the run is
        // reported as an error before any timing starts.
        if (form.MainTable->recordCount() == 0) {
            state.SkipWithError("the form found no statements");
            return;
        }
        for (auto _ : state) {
            form.Localiza();
            QApplication::processEvents(); // the grid paints what it shows
            check = form.MainTable->recordCount();
            benchmark::DoNotOptimize(check);
        }
        rows = form.MainTable->recordCount();
        form.hide();
    }
    state.counters["rows"] = rows;
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that. A value given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No window may wait for a person here: a message means the set-up is wrong.
    ui::setMessageHook([](ui::MessageKind, const QString& text, ui::MessageButtons) {
        std::fprintf(stderr, "unexpected message: %s\n", text.toUtf8().constData());
        std::exit(2);
        return ui::Answer::Ok;
    });
    ui::setModalHook([](QDialog& d) {
        std::fprintf(stderr, "unexpected window: %s\n", d.objectName().toUtf8().constData());
        std::exit(2);
        return 0;
    });
    const bool withPg = !qgetenv("KORVA_PG_CONNINFO").isEmpty();
    std::vector<std::pair<std::string, Engine>> engines{{"SQLite", Engine::SQLite}};
    if (withPg)
        engines.push_back({"PostgreSQL", Engine::PostgreSQL});
    benchmark::Initialize(&argc, argv);
    korva::bench::RatioReporter reporter;
    static const char* kinds[] = {"/Bare", "/Query", "/Form"};
    // One engine at a time: the form finds its database by the one name "Data_Base".
    for (const auto& [name, engine] : engines) {
        // Without this the second round would run the first engine's benchmarks again, although
        // its set-up has already been released.
        benchmark::ClearRegisteredBenchmarks();
        // The lambda copies engine through an initializer because a structured binding cannot be
        // captured by name in C++17. Each benchmark runs five repetitions of at least half a
        // second, and only their aggregates are reported.
        for (int kind : {0, 1, 2})
            benchmark::RegisterBenchmark(
                ("OpenYearOfOneAccount/" + name + kinds[kind]).c_str(),
                [engine = engine, kind](benchmark::State& st) { BM_List(st, engine, kind); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        release(engine);
    }
    std::printf("\nThe list's cost as a ratio to the bare engine API (targets: the query at most "
                "1.5, the form at most 2.5), on the wall clock and on this process's processor "
                "time:\n");
    for (const auto& [name, engine] : engines) {
        const std::string base = "OpenYearOfOneAccount/" + name;
        const std::string bare = base + "/Bare";
        // A benchmark may have no result, for instance when a filter on the command line left it
        // out. Without Bare there is nothing to divide by, so the engine is passed over; a missing
        // Query or Form drops only its own line. A query at 30 ms against 20 ms prints as 1.50x.
        if (!reporter.wall.count(bare))
            continue;
        for (const char* kind : {"/Query", "/Form"}) {
            const std::string layered = base + kind;
            if (reporter.wall.count(layered))
                std::printf("  %-40s wall %.2fx (%.2f ms against %.2f ms)  processor %.2fx "
                            "(%.2f ms against %.2f ms)\n",
                            layered.c_str(), reporter.wall[layered] / reporter.wall[bare],
                            reporter.wall[layered], reporter.wall[bare],
                            reporter.processor[layered] / reporter.processor[bare],
                            reporter.processor[layered], reporter.processor[bare]);
        }
    }
    benchmark::Shutdown();
    // The targets are only printed: the exit code is 0 whatever the ratios are, and a caller that
    // wants to enforce them must read the output.
    return 0;
}
