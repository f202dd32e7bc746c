#pragma once

#include <QString>
#include <stdexcept>

namespace korva {

// The base of the system's failures. The message is held once, as the UTF-8 text that what()
// gives; message() reads it back.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace korva
