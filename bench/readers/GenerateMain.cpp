/*
 * Command-line front end to the two statement generators; it exits with 0 when the generator
 * reports success, 1 when it reports failure and 2 when arguments are missing.
 */
#include "bench/readers/StatementGenerator.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// korva_statement_gen cnab|ofx FILE [COUNT]: writes a generated statement of COUNT movements
// (100,000 by default).
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("uso: korva_statement_gen cnab|ofx ARQUIVO [QUANTIDADE]\n", stderr);
        return 2;
    }
    const int count = args.size() > 3 ? args[3].toInt() : 100000;
    // Any format other than exactly ofx selects CNAB 240.
    const bool ok = args[1] == QLatin1String("ofx") ? korva::bench::writeOfx(args[2], count)
                                                    : korva::bench::writeCnab240(args[2], count);
    return ok ? 0 : 1;
}
