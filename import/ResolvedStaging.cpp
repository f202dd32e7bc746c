#include "import/ResolvedStaging.h"

#include "import/ImportSql.h"
#include "import/Staging.h"
#include "platform/core/Money.h"
#include "platform/db/Dialect.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QStringEncoder>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace korva::import {

namespace {

using OptInt = std::optional<qint64>;
using OptFloat = std::optional<double>;
// A text as the rows hold it: one copy of each distinct value (Texts), laid out as a cell holds
// a text (a 4-byte length, then the UTF-8 bytes), so that a row hands it over without a copy;
// null for a null.
using Text = const char*;

std::string_view view(Text t) {
    std::uint32_t n;
    std::memcpy(&n, t, sizeof n);
    return std::string_view(t + sizeof n, n);
}
QByteArrayView bytesOf(Text t) {
    const std::string_view v = view(t);
    return QByteArrayView(v.data(), qsizetype(v.size()));
}

OptInt integerOf(const db::Field& f) {
    return f.isNull() ? OptInt() : OptInt(f.asInteger());
}
OptFloat floatOf(const db::Field& f) {
    return f.isNull() ? OptFloat() : OptFloat(f.asFloat());
}

// One copy of every distinct text read, so that texts compare and hash as pointers. The
// characters live in large chunks and the table is open-addressed: a file's worth of distinct
// document numbers costs no allocation each.
class Texts {
public:
    Text of(const db::Field& f) {
        if (f.isNull())
            return nullptr;
        QByteArrayView bytes = f.textBytes();
        QByteArray converted;
        if (bytes.data() == nullptr) {
            converted = f.asString().toUtf8();
            bytes = converted;
        }
        return of(std::string_view(bytes.data(), std::size_t(bytes.size())));
    }

    // An empty text is a null, as the host database stores it; the bytes are those the
    // embedded engine's binding writes.
    Text of(QStringView v) {
        if (v.isEmpty())
            return nullptr;
        utf8_.resize(std::size_t(encoder_.requiredSpace(v.size())));
        const char* end = encoder_.appendToBuffer(utf8_.data(), v);
        return of(std::string_view(utf8_.data(), std::size_t(end - utf8_.data())));
    }

    Text of(std::string_view v) {
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = std::hash<std::string_view>()(v) & mask;; i = (i + 1) & mask) {
            if (slots_[i] == nullptr) {
                slots_[i] = store(v);
                ++count_;
                return slots_[i];
            }
            if (view(slots_[i]) == v)
                return slots_[i];
        }
    }

private:
    static constexpr std::size_t kChunk = 256 * 1024;

    Text store(std::string_view v) {
        const auto n = std::uint32_t(v.size());
        const std::size_t need = sizeof n + v.size();
        if (need > kChunk - used_) {
            chunks_.push_back(std::make_unique_for_overwrite<char[]>(std::max(kChunk, need)));
            used_ = 0;
        }
        char* at = chunks_.back().get() + used_;
        std::memcpy(at, &n, sizeof n);
        std::copy(v.begin(), v.end(), at + sizeof n);
        used_ += need;
        return at;
    }

    void grow() {
        std::vector<Text> old(std::max<std::size_t>(1024, slots_.size() * 2), nullptr);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (Text t : old) {
            if (t == nullptr)
                continue;
            std::size_t i = std::hash<std::string_view>()(view(t)) & mask;
            while (slots_[i] != nullptr)
                i = (i + 1) & mask;
            slots_[i] = t;
        }
    }

