#include "cli/Commands.h"
#include "platform/shell/Shell.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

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
    QFile out, err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);

    QStringList args = app.arguments().mid(1);
    const QString name = args.isEmpty() ? QString() : args.takeFirst();
    for (const auto& command : korva::cli::Commands) {
        if (name == QLatin1String(command.name)) {
            const int code = command.run(args, out, err);
            out.flush();
            return code;
        }
    }
    QByteArray help = "uso: extrato COMANDO [opções]\ncomandos:\n";
    for (const auto& command : korva::cli::Commands)
        help += QByteArray("  ") + command.name + "  " + command.summary + '\n';
    err.write(help);
    return 2;
}
