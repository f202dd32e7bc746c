#pragma once

#include "platform/db/CellStore.h"
#include "platform/db/Types.h"

#include <QString>
#include <cstddef>
#include <vector>

namespace korva::db {

// Rows a program builds, read by a Query in place of a statement's result: the query opens,
// buffers, browses and reopens them as it does any result (Query::setRowSource). For results
// that SQL can only give at a cost the program avoids, such as grouping rows it can tell apart
// by a hash.
class RowSource {
public:
    struct Column {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0;
    };

    virtual ~RowSource() = default;
    // Builds the rows afresh; runs at every opening of the query.
    virtual void run() = 0;
    // The columns; known once run() returned.
    virtual const std::vector<Column>& columns() const = 0;
    // Writes the next row into the cells from `offset` on (one cell per column); false when
    // there is none left.
    virtual bool next(CellStore& cells, std::size_t offset) = 0;
};

} // namespace korva::db
