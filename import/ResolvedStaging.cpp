#include "import/ResolvedStaging.h"

#include "import/Staging.h"
#include "platform/core/Money.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace korva::import {

namespace {

using OptText = std::optional<QString>;
using OptInt = std::optional<qint64>;
using OptFloat = std::optional<double>;

OptText textOf(const db::Field& f) {
    return f.isNull() ? OptText() : OptText(f.asString());
}
OptInt integerOf(const db::Field& f) {
    return f.isNull() ? OptInt() : OptInt(f.asInteger());
}
OptFloat floatOf(const db::Field& f) {
    return f.isNull() ? OptFloat() : OptFloat(f.asFloat());
}

size_t mix(size_t seed, size_t h) {
    return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}
size_t hashOf(const OptText& v) {
    return v ? qHash(*v) : 0x51ed27;
}
size_t hashOf(const OptInt& v) {
    return v ? std::hash<qint64>()(*v) : 0x2545f4;
}
size_t hashOf(const OptFloat& v) {
    // 0.0 and -0.0 are one value to a grouping.
    return v ? std::hash<double>()(*v == 0 ? 0.0 : *v) : 0x9e3779;
}

// What tells one shown movement from another: every staged column but the amount and the file
// position, with the history in capitals; nulls are equal to each other, as in a grouping.
struct MovementKey {
    OptText documento;
    QDate dia; // invalid: null
    OptText historico;
    OptText tipo;
    OptInt banco;
    OptInt agencia;
    OptText digitoAgencia;
    OptInt conta;
    OptText digitoConta;
    OptFloat saldoInicial;
    OptFloat totalDebito;
    OptFloat totalCredito;

