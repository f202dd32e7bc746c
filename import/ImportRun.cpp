#include "import/ImportRun.h"

#include "import/BankOfxReader.h"
#include "import/FixedWidthReader.h"
#include "import/ImportSql.h"
#include "import/ImportWords.h"
#include "import/OfxRules.h"
#include "import/StatementError.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <optional>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace korva::import {

namespace {

// The staged rows of a file, inserted a batch at a time: one prepared statement of as many
// rows as the engine likes is reused for every full batch, and the rest goes in one statement
// at the end (flush). Each row is also handed to `written`, when given, as it is inserted.
class StagedInsert {
public:
    StagedInsert(db::Database& db, const QString& table, StagedMovements* written)
        : db_(db), table_(table), rows_(db.dialect().rowsPerInsert()), written_(written) {
        batch_ = prepare(rows_);
        waiting_.reserve(std::size_t(rows_));
    }

    void setTotals(Money saldo, Money debito, Money credito) {
        saldo_ = saldo;
        debito_ = debito;
        credito_ = credito;
    }

    void insert(std::optional<qint64> banco, std::optional<qint64> agencia,
                const QString& digitoAgencia, std::optional<qint64> conta,
                const QString& digitoConta, const QDate& data, Money valor, const QString& tipo,
                const QString& historico, const QString& documento) {
        const Row& r =
            waiting_.emplace_back(Row{banco, agencia, digitoAgencia, conta, digitoConta, data,
                                      valor, tipo, historico.trimmed(), documento, ++ordem_});
        if (written_)
            written_->add({r.banco, r.agencia, r.digitoAgencia, r.conta, r.digitoConta, r.data,
                           r.valor, r.tipo, r.historico, r.documento, r.ordem, saldo_, debito_,
                           credito_});
        if (int(waiting_.size()) == rows_)
            run(*batch_);
    }

    // Inserts the rows still waiting.
    void flush() {
        if (waiting_.empty())
            return;
        const std::unique_ptr<Batch> rest = prepare(int(waiting_.size()));
        run(*rest);
    }

private:
    static constexpr int kColumns = 11;
    struct Row {
        std::optional<qint64> banco, agencia;
        QString digitoAgencia;
        std::optional<qint64> conta;
        QString digitoConta;
        QDate data;
        Money valor;
        QString tipo, historico, documento;
        qint64 ordem;
    };
    struct Batch {
        Batch(db::Database& db, const QString& sql) : st(db, sql) {}
        db::BulkStatement st;
        std::vector<int> columns; // kColumns positions per row
        int saldo = -1, debito = -1, credito = -1;
    };

    std::unique_ptr<Batch> prepare(int rows) {
        const QStringList& names = sql::stagedColumns();
        Q_ASSERT(names.size() == kColumns);
        auto b = std::make_unique<Batch>(db_, sql::stagedInsertSql(table_, rows));
        for (int r = 0; r < rows; ++r)
            for (const QString& name : names)
                b->columns.push_back(b->st.indexOf(QStringLiteral("%1_%2").arg(name).arg(r)));
        b->saldo = b->st.indexOf(QStringLiteral("saldo_inicial"));
        b->debito = b->st.indexOf(QStringLiteral("total_debito"));
        b->credito = b->st.indexOf(QStringLiteral("total_credito"));
        return b;
    }

    // Binds the waiting rows to the batch's statement and runs it.
    void run(Batch& b) {
        db::BulkStatement& st = b.st;
        const int* at = b.columns.data();
        for (const Row& r : waiting_) {
            st.setInteger(at[0], r.banco);
            st.setInteger(at[1], r.agencia);
            st.setString(at[2], r.digitoAgencia);
            st.setInteger(at[3], r.conta);
            st.setString(at[4], r.digitoConta);
            st.setDate(at[5], r.data);
            st.setMoney(at[6], r.valor);
            st.setString(at[7], r.tipo);
            st.setString(at[8], r.historico);
            st.setString(at[9], r.documento);
            st.setInteger(at[10], r.ordem);
            at += kColumns;
        }
        st.setMoney(b.saldo, saldo_);
        st.setMoney(b.debito, debito_);
        st.setMoney(b.credito, credito_);
        st.execute();
        waiting_.clear();
    }