    std::vector<Text> slots_;
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t used_ = kChunk;
    std::size_t count_ = 0;
    std::string utf8_; // the last text converted
    QStringEncoder encoder_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

size_t mix(size_t seed, size_t h) {
    return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}
size_t hashOf(Text v) {
    return std::hash<Text>()(v);
}
size_t hashOf(const OptInt& v) {
    return v ? std::hash<qint64>()(*v) : 0x2545f4;
}
size_t hashOf(const OptFloat& v) {
    // 0.0 and -0.0 are one value to a grouping.
    return v ? std::hash<double>()(*v == 0 ? 0.0 : *v) : 0x9e3779;
}
size_t hashOf(qint64 v) {
    return std::hash<qint64>()(v);
}
template <typename... T> size_t hashAll(const T&... values) {
    size_t h = 0;
    ((h = mix(h, hashOf(values))), ...);
    return h;
}

// The account a movement names, as the file writes it.
struct AccountKey {
    OptInt banco;
    OptInt agencia;
    Text digitoAgencia;
    OptInt conta;
    Text digitoConta;
    bool operator==(const AccountKey&) const = default;
};
struct AccountKeyHash {
    size_t operator()(const AccountKey& k) const {
        return hashAll(k.banco, k.agencia, k.digitoAgencia, k.conta, k.digitoConta);
    }
};

// The columns a file usually writes alike on every movement: its account and its totals.
struct Context {
    AccountKey account;
    OptFloat saldoInicial;
    OptFloat totalDebito;
    OptFloat totalCredito;
    bool operator==(const Context&) const = default;
};
struct ContextHash {
    size_t operator()(const Context& c) const {
        return mix(AccountKeyHash()(c.account),
                   hashAll(c.saldoInicial, c.totalDebito, c.totalCredito));
    }
};

// What tells one shown movement from another: every staged column but the amount and the file
// position, with the history in capitals; nulls are equal to each other, as in a grouping. The
// context is kept once per distinct value, so that it compares and hashes as a pointer and a
// file's worth of movements stays small.
struct MovementKey {
    Text documento;
    qint64 dia; // Julian day; the least number for a null
    Text historico;
    Text tipo;
    const Context* context;

