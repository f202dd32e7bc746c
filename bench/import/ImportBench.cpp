// The import against the engines' bare C interfaces, in one run, on 100,000 movements:
//  - Stage: a CNAB 240 file of bank 637 (whose layout commits every staged row) and an OFX file
//    read, staged and validated through the parse run, against a bare prepared insert of the
//    same staging rows in one transaction.
//  - Post: the same files taken from file to posted statements through the code of
//    `extrato import --post`, against a bare prepared insert of the same statement and item
//    rows (the file stored in every statement) in one transaction; on PostgreSQL also against
//    the engine's own bulk limit, the same statements and a bare COPY of the same item rows.
// Prints each figure as a ratio to its baseline on the wall clock and on processor time, with
// the peak resident memory of each measure.
// PostgreSQL is measured too when KORVA_PG_CONNINFO names a server (scripts/bench-import.sh
// starts a throw-away one).

#include "bench/readers/StatementGenerator.h"
#include "hostdb/HostDatabase.h"
#include "hostdb/Schema.h"
#include "import/BankOfxReader.h"
#include "import/FixedWidthReader.h"
#include "import/ImportRun.h"
#include "import/OfxRules.h"
#include "import/Posting.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include "bench/common/RatioReporter.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>

using namespace korva;

namespace {

// Measures staging, posting and validation of generated bank files against bare inserts and COPY
// of equivalent rows, all on one seeded database per engine. main has the files generated first
// and then registers the benchmarks; a run fetches its engine's Setup, opens an import session on
// it and clears what an earlier run left before the clock starts. The bare side works on rows
// parsed beforehand and cached, whereas the import side starts from the file. Files, rows and
// connections are shared by the runs, so the cleaning steps and the fixed account numbers in seed,
// request and the bare functions must stay in agreement.
constexpr int kMovements = 100000;
// Posting stores the whole file in each statement: the posting files hold few days.
constexpr int kPostingDays = 5;

// One staging row as the bare baseline inserts it.
struct Row {
    qint64 banco, agencia, conta;
    // Empty means no value: the digits and the document number reach the database as NULL, by
    // bindText, a null pointer or COPY's null mark.
    QByteArray digitoAgencia, digitoConta, tipo, historico, documento;
    // ISO text, used both as the value sent to the engine and as the key that groups rows into
    // statements.
    std::string data;
    double valor;
};

struct Files {
    // Removes the folder with all the files when the static object in files() is destroyed, so the
    // paths are good for the whole run.
    std::unique_ptr<QTemporaryDir> dir;
    QString cnab, ofx, cnabFewDays, ofxFewDays;
};

// Generates everything at the first call and returns the same object afterwards. main makes that
// first call, so no benchmark pays for it.
Files& files() {
    static Files f = [] {
        Files x;
        x.dir = std::make_unique<QTemporaryDir>();
        const QDir d(x.dir->path());
        x.cnab = d.filePath(QStringLiteral("b637.ret"));
        x.ofx = d.filePath(QStringLiteral("b341.ofx"));
        x.cnabFewDays = d.filePath(QStringLiteral("b637-dias.ret"));
        x.ofxFewDays = d.filePath(QStringLiteral("b341-dias.ofx"));
        // The generator writes bank 237; bank 637 is the same file with its code.
        const QString b237 = d.filePath(QStringLiteral("b237.ret"));
        bench::writeCnab240(b237, kMovements);
        bench::writeOfx(x.ofx, kMovements);
        QFile in(b237);
        in.open(QIODevice::ReadOnly);
        QFile out(x.cnab), few(x.cnabFewDays);
        out.open(QIODevice::WriteOnly);
        few.open(QIODevice::WriteOnly);
        int n = 0;
        while (!in.atEnd()) {
            // readLine keeps the line end, so writing the line back reproduces the file byte for
            // byte apart from the replaced parts.
            QByteArray line = in.readLine();
            // Three characters for three: the columns of the fixed-width layout must not move.
            line.replace(0, 3, "637");
            // Written before the date is changed, so the full file keeps the generator's dates and
            // only the second one is squeezed into a few days.
            out.write(line);
            // Only the lines marked '3' at index 7 get a new date. The length test keeps both that
            // access and the replacement of positions 142 to 149 inside the line.
            if (line.size() > 150 && line[7] == '3') {
                // The % applies before the sum, so the lines get 10, 11, 12, 13, 14 and then 10
                // again.
                const QByteArray day = QByteArray::number(10 + n++ % kPostingDays);
                // Eight characters replace eight: the first line gets "10032024", 10 March 2024.
                line.replace(142, 8, day + "032024");
            }
            few.write(line);
        }
        QFile ofxIn(x.ofx);
        ofxIn.open(QIODevice::ReadOnly);
        QFile ofxFew(x.ofxFewDays);
        ofxFew.open(QIODevice::WriteOnly);
        // Starts again at 0 so that the OFX movements follow the same cycle of days as the CNAB
        // ones.
        n = 0;
        while (!ofxIn.atEnd()) {
            QByteArray line = ofxIn.readLine();
            // The whole line is replaced, line end included, which is why the new text carries its
            // own. The first one becomes 20240310120000 with its zone.
            if (line.startsWith("<DTPOSTED>"))
                line = "<DTPOSTED>202403" + QByteArray::number(10 + n++ % kPostingDays) +
                       "120000[-3:BRT]\r\n";
            ofxFew.write(line);
        }
        // The QFile objects are closed as the lambda ends, which writes out their buffers; the
        // files are complete by the time a caller sees the paths.
        return x;
    }();
    return f;
}

struct Setup {
    // Declared before the connection and so destroyed after it: the database is closed before its
    // folder is removed. Stays null for PostgreSQL.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<hostdb::HostConnection> connection;
    db::Database& db() { return connection->db(); }
    bool sqlite() { return db().engine() == db::Engine::SQLite; }
};

// Owns one connection per engine until main clears it; setupFor hands out plain pointers into it.
std::map<db::Engine, std::unique_ptr<Setup>> setups;

// Writes the master data the files refer to, with fixed keys, so it needs empty tables. The rows
// go from the referenced to the referring: account 1 belongs to branch 1, and that to bank 637.
// request() and the bare functions repeat these numbers, as they do history code 1 for debits and
// 2 for credits.
void seed(db::Database& db) {
    const char* rows[] = {
        "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'E')",
        "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (637, 'B637')",
        "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'B341')",
        "INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_AGENCIA, DIGITO, NOME, "
        "CODIGO_BANCO) VALUES (1, 1234, '5', 'A', 637)",
        "INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_AGENCIA, DIGITO, NOME, "
        "CODIGO_BANCO) VALUES (2, 501, NULL, 'B', 341)",
        "INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, "
        "NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA) VALUES (1, 567890, '1', 'C', 1, 1)",
        "INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, "
        "NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA) VALUES (2, 12345, '6', 'D', 2, 1)",
        "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
        "VALUES ('DEB', 'Debito', 'D')",
        "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
        "VALUES ('CRE', 'Credito', 'C')",
        "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
        "CODIGO_ESPECIE_MOVIMENTO) VALUES (1, 'Debito', 'DEB')",
        "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
        "CODIGO_ESPECIE_MOVIMENTO) VALUES (2, 'Credito', 'CRE')",
    };
    for (const char* sql : rows)
        db.execSql(QString::fromUtf8(sql));
    // Runs on over both banks, which gives the keys 1 to 10.
    int id = 0;
    for (const auto& [bank, texts] : std::vector<std::pair<int, std::vector<const char*>>>{
             {637,
              {"PAGTO FORNECEDOR", "TARIFA BANCARIA", "DEPOSITO EM DINHEIRO", "TED RECEBIDA",
               "CHEQUE COMPENSADO"}},
             {341,
              {"PAGTO FORNECEDOR", "TARIFA PACOTE SERVICOS", "PIX RECEBIDO",
               "SAQUE AUTOATENDIMENTO", "COBRANCA TITULO"}}}) {
        // Each text is tied to both seeded histories, 2 for the credit and 1 for the debit, so the
        // same wording serves movements of either side.
        for (const char* text : texts)
            db.execSql(QStringLiteral("INSERT INTO KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                                      "(ID_HISTORICO_CONCILIACAO_EXTRATO, CODIGO_BANCO, "
                                      "HISTORICO_CORRESPONDENTE, FORMA_BUSCA_HIST_BANCARIO, "
                                      "CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB) "
                                      "VALUES (:ID, :BANCO, :TEXTO, 0, 2, 1)"),
                       {{QStringLiteral("ID"), ++id},
                        {QStringLiteral("BANCO"), bank},
                        {QStringLiteral("TEXTO"), QString::fromLatin1(text)}});
    }
}

// Creates, fills and stores the database of an engine at the first call; later calls return the
// stored one, with whatever the runs in between have left in it.
Setup* setupFor(db::Engine engine) {
    if (auto it = setups.find(engine); it != setups.end())
        return it->second.get();
    auto s = std::make_unique<Setup>();
    hostdb::Location location;
    location.engine = engine;
    if (engine == db::Engine::SQLite) {
        // A new folder for SQLite, so its database starts out empty.
        s->dir = std::make_unique<QTemporaryDir>();
        location.folder = s->dir->path();
    } else {
        location.conninfo = QString::fromLocal8Bit(qgetenv("KORVA_PG_CONNINFO"));
    }
    s->connection =
        std::make_unique<hostdb::HostConnection>(location, true, QStringLiteral("BENCH"));
    // The SQLite database is new at this point, whereas the PostgreSQL server may hold tables from
    // an earlier run, whose rows would collide with the fixed keys of seed().
    if (engine == db::Engine::SQLite)
        hostdb::upgradeSchema(s->db());
    else
        hostdb::resetSchema(s->db());
    seed(s->db());
    // Taken before the move, which leaves s empty.
    Setup* raw = s.get();
    setups[engine] = std::move(s);
    return raw;
}

import::ImportRequest request(bool ofx, bool fewDays){import::ImportRequest r;
// Picks layout, file and account together, since they must match: the OFX file belongs to account
// 2 of bank 341, the CNAB file to account 1 of bank 637.
r.layout = ofx ? import::ImportLayout::Ofx : import::ImportLayout::Cnab637;
r.path = ofx ? (fewDays ? files().ofxFewDays : files().ofx)
             : (fewDays ? files().cnabFewDays : files().cnab);
// The same keys, branch and account numbers as seed() inserts; a change in one place has to be
// made in the other.
r.account = ofx ? import::ChosenAccount{2, 2, QStringLiteral("341"), QStringLiteral("501"),
                                        QStringLiteral("12345-6")}
                : import::ChosenAccount{1, 1, QStringLiteral("637"), QStringLiteral("1234"),
                                        QStringLiteral("567890-1")};
// The brace after this line ends the function. The unnamed namespace goes on until just before
// main.
return r;
} // namespace

// Reads the high-water mark of this process's resident memory from Linux's /proc, in kB. A
// PostgreSQL server's memory is not in it. Returns 0 where no such line is found.
long peakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return 0;
}

// Starts the process's peak resident memory afresh, so that each measure reports its own.
void resetPeak() {
    // If the file cannot be opened nothing happens, and the peak then reported is the highest
    // since the process started. The write reaches the kernel at the latest when refs is destroyed
    // at the end of the function.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The rows the parse run stages, built once outside the timing.
const std::vector<Row>& stagedRows(bool ofx) {
    // One entry per kind of file. A reference into the map stays valid when the other entry is
    // added, so callers may keep what they get.
    static std::map<bool, std::vector<Row>> cache;
    auto& rows = cache[ofx];
    // An empty list counts as not built yet.
    if (!rows.empty())
        return rows;
    const auto iso = [](const QDate& d) {
        return d.toString(Qt::ISODate).toStdString();
    };
    // The CNAB reader passes the movements one by one to the callback; the OFX reader in the other
    // branch parses the whole file first and is then asked for its items by index.
    if (!ofx) {
        import::FixedWidthReader reader(import::FixedLayout::Cnab637);
        reader.read(files().cnab, {}, [&](const import::StagedMovement& m) {
            rows.push_back({qint64(m.banco), qint64(m.agencia), qint64(m.conta),
                            m.digitoAgencia ? QString(*m.digitoAgencia).toUtf8() : QByteArray(),
                            m.digitoConta ? QString(*m.digitoConta).toUtf8() : QByteArray(),
                            QString(m.tipo).toUtf8(), m.historico.toUtf8(),
                            m.numeroDocumento.toUtf8(), iso(m.dataLancamento), m.valor.toDouble()});
        });
    } else {
        import::TBankOfxReader reader;
        reader.setOFXFile(files().ofx);
        reader.Process(QString(), 0);
        for (int i = 0; i < reader.Count(); ++i) {
            // The item stays with the reader, so what the row needs is copied out of it inside the
            // loop.
            const import::TOFXItem& it = *reader.Get(i);
            const import::OfxKind k = import::ofxStagingKind(it);
            // Bank, branch and account are the literals of the OFX account in seed(), with no
            // branch digit. The amount loses its sign, and the side moves into the type: a debit
            // of -12.34 becomes "D" and 12.34.
            rows.push_back(
                {341, 501, 12345, QByteArray(), "6", k.code == QLatin1String("DEB") ? "D" : "C",
                 it.Desc.toUpper().trimmed().toUtf8(), import::ofxDocumentNumber(it).toUtf8(),
                 iso(it.MovDate), (k.value < Money() ? -k.value : k.value).toDouble()});
        }
    }
    return rows;
}

// %1 takes the table and %2 the parameter marks, which SQLite writes ?1 and PostgreSQL $1. The
// order of the fourteen columns fixes the bind numbers in bareStagingInsert.
const char* kStagingInsert =
    "INSERT INTO %1 (banco, agencia, digito_agencia, conta, digito_conta, data_lancamento, "
    "valor, tipo, historico, numero_documento, saldo_inicial, total_debito, total_credito, ordem) "
    "VALUES (%2)";

// Binds without copying, so v must stay unchanged until the statement has been stepped. That holds
// for the callers here, whose rows sit in the static caches.
void bindText(sqlite3_stmt* st, int i, const QByteArray& v) {
    if (v.isEmpty())
        sqlite3_bind_null(st, i);
    else
        sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_STATIC);
}

// The same rows through the bare API, in one transaction, into the same working table.
void bareStagingInsert(Setup* s, const std::vector<Row>& rows, const QString& table) {
    // The two branches do the same work, one prepared statement run per row inside one
    // transaction; only the library differs.
    if (s->sqlite()) {
        auto* h = static_cast<sqlite3*>(s->db().nativeHandle());
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QString::fromLatin1(kStagingInsert)
                                   .arg(table, QStringLiteral("?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,"
                                                              "?12,?13,?14"))
                                   .toUtf8();
        sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        qint64 ordem = 0;
        for (const Row& r : rows) {
            // Needed before the next values can be bound, as the statement has been stepped for
            // the previous row.
            sqlite3_reset(st);
            sqlite3_bind_int64(st, 1, r.banco);
            sqlite3_bind_int64(st, 2, r.agencia);
            bindText(st, 3, r.digitoAgencia);
            sqlite3_bind_int64(st, 4, r.conta);
            bindText(st, 5, r.digitoConta);
            sqlite3_bind_text(st, 6, r.data.c_str(), int(r.data.size()), SQLITE_STATIC);
            sqlite3_bind_double(st, 7, r.valor);
            bindText(st, 8, r.tipo);
            bindText(st, 9, r.historico);
            bindText(st, 10, r.documento);
            // The three balance columns are the same for every row, yet they are bound each time,
            // so the baseline sends all fourteen values.
            sqlite3_bind_double(st, 11, 0);
            sqlite3_bind_double(st, 12, 0);
            sqlite3_bind_double(st, 13, 0);
            // Numbers the rows from 1 in the order of the file.
            sqlite3_bind_int64(st, 14, ++ordem);
            sqlite3_step(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        return;
    }
    auto* c = static_cast<PGconn*>(s->db().nativeHandle());
    PQclear(PQexec(c, "BEGIN"));
    const QByteArray sql =
        QString::fromLatin1(kStagingInsert)
            .arg(table, QStringLiteral("$1,$2,$3,$4,$5,$6,$7,$8,$9,$10,$11,$12,$13,$14"))
            .toUtf8();
    // No types are given, so the server infers them from the columns of the table.
    PQclear(PQprepare(c, "bare_stage", sql.constData(), 14, nullptr));
    qint64 ordem = 0;
    for (const Row& r : rows) {
        // These strings own the text the array below points to and must live until the call
        // returns. to_string writes six decimals, so 12.34 travels as "12.340000", the same number
        // for the server.
        const std::string banco = std::to_string(r.banco), agencia = std::to_string(r.agencia),
                          conta = std::to_string(r.conta), valor = std::to_string(r.valor),
                          o = std::to_string(++ordem);
        // A null pointer is libpq's way to send NULL; an empty string would be a different value.
        const char* v[14] = {banco.c_str(),
                             agencia.c_str(),
                             r.digitoAgencia.isEmpty() ? nullptr : r.digitoAgencia.constData(),
                             conta.c_str(),
                             r.digitoConta.isEmpty() ? nullptr : r.digitoConta.constData(),
                             r.data.c_str(),
                             valor.c_str(),
                             r.tipo.constData(),
                             r.historico.constData(),
                             r.documento.isEmpty() ? nullptr : r.documento.constData(),
                             "0",
                             "0",
                             "0",
                             o.c_str()};
        PQclear(PQexecPrepared(c, "bare_stage", 14, v, nullptr, nullptr, 0));
    }
    // The session outlives this call, and a later repetition prepares the same name again.
    PQclear(PQexec(c, "DEALLOCATE bare_stage"));
    PQclear(PQexec(c, "COMMIT"));
}

// Declared ahead for BM_Stage; the body stands below with the other COPY code, next to
// appendCopyText, which it shares. Only for a PostgreSQL setup, since it casts the handle without
// a check.
void bareCopyStaging(Setup* s, const std::vector<Row>& rows);

// kind: 0 the bare insert, 1 the import, 2 the bare COPY (PostgreSQL)
void BM_Stage(benchmark::State& state, db::Engine engine, bool ofx, int kind) {
    Setup* s = setupFor(engine);
    import::ImportSession session(s->db());
    import::Staging& staging = session.staging();
    // Comes before the loop because the cleaning step and both kinds of insert need the staging
    // tables to exist.
    staging.ensureTables();
    // Parsed here, off the clock: the bare side is charged for the inserts alone, the import for
    // reading and validating as well.
    const std::vector<Row>& rows = stagedRows(ofx);
    for (auto _ : state) {
        state.PauseTiming();
        // A transaction still open from earlier work is ended first, so that the bare functions
        // can issue their own BEGIN.
        if (s->db().inTransaction())
            s->db().rollback();
        staging.LimpaTabelasTemporarias();
        // The last step before the clock starts, so that memory used by the cleaning does not
        // count as the peak of this run.
        resetPeak();
        state.ResumeTiming();
        if (kind == 0) {
            bareStagingInsert(s, rows, staging.movementsTable());
        } else if (kind == 2) {
            bareCopyStaging(s, rows);
        } else {
            const import::ImportOutcome o = import::ImportRun(session).run(request(ofx, false));
            // An import that stopped early or logged inconsistencies did other work than the
            // baseline, so its time is discarded as an error.
            if (!o.staged || staging.inconsistencyCount() != 0)
                state.SkipWithError("the file did not stage clean");
        }
    }
    state.SetItemsProcessed(state.iterations() * kMovements);
    // Read after the loop. With the single iteration set at registration it is the peak of exactly
    // one pass, turned from kB into MB.
    state.counters["peak_MB"] = double(peakKb()) / 1024;
}

// The statements and items posting writes, through the bare API in one transaction.
void barePosting(Setup* s, const std::vector<Row>& rows, const QByteArray& file) {
    // Maps a day to the key of its statement. With the rows of fewDayRows this means five
    // statement inserts and 100,000 item inserts.
    std::map<std::string, qint64> statements;
    // Incremented before use, so the first statement and the first item both get 900001. They are
    // in different tables and do not collide.
    qint64 nextStatement = 900000, nextItem = 900000;
    // Looks at the first row only: the list must not be empty and must hold the movements of one
    // bank.
    const qint64 account = rows.front().banco == 341 ? 2 : 1;
    // Indexed with the credit flag: false picks 1, the debit history of seed(), and true picks 2,
    // the credit one.
    const qint64 history[2] = {1, 2};
    if (s->sqlite()) {
        auto* h = static_cast<sqlite3*>(s->db().nativeHandle());
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *head = nullptr, *item = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, "
                           "SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO, SITUACAO, ORIGEM, "
                           "ARQUIVO_IMPORTADO) VALUES (?1, ?2, ?3, 'A', 'A', ?4)",
                           -1, &head, nullptr);
        sqlite3_prepare_v2(
            h,
            "INSERT INTO KORVA_FIN.EXTRATO_BANCARIO_ITEM (ID_EXTRATO_BANCARIO_ITEM,"
            " ID_EXTRATO_BANCARIO, CODIGO_HISTORICO_BANCARIO, DOCUMENTO, VALOR,"
            " CODIGO_ESPECIE_MOVIMENTO, ORIGEM) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 'A')",
            -1, &item, nullptr);
        for (const Row& r : rows) {
            auto it = statements.find(r.data);
            // The statement is written when its day first appears, so it is in the table before
            // the items that carry its key.
            if (it == statements.end()) {
                it = statements.emplace(r.data, ++nextStatement).first;
                sqlite3_reset(head);
                sqlite3_bind_int64(head, 1, it->second);
                sqlite3_bind_int64(head, 2, account);
                sqlite3_bind_text(head, 3, r.data.c_str(), int(r.data.size()), SQLITE_STATIC);
                // The whole file goes into every statement, five times in all. SQLITE_STATIC
                // spares a copy on top of that and is allowed because file outlives the step.
                sqlite3_bind_blob64(head, 4, file.constData(), sqlite3_uint64(file.size()),
                                    SQLITE_STATIC);
                sqlite3_step(head);
            }
            const bool credit = r.tipo == "C";
            sqlite3_reset(item);
            sqlite3_bind_int64(item, 1, ++nextItem);
            sqlite3_bind_int64(item, 2, it->second);
            sqlite3_bind_int64(item, 3, history[credit]);
            // A movement without a document number is stored with NULL.
            bindText(item, 4, r.documento);
            sqlite3_bind_double(item, 5, r.valor);
            sqlite3_bind_text(item, 6, credit ? "CRE" : "DEB", 3, SQLITE_STATIC);
            sqlite3_step(item);
        }
        sqlite3_finalize(head);
        sqlite3_finalize(item);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        return;
    }
    auto* c = static_cast<PGconn*>(s->db().nativeHandle());
    // From here the same work through libpq, again with one statement for the heads and one for
    // the items.
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQprepare(c, "bare_head",
                      "INSERT INTO korva_fin.extrato_bancario (id_extrato_bancario, "
                      "sequencial_conta_corrente, data_movimento, situacao, origem, "
                      "arquivo_importado) VALUES ($1, $2, $3, 'A', 'A', $4)",
                      4, nullptr));
    PQclear(PQprepare(c, "bare_item",
                      "INSERT INTO korva_fin.extrato_bancario_item (id_extrato_bancario_item,"
                      " id_extrato_bancario, codigo_historico_bancario, documento, valor,"
                      " codigo_especie_movimento, origem) VALUES ($1, $2, $3, $4, $5, $6, 'A')",
                      6, nullptr));
    const std::string acc = std::to_string(account);
    for (const Row& r : rows) {
        auto it = statements.find(r.data);
        if (it == statements.end()) {
            it = statements.emplace(r.data, ++nextStatement).first;
            const std::string id = std::to_string(it->second);
            const char* v[4] = {id.c_str(), acc.c_str(), r.data.c_str(), file.constData()};
            // Only the file is sent in binary, where the length is needed because its bytes may
            // include a zero. For the three text values libpq goes by the terminator and ignores
            // the length.
            const int lengths[4] = {0, 0, 0, int(file.size())};
            const int formats[4] = {0, 0, 0, 1};
            PQclear(PQexecPrepared(c, "bare_head", 4, v, lengths, formats, 0));
        }
        // As in the SQLite branch, the flag selects the history code and the kind "CRE" or "DEB".
        const bool credit = r.tipo == "C";
        const std::string id = std::to_string(++nextItem), st = std::to_string(it->second),
                          hi = std::to_string(history[credit]), va = std::to_string(r.valor);
        const char* v[6] = {id.c_str(), st.c_str(),
                            hi.c_str(), r.documento.isEmpty() ? nullptr : r.documento.constData(),
                            va.c_str(), credit ? "CRE" : "DEB"};
        PQclear(PQexecPrepared(c, "bare_item", 6, v, nullptr, nullptr, 0));
    }
    // Both names must be free again for the next repetition on the same session.
    PQclear(PQexec(c, "DEALLOCATE bare_head"));
    PQclear(PQexec(c, "DEALLOCATE bare_item"));
    PQclear(PQexec(c, "COMMIT"));
}

// COPY's text form of a value: backslash, tab and line ends escaped.
void appendCopyText(std::string& out, const QByteArray& v) {
    for (const char c : v) {
        // A raw tab would start a new column and a raw line end a new row, while a backslash would
        // be taken as the start of an escape.
        if (c == '\\' || c == '\t' || c == '\n' || c == '\r') {
            out += '\\';
            // A tab inside a value leaves as the two characters backslash and t; a backslash is
            // doubled.
            out += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
        } else {
            out += c;
        }
    }
}

// The same statements as barePosting and the items by one COPY through libpq, in one
// transaction: the engine's own bulk limit for these rows.
void bareCopyPosting(Setup* s, const std::vector<Row>& rows, const QByteArray& file) {
    std::map<std::string, qint64> statements;
    qint64 nextStatement = 900000, nextItem = 900000;
    const qint64 account = rows.front().banco == 341 ? 2 : 1;
    // As text this time, since the codes go straight into the COPY lines; the index is the credit
    // flag, as in barePosting.
    const char* history[2] = {"1", "2"};
    auto* c = static_cast<PGconn*>(s->db().nativeHandle());
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQprepare(c, "bare_head",
                      "INSERT INTO korva_fin.extrato_bancario (id_extrato_bancario, "
                      "sequencial_conta_corrente, data_movimento, situacao, origem, "
                      "arquivo_importado) VALUES ($1, $2, $3, 'A', 'A', $4)",
                      4, nullptr));
    const std::string acc = std::to_string(account);
    std::string copy;
    // Room for 64 bytes per row, 6.4 MB for 100,000 rows, to avoid growing the buffer again and
    // again. It is an estimate, not a limit.
    copy.reserve(rows.size() * 64);
    char number[32];
    for (const Row& r : rows) {
        auto it = statements.find(r.data);
        if (it == statements.end()) {
            it = statements.emplace(r.data, ++nextStatement).first;
            const std::string id = std::to_string(it->second);
            const char* v[4] = {id.c_str(), acc.c_str(), r.data.c_str(), file.constData()};
            const int lengths[4] = {0, 0, 0, int(file.size())};
            const int formats[4] = {0, 0, 0, 1};
            // The statements are sent while the item text is still being built. They have to be in
            // place before the COPY starts, because the connection takes no other command until
            // the COPY has ended.
            PQclear(PQexecPrepared(c, "bare_head", 4, v, lengths, formats, 0));
        }
        const bool credit = r.tipo == "C";
        copy += std::to_string(++nextItem);
        copy += '\t';
        copy += std::to_string(it->second);
        copy += '\t';
        copy += history[credit];
        copy += '\t';
        // The null mark must keep its single backslash, so it does not go through appendCopyText,
        // which would double it.
        if (r.documento.isEmpty())
            copy += "\\N";
        else
            appendCopyText(copy, r.documento);
        copy += '\t';
        // Writes the shortest text that reads back as the same double, "12.34" for 12.34, whatever
        // the locale. It adds no terminator, hence the append with an end pointer.
        const auto res = std::to_chars(number, number + sizeof number, r.valor);
        copy.append(number, res.ptr);
        // Ends the line. A credit of 12.34 without a document reads 900001, 900001, 2, \N, 12.34,
        // CRE, A with tabs between the parts.
        copy += credit ? "\tCRE\tA\n" : "\tDEB\tA\n";
    }
    // The order of the columns is the order in which the loop above wrote them.
    PQclear(PQexec(c, "COPY korva_fin.extrato_bancario_item (id_extrato_bancario_item, "
                      "id_extrato_bancario, codigo_historico_bancario, documento, valor, "
                      "codigo_especie_movimento, origem) FROM STDIN"));
    // Sends the text in pieces of 1,048,576 bytes; 2,500,000 bytes would go as two full pieces and
    // one of 402,848. A piece may end in the middle of a row, since COPY reads the pieces as one
    // stream.
    for (std::size_t at = 0; at < copy.size(); at += 1 << 20)
        PQputCopyData(c, copy.data() + at, int(std::min<std::size_t>(1 << 20, copy.size() - at)));
    // A null message ends the COPY normally; a text here would make the server reject it.
    PQputCopyEnd(c, nullptr);
    PGresult* done = PQgetResult(c);
    // Errors in the rows show up only in this result. The process ends on one, because a COPY that
    // wrote nothing would be a false baseline.
    if (PQresultStatus(done) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "bare COPY: %s\n", PQresultErrorMessage(done));
        std::abort();
    }
    PQclear(done);
    // libpq accepts the next command only after PQgetResult has returned null, so the results are
    // read to the end before the DEALLOCATE and the COMMIT.
    while (PGresult* more = PQgetResult(c))
        PQclear(more);
    PQclear(PQexec(c, "DEALLOCATE bare_head"));
    PQclear(PQexec(c, "COMMIT"));
}

