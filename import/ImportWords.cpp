/*
 * Composes the import's messages from translated fragments, with codes, days and reasons inserted
 * between them untranslated. Qt looks a translation up by its source text, so changing even a
 * trailing space or the \r in a literal loses the existing translation.
 */
#include "import/ImportWords.h"

#include "import/Staging.h"

#include <QStringList>

namespace korva::import {

QString ImportWords::noData() {
    return tr("Não existe dados para o período selecionado.! ");
}

QString ImportWords::invalidStructure() {
    return tr("Estrutura do arquivo inválida!");
}

QString ImportWords::invalidOfxStructure() {
    return tr("Estrutura do Arquivo inválida! ");
}

QString ImportWords::kindNotRegistered(const QString& code) {
    return tr("A Espécie de Movimento ") + code + tr(" não foi Cadastrada. Por favor, verifique!");
}

// The days arrive as finished text and are inserted unchanged, so the caller chooses their format
// and separator.
QString ImportWords::reconciledDays(const QString& dias) {
    return tr("Processo Cancelado!\r ATENÇÃO: este arquivo contem lançamentos do(s) dia(s) ") +
           dias +
           tr(" conciliado(s). É Necessário Desfazer a Conciliação Manualmente. Por favor "
              "verifique!");
}

QString ImportWords::existingStatement(const QDate& day) {
    return tr("Já existe um Extrato Importado para a data ") + ddmmyyyy(day) +
           tr(" nesta mesma Conta Corrente! É necessário excluí-lo") + QStringLiteral("\r") +
           tr("para conseguir importa-lo novamete! Por favor, verifique!");
}

QString ImportWords::nothingToPost() {
    return tr("Não há movimentos para gravar: o arquivo importado não tem movimentos no período. "
              "Importe o arquivo novamente.");
}

QString ImportWords::busy() {
    return tr("Outro usuário está importando ou gravando extratos desta conta neste momento. "
              "Tente novamente em instantes.");
}

// The reason is appended as given, so it must already be in the user's language.
QString ImportWords::postingCancelled(const QString& reason) {
    return tr("Processo Cancelado!\r") + reason;
}

// An empty list gives the plain success message. Otherwise the days are listed in the order
// received, neither sorted nor stripped of duplicates, so the caller should pass them ordered and
// distinct.
QString ImportWords::posted(const std::vector<QDate>& reopenedReconciledDays) {
    if (reopenedReconciledDays.empty())
        return tr("Arquivo Importado com Sucesso! ");
    QStringList days;
    for (const QDate& d : reopenedReconciledDays)
        days << ddmmyyyy(d);
    return tr("Arquivo Importado com Sucesso!\r ATENÇÃO: este arquivo continha lançamentos do "
              "dia ") +
           days.join(QStringLiteral(", ")) +
           tr(" e por isso a conciliação deste dia foi aberta, por favor, verifique o mesmo e o "
              "concilie novamente!");
}

} // namespace korva::import
