#pragma once

#include <QString>
#include <stdexcept>

namespace korva {

// A failure whose message is meant for users as it stands ("Tipo de dado inválido!").
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace korva
