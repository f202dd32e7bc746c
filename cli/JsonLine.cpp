/*
 * Appends JSON members straight into one byte buffer, whose emptiness doubles as the sign that no
 * member has been written yet. The adders write separator and key first and then the value;
 * finish() closes the object and hands the buffer over, leaving the builder empty for another
 * line.
 */
#include "cli/JsonLine.h"

namespace korva::cli {

void JsonLine::key(const char* name) {
    out_.append(out_.isEmpty() ? "{\"" : ",\"");
    // The name is copied without escaping, so it must hold no quote, backslash or control
    // character.
    out_.append(name);
    out_.append("\":");
}

void JsonLine::quoted(const QString& value) {
    static const char hex[] = "0123456789abcdef";
    out_.append('"');
    for (const char c : value.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_.append('\\').append(c);
        } else if (u < 0x20 || u == 0x7F) {
            out_.append("\\u00").append(hex[u >> 4]).append(hex[u & 15]);
        } else {
            out_.append(c);
        }
    }
    out_.append('"');
}

JsonLine& JsonLine::null(const char* name) {
    key(name);
    out_.append("null");
    return *this;
}

JsonLine& JsonLine::text(const char* name, const QString& value) {
    key(name);
    quoted(value);
    return *this;
}

JsonLine& JsonLine::textOrNull(const char* name, const QString& value) {
    return value.isEmpty() ? null(name) : text(name, value);
}

JsonLine& JsonLine::number(const char* name, std::int64_t value) {
    key(name);
    out_.append(QByteArray::number(qlonglong(value)));
    return *this;
}

JsonLine& JsonLine::number(const char* name, std::uint64_t value) {
    key(name);
    out_.append(QByteArray::number(qulonglong(value)));
    return *this;
}

JsonLine& JsonLine::money(const char* name, Money value) {
    key(name);
    out_.append(value.toString().toLatin1());
    return *this;
}

JsonLine& JsonLine::date(const char* name, QDate value) {
    if (!value.isValid())
        return null(name);
    return text(name, value.toString(QStringLiteral("yyyy-MM-dd")));
}

QByteArray JsonLine::finish() {
    // Without members the result is still an object: "{}" and the line feed.
    if (out_.isEmpty())
        out_.append('{');
    out_.append("}\n");
    QByteArray done;
    done.swap(out_);
    return done;
}

} // namespace korva::cli
