// The plug-in's three exports. A host loads the library after creating its QApplication, calls
// DBSync with its open database, Ex_F_ExtratoBancario as often as the user opens the feature,
// and LibExit before unloading.

#include "library/plugin/LibraryRuntime.h"

#include <QApplication>

using korva::library::LibraryRuntime;

extern "C" {

Q_DECL_EXPORT void DBSync(void* /*unused1*/, void* databaseHandle, void* /*unused2*/) {
    LibraryRuntime::instance().DBSync(databaseHandle);
}

Q_DECL_EXPORT void Ex_F_ExtratoBancario(void* /*unused*/, bool modal) {
    LibraryRuntime::instance().Ex_F_ExtratoBancario(modal);
}

Q_DECL_EXPORT void LibExit() {
    LibraryRuntime::instance().LibExit();
}

} // extern "C"

namespace {
// Start-up runs when the library is loaded into a running widget application.
struct StartUpOnLoad {
    StartUpOnLoad() {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            LibraryRuntime::instance().startUp();
    }
} startUpOnLoad;
} // namespace
