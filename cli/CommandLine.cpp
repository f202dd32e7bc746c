/*
 * Handles what a command-line program does around its real work: choosing the language of its
 * messages, recognising help and version requests, and settling the exit code. The first locale
 * variable with a value is cut down to its language part and mapped to a dispatcher language,
 * which ToolLanguage activates on construction. Texts built through ToolText depend on that, so a
 * ToolLanguage has to exist before they are asked for. exitAfterOutput belongs at the end, after
 * the last write to stdout and stderr.
 */
#include "cli/CommandLine.h"

#include "hostdb/Schema.h"
#include "platform/i18n/LanguageDispatcher.h"

#include <cstdio>

namespace korva::cli {

int languageFromLocaleName(const QString& name) {
    // "pt_BR.UTF-8", "es", "en_GB@euro": the language is what comes before the territory.
    const QString language = name.section(QLatin1Char('_'), 0, 0)
                                 .section(QLatin1Char('.'), 0, 0)
                                 .section(QLatin1Char('@'), 0, 0)
                                 .toLower();
    if (language == QLatin1String("es"))
        return i18n::LanguageDispatcher::Spanish;
    if (language == QLatin1String("en"))
        return i18n::LanguageDispatcher::English;
    return i18n::LanguageDispatcher::Portuguese;
}

int languageFromEnvironment() {
    // A variable that is set but empty is skipped: with LC_ALL empty and LANG=es_AR.UTF-8, LANG
    // decides and the result is Spanish.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return languageFromLocaleName(value);
    }
    return i18n::LanguageDispatcher::Portuguese;
}

ToolLanguage::ToolLanguage() : dispatcher_(std::make_unique<i18n::LanguageDispatcher>()) {
    dispatcher_->setActiveLanguage(languageFromEnvironment());
}

// Defined here because the header only forward-declares LanguageDispatcher, and unique_ptr needs
// the complete type to delete it.
ToolLanguage::~ToolLanguage() = default;

QString versionText(const QString& program) {
    return ToolText::tr("%1 %2\nesquema do banco de dados: versão %3\n")
        .arg(program, QStringLiteral(KORVA_VERSION))
        .arg(hostdb::currentSchemaVersion());
}

int exitAfterOutput(int code, int failed) {
    // Both are flushed whatever the first gave.
    const bool outLost = (std::fflush(stdout) != 0) | (std::ferror(stdout) != 0);
    // ferror adds the writes that failed earlier, which a later successful flush would not report.
    const bool errLost = (std::fflush(stderr) != 0) | (std::ferror(stderr) != 0);
    if (!outLost && !errLost)
        return code;
    if (!errLost) {
        std::fputs(ToolText::tr("A saída padrão não pôde ser escrita: o resultado se perdeu.\n")
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        std::fflush(stderr);
    }
    // With failed = 5, code 0 becomes 5 while code 3 stays 3.
    return code == 0 ? failed : code;
}

bool asksForHelp(const QStringList& args) {
    return args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"));
}

bool asksForVersion(const QStringList& args) {
    return args.contains(QLatin1String("--version"));
}

} // namespace korva::cli
