#include "cli/Commands.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

// extrato: the statement import and reports without windows, one subcommand per task.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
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
