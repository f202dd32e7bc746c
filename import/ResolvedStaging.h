#pragma once

#include "platform/db/Database.h"
#include "platform/db/RowSource.h"

#include <QString>
#include <memory>

namespace korva::import {

// The rows of the resolved staging view (Q_TempExtratoBancario): the staged movements equal in
// every shown column but the amount as one row (amounts summed, first file position kept), each
// with the bank history, kind, cost object and commitment its mapping leads to, the agency and
// account it names, and the credit and debit totals of the file; ordered by account, day, file
// position and history code.
//
// The mappings and the accounts are resolved in SQL once per distinct bank, history and
// direction and once per distinct account; the movements are grouped and ordered here, by hash
// and sort, which costs a fraction of the sorts an engine needs to group and order them.
std::shared_ptr<db::RowSource> resolvedStagingRows(db::Database& db, const QString& movements);

// The condition under which the mapping `h` (an alias of historico_conciliacao_extrato) matches
// a movement of `bank` whose history, in capitals, is `history` (SQL expressions): active, of
// the bank, with a text, and equal to the history (exact form) or its beginning (prefix form,
// only when no exact mapping of the bank holds the history, active or not).
QString mappingMatchSql(const QString& h, const QString& bank, const QString& history);
// True when a matching mapping leads, for the direction `direction` ('C' or 'D'), to a kind
// without a type or of that direction: the movement is resolved, not shown as inconsistent.
QString usableMappingExistsSql(const QString& bank, const QString& history,
                               const QString& direction);

} // namespace korva::import