    bool operator==(const MovementKey&) const = default;
};

struct MovementKeyHash {
    size_t operator()(const MovementKey& k) const {
        size_t h = hashOf(k.documento);
        h = mix(h, k.dia.isValid() ? std::hash<qint64>()(k.dia.toJulianDay()) : 0);
        h = mix(h, hashOf(k.historico));
        h = mix(h, hashOf(k.tipo));
        h = mix(h, hashOf(k.banco));
        h = mix(h, hashOf(k.agencia));
        h = mix(h, hashOf(k.digitoAgencia));
        h = mix(h, hashOf(k.conta));
        h = mix(h, hashOf(k.digitoConta));
        h = mix(h, hashOf(k.saldoInicial));
        h = mix(h, hashOf(k.totalDebito));
        return mix(h, hashOf(k.totalCredito));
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
    OptText historico;
    OptText tipo;
    bool operator==(const MappingKey&) const = default;
};
struct MappingKeyHash {
    size_t operator()(const MappingKey& k) const {
        return mix(mix(hashOf(k.banco), hashOf(k.historico)), hashOf(k.tipo));
    }
};

// Where a mapping leads; `vezes` mappings of the bank lead to the same codes.
struct Mapping {
    OptInt codigoHistoricoBancario;
    OptText codigoEspecieMovimento;
    OptInt codigoObjetoCusto;
    OptInt codigoEmpenho;
    OptText tipoEspecieMovimento;
    OptText contaDebitoCredito;
    qint64 vezes = 1;
};

struct AccountKey {
    OptInt banco;
    OptInt agencia;
    OptText digitoAgencia;
    OptInt conta;
    OptText digitoConta;
    bool operator==(const AccountKey&) const = default;
};
struct AccountKeyHash {
    size_t operator()(const AccountKey& k) const {
        size_t h = mix(hashOf(k.banco), hashOf(k.agencia));
        h = mix(h, hashOf(k.digitoAgencia));
        h = mix(h, hashOf(k.conta));
        return mix(h, hashOf(k.digitoConta));
    }
};

struct Account {
    OptInt sequencialAgencia;
    OptInt sequencialContaCorrente;
};

// One shown row: a movement, one mapping of it and one account it names.
struct Shown {
    int movement;
    const Mapping* mapping;
    const Account* account;
};

// The mappings of every distinct bank, history and direction staged. A mapping matches a
// history exactly (form 0) or as its beginning (form 1, only when no exact mapping of the bank
// holds the text, active or not); a history no active mapping matches so is shown unmatched,
// never dropped. Mappings leading to the same codes are counted, not repeated.
QString mappingSql(const QString& movements) {
    const QString active =
        QStringLiteral("h.codigo_banco = k.banco AND COALESCE(h.atualiza_extrato, 1) = 1");
    const QString exact = QStringLiteral(
        "h.forma_busca_hist_bancario = 0 AND h.historico_correspondente = k.historico");
    const QString prefix = QStringLiteral(
        "h.forma_busca_hist_bancario = 1 AND h.historico_correspondente IS NOT NULL AND "
        "SUBSTR(k.historico, 1, LENGTH(h.historico_correspondente)) = "
        "h.historico_correspondente");
    const QString noExact =
        QStringLiteral("NOT EXISTS (SELECT 1 FROM korva_fin.historico_conciliacao_extrato x"
                       " WHERE x.codigo_banco = k.banco AND x.forma_busca_hist_bancario = 0"
                       " AND x.historico_correspondente = k.historico)");
    const QString key = QStringLiteral("SELECT k.banco, k.historico, k.tipo,");
    const QString followed = QStringLiteral(
        " hb.codigo_historico_bancario, hb.codigo_especie_movimento,"
        " hb.codigo_objeto_custo, hb.codigo_empenho, e.tipo AS tipo_especie_movimento,"
        " CASE WHEN h.forma_busca_hist_bancario = 0 AND hb.codigo_especie_movimento IS NULL"
        " THEN CASE WHEN k.tipo = 'C' THEN 'Histórico Bancário Crédito'"
        " ELSE 'Histórico Bancário Débito' END END AS contadebitocredito"
        "  FROM k JOIN korva_fin.historico_conciliacao_extrato h ON %1 AND %2"
        "  LEFT JOIN korva_fin.historico_bancario hb"
        "    ON hb.codigo_historico_bancario = CASE WHEN k.tipo = 'C'"
        "       THEN h.codigo_historico_bancario"
        "       ELSE h.codigo_historico_bancario_deb END"
        "  LEFT JOIN korva_fin.especie_movimento e"
        "    ON e.codigo_especie_movimento = hb.codigo_especie_movimento"
        " WHERE (e.tipo IS NULL OR e.tipo = k.tipo)");
    const QString matchedExact = key + followed.arg(active, exact);
    const QString matchedPrefix =
        key + followed.arg(active, prefix) + QStringLiteral(" AND ") + noExact;
    const QString unmatched =
        key + QStringLiteral(" NULL, NULL, NULL, NULL, NULL, NULL FROM k"
                             " WHERE NOT EXISTS (SELECT 1 FROM"
                             " korva_fin.historico_conciliacao_extrato h WHERE %1 AND ((%2) OR"
                             " (%3 AND %4)))")
                  .arg(active, exact, prefix, noExact);
    const QString columns = QStringLiteral(
        "r.banco, r.historico, r.tipo, r.codigo_historico_bancario, r.codigo_especie_movimento,"
        " r.codigo_objeto_custo, r.codigo_empenho, r.tipo_especie_movimento,"
        " r.contadebitocredito");
    return QStringLiteral("WITH k AS MATERIALIZED (SELECT DISTINCT banco, UPPER(historico) AS"
                          " historico, tipo FROM %1)"
                          " SELECT %2, COUNT(*) AS vezes FROM (%3 UNION ALL %4 UNION ALL %5) r"
                          " GROUP BY %2")
        .arg(movements, columns, matchedExact, matchedPrefix, unmatched);
}

// The agency and account of every distinct account staged (none, one, or more than one when
// the registry holds twins). Oracle reads an empty digit as null.
QString accountSql(const QString& movements) {
    return QStringLiteral(
               "WITH d AS MATERIALIZED (SELECT DISTINCT banco, agencia, digito_agencia, conta,"
               " digito_conta FROM %1)"
               " SELECT d.banco, d.agencia, d.digito_agencia, d.conta, d.digito_conta,"
               " a.sequencial_agencia, c.sequencial_conta_corrente"
               "  FROM d LEFT JOIN korva_fin.agencia a ON a.codigo_banco = d.banco"
               "   AND a.codigo_agencia = d.agencia"
               "   AND COALESCE(a.digito, '0') = COALESCE(d.digito_agencia, '0')"
               "  LEFT JOIN korva_fin.conta_corrente c"
               "    ON c.sequencial_agencia = a.sequencial_agencia AND c.numero_conta = d.conta"
               "   AND COALESCE(NULLIF(c.digito, ''), '0') ="
               " COALESCE(NULLIF(TRIM(d.digito_conta), ''), '0')")
        .arg(movements);
}

QString directionText(const OptText& tipo) {
    if (*tipo == QLatin1String("D"))
        return QStringLiteral("Débito");
    if (*tipo == QLatin1String("C"))
        return QStringLiteral("Crédito");
    return *tipo;
}

// A number with its digit after a dash, as the bank writes it.
void setWithDigit(db::CellStore& cells, std::size_t at, const OptInt& number,
                  const OptText& digit) {
    if (!number) {
        cells.setNull(at);
        return;
    }
    QString text = QString::number(*number);
    if (digit)
        text += QLatin1Char('-') + *digit;
    cells.setText(at, text);
}

void setText(db::CellStore& cells, std::size_t at, const OptText& v) {
    if (v)
        cells.setText(at, *v);
    else
        cells.setNull(at);
}
void setInteger(db::CellStore& cells, std::size_t at, const OptInt& v) {
    if (v)
        cells.setInteger(at, *v);
    else
        cells.setNull(at);
}
void setFloat(db::CellStore& cells, std::size_t at, const OptFloat& v) {
    if (v)
        cells.setFloat(at, *v);
    else
        cells.setNull(at);
}

class ResolvedStagingRows : public db::RowSource {
public:
    ResolvedStagingRows(db::Database& db, const QString& table) : db_(db), table_(table) {
        using T = db::FieldType;
        columns_ = {{QStringLiteral("banco"), T::Integer},
                    {QStringLiteral("agencia"), T::String},
                    {QStringLiteral("conta"), T::String},
                    {QStringLiteral("saldo_inicial"), T::Float},
                    {QStringLiteral("total_debito"), T::Float},
                    {QStringLiteral("total_credito"), T::Float},
                    {QStringLiteral("sequencial_agencia"), T::Integer},
                    {QStringLiteral("sequencial_conta_corrente"), T::Integer},
                    {QStringLiteral("data_lancamento"), T::Date},
                    {QStringLiteral("numero_documento"), T::String, 255},
                    {QStringLiteral("tipo"), T::String, 1},
                    {QStringLiteral("valor"), T::Float},
                    {QStringLiteral("desc_tipo"), T::String},
                    {QStringLiteral("historico"), T::String},
                    {QStringLiteral("codigo_historico_bancario"), T::Integer},
                    {QStringLiteral("codigo_especie_movimento"), T::String},
                    {QStringLiteral("codigo_objeto_custo"), T::Integer},
                    {QStringLiteral("codigo_empenho"), T::Integer},
                    {QStringLiteral("tipo_especie_movimento"), T::String},
                    {QStringLiteral("desc_tipo_especie_movimento"), T::String},
                    {QStringLiteral("ContaDebitoCredito"), T::String},
                    {QStringLiteral("total_credito_importado"), T::Float},
                    {QStringLiteral("total_debito_importado"), T::Float},
                    {QStringLiteral("ordem"), T::Integer}};
    }

