// What every program does alike on its command line: help and version on stdout with exit 0,
// wrong calls with exit 2 and the usage on stderr, and messages in the user's language.

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int code;
    QString out;
    QString err;
};

// Runs a program with exactly these locale variables, the others unset.
Outcome run(const char* program, const QStringList& args,
            const QList<std::pair<const char*, const char*>>& locale = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        env.remove(QString::fromLatin1(variable));
    // Qt wants a UTF-8 character type and says so on stderr otherwise; it does not choose the
    // language of messages.
    env.insert(QStringLiteral("LC_CTYPE"), QStringLiteral("C.UTF-8"));
    for (const auto& [name, value] : locale)
        env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    // The host chooses offscreen by itself without a display; make sure there is none.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(program), args);
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

struct CallCase {
    const char* name;
    const char* program;
    QStringList args;
    int code;
    const char* out; // contained in stdout; empty: stdout is empty
    const char* err; // contained in stderr; empty: stderr is empty
};

class Call : public testing::TestWithParam<CallCase> {};

TEST_P(Call, AnswersOnTheRightStreamWithTheRightCode) {
    const CallCase& c = GetParam();
    const Outcome o = run(c.program, c.args);
    EXPECT_EQ(o.code, c.code) << o.err.toStdString();
    if (*c.out)
        EXPECT_TRUE(o.out.contains(QString::fromUtf8(c.out))) << o.out.toStdString();
    else
        EXPECT_TRUE(o.out.isEmpty()) << o.out.toStdString();
    if (*c.err)
        EXPECT_TRUE(o.err.contains(QString::fromUtf8(c.err))) << o.err.toStdString();
    else
        EXPECT_TRUE(o.err.isEmpty()) << o.err.toStdString();
}

const QString Version = QStringLiteral(KORVA_VERSION);

INSTANTIATE_TEST_SUITE_P(
    Programs, Call,
    testing::Values(
        CallCase{"ExtratoHelp", EXTRATO_EXE, {"--help"}, 0, "uso: extrato COMANDO", ""},
        CallCase{"ExtratoShortHelp", EXTRATO_EXE, {"-h"}, 0, "  import  importa", ""},
        CallCase{"ExtratoCommandHelp",
                 EXTRATO_EXE,
                 {"import", "--sqlite", "x", "--help"},
                 0,
                 "uso: extrato import",
                 ""},
        CallCase{"ExtratoReportHelp", EXTRATO_EXE, {"report", "-h"}, 0, "--out ARQUIVO.pdf", ""},
        CallCase{"ExtratoVersion",
                 EXTRATO_EXE,
                 {"--version"},
                 0,
                 "extrato " KORVA_VERSION "\nesquema do banco de dados: versão ",
                 ""},
        CallCase{"ExtratoNothing", EXTRATO_EXE, {}, 2, "", "uso: extrato COMANDO"},
        CallCase{"ExtratoUnknownCommand",
                 EXTRATO_EXE,
                 {"importar"},
                 2,
                 "",
                 "comando desconhecido: importar\nuso: extrato COMANDO"},
        CallCase{"ExtratoUnknownOption",
                 EXTRATO_EXE,
                 {"dump", "--bogus", "x"},
                 2,
                 "",
                 "uso: extrato dump"},
        CallCase{"KorvaDbHelp", KORVA_DB_EXE, {"--help"}, 0, "uso: korva-db COMANDO", ""},
        CallCase{"KorvaDbCommandHelp", KORVA_DB_EXE, {"create", "-h"}, 0, "--user NOME", ""},
        CallCase{"KorvaDbVersion",
                 KORVA_DB_EXE,
                 {"--version"},
                 0,
                 "korva-db " KORVA_VERSION "\nesquema do banco de dados: versão ",
                 ""},
        CallCase{"KorvaDbUnknownOption",
                 KORVA_DB_EXE,
                 {"create", "--sqlite", "x", "--bogus"},
                 2,
                 "",
                 "opção desconhecida: --bogus"},
        CallCase{"HostHelpWithoutDisplay", KORVA_HOST_EXE, {"--help"}, 0, "uso: korva-host", ""},
        CallCase{
            "HostVersion", KORVA_HOST_EXE, {"--version"}, 0, "korva-host " KORVA_VERSION "\n", ""},
        CallCase{"HostUnknownOption", KORVA_HOST_EXE, {"--bogus"}, 2, "", "uso: korva-host"},
        CallCase{"HostBadLanguage",
                 KORVA_HOST_EXE,
                 {"--language", "4"},
                 2,
                 "",
                 "--language pede 1, 2 ou 3"},
        CallCase{"HostWithoutDisplay", KORVA_HOST_EXE, {}, 1, "", "xvfb-run -a korva-host"},
        // Qt has an option of the same name; the host's must reach the host in both spellings.
        CallCase{"HostMissingPlugin",
                 KORVA_HOST_EXE,
                 {"--check", "--plugin", "/nao/existe/libx.so"},
                 3,
                 "",
                 "/nao/existe/libx.so não existe"},
        CallCase{"HostMissingPluginJoined",
                 KORVA_HOST_EXE,
                 {"--plugin=/nao/existe/libx.so", "--check"},
                 3,
                 "",
                 "/nao/existe/libx.so não existe"},
        CallCase{"HostMissingPluginSingleDash",
                 KORVA_HOST_EXE,
                 {"-plugin", "/nao/existe/libx.so", "--check"},
                 3,
                 "",
                 "/nao/existe/libx.so não existe"},
        CallCase{"HostPluginWithoutFile",
                 KORVA_HOST_EXE,
                 {"--check", "--plugin"},
                 2,
                 "",
                 "uso: korva-host"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LocaleCase {
    const char* name;
    QList<std::pair<const char*, const char*>> locale;
    const char* usage; // the start of extrato's usage
};

class Locale : public testing::TestWithParam<LocaleCase> {};

// The first variable set among LC_ALL, LC_MESSAGES and LANG decides, as in the C library; what
// the module does not speak falls back to Portuguese.
TEST_P(Locale, MessagesFollowTheUsersLanguage) {
    const LocaleCase& c = GetParam();
    const Outcome help = run(EXTRATO_EXE, {"--help"}, c.locale);
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.startsWith(QString::fromUtf8(c.usage))) << help.out.toStdString();
    const Outcome wrong = run(EXTRATO_EXE, {"report", "lista"}, c.locale);
    EXPECT_EQ(wrong.code, 2);
    EXPECT_TRUE(wrong.err.contains(QString::fromUtf8(c.usage).section(u' ', 0, 0) +
                                   QStringLiteral(" extrato report")))
        << wrong.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Variables, Locale,
    testing::Values(
        LocaleCase{"Portuguese", {{"LANG", "pt_BR.UTF-8"}}, "uso: extrato"},
        LocaleCase{"Spanish", {{"LANG", "es_AR.UTF-8"}}, "uso: extrato COMANDO [opciones]"},
        LocaleCase{"English", {{"LANG", "en_GB.UTF-8"}}, "usage: extrato COMMAND [options]"},
        LocaleCase{"AllOverridesLang",
                   {{"LANG", "es_ES.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}},
                   "usage: extrato"},
        LocaleCase{"MessagesOverrideLang",
                   {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_MX"}},
                   "uso: extrato COMANDO [opciones]"},
        LocaleCase{"UnknownLanguage", {{"LANG", "de_DE.UTF-8"}}, "uso: extrato COMANDO [opções]"},
        LocaleCase{"PlainC", {{"LC_ALL", "C.UTF-8"}}, "uso: extrato COMANDO [opções]"},
        LocaleCase{"NothingSet", {}, "uso: extrato COMANDO [opções]"}),
    [](const auto& info) { return std::string(info.param.name); });

// korva-db and korva-host speak the same languages.
TEST(Locale, EveryProgramFollowsIt) {
    const QList<std::pair<const char*, const char*>> english{{"LANG", "en_US.UTF-8"}};
    EXPECT_TRUE(run(KORVA_DB_EXE, {"--help"}, english).out.startsWith("usage: korva-db"));
    EXPECT_TRUE(run(KORVA_HOST_EXE, {"--help"}, english).out.startsWith("usage: korva-host"));
    const QList<std::pair<const char*, const char*>> spanish{{"LANG", "es_ES.UTF-8"}};
    EXPECT_TRUE(run(KORVA_DB_EXE, {"--help"}, spanish).out.contains("opciones:"));
    EXPECT_TRUE(run(KORVA_HOST_EXE, {"--help"}, spanish).out.contains("opciones:"));
}

// Output that cannot be written is never a success: a script must not take a lost summary for
// one. stderr still says why.
TEST(Output, AFullDiskIsNotASuccess) {
    const struct {
        const char* program;
        int code;
    } programs[] = {{EXTRATO_EXE, 5}, {KORVA_DB_EXE, 7}};
    for (const auto& p : programs) {
        SCOPED_TRACE(p.program);
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(env);
        process.start(QString::fromUtf8(p.program), {QStringLiteral("--help")});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), p.code);
        EXPECT_TRUE(process.readAllStandardError().contains("A saída padrão não pôde ser escrita"));
    }
}

} // namespace
