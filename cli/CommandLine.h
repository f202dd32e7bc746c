#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <memory>

namespace korva::i18n {
class LanguageDispatcher;
}

namespace korva::cli {

// The conventions every program of the module shares on its command line.

// The language of the user's messages from the locale variables, in the order the C library
// reads them (LC_ALL, then LC_MESSAGES, then LANG; the first one set decides): 1 Portuguese,
// 2 Spanish, 3 English. C, POSIX and every other language give Portuguese, the module's own.
int languageFromEnvironment();
// The same for one locale name such as "es_AR.UTF-8".
int languageFromLocaleName(const QString& name);

// Installs the translations of the user's language for as long as it lives.
class ToolLanguage {
public:
    ToolLanguage();
    ~ToolLanguage();
    ToolLanguage(const ToolLanguage&) = delete;
    ToolLanguage& operator=(const ToolLanguage&) = delete;

private:
    std::unique_ptr<i18n::LanguageDispatcher> dispatcher_;
};

// The translation context of the texts the programs share.
struct ToolText {
    Q_DECLARE_TR_FUNCTIONS(ToolText)
};

// What --version prints: the program's version and the schema version it creates and reads.
QString versionText(const QString& program);

// The exit code once the program's own output is out: when stdout or stderr could not be
// written (a full disk, a closed pipe), a run that succeeded exits with `failed` instead, so a
// script never takes a lost summary for success; a failing run keeps its own code.
int exitAfterOutput(int code, int failed);

// True when the arguments ask for help (--help or -h) or for the version (--version).
bool asksForHelp(const QStringList& args);
bool asksForVersion(const QStringList& args);

} // namespace korva::cli
