// korva-host: the ERP shell that loads the bank statement plug-in.

#include "cli/CommandLine.h"
#include "host/HostSession.h"
#include "host/MainWindow.h"
#include "host/PluginLocation.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RememberedState.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <optional>
#include <vector>

using namespace korva::host;

namespace {

// Gives the free functions here a tr(). The name passed to the macro is the translation context,
// so changing it would detach the existing translations.
struct KorvaHostText {
    Q_DECLARE_TR_FUNCTIONS(KorvaHostText)
};

// The numbers are listed in the usage text and must stay in step with it. PluginFailed covers a
// missing file as well as a failed start(), so a database error during the handover gives 3, while
// one on opening the session gives 4.
enum Exit { Done = 0, NoDisplay = 1, WrongCall = 2, PluginFailed = 3, DatabaseFailed = 4 };

// Needs the application object, since the candidates depend on applicationDirPath(). Both values
// go into one arg() call, so a "%2" inside the folder name is not mistaken for a placeholder.
QString usage() {
    return KorvaHostText::tr(
               "uso: korva-host [--sqlite PASTA | --pg CONEXAO] [--language 1|2|3] "
               "[--company N] [--user NOME]\n"
               "                [--non-modal] [--open] [--plugin ARQUIVO] [--check]\n"
               "     korva-host --help | --version\n"
               "opções:\n"
               "  --sqlite PASTA    pasta do banco embutido, criado com dados de "
               "demonstração no primeiro uso\n"
               "                    (padrão: %1)\n"
               "  --pg CONEXAO      conexão PostgreSQL no formato da libpq (ou a variável "
               "KORVA_PG)\n"
               "  --language N      idioma: 1 português, 2 espanhol, 3 inglês (padrão: o "
               "do ambiente)\n"
               "  --company N       empresa padrão (padrão: 1)\n"
               "  --user NOME       usuário no banco embutido (padrão: DEMO); --usuario é "
               "o mesmo\n"
               "  --non-modal       abre a janela de extratos sem bloquear a principal\n"
               "  --open            abre o Lançamento de Extrato Bancário ao iniciar\n"
               "  --plugin ARQUIVO  o módulo a carregar (padrão: o primeiro que existir "
               "entre\n"
               "                    %2)\n"
               "  --check           carrega o módulo, passa-lhe a sessão e termina, sem "
               "janelas:\n"
               "                    confere uma instalação\n"
               "códigos de saída: 0 feito, 1 sem tela, 2 chamada errada, 3 módulo não "
               "carregado,\n"
               "                  4 banco de dados inacessível\n")
        .arg(QDir::toNativeSeparators(defaultSqliteFolder()),
             pluginCandidates(QCoreApplication::applicationDirPath())
                 .join(QStringLiteral("\n                    ")));
}

// Filled by parse and read by main. A text in pluginProblem does not make the call wrong: main
// reports it later and ends with PluginFailed instead of WrongCall.
struct HostCall {
    HostOptions options;
    QString plugin;
    QString pluginProblem; // the plug-in's file is missing: why
    bool open = false;
    bool check = false;
};

// Reads the call; the exit code when the program ends here (help, version, a wrong call).
std::optional<int> parse(const QStringList& arguments, HostCall& call, QFile& out, QFile& err) {
    const QStringList args = arguments.mid(1);
    // Help and version are settled before the parser runs, so a request recognised here ends with
    // 0 even if other options would be refused. Their text goes to standard output, while the
    // complaints below go to standard error.
    if (korva::cli::asksForHelp(args)) {
        out.write(usage().toUtf8());
        return Done;
    }
    if (korva::cli::asksForVersion(args)) {
        out.write(korva::cli::versionText(QStringLiteral("korva-host")).toUtf8());
        return Done;
    }
    QCommandLineParser parser;
    const QCommandLineOption sqlite(QStringLiteral("sqlite"), QString(), QStringLiteral("folder"));
    const QCommandLineOption pg(QStringLiteral("pg"), QString(), QStringLiteral("conninfo"));
    const QCommandLineOption language(QStringLiteral("language"), QString(), QStringLiteral("n"));
    const QCommandLineOption company(QStringLiteral("company"), QString(), QStringLiteral("code"));
    // Two names for one option: --user and --usuario share a value, and if both are given the last
    // one counts.
    const QCommandLineOption user(QStringList{QStringLiteral("user"), QStringLiteral("usuario")},
                                  QString(), QStringLiteral("name"));
    const QCommandLineOption nonModal(QStringLiteral("non-modal"));
    const QCommandLineOption plugin(QStringLiteral("plugin"), QString(), QStringLiteral("file"));
    const QCommandLineOption openAtStart(QStringLiteral("open"));
    const QCommandLineOption check(QStringLiteral("check"));
    parser.addOptions({sqlite, pg, language, company, user, nonModal, plugin, openAtStart, check});
    const auto wrong = [&](const QString& problem) {
        err.write(QStringLiteral("korva-host: %1\n").arg(problem).toUtf8());
        err.write(usage().toUtf8());
        return WrongCall;
    };
    if (!parser.parse(arguments))
        return wrong(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return wrong(KorvaHostText::tr("argumento inesperado: %1")
                         .arg(parser.positionalArguments().first()));
    if (parser.isSet(sqlite) && parser.isSet(pg))
        return wrong(KorvaHostText::tr("informe --sqlite ou --pg, não ambos"));

    HostOptions& o = call.options;
    o.sqliteFolder = parser.isSet(sqlite) ? parser.value(sqlite) : defaultSqliteFolder();
    // Either option on the command line overrides KORVA_PG. With --sqlite alone, value(pg) is
    // empty, and an empty text is what makes HostSession choose the embedded database; without
    // this test, a set KORVA_PG would win over --sqlite.
    o.pgConnInfo = parser.isSet(pg) || parser.isSet(sqlite) ? parser.value(pg)
                                                            : qEnvironmentVariable("KORVA_PG");
    if (parser.isSet(user))
        o.user = parser.value(user);
    // Starts as true because toInt() writes it only when --language is given. "--language x" sets
    // it to false, "--language 4" leaves it true but fails the range test, and both end with exit
    // code 2.
    bool ok = true;
    o.language = parser.isSet(language) ? parser.value(language).toInt(&ok)
                                        : korva::cli::languageFromEnvironment();
    if (!ok || o.language < 1 || o.language > 3)
        return wrong(
            KorvaHostText::tr("--language pede 1, 2 ou 3: \"%1\"").arg(parser.value(language)));
    if (parser.isSet(company)) {
        o.company = parser.value(company).toInt(&ok);
        if (!ok)
            return wrong(
                KorvaHostText::tr("--company pede um número: \"%1\"").arg(parser.value(company)));
    }
    o.modal = !parser.isSet(nonModal);
    call.open = parser.isSet(openAtStart);
    call.check = parser.isSet(check);
    // A missing plug-in is reported once the display is known: on one, in a box as well.
    if (parser.isSet(plugin)) {
        call.plugin = parser.value(plugin);
        if (!QFileInfo(call.plugin).isFile())
            call.pluginProblem = KorvaHostText::tr("korva-host: o módulo %1 não existe.\n")
                                     .arg(QDir::toNativeSeparators(call.plugin));
    } else {
        call.plugin = findPlugin(QCoreApplication::applicationDirPath());
        if (call.plugin.isEmpty())
            call.pluginProblem =
                KorvaHostText::tr(
                    "korva-host: o módulo %1 não foi encontrado; procurado em:\n  %2\n"
                    "Reinstale o programa ou informe o arquivo com --plugin.\n")
                    .arg(QLatin1String(PluginFileName),
                         pluginCandidates(QCoreApplication::applicationDirPath())
                             .join(QStringLiteral("\n  ")));
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    // Help, the version, a wrong call and --check need no display: those run offscreen, and only
    // opening the windows without one is refused, below.
    const bool noDisplay = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
                           qEnvironmentVariableIsEmpty("DISPLAY") &&
                           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Must happen before QApplication is constructed, as Qt chooses its platform then. noDisplay
    // keeps the earlier finding for the tests below; a QT_QPA_PLATFORM set by the user, even to
    // offscreen, counts as a display.
    if (noDisplay)
        korva::shell::prepareHeadlessDisplay();
    // Qt takes "-plugin NAME" (also spelt with two dashes) as its own option and removes it
    // before the host could read it: the host's --plugin is held back from Qt and handed to the
    // host's own parser afterwards.
    std::vector<char*> qtArgv;
    QStringList pluginArguments;
    // Splits argv in two. For "korva-host --plugin x.so --check", Qt receives "korva-host --check"
    // and pluginArguments holds "--plugin", "x.so". The single-dash spelling is rewritten with two
    // dashes, and index 0, the program's name, is passed through untested.
    for (int i = 0; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (i > 0 && (a == "--plugin" || a == "-plugin")) {
            pluginArguments << QStringLiteral("--plugin");
            // A trailing --plugin has no value to take; it is passed on alone, and the host's
            // parser then reports the missing value.
            if (i + 1 < argc)
                pluginArguments << QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        if (i > 0 && (a.startsWith("--plugin=") || a.startsWith("-plugin="))) {
            pluginArguments << QStringLiteral("--plugin=") +
                                   QString::fromLocal8Bit(a.mid(a.indexOf('=') + 1));
            continue;
        }
        qtArgv.push_back(argv[i]);
    }
    // Counted before the closing null pointer is added, which argv needs but argc excludes.
    // QApplication keeps a reference to qtArgc and uses the array, so both must outlive app and
    // the vector must not grow after this.
    int qtArgc = int(qtArgv.size());
    qtArgv.push_back(nullptr);
    QApplication app(qtArgc, qtArgv.data());
    QApplication::setApplicationName(QStringLiteral("korva-host"));
    QApplication::setOrganizationName(QStringLiteral("korva"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.korva.host"));
    korva::ui::remembered::setActive(true);
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.korva.host")));
    // The windows are drawn in the face the package depends on, which has every glyph they use,
    // at the size the desktop chose; where it is not installed the desktop's own face stays.
    if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"))) {
        QFont font = QApplication::font();
        font.setFamilies({QStringLiteral("DejaVu Sans")});
        QApplication::setFont(font);
    }
    QFile out, err;
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);

    // The host's own messages follow the user's locale until the plug-in runs: the plug-in then
    // switches to the language it is given, and a translator left behind would outlive that.
    std::optional<korva::cli::ToolLanguage> language(std::in_place);
    HostCall call;
    // arguments() no longer contains the options Qt consumed, and the ones held back are added at
    // the end. An empty optional means carry on; Done is 0 but still a value, so help ends the
    // program here too.
    if (const std::optional<int> exit =
            parse(QApplication::arguments() + pluginArguments, call, out, err))
        return *exit;
    // Decided only after parsing, since --check is allowed without a display. It also comes before
    // the plug-in test, so a call with neither display nor plug-in ends with 1, not 3.
    if (noDisplay && !call.check) {
        err.write(
            KorvaHostText::tr("korva-host: nenhuma tela encontrada (DISPLAY e WAYLAND_DISPLAY "
                              "estão vazias).\nInicie-o numa sessão gráfica, ou sob o Xvfb: "
                              "xvfb-run -a korva-host\n")
                .toUtf8());
        return NoDisplay;
    }
    if (!call.pluginProblem.isEmpty()) {
        err.write(call.pluginProblem.toUtf8());
        if (!noDisplay && !call.check)
            QMessageBox::critical(nullptr, QStringLiteral("Korva"), call.pluginProblem.trimmed());
        return PluginFailed;
    }
    // A check runs unattended: what would be a message box goes to the error output.
    if (call.check) {
        // Answers Ok at once, so no message waits for a click. The hook holds err by reference,
        // and it is set before the session and the window exist so that their messages are
        // covered.
        korva::ui::setMessageHook(
            [&err](korva::ui::MessageKind, const QString& text, korva::ui::MessageButtons) {
                err.write(text.toUtf8() + '\n');
                return korva::ui::Answer::Ok;
            });
    }

    // Declared outside the window's block: the window refers to the session, and LibExit runs
    // while the connection is still open. It also goes before app, which was declared earlier.
    std::unique_ptr<HostSession> session;
    try {
        session = std::make_unique<HostSession>(call.options);
    } catch (const std::exception& e) {
        const QString text = KorvaHostText::tr("Não foi possível abrir o banco de dados:\n%1")
                                 .arg(QString::fromUtf8(e.what()));
        if (call.check)
            err.write(text.toUtf8() + '\n');
        else
            QMessageBox::critical(nullptr, QStringLiteral("Korva"), text);
        return DatabaseFailed;
    }
    // Built now, while the user's locale is still in force; the handover in start() may change the
    // language before the text is written.
    const QString checked = KorvaHostText::tr("módulo %1 carregado; sessão entregue (%2).\n")
                                .arg(QDir::toNativeSeparators(call.plugin), session->describe());
    language.reset();
    int rc = Done;
    {
        MainWindow window(*session, call.plugin, call.options.language, call.options.company,
                          call.options.modal);
        if (!call.check)
            window.show();
        // Returning from inside the block destroys the window first and the session after it, so
        // the library is closed in the same order as on a normal exit.
        if (!window.start())
            return PluginFailed;
        if (call.check) {
            out.write(checked.toUtf8());
            return Done;
        }
        // Queued so that it runs once exec() is processing events. A direct call with a modal
        // window would hold main here, before the event loop had started.
        if (call.open)
            QMetaObject::invokeMethod(&window, &MainWindow::openFeature, Qt::QueuedConnection);
        rc = QApplication::exec();
    } // LibExit runs as the window goes
    return rc;
}