// The same staging rows by one COPY through libpq into the table behind the session view, in one
// transaction: the engine's own bulk limit for what the staging writes (the view takes no COPY).
void bareCopyStaging(Setup* s, const std::vector<Row>& rows) {
    auto* c = static_cast<PGconn*>(s->db().nativeHandle());
    PQclear(PQexec(c, "BEGIN"));
    std::string copy;
    copy.reserve(rows.size() * 96);
    char number[32];
    qint64 ordem = 0;
    // Writes one value and the tab after it, so it suits any column but the last. Empty becomes
    // the null mark, matching the NULL of bareStagingInsert.
    const auto text = [&](const QByteArray& v) {
        if (v.isEmpty())
            copy += "\\N";
        else
            appendCopyText(copy, v);
        copy += '\t';
    };
    for (const Row& r : rows) {
        copy += std::to_string(r.banco) + '\t' + std::to_string(r.agencia) + '\t';
        text(r.digitoAgencia);
        copy += std::to_string(r.conta) + '\t';
        text(r.digitoConta);
        // Dates and numbers contain none of the characters COPY treats specially, so they are
        // added without escaping.
        copy += r.data + '\t';
        const auto res = std::to_chars(number, number + sizeof number, r.valor);
        copy.append(number, res.ptr);
        copy += '\t';
        text(r.tipo);
        text(r.historico);
        text(r.documento);
        // Three zero balances, then the row number from 1, which is the last column and so is
        // followed by the line end instead of a tab.
        copy += "0\t0\t0\t" + std::to_string(++ordem) + '\n';
    }
    PQclear(PQexec(c, "COPY korva_fin.temp_extrato_bancario_sessao (banco, agencia, "
                      "digito_agencia, conta, digito_conta, data_lancamento, valor, tipo, "
                      "historico, numero_documento, saldo_inicial, total_debito, total_credito, "
                      "ordem) FROM STDIN"));
    // Same sequence as in bareCopyPosting: pieces, end mark, result, then reading on until null
    // before the COMMIT.
    for (std::size_t at = 0; at < copy.size(); at += 1 << 20)
        PQputCopyData(c, copy.data() + at, int(std::min<std::size_t>(1 << 20, copy.size() - at)));
    PQputCopyEnd(c, nullptr);
    PGresult* done = PQgetResult(c);
    if (PQresultStatus(done) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "bare COPY of the staging: %s\n", PQresultErrorMessage(done));
        std::abort();
    }
    PQclear(done);
    while (PGresult* more = PQgetResult(c))
        PQclear(more);
    PQclear(PQexec(c, "COMMIT"));
}

