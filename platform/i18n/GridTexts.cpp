/*
 * Parses a sectioned translation file and keeps the texts of one chosen language, which lookups
 * prefer over the built-in text their caller passes. One instance, created on first use, is shared
 * by the whole process.
 */
#include "platform/i18n/GridTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

namespace korva::i18n {

bool GridTexts::load(const QString& path, int language) {
    // A pipe, device or folder of that name is not read: opening one could wait forever.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QList<QHash<QString, QString>> sections;
    QStringList names;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            names << line.mid(1, line.size() - 2).trimmed();
            sections.append(QHash<QString, QString>());
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines with no equals sign, an empty id or no section yet. The first sign splits,
        // so "a=b=c" gives id "a" and text "b=c"; a repeated id keeps its last text.
        if (eq <= 0 || sections.isEmpty())
            continue;
        sections.last().insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    if (sections.isEmpty())
        return false;
    // With three sections, 5 becomes 2 and -1 becomes 0. Members change only from here on, so a
    // failed load keeps the earlier texts.
    const int index = std::clamp(language, 0, static_cast<int>(sections.size()) - 1);
    languages_ = names;
    texts_ = sections[index];
    active_ = true;
    return true;
}

QString GridTexts::text(const QString& id, const QString& builtIn) const {
    if (!active_)
        return builtIn;
    return texts_.value(id, builtIn);
}

GridTexts& GridTexts::current() {
    static GridTexts texts;
    return texts;
}

} // namespace korva::i18n
