#include "import/Posting.h"

#include "platform/db/BulkStatement.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace korva::import {

namespace {

void setOrNull(db::Param& p, db::FieldType type, const QVariant& v) {
    p.setDataType(type);
    if (v.isNull() || !v.isValid())
        p.clear();
    else
        p.setValue(v);
}

// A code of 0 (or none) is stored as null.
void codeOrNull(db::Param& p, const db::Field& f) {
    const qint64 code = f.isNull() ? 0 : f.asInteger();
    if (code == 0) {
        p.setDataType(db::FieldType::Integer);
        p.clear();
    } else {
        p.setInteger(code);
    }
}

} // namespace

QString nothingToPostMessage() {
    return QStringLiteral("Não há movimentos para gravar: o arquivo importado não tem movimentos "
                          "no período. Importe o arquivo novamente.");
}

QString reconciledDaysMessage(const QString& dias) {
    return QStringLiteral("Processo Cancelado!\r ATENÇÃO: este arquivo contem lançamentos do(s) "
                          "dia(s) ") +
           dias +
           QStringLiteral(" conciliado(s). É Necessário Desfazer a Conciliação Manualmente. Por "
                          "favor verifique!");
}

Posting::Posting(ImportSession& session, double contaEscolhida, const QString& path)
    : session_(session), staging_(session.staging()), contaEscolhida_(contaEscolhida), path_(path) {
}

void Posting::lockAccount(qint64 account) {
    // Two sessions posting one account wait for each other here, so the second sees the
    // statements of the first and is refused instead of adding a second import of the day.
    if (staging_.db().engine() == db::Engine::PostgreSQL)
        staging_.db().execSql(
            QStringLiteral("SELECT pg_advisory_xact_lock(:CHAVE)"),
            {{QStringLiteral("CHAVE"), QVariant(qint64(0x4B45000000000000LL) + account)}});
}

Money Posting::stagedTotal() {
    db::Query q(staging_.db());
    q.sql().setText(QStringLiteral("SELECT valor FROM ") + staging_.movementsTable() +
                    QStringLiteral(" WHERE valor IS NOT NULL"));
    q.setUniDirectional(true);
    q.open();
    Money total;
    const db::Field& f = q.field(0);
    for (; !q.eof(); q.next())
        total = total + f.asMoney();
    return total;
}

bool Posting::existingStatements(qint64 account, QString& message) {
    db::Query days(staging_.db());
    days.sql().setText(QStringLiteral("SELECT DISTINCT data_lancamento FROM ") +
                       staging_.movementsTable() + QStringLiteral(" ORDER BY data_lancamento"));
    days.open();
    for (days.first(); !days.eof(); days.next()) {
        const QDate day = dateOf(days.field(0));
        if (!staging_.statementOn(double(account), day).isNull()) {
            existingDay_ = day;
            message = QStringLiteral("Já existe um Extrato Importado para a data ") +
                      ddmmyyyy(day) +
                      QStringLiteral(" nesta mesma Conta Corrente! É necessário excluí-lo") +
                      QStringLiteral("\r") +
                      QStringLiteral("para conseguir importa-lo novamete! Por favor, verifique!");
            return true;
        }
    }
    return false;
}

