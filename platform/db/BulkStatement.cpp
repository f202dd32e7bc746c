/*
 * Runs one statement many times with values bound by position, and loads rows into a table on top
 * of that. BulkInsert has two paths, chosen once in its constructor: where insert_ exists each row
 * is bound and executed at once, and for PostgreSQL each row is written as COPY text that is sent
 * in batches. A row is built by calling the setters in any order, then addRow(), which also clears
 * the marks in set_ so that the next row starts with every column null. finish() must follow the
 * last row, because the destructor sends nothing.
 */
#include "platform/db/BulkStatement.h"

#include "platform/db/Backend.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace korva::db {

// The names are read from statement_, so the class must declare statement_ before names_.
BulkStatement::BulkStatement(Database& db, const QString& sql)
    : statement_(db.connection().prepare(sql)), names_(statement_->paramNames()) {}

BulkStatement::~BulkStatement() = default;

int BulkStatement::indexOf(const QString& name) const {
    return static_cast<int>(names_.indexOf(name.toUpper()));
}

void BulkStatement::setNull(int index, FieldType type) {
    statement_->bindNull(index, type);
}

void BulkStatement::setInteger(int index, qint64 value) {
    statement_->bindInteger(index, value);
}

void BulkStatement::setInteger(int index, std::optional<qint64> value) {
    if (value)
        statement_->bindInteger(index, *value);
    else
        statement_->bindNull(index, FieldType::Integer);
}

void BulkStatement::setFloat(int index, double value) {
    statement_->bindFloat(index, value);
}

void BulkStatement::setString(int index, QStringView value) {
    // Empty text is stored as null, and BulkInsert::setString keeps the same rule.
    if (value.isEmpty())
        statement_->bindNull(index, FieldType::String);
    else
        statement_->bindText(index, value);
}

void BulkStatement::setDate(int index, const QDate& value) {
    if (value.isValid())
        statement_->bindDate(index, value);
    else
        statement_->bindNull(index, FieldType::Date);
}

qint64 BulkStatement::execute() {
    statement_->run();
    return statement_->rowsAffected();
}

namespace {

// Rows are sent when this much waits: few round trips, little memory.
constexpr qsizetype kBatchBytes = 1 << 20;

void appendNumber(QByteArray& out, qint64 value) {
    std::array<char, 24> text{};
    auto res = std::to_chars(text.data(), text.data() + text.size(), value);
    out.append(text.data(), res.ptr - text.data());
}

} // namespace

BulkInsert::BulkInsert(Database& db, const QString& table, const QStringList& columns)
    : db_(db), table_(table), columns_(columns), row_(std::size_t(columns.size())),
      set_(std::size_t(columns.size()), false) {
    if (db.engine() != Engine::PostgreSQL) {
        QStringList params;
        // Each parameter takes its column's name, so params_ can map column positions to the
        // statement's own numbering.
        for (const QString& c : columns)
            params << QLatin1Char(':') + c;
        insert_ =
            std::make_unique<BulkStatement>(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                    .arg(table, columns.join(QStringLiteral(", ")),
                                                         params.join(QStringLiteral(", "))));
        for (const QString& c : columns)
            params_.push_back(insert_->indexOf(c));
    }
    // The extra 4096 bytes let the row that crosses the limit fit without a reallocation, if it is
    // no longer than that.
    waiting_.reserve(kBatchBytes + 4096);
}

BulkInsert::~BulkInsert() = default;

void BulkInsert::setNull(int column) {
    // Only the mark changes: addRow() sees to the null, so a value set earlier in the row is
    // discarded.
    set_[std::size_t(column)] = false;
}

void BulkInsert::setInteger(int column, qint64 value) {
    if (insert_) {
        insert_->setInteger(param(column), value);
    } else {
        QByteArray& cell = row_[std::size_t(column)];
        // Unlike clear(), resize(0) keeps the cell's memory for the next row.
        cell.resize(0);
        appendNumber(cell, value);
    }
    set_[std::size_t(column)] = true;
}

