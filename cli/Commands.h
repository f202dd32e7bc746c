#pragma once

#include <QIODevice>
#include <QStringList>

namespace korva::cli {

// A subcommand gets its own arguments (without the program and command names) and returns the
// process exit code: 0 done, 1 the file was refused, 2 the call was wrong.
using Command = int (*)(const QStringList& args, QIODevice& out, QIODevice& err);

struct CommandEntry {
    const char* name;
    const char* summary;
    Command run;
};

int dumpCommand(const QStringList& args, QIODevice& out, QIODevice& err);
// Stages and validates a statement file; 0 staged clean, 1 stopped with a message, 2 wrong
// call, 3 inconsistencies logged, 4 database unreachable or failing.
int importCommand(const QStringList& args, QIODevice& out, QIODevice& err);
// Exit codes: 0 written, 2 wrong call, 3 nothing to report, 4 database unreachable or failing,
// 1 the file could not be written.
int reportCommand(const QStringList& args, QIODevice& out, QIODevice& err);

// Later subcommands (import, reports) join this table.
inline constexpr CommandEntry Commands[] = {
    {"dump", "mostra em JSON o que um arquivo de extrato fornece", dumpCommand},
    {"import", "importa um arquivo de extrato e lista as inconsistências", importCommand},
    {"report", "grava em PDF ou xlsx um relatório de extratos", reportCommand},
};

} // namespace korva::cli
