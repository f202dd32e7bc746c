/*
 * Scans SQL one character at a time to tell code from literals, quoted identifiers and comments,
 * so that only parameters in real code are rewritten. parseSql and isOnlyComments share
 * skipNonCode, which moves the caller's position past a whole non-code stretch.
 */
#include "platform/db/SqlText.h"

namespace korva::db {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Advances past a literal, quoted identifier or comment starting at i; returns false when the
// character at i starts none of them.
bool skipNonCode(const QString& s, qsizetype& i) {
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        const QChar q = c;
        ++i;
        while (i < n) {
            if (s[i] == q) {
                // A doubled quote is an embedded one and does not end the text: 'it''s' is skipped
                // as a single literal.
                if (i + 1 < n && s[i + 1] == q) {
                    i += 2;
                    continue;
                }
                ++i;
                return true;
            }
            ++i;
        }
        // No closing quote was found, so the rest of the text counts as part of the literal.
        return true;
    }
    if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
        while (i < n && s[i] != QLatin1Char('\n'))
            ++i;
        return true;
    }
    if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
        i += 2;
        while (i + 1 < n && !(s[i] == QLatin1Char('*') && s[i + 1] == QLatin1Char('/')))
            ++i;
        // The loop stops on the closing star or one character before the end; the limit keeps an
        // unclosed comment from moving i past n.
        i = qMin(n, i + 2);
        return true;
    }
    return false;
}

} // namespace

ParsedSql parseSql(const QString& sql, PlaceholderStyle style) {
    ParsedSql out;
    out.text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        if (skipNonCode(sql, i)) {
            out.text += QStringView(sql).mid(start, i - start);
            continue;
        }
        const QChar c = sql[i];
        if (c == QLatin1Char(':')) {
            // In "a::int" the first colon is rejected by the one after it and the second by the
            // one before it, so the cast is copied unchanged.
            const bool prevColon = i > 0 && sql[i - 1] == QLatin1Char(':');
            const bool nextColonOrEq =
                i + 1 < n && (sql[i + 1] == QLatin1Char(':') || sql[i + 1] == QLatin1Char('='));
            if (!prevColon && !nextColonOrEq && i + 1 < n && isNameChar(sql[i + 1])) {
                qsizetype j = i + 1;
                while (j < n && isNameChar(sql[j]))
                    ++j;
                const QString name = sql.mid(i + 1, j - i - 1).toUpper();
                qsizetype index = out.names.indexOf(name);
                if (index < 0) {
                    index = out.names.size();
                    out.names.append(name);
                }
                // For ":A + :b + :a" the names are {A, B}, the positions {0, 1, 0} and the text
                // "?1 + ?2 + ?1".
                out.positions.push_back(static_cast<int>(index));
                // Both engines accept numbered placeholders, so a repeated name is bound once.
                out.text +=
                    style == PlaceholderStyle::DollarNumbered ? QLatin1Char('$') : QLatin1Char('?');
                out.text += QString::number(index + 1);
                i = j;
                continue;
            }
        }
        out.text += c;
        ++i;
    }
    return out;
}

bool isOnlyComments(const QString& sql) {
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        if (sql[i].isSpace() || sql[i] == QLatin1Char(';')) {
            ++i;
            continue;
        }
        // Tested here because skipNonCode also skips quoted text, which would make a stray literal
        // pass as a comment.
        const bool comment =
            (sql[i] == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) ||
            (sql[i] == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*'));
        if (!comment)
            return false;
        skipNonCode(sql, i);
    }
    return true;
}

QString quoteLiteral(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

} // namespace korva::db