    bool operator==(const MovementKey&) const = default;
};

struct MovementKeyHash {
    size_t operator()(const MovementKey& k) const {
        return mix(std::hash<const Context*>()(k.context),
                   hashAll(k.documento, k.dia, k.historico, k.tipo));
    }
};

struct Movement {
    MovementKey key;
    std::optional<Money> valor; // null when every staged amount of it is null
    OptInt ordem;               // the first file position
};

// A mapping is looked up by bank, history and direction.
struct MappingKey {
    OptInt banco;
    Text historico;
    Text tipo;
    bool operator==(const MappingKey&) const = default;
};
struct MappingKeyHash {
    size_t operator()(const MappingKey& k) const { return hashAll(k.banco, k.historico, k.tipo); }
};

// Where a mapping leads. A movement with no usable mapping leads nowhere: every code null.
struct Mapping {
    OptInt codigoHistoricoBancario;
    Text codigoEspecieMovimento = nullptr;
    OptInt codigoObjetoCusto;
    OptInt codigoEmpenho;
    Text tipoEspecieMovimento = nullptr;
    Text contaDebitoCredito = nullptr;
};

// One mapping that matches a bank, history and direction, with what ranks it against the others.
struct Candidate {
    Mapping mapping;
    bool exact = false;
    qint64 length = 0;   // of the mapping's text
    qint64 id = 0;       // id_historico_conciliacao_extrato
    bool usable = false; // its kind has no type or the movement's
};

// The one mapping a movement is resolved by: among the usable ones, an exact mapping before a
// prefix mapping, the longest prefix first, and between equals the one registered first (the
// lowest id). Several matches never multiply a movement.
bool ranksBefore(const Candidate& a, const Candidate& b) {
    if (a.usable != b.usable)
        return a.usable;
    if (a.exact != b.exact)
        return a.exact;
    if (a.length != b.length)
        return a.length > b.length;
    return a.id < b.id;
}

struct Account {
    OptInt sequencialAgencia;
    OptInt sequencialContaCorrente;
};

// What the registry holds for one account of the file, and how the view writes it.
struct AccountInfo {
    std::vector<Account> matches; // none found: one without agency and account
    Text agenciaText = nullptr;
    Text contaText = nullptr;
};

// One shown row: a movement, one mapping of it and one account it names, with its sort key.
struct Shown {
    qint64 conta; // sequencial_conta_corrente; none sorts last
    qint64 dia;
    qint64 ordem;  // none sorts first
    qint64 codigo; // codigo_historico_bancario; none sorts first
    int movement;
    const Mapping* mapping;
    const AccountInfo* account;
    const Account* match;
};

// The distinct keys of the movements as a list of rows the statement carries, when they are
// few (the usual file: a handful of histories, one account); many are read from the table.
constexpr std::size_t kKeysInStatement = 200;

QString valuesList(std::size_t rows, int columns) {
    QString text = QStringLiteral("VALUES ");
    for (std::size_t r = 0; r < rows; ++r) {
        text += r == 0 ? QStringLiteral("(") : QStringLiteral(", (");
        for (int c = 0; c < columns; ++c)
            text += QStringLiteral("%1:k%2_%3")
                        .arg(c == 0 ? QString() : QStringLiteral(", "))
                        .arg(r)
                        .arg(c);
        text += QLatin1Char(')');
    }
    return text;
}

void bindKey(db::Query& q, std::size_t row, int column, const OptInt& v) {
    db::Param& p = q.param(QStringLiteral("k%1_%2").arg(row).arg(column));
    if (v) {
        p.setInteger(*v);
    } else {
        p.setDataType(db::FieldType::Integer);
        p.clear();
    }
}
void bindKey(db::Query& q, std::size_t row, int column, Text v) {
    db::Param& p = q.param(QStringLiteral("k%1_%2").arg(row).arg(column));
    p.setDataType(db::FieldType::String);
    if (v)
        p.setValue(QString::fromUtf8(bytesOf(v)));
    else
        p.clear();
}
// The values of one row of keys, in column order.
template <typename... T> void bindKeys(db::Query& q, std::size_t row, const T&... values) {
    int column = 0;
    (bindKey(q, row, column++, values), ...);
}

// A number with its digit after a dash, as the bank writes it.
Text withDigit(Texts& texts, const OptInt& number, Text digit) {
    if (!number)
        return nullptr;
    QByteArray text = QByteArray::number(*number);
    if (digit)
        text += '-' + bytesOf(digit).toByteArray();
    return texts.of(std::string_view(text.constData(), std::size_t(text.size())));
}

// A cell's value, as the columns read it from a row.
void setText(db::Cell& c, Text v) {
    if (v) {
        c.text = v;
        c.kind = db::CellKind::Text;
    } else {
        c.kind = db::CellKind::Null;
    }
}
// A direction as words: "D" and "C" spelled out, any other as it is.
void setDirection(db::Cell& c, Text v) {
    static const auto prefixed = [](const QString& word) {
        const QByteArray utf8 = word.toUtf8();
        const auto n = std::uint32_t(utf8.size());
        std::string out(sizeof n, '\0');
        std::memcpy(out.data(), &n, sizeof n);
        return out + utf8.toStdString();
    };
    static const std::string debit = prefixed(QStringLiteral("Débito"));
    static const std::string credit = prefixed(QStringLiteral("Crédito"));
    if (v && view(v) == "D")
        setText(c, debit.data());
    else if (v && view(v) == "C")
        setText(c, credit.data());
    else
        setText(c, v);
}
void setInteger(db::Cell& c, const OptInt& v) {
    if (v) {
        c.i = *v;
        c.kind = db::CellKind::Integer;
    } else {
        c.kind = db::CellKind::Null;
    }
}
void setFloat(db::Cell& c, const OptFloat& v) {
    if (v) {
        c.d = *v;
        c.kind = db::CellKind::Float;
    } else {
        c.kind = db::CellKind::Null;
    }
}

constexpr qint64 kNone = std::numeric_limits<qint64>::min();

// A text in capitals as the SQLite connection's UPPER gives it: ASCII letters directly, any
// other text through Qt's case rules.
std::string upperCase(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; })) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        return out;
    }
    const QByteArray out =
        QString::fromUtf8(text.data(), qsizetype(text.size())).toUpper().toUtf8();
    return std::string(out.constData(), std::size_t(out.size()));
}

// One shown row as the columns read it.
struct RowView {
    const Shown& shown;
    const Movement& movement;
    const OptFloat& creditTotal;
    const OptFloat& debitTotal;

    const MovementKey& key() const { return movement.key; }
    const Context& context() const { return *movement.key.context; }
    const Mapping& mapping() const { return *shown.mapping; }
};

