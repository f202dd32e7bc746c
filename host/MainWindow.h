#pragma once

#include "library/PluginApi.h"

#include <QLibrary>
#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;

namespace korva::host {

class HostSession;

// The plug-in's three exports, once resolved.
struct PluginEntryPoints {
    KorvaDBSync dbSync = nullptr;
    KorvaExFExtratoBancario open = nullptr;
    KorvaLibExit libExit = nullptr;
};

// The host's shell: a menu that opens the bank statement feature and switches the language.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(HostSession& session, const QString& pluginPath, int language, int company,
               bool modal);
    ~MainWindow() override;

    // Loads the plug-in and hands it the database session. False, with a message, on failure.
    bool start();
    // The same with exports already at hand (a host that links the library in).
    bool start(const PluginEntryPoints& entryPoints);
    // What the plug-in throws is shown here as an error; nothing reaches the event loop.
    void openFeature();
    void switchLanguage(int language);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void retranslate();
    bool syncSession();
    // Runs a call into the plug-in; a failure is shown with `context` and gives false.
    bool callPlugin(const QString& context, const std::function<void()>& call);

    HostSession& session_;
    QLibrary plugin_;
    PluginEntryPoints exports_{};
    int language_;
    int company_;
    bool modal_;
    QMenu* financeMenu_ = nullptr;
    QMenu* languageMenu_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace korva::host
