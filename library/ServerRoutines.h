#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace korva::db {
class Database;
}

namespace korva::library {

// Every call of the host database's server routines, in one place. Each call runs on a query
// of its own and returns when the routine has finished.
class ServerRoutines {
public:
    explicit ServerRoutines(db::Database& db) : db_(db) {}

    // KORVA.PKG_KORVA.SET_EMPRESA: the company becomes the session's current company.
    void setEmpresa(double empresa);
    // KORVA.SET_NLS_PARAMETERS: the session's language and formats.
    void setNlsParameters();
    // KORVA.PKG_KORVA.GET_EMPRESA: the session's current company (null when none).
    QVariant getEmpresa();
    // The call as an SQL expression, for conditions ("... = <expr>").
    QString getEmpresaExpression();
    // korva.pkg_korva.get_NO_INSERT / _UPDATE / _DELETE, each as NVL(..., 0) = 1.
    bool noInsert();
    bool noUpdate();
    bool noDelete();
    // KORVA.PERMISSAO_EMPRESA: 1 when the session's user may work with the company.
    bool permissaoEmpresa(qint64 empresa);
    // korva.pkg_erro.mensagem_erro: the message for users that belongs to a raw error text.
    QString mensagemErro(const QString& raw);
    // KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia / zera_inconsistencia.
    void gravaInconsistencia();
    void zeraInconsistencia();
    // korva_fin.pkg_extrato_bancario.exclui_extrato_bancario: removes an imported statement
    // and commits.
    void excluiExtratoBancario(qint64 idExtratoBancario);
    // korva_fin.pkg_extrato_bancario_item.desfazer_conciliacao: undoes a reconciliation and
    // commits.
    void desfazerConciliacao(qint64 idExtratoBancario);
    // KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS: 0 for a leaf ledger account.
    QVariant possuiFilhos(const QVariant& contaContabil);
    // korva.so_numero: the digits of a text.
    QString soNumero(const QString& text);
    // The session's user.
    QString usuarioAtual();

    // The SQL expression of a call, for statements that use a routine inside a condition.
    QString expression(const QString& package, const QString& routine,
                       const QStringList& arguments = {});

private:
    QVariant call(const QString& package, const QString& routine,
                  const std::vector<std::pair<QString, QVariant>>& arguments = {});
    // The server's blocks that end with their own COMMIT; a transaction the library had open
    // goes on after it.
    void commitLikeBlock();

    db::Database& db_;
};

} // namespace korva::library
