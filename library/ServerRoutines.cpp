/*
 * Runs server routines through SELECT statements and hands back their single result. The methods
 * supply a package, a routine and named arguments; the dialect writes the call text, and the
 * values are bound separately. Database errors are not caught here, so they reach the caller. The
 * two bank statement operations also commit afterwards if a transaction is open.
 */
#include "library/ServerRoutines.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace korva::library {

// Only builds text and runs nothing, which lets getEmpresaExpression supply a fragment for use
// inside a larger query.
QString ServerRoutines::expression(const QString& package, const QString& routine,
                                   const QStringList& arguments) {
    return db_.dialect().routineCall(package, routine, arguments);
}

QVariant ServerRoutines::call(const QString& package, const QString& routine,
                              const std::vector<std::pair<QString, QVariant>>& arguments) {
    // For setEmpresa(3) the list holds ":EMPRESA", the dialect places it in the call, and 3 is
    // bound to EMPRESA below. Because values never enter the SQL text, quotes in an error message
    // need no escaping.
    QStringList placeholders;
    for (const auto& a : arguments)
        placeholders << QLatin1Char(':') + a.first;
    db::Query q(db_);
    q.sql().setText(QStringLiteral("SELECT ") + expression(package, routine, placeholders) +
                    QStringLiteral(" AS RESULTADO"));
    for (const auto& [name, value] : arguments)
        q.param(name).setValue(value);
    q.open();
    // No row gives an invalid QVariant, which the text methods turn into an empty string and isOne
    // into false.
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

void ServerRoutines::commitLikeBlock() {
    // With no transaction open there is nothing to commit, so the step is skipped.
    if (db_.inTransaction())
        db_.commitRetaining();
}

void ServerRoutines::setEmpresa(double empresa) {
    call(QStringLiteral("PKG_KORVA"), QStringLiteral("SET_EMPRESA"),
         {{QStringLiteral("EMPRESA"), empresa}});
}

void ServerRoutines::setNlsParameters() {
    call(QStringLiteral("KORVA"), QStringLiteral("SET_NLS_PARAMETERS"));
}

QVariant ServerRoutines::getEmpresa() {
    return call(QStringLiteral("PKG_KORVA"), QStringLiteral("GET_EMPRESA"));
}

QString ServerRoutines::getEmpresaExpression() {
    return expression(QStringLiteral("PKG_KORVA"), QStringLiteral("GET_EMPRESA"));
}

namespace {
bool isOne(const QVariant& v) {
    // 1 or the text "1" gives true; 0, 2, null and a missing row give false. A missing answer
    // therefore reads as no prohibition in noInsert, noUpdate and noDelete, but as no permission
    // in permissaoEmpresa.
    return v.isValid() && !v.isNull() && v.toLongLong() == 1;
}
} // namespace

bool ServerRoutines::noInsert() {
    return isOne(call(QStringLiteral("PKG_KORVA"), QStringLiteral("GET_NO_INSERT")));
}

bool ServerRoutines::noUpdate() {
    return isOne(call(QStringLiteral("PKG_KORVA"), QStringLiteral("GET_NO_UPDATE")));
}

bool ServerRoutines::noDelete() {
    return isOne(call(QStringLiteral("PKG_KORVA"), QStringLiteral("GET_NO_DELETE")));
}

bool ServerRoutines::permissaoEmpresa(qint64 empresa) {
    return isOne(call(QStringLiteral("KORVA"), QStringLiteral("PERMISSAO_EMPRESA"),
                      {{QStringLiteral("EMPRESA"), QVariant(static_cast<qlonglong>(empresa))}}));
}

// The argument is named "1", so its placeholder is ":1".
QString ServerRoutines::mensagemErro(const QString& raw) {
    return call(QStringLiteral("PKG_ERRO"), QStringLiteral("MENSAGEM_ERRO"),
                {{QStringLiteral("1"), raw}})
        .toString();
}

void ServerRoutines::gravaInconsistencia() {
    call(QStringLiteral("PKG_INCONSISTENCIA_CONTABIL"), QStringLiteral("GRAVA_INCONSISTENCIA"));
}

void ServerRoutines::zeraInconsistencia() {
    call(QStringLiteral("PKG_INCONSISTENCIA_CONTABIL"), QStringLiteral("ZERA_INCONSISTENCIA"));
}

void ServerRoutines::excluiExtratoBancario(qint64 idExtratoBancario) {
    call(QStringLiteral("PKG_EXTRATO_BANCARIO"), QStringLiteral("EXCLUI_EXTRATO_BANCARIO"),
         {{QStringLiteral("ID_EXTRATO_BANCARIO"),
           QVariant(static_cast<qlonglong>(idExtratoBancario))}});
    // Reached only when the routine succeeds; if it throws, no commit is made here.
    commitLikeBlock();
}

void ServerRoutines::desfazerConciliacao(qint64 idExtratoBancario) {
    call(QStringLiteral("PKG_EXTRATO_BANCARIO_ITEM"), QStringLiteral("DESFAZER_CONCILIACAO"),
         {{QStringLiteral("ID_EXTRATO_BANCARIO"),
           QVariant(static_cast<qlonglong>(idExtratoBancario))}});
    commitLikeBlock();
}

// The result stays a QVariant, so the caller can tell a null or missing answer from a real value.
QVariant ServerRoutines::possuiFilhos(const QVariant& contaContabil) {
    return call(QStringLiteral("PKG_CONTA_CONTABIL"), QStringLiteral("POSSUI_FILHOS"),
                {{QStringLiteral("CONTA"), contaContabil}});
}

QString ServerRoutines::soNumero(const QString& text) {
    return call(QStringLiteral("KORVA"), QStringLiteral("SO_NUMERO"),
                {{QStringLiteral("TEXTO"), text}})
        .toString();
}

// A null answer and an empty name look the same to the caller: both are empty strings.
QString ServerRoutines::usuarioAtual() {
    return call(QStringLiteral("KORVA"), QStringLiteral("USUARIO_ATUAL")).toString();
}

} // namespace korva::library
