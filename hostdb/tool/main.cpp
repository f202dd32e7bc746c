/*
 * Turns a command line into one operation on the host database and reports the result as text and
 * an exit code. main prepares Qt, runTool answers help and version requests without a database,
 * parse fills an Options, and run opens the connection and carries out the command. User commands
 * branch off to runUser, while a create, upgrade or reset that did its work ends in reportRole,
 * which decides the exit code. The SQL work is mostly left to hostdb; what is settled here is the
 * order: version checks before any change, and success messages after the commit.
 */
#include "cli/CommandLine.h"
#include "hostdb/DemoData.h"
#include "hostdb/HostDatabase.h"
#include "hostdb/Schema.h"
#include "hostdb/Users.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/shell/Shell.h"

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

// korva-db: creates, upgrades and resets the host database on SQLite or PostgreSQL.

namespace {

using namespace korva;

// Gives the free functions below a tr() without a QObject. The struct name is the translation
// context, so renaming it cuts the strings off from their existing translations.
struct KorvaDbText {
    Q_DECLARE_TR_FUNCTIONS(KorvaDbText)
};

// Nothing ties this text to parse or to Exit, so a new option or code must be added here by hand.
// The literals join into a single source string, and changing any part of it changes the key its
// translation is found by.
QString usage() {
    return KorvaDbText::tr(
        "uso: korva-db COMANDO (--sqlite PASTA | --pg CONEXAO) [--demo] [--user NOME]\n"
        "     korva-db --help | --version\n"
        "comandos:\n"
        "  create   cria o esquema num banco vazio; num banco existente nada é alterado\n"
        "  upgrade  aplica as versões de esquema que faltam\n"
        "  reset    apaga todos os objetos do sistema e cria o esquema de novo\n"
        "  version  mostra a versão do esquema do banco e a deste programa\n"
        "  user add NOME --company N [--company M ...] [--read-only]\n"
        "           cadastra um usuário (PostgreSQL: um papel de login existente, que recebe\n"
        "           o papel korva_user) com as empresas em que pode trabalhar\n"
        "  user list   lista os usuários cadastrados, suas empresas e direitos\n"
        "  user remove NOME   tira o cadastro (e o papel korva_user) do usuário\n"
        "opções:\n"
        "  --sqlite PASTA  pasta do banco embutido (main.db e um arquivo por esquema)\n"
        "  --pg CONEXAO    conexão PostgreSQL no formato da libpq (\"host=... dbname=...\") ou "
        "URI;\n"
        "                  a senha, se houver, fica em PGPASSWORD ou ~/.pgpass\n"
        "  --demo          grava os dados de demonstração (create num banco vazio, reset)\n"
        "  --user NOME     usuário de demonstração (SQLite: padrão DEMO; PostgreSQL: o da "
        "conexão);\n"
        "                  --usuario é o mesmo\n"
        "  -h, --help      mostra este texto\n"
        "  --version       mostra a versão do programa e a do esquema que ele cria\n"
        "  --company N     empresa do usuário (user add; repita para várias)\n"
        "  --read-only     o usuário só consulta: não inclui, altera nem exclui\n"
        "códigos de saída: 0 feito, 2 chamada errada, 3 sem conexão, 4 esquema recusado, 5 "
        "falha,\n"
        "                  6 esquema pronto, mas falta o papel korva_user (veja as instruções),\n"
        "                  7 feito, mas a saída não pôde ser escrita\n");
}

// These numbers are the interface to calling scripts and are printed in the usage text, so
// existing values must keep their meaning.
enum Exit {
    Ok = 0,
    BadUsage = 2,
    CannotConnect = 3,
    SchemaRefused = 4,
    Failed = 5,
    // The schema work is done and stays done; only the setup of the users' role is incomplete.
    RoleMissing = 6,
    OutputFailed = 7, // done, but what it printed could not be written
};

struct Options {
    QString command;
    // Empty for every command but user; parse also uses it to allow --company and --read-only with
    // add alone.
    QString userCommand; // add, list, remove
    QString userName;
    QList<int> companies;
    bool readOnly = false;
    hostdb::Location location;
    // Needed because a Location by itself does not tell whether one was given on the command line.
    bool hasLocation = false;
    bool demo = false;
    // The demo user from --user, not to be confused with userName, which the user commands act on.
    QString user;
};

// Reads the command words by position and then the options in any order. On false, error holds the
// reason and o may be half filled, so the caller must not use it. Checks that need the whole line,
// such as a missing location or company, come after the loop.
bool parse(const QStringList& args, Options* o, QString* error) {
    if (args.isEmpty()) {
        *error = KorvaDbText::tr("nenhum comando informado");
        return false;
    }
    o->command = args.first();
    // Index of the first option: 1 for plain commands, 2 for user list, 3 for user add and user
    // remove. In "user add joana --company 1" the loop starts at --company.
    int first = 1;
    if (o->command == QLatin1String("user")) {
        static const QStringList userCommands{QStringLiteral("add"), QStringLiteral("list"),
                                              QStringLiteral("remove")};
        if (args.size() < 2 || !userCommands.contains(args[1])) {
            *error = KorvaDbText::tr("use user add, user list ou user remove");
            return false;
        }
        o->userCommand = args[1];
        first = 2;
        if (o->userCommand != QLatin1String("list")) {
            // Catches a forgotten name: in "user add --company 1" the option would otherwise be
            // registered as the user.
            if (args.size() < 3 || args[2].startsWith(QLatin1String("--"))) {
                *error = KorvaDbText::tr("informe o nome do usuário");
                return false;
            }
            o->userName = args[2];
            first = 3;
        }
    }
    for (int i = first; i < args.size(); ++i) {
        const QString& a = args[i];
        // Moves i on to the value, so the loop does not read it again as an option. The reference
        // a still names the option itself, which is what the error text needs. The value is taken
        // as it stands, even if it begins with dashes.
        auto value = [&](QString* out) {
            if (i + 1 >= args.size()) {
                *error = KorvaDbText::tr("falta o valor de %1").arg(a);
                return false;
            }
            *out = args[++i];
            return true;
        };
        if (a == QLatin1String("--sqlite")) {
            if (!value(&o->location.folder))
                return false;
            // If both --sqlite and --pg are given, the later one decides the engine.
            o->location.engine = db::Engine::SQLite;
            o->hasLocation = true;
        } else if (a == QLatin1String("--pg")) {
            if (!value(&o->location.conninfo))
                return false;
            o->location.engine = db::Engine::PostgreSQL;
            o->hasLocation = true;
        } else if (a == QLatin1String("--demo")) {
            o->demo = true;
        } else if (a == QLatin1String("--company") && o->userCommand == QLatin1String("add")) {
            QString text;
            if (!value(&text))
                return false;
            bool ok = false;
            // toInt clears ok for text that is no number and for one too large for an int, so "x",
            // "0" and "-3" all end in the same error.
            const int company = text.toInt(&ok);
            if (!ok || company <= 0) {
                *error = KorvaDbText::tr("empresa inválida: %1").arg(text);
                return false;
            }
            // Repeated options add up: --company 1 --company 2 gives the list 1, 2.
            o->companies << company;
        } else if (a == QLatin1String("--read-only") && o->userCommand == QLatin1String("add")) {
            o->readOnly = true;
        } else if (a == QLatin1String("--user") || a == QLatin1String("--usuario")) {
            if (!value(&o->user))
                return false;
        } else {
            *error = KorvaDbText::tr("opção desconhecida: %1").arg(a);
            return false;
        }
    }
    static const QStringList commands{QStringLiteral("create"), QStringLiteral("upgrade"),
                                      QStringLiteral("reset"), QStringLiteral("version"),
                                      QStringLiteral("user")};
    // Tested only after the options, so a line with both an unknown command and an unknown option
    // reports the option.
    if (!commands.contains(o->command)) {
        *error = KorvaDbText::tr("comando desconhecido: %1").arg(o->command);
        return false;
    }
    if (!o->hasLocation) {
        *error = KorvaDbText::tr("informe --sqlite PASTA ou --pg CONEXAO");
        return false;
    }
    // Only add is held to this; list and remove need no company.
    if (o->userCommand == QLatin1String("add") && o->companies.isEmpty()) {
        *error = KorvaDbText::tr("informe ao menos uma empresa com --company N");
        return false;
    }
    return true;
}

// Picks the owner of the demo data: the name given, else DEMO on SQLite, else the user PostgreSQL
// sees behind the connection. The query calls a function in the korva schema, so on PostgreSQL
// this must run after the schema has been created, as run does.
QString demoUser(const Options& o, hostdb::HostConnection& c) {
    if (!o.user.isEmpty())
        return o.user;
    if (o.location.engine == db::Engine::SQLite)
        return QStringLiteral("DEMO");
    db::Query q(c.db());
    q.sql().setText(QStringLiteral("SELECT korva.usuario_atual() AS U"));
    q.open();
    return q.fieldByName(QStringLiteral("U")).asString();
}

void reportDemo(QTextStream& out, const hostdb::DemoSummary& s, const QString& user) {
    out << KorvaDbText::tr("Dados de demonstração gravados: %1 empresas, %2 contas correntes, %3 "
                           "extratos com %4 lançamentos; usuário de demonstração %5.\n")
               .arg(s.empresas)
               .arg(s.contas)
               .arg(s.extratos)
               .arg(s.itens)
               .arg(user.toUpper());
}

// What the server lacks for the users to work, and what its administrator must run.
int reportRole(const hostdb::RoleStatus& role, QTextStream& out, QTextStream& err) {
    // What was achieved goes to standard output; what is still to be done goes to the error stream
    // below.
    if (role.roleCreated)
        out << KorvaDbText::tr("Papel %1 dos usuários criado.\n").arg(hostdb::userRole());
    if (role.grantsApplied)
        out << KorvaDbText::tr("Permissões do papel %1 aplicadas ao esquema atual.\n")
                   .arg(hostdb::userRole());
    if (role.ready)
        return Ok;
    err << role.problem << '\n';
    // One indented statement per line, ready to be copied into an SQL session.
    for (const QString& statement : role.statements)
        err << "    " << statement << '\n';
    if (!role.followUp.isEmpty())
        err << role.followUp << '\n';
    // The caller has already finished the schema work, so this code does not mean that anything
    // was rolled back.
    return RoleMissing;
}

// Carries out user list, add or remove. Only UserAdminError is handled here; other exceptions pass
// on to the handlers in run, which calls this from inside its try block.
int runUser(const Options& o, hostdb::HostConnection& c, QTextStream& out, QTextStream& err) {
    db::Database& db = c.db();
    // Stands before the try block, so whatever it throws is dealt with by run and not reported as
    // a user error.
    hostdb::requireCurrentSchema(db);
    try {
        if (o.userCommand == QLatin1String("list")) {
            const bool pg = o.location.engine == db::Engine::PostgreSQL;
            for (const hostdb::ModuleUser& u : hostdb::listUsers(db)) {
                QStringList companies;
                for (int company : u.companies)
                    companies << QString::number(company);
                // One line per user with tab-separated fields, for example "joana", "empresas:
                // 1,2" and "só consulta". Scripts may split on the tabs, so new fields belong at
                // the end.
                out << u.name << '\t'
                    << KorvaDbText::tr("empresas: %1")
                           .arg(companies.isEmpty() ? KorvaDbText::tr("nenhuma")
                                                    : companies.join(QLatin1Char(',')))
                    << '\t'
                    << (u.readOnly ? KorvaDbText::tr("só consulta")
                                   : KorvaDbText::tr("inclui, altera e exclui"));
                // PostgreSQL adds a fourth field with the state of the login role. The conditions
                // run from the basic to the specific, and only the first that applies is shown: a
                // role that does not exist cannot be a member of anything.
                if (pg)
                    out << '\t'
                        << (!u.roleExists ? KorvaDbText::tr("papel de login inexistente")
                            : !u.canLogin ? KorvaDbText::tr("papel sem login")
                            : !u.member ? KorvaDbText::tr("sem o papel %1").arg(hostdb::userRole())
                                        : KorvaDbText::tr("papel %1").arg(hostdb::userRole()));
                out << '\n';
            }
            return Ok;
        }
        if (o.userCommand == QLatin1String("add")) {
            hostdb::ModuleUser u;
            u.name = o.userName;
            u.companies = o.companies;
            u.readOnly = o.readOnly;
            hostdb::addUser(db, u);
            out << KorvaDbText::tr("Usuário %1 cadastrado.\n").arg(o.userName);
            return Ok;
        }
        // parse lets through only add, list and remove, so what is left here is remove.
        hostdb::removeUser(db, o.userName);
        out << KorvaDbText::tr("Usuário %1 removido.\n").arg(o.userName);
        return Ok;
    } catch (const hostdb::UserAdminError& e) {
        err << e.message() << '\n';
        // The statements that came with the error follow its message, laid out as in reportRole.
        for (const QString& statement : e.statements)
            err << "    " << statement << '\n';
        return Failed;
    }
}

// Opens the database and runs one command. The early returns narrow the cases step by step: the
// transaction at the end is reached only by create on a database without a schema and by reset on
// one that is not newer than this program.
int run(const Options& o, QTextStream& out, QTextStream& err) {
    // Used twice: it tells the connection that it may create the database, and after a failure it
    // decides whether created files are discarded.
    const bool creating =
        o.command == QLatin1String("create") || o.command == QLatin1String("reset");
    // The SQLite user is named by whoever opens the database; the demo user by default.
    const QString user = o.user.isEmpty() ? QStringLiteral("DEMO") : o.user;
    // A pointer lets the connection be built inside its own try block and still be there for the
    // rest of the function and the last handler.
    std::unique_ptr<hostdb::HostConnection> c;
    try {
        c = std::make_unique<hostdb::HostConnection>(o.location, creating, user);
    } catch (const hostdb::ConnectionError& e) {
        err << e.message() << '\n';
        return CannotConnect;
    }
    db::Database& db = c->db();
    const QString where = c->describe();
    try {
        if (o.command == QLatin1String("user"))
            return runUser(o, *c, out, err);
        // A version of 0 stands for a database without the schema, as the tests for create and
        // upgrade below rely on.
        const int version = hostdb::schemaVersion(db);
        const int current = hostdb::currentSchemaVersion();
        if (o.command == QLatin1String("version")) {
            out << KorvaDbText::tr("%1: esquema versão %2; este programa cria a versão %3.\n")
                       .arg(where)
                       .arg(version)
                       .arg(current);
            // Returns ahead of the comparison, so the version of a newer database can still be
            // shown.
            return Ok;
        }
        // With a database at version 99 and a lower current version, create, upgrade and reset all
        // stop here, before anything is written.
        if (version > current) {
            err << KorvaDbText::tr("%1 está na versão %2 do esquema, mais nova que a versão %3 "
                                   "deste programa. Nada foi alterado; use uma versão mais nova "
                                   "de korva-db.\n")
                       .arg(where)
                       .arg(version)
                       .arg(current);
            return SchemaRefused;
        }
        // Finding the schema counts as success, so a script can repeat create without harm to the
        // data. The hints only tell the user about upgrade and reset; neither is started here.
        if (o.command == QLatin1String("create") && version > 0) {
            out << KorvaDbText::tr("%1 já contém o esquema (versão %2). Nada foi alterado nem "
                                   "apagado.\n")
                       .arg(where)
                       .arg(version);
            if (version < current)
                out << KorvaDbText::tr("Use 'korva-db upgrade' para chegar à versão %1.\n")
                           .arg(current);
            if (o.demo)
                out << KorvaDbText::tr("Os dados de demonstração não foram gravados; para "
                                       "recomeçar com eles use 'korva-db reset --demo'.\n");
            return Ok;
        }
        if (o.command == QLatin1String("upgrade") && version == 0) {
            err << KorvaDbText::tr("%1 não contém o esquema; use 'korva-db create'.\n").arg(where);
            return SchemaRefused;
        }
        if (o.command == QLatin1String("upgrade")) {
            // Called without the TransactionScope that create and reset use below. Equal from and
            // to mean there was nothing to apply, yet the role is still reported, so an up-to-date
            // database can also end with RoleMissing.
            const auto r = hostdb::upgradeSchema(db);
            if (r.from == r.to)
                out << KorvaDbText::tr("%1 já está na versão %2 do esquema.\n")
                           .arg(where)
                           .arg(r.to);
            else
                out << KorvaDbText::tr("%1 atualizado da versão %2 para a %3.\n")
                           .arg(where)
                           .arg(r.from)
                           .arg(r.to);
            return reportRole(r.role, out, err);
        }
        // create on an empty database, or reset: everything in one transaction.
        db::TransactionScope tx(db);
        // create goes through the same upgradeSchema as the upgrade command, only starting from
        // version 0.
        const hostdb::RoleStatus role = o.command == QLatin1String("reset")
                                            ? hostdb::resetSchema(db)
                                            : hostdb::upgradeSchema(db).role;
        hostdb::DemoSummary summary;
        QString demo;
        if (o.demo) {
            // Must follow the schema step, since demoUser may call a function of that schema.
            demo = demoUser(o, *c);
            summary = hostdb::fillDemoData(db, demo, QDate::currentDate());
        }
        // Nothing is announced before this point, so the messages below describe committed work.
        // An exception thrown earlier leaves the scope without a commit.
        tx.commit();
        out << KorvaDbText::tr("%1: esquema versão %2 %3.\n")
                   .arg(where)
                   .arg(current)
                   .arg(o.command == QLatin1String("reset") ? KorvaDbText::tr("recriado")
                                                            : KorvaDbText::tr("criado"));
        if (o.demo)
            reportDemo(out, summary, demo);
        return reportRole(role, out, err);
    } catch (const hostdb::SchemaError& e) {
        // Also receives schema errors raised in runUser, because that call is made inside this try
        // block.
        err << where << ": " << e.message() << '\n';
        return SchemaRefused;
    } catch (const db::DatabaseError& e) {
        // The form of arg with two strings fills both places in one pass, so a percent sign in the
        // path is not mistaken for the second placeholder.
        err << KorvaDbText::tr("Falha em %1: %2\nNada foi alterado.\n").arg(where, e.message());
        // By now tx has been destroyed by leaving the try block, so the files are not discarded
        // under an open transaction scope.
        if (creating)
            c->discardCreatedFiles();
        return Failed;
    }
}

int runTool(const QStringList& args, QTextStream& out, QTextStream& err) {
    // Help and version are looked for ahead of parse, which knows neither option and would refuse
    // them.
    if (korva::cli::asksForHelp(args)) {
        out << usage();
        return Ok;
    }
    if (korva::cli::asksForVersion(args)) {
        out << korva::cli::versionText(QStringLiteral("korva-db"));
        return Ok;
    }
    Options options;
    QString error;
    if (!parse(args, &options, &error)) {
        // The usage goes to the error stream here but to standard output when asked for, so a
        // wrong call leaves no help text in piped output.
        err << "korva-db: " << error << '\n' << usage();
        return BadUsage;
    }
    return run(options, out, err);
}

} // namespace

int main(int argc, char* argv[]) {
    // The demo logo is drawn with QPainter, which needs a GUI application (offscreen is enough).
    korva::shell::prepareHeadlessDisplay();
    QGuiApplication app(argc, argv);
    // Created before runTool so that it is in place at the first tr(), and kept as a named object
    // until main returns.
    const korva::cli::ToolLanguage language;
    QTextStream out(stdout);
    QTextStream err(stderr);
    // mid(1) drops the program name, so the command is the first argument that parse sees.
    const int code = runTool(app.arguments().mid(1), out, err);
    // Both streams buffer their text. It has to be written out before the final step, which can
    // then return OutputFailed in place of the code if the output did not get through.
    out.flush();
    err.flush();
    return korva::cli::exitAfterOutput(code, OutputFailed);
}
