#include "import/Posting.h"
#include "library/StatementCodes.h"

#include "import/ImportSql.h"
#include "import/ImportWords.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace korva::import {

QString PostingFailed::message() const {
    return ImportWords::postingCancelled(Error::message());
}

Posting::Posting(ImportSession& session, qint64 contaEscolhida, const QString& path)
    : session_(session), staging_(session.staging()), contaEscolhida_(contaEscolhida), path_(path) {
}

void Posting::lockAccount(qint64 account) {
    // Two sessions posting one account wait for each other here, so the second sees the
    // statements of the first and is refused instead of adding a second import of the day.
    const QString lock = staging_.db().dialect().transactionLockSql();
    if (!lock.isEmpty())
        staging_.db().execSql(
            lock, {{QStringLiteral("CHAVE"), QVariant(qint64(0x4B45000000000000LL) + account)}});
}

Money Posting::stagedTotal() {
    db::Query q(staging_.db());
    q.sql().setText(sql::stagedAmountsSql(staging_.movementsTable()));
    q.setUniDirectional(true);
    q.open();
    Money total;
    const db::Field& f = q.field(0);
    for (; !q.eof(); q.next())
        total = total + f.asMoney();
    return total;
}

bool Posting::existingStatements(qint64 account) {
    db::Query days(staging_.db());
    days.sql().setText(sql::stagedDaysSql(staging_.movementsTable()));
    days.open();
    for (days.first(); !days.eof(); days.next()) {
        const QDate day = dateOf(days.field(0));
        if (!staging_.statementOn(account, day).isNull()) {
            existingDay_ = day;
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
        return {PostingRefusal::Reason::NothingToPost, ImportWords::nothingToPost(), {}, {}};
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
        lockAccount(account);
        QString dias;
        if (staging_.LeDiasConciliados(dias))
            return refuse({PostingRefusal::Reason::ReconciledDays,
                           ImportWords::reconciledDays(dias),
                           dias,
                           {}});
        staging_.UltimaDataImportada();
        if (existingStatements(account))
            return refuse({PostingRefusal::Reason::ExistingStatement,
                           ImportWords::existingStatement(existingDay_),
                           {},
                           existingDay_});
        if (staging_.inconsistencyCount() > 0)
            return refuse({PostingRefusal::Reason::Inconsistent, {}, {}, {}});
    } catch (const std::exception& e) {
        if (!isLockWaitTimeout(e))
            throw;
        // The staging stays; only the wait for the account is given up.
        session_.endRefusedPosting();
        throw PostingFailed(ImportWords::busy(), true);
    }

    const QByteArray file = staging_.importedFile;
    result = PostingResult();
    try {
        db::Query find(db);
        find.sql().setLines(sql::statementOfDayLines());
        db::Query nextId(db);
        nextId.sql().setText(db.dialect().nextSequenceValueSql(sql::statementSequence()));
        // The file goes with the header: storing it is part of creating the statement, not a
        // change of it that the user's change right would decide.
        db::Query header(db);
        header.sql().setText(sql::statementInsertSql());
        header.param(QStringLiteral("ARQUIVO_IMPORTADO")).setBlob(file);

        // The item keys of the whole file are drawn in one statement, ascending, and given to
        // the rows in order, as an insert of each row drawing its own would give them; the items
        // go by the engine's bulk path.
        const std::vector<qint64> itemIds =
            db::reserveSequenceValues(db, sql::itemSequence(), view.recordCount());
        db::BulkInsert items(db, sql::itemTable(), sql::itemColumns());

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
                    ++result.statements;
                } else {
                    statementId =
                        find.fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).asInteger();
                    if (library::is(find.fieldByName(QStringLiteral("SITUACAO")).asString(),
                                    library::Situacao::Conciliado))
                        result.reopenedReconciledDays.push_back(day);
                }
                find.close();
                if (result.days.empty() || result.days.back() != day)
                    result.days.push_back(day);
            }
            // InsereItemExtrato
            posted += fValue.asMoney();
            items.setInteger(0, itemIds.at(std::size_t(result.items)));
            items.setInteger(1, statementId);
            if (fHistory.isNull())
                items.setNull(2);
            else
                items.setInteger(2, fHistory.asInteger());
            items.setString(3, fDocument.isNull() ? QString() : fDocument.asString());
            items.setMoney(4, fValue.asMoney());
            items.setString(5, fKind.isNull() ? QString() : fKind.asString());
            // A code of 0 (or none) is stored as null.
            for (const auto& [column, code] : {std::pair{6, &fCommitment}, {7, &fCostObject}}) {
                const qint64 v = code->isNull() ? 0 : code->asInteger();
                if (v == 0)
                    items.setNull(column);
                else
                    items.setInteger(column, v);
            }
            items.setString(8, library::code(library::Origem::Automatico));
            items.addRow();
            ++result.items;
            if (progress && ++done % 2000 == 0 && !progress(done, total))
                throw Cancelled();
        }
        items.finish();
        bulk.reset();
        // The last count, unless the loop has just told it.
        if (progress && done % 2000 != 0 && !progress(done, total))
            throw Cancelled();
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
        const auto* d = dynamic_cast<const db::DatabaseError*>(&e);
        QString reason;
        if (busy)
            reason = ImportWords::busy();
        else if (d)
            reason = d->message();
        else
            reason = QString::fromUtf8(e.what());
        session_.rollbackPosting();
        result = PostingResult();
        throw PostingFailed(reason, busy, d != nullptr && !busy);
    }
    std::sort(result.days.begin(), result.days.end());
    result.message = ImportWords::posted(result.reopenedReconciledDays);
    return {};
}

} // namespace korva::import