// The view's columns, each with how it reads a shown row: the one description of both the
// columns the query sees and the values of a row, so that the two cannot drift apart.
struct ColumnSpec {
    QStringView name;
    db::FieldType type;
    int size;
    void (*read)(const RowView& r, db::Cell& c);
};

using T = db::FieldType;
const ColumnSpec kColumns[] = {
    {u"banco", T::Integer, 0,
     [](const RowView& r, db::Cell& c) {
         setInteger(c, r.context().account.banco);
     }},
    {u"agencia", T::String, 0,
     [](const RowView& r, db::Cell& c) {
         setText(c, r.shown.account->agenciaText);
     }},
    {u"conta", T::String, 0,
     [](const RowView& r, db::Cell& c) {
         setText(c, r.shown.account->contaText);
     }},
    {u"saldo_inicial", T::Float, 0,
     [](const RowView& r, db::Cell& c) {
         setFloat(c, r.context().saldoInicial);
     }},
    {u"total_debito", T::Float, 0,
     [](const RowView& r, db::Cell& c) {
         setFloat(c, r.context().totalDebito);
     }},
    {u"total_credito", T::Float, 0,
     [](const RowView& r, db::Cell& c) {
         setFloat(c, r.context().totalCredito);
     }},
    {u"sequencial_agencia", T::Integer, 0,
     [](const RowView& r, db::Cell& c) {
         setInteger(c, r.shown.match->sequencialAgencia);
     }},
    {u"sequencial_conta_corrente", T::Integer, 0,
     [](const RowView& r, db::Cell& c) {
         setInteger(c, r.shown.match->sequencialContaCorrente);
     }},
    {u"data_lancamento", T::Date, 0,
     [](const RowView& r, db::Cell& c) {
         if (r.key().dia == kNone) {
             c.kind = db::CellKind::Null;
         } else {
             c.i = r.key().dia;
             c.kind = db::CellKind::Date;
         }
     }},
    {u"numero_documento", T::String, 255,
     [](const RowView& r, db::Cell& c) {
         setText(c, r.key().documento);
     }},
    {u"tipo", T::String, 1,
     [](const RowView& r, db::Cell& c) {
         setText(c, r.key().tipo);
     }},
    {u"valor", T::Float, 0,
     [](const RowView& r, db::Cell& c) {
         setFloat(c, r.movement.valor ? OptFloat(r.movement.valor->toDouble()) : OptFloat());
     }},
    {u"desc_tipo", T::String, 0,
     [](const RowView& r, db::Cell& c) {
         setDirection(c, r.key().tipo);
     }},
    {u"historico", T::String, 0,
     [](const RowView& r, db::Cell& c) {
         setText(c, r.key().historico);
     }},
    {u"codigo_historico_bancario", T::Integer, 0,
     [](const RowView& r, db::Cell& c) {
         setInteger(c, r.mapping().codigoHistoricoBancario);
     }},
    {u"codigo_especie_movimento", T::String, 0,
     [](const RowView& r, db::Cell& c) {
         setText(c, r.mapping().codigoEspecieMovimento);
     }},
    {u"codigo_objeto_custo", T::Integer, 0,
     [](const RowView& r, db::Cell& c) {
         setInteger(c, r.mapping().codigoObjetoCusto);
     }},
    {u"codigo_empenho", T::Integer, 0,
     [](const RowView& r, db::Cell& c) {
         setInteger(c, r.mapping().codigoEmpenho);
     }},
    {u"tipo_especie_movimento", T::String, 0,
     [](const RowView& r, db::Cell& c) {
         setText(c, r.mapping().tipoEspecieMovimento);
     }},
    {u"desc_tipo_especie_movimento", T::String, 0,
     [](const RowView& r, db::Cell& c) {
         setDirection(c, r.mapping().tipoEspecieMovimento);
     }},
    {u"ContaDebitoCredito", T::String, 0,
     [](const RowView& r, db::Cell& c) {
         setText(c, r.mapping().contaDebitoCredito);
     }},
    {u"total_credito_importado", T::Float, 0,
     [](const RowView& r, db::Cell& c) {
         setFloat(c, r.creditTotal);
     }},
    {u"total_debito_importado", T::Float, 0,
     [](const RowView& r, db::Cell& c) {
         setFloat(c, r.debitTotal);
     }},
    {u"ordem", T::Integer, 0,
     [](const RowView& r, db::Cell& c) {
         setInteger(c, r.movement.ordem);
     }},
};
constexpr std::size_t kColumnCount = std::size(kColumns);

