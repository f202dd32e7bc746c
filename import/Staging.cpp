#include "import/Staging.h"

#include "platform/db/Field.h"

#include <QStringList>
#include <algorithm>

namespace korva::import {

namespace {

const QString Reconciled = QStringLiteral("C");

QString text(db::Query& q, const char* name) {
    const db::Field& f = q.fieldByName(QString::fromLatin1(name));
    return f.isNull() ? QString() : f.asString();
}

// Codes and numbers as the messages show them: integers without decimals.
QString numberText(db::Query& q, const char* name) {
    const db::Field& f = q.fieldByName(QString::fromLatin1(name));
    if (f.isNull())
        return QString();
    const QVariant v = f.value();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && d == static_cast<double>(static_cast<qint64>(d)))
        return QString::number(static_cast<qint64>(d));
    return v.toString();
}

} // namespace

QDate dateOf(const db::Field& f) {
    if (f.isNull())
        return {};
    const QVariant v = f.value();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString ddmmyyyy(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

ValidationWording ValidationWording::cnab237() {
    return {237, QStringLiteral(" e Banco 237. "), QStringLiteral("  e Banco 237.  "), false};
}

ValidationWording ValidationWording::cnab637() {
    return {637, QStringLiteral(" e Banco 637. "), QStringLiteral(" e Banco 637. "), false};
}

ValidationWording ValidationWording::forBank(const QString& bankCodeText, bool cutDocument) {
    const QString s = QStringLiteral(" e Banco ") + bankCodeText + QStringLiteral(". ");
    return {0, s, s, cutDocument};
}

Staging::Staging(db::Database& db) : db_(db) {
    if (db.engine() == db::Engine::SQLite) {
        movements_ = QStringLiteral("temp.TEMP_EXTRATO_BANCARIO");
        errors_ = QStringLiteral("temp.TEMP_ERRO_EXTRATO_BANCARIO");
    } else {
        movements_ = QStringLiteral("korva_fin.temp_extrato_bancario");
        errors_ = QStringLiteral("korva_fin.temp_erro_extrato_bancario");
    }
    view_ = std::make_unique<db::Query>(db);
    view_->sql().setText(viewSql());
}

Staging::~Staging() = default;

void Staging::ensureTables() {
    if (db_.engine() != db::Engine::SQLite)
        return;
    // Once per connection: the tables live as long as the connection does.
    db::Query exists(db_);
    exists.sql().setText(QStringLiteral("SELECT COUNT(*) FROM temp.sqlite_master WHERE name = "
                                        "'TEMP_ERRO_EXTRATO_BANCARIO'"));
    exists.open();
    if (exists.field(0).asInteger() > 0)
        return;
    exists.close();
    // The connection's scratch database: nothing in it needs to survive a crash.
    if (!db_.inTransaction())
        db_.execScript(QStringLiteral("PRAGMA temp.journal_mode = MEMORY;"
                                      "PRAGMA temp.synchronous = OFF;"));
    db_.execScript(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS TEMP_EXTRATO_BANCARIO ("
        " BANCO INTEGER, AGENCIA INTEGER, DIGITO_AGENCIA VARCHAR(1), CONTA BIGINT,"
        " DIGITO_CONTA VARCHAR(40), DATA_LANCAMENTO DATE, VALOR NUMERIC(15, 2), TIPO CHAR(1),"
        " HISTORICO VARCHAR(255), NUMERO_DOCUMENTO VARCHAR(255), SALDO_INICIAL NUMERIC(15, 2),"
        " TOTAL_DEBITO NUMERIC(15, 2), TOTAL_CREDITO NUMERIC(15, 2), ORDEM BIGINT);"
        "CREATE INDEX IF NOT EXISTS temp.TEMP_EXTRATO_BANCARIO_DATA"
        " ON TEMP_EXTRATO_BANCARIO (DATA_LANCAMENTO);"
        "CREATE TEMP TABLE IF NOT EXISTS TEMP_ERRO_EXTRATO_BANCARIO ("
        " ERRO VARCHAR(1000), SOLUCAO VARCHAR(2000), TIPO CHAR(1), HISTORICO VARCHAR(255),"
        " NUMERO_DOCUMENTO VARCHAR(255), DATA_MOVIMENTO DATE);"));
}

void Staging::LimpaTabelasTemporarias() {
    view_->close();
    db_.execSql(QStringLiteral("DELETE FROM ") + movements_);
    db_.execSql(QStringLiteral("DELETE FROM ") + errors_);
}

void Staging::RegistraInconsistencia(const QString& erro, const QString& solucao, QChar tipo,
                                     const QDate& dataMovimento, const QString& numeroDocumento,
                                     const QString& historico) {
    if (!logInsert_) {
        logInsert_ = std::make_unique<db::Query>(db_);
        logInsert_->sql().setText(
            QStringLiteral("INSERT INTO %1 (erro, solucao, tipo, historico, numero_documento, "
                           "data_movimento) VALUES (:erro, :solucao, :tipo, :historico, "
                           ":numero_documento, :data_movimento)")
                .arg(errors_));
    }
    db::Query& q = *logInsert_;
    q.param(QStringLiteral("erro")).setString(erro);
    q.param(QStringLiteral("solucao")).setString(solucao);
    q.param(QStringLiteral("tipo")).setString(QString(tipo));
    if (historico.isEmpty()) {
        q.param(QStringLiteral("historico")).setDataType(db::FieldType::String);
        q.param(QStringLiteral("historico")).clear();
    } else {
        q.param(QStringLiteral("historico")).setString(historico);
    }
    if (numeroDocumento.isEmpty()) {
        q.param(QStringLiteral("numero_documento")).setDataType(db::FieldType::String);
        q.param(QStringLiteral("numero_documento")).clear();
    } else {
        q.param(QStringLiteral("numero_documento")).setString(numeroDocumento);
    }
    if (dataMovimento.isValid()) {
        q.param(QStringLiteral("data_movimento")).setDate(dataMovimento);
    } else {
        q.param(QStringLiteral("data_movimento")).setDataType(db::FieldType::Date);
        q.param(QStringLiteral("data_movimento")).clear();
    }
    q.execSql();
    // Every log write commits at once, and with it whatever the session wrote before.
    if (db_.inTransaction())
        db_.commitRetaining();
}

void Staging::reopenView() {
    view_->close();
    view_->open();
}

QString Staging::viewSql() const {
    // Movements equal in every shown column but the amount become one row, and whatever the
    // view adds to a movement depends only on what was staged: so the staged rows are grouped
    // first (g), the mappings are resolved once per bank, history and direction (k, m) instead
    // of once per movement, and the two meet at the end. A movement matching several mappings
    // that lead to the same codes counts once per mapping (vezes), as if grouped after the join.
    //
    // A mapping matches a history exactly (form 0) or as its beginning (form 1, only when no
    // exact mapping of the bank holds the text, active or not): a history that no mapping
    // matches so is shown unmatched, never dropped. Oracle reads an empty digit as null.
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
    const QString key = QStringLiteral("k.banco, k.historico, k.tipo,");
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
    const QString matchedExact = QStringLiteral("SELECT ") + key + followed.arg(active, exact);
    const QString matchedPrefix = QStringLiteral("SELECT ") + key + followed.arg(active, prefix) +
                                  QStringLiteral(" AND ") + noExact;
    const QString unmatched =
        QStringLiteral("SELECT ") + key +
        QStringLiteral(" NULL, NULL, NULL, NULL, NULL, NULL FROM k"
                       " WHERE NOT EXISTS (SELECT 1 FROM"
                       " korva_fin.historico_conciliacao_extrato h WHERE %1 AND ((%2) OR"
                       " (%3 AND %4)))")
            .arg(active, exact, prefix, noExact);
    const QString followedColumns = QStringLiteral(
        "r.codigo_historico_bancario, r.codigo_especie_movimento, r.codigo_objeto_custo,"
        " r.codigo_empenho, r.tipo_especie_movimento, r.contadebitocredito");
    // The columns are listed from the most telling on, so that the sort behind the grouping
    // tells rows apart at the first or second column (and reads the table in its own order,
    // not through the index of days).
    const QString stagedKey = QStringLiteral(
        "s.numero_documento, s.data_lancamento, UPPER(s.historico), s.tipo, s.banco, s.agencia,"
        " s.digito_agencia, s.conta, s.digito_conta, s.saldo_inicial, s.total_debito,"
        " s.total_credito");
    // A null meets a null, as in a grouping; the keys are plain columns of m so that both
    // engines can look the small m up by them.
    const auto keyOf = [](const char* column, const char* none) {
        return QStringLiteral("COALESCE(%1, %2), CASE WHEN %1 IS NULL THEN 1 ELSE 0 END")
            .arg(QLatin1String(column), QLatin1String(none));
    };
    const auto same = [](const char* column, const char* none) {
        return QStringLiteral("m.%1_chave = COALESCE(g.%1, %2) AND m.%1_nulo = CASE WHEN g.%1 IS "
                              "NULL THEN 1 ELSE 0 END")
            .arg(QLatin1String(column), QLatin1String(none));
    };
    const QString keyColumns =
        QStringLiteral("%1, %2, %3")
            .arg(keyOf("r.banco", "-1"), keyOf("r.historico", "''"), keyOf("r.tipo", "''"));
    return QStringLiteral(
               "WITH g AS MATERIALIZED (SELECT s.data_lancamento, s.numero_documento,"
               " UPPER(s.historico) AS historico, s.tipo, s.banco, s.agencia, s.digito_agencia,"
               " s.conta, s.digito_conta, s.saldo_inicial, s.total_debito, s.total_credito,"
               " SUM(s.valor) AS valor, MIN(s.ordem) AS ordem"
               "  FROM %1 s GROUP BY %2),"
               " k AS MATERIALIZED (SELECT DISTINCT banco, historico, tipo FROM g),"
               " m (banco_chave, banco_nulo, historico_chave, historico_nulo, tipo_chave, "
               "tipo_nulo,"
               " codigo_historico_bancario, codigo_especie_movimento, codigo_objeto_custo,"
               " codigo_empenho, tipo_especie_movimento, contadebitocredito, vezes) AS"
               " MATERIALIZED (SELECT %10, %3, COUNT(*)"
               "  FROM (%4 UNION ALL %5 UNION ALL %6) r"
               "  GROUP BY %10, %3)"
               " SELECT g.banco,"
               " CAST(g.agencia AS VARCHAR(30)) || CASE WHEN g.digito_agencia IS NOT NULL"
               " THEN '-' || g.digito_agencia ELSE '' END AS agencia,"
               " CAST(g.conta AS VARCHAR(30)) || CASE WHEN g.digito_conta IS NOT NULL"
               " THEN '-' || g.digito_conta ELSE '' END AS conta,"
               " g.saldo_inicial, g.total_debito, g.total_credito, a.sequencial_agencia,"
               " c.sequencial_conta_corrente, g.data_lancamento, g.numero_documento, g.tipo,"
               " g.valor * m.vezes AS valor,"
               " CASE g.tipo WHEN 'D' THEN 'Débito' WHEN 'C' THEN 'Crédito' ELSE g.tipo END"
               " AS desc_tipo,"
               " g.historico, m.codigo_historico_bancario, m.codigo_especie_movimento,"
               " m.codigo_objeto_custo, m.codigo_empenho, m.tipo_especie_movimento,"
               " CASE m.tipo_especie_movimento WHEN 'D' THEN 'Débito' WHEN 'C' THEN 'Crédito'"
               " ELSE m.tipo_especie_movimento END AS desc_tipo_especie_movimento,"
               " m.contadebitocredito AS ContaDebitoCredito,"
               " (SELECT SUM(CASE WHEN x.tipo = 'C' THEN x.valor END) FROM g x)"
               " AS total_credito_importado,"
               " (SELECT SUM(CASE WHEN x.tipo = 'D' THEN x.valor END) FROM g x)"
               " AS total_debito_importado,"
               " g.ordem"
               "  FROM g JOIN m ON %7 AND %8 AND %9"
               "  LEFT JOIN korva_fin.agencia a ON a.codigo_banco = g.banco"
               "   AND a.codigo_agencia = g.agencia"
               "   AND COALESCE(a.digito, '0') = COALESCE(g.digito_agencia, '0')"
               "  LEFT JOIN korva_fin.conta_corrente c ON c.sequencial_agencia = "
               "a.sequencial_agencia"
               "   AND c.numero_conta = g.conta"
               "   AND COALESCE(NULLIF(c.digito, ''), '0') = "
               "COALESCE(NULLIF(TRIM(g.digito_conta), ''), '0')"
               " ORDER BY c.sequencial_conta_corrente NULLS LAST, g.data_lancamento, g.ordem,"
               " m.codigo_historico_bancario NULLS FIRST")
        .arg(movements_, stagedKey, followedColumns, matchedExact, matchedPrefix, unmatched,
             same("banco", "-1"), same("historico", "''"), same("tipo", "''"))
        .arg(keyColumns);
}

void Staging::ValidaMovimentosImportados(double contaEscolhida, const ValidationWording& wording) {
    validateRows(contaEscolhida, wording);
    checkLastDay();
}

void Staging::validateRows(double contaEscolhida, const ValidationWording& wording) {
    db_.execSql(QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7"));
    reconciledDays_.clear();
    reconciledAccount_ = -1;

    db::Query& v = *view_;
    if (!v.isActive())
        v.open();
    v.first();
    if (v.eof())
        return;
    // The columns are looked up once; a row's texts are built only for the entries it writes.
    const auto column = [&](const char* name) -> const db::Field& {
        return v.fieldByName(QString::fromLatin1(name));
    };
    const db::Field& fSeq = column("sequencial_conta_corrente");
    const db::Field& fDay = column("data_lancamento");
    const db::Field& fDocument = column("numero_documento");
    const db::Field& fConta = column("conta");
    const db::Field& fAgencia = column("agencia");
    const db::Field& fHistorico = column("historico");
    const db::Field& fDescTipo = column("desc_tipo");
    const db::Field& fBanco = column("banco");
    const db::Field& fHistory = column("codigo_historico_bancario");
    const db::Field& fTipo = column("tipo");
    const db::Field& fKindType = column("tipo_especie_movimento");
    const db::Field& fDescKindType = column("desc_tipo_especie_movimento");
    const db::Field& fContaDebitoCredito = column("ContaDebitoCredito");
    const auto textOf = [](const db::Field& f) {
        return f.isNull() ? QString() : f.asString();
    };
    const double first = fSeq.isNull() ? 0 : fSeq.asFloat();

    for (; !v.eof(); v.next()) {
        const QDate day = dateOf(fDay);
        const bool accountNull = fSeq.isNull();
        const double account = accountNull ? 0 : fSeq.asFloat();
        const bool bankDiffers = wording.bankCheck != 0 && fBanco.asInteger() != wording.bankCheck;
        const bool noHistory = fHistory.isNull();
        const bool kindDiffers = textOf(fTipo) != textOf(fKindType);
        const bool noDirection = !fContaDebitoCredito.isNull();
        if (bankDiffers || account != contaEscolhida || accountNull || noHistory || kindDiffers ||
            noDirection) {
            const QString documento =
                wording.cutDocument ? textOf(fDocument).left(80).trimmed() : textOf(fDocument);
            const QString conta = textOf(fConta);
            const QString historico = textOf(fHistorico);
            const QString descTipo = textOf(fDescTipo);
            if (bankDiffers) {
                RegistraInconsistencia(
                    QStringLiteral("Arquivo Inválido! Código do Banco não Confere!"),
                    wording.bankCheck == 237
                        ? QStringLiteral("Verificar se o banco informado no arquivo é o 237 - "
                                         "Bradesco. ")
                        : QStringLiteral("Verificar se o banco informado no arquivo é o 637 - "
                                         "Sofisa. "),
                    QLatin1Char('B'), day, documento, QString());
            }
            if (account != contaEscolhida) {
                RegistraInconsistencia(
                    QStringLiteral("A Conta Corrente informada na tela é diferente da que está no "
                                   "arquivo (") +
                        conta + QStringLiteral(")!"),
                    QStringLiteral("Voltar na tela principal e informar a Conta Corrente "
                                   "correta. "),
                    QLatin1Char('C'), day, documento, QString());
            }
            if (accountNull) {
                RegistraInconsistencia(QStringLiteral("Agência não configurada no Sistema!"),
                                       QStringLiteral("Cadastrar a Agência ") + textOf(fAgencia) +
                                           QStringLiteral(" no Cadastro de Agência. "),
                                       QLatin1Char('A'), day, documento, QString());
                RegistraInconsistencia(QStringLiteral("Conta Corrente não configurada no Sistema!"),
                                       QStringLiteral("Cadastrar a Conta Corrente ") + conta +
                                           QStringLiteral(" no Cadastro de Conta Corrente. "),
                                       QLatin1Char('C'), day, documento, QString());
            }
            if (noHistory) {
                RegistraInconsistencia(
                    QStringLiteral("Histórico Bancário não configurado no Sistema!"),
                    QStringLiteral("Cadastrar o Histórico Bancário Correspondente de ") + descTipo +
                        QStringLiteral(" no Cadastro de Bancos na Guia Extrato Bancário, para o "
                                       "histórico ") +
                        historico + wording.suffix1,
                    QLatin1Char('H'), day, documento, QString());
            }
            if (kindDiffers) {
                RegistraInconsistencia(
                    QStringLiteral("Espécie de Movimento Inválida!"),
                    QStringLiteral("A Espécie de Movimento encontrada para o histórico ") +
                        historico + QStringLiteral(" é ") + descTipo +
                        QStringLiteral(". Esta não confere com a espécie ") +
                        textOf(fDescKindType) +
                        QStringLiteral(" configurada no Sistema para o Histórico Correspondente ") +
                        numberText(v, "codigo_historico_bancario") +
                        QStringLiteral(". É necessário reconfigurar! "),
                    QLatin1Char('E'), day, documento, historico);
            }
            if (noDirection) {
                RegistraInconsistencia(
                    QStringLiteral("Histórico Bancário de ") + descTipo +
                        QStringLiteral(" não configurado no Sistema!"),
                    QStringLiteral("Cadastrar o Histórico de ") + descTipo +
                        QStringLiteral(" no Cadastro de Bancos na Guia Extrato Bancário para o "
                                       "campo ") +
                        textOf(fContaDebitoCredito) + QStringLiteral(", para o histórico ") +
                        historico + wording.suffix2,
                    QLatin1Char('E'), day, documento, historico);
            }
        }
        VerificaDiaConciliado(day, first);
    }
}

void Staging::checkLastDay() {
    db::Query& v = *view_;
    if (!v.isActive())
        v.open();
    if (v.isEmpty())
        return;
    v.first();
    const db::Field& seqField = v.fieldByName(QStringLiteral("sequencial_conta_corrente"));
    const double first = seqField.isNull() ? 0 : seqField.asFloat();
    const QDate last = UltimaDataImportada().second;
    if (statementOn(first, last).isNull())
        return;
    v.last();
    const QDate day = dateOf(v.fieldByName(QStringLiteral("data_lancamento")));
    const QString conta = text(v, "conta");
    RegistraInconsistencia(QStringLiteral("Já Existe Extrato Bancário para essa Data e Conta!"),
                           QStringLiteral("Excluir o Extrato existente para a data ") +
                               ddmmyyyy(day) + QStringLiteral(" e Conta ") + conta +
                               QStringLiteral("."),
                           QLatin1Char('C'), day, text(v, "numero_documento"), QString());
}

QVariant Staging::statementOn(double conta, const QDate& day) {
    db::Query q(db_);
    q.sql().setText(QStringLiteral("SELECT id_extrato_bancario FROM KORVA_FIN.EXTRATO_BANCARIO"
                                   " WHERE sequencial_conta_corrente = :sequencial_conta_corrente"
                                   "   AND data_movimento = :data_movimento"));
    q.param(QStringLiteral("sequencial_conta_corrente")).setInteger(qint64(conta));
    q.param(QStringLiteral("data_movimento")).setDate(day);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

void Staging::VerificaDiaConciliado(const QDate& day, double conta) {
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
        reconciled_->sql().setLines(
            {QStringLiteral("SELECT E.*"), QStringLiteral("  FROM KORVA_FIN.EXTRATO_BANCARIO E"),
             QStringLiteral(" WHERE E.DATA_MOVIMENTO = :DATA_MOVIMENTO"),
             QStringLiteral("   AND E.SEQUENCIAL_CONTA_CORRENTE = :CONTA")});
    }
    db::Query& q = *reconciled_;
    q.close();
    q.param(QStringLiteral("DATA_MOVIMENTO")).setDate(day);
    q.param(QStringLiteral("CONTA")).setInteger(qint64(conta));
    q.open();
    const bool isReconciled =
        !q.eof() && q.fieldByName(QStringLiteral("SITUACAO")).asString() == Reconciled;
    q.close();
    reconciledDays_.emplace_back(day, isReconciled);
    if (isReconciled)
        db_.execSql(
            QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (7, :CARACTER)"),
            {{QStringLiteral("CARACTER"), ddmmyyyy(day)}});
}

std::pair<int, QDate> Staging::UltimaDataImportada() {
    db::Query q(db_);
    q.sql().setLines({QStringLiteral("SELECT DISTINCT DATA_LANCAMENTO  "),
                      QStringLiteral("  FROM ") + movements_,
                      QStringLiteral(" ORDER BY DATA_LANCAMENTO                       ")});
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

bool Staging::LeDiasConciliados(QString& dias) {
    db::Query q(db_);
    q.sql().setLines(
        {QStringLiteral("SELECT E.CARACTER DADOS"), QStringLiteral("  FROM KORVA.CLAUSULA_IN E"),
         QStringLiteral(" WHERE E.CHAVE = 7"), QStringLiteral("   AND E.CARACTER IS NOT NULL"),
         QStringLiteral(" GROUP BY E.CARACTER"), QStringLiteral(" ORDER BY E.CARACTER")});
    q.open();
    QStringList days;
    for (q.first(); !q.eof(); q.next())
        days << q.field(0).asString();
    dias = days.join(QLatin1Char(','));
    return !days.isEmpty();
}

std::vector<Inconsistency> Staging::inconsistencies() {
    db::Query q(db_);
    // The log in the order it was written.
    q.sql().setText(QStringLiteral("SELECT erro, solucao, tipo, historico, numero_documento, "
                                   "data_movimento FROM ") +
                    errors_ +
                    (db_.engine() == db::Engine::SQLite ? QStringLiteral(" ORDER BY rowid")
                                                        : QStringLiteral(" ORDER BY ordem")));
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

int Staging::inconsistencyCount() {
    db::Query q(db_);
    q.sql().setText(QStringLiteral("SELECT COUNT(*) FROM ") + errors_);
    q.open();
    return static_cast<int>(q.field(0).asInteger());
}

QString Staging::inconsistencyReportSql() const {
    return QStringLiteral("SELECT DISTINCT erro, solucao, CASE tipo WHEN 'B' THEN 'Banco'"
                          " WHEN 'A' THEN 'Agência' WHEN 'C' THEN 'Conta'"
                          " WHEN 'E' THEN 'Espécie de Movimento' WHEN 'H' THEN 'Histórico'"
                          " WHEN 'S' THEN 'Saldo' ELSE tipo END AS tipo"
                          "  FROM %1 ORDER BY 3")
        .arg(errors_);
}

} // namespace korva::import
