#pragma once

#include "platform/core/Error.h"

#include <QString>
#include <cstdint>

namespace korva::import {

// What a reader raises when a file cannot be taken in. The message is the one shown to the user.
class StatementError : public Error {
public:
    enum class Kind {
        CannotOpen,       // the file is missing or unreadable
        InvalidStructure, // a record of the wrong length (the whole file is refused)
        BadField,         // a field that does not convert
    };

    static StatementError cannotOpen(const QString& path);
    static StatementError invalidStructure(std::int64_t line);
    static StatementError badField(std::int64_t line, const QString& field, const QString& value);

    Kind kind() const { return kind_; }
    // 1-based line of the file; 0 when the problem is not tied to a line.
    std::int64_t line() const { return line_; }
    const QString& field() const { return field_; }

private:
    StatementError(Kind kind, std::int64_t line, QString field, const QString& message);

    Kind kind_;
    std::int64_t line_;
    QString field_;
};

} // namespace korva::import