// A cell of a row copied into a query's store.
void store(db::CellStore& cells, std::size_t at, const db::Cell& c) {
    switch (c.kind) {
    case db::CellKind::Integer:
        cells.setInteger(at, c.i);
        break;
    case db::CellKind::Float:
        cells.setFloat(at, c.d);
        break;
    case db::CellKind::Date:
        cells.setDate(at, QDate::fromJulianDay(c.i));
        break;
    case db::CellKind::Text:
        cells.setText(at, db::CellStore::textBytes(c));
        break;
    default:
        cells.setNull(at);
    }
}

} // namespace

// The movements grouped by key, built row by row from whatever gives the staged rows.
struct StagedMovements::Groups {
    Groups(std::size_t expected, bool upperHere) : upperHere_(upperHere) {
        std::size_t size = 1024;
        while (size < expected * 2)
            size *= 2;
        positions_.assign(size, -1);
        movements.reserve(expected);
    }

    // One staged row; `historico` as stored (put in capitals here when the engine did not).
    void add(Text documento, qint64 dia, Text historico, Text tipo, const Context& context,
             const OptInt& ordem, const std::optional<Money>& valor) {
        if (lastContext_ == nullptr || !(*lastContext_ == context)) {
            const auto [it, added] = contextIndex_.try_emplace(context, nullptr);
            if (added)
                it->second = &contexts.emplace_back(context);
            lastContext_ = it->second;
        }
        const MovementKey key{documento, dia, capitalsOf(historico), tipo, lastContext_};
        if ((movements.size() + 1) * 2 > positions_.size()) {
            // More rows than expected: a bigger table, filled again.
            positions_.assign(positions_.size() * 2, -1);
            for (std::size_t i = 0; i < movements.size(); ++i)
                slotOf(movements[i].key) = int(i);
        }
        int& slot = slotOf(key);
        const bool added = slot < 0;
        if (added) {
            slot = int(movements.size());
            movements.push_back({key, std::nullopt, ordem});
        }
        Movement& m = movements[std::size_t(slot)];
        if (!added && ordem && (!m.ordem || *ordem < *m.ordem))
            m.ordem = ordem;
        if (valor)
            m.valor = m.valor.value_or(Money()) + *valor;
    }

    // The file's credit and debit totals, once every row was added.
    void finish() {
        std::optional<Money> credit, debit;
        for (const Movement& m : movements) {
            if (!m.valor || !m.key.tipo)
                continue;
            if (view(m.key.tipo) == "C")
                credit = credit.value_or(Money()) + *m.valor;
            else if (view(m.key.tipo) == "D")
                debit = debit.value_or(Money()) + *m.valor;
        }
        creditTotal = credit ? OptFloat(credit->toDouble()) : OptFloat();
        debitTotal = debit ? OptFloat(debit->toDouble()) : OptFloat();
    }

    Texts texts;
    std::vector<Movement> movements;
    std::deque<Context> contexts; // stays where it is as it grows
    OptFloat creditTotal;
    OptFloat debitTotal;

private:
    // Movements by key: an open-addressed table of positions in `movements`.
    int& slotOf(const MovementKey& key) {
        const std::size_t mask = positions_.size() - 1;
        for (std::size_t i = MovementKeyHash()(key) & mask;; i = (i + 1) & mask)
            if (positions_[i] < 0 || movements[std::size_t(positions_[i])].key == key)
                return positions_[i];
    }

    // Once per distinct text.
    Text capitalsOf(Text raw) {
        if (!upperHere_ || raw == nullptr)
            return raw;
        const auto [it, added] = capitals_.try_emplace(raw, nullptr);
        if (added)
            it->second = texts.of(upperCase(view(raw)));
        return it->second;
    }