PostingRefusal Posting::post(PostingResult& result, const Progress& progress) {
    db::Database& db = staging_.db();
    db::Query& view = staging_.Q_TempExtratoBancario();
    if (!view.isActive())
        view.open();
    view.first();
    if (view.eof()) {
        PostingRefusal nothing{nothingToPostMessage(), false, {}, {}};
        nothing.nothingToPost = true;
        return nothing;
    }
    const db::Field& accountField = view.fieldByName(QStringLiteral("sequencial_conta_corrente"));
    const qint64 account = accountField.isNull() ? 0 : accountField.asInteger();
    Q_UNUSED(contaEscolhida_);

    // The staged rows and the log are kept whatever happens to the posting: a failed posting
    // rolls back only what it wrote, and the review can go on with the same staging.
    session_.beginPosting();
    // A refusal ends the transaction that holds the account's lock, so another user posting
    // the same account is not kept waiting while this one stays in the review.
    const auto refuse = [this](PostingRefusal refusal) {
        session_.endRefusedPosting();
        return refusal;
    };
    try {
        const std::optional<PostingRefusal> refused = session_.boundedByLockWait(
            ImportSession::OnBusy::KeepStaging, [&]() -> std::optional<PostingRefusal> {
                lockAccount(account);
                QString dias;
                if (staging_.LeDiasConciliados(dias))
                    return refuse({reconciledDaysMessage(dias), false, dias, {}});
                staging_.UltimaDataImportada();
                QString existing;
                if (existingStatements(account, existing))
                    return refuse({existing, false, {}, existingDay_});
                if (staging_.inconsistencyCount() > 0)
                    return refuse({QString(), true, {}, {}});
                return std::nullopt;
            });
        if (refused)
            return *refused;
    } catch (const SessionBusy& e) {
        throw PostingFailed(e.message(), true);
    }

    const QByteArray file = staging_.importedFile;
    result = PostingResult();
    QStringList reconciledText;
    try {
        db::Query find(db);
        find.sql().setLines({QStringLiteral("SELECT E.ID_EXTRATO_BANCARIO, E.SITUACAO"),
                             QStringLiteral("  FROM KORVA_FIN.EXTRATO_BANCARIO E"),
                             QStringLiteral(" WHERE E.DATA_MOVIMENTO = :DATA_MOVIMENTO"),
                             QStringLiteral("   AND E.SEQUENCIAL_CONTA_CORRENTE = :CONTA")});
        db::Query nextId(db);
        nextId.sql().setText(
            db.dialect().nextSequenceValueSql(QStringLiteral("KORVA_FIN.SQ_EXTRATO_BANCARIO")));
        db::Query header(db);
        header.sql().setText(QStringLiteral(
            "INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO,"
            " SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO, SITUACAO, ORIGEM)"
            " VALUES (:ID_EXTRATO_BANCARIO, :SEQUENCIAL_CONTA_CORRENTE, :DATA_MOVIMENTO, 'A',"
            " 'A')"));
        db::Query blob(db);
        blob.sql().setLines({QStringLiteral("UPDATE KORVA_FIN.EXTRATO_BANCARIO "),
                             QStringLiteral("   SET ARQUIVO_IMPORTADO  = :ARQUIVO_IMPORTADO"),
                             QStringLiteral(" WHERE ID_EXTRATO_BANCARIO = :ID_EXTRATO_BANCARIO")});
        blob.param(QStringLiteral("ARQUIVO_IMPORTADO")).setBlob(file);

        // Item keys: on SQLite the sequence is a row, so the keys of the whole file are taken
        // in one step; PostgreSQL draws each from its sequence inside the insert.
        const bool sqlite = db.engine() == db::Engine::SQLite;
        qint64 nextItem = 0;
        if (sqlite) {
            db::Query reserve(db);
            reserve.sql().setText(QStringLiteral(
                "UPDATE KORVA_FIN.SEQUENCIA SET VALOR = VALOR + :N"
                " WHERE NOME = 'SQ_EXTRATO_BANCARIO_ITEM' RETURNING VALOR AS SEQUENCIAL"));
            reserve.param(QStringLiteral("N")).setInteger(view.recordCount());
            reserve.open();
            nextItem = reserve.field(0).asInteger() - view.recordCount() + 1;
        }
        // PostgreSQL writes the items by COPY a batch at a time. Their keys are drawn from the
        // sequence in one query beforehand, ascending, and given to the rows in order, as an
        // insert of each row drawing its own would give them.
        std::unique_ptr<db::BulkInsert> bulkItems;
        std::vector<qint64> itemIds;
        if (!sqlite) {
            db::Query reserve(db);
            reserve.setUniDirectional(true);
            reserve.sql().setText(
                QStringLiteral("SELECT NEXTVAL('korva_fin.sq_extrato_bancario_item') AS SEQUENCIAL"
                               " FROM generate_series(1, :N) ORDER BY 1"));
            reserve.param(QStringLiteral("N")).setInteger(view.recordCount());
            itemIds.reserve(std::size_t(view.recordCount()));
            for (reserve.open(); !reserve.eof(); reserve.next())
                itemIds.push_back(reserve.field(0).asInteger());
            bulkItems = std::make_unique<db::BulkInsert>(
                db, QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO_ITEM"),
                QStringList{QStringLiteral("ID_EXTRATO_BANCARIO_ITEM"),
                            QStringLiteral("ID_EXTRATO_BANCARIO"),
                            QStringLiteral("CODIGO_HISTORICO_BANCARIO"),
                            QStringLiteral("DOCUMENTO"), QStringLiteral("VALOR"),
                            QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"),
                            QStringLiteral("CODIGO_EMPENHO"), QStringLiteral("CODIGO_OBJETO_CUSTO"),
                            QStringLiteral("ORIGEM")});
        }
        db::Query item(db);
        item.sql().setText(
            QStringLiteral("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO_ITEM (ID_EXTRATO_BANCARIO_ITEM,"
                           " ID_EXTRATO_BANCARIO, CODIGO_HISTORICO_BANCARIO, DOCUMENTO, VALOR,"
                           " CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, ORIGEM)"
                           " VALUES (%1, :ID_EXTRATO_BANCARIO, :CODIGO_HISTORICO_BANCARIO,"
                           " :DOCUMENTO, %2, :CODIGO_ESPECIE_MOVIMENTO, :CODIGO_EMPENHO,"
                           " :CODIGO_OBJETO_CUSTO, 'A')")
                .arg(sqlite ? QStringLiteral(":ID_EXTRATO_BANCARIO_ITEM")
                            : QStringLiteral("NEXTVAL('korva_fin.sq_extrato_bancario_item')"),
                     db.dialect().roundAmount(QStringLiteral(":VALOR"))));
        db::Param* pId = sqlite ? &item.param(QStringLiteral("ID_EXTRATO_BANCARIO_ITEM")) : nullptr;
        db::Param& pStatement = item.param(QStringLiteral("ID_EXTRATO_BANCARIO"));
        db::Param& pHistory = item.param(QStringLiteral("CODIGO_HISTORICO_BANCARIO"));
        db::Param& pDocument = item.param(QStringLiteral("DOCUMENTO"));
        db::Param& pValue = item.param(QStringLiteral("VALOR"));
        db::Param& pKind = item.param(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"));
        db::Param& pCommitment = item.param(QStringLiteral("CODIGO_EMPENHO"));
        db::Param& pCostObject = item.param(QStringLiteral("CODIGO_OBJETO_CUSTO"));

        const db::Field& fAccount = view.fieldByName(QStringLiteral("sequencial_conta_corrente"));
        const db::Field& fDay = view.fieldByName(QStringLiteral("data_lancamento"));
        const db::Field& fHistory = view.fieldByName(QStringLiteral("codigo_historico_bancario"));
        const db::Field& fDocument = view.fieldByName(QStringLiteral("numero_documento"));
        const db::Field& fValue = view.fieldByName(QStringLiteral("valor"));
        const db::Field& fKind = view.fieldByName(QStringLiteral("codigo_especie_movimento"));
        const db::Field& fCommitment = view.fieldByName(QStringLiteral("codigo_empenho"));
        const db::Field& fCostObject = view.fieldByName(QStringLiteral("codigo_objeto_custo"));

        Money posted;
        qint64 currentAccount = 0;
        QDate currentDay(1, 1, 1);
        qint64 statementId = 0;
        const qint64 total = view.recordCount();
        qint64 done = 0;
        std::optional<db::WithoutStatementSavepoints> bulk(std::in_place, db);
        if (progress && !progress(0, total))
            throw Cancelled();
        for (view.first(); !view.eof(); view.next()) {
            const qint64 rowAccount = fAccount.isNull() ? 0 : fAccount.asInteger();
            const QDate day = dateOf(fDay);
            if (rowAccount != currentAccount || day != currentDay) {
                currentAccount = rowAccount;
                currentDay = day;
                // LocalizaExtrato
                find.close();
                find.param(QStringLiteral("DATA_MOVIMENTO")).setDate(day);
                find.param(QStringLiteral("CONTA")).setInteger(currentAccount);
                find.open();
                if (find.eof()) {
                    // InsereExtrato
                    nextId.close();
                    nextId.open();
                    statementId = nextId.fieldByName(QStringLiteral("SEQUENCIAL")).asInteger();
                    nextId.close();
                    header.param(QStringLiteral("ID_EXTRATO_BANCARIO")).setInteger(statementId);
                    header.param(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
                        .setInteger(currentAccount);
                    header.param(QStringLiteral("DATA_MOVIMENTO")).setDate(day);
                    header.execSql();
                    blob.param(QStringLiteral("ID_EXTRATO_BANCARIO")).setInteger(statementId);
                    blob.execSql();
                    ++result.statements;
                } else {
                    statementId =
                        find.fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).asInteger();
                    if (find.fieldByName(QStringLiteral("SITUACAO")).asString() ==
                        QLatin1String("C")) {
                        reconciledText << ddmmyyyy(day);
                        result.reopenedReconciledDays.push_back(day);
                    }
                }
                find.close();
                if (result.days.empty() || result.days.back() != day)
                    result.days.push_back(day);
            }
            // InsereItemExtrato
            posted += fValue.asMoney();
            if (bulkItems) {
                db::BulkInsert& b = *bulkItems;
                b.setInteger(0, itemIds.at(std::size_t(result.items)));
                b.setInteger(1, statementId);
                if (fHistory.isNull())
                    b.setNull(2);
                else
                    b.setInteger(2, fHistory.asInteger());
                b.setString(3, fDocument.isNull() ? QString() : fDocument.asString());
                b.setMoney(4, fValue.asMoney());
                b.setString(5, fKind.isNull() ? QString() : fKind.asString());
                for (const auto& [column, code] : {std::pair{6, &fCommitment}, {7, &fCostObject}}) {
                    const qint64 v = code->isNull() ? 0 : code->asInteger();
                    if (v == 0)
                        b.setNull(column);
                    else
                        b.setInteger(column, v);
                }
                b.setString(8, QStringLiteral("A"));
                b.addRow();
                ++result.items;
                if (progress && ++done % 2000 == 0 && !progress(done, total))
                    throw Cancelled();
                continue;
            }
            if (pId)
                pId->setInteger(nextItem++);
            pStatement.setInteger(statementId);
            setOrNull(pHistory, db::FieldType::Integer,
                      fHistory.isNull() ? QVariant() : QVariant(fHistory.asInteger()));
            setOrNull(pDocument, db::FieldType::String,
                      fDocument.isNull() ? QVariant() : QVariant(fDocument.asString()));
            pValue.setMoney(fValue.asMoney());
            setOrNull(pKind, db::FieldType::String,
                      fKind.isNull() ? QVariant() : QVariant(fKind.asString()));
            codeOrNull(pCommitment, fCommitment);
            codeOrNull(pCostObject, fCostObject);
            item.execSql();
            ++result.items;
            if (progress && ++done % 2000 == 0 && !progress(done, total))
                throw Cancelled();
        }
        if (bulkItems)
            bulkItems->finish();
        bulk.reset();
        // What is posted must be what was staged: a movement left out or counted twice stops
        // the posting instead of reporting success.
        const Money staged = stagedTotal();
        if (posted != staged)
            throw std::runtime_error(
                QStringLiteral("O total dos itens gravados (%1) não confere com o total dos "
                               "movimentos do arquivo (%2).")
                    .arg(posted.toString(), staged.toString())
                    .toStdString());
        session_.commitPosting();
    } catch (const std::exception& e) {
        const bool busy = isLockWaitTimeout(e);
        QString reason;
        if (busy)
            reason = SessionBusy().message();
        else if (const auto* d = dynamic_cast<const db::DatabaseError*>(&e))
            reason = d->message();
        else
            reason = QString::fromUtf8(e.what());
        session_.rollbackPosting();
        result = PostingResult();
        throw PostingFailed(reason, busy);
    }
    std::sort(result.days.begin(), result.days.end());
    if (!reconciledText.isEmpty())
        result.message = QStringLiteral("Arquivo Importado com Sucesso!\r ATENÇÃO: este arquivo "
                                        "continha lançamentos do dia ") +
                         reconciledText.join(QStringLiteral(", ")) +
                         QStringLiteral(" e por isso a conciliação deste dia foi aberta, por "
                                        "favor, verifique o mesmo e o concilie novamente!");
    else
        result.message = QStringLiteral("Arquivo Importado com Sucesso! ");
    return {};
}

} // namespace korva::import
