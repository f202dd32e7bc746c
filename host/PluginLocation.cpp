/*
 * Finds the plug-in file by trying a short list of paths derived from the program's folder.
 */
#include "host/PluginLocation.h"

#include <QDir>
#include <QFileInfo>

namespace korva::host {

QStringList pluginCandidates(const QString& programFolder) {
    const QDir folder(programFolder);
    const QString name = QLatin1String(PluginFileName);
    return {
        QDir::cleanPath(folder.filePath(name)),
        QDir::cleanPath(folder.filePath(QString::fromUtf8(KORVA_PLUGIN_RELATIVE_DIR "/") + name))};
}

QString findPlugin(const QString& programFolder) {
    for (const QString& candidate : pluginCandidates(programFolder)) {
        // isFile() rejects a folder of that name, and the first match wins.
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

} // namespace korva::host