    const bool upperHere_;
    std::vector<int> positions_;
    std::unordered_map<Context, const Context*, ContextHash> contextIndex_;
    const Context* lastContext_ = nullptr;
    std::unordered_map<Text, Text> capitals_;
};

StagedMovements::StagedMovements(std::size_t expected)
    : groups_(std::make_unique<Groups>(expected, true)) {}
StagedMovements::StagedMovements(StagedMovements&&) noexcept = default;
StagedMovements& StagedMovements::operator=(StagedMovements&&) noexcept = default;
StagedMovements::~StagedMovements() = default;

void StagedMovements::add(const StagedValues& r) {
    Texts& texts = groups_->texts;
    const Context context{
        {r.banco, r.agencia, texts.of(r.digitoAgencia), r.conta, texts.of(r.digitoConta)},
        r.saldoInicial.toDouble(),
        r.totalDebito.toDouble(),
        r.totalCredito.toDouble()};
    groups_->add(texts.of(r.numeroDocumento),
                 r.dataLancamento.isValid() ? r.dataLancamento.toJulianDay() : kNone,
                 texts.of(r.historico), texts.of(r.tipo), context, r.ordem, r.valor);
}

std::unique_ptr<StagedMovements::Groups> StagedMovements::takeGroups() {
    return std::move(groups_);
}

namespace {

using Groups = StagedMovements::Groups;

// The rows stay here once built and the query reads them in place: most of a row's values are
// shared with other rows (the account, the mapping, the texts), and a copy of every cell of
// every row would cost more fresh memory than the rows themselves.
class ResolvedStagingRows : public ResolvedStaging {
public:
    ResolvedStagingRows(db::Database& db, const QString& table) : db_(db), table_(table) {
        for (const ColumnSpec& c : kColumns)
            columns_.push_back({c.name.toString(), c.type, c.size});
    }

    const std::vector<Column>& columns() const override { return columns_; }

    void run() override {
        release();
        if (taken_)
            groups_ = std::move(taken_);
        else
            readMovements();
        groups_->finish();
        readMappings();
        readAccounts();
        arrange();
    }

    void takeOnce(StagedMovements written) override { taken_ = written.takeGroups(); }
    void dropTaken() override { taken_.reset(); }
    void preferAccount(qint64 conta) override { preferred_ = conta; }

    bool keepsRows() const override { return true; }
    std::size_t rowCount() const override { return shown_.size(); }

    void readCell(std::size_t row, std::size_t column, db::Cell& cell) const override {
        const Shown& s = shown_[row];
        kColumns[column].read(RowView{s, groups_->movements[std::size_t(s.movement)],
                                      groups_->creditTotal, groups_->debitTotal},
                              cell);
    }

    // A forward-only reading: row by row into the query's one row of cells.
    bool next(db::CellStore& cells, std::size_t at) override {
        if (next_ >= shown_.size()) {
            // Every row was handed over: the query holds them now.
            release();
            return false;
        }
        const std::size_t row = next_++;
        for (std::size_t column = 0; column < kColumnCount; ++column) {
            db::Cell c;
            readCell(row, column, c);
            store(cells, at + column, c);
        }
        return true;
    }

    void release() override {
        shown_ = {};
        mappings_ = {};
        accounts_ = {};
        groups_.reset();
        next_ = 0;
    }

private:
    void readMovements() {
        db::Query count(db_);
        count.sql().setText(sql::rowCountSql(table_));
        count.open();
        const auto rows = std::size_t(std::max<qint64>(0, count.field(0).asInteger()));
        count.close();
        // Where the engine's UPPER is dear per row, the history is put in capitals here, once
        // per distinct text, the way the connection's UPPER does it.
        const bool upperHere = !db_.dialect().cheapUpper();
        groups_ = std::make_unique<Groups>(rows, upperHere);
        Groups& g = *groups_;
        Texts& texts = g.texts;
        db::Query q(db_);
        q.sql().setText(sql::stagedMovementsSql(table_, !upperHere));
        q.setUniDirectional(true);
        q.open();
        const db::Field* f[14];
        for (int i = 0; i < 14; ++i)
            f[i] = &q.field(i);
        for (; !q.eof(); q.next()) {
            const QDate day = dateOf(*f[1]);
            const Context context{{integerOf(*f[4]), integerOf(*f[5]), texts.of(*f[6]),
                                   integerOf(*f[7]), texts.of(*f[8])},
                                  floatOf(*f[9]),
                                  floatOf(*f[10]),
                                  floatOf(*f[11])};
            g.add(texts.of(*f[0]), day.isValid() ? day.toJulianDay() : kNone, texts.of(*f[2]),
                  texts.of(*f[3]), context, integerOf(*f[13]),
                  f[12]->isNull() ? std::nullopt : std::optional<Money>(f[12]->asMoney()));
        }
    }