    db::Database& db_;
    QString table_;
    int rows_;
    std::unique_ptr<Batch> batch_;
    std::vector<Row> waiting_;
    StagedMovements* written_;
    Money saldo_, debito_, credito_;
    qint64 ordem_ = 0; // the row's place in the file
};

QString digit(const std::optional<QChar>& c) {
    return c ? QString(*c) : QString();
}

// Asks for the whole 2 MB pages inside [data, data + size) to be backed by huge pages where the
// system offers them on request. Memory fresh from the system is paged in on first touch, a
// fault per 4 KB page: for a file of tens of megabytes that costs more than parsing it.
void adviseHugePages(char* data, qint64 size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr quintptr huge = 2 * 1024 * 1024;
    const quintptr begin = (quintptr(data) + huge - 1) & ~(huge - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

// The file is read once, into memory of its own: the passes parse these bytes and posting
// stores them, whatever the path holds by then (so no mapping of the file).
QByteArray readWhole(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw StatementError::cannotOpen(path);
    const qint64 size = file.size();
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    adviseHugePages(bytes.data(), size);
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(qsizetype(got));
    // A file that grew while it was read is read to its end, as before.
    if (got == size)
        bytes += file.readAll();
    return bytes;
}

void tick(const Progress& progress, qint64 done, qint64 total) {
    if (progress && !progress(done, total))
        throw Cancelled();
}

} // namespace

ImportOutcome ImportOutcome::noData() {
    return {false, MessageKind::Information, ImportWords::noData(), false, Stop::NoData};
}

ImportOutcome ImportOutcome::invalidStructure(bool ofx) {
    return {false, MessageKind::Error,
            ofx ? ImportWords::invalidOfxStructure() : ImportWords::invalidStructure(), false,
            Stop::InvalidStructure};
}

ImportOutcome ImportOutcome::kindNotRegistered(const QString& code) {
    return {false, MessageKind::Error, ImportWords::kindNotRegistered(code), false,
            Stop::KindNotRegistered};
}

ImportOutcome ImportOutcome::reconciledDays(const QString& dias) {
    return {false, MessageKind::Warning, ImportWords::reconciledDays(dias), true,
            Stop::ReconciledDays};
}

QString checkImportInput(const QDate& from, const QDate& to, const QString& path) {
    if (to < from)
        return QStringLiteral("ATENÇÃO! A Data Inicial deve ser menor ou igual a Data Final. Por "
                              "favor verifique.");
    if (path.trimmed().isEmpty())
        return QStringLiteral("É necessário informar um arquivo para ser importado !");
    if (!QFileInfo::exists(path))
        return QStringLiteral("Arquivo Inexistente !");
    return QString();
}

ImportOutcome ImportRun::run(const ImportRequest& request, const Progress& progress,
                             const Progress& validation) {
    staging_.setChosenAccount(request.account.sequencialContaCorrente);
    try {
        if (request.layout == ImportLayout::Ofx)
            return runOfx(request, progress, validation);
        return runFixed(request, progress, validation);
    } catch (const std::exception& e) {
        // A file that cannot be read, a cancel or a database failure keeps nothing of the run.
        session_.abandon();
        if (isLockWaitTimeout(e))
            throw SessionBusy();
        throw;
    } catch (...) {
        session_.abandon();
        throw;
    }
}

ImportOutcome ImportRun::runFixed(const ImportRequest& request, const Progress& progress,
                                  const Progress& validation) {
    FixedLayout layout = FixedLayout::Cnab;
    ValidationWording wording = ValidationWording::forBank(request.account.codigoBanco);
    bool commitsRows = true;
    switch (request.layout) {
    case ImportLayout::Cnab237:
        layout = FixedLayout::Cnab237;
        wording = ValidationWording::cnab237();
        commitsRows = false;
        break;
    case ImportLayout::Cnab637:
        layout = FixedLayout::Cnab637;
        wording = ValidationWording::cnab637();
        break;
    case ImportLayout::Txt:
        layout = FixedLayout::Txt;
        commitsRows = false;
        break;
    default:
        break;
    }

    session_.beginRun();
    db::Database& db = staging_.db();
    const QByteArray bytes = readWhole(request.path);
    QBuffer buffer;
    buffer.setData(bytes);
    FixedWidthReader reader(layout);
    FileSummary summary;
    try {
        // First pass: the whole file must be read before the previous import is emptied.
        buffer.open(QIODevice::ReadOnly);
        summary = reader.read(buffer, request.period, nullptr);
        buffer.close();
    } catch (const StatementError& e) {
        session_.abandon();
        if (e.kind() == StatementError::Kind::InvalidStructure)
            return ImportOutcome::invalidStructure(false);
        throw;
    }

    staging_.LimpaTabelasTemporarias();
    staging_.setFileInconsistencies(damagedFileInconsistencies(summary.damage));
    std::optional<StagedMovements> written =
        staging_.gatherWrittenRows(std::size_t(summary.staged));
    {
        db::WithoutStatementSavepoints bulk(db);
        StagedInsert insert(db, staging_.movementsTable(), written ? &*written : nullptr);
        insert.setTotals(summary.saldoInicial, summary.totalDebito, summary.totalCredito);
        qint64 done = 0;
        tick(progress, 0, summary.staged);
        buffer.open(QIODevice::ReadOnly);
        reader.read(buffer, request.period, [&](const StagedMovement& m) {
            insert.insert(qint64(m.banco), qint64(m.agencia), digit(m.digitoAgencia),
                          qint64(m.conta), digit(m.digitoConta), m.dataLancamento, m.valor,
                          QString(m.tipo), m.historico, m.numeroDocumento);
            if (++done % 2000 == 0)
                tick(progress, done, summary.staged);
        });
        insert.flush();
        // The last count, unless the loop has just told it.
        if (done % 2000 != 0)
            tick(progress, done, summary.staged);
        // These layouts commit their staged rows; once at the end, so that a failure half-way
        // leaves nothing of this file staged.
        if (commitsRows)
            session_.keepWritten();
    }

    staging_.importedFile = bytes;
    staging_.reopenView(std::move(written));
    if (staging_.Q_TempExtratoBancario().isEmpty())
        return ImportOutcome::noData();
    staging_.ValidaMovimentosImportados(request.account.sequencialContaCorrente, wording,
                                        validation);
    return ImportOutcome::reviewed();
}

namespace {

// Q_FormatoConta: how the account's OFX files write the account and where their memos end.
struct OfxSettings {
    QString mask;
    int memoEnd = 0;
};

OfxSettings ofxSettings(db::Database& db, qint64 conta) {
    OfxSettings settings;
    db::Query q(db);
    q.sql().setLines(sql::ofxSettingsLines());
    q.param(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setInteger(conta);
    q.open();
    if (!q.eof()) {
        const db::Field& f = q.fieldByName(QStringLiteral("FORMATO_CONTA_ARQUIVO_OFX"));
        settings.mask = f.isNull() ? QString() : f.asString();
        settings.memoEnd =
            int(q.fieldByName(QStringLiteral("POSICAO_FINAL_TAG_MEMO_OFX")).asInteger());
    }
    return settings;
}

// The type ('C', 'D' or empty) of each movement kind, looked up once per code; nothing for a
// kind that is not registered.
class KindTypes {
public:
    explicit KindTypes(db::Database& db) : query_(db) { query_.sql().setText(sql::kindTypeSql()); }

    std::optional<QString> of(const QString& code) {
        if (auto it = known_.find(code); it != known_.end())
            return it->second;
        query_.close();
        query_.param(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).setString(code);
        query_.open();
        std::optional<QString> type;
        if (!query_.eof()) {
            const db::Field& f = query_.field(0);
            type = f.isNull() ? QString() : f.asString();
        }
        query_.close();
        known_.emplace(code, type);
        return type;
    }

private:
    db::Query query_;
    std::map<QString, std::optional<QString>> known_;
};

// The credit and debit totals of the period's items, or the first kind not registered.
struct OfxTotals {
    Money credito, debito;
    qint64 inPeriod = 0;
    QString missingKind;
};

// Which statements of the file are staged, by index.
using StagedStatements = std::vector<bool>;

OfxTotals ofxTotals(const TBankOfxReader& reader, const Period& period,
                    const StagedStatements& stagedStatements, KindTypes& kinds) {
    OfxTotals totals;
    for (int i = 0; i < reader.Count(); ++i) {
        const TOFXItem& item = *reader.Get(i);
        if (!stagedStatements[std::size_t(item.Statement)] || !period.contains(item.MovDate))
            continue;
        ++totals.inPeriod;
        const OfxKind k = ofxKind(item);
        const std::optional<QString> type = kinds.of(k.code);
        if (!type) {
            totals.missingKind = k.code;
            return totals;
        }
        if (*type == QLatin1String("C"))
            totals.credito += k.value;
        else if (*type == QLatin1String("D"))
            totals.debito += k.value;
    }
    return totals;
}

// The registered account the file names, as its rows are staged; what the file says when no
// account matches.
struct OfxAccount {
    qint64 bank = 0;
    std::optional<qint64> agencia, numeroConta;
    QString digitoAgencia, digitoConta;
    std::optional<qint64> sequencial; // the registered account found, if any
    QString accountId;                // as the file writes it

    // As the resolved staging view writes an account: number, "-" and digit.
    QString text() const {
        if (!numeroConta)
            return accountId;
        QString t = QString::number(*numeroConta);
        if (!digitoConta.isEmpty())
            t += QLatin1Char('-') + digitoConta;
        return t;
    }
};

void setOrNull(db::Param& p, db::FieldType type, const QString& text) {
    if (text.isEmpty()) {
        p.setDataType(type);
        p.clear();
    } else {
        p.setString(text);
    }
}

OfxAccount resolveOfxAccount(db::Database& db, const TOFXStatement& statement,
                             const ChosenAccount& chosen) {
    OfxAccount account;
    account.accountId = statement.AccountID;
    account.bank =
        statement.BankID != 0 ? statement.BankID : chosen.codigoBanco.trimmed().toLongLong();
    const OfxAccountKey key = splitOfxAccount(statement.AccountID, int(account.bank));
    db::Query q(db);
    q.sql().setText(sql::ofxAccountSql(db.dialect()));
    q.param(QStringLiteral("codigo_banco")).setInteger(account.bank);
    q.param(QStringLiteral("conta_escolhida")).setInteger(chosen.sequencialContaCorrente);
    db::Param& numero = q.param(QStringLiteral("numero_conta"));
    if (key.numero) {
        numero.setInteger(qint64(*key.numero));
    } else {
        numero.setDataType(db::FieldType::Integer);
        numero.clear();
    }
    setOrNull(q.param(QStringLiteral("digito_conta")), db::FieldType::String, key.digito);
    db::Param& agencia = q.param(QStringLiteral("sequencial_agencia"));
    if (chosen.sequencialAgencia > 0) {
        agencia.setInteger(qint64(chosen.sequencialAgencia));
    } else {
        agencia.setDataType(db::FieldType::Integer);
        agencia.clear();
    }
    setOrNull(q.param(QStringLiteral("agencia_conta")), db::FieldType::String, key.agenciaConta);
    q.open();
    if (!q.eof()) {
        account.agencia = q.fieldByName(QStringLiteral("codigo_agencia")).asInteger();
        const db::Field& da = q.fieldByName(QStringLiteral("digito_agencia"));
        account.digitoAgencia = da.isNull() ? QString() : da.asString();
        const db::Field& dc = q.fieldByName(QStringLiteral("digito_conta"));
        account.digitoConta = dc.isNull() ? QString() : dc.asString();
        account.numeroConta = q.fieldByName(QStringLiteral("numero_conta")).asInteger();
        account.sequencial = q.fieldByName(QStringLiteral("sequencial_conta_corrente")).asInteger();
    } else {
        if (key.numero)
            account.numeroConta = qint64(*key.numero);
        account.digitoConta = key.digito;
    }
    // A blank digit is stored as null.
    if (account.digitoAgencia.trimmed().isEmpty())
        account.digitoAgencia.clear();
    if (account.digitoConta.trimmed().isEmpty())
        account.digitoConta.clear();
    return account;
}

// The statements of the file that are staged: those of the chosen account with movements in
// the period, or, when there are none, every one (their movements are then logged as another
// account's, row by row).
StagedStatements chosenStatements(const TBankOfxReader& reader, const Period& period,
                                  const std::vector<OfxAccount>& accounts, qint64 chosen) {
    std::vector<bool> moves(accounts.size(), false);
    for (int i = 0; i < reader.Count(); ++i) {
        const TOFXItem& item = *reader.Get(i);
        if (period.contains(item.MovDate))
            moves[std::size_t(item.Statement)] = true;
    }
    StagedStatements staged(accounts.size(), false);
    bool any = false;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        staged[i] = moves[i] && accounts[i].sequencial == chosen;
        any = any || staged[i];
    }
    if (!any)
        staged.assign(accounts.size(), true);
    return staged;
}

// One entry for each statement of another account that has movements in the period: its
// movements are not staged, and the file cannot be posted as it is.
std::vector<Inconsistency> otherStatements(const TBankOfxReader& reader, const Period& period,
                                           const std::vector<OfxAccount>& accounts,
                                           const StagedStatements& staged) {
    std::vector<QDate> lastDay(accounts.size());
    for (int i = 0; i < reader.Count(); ++i) {
        const TOFXItem& item = *reader.Get(i);
        const auto s = std::size_t(item.Statement);
        if (!staged[s] && period.contains(item.MovDate) &&
            (!lastDay[s].isValid() || lastDay[s] < item.MovDate))
            lastDay[s] = item.MovDate;
    }
    std::vector<Inconsistency> found;
    for (std::size_t s = 0; s < accounts.size(); ++s) {
        if (!lastDay[s].isValid())
            continue;
        found.push_back({QStringLiteral("A Conta Corrente informada na tela é diferente da que "
                                        "está no arquivo (") +
                             accounts[s].text() + QStringLiteral(")!"),
                         QStringLiteral("O arquivo traz também o extrato desta conta: pedir "
                                        "ao banco um arquivo por conta corrente e importar "
                                        "cada um pela sua Conta Corrente. "),
                         QStringLiteral("C"), QString(), QString(), lastDay[s]});
    }
    return found;
}

// Stages the period's items of the staged statements, each with its statement's account and
// the totals of what is staged; returns how many.
qint64 stageOfx(db::Database& db, const QString& movements, StagedMovements* written,
                const TBankOfxReader& reader, const Period& period,
                const std::vector<OfxAccount>& accounts, const StagedStatements& statements,
                const OfxTotals& totals, KindTypes& kinds, const Progress& progress) {
    qint64 staged = 0;
    db::WithoutStatementSavepoints bulk(db);
    StagedInsert insert(db, movements, written);
    insert.setTotals(Money(), totals.debito < Money() ? -totals.debito : totals.debito,
                     totals.credito);
    tick(progress, 0, totals.inPeriod);
    for (int i = 0; i < reader.Count(); ++i) {
        const TOFXItem& item = *reader.Get(i);
        if (!statements[std::size_t(item.Statement)] || !period.contains(item.MovDate))
            continue;
        const OfxAccount& account = accounts[std::size_t(item.Statement)];
        const OfxKind k = ofxStagingKind(item);
        std::optional<QString> type = kinds.of(k.code);
        // A check with a positive amount is staged as "CH"; when that kind is not registered,
        // the check keeps the direction its "CHE" kind gave it.
        if (!type)
            type = kinds.of(ofxKind(item).code);
        insert.insert(account.bank, account.agencia, account.digitoAgencia, account.numeroConta,
                      account.digitoConta, item.MovDate, k.value < Money() ? -k.value : k.value,
                      type.value_or(QString()), item.Desc.toUpper().trimmed(),
                      ofxDocumentNumber(item));
        if (++staged % 2000 == 0)
            tick(progress, staged, totals.inPeriod);
    }
    insert.flush();
    if (staged % 2000 != 0)
        tick(progress, staged, totals.inPeriod);
    return staged;
}

} // namespace

ImportOutcome ImportRun::runOfx(const ImportRequest& request, const Progress& progress,
                                const Progress& validation) {
    session_.beginRun();
    db::Database& db = staging_.db();
    const qint64 conta = request.account.sequencialContaCorrente;

    const OfxSettings settings = ofxSettings(db, conta);
    TBankOfxReader reader;
    reader.setOFXFile(request.path);
    const QByteArray bytes = readWhole(request.path);
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.Process(buffer, settings.mask, settings.memoEnd);
    }

    // Each statement's account; only the chosen account's statements are staged.
    std::vector<OfxAccount> accounts;
    for (const TOFXStatement& statement : reader.Statements())
        accounts.push_back(resolveOfxAccount(db, statement, request.account));
    const StagedStatements stagedStatements =
        chosenStatements(reader, request.period, accounts, request.account.sequencialContaCorrente);

    // First pass: every kind must be registered; the totals of the period.
    KindTypes kinds(db);
    const OfxTotals totals = ofxTotals(reader, request.period, stagedStatements, kinds);
    if (!totals.missingKind.isEmpty()) {
        session_.abandon();
        return ImportOutcome::kindNotRegistered(totals.missingKind);
    }

    staging_.LimpaTabelasTemporarias();
    staging_.setFileInconsistencies(
        otherStatements(reader, request.period, accounts, stagedStatements));
    std::optional<StagedMovements> written =
        staging_.gatherWrittenRows(std::size_t(totals.inPeriod));
    const qint64 staged =
        stageOfx(db, staging_.movementsTable(), written ? &*written : nullptr, reader,
                 request.period, accounts, stagedStatements, totals, kinds, progress);
    // Each staged OFX row is committed; once at the end, so that a failure half-way leaves
    // nothing of this file staged.
    session_.keepWritten();

    staging_.importedFile = bytes;
    staging_.reopenView(std::move(written));
    if (staging_.Q_TempExtratoBancario().isEmpty()) {
        if (staged == 0)
            return ImportOutcome::noData();
        return ImportOutcome::invalidStructure(true);
    }
    staging_.validateRows(request.account.sequencialContaCorrente,
                          ValidationWording::forBank(request.account.codigoBanco, true),
                          validation);
    QString dias;
    if (staging_.LeDiasConciliados(dias)) {
        session_.abandon();
        return ImportOutcome::reconciledDays(dias);
    }
    staging_.checkLastDay();
    return ImportOutcome::reviewed();
}

} // namespace korva::import