    const std::vector<Column>& columns() const override { return columns_; }

    void run() override {
        movements_.clear();
        mappings_.clear();
        accounts_.clear();
        shown_.clear();
        next_ = 0;
        readMovements();
        readMappings();
        readAccounts();
        arrange();
    }

    bool next(db::CellStore& cells, std::size_t at) override {
        if (next_ >= shown_.size())
            return false;
        const Shown& s = shown_[next_++];
        const Movement& m = movements_[std::size_t(s.movement)];
        const MovementKey& k = m.key;
        const Mapping& p = *s.mapping;
        setInteger(cells, at + 0, k.banco);
        setWithDigit(cells, at + 1, k.agencia, k.digitoAgencia);
        setWithDigit(cells, at + 2, k.conta, k.digitoConta);
        setFloat(cells, at + 3, k.saldoInicial);
        setFloat(cells, at + 4, k.totalDebito);
        setFloat(cells, at + 5, k.totalCredito);
        setInteger(cells, at + 6, s.account->sequencialAgencia);
        setInteger(cells, at + 7, s.account->sequencialContaCorrente);
        if (k.dia.isValid())
            cells.setDate(at + 8, k.dia);
        else
            cells.setNull(at + 8);
        setText(cells, at + 9, k.documento);
        setText(cells, at + 10, k.tipo);
        if (m.valor)
            cells.setFloat(at + 11, Money::fromCents(m.valor->cents() * p.vezes).toDouble());
        else
            cells.setNull(at + 11);
        setText(cells, at + 12, k.tipo ? OptText(directionText(k.tipo)) : OptText());
        setText(cells, at + 13, k.historico);
        setInteger(cells, at + 14, p.codigoHistoricoBancario);
        setText(cells, at + 15, p.codigoEspecieMovimento);
        setInteger(cells, at + 16, p.codigoObjetoCusto);
        setInteger(cells, at + 17, p.codigoEmpenho);
        setText(cells, at + 18, p.tipoEspecieMovimento);
        setText(cells, at + 19,
                p.tipoEspecieMovimento ? OptText(directionText(p.tipoEspecieMovimento))
                                       : OptText());
        setText(cells, at + 20, p.contaDebitoCredito);
        setFloat(cells, at + 21, creditTotal_ ? OptFloat(creditTotal_->toDouble()) : OptFloat());
        setFloat(cells, at + 22, debitTotal_ ? OptFloat(debitTotal_->toDouble()) : OptFloat());
        setInteger(cells, at + 23, m.ordem);
        return true;
    }

private:
    void readMovements() {
        db::Query q(db_);
        q.sql().setText(QStringLiteral("SELECT numero_documento, data_lancamento,"
                                       " UPPER(historico), tipo, banco, agencia, digito_agencia,"
                                       " conta, digito_conta, saldo_inicial, total_debito,"
                                       " total_credito, valor, ordem FROM ") +
                        table_);
        q.setUniDirectional(true);
        q.open();
        std::unordered_map<MovementKey, int, MovementKeyHash> index;
        for (; !q.eof(); q.next()) {
            MovementKey key{textOf(q.field(0)),  dateOf(q.field(1)),    textOf(q.field(2)),
                            textOf(q.field(3)),  integerOf(q.field(4)), integerOf(q.field(5)),
                            textOf(q.field(6)),  integerOf(q.field(7)), textOf(q.field(8)),
                            floatOf(q.field(9)), floatOf(q.field(10)),  floatOf(q.field(11))};
            const db::Field& valor = q.field(12);
            const OptInt ordem = integerOf(q.field(13));
            const auto [it, added] = index.try_emplace(std::move(key), int(movements_.size()));
            if (added) {
                movements_.push_back({it->first, std::nullopt, ordem});
            } else {
                Movement& m = movements_[std::size_t(it->second)];
                if (ordem && (!m.ordem || *ordem < *m.ordem))
                    m.ordem = ordem;
            }
            if (!valor.isNull()) {
                Movement& m = movements_[std::size_t(it->second)];
                m.valor = m.valor.value_or(Money()) + valor.asMoney();
            }
        }
        creditTotal_.reset();
        debitTotal_.reset();
        for (const Movement& m : movements_) {
            if (!m.valor || !m.key.tipo)
                continue;
            if (*m.key.tipo == QLatin1String("C"))
                creditTotal_ = creditTotal_.value_or(Money()) + *m.valor;
            else if (*m.key.tipo == QLatin1String("D"))
                debitTotal_ = debitTotal_.value_or(Money()) + *m.valor;
        }
    }

