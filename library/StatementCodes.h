#pragma once

#include <QString>
#include <QStringView>

namespace korva::library {

// A statement's situation as the SITUACAO column holds it.
enum class Situacao : char { Aberto = 'A', Conciliado = 'C', Divergente = 'D' };
// Where a statement or an item came from, as the ORIGEM columns hold it.
enum class Origem : char { Automatico = 'A', Manual = 'M' };

inline QString code(Situacao s) {
    return QString(QLatin1Char(char(s)));
}
inline QString code(Origem o) {
    return QString(QLatin1Char(char(o)));
}
// Whether a column's text is the code of `s` / `o`.
inline bool is(QStringView text, Situacao s) {
    return text.size() == 1 && text.front() == QLatin1Char(char(s));
}
inline bool is(QStringView text, Origem o) {
    return text.size() == 1 && text.front() == QLatin1Char(char(o));
}
// An open or divergent statement may still have its items changed.
inline bool acceptsItems(QStringView situacao) {
    return is(situacao, Situacao::Aberto) || is(situacao, Situacao::Divergente);
}

} // namespace korva::library