    // The distinct keys of the movements, in order of first appearance; none when there are
    // more than a statement carries.
    template <typename Key, typename Hash, typename KeyOf>
    std::vector<Key> fewKeys(KeyOf keyOf) const {
        std::vector<Key> keys;
        std::unordered_set<Key, Hash> seen;
        for (const Movement& m : groups_->movements) {
            Key key = keyOf(m.key);
            if (seen.insert(key).second) {
                if (seen.size() > kKeysInStatement)
                    return {};
                keys.push_back(std::move(key));
            }
        }
        return keys;
    }

    void readMappings() {
        const std::vector<MappingKey> keys =
            fewKeys<MappingKey, MappingKeyHash>([](const MovementKey& k) {
                return MappingKey{k.context->account.banco, k.historico, k.tipo};
            });
        db::Query q(db_);
        if (keys.empty()) {
            q.sql().setText(sql::mappingSql(sql::stagedMappingKeysSql(table_)));
        } else {
            q.sql().setText(sql::mappingSql(valuesList(keys.size(), 3)));
            for (std::size_t r = 0; r < keys.size(); ++r)
                bindKeys(q, r, keys[r].banco, keys[r].historico, keys[r].tipo);
        }
        q.open();
        // The best mapping of each key, kept as it is read.
        std::unordered_map<MappingKey, Candidate, MappingKeyHash> best;
        for (q.first(); !q.eof(); q.next()) {
            const MappingKey key{integerOf(q.field(0)), groups_->texts.of(q.field(1)),
                                 groups_->texts.of(q.field(2))};
            Candidate c{{integerOf(q.field(6)), groups_->texts.of(q.field(7)),
                         integerOf(q.field(8)), integerOf(q.field(9)),
                         groups_->texts.of(q.field(10)), groups_->texts.of(q.field(11))},
                        q.field(3).asInteger() == 0,
                        q.field(4).asInteger(),
                        q.field(5).asInteger(),
                        q.field(12).asInteger() == 1};
            const auto [it, added] = best.try_emplace(key, c);
            if (!added && ranksBefore(c, it->second))
                it->second = c;
        }
        // A movement whose every mapping leads to a kind of the other direction has no usable
        // history: it is shown, checked and refused like an unmapped one, never dropped.
        for (auto& [key, c] : best)
            mappings_.emplace(key, c.usable ? c.mapping : Mapping());
    }

    void readAccounts() {
        const std::vector<AccountKey> keys = fewKeys<AccountKey, AccountKeyHash>(
            [](const MovementKey& k) { return k.context->account; });
        db::Query q(db_);
        if (keys.empty()) {
            q.sql().setText(sql::accountSql(sql::stagedAccountKeysSql(table_)));
        } else {
            q.sql().setText(sql::accountSql(valuesList(keys.size(), 5)));
            for (std::size_t r = 0; r < keys.size(); ++r) {
                const AccountKey& k = keys[r];
                bindKeys(q, r, k.banco, k.agencia, k.digitoAgencia, k.conta, k.digitoConta);
            }
        }
        q.open();
        std::unordered_map<AccountKey, std::vector<bool>, AccountKeyHash> active;
        for (q.first(); !q.eof(); q.next()) {
            AccountKey key{integerOf(q.field(0)), integerOf(q.field(1)),
                           groups_->texts.of(q.field(2)), integerOf(q.field(3)),
                           groups_->texts.of(q.field(4))};
            accounts_[key].matches.push_back({integerOf(q.field(5)), integerOf(q.field(6))});
            active[key].push_back(!q.field(7).isNull() &&
                                  q.field(7).asString() != QLatin1String("N"));
        }
        for (auto& [key, info] : accounts_)
            keepBestMatches(info.matches, active[key]);
    }

