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
    // Each staged history is upper-cased once (t), its agency and account resolved once per
    // row. A mapping matches a history exactly (form 0, found through the index) or as its
    // beginning (form 1, only when no exact mapping of the bank holds the text). Oracle reads
    // an empty digit as null.
    const QString active =
        QStringLiteral("h.codigo_banco = t.banco AND COALESCE(h.atualiza_extrato, 1) = 1");
    const QString exact = QStringLiteral(
        "h.forma_busca_hist_bancario = 0 AND h.historico_correspondente = t.historico_maiusculo");
    const QString prefix = QStringLiteral(
        "h.forma_busca_hist_bancario = 1 AND h.historico_correspondente IS NOT NULL AND "
        "SUBSTR(t.historico_maiusculo, 1, LENGTH(h.historico_correspondente)) = "
        "h.historico_correspondente");
    const QString noExact =
        QStringLiteral("NOT EXISTS (SELECT 1 FROM korva_fin.historico_conciliacao_extrato x"
                       " WHERE x.codigo_banco = t.banco AND x.forma_busca_hist_bancario = 0"
                       " AND x.historico_correspondente = t.historico_maiusculo)");
    const QString staged = QStringLiteral(
        "SELECT t.banco, t.agencia AS agencia_numero, t.digito_agencia, t.conta AS conta_numero,"
        " t.digito_conta, t.saldo_inicial, t.total_debito, t.total_credito,"
        " t.sequencial_agencia, t.sequencial_conta_corrente, t.data_lancamento,"
        " t.numero_documento, t.tipo, t.valor, t.ordem, t.historico_maiusculo AS historico,");
    const QString followed = QStringLiteral(
        " hb.codigo_historico_bancario, hb.codigo_especie_movimento,"
        " hb.codigo_objeto_custo, hb.codigo_empenho, e.tipo AS tipo_especie_movimento,"
        " CASE WHEN h.forma_busca_hist_bancario = 0 AND hb.codigo_especie_movimento IS NULL"
        " THEN CASE WHEN t.tipo = 'C' THEN 'Histórico Bancário Crédito'"
        " ELSE 'Histórico Bancário Débito' END END AS contadebitocredito"
        "  FROM t JOIN korva_fin.historico_conciliacao_extrato h ON %1 AND %2"
        "  LEFT JOIN korva_fin.historico_bancario hb"
        "    ON hb.codigo_historico_bancario = CASE WHEN t.tipo = 'C'"
        "       THEN h.codigo_historico_bancario"
        "       ELSE h.codigo_historico_bancario_deb END"
        "  LEFT JOIN korva_fin.especie_movimento e"
        "    ON e.codigo_especie_movimento = hb.codigo_especie_movimento"
        " WHERE (e.tipo IS NULL OR e.tipo = t.tipo)");
    const QString matchedExact = staged + followed.arg(active, exact);
    const QString matchedPrefix =
        staged + followed.arg(active, prefix) + QStringLiteral(" AND ") + noExact;
    const QString unmatched =
        staged + QStringLiteral(" NULL, NULL, NULL, NULL, NULL, NULL FROM t"
                                " WHERE NOT EXISTS (SELECT 1 FROM"
                                " korva_fin.historico_conciliacao_extrato h WHERE %1 AND ((%2) OR"
                                " (%3)))")
                     .arg(active, exact, prefix);
    const QString resolvedRows =
        QStringLiteral(
            "WITH t AS MATERIALIZED (SELECT s.banco, s.agencia, s.digito_agencia, s.conta,"
            " s.digito_conta, s.saldo_inicial, s.total_debito, s.total_credito, s.data_lancamento,"
            " s.numero_documento, s.tipo, s.valor, s.ordem, UPPER(s.historico) AS "
            "historico_maiusculo,"
            " a.sequencial_agencia, c.sequencial_conta_corrente"
            "  FROM %1 s"
            "  LEFT JOIN korva_fin.agencia a ON a.codigo_banco = s.banco"
            "   AND a.codigo_agencia = s.agencia"
            "   AND COALESCE(a.digito, '0') = COALESCE(s.digito_agencia, '0')"
            "  LEFT JOIN korva_fin.conta_corrente c ON c.sequencial_agencia = a.sequencial_agencia"
            "   AND c.numero_conta = s.conta"
            "   AND COALESCE(NULLIF(c.digito, ''), '0') = "
            "COALESCE(NULLIF(TRIM(s.digito_conta), ''), '0'))")
            .arg(movements_);
    const QString groups = QStringLiteral(
        "r.banco, r.agencia_numero, r.digito_agencia, r.conta_numero, r.digito_conta,"
        " r.saldo_inicial, r.total_debito, r.total_credito, r.sequencial_agencia,"
        " r.sequencial_conta_corrente, r.data_lancamento, r.numero_documento, r.tipo,"
        " r.historico, r.codigo_historico_bancario, r.codigo_especie_movimento,"
        " r.codigo_objeto_custo, r.codigo_empenho, r.tipo_especie_movimento,"
        " r.contadebitocredito");
    return resolvedRows +
           QStringLiteral(
               " SELECT r.banco,"
               " CAST(r.agencia_numero AS VARCHAR(30)) || CASE WHEN r.digito_agencia IS NOT NULL"
               " THEN '-' || r.digito_agencia ELSE '' END AS agencia,"
               " CAST(r.conta_numero AS VARCHAR(30)) || CASE WHEN r.digito_conta IS NOT NULL"
               " THEN '-' || r.digito_conta ELSE '' END AS conta,"
               " r.saldo_inicial, r.total_debito, r.total_credito, r.sequencial_agencia,"
               " r.sequencial_conta_corrente, r.data_lancamento, r.numero_documento, r.tipo,"
               " SUM(r.valor) AS valor,"
               " CASE r.tipo WHEN 'D' THEN 'Débito' WHEN 'C' THEN 'Crédito' ELSE r.tipo END"
               " AS desc_tipo,"
               " r.historico, r.codigo_historico_bancario, r.codigo_especie_movimento,"
               " r.codigo_objeto_custo, r.codigo_empenho, r.tipo_especie_movimento,"
               " CASE r.tipo_especie_movimento WHEN 'D' THEN 'Débito' WHEN 'C' THEN 'Crédito'"
               " ELSE r.tipo_especie_movimento END AS desc_tipo_especie_movimento,"
               " r.contadebitocredito AS ContaDebitoCredito,"
               " (SELECT SUM(s.valor) FROM %1 s WHERE s.tipo = 'C') AS total_credito_importado,"
               " (SELECT SUM(s.valor) FROM %1 s WHERE s.tipo = 'D') AS total_debito_importado,"
               " MIN(r.ordem) AS ordem"
               " FROM (%2 UNION ALL %3 UNION ALL %4) r"
               " GROUP BY %5"
               " ORDER BY r.sequencial_conta_corrente NULLS LAST, r.data_lancamento,"
               " MIN(r.ordem), r.codigo_historico_bancario NULLS FIRST")
               .arg(movements_, matchedExact, matchedPrefix, unmatched, groups);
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
    const db::Field& seqField = v.fieldByName(QStringLiteral("sequencial_conta_corrente"));
    const double first = seqField.isNull() ? 0 : seqField.asFloat();

    const auto doc = [&](const QString& d) {
        return wording.cutDocument ? d.left(80).trimmed() : d;
    };
    for (; !v.eof(); v.next()) {
        const QDate day = dateOf(v.fieldByName(QStringLiteral("data_lancamento")));
        const QString documento = doc(text(v, "numero_documento"));
        const QString conta = text(v, "conta");
        const QString historico = text(v, "historico");
        const QString descTipo = text(v, "desc_tipo");
        const bool accountNull = seqField.isNull();
        const double account = accountNull ? 0 : seqField.asFloat();

        if (wording.bankCheck != 0 &&
            v.fieldByName(QStringLiteral("banco")).asInteger() != wording.bankCheck) {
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
            RegistraInconsistencia(QStringLiteral("A Conta Corrente informada na tela é diferente "
                                                  "da que está no arquivo (") +
                                       conta + QStringLiteral(")!"),
                                   QStringLiteral("Voltar na tela principal e informar a Conta "
                                                  "Corrente correta. "),
                                   QLatin1Char('C'), day, documento, QString());
        }
        if (accountNull) {
            RegistraInconsistencia(QStringLiteral("Agência não configurada no Sistema!"),
                                   QStringLiteral("Cadastrar a Agência ") + text(v, "agencia") +
                                       QStringLiteral(" no Cadastro de Agência. "),
                                   QLatin1Char('A'), day, documento, QString());
            RegistraInconsistencia(QStringLiteral("Conta Corrente não configurada no Sistema!"),
                                   QStringLiteral("Cadastrar a Conta Corrente ") + conta +
                                       QStringLiteral(" no Cadastro de Conta Corrente. "),
                                   QLatin1Char('C'), day, documento, QString());
        }
        if (v.fieldByName(QStringLiteral("codigo_historico_bancario")).isNull()) {
            RegistraInconsistencia(
                QStringLiteral("Histórico Bancário não configurado no Sistema!"),
                QStringLiteral("Cadastrar o Histórico Bancário Correspondente de ") + descTipo +
                    QStringLiteral(" no Cadastro de Bancos na Guia Extrato Bancário, para o "
                                   "histórico ") +
                    historico + wording.suffix1,
                QLatin1Char('H'), day, documento, QString());
        }
        if (text(v, "tipo") != text(v, "tipo_especie_movimento")) {
            RegistraInconsistencia(
                QStringLiteral("Espécie de Movimento Inválida!"),
                QStringLiteral("A Espécie de Movimento encontrada para o histórico ") + historico +
                    QStringLiteral(" é ") + descTipo +
                    QStringLiteral(". Esta não confere com a espécie ") +
                    text(v, "desc_tipo_especie_movimento") +
                    QStringLiteral(" configurada no Sistema para o Histórico Correspondente ") +
                    numberText(v, "codigo_historico_bancario") +
                    QStringLiteral(". É necessário reconfigurar! "),
                QLatin1Char('E'), day, documento, historico);
        }
        const QString contaDebitoCredito = text(v, "ContaDebitoCredito");
        if (!v.fieldByName(QStringLiteral("ContaDebitoCredito")).isNull()) {
            RegistraInconsistencia(
                QStringLiteral("Histórico Bancário de ") + descTipo +
                    QStringLiteral(" não configurado no Sistema!"),
                QStringLiteral("Cadastrar o Histórico de ") + descTipo +
                    QStringLiteral(" no Cadastro de Bancos na Guia Extrato Bancário para o "
                                   "campo ") +
                    contaDebitoCredito + QStringLiteral(", para o histórico ") + historico +
                    wording.suffix2,
                QLatin1Char('E'), day, documento, historico);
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