// Gives the bare side the days that the few-day files have. It counts on row i coming from the
// i-th dated line of the file, as both cycle in steps of kPostingDays.
const std::vector<Row>& fewDayRows(bool ofx) {
    static std::map<bool, std::vector<Row>> cache;
    auto& rows = cache[ofx];
    if (rows.empty()) {
        // A copy, so the dates in the cache of stagedRows stay as they were read.
        rows = stagedRows(ofx);
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].data = "2024-03-" + std::to_string(10 + int(i) % kPostingDays);
    }
    return rows;
}

// kind: 0 the bare insert, 1 the import, 2 the bare COPY (PostgreSQL)
void BM_Post(benchmark::State& state, db::Engine engine, bool ofx, int kind) {
    const bool bare = kind != 1;
    Setup* s = setupFor(engine);
    import::ImportSession session(s->db());
    import::Staging& staging = session.staging();
    staging.ensureTables();
    const std::vector<Row>& rows = fewDayRows(ofx);
    // Read before the timing: the baseline only has to store the file, while the import reads it
    // from disk as part of its work.
    QFile f(request(ofx, true).path);
    f.open(QIODevice::ReadOnly);
    const QByteArray file = f.readAll();
    for (auto _ : state) {
        state.PauseTiming();
        if (s->db().inTransaction())
            s->db().rollback();
        // Clears the statements of the previous run: the bare functions use the same keys each
        // time, and the import should not find its days already taken.
        s->db().execSql(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO"));
        resetPeak();
        state.ResumeTiming();
        if (kind == 2) {
            bareCopyPosting(s, rows, file);
        } else if (bare) {
            barePosting(s, rows, file);
        } else {
            const import::ImportRequest r = request(ofx, true);
            const import::ImportOutcome o = import::ImportRun(session).run(r);
            import::PostingResult result;
            // Posting is tried only when the staging succeeded, as the first test cuts the rest
            // short. The time covers both steps, from file to posted items.
            if (!o.staged || import::Posting(session, r.account.sequencialContaCorrente, r.path)
                                 .post(result)
                                 .refused())
                state.SkipWithError("the file was not posted");
            else if (result.items != kMovements || result.statements != kPostingDays)
                state.SkipWithError("posting wrote other rows than expected");
        }
    }
    state.SetItemsProcessed(state.iterations() * kMovements);
    state.counters["peak_MB"] = double(peakKb()) / 1024;
}

// The validation pass of a staged file, as the review runs it after a correction, on an account
// with no statement on the file's days, with an imported statement (its file stored) on each, or
// for another account than the file's, which logs every movement.
enum class Revalidation { Fresh, OverStatements, OtherAccount };

void BM_Revalidate(benchmark::State& state, db::Engine engine, Revalidation mode) {
    const bool overStatements = mode == Revalidation::OverStatements;
    Setup* s = setupFor(engine);
    import::ImportSession session(s->db());
    import::Staging& staging = session.staging();
    staging.ensureTables();
    if (s->db().inTransaction())
        s->db().rollback();
    // All three modes start without statements, which is what Fresh measures; OverStatements adds
    // its own further down.
    s->db().execSql(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO"));
    const import::ImportRequest r = request(false, false);
    // Staged once, outside the loop, since only the validation of these rows is timed. Without
    // staged rows the pass would have nothing to check, so the run is given up.
    if (!import::ImportRun(session).run(r).staged) {
        state.SkipWithError("the file did not stage");
        return;
    }
    if (overStatements) {
        // Two megabytes per statement stand in for the stored file, so a pass that reads this
        // column when it need not would show in the time.
        const QByteArray stored(2 * 1024 * 1024, 'x');
        db::Query days(s->db());
        // One row per day in the staged file, hence one statement per day below.
        days.sql().setText(QStringLiteral("SELECT DISTINCT data_lancamento FROM ") +
                           staging.movementsTable());
        days.open();
        qint64 id = 900000;
        for (days.first(); !days.eof(); days.next())
            s->db().execSql(
                QStringLiteral("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO,"
                               " SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO, SITUACAO, ORIGEM,"
                               " ARQUIVO_IMPORTADO) VALUES (:ID, 1, :DIA, 'A', 'A', :ARQUIVO)"),
                {{QStringLiteral("ID"), ++id},
                 {QStringLiteral("DIA"), import::dateOf(days.field(0))},
                 {QStringLiteral("ARQUIVO"), stored}});
        // The keys start at 900001, so the difference is the number of statements inserted.
        state.counters["days"] = double(id - 900000);
    }
    // What the setup wrote is on disk before the timing starts.
    if (s->db().inTransaction())
        s->db().commitRetaining();
    // The wording goes with the layout that request(false, false) chooses.
    const auto wording = import::ValidationWording::cnab637();
    for (auto _ : state) {
        state.PauseTiming();
        // Empties the log of the staging run or the previous pass, so that each pass starts alike
        // and the count read after the loop belongs to the last one.
        s->db().execSql(QStringLiteral("DELETE FROM ") + staging.errorsTable());
        resetPeak();
        state.ResumeTiming();
        staging.reopenView();
        // Adding 1000 turns account 1 into 1001, which seed() does not create, so no staged
        // movement belongs to it.
        staging.ValidaMovimentosImportados(mode == Revalidation::OtherAccount
                                               ? r.account.sequencialContaCorrente + 1000
                                               : r.account.sequencialContaCorrente,
                                           wording);
    }
    if (mode == Revalidation::OtherAccount)
        state.counters["logged"] = double(staging.inconsistencyCount());
    // Ends what the validation left open, then removes the statements added above, so that later
    // runs on this shared connection do not meet them.
    if (s->db().inTransaction())
        s->db().rollback();
    s->db().execSql(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO"));
    state.SetItemsProcessed(state.iterations() * kMovements);
    state.counters["peak_MB"] = double(peakKb()) / 1024;
}

void registerRevalidate(const std::vector<std::pair<std::string, db::Engine>>& engines) {
    // The suffixes become part of the benchmark names, and printRevalidate looks for the same
    // texts.
    static const std::pair<const char*, Revalidation> modes[] = {
        {"/Fresh", Revalidation::Fresh},
        {"/OverStatements", Revalidation::OverStatements},
        {"/OtherAccount", Revalidation::OtherAccount}};
    // The lambda copies engine and mode because it runs after these loops are over. One iteration
    // and three repetitions are fixed, so each run validates once and the reporter receives a
    // median of three.
    for (const auto& [name, engine] : engines)
        for (const auto& [suffix, mode] : modes)
            benchmark::RegisterBenchmark(("Revalidate/" + name + suffix).c_str(),
                                         [engine = engine, mode = mode](benchmark::State& st) {
                                             BM_Revalidate(st, engine, mode);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
}

void printRevalidate(const std::vector<std::pair<std::string, db::Engine>>& engines,
                     korva::bench::RatioReporter& reporter) {
    std::printf("\nValidation as a ratio to the same pass over a fresh account: over days that "
                "already hold imported statements (each storing its file; target: about 1), and "
                "for another account, every movement logged (target: at most 3):\n");
    for (const auto& [name, engine] : engines) {
        // Put together as in registerRevalidate; the fresh pass on the same engine is the base for
        // the other two modes.
        const std::string fresh = "Revalidate/" + name + "/Fresh";
        for (const char* suffix : {"/OverStatements", "/OtherAccount"}) {
            const std::string other = "Revalidate/" + name + suffix;
            if (!reporter.wall.count(fresh) || !reporter.wall.count(other))
                continue;
            std::printf("  %-36s wall %5.2fx (%6.0f ms against %6.0f ms)  processor %5.2fx\n",
                        other.c_str(), reporter.wall[other] / reporter.wall[fresh],
                        reporter.wall[other], reporter.wall[fresh],
                        reporter.processor[other] / reporter.processor[fresh]);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<std::pair<std::string, db::Engine>> engines{{"SQLite", db::Engine::SQLite}};
    if (!qgetenv("KORVA_PG_CONNINFO").isEmpty())
        engines.push_back({"PostgreSQL", db::Engine::PostgreSQL});
    // Has the files written now, so that generating them falls into no benchmark.
    files();
    for (const auto& [name, engine] : engines)
        for (const char* work : {"Stage", "Post"})
            for (bool ofx : {false, true})
                for (int kind : {0, 2, 1}) {
                    const bool post = work[0] == 'P';
                    // COPY goes through libpq, so it has no counterpart on SQLite.
                    if (kind == 2 && engine != db::Engine::PostgreSQL)
                        continue;
                    static const char* kinds[] = {"/Bare", "/Import", "/BareCopy"};
                    // Gives names such as "Stage/PostgreSQL/Ofx/BareCopy"; the printing loop at
                    // the end puts them together again from the same parts.
                    const std::string id =
                        std::string(work) + "/" + name + (ofx ? "/Ofx" : "/Cnab637") + kinds[kind];
                    // Engine, file kind and baseline are captured by value, since the function is
                    // called only from RunSpecifiedBenchmarks. The iteration count is fixed at one
                    // because a pass handles a whole file and its peak memory is reported per run.
                    benchmark::RegisterBenchmark(
                        id.c_str(),
                        [engine = engine, ofx, kind, post](benchmark::State& st) {
                            if (post)
                                BM_Post(st, engine, ofx, kind);
                            else
                                BM_Stage(st, engine, ofx, kind);
                        })
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1)
                        ->Repetitions(3)
                        ->ReportAggregatesOnly(true);
                }
    // Registered last, so by default the validation follows the staging and posting runs on the
    // same connections.
    registerRevalidate(engines);
    // Reads the library's options from the arguments; a filter given there leaves some of the
    // names without a result.
    benchmark::Initialize(&argc, argv);
    korva::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRevalidate(engines, reporter);
    std::printf("\nImport as a ratio to the bare insert of the same rows (targets on SQLite: "
                "staging at most 2.5, posting end to end at most 2), and on PostgreSQL staging and "
                "posting also to a bare COPY of the same rows (target: at most 3), "
                "on the wall clock and on this process's processor time (a server's work is "
                "not in the latter), with the peak resident memory of each:\n");
    for (const auto& [name, engine] : engines)
        for (const char* work : {"Stage", "Post"})
            for (const char* file : {"/Cnab637", "/Ofx"})
                for (const char* baseline : {"/Bare", "/BareCopy"}) {
                    // The common part of three names: "/Import" is compared with "/Bare" and, on
                    // PostgreSQL, also with "/BareCopy".
                    const std::string base = std::string(work) + "/" + name + file;
                    const std::string bare = base + baseline, imp = base + "/Import";
                    if (!reporter.wall.count(bare) || !reporter.wall.count(imp))
                        continue;
                    std::printf(
                        "  %-26s to %-9s wall %5.2fx (%6.0f ms against %6.0f ms)  processor "
                        "%5.2fx (%6.0f ms against %6.0f ms)  peak %4.0f MB against %4.0f MB\n",
                        base.c_str(), baseline + 1, reporter.wall[imp] / reporter.wall[bare],
                        reporter.wall[imp], reporter.wall[bare],
                        reporter.processor[imp] / reporter.processor[bare], reporter.processor[imp],
                        reporter.processor[bare], reporter.counters[imp]["peak_MB"],
                        reporter.counters[bare]["peak_MB"]);
                }
    // Closes the connections and removes the SQLite folder while the QCoreApplication still
    // exists, which static destruction after main would not do.
    setups.clear();
    benchmark::Shutdown();
    return 0;
}
