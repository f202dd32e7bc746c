#pragma once

#include "platform/core/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace korva::cli {

// Builds one JSON object on one line, keys in the order they are added.
class JsonLine {
public:
    JsonLine& null(const char* key);
    JsonLine& text(const char* key, const QString& value);
    // An empty text is the database's null.
    JsonLine& textOrNull(const char* key, const QString& value);
    JsonLine& number(const char* key, std::int64_t value);
    JsonLine& number(const char* key, std::uint64_t value);
    JsonLine& money(const char* key, Money value);
    // "YYYY-MM-DD", or null for an invalid date.
    JsonLine& date(const char* key, QDate value);

    // The object followed by a line feed.
    QByteArray finish();

private:
    void key(const char* name);
    void quoted(const QString& value);

    QByteArray out_;
};

} // namespace korva::cli
