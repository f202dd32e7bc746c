#pragma once

#include "platform/db/Query.h"

namespace korva::framework {

// The in-memory criteria table of the filter dialog and of the list form's saved criteria:
// CONECTOR (2), CAMPO (30), OPERADOR (15), VALOR1 (40), VALOR2 (40), never written anywhere.
void prepareCriteriaTable(db::Query& table);
// Empties `to` and copies every row of `from` into it, column by column.
void copyCriteria(db::Query& from, db::Query& to);

} // namespace korva::framework