void BulkInsert::setMoney(int column, Money value) {
    if (insert_) {
        insert_->setMoney(param(column), value);
    } else {
        // The exact decimal text of the cents.
        QByteArray& cell = row_[std::size_t(column)];
        cell.resize(0);
        const qint64 cents = value.cents();
        const qint64 whole = cents < 0 ? -cents : cents;
        if (cents < 0)
            cell.append('-');
        // For -1205 cents whole is 1205 and the pieces are 12, 0 and 5, giving -12.05. The
        // separate sign also keeps -5 cents from reading 0.05.
        appendNumber(cell, whole / 100);
        cell.append('.');
        cell.append(char('0' + whole % 100 / 10));
        cell.append(char('0' + whole % 10));
    }
    set_[std::size_t(column)] = true;
}

void BulkInsert::setString(int column, QStringView value) {
    if (value.isEmpty()) {
        setNull(column);
        return;
    }
    if (insert_) {
        insert_->setString(param(column), value);
    } else {
        QByteArray& cell = row_[std::size_t(column)];
        cell.resize(0);
        // In COPY text a tab ends a value, a line break ends a row and a backslash starts an
        // escape, so each is escaped; a text of \N goes out as \\N and is not taken for null.
        for (const char c : value.toUtf8()) {
            switch (c) {
            case '\\':
                cell.append("\\\\", 2);
                break;
            case '\t':
                cell.append("\\t", 2);
                break;
            case '\n':
                cell.append("\\n", 2);
                break;
            case '\r':
                cell.append("\\r", 2);
                break;
            default:
                cell.append(c);
            }
        }
    }
    set_[std::size_t(column)] = true;
}

void BulkInsert::setDate(int column, const QDate& value) {
    if (!value.isValid()) {
        setNull(column);
        return;
    }
    if (insert_) {
        insert_->setDate(param(column), value);
    } else {
        QByteArray& cell = row_[std::size_t(column)];
        cell.resize(0);
        int year = 0, month = 0, day = 0;
        value.getDate(&year, &month, &day);
        appendNumber(cell, year);
        // Month and day are padded to two digits: 5 March 2024 gives 2024-03-05.
        cell.append(month < 10 ? "-0" : "-");
        appendNumber(cell, month);
        cell.append(day < 10 ? "-0" : "-");
        appendNumber(cell, day);
    }
    set_[std::size_t(column)] = true;
}

void BulkInsert::addRow() {
    if (insert_) {
        // Unset columns are bound to null explicitly, since the statement may still hold the
        // previous row's value.
        for (int c = 0; c < columns_.size(); ++c)
            if (!set_[std::size_t(c)])
                insert_->setNull(param(c), FieldType::Unknown);
        // Cleared before execute(), so a row that throws leaves no marks for the next one.
        std::fill(set_.begin(), set_.end(), false);
        insert_->execute();
        return;
    }
    for (std::size_t c = 0; c < row_.size(); ++c) {
        if (c > 0)
            waiting_.append('\t');
        if (set_[c])
            waiting_.append(row_[c]);
        else
            waiting_.append("\\N", 2);
        set_[c] = false;
    }
    waiting_.append('\n');
    // Tested after a whole row, so a batch does not end in the middle of one.
    if (waiting_.size() >= kBatchBytes)
        flush();
}

void BulkInsert::finish() {
    if (!insert_)
        flush();
}

void BulkInsert::flush() {
    if (waiting_.isEmpty())
        return;
    // Sent or failed, the batch is gone: a failure leaves the transaction to roll back.
    const QByteArray rows = std::exchange(waiting_, QByteArray());
    waiting_.reserve(kBatchBytes + 4096);
    db_.connection().copyRows(table_, columns_, rows);
}

} // namespace korva::db
