#pragma once

#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

namespace korva::db {
class Database;
}

// The SQL of a statement's items and of the reference rows their rules read.
namespace korva::statement::sql {

// The item rows of one statement (:ID_EXTRATO_BANCARIO), ordered by key. History and kind are
// inner joins: an item whose history or kind is gone is not shown.
QStringList itemRows();
// Insert, update and delete of one item row; amounts are stored rounded to two decimals. Each
// changes its row only while the statement's situation is :SITUACAO_EXTRATO (the one the form
// shows), so that none writes into a statement reconciled meanwhile: the row is then stale.
db::UpdateSql itemUpdates(db::Database& db);

// One bank history by :codigo_historico_bancario, with the flags the item rules test.
QStringList verifica();

// The ledger accounts whose code is the commitment :codigo_empenho and which company
// :codigo_empresa sees (its own, or those of the company it is a branch of), with the number of
// cost objects allowed for each and the single one when there is exactly one.
QStringList contaContabil();

// The cost object check: a row with ATIVO when the cost object :codigo_objeto_custo may go with
// the commitment :codigo_empenho. Unified chart mode looks in the apportionment table of the
// commitment's ledger account; otherwise in the commitment's own list.
QStringList objetoCustoCheck(bool unified);

// Whether :codigo_objeto_custo is an active cost object allowed for ledger account
// :codigo_conta_contabil (COUNT in QTDE).
QStringList objetoCustoDaConta();

// Whether :codigo_empenho is an active, finance-usable commitment that names a leaf ledger account
// company :codigo_empresa sees (COUNT in QTDE).
QStringList contaContabilValida(db::Database& db);

// ATIVO and TIPO_EMPENHO_FINANCEIRO of commitment :codigo_empenho.
QStringList empenho();
// COUNT in QTDE of the customers with code :codigo_cliente.
QStringList cliente();
// The movement kind of history :CODIGO_HISTORICO_BANCARIO.
QStringList especieDoHistorico();

// The SELECTs the item lookups hand to the search dialog. Numbers go into the text as integers.
QString pesquisaHistorico();
QString pesquisaEspecie();
QString pesquisaEmpenho(db::Database& db, bool unified, qint64 empresa);
// Every active cost object.
QString pesquisaObjetoCusto();
// The active cost objects of the ledger account `contaContabil` whose code is `empenho`.
QString pesquisaObjetoCustoDaConta(qint64 contaContabil, qint64 empenho);
// The active cost objects allowed for a commitment.
QString pesquisaObjetoCustoDoEmpenho(qint64 empenho);
QString pesquisaCliente();

} // namespace korva::statement::sql
