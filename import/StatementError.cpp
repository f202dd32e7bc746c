/*
 * Makes the errors a reader throws, each with its Portuguese message for the user. The constructor
 * is private, so these three factories settle which kinds carry a line and a field name.
 */
#include "import/StatementError.h"

namespace korva::import {

StatementError::StatementError(Kind kind, std::int64_t line, QString field, const QString& message)
    : Error(message), kind_(kind), line_(line), field_(std::move(field)) {}

StatementError StatementError::cannotOpen(const QString& path) {
    return StatementError(Kind::CannotOpen, 0, QString(),
                          QStringLiteral("Não foi possível abrir o arquivo %1.").arg(path));
}

StatementError StatementError::invalidStructure(std::int64_t line) {
    return StatementError(Kind::InvalidStructure, line, QString(),
                          QStringLiteral("Estrutura do arquivo inválida!"));
}

StatementError StatementError::badField(std::int64_t line, const QString& field,
                                        const QString& value) {
    // Control bytes of a broken file would garble the message; show them as '?'.
    QString shown = value.left(60);
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    }
    // The line goes in first, then field and value together in one arg() call. A "%3" inside the
    // file's own value therefore stays plain text and is not filled in as a placeholder.
    return StatementError(Kind::BadField, line, field,
                          QStringLiteral("Linha %1: o campo %2 não pôde ser convertido (\"%3\").")
                              .arg(line)
                              .arg(field, shown));
}

} // namespace korva::import
