#pragma once

#include "library/PluginApi.h"

#include <QLibrary>
#include <QMainWindow>

class QAction;
class QLabel;

namespace korva::host {

class HostSession;

// The host's shell: a menu that opens the bank statement feature and switches the language.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(HostSession& session, const QString& pluginPath, int language, int company,
               bool modal);
    ~MainWindow() override;

    // Loads the plug-in and hands it the database session. False, with a message, on failure.
    bool start();
    void openFeature();
    void switchLanguage(int language);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void syncSession();

    HostSession& session_;
    QLibrary plugin_;
    KorvaDBSync dbSync_ = nullptr;
    KorvaExFExtratoBancario openStatements_ = nullptr;
    KorvaLibExit libExit_ = nullptr;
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
