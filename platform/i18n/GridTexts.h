#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace korva::i18n {

// The data grid's own captions and messages, optionally replaced by a translation file: an
// INI-style text with one [section] per language, in the file's order, each of "id=text" lines.
class GridTexts {
public:
    // Loads `language` (0-based, clamped to the languages present). False when the file cannot
    // be read or holds no language; the built-in texts then stay.
    bool load(const QString& path, int language);
    bool isActive() const { return active_; }
    const QStringList& languages() const { return languages_; }
    // The translated text of an id, or the built-in one.
    QString text(const QString& id, const QString& builtIn) const;

    // The texts the grids use now.
    static GridTexts& current();

private:
    bool active_ = false;
    QStringList languages_;
    QHash<QString, QString> texts_;
};

} // namespace korva::i18n
