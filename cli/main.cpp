#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "platform/shell/Shell.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

using korva::cli::ExtratoText;

namespace {

QString programUsage() {
    QString text = ExtratoText::tr("uso: extrato COMANDO [opções]\n"
                                   "     extrato COMANDO --help\n"
                                   "     extrato --help | --version\n"
                                   "comandos:\n");
    for (const auto& command : korva::cli::Commands)
        text += QStringLiteral("  %1  %2\n")
                    .arg(QLatin1String(command.name), -6)
                    .arg(ExtratoText::tr(command.summary));
    return text;
}

// The exit code when the run went well but its output could not be written.
constexpr int OutputFailed = 5;

int run(QStringList args, QFile& out, QFile& err) {
    const QString name = args.isEmpty() ? QString() : args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        out.write(programUsage().toUtf8());
        return 0;
    }
    if (name == QLatin1String("--version")) {
        out.write(korva::cli::versionText(QStringLiteral("extrato")).toUtf8());
        return 0;
    }
    for (const auto& command : korva::cli::Commands) {
        if (name != QLatin1String(command.name))
            continue;
        if (korva::cli::asksForHelp(args)) {
            out.write(command.usage().toUtf8());
            return 0;
        }
        if (korva::cli::asksForVersion(args)) {
            out.write(korva::cli::versionText(QStringLiteral("extrato")).toUtf8());
            return 0;
        }
        return command.run(args, out, err);
    }
    if (!name.isEmpty())
        err.write(ExtratoText::tr("extrato: comando desconhecido: %1\n").arg(name).toUtf8());
    err.write(programUsage().toUtf8());
    return 2;
}

} // namespace

// extrato: the statement import and reports without windows, one subcommand per task.
int main(int argc, char* argv[]) {
    // Reports lay out text, which takes a GUI application; no display is needed.
    const bool report = argc > 1 && qstrcmp(argv[1], "report") == 0;
    if (report)
        korva::shell::prepareHeadlessDisplay();
    std::unique_ptr<QCoreApplication> application =
        report ? std::make_unique<QGuiApplication>(argc, argv)
               : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *application;
    const korva::cli::ToolLanguage language;
    QFile out, err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);

    const int code = run(app.arguments().mid(1), out, err);
    out.flush();
    // Output that did not reach its file is a failure a script must see.
    return korva::cli::exitAfterOutput(code, OutputFailed);
}
