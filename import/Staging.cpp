/*
 * Checks staged bank statement movements and logs what stops them from being imported. The working
 * tables come first. The view then opens over the staged rows, and a validation pass walks it
 * once, turning broken rows into log entries and noting days whose statement is already
 * reconciled. Entries gather in memory and reach the log table in batches, and each flush that
 * writes also commits the session's earlier writes. The row checks are free functions that need no
 * database, so the pass only feeds them column values. The view, the pending entries and the cache
 * of looked-up days are state shared between calls, so clearing a table has to go with clearing
 * its counterpart in memory.
 */
#include "import/Staging.h"
#include "library/StatementCodes.h"

#include "import/ImportSession.h"
#include "import/ImportSql.h"
#include "import/ImportWords.h"
#include "import/ResolvedStaging.h"
#include "platform/db/Transaction.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

#include <QScopeGuard>
#include <QStringList>
#include <algorithm>

namespace korva::import {

namespace {

// A null column becomes a null QString, so the empty-means-null rule holds for log rows read back.
QString text(db::Query& q, const char* name) {
    const db::Field& f = q.fieldByName(QString::fromLatin1(name));
    return f.isNull() ? QString() : f.asString();
}

} // namespace

SessionBusy::SessionBusy() : Error(ImportWords::busy()) {}

// Takes any exception: the pointer cast gives null for one that is not a DatabaseError, and the
// answer is then false.
bool isLockWaitTimeout(const std::exception& e) {
    // 55P03: lock_not_available, what lock_timeout raises.
    const auto* d = dynamic_cast<const db::DatabaseError*>(&e);
    return d && d->code() == QLatin1String("55P03");
}

// Tries the cheap typed read first, then the variant's own type, then its text. A null or
// unreadable value gives an invalid QDate, so callers test isValid() instead of catching an error.
QDate dateOf(const db::Field& f) {
    if (f.isNull())
        return {};
    // A date column holds days: read without a variant, as it is read for every staged row.
    if (f.dataType() == db::FieldType::Date)
        return f.asDate();
    const QVariant v = f.value();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Only the first 10 characters are parsed, yyyy-MM-dd, so a time that follows the day in the
    // text is dropped.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// An invalid date gives an empty text, not a placeholder.
QString ddmmyyyy(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The two suffixes differ only in spacing: the second has two spaces on each side. checkStagedRow
// ends the missing-history message with the first and the missing-direction message with the
// second.
ValidationWording ValidationWording::cnab237() {
    return {237, QStringLiteral(" e Banco 237. "), QStringLiteral("  e Banco 237.  "), false};
}

ValidationWording ValidationWording::cnab637() {
    return {637, QStringLiteral(" e Banco 637. "), QStringLiteral(" e Banco 637. "), false};
}

// A bankCheck of 0 switches the bank check off, so the code serves only the wording: "001" gives "
// e Banco 001. " for both suffixes.
ValidationWording ValidationWording::forBank(const QString& bankCodeText, bool cutDocument) {
    const QString s = QStringLiteral(" e Banco ") + bankCodeText + QStringLiteral(". ");
    return {0, s, s, cutDocument};
}

// Keeps references to the database and the session, so both must outlive this object. The table
// names have to be known before the view's row source is built on them. The view is not opened
// here, which leaves room for ensureTables to run first.
Staging::Staging(db::Database& db, ImportSession& session) : db_(db), session_(session) {
    const sql::WorkingTables tables = sql::workingTables(db.engine());
    movements_ = tables.movements;
    errors_ = tables.errors;
    view_ = std::make_unique<db::Query>(db);
    resolved_ = resolvedStagingRows(db, movements_);
    view_->setRowSource(resolved_);
}

Staging::~Staging() = default;

void Staging::ensureTables() {
    if (db_.engine() != db::Engine::SQLite)
        return;
    // Once per connection: the tables live as long as the connection does.
    db::Query exists(db_);
    // The query counts the scratch tables already present. Two means both working tables are there
    // and nothing is left to do.
    exists.sql().setText(sql::scratchTablesExistSql());
    exists.open();
    if (exists.field(0).asInteger() == 2)
        return;
    // The existence query is closed before the settings and the script run on the same connection.
    // The settings below are skipped inside a transaction, where SQLite does not let them change.
    exists.close();
    // The connection's scratch database: nothing in it needs to survive a crash.
    if (!db_.inTransaction())
        db_.execScript(QStringLiteral("PRAGMA temp.journal_mode = MEMORY;"
                                      "PRAGMA temp.synchronous = OFF;"));
    // Copies of the host schema's working tables: the engine keeps each definition without its
    // schema name, so the same text creates the connection's own.
    db::Query definitions(db_);
    definitions.sql().setText(sql::workingTableDefinitionsSql());
    QStringList script;
    for (definitions.open(); !definitions.eof(); definitions.next()) {
        const QString type = definitions.field(0).asString();
        const QString name = definitions.field(1).asString();
        // The stored definition is edited as text. "CREATE TABLE x (" becomes "CREATE TEMP TABLE
        // IF NOT EXISTS x (", and "CREATE INDEX ix ON x" becomes "CREATE INDEX IF NOT EXISTS
        // temp.ix ON x". The first form relies on the definition starting with exactly "CREATE
        // TABLE".
        QString text = definitions.field(2).asString();
        if (type == QLatin1String("table"))
            text.replace(0, int(qstrlen("CREATE TABLE")),
                         QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS"));
        else
            text.replace(text.indexOf(name), name.size(),
                         QStringLiteral("IF NOT EXISTS temp.") + name);
        script << text;
    }
    // Two working tables need at least two definitions. With fewer, the import stops here with a
    // clear message rather than at the first insert.
    if (script.size() < 2)
        throw Error(QStringLiteral("O esquema do banco não define as tabelas de trabalho da "
                                   "importação de extratos."));
    db_.execScript(script.join(QStringLiteral(";\n")));
}

// An empty text from the dialect means the engine has no such setting, and nothing is executed.
void Staging::boundLockWaits() {
    const QString limit = db_.dialect().lockWaitLimitSql(lockWaitMs);
    if (!limit.isEmpty())
        db_.execSql(limit);
}

// Pending log entries are dropped unwritten, otherwise the next flush would put the old import's
// entries into the emptied log. The view is closed before its table is emptied.
void Staging::LimpaTabelasTemporarias() {
    fileInconsistencies_.clear();
    pendingLog_.clear();
    view_->close();
    db_.execSql(sql::emptyTableSql(movements_));
    db_.execSql(sql::emptyTableSql(errors_));
}

void Staging::discardWorkingRows() {
    // The commit comes last, so if one of the deletions throws, the tables and the key list are
    // not left half cleared by a commit.
    db::TransactionScope tx(db_);
    LimpaTabelasTemporarias();
    db_.execSql(sql::clearReconciledDaysSql());
    tx.commit();
}

void Staging::setFileInconsistencies(std::vector<Inconsistency> found) {
    fileInconsistencies_ = std::move(found);
}

void Staging::setChosenAccount(qint64 conta) {
    resolved_->preferAccount(conta);
}

namespace {
// Log rows per statement, and statements per commit.
constexpr std::size_t kLogRowsPerStatement = 500;
// Counts rows, as the line above does: 10000 / 500 makes 20 full statements per commit.
constexpr std::size_t kLogRowsPerCommit = 10000;
} // namespace

// Only appends to memory until the 10000th pending entry triggers a flush, so a caller that stops
// earlier must call flushLog itself.
void Staging::RegistraInconsistencia(const QString& erro, const QString& solucao, QChar tipo,
                                     const QDate& dataMovimento, const QString& numeroDocumento,
                                     const QString& historico) {
    pendingLog_.push_back({erro, solucao, tipo, dataMovimento, numeroDocumento, historico});
    if (pendingLog_.size() >= kLogRowsPerCommit)
        flushLog();
}

// Writes full blocks of 500 with a kept statement and the remainder with one sized to fit: 1230
// entries take two statements of 500 and one of 230. With nothing pending it returns at once and
// does not commit, so it cannot be used to commit other work.
void Staging::flushLog() {
    if (pendingLog_.empty())
        return;
    const auto write = [this](db::BulkStatement& insert, std::size_t from, std::size_t rows) {
        for (std::size_t r = 0; r < rows; ++r) {
            const PendingLogRow& row = pendingLog_[from + r];
            // Parameters are bound by position, six per row: row 2 of a statement fills 12 to 17.
            // The history goes before the document number, the reverse of PendingLogRow, so this
            // order must stay in step with the columns of logInsertSql.
            const int at = int(r) * 6;
            insert.setString(at, row.erro);
            insert.setString(at + 1, row.solucao);
            insert.setString(at + 2, QString(row.tipo));
            // Empty texts and invalid dates are written as null.
            insert.setString(at + 3, row.historico);
            insert.setString(at + 4, row.numeroDocumento);
            insert.setDate(at + 5, row.dataMovimento);
        }
        insert.execute();
    };
    std::size_t done = 0;
    const std::size_t total = pendingLog_.size();
    while (total - done >= kLogRowsPerStatement) {
        // Created at the first full block and kept for later flushes, since its SQL depends only
        // on the fixed row count and the table name.
        if (!logBatch_)
            logBatch_ = std::make_unique<db::BulkStatement>(
                db_, sql::logInsertSql(errors_, int(kLogRowsPerStatement)));
        write(*logBatch_, done, kLogRowsPerStatement);
        done += kLogRowsPerStatement;
    }
    if (done < total) {
        db::BulkStatement rest(db_, sql::logInsertSql(errors_, int(total - done)));
        write(rest, done, total - done);
    }
    pendingLog_.clear();
    // Every log write commits at once, and with it whatever the session wrote before.
    session_.keepWritten();
}

// The rows handed over serve a single opening. The guard drops them even when open() throws, so a
// later opening cannot show stale movements.
void Staging::reopenView(std::optional<StagedMovements> written) {
    view_->close();
    if (written)
        resolved_->takeOnce(std::move(*written));
    // Taken by this opening or by none: a later one reads the table.
    const auto forget = qScopeGuard([this] { resolved_->dropTaken(); });
    view_->open();
}

// Returning nullopt makes the caller reopen the view without rows, which reads them back from the
// table. That matters where the engine may change a value on storing it.
std::optional<StagedMovements> Staging::gatherWrittenRows(std::size_t expected) const {
    // The embedded engine keeps texts of any length and amounts of any scale as given, and its
    // capitals are the ones the view puts on histories itself.
    if (db_.engine() != db::Engine::SQLite)
        return std::nullopt;
    return StagedMovements(expected);
}

// The order shows in the log: file-wide entries, then those of the rows, then the one about an
// existing statement.
void Staging::ValidaMovimentosImportados(qint64 contaEscolhida, const ValidationWording& wording,
                                         const RowProgress& progress) {
    validateRows(contaEscolhida, wording, progress);
    checkLastDay();
}

namespace {

// What one row breaks, check by check.
struct RowFaults {
    // accountNull does not exclude accountDiffers: a null account is compared as 0, so with
    // account 15 chosen both hold. noDirection is true when contaDebitoCredito is not null,
    // because that column then carries the name of the field still to be configured.
    bool bankDiffers, accountDiffers, accountNull, noHistory, kindDiffers, noDirection;

    RowFaults(const StagedRow& row, qint64 contaEscolhida, const ValidationWording& wording)
        : bankDiffers(wording.bankCheck != 0 && row.banco != wording.bankCheck),
          accountDiffers(row.sequencialContaCorrente.value_or(0) != contaEscolhida),
          accountNull(!row.sequencialContaCorrente), noHistory(!row.codigoHistoricoBancario),
          kindDiffers(row.tipo != row.tipoEspecieMovimento),
          noDirection(row.contaDebitoCredito.data() != nullptr) {}

    bool any() const {
        return bankDiffers || accountDiffers || accountNull || noHistory || kindDiffers ||
               noDirection;
    }
};

} // namespace

// Shares RowFaults with checkStagedRow, so the two cannot disagree: a row is clean exactly when
// the other returns no entries. A new check belongs in RowFaults, in any() and in the messages.
bool isCleanStagedRow(const StagedRow& row, qint64 contaEscolhida,
                      const ValidationWording& wording) {
    return !RowFaults(row, contaEscolhida, wording).any();
}

// One row can yield up to seven entries: one for each of the six faults, and a second for a null
// account. Their order here is their order in the log.
std::vector<Inconsistency> checkStagedRow(const StagedRow& row, qint64 contaEscolhida,
                                          const ValidationWording& wording) {
    const RowFaults faults(row, contaEscolhida, wording);
    // The names bind by position, not by name, so they must follow the order in which RowFaults
    // declares its fields.
    const auto [bankDiffers, accountDiffers, accountNull, noHistory, kindDiffers, noDirection] =
        faults;
    std::vector<Inconsistency> found;
    if (!faults.any())
        return found;

    // The texts are built only for a row that writes to the log.
    const QString documento = wording.cutDocument
                                  ? QString::fromUtf8(row.numeroDocumento).left(80).trimmed()
                                  : QString::fromUtf8(row.numeroDocumento);
    const QString conta = QString::fromUtf8(row.conta);
    const QString historico = QString::fromUtf8(row.historico);
    const QString descTipo = QString::fromUtf8(row.descTipo);
    // Document and day are the same for every entry of the row. The history column is filled only
    // for the two "E" entries; the others pass a null text.
    const auto add = [&](QString erro, QString solucao, QChar tipo, const QString& historyLogged) {
        found.push_back({std::move(erro), std::move(solucao), QString(tipo), historyLogged,
                         documento, row.dataLancamento});
    };
    // Never true when bankCheck is 0, so the else branch below serves the other bank that is
    // checked, 637.
    if (bankDiffers) {
        add(QStringLiteral("Arquivo Inválido! Código do Banco não Confere!"),
            wording.bankCheck == 237
                ? QStringLiteral("Verificar se o banco informado no arquivo é o 237 - "
                                 "Bradesco. ")
                : QStringLiteral("Verificar se o banco informado no arquivo é o 637 - "
                                 "Sofisa. "),
            QLatin1Char('B'), QString());
    }
    if (accountDiffers) {
        add(QStringLiteral("A Conta Corrente informada na tela é diferente da que está no "
                           "arquivo (") +
                conta + QStringLiteral(")!"),
            QStringLiteral("Voltar na tela principal e informar a Conta Corrente "
                           "correta. "),
            QLatin1Char('C'), QString());
    }
    // These two come on top of the account mismatch above unless the chosen account is 0, since a
    // null account is compared as 0.
    if (accountNull) {
        add(QStringLiteral("Agência não configurada no Sistema!"),
            QStringLiteral("Cadastrar a Agência ") + QString::fromUtf8(row.agencia) +
                QStringLiteral(" no Cadastro de Agência. "),
            QLatin1Char('A'), QString());
        add(QStringLiteral("Conta Corrente não configurada no Sistema!"),
            QStringLiteral("Cadastrar a Conta Corrente ") + conta +
                QStringLiteral(" no Cadastro de Conta Corrente. "),
            QLatin1Char('C'), QString());
    }
    if (noHistory) {
        add(QStringLiteral("Histórico Bancário não configurado no Sistema!"),
            QStringLiteral("Cadastrar o Histórico Bancário Correspondente de ") + descTipo +
                QStringLiteral(" no Cadastro de Bancos na Guia Extrato Bancário, para o "
                               "histórico ") +
                historico + wording.suffix1,
            QLatin1Char('H'), QString());
    }
    if (kindDiffers) {
        add(QStringLiteral("Espécie de Movimento Inválida!"),
            QStringLiteral("A Espécie de Movimento encontrada para o histórico ") + historico +
                QStringLiteral(" é ") + descTipo +
                QStringLiteral(". Esta não confere com a espécie ") +
                QString::fromUtf8(row.descTipoEspecieMovimento) +
                QStringLiteral(" configurada no Sistema para o Histórico Correspondente ") +
                (row.codigoHistoricoBancario ? QString::number(*row.codigoHistoricoBancario)
                                             : QString()) +
                QStringLiteral(". É necessário reconfigurar! "),
            QLatin1Char('E'), historico);
    }
    // Here contaDebitoCredito is printed as the name of the field the user has to fill in.
    if (noDirection) {
        add(QStringLiteral("Histórico Bancário de ") + descTipo +
                QStringLiteral(" não configurado no Sistema!"),
            QStringLiteral("Cadastrar o Histórico de ") + descTipo +
                QStringLiteral(" no Cadastro de Bancos na Guia Extrato Bancário para o "
                               "campo ") +
                QString::fromUtf8(row.contaDebitoCredito) + QStringLiteral(", para o histórico ") +
                historico + wording.suffix2,
            QLatin1Char('E'), historico);
    }
    return found;
}

namespace {

// Amounts as the windows show them: 16.336,22.
QString shownMoney(std::int64_t cents) {
    // Negating the lowest 64-bit value would overflow, so 1 is added before the sign change and
    // given back in unsigned arithmetic.
    const std::uint64_t a = cents < 0 ? std::uint64_t(-(cents + 1)) + 1 : std::uint64_t(cents);
    QString units = QString::number(a / 100);
    // Points go in from the right, so the positions still to come do not shift: 1234567 becomes
    // 1234.567, then 1.234.567. The loop stops before position 0, so 336 gets no leading point.
    for (qsizetype i = units.size() - 3; i > 0; i -= 3)
        units.insert(i, QLatin1Char('.'));
    // The cents are padded to two digits: -5 gives "-0,05".
    return (cents < 0 ? QStringLiteral("-") : QString()) + units + QLatin1Char(',') +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString figureText(const DeclaredFigure& f) {
    using W = DeclaredFigure::What;
    const auto counted = [&](const char* what) {
        return QString::fromUtf8(what) +
               QStringLiteral(": o arquivo informa %1, foram lidos %2").arg(f.declared).arg(f.read);
    };
    const auto summed = [&](const char* what) {
        return QString::fromUtf8(what) +
               QStringLiteral(": o arquivo informa %1, os registros somam %2")
                   .arg(shownMoney(f.declared), shownMoney(f.read));
    };
    // There is no default, so a compiler that warns about unhandled enumerators can point out a
    // new kind. The empty text at the end is reached only by a value outside the enumeration.
    switch (f.what) {
    case W::MissingLotTrailer:
        return QStringLiteral("falta o registro de fechamento do lote");
    case W::MissingFileTrailer:
        return QStringLiteral("falta o registro de fechamento do arquivo");
    case W::LotRecords:
        return counted("quantidade de registros do lote");
    case W::LotDebits:
        return summed("total de débitos do lote");
    case W::LotCredits:
        return summed("total de créditos do lote");
    case W::FileLots:
        return counted("quantidade de lotes do arquivo");
    case W::FileRecords:
        return counted("quantidade de registros do arquivo");
    }
    return QString();
}

} // namespace

// All figures of a part go into one entry, joined with "; ". A part without a last movement keeps
// an invalid day, which the log stores as null.
std::vector<Inconsistency> damagedFileInconsistencies(const std::vector<DamagedPart>& damage) {
    std::vector<Inconsistency> found;
    for (const DamagedPart& part : damage) {
        QStringList figures;
        for (const DeclaredFigure& f : part.figures)
            figures << figureText(f);
        QString where;
        // The file's own entry has no "Lote ..." prefix, so its first figure follows the
        // exclamation mark directly and needs a capital.
        if (part.lot < 0 && !figures.isEmpty())
            figures[0][0] = figures[0][0].toUpper();
        // Lot 3 of account 12345 with digit 6 reads "Lote 0003 da Conta Corrente 12345-6: ".
        if (part.lot >= 0) {
            QString conta = QString::number(part.conta);
            if (part.digitoConta)
                conta += QLatin1Char('-') + QString(*part.digitoConta);
            where = QStringLiteral("Lote %1 da Conta Corrente %2: ")
                        .arg(part.lot, 4, 10, QLatin1Char('0'))
                        .arg(conta);
        }
        found.push_back({QStringLiteral("Arquivo danificado! ") + where +
                             figures.join(QStringLiteral("; ")) + QStringLiteral("."),
                         QStringLiteral("Solicitar ao banco um novo arquivo: este está incompleto "
                                        "ou foi alterado. "),
                         QStringLiteral("S"), QString(), QString(), part.lastDay});
    }
    return found;
}

void Staging::validateRows(qint64 contaEscolhida, const ValidationWording& wording,
                           const RowProgress& progress) {
    // The key list and the cache must be emptied together. A day left in the cache would count as
    // already looked up and would not return to the key list.
    db_.execSql(sql::clearReconciledDaysSql());
    reconciledDays_.clear();
    reconciledAccount_ = -1;
    // Logged again on every pass, because the list is kept until the tables are emptied. The
    // category must have at least one character, as at(0) takes the first.
    for (const Inconsistency& i : fileInconsistencies_)
        RegistraInconsistencia(i.erro, i.solucao, i.tipo.at(0), i.dataMovimento, i.numeroDocumento,
                               i.historico);

    db::Query& v = *view_;
    if (!v.isActive())
        v.open();
    v.first();
    // Without staged rows the file-wide entries above still have to be written. Progress is not
    // reported in this case.
    if (v.eof()) {
        flushLog();
        return;
    }
    // The columns are looked up once.
    const auto column = [&](const char* name) -> const db::Field& {
        return v.fieldByName(QString::fromLatin1(name));
    };
    // These references are taken once, and the loop reads the current row's values through them
    // after each step of the view.
    const db::Field& fSeq = column("sequencial_conta_corrente");
    const db::Field& fDay = column("data_lancamento");
    const db::Field& fBanco = column("banco");
    const db::Field& fHistory = column("codigo_historico_bancario");
    // Text columns, each read as the bytes the view holds; a value of another kind is
    // converted into a buffer of its own.
    struct TextColumn {
        const db::Field& field;
        QByteArrayView StagedRow::*member;
        // Owns the bytes when the column is not held as text. StagedRow only points at them, so
        // the columns live outside the loop and a row must not be used after the next read.
        QByteArray converted;

        void read(StagedRow& row) {
            QByteArrayView bytes = field.textBytes();
            // No bytes on a column that is not null means the value is of another kind, such as a
            // number. A real null keeps its null data, which the direction check depends on.
            if (bytes.data() == nullptr && !field.isNull()) {
                converted = field.asString().toUtf8();
                bytes = converted;
            }
            row.*member = bytes;
        }
    };
    TextColumn checked[] = {
        {column("tipo"), &StagedRow::tipo, {}},
        {column("tipo_especie_movimento"), &StagedRow::tipoEspecieMovimento, {}},
        {column("ContaDebitoCredito"), &StagedRow::contaDebitoCredito, {}},
    };
    TextColumn shown[] = {
        {column("numero_documento"), &StagedRow::numeroDocumento, {}},
        {column("conta"), &StagedRow::conta, {}},
        {column("agencia"), &StagedRow::agencia, {}},
        {column("historico"), &StagedRow::historico, {}},
        {column("desc_tipo"), &StagedRow::descTipo, {}},
        {column("desc_tipo_especie_movimento"), &StagedRow::descTipoEspecieMovimento, {}},
    };
    // Taken while the view stands on its first row. The reconciled-day lookup uses this account
    // for every row, not the row's own and not the chosen one.
    const qint64 first = fSeq.isNull() ? 0 : fSeq.asInteger();
    const qint64 total = v.recordCount();
    qint64 done = 0;
    // Cancelling is an exception, so it leaves the pass from wherever progress is reported. With
    // 4500 rows the calls report 0, 2000, 4000 and 4500.
    const auto tell = [&] {
        if (progress && !progress(done, total))
            throw Cancelled();
    };
    tell();

    for (; !v.eof(); v.next()) {
        StagedRow row;
        row.dataLancamento = dateOf(fDay);
        // A null account stays nullopt instead of turning into 0, so that the accountNull check
        // can see it.
        if (!fSeq.isNull())
            row.sequencialContaCorrente = fSeq.asInteger();
        row.banco = fBanco.asInteger();
        if (!fHistory.isNull())
            row.codigoHistoricoBancario = fHistory.asInteger();
        for (TextColumn& t : checked)
            t.read(row);
        // Most rows are clean: their message texts are not even read.
        if (!isCleanStagedRow(row, contaEscolhida, wording)) {
            for (TextColumn& t : shown)
                t.read(row);
            for (const Inconsistency& i : checkStagedRow(row, contaEscolhida, wording))
                RegistraInconsistencia(i.erro, i.solucao, i.tipo.at(0), i.dataMovimento,
                                       i.numeroDocumento, i.historico);
        }
        VerificaDiaConciliado(row.dataLancamento, first);
        if (++done % 2000 == 0)
            tell();
    }
    flushLog();
    // An exact multiple of 2000 was already reported by the loop, so the total is not reported
    // twice.
    if (done % 2000 != 0)
        tell();
}

void Staging::checkLastDay() {
    db::Query& v = *view_;
    if (!v.isActive())
        v.open();
    if (v.isEmpty())
        return;
    v.first();
    const db::Field& seqField = v.fieldByName(QStringLiteral("sequencial_conta_corrente"));
    const qint64 first = seqField.isNull() ? 0 : seqField.asInteger();
    // The day comes from the staging table itself, while the account comes from the view's first
    // row.
    const QDate last = UltimaDataImportada().second;
    if (statementOn(first, last).isNull())
        return;
    // The view moves to its last row only to word the message, which takes day, account and
    // document from there.
    v.last();
    const QDate day = dateOf(v.fieldByName(QStringLiteral("data_lancamento")));
    const QString conta = text(v, "conta");
    RegistraInconsistencia(QStringLiteral("Já Existe Extrato Bancário para essa Data e Conta!"),
                           QStringLiteral("Excluir o Extrato existente para a data ") +
                               ddmmyyyy(day) + QStringLiteral(" e Conta ") + conta +
                               QStringLiteral("."),
                           QLatin1Char('C'), day, text(v, "numero_documento"), QString());
    // validateRows has already flushed its own entries, so this later one needs a flush too.
    flushLog();
}

QVariant Staging::statementOn(qint64 conta, const QDate& day) {
    db::Query q(db_);
    q.sql().setLines(sql::statementOfDayLines());
    q.param(QStringLiteral("CONTA")).setInteger(conta);
    q.param(QStringLiteral("DATA_MOVIMENTO")).setDate(day);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

// Looks in the cache's last entry, then through the whole cache, then in the database. Rows on
// days 1, 1, 2, 1 cost two queries.
void Staging::VerificaDiaConciliado(const QDate& day, qint64 conta) {
    // The answer for one day does not change during a pass: ask the database once per day.
    if (conta != reconciledAccount_) {
        reconciledDays_.clear();
        reconciledAccount_ = conta;
    }
    // The view runs by day: the day of the row before is the usual answer.
    if (!reconciledDays_.empty() && reconciledDays_.back().first == day)
        return;
    for (const auto& [d, known] : reconciledDays_)
        if (d == day)
            return;
    if (!reconciled_) {
        reconciled_ = std::make_unique<db::Query>(db_);
        reconciled_->sql().setLines(sql::statementOfDayLines());
    }
    db::Query& q = *reconciled_;
    // The query is reused with new values, so the previous result is closed before they are set
    // and again after the answer is read.
    q.close();
    q.param(QStringLiteral("DATA_MOVIMENTO")).setDate(day);
    q.param(QStringLiteral("CONTA")).setInteger(conta);
    q.open();
    const bool isReconciled =
        !q.eof() && library::is(q.fieldByName(QStringLiteral("SITUACAO")).asString(),
                                library::Situacao::Conciliado);
    q.close();
    // Days that are not reconciled are remembered as well, otherwise each of their rows could ask
    // the database again. Only reconciled ones go into the key list, as dd/MM/yyyy text.
    reconciledDays_.emplace_back(day, isReconciled);
    if (isReconciled)
        db_.execSql(sql::addReconciledDaySql(), {{QStringLiteral("CARACTER"), ddmmyyyy(day)}});
}

// The last day is the last valid one in the query's order, so the result depends on stagedDaysSql
// sorting by day. A row without a valid day still adds to the count but does not replace the day.
std::pair<int, QDate> Staging::UltimaDataImportada() {
    db::Query q(db_);
    q.sql().setText(sql::stagedDaysSql(movements_));
    q.open();
    int count = 0;
    QDate last;
    for (q.first(); !q.eof(); q.next()) {
        ++count;
        const QDate d = dateOf(q.field(0));
        if (d.isValid())
            last = d;
    }
    return {count, last};
}

// Overwrites dias in both cases: when there are no days it becomes empty and the result is false.
bool Staging::LeDiasConciliados(QString& dias) {
    db::Query q(db_);
    q.sql().setLines(sql::reconciledDaysLines());
    q.open();
    QStringList days;
    for (q.first(); !q.eof(); q.next())
        days << q.field(0).asString();
    dias = days.join(QLatin1Char(','));
    return !days.isEmpty();
}

// Reading has a side effect: if entries are pending, they are written first, and that commits the
// session's earlier writes too.
std::vector<Inconsistency> Staging::inconsistencies() {
    flushLog();
    db::Query q(db_);
    // The log in the order it was written.
    q.sql().setText(sql::logRowsSql(errors_));
    q.open();
    std::vector<Inconsistency> out;
    for (q.first(); !q.eof(); q.next()) {
        Inconsistency i;
        i.erro = text(q, "erro");
        i.solucao = text(q, "solucao");
        i.tipo = text(q, "tipo");
        i.historico = text(q, "historico");
        i.numeroDocumento = text(q, "numero_documento");
        i.dataMovimento = dateOf(q.fieldByName(QStringLiteral("data_movimento")));
        out.push_back(std::move(i));
    }
    return out;
}

// Flushes like the reading above, so the count includes entries that were still in memory.
int Staging::inconsistencyCount() {
    flushLog();
    db::Query q(db_);
    q.sql().setText(sql::rowCountSql(errors_));
    q.open();
    return static_cast<int>(q.field(0).asInteger());
}

// Only builds the SQL text and flushes nothing, so entries still pending are missing from a report
// run before flushLog.
QString Staging::inconsistencyReportSql() const {
    return sql::inconsistencyReportSql(errors_);
}

} // namespace korva::import
