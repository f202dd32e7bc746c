/*
 * Keeps the company and account read from two queries and derives from them what the statement
 * import shows. readAccount turns on shown, which switches label from a dash to the real text;
 * hasBankCode looks at the bank code through label, and importButtonState refuses the import
 * without one.
 */
#include "statement/AccountChoice.h"
#include "library/StatementCodes.h"

#include "platform/db/Query.h"

namespace korva::statement {

namespace {
const QString none = QStringLiteral("-");
} // namespace

QString AccountChoice::label(const QString& detail) const {
    return shown ? detail : none;
}

bool AccountChoice::hasBankCode() const {
    // Before an account is shown label gives "-", so that dash counts as no code, as does a blank
    // one.
    const QString code = label(codigoBanco).trimmed();
    return !code.isEmpty() && code != none;
}

void AccountChoice::readCompany(db::Query& empresa, bool row) {
    // Cleared before the query is looked at, so a missing row never leaves the previous company's
    // values behind.
    codigoEmpresa.reset();
    razaoSocial.clear();
    bloquearAlteracaoExtratoImp = 0;
    if (!row || !empresa.isActive() || empresa.isEmpty())
        return;
    const auto field = [&empresa](const char* name) {
        return empresa.findField(QString::fromLatin1(name));
    };
    // A null code leaves codigoEmpresa without a value, which stays distinct from a code of 0.
    if (const db::Field* f = field("CODIGO_EMPRESA"); f && !f->isNull())
        codigoEmpresa = f->asInteger();
    if (const db::Field* f = field("RAZAO_SOCIAL"))
        razaoSocial = f->asString();
    if (const db::Field* f = field("BLOQUEAR_ALTERACAO_EXTRATO_IMP"))
        bloquearAlteracaoExtratoImp = static_cast<int>(f->asInteger());
}

void AccountChoice::readAccount(db::Query& conta) {
    const bool found = conta.isActive() && !conta.isEmpty();
    const auto text = [&](const char* name) {
        const db::Field* f = found ? conta.findField(QString::fromLatin1(name)) : nullptr;
        return f ? f->asString() : QString();
    };
    // Set even when no account was found: the texts are then empty, and label returns them instead
    // of the dash.
    shown = true;
    numeroConta = text("NUMERO_CONTA");
    contaDigito = text("CONTADIGITO");
    nomeConta = text("NOME_CONTA");
    codigoBanco = text("CODIGO_BANCO");
    nomeBanco = text("NOME_BANCO");
    codigoAgencia = text("CODIGO_AGENCIA");
    nomeAgencia = text("NOME_AGENCIA");
    const db::Field* agencia =
        found ? conta.findField(QStringLiteral("SEQUENCIAL_AGENCIA")) : nullptr;
    sequencialAgencia = agencia && !agencia->isNull() ? agencia->asInteger() : 0;
}

ImportButton importButtonState(const AccountChoice& choice,
                               const std::optional<ImportRowFacts>& row, ImportMoment moment,
                               ImportButton before) {
    // The disabled state keeps the previous undo flag.
    const ImportButton off{false, before.undo};
    if (!choice.hasBankCode())
        return off;
    if (moment == ImportMoment::Search)
        return row ? off : ImportButton{true, false};
    // Outside Search a missing row is judged by default-built facts. A row that is Automatico and
    // not Conciliado gives {true, true}, the only case here that turns undo on.
    const ImportRowFacts facts = row.value_or(ImportRowFacts{});
    if (library::is(facts.situacao, library::Situacao::Conciliado))
        return off;
    return {true, library::is(facts.origem, library::Origem::Automatico)};
}

} // namespace korva::statement
