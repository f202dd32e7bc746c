#pragma once

#include <QString>
#include <functional>

namespace korva::shell {

// Opens a document with the program the desktop associates with it. False when no program
// could be started for it.
bool openDocument(const QString& path);

// Tests replace the desktop; returns the previous hook.
using OpenHook = std::function<bool(const QString& path)>;
OpenHook setOpenHook(OpenHook hook);

} // namespace korva::shell
