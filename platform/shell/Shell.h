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

// For command-line tools that draw (reports, the demo logo): the offscreen platform unless one
// is chosen, and a private runtime folder when the session has none, so that Qt has nothing to
// warn about on the tool's error output. Call before the application object is made.
void prepareHeadlessDisplay();

} // namespace korva::shell