    void readMappings() {
        db::Query q(db_);
        q.sql().setText(mappingSql(table_));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            MappingKey key{integerOf(q.field(0)), textOf(q.field(1)), textOf(q.field(2))};
            mappings_[std::move(key)].push_back({integerOf(q.field(3)), textOf(q.field(4)),
                                                 integerOf(q.field(5)), integerOf(q.field(6)),
                                                 textOf(q.field(7)), textOf(q.field(8)),
                                                 q.field(9).asInteger()});
        }
    }

    void readAccounts() {
        db::Query q(db_);
        q.sql().setText(accountSql(table_));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            AccountKey key{integerOf(q.field(0)), integerOf(q.field(1)), textOf(q.field(2)),
                           integerOf(q.field(3)), textOf(q.field(4))};
            accounts_[std::move(key)].push_back({integerOf(q.field(5)), integerOf(q.field(6))});
        }
    }

    // Every movement with each of its mappings and accounts (a movement no mapping row stands
    // for is not shown), ordered by account (none last), day, file position and history code
    // (none first).
    void arrange() {
        static const std::vector<Account> noAccount{Account{}};
        shown_.reserve(movements_.size());
        for (std::size_t i = 0; i < movements_.size(); ++i) {
            const MovementKey& k = movements_[i].key;
            const auto mapped = mappings_.find(MappingKey{k.banco, k.historico, k.tipo});
            if (mapped == mappings_.end())
                continue;
            const auto named = accounts_.find(
                AccountKey{k.banco, k.agencia, k.digitoAgencia, k.conta, k.digitoConta});
            const std::vector<Account>& accounts =
                named == accounts_.end() ? noAccount : named->second;
            for (const Account& a : accounts)
                for (const Mapping& p : mapped->second)
                    shown_.push_back({int(i), &p, &a});
        }
        const auto nullFirst = [](const auto& a, const auto& b) {
            return a.has_value() != b.has_value() ? !a.has_value() : a && *a < *b;
        };
        std::stable_sort(shown_.begin(), shown_.end(), [&](const Shown& x, const Shown& y) {
            const OptInt& ax = x.account->sequencialContaCorrente;
            const OptInt& ay = y.account->sequencialContaCorrente;
            if (ax != ay)
                return ax.has_value() != ay.has_value() ? ax.has_value() : *ax < *ay;
            const Movement& mx = movements_[std::size_t(x.movement)];
            const Movement& my = movements_[std::size_t(y.movement)];
            if (mx.key.dia != my.key.dia)
                return mx.key.dia < my.key.dia; // an invalid (null) day is the least
            if (mx.ordem != my.ordem)
                return nullFirst(mx.ordem, my.ordem);
            return nullFirst(x.mapping->codigoHistoricoBancario,
                             y.mapping->codigoHistoricoBancario);
        });
    }

    db::Database& db_;
    const QString table_;
    std::vector<Column> columns_;
    std::vector<Movement> movements_;
    std::unordered_map<MappingKey, std::vector<Mapping>, MappingKeyHash> mappings_;
    std::unordered_map<AccountKey, std::vector<Account>, AccountKeyHash> accounts_;
    std::optional<Money> creditTotal_;
    std::optional<Money> debitTotal_;
    std::vector<Shown> shown_;
    std::size_t next_ = 0;
};

} // namespace

std::shared_ptr<db::RowSource> resolvedStagingRows(db::Database& db, const QString& movements) {
    return std::make_shared<ResolvedStagingRows>(db, movements);
}

} // namespace korva::import
