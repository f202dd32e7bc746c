#pragma once

#include <QString>
#include <QStringList>

namespace korva::host {

// The plug-in's file name.
inline constexpr char PluginFileName[] = "libkorva_extrato.so";

// Where the host looks for the plug-in, in order: beside the program (the build folder, or a
// copy of both in one folder), then the installed plug-in folder, reached from the program's
// folder by the same relative path as between the installed programs and plug-ins, so that an
// installation moved to another prefix still finds its own plug-in.
QStringList pluginCandidates(const QString& programFolder);
// The first candidate that exists, or an empty text when none does.
QString findPlugin(const QString& programFolder);

} // namespace korva::host
