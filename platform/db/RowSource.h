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

    // A source that keeps its rows once run() built them lets a buffered query read each cell
    // where it is, instead of the query copying every row into its own buffer: for large
    // results whose rows share most of their values, the copy would cost more than the rows.
    virtual bool keepsRows() const { return false; }
    // The number of kept rows.
    virtual std::size_t rowCount() const { return 0; }
    // A cell of a kept row. Never boxed; a text points into the source's own storage (a 4-byte
    // length, then the UTF-8 bytes, as in a CellStore) and stays valid until run() or release().
    virtual void readCell(std::size_t row, std::size_t column, Cell& cell) const {
        (void)row;
        (void)column;
        cell.kind = CellKind::Null;
    }
    // The query no longer reads the kept rows: what they take may go.
    virtual void release() {}
};

} // namespace korva::db
