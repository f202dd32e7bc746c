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

} // namespace korva::import