    // An account of the file that the registry holds more than once is the chosen account when
    // that is one of them; otherwise the active ones, or the ones found at all, are kept. An
    // inactive twin never makes the chosen account's movements those of another account.
    void keepBestMatches(std::vector<Account>& matches, const std::vector<bool>& active) const {
        if (matches.size() < 2)
            return;
        std::vector<int> rank(matches.size());
        for (std::size_t i = 0; i < matches.size(); ++i) {
            const OptInt& seq = matches[i].sequencialContaCorrente;
            rank[i] = !seq ? 3 : preferred_ && *seq == *preferred_ ? 0 : active[i] ? 1 : 2;
        }
        const int best = *std::min_element(rank.begin(), rank.end());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < matches.size(); ++i) {
            if (rank[i] == best)
                matches[kept++] = matches[i];
        }
        matches.resize(kept);
    }

    // Every movement once per account it names, with its one mapping (or none), ordered by account
    // (none last), day, file position and history code (none first).
    void arrange() {
        shown_.reserve(groups_->movements.size());
        const AccountKey* lastKey = nullptr;
        AccountInfo* info = nullptr;
        for (std::size_t i = 0; i < groups_->movements.size(); ++i) {
            const MovementKey& k = groups_->movements[i].key;
            const auto mapped =
                mappings_.find(MappingKey{k.context->account.banco, k.historico, k.tipo});
            const Mapping* p = mapped == mappings_.end() ? &unmapped_ : &mapped->second;
            const AccountKey& key = k.context->account;
            if (!lastKey || !(*lastKey == key)) {
                const auto [it, added] = accounts_.try_emplace(key);
                lastKey = &it->first;
                info = &it->second;
                if (info->matches.empty())
                    info->matches.push_back({});
                if (!info->agenciaText && !info->contaText) {
                    info->agenciaText = withDigit(groups_->texts, key.agencia, key.digitoAgencia);
                    info->contaText = withDigit(groups_->texts, key.conta, key.digitoConta);
                }
            }
            const Movement& m = groups_->movements[i];
            for (const Account& a : info->matches)
                shown_.push_back({a.sequencialContaCorrente.value_or(kNone), k.dia,
                                  m.ordem.value_or(kNone),
                                  p->codigoHistoricoBancario.value_or(kNone), int(i), p, info, &a});
        }
        // Equal keys keep the order the rows were added in (movement, then its accounts in
        // the order found), so that a sort in place, without a stable sort's buffer, will do.
        std::sort(shown_.begin(), shown_.end(), [](const Shown& x, const Shown& y) {
            if (x.conta != y.conta)
                return y.conta == kNone || (x.conta != kNone && x.conta < y.conta);
            if (x.dia != y.dia)
                return x.dia < y.dia;
            if (x.ordem != y.ordem)
                return x.ordem < y.ordem;
            if (x.codigo != y.codigo)
                return x.codigo < y.codigo;
            if (x.movement != y.movement)
                return x.movement < y.movement;
            return std::less<const Account*>()(x.match, y.match);
        });
    }

    db::Database& db_;
    const QString table_;
    std::vector<Column> columns_;
    std::unordered_map<MappingKey, Mapping, MappingKeyHash> mappings_;
    const Mapping unmapped_{};
    std::unordered_map<AccountKey, AccountInfo, AccountKeyHash> accounts_;
    std::unique_ptr<Groups> groups_;
    std::unique_ptr<Groups> taken_; // handed over for the next build
    std::vector<Shown> shown_;
    std::size_t next_ = 0;
    std::optional<qint64> preferred_;
};

} // namespace

std::shared_ptr<ResolvedStaging> resolvedStagingRows(db::Database& db, const QString& movements) {
    return std::make_shared<ResolvedStagingRows>(db, movements);
}

} // namespace korva::import
