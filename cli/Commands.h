#pragma once

#include <QCoreApplication>
#include <QIODevice>
#include <QStringList>

namespace korva::cli {

// The translation context of extrato's own texts (the file readers' messages are not its own).
struct ExtratoText {
    Q_DECLARE_TR_FUNCTIONS(ExtratoText)
};

// A subcommand gets its own arguments (without the program and command names) and returns the
// process exit code: 0 done, 1 the file was refused, 2 the call was wrong.
using Command = int (*)(const QStringList& args, QIODevice& out, QIODevice& err);
// The subcommand's usage, in the user's language.
using Usage = QString (*)();

struct CommandEntry {
    const char* name;
    const char* summary; // translated in the context of ExtratoText
    Command run;
    Usage usage;
};

int dumpCommand(const QStringList& args, QIODevice& out, QIODevice& err);
QString dumpUsage();
// Stages and validates a statement file; 0 staged clean, 1 stopped with a message, 2 wrong
// call, 3 inconsistencies logged, 4 database unreachable or failing.
int importCommand(const QStringList& args, QIODevice& out, QIODevice& err);
QString importUsage();
// Exit codes: 0 written, 2 wrong call, 3 nothing to report, 4 database unreachable or failing,
// 1 the file could not be written.
int reportCommand(const QStringList& args, QIODevice& out, QIODevice& err);
QString reportUsage();

inline constexpr CommandEntry Commands[] = {
    {"dump", QT_TRANSLATE_NOOP("ExtratoText", "mostra em JSON o que um arquivo de extrato fornece"),
     dumpCommand, dumpUsage},
    {"import",
     QT_TRANSLATE_NOOP("ExtratoText", "importa um arquivo de extrato e lista as inconsistências"),
     importCommand, importUsage},
    {"report", QT_TRANSLATE_NOOP("ExtratoText", "grava em PDF ou xlsx um relatório de extratos"),
     reportCommand, reportUsage},
};

} // namespace korva::cli
