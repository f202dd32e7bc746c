/*
 * Imports a statement file into the database from the command line, or reports what stands in the
 * way. importCommand checks the arguments, connects, checks schema, company and account, and then
 * lets an ImportRun stage and validate the file inside an ImportSession. Inconsistencies are
 * printed as JSON lines and end the run; a clean staging is either summarised by printToPost or,
 * with --post, written by Posting. The session must outlive the staging and the posting that work
 * on it, and its end rolls back what was not posted. JSON goes to out; messages, usage and
 * progress go to err.
 */
#include "cli/Commands.h"
#include "cli/JsonLine.h"

#include "hostdb/HostDatabase.h"
#include "hostdb/Schema.h"
#include "import/ImportRun.h"
#include "import/ImportSession.h"
#include "import/ImportSql.h"
#include "import/ImportWords.h"
#include "import/Posting.h"
#include "import/StatementError.h"
#include "library/ServerRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <set>

namespace korva::cli {

namespace {

using import::ImportLayout;

// Exit code 5 in this text is not one importCommand returns, as its own codes end at 4. It stands
// for a finished run whose output was lost, the case exitAfterOutput covers with its `failed`
// argument.
QString usage() {
    return ExtratoText::tr(
               "uso: extrato import (--sqlite PASTA | --pg CONNINFO) [--user NOME] --company N\n"
               "                    --account SEQUENCIAL_CONTA_CORRENTE --layout "
               "cnab237|cnab637|cnab|txt|ofx\n"
               "                    [--from dd/mm/yyyy --to dd/mm/yyyy] [--post] [--progress] "
               "ARQUIVO\n"
               "códigos de saída: 0 importado (com --post, gravado), 1 arquivo recusado, 2 chamada "
               "errada,\n"
               "                  3 inconsistências (uma linha JSON cada), 4 falha do banco de "
               "dados,\n"
               "                  5 feito, mas a saída não pôde ser escrita\n") +
           ExtratoText::tr(
               "opções:\n"
               "  --sqlite PASTA   pasta do banco embutido\n"
               "  --pg CONNINFO    conexão PostgreSQL no formato da libpq (a senha em ~/.pgpass)\n"
               "  --user NOME      usuário no banco embutido (padrão: DEMO); no PostgreSQL, o "
               "do login\n"
               "  --company N      empresa, uma em que o usuário pode trabalhar\n"
               "  --account N      conta corrente (SEQUENCIAL_CONTA_CORRENTE) da empresa\n"
               "  --layout L       cnab237, cnab637 ou cnab (CNAB 240), txt (200 colunas), ofx\n"
               "  --from, --to     só os movimentos deste período (dd/mm/aaaa, as duas datas)\n"
               "  --post           grava os extratos quando não há inconsistência; sem ela, "
               "uma linha JSON\n"
               "                   resume o que seria gravado\n"
               "  --progress       mostra o andamento da leitura e da gravação na saída de "
               "erros\n");
}

// Exit codes of the command.
enum Exit { Done = 0, Stopped = 1, WrongCall = 2, Inconsistent = 3, DatabaseFailed = 4 };

// Writes the problem, then the whole usage, and returns 2 so that each check can report and leave
// in one statement.
int usageError(QIODevice& err, const QString& problem) {
    err.write(problem.toUtf8() + '\n');
    err.write(usage().toUtf8());
    return WrongCall;
}

// The message the window would show; a run's message boxes end with a line break here.
int stopped(QIODevice& err, const QString& message) {
    // A bare carriage return would send a terminal back to the start of the line and overwrite it,
    // so each one becomes a line break.
    QString m = message;
    m.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    err.write(m.toUtf8() + '\n');
    return Stopped;
}

// Borrows JsonLine's escaping for a single value by cutting the wrapping off: {"x":"a"} plus its
// line break is 10 bytes, mid(5) drops {"x": and chopped(2) drops the closing brace and the line
// break, leaving "a" with its quotes. The numbers 5 and 2 hold only while JsonLine writes no
// spaces and ends with one line break.
QByteArray jsonString(const QString& s) {
    return JsonLine().text("x", s).finish().mid(5).chopped(2);
}

// Builds a nested object with two arrays, for example
// {"posted":{"statements":2,"items":5,"days":["2024-03-04","2024-03-05"],"reopened_reconciled_days":[]}}.
// Dates pass through jsonString for their quotes; the counts need none. An empty list still prints
// as [].
QByteArray postedLine(const import::PostingResult& r) {
    const auto days = [](const std::vector<QDate>& list) {
        QByteArray out = "[";
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i)
                out += ',';
            out += jsonString(list[i].toString(Qt::ISODate));
        }
        return out + ']';
    };
    return "{\"posted\":{\"statements\":" + QByteArray::number(r.statements) +
           ",\"items\":" + QByteArray::number(r.items) + ",\"days\":" + days(r.days) +
           ",\"reopened_reconciled_days\":" + days(r.reopenedReconciledDays) + "}}\n";
}

// What a posting of a clean run would write, without writing it: the statements (one a day),
// the items (rows of the resolved staging), the days, and the file's debit and credit totals as
// the review shows them. A day that already has a statement is refused as the posting would
// refuse it.
int printToPost(import::Staging& staging, QIODevice& out, QIODevice& err) {
    db::Query& view = staging.Q_TempExtratoBancario();
    // The field references are taken once, before the loop, and read again on every row, so they
    // have to follow the view's cursor.
    const db::Field& fAccount = view.fieldByName(QStringLiteral("sequencial_conta_corrente"));
    const db::Field& fDay = view.fieldByName(QStringLiteral("data_lancamento"));
    // Statements are counted by account and day, while the printed list holds each day once: two
    // accounts with movements on 4 March make two statements but one day. Both sets are ordered,
    // so the days come out ascending however the rows are sorted.
    std::set<std::pair<qint64, QDate>> accountDays;
    std::set<QDate> days;
    qint64 items = 0;
    for (view.first(); !view.eof(); view.next()) {
        const QDate day = import::dateOf(fDay);
        // A null account counts as account 0, so such rows still form one statement per day
        // instead of dropping out of the count.
        accountDays.insert({fAccount.isNull() ? 0 : fAccount.asInteger(), day});
        days.insert(day);
        ++items;
    }
    // Every pair is checked before anything is written to out, so a refused summary leaves no
    // partial JSON line, only the message on err and exit code 1. The first day found in account
    // and date order is the one named.
    for (const auto& [account, day] : accountDays)
        if (!staging.statementOn(account, day).isNull())
            return stopped(err, import::ImportWords::existingStatement(day));
    // The totals come from a query on the staged movements table, not from adding up the view
    // walked above.
    db::Query totals(staging.db());
    totals.sql().setText(import::sql::stagedTotalsSql(staging.movementsTable()));
    totals.open();
    // The amounts are printed without quotes, as JSON numbers, so a null total has to become 0.00
    // rather than an empty value.
    const auto money = [](const db::Field& f) {
        return f.isNull() ? QByteArray("0.00") : f.asMoney().toString().toLatin1();
    };
    QByteArray dayList = "[";
    for (const QDate& day : days) {
        // A size above 1 means a day already follows the opening bracket, so a comma is due. The
        // closing bracket is part of the text written after the list.
        if (dayList.size() > 1)
            dayList += ',';
        dayList += jsonString(day.toString(Qt::ISODate));
    }
    out.write("{\"to_post\":{\"statements\":" + QByteArray::number(qint64(accountDays.size())) +
              ",\"items\":" + QByteArray::number(items) + ",\"days\":" + dayList +
              "],\"debits\":" + money(totals.fieldByName(QStringLiteral("TOTAL_DEBITO"))) +
              ",\"credits\":" + money(totals.fieldByName(QStringLiteral("TOTAL_CREDITO"))) +
              "}}\n");
    return Done;
}

// Progress on stderr, at most a few lines a second.
// (The return type trails: a line that opens with "import" reads as a module import to
// clang-format.)
auto progressPrinter(QIODevice& err, const QString& stage) -> import::Progress {
    // The returned function may be copied, so the timer is shared: all copies measure from the
    // same last line, and the timer outlives this call. err is held by reference and must outlive
    // the function too.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [&err, stage, timer](qint64 done, qint64 total) {
        // The first call (done = 0) and the last (done = total) always print; the others only when
        // 250 ms have passed since the last printed line. With a total of 1000, 40 after 100 ms is
        // skipped, 90 after 260 ms is printed, and 1000 is printed whenever it comes.
        if (done != total && timer->elapsed() < 250 && done != 0)
            return true;
        timer->restart();
        QByteArray line = stage.toUtf8() + ": " + QByteArray::number(done);
        // Without a positive total there is nothing to compare with, so the line shows the count
        // alone.
        if (total > 0)
            line += " / " + QByteArray::number(total);
        err.write(line + '\n');
        return true;
    };
}

// Only the letter N, with or without spaces around it, makes an account inactive. A null or any
// other value counts as active.
bool isInactive(const db::Field& ativa) {
    return !ativa.isNull() && ativa.asString().trimmed() == QLatin1String("N");
}

// A posting that failed: a database failure is worth a retry (4), anything else is the file's.
int postingFailed(QIODevice& err, const import::PostingFailed& e) {
    // stopped runs for both kinds of failure because it writes the message; its code 1 is then
    // replaced by 4 when the database was at fault.
    const int refused = stopped(err, e.message());
    return e.database ? int(DatabaseFailed) : refused;
}

// The printer of one phase with --progress, none without.
auto phaseProgress(bool shown, QIODevice& err, const QString& phase) -> import::Progress {
    return shown ? progressPrinter(err, phase) : import::Progress();
}

} // namespace

QString importUsage() {
    return usage();
}

// Options are parsed and checked before the connection opens, so a malformed call exits with 2
// without reaching the database. Whether the account exists and is active takes a query, so those
// two usage errors can only come later. The exceptions caught here become a message on err and an
// exit code.
int importCommand(const QStringList& args, QIODevice& out, QIODevice& err) {
    QCommandLineParser parser;
    const QCommandLineOption sqliteOption("sqlite", "", "PASTA");
    const QCommandLineOption pgOption("pg", "", "CONNINFO");
    // --user and --usuario are two names of the same option.
    const QCommandLineOption userOption(QStringList{"user", "usuario"}, "", "NOME");
    const QCommandLineOption companyOption("company", "", "N");
    const QCommandLineOption accountOption("account", "", "N");
    const QCommandLineOption layoutOption("layout", "", "layout");
    const QCommandLineOption fromOption("from", "", "dd/mm/yyyy");
    const QCommandLineOption toOption("to", "", "dd/mm/yyyy");
    const QCommandLineOption postOption("post");
    const QCommandLineOption progressOption("progress");
    parser.addOptions({sqliteOption, pgOption, userOption, companyOption, accountOption,
                       layoutOption, fromOption, toOption, postOption, progressOption});
    // The first element stands for the program name, which parse() skips. An error comes back as
    // false, so the usage and code 2 are given here.
    if (!parser.parse(QStringList{QStringLiteral("extrato import")} + args))
        return usageError(err, parser.errorText());

    hostdb::Location location;
    // The two are equal when neither or both are given, so this one test refuses both cases and
    // leaves exactly one engine for the branch below.
    if (parser.isSet(sqliteOption) == parser.isSet(pgOption))
        return usageError(err, ExtratoText::tr("Informe --sqlite PASTA ou --pg CONNINFO."));
    if (parser.isSet(sqliteOption)) {
        location.engine = db::Engine::SQLite;
        location.folder = parser.value(sqliteOption);
    } else {
        location.engine = db::Engine::PostgreSQL;
        location.conninfo = parser.value(pgOption);
    }

    bool ok = false;
    const qint64 company = parser.value(companyOption).toLongLong(&ok);
    // ok belongs to the latest conversion, so it is tested before the account's conversion
    // overwrites it. Text such as 12x fails as a whole; it is not read as 12.
    if (!parser.isSet(companyOption) || !ok)
        return usageError(err, ExtratoText::tr("Informe a empresa com --company N."));
    const qint64 account = parser.value(accountOption).toLongLong(&ok);
    if (!parser.isSet(accountOption) || !ok)
        return usageError(
            err,
            ExtratoText::tr("Informe a conta corrente com --account SEQUENCIAL_CONTA_CORRENTE."));

    import::ImportRequest request;
    // Layout names are compared exactly, capitals included: cnab237 is accepted and CNAB237 is
    // unknown.
    const QString layout = parser.value(layoutOption);
    if (layout == QLatin1String("cnab237"))
        request.layout = ImportLayout::Cnab237;
    else if (layout == QLatin1String("cnab637"))
        request.layout = ImportLayout::Cnab637;
    else if (layout == QLatin1String("cnab"))
        request.layout = ImportLayout::Cnab;
    else if (layout == QLatin1String("txt"))
        request.layout = ImportLayout::Txt;
    else if (layout == QLatin1String("ofx"))
        request.layout = ImportLayout::Ofx;
    else
        return usageError(err, parser.isSet(layoutOption)
                                   ? ExtratoText::tr("Layout desconhecido: %1").arg(layout)
                                   : ExtratoText::tr("Informe o layout com --layout."));

    // "Somente período" takes both dates; without them the whole file is imported.
    if (parser.isSet(fromOption) != parser.isSet(toOption))
        return usageError(err, ExtratoText::tr("Informe as duas datas do período: --from e --to."));
    // Either both dates are set or neither is at this point, so testing one is enough. Without
    // them the request keeps its default period.
    if (parser.isSet(fromOption)) {
        const QDate from =
            QDate::fromString(parser.value(fromOption), QStringLiteral("dd/MM/yyyy"));
        const QDate to = QDate::fromString(parser.value(toOption), QStringLiteral("dd/MM/yyyy"));
        // A well-formed date that is not in the calendar, such as 31/02/2024, is invalid too and
        // is refused here.
        if (!from.isValid() || !to.isValid())
            return usageError(err, ExtratoText::tr("Data inválida: use dd/mm/aaaa."));
        request.period.from = from;
        request.period.to = to;
    }

    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(err, ExtratoText::tr("Informe um arquivo."));
    request.path = files.front();
    const bool showProgress = parser.isSet(progressOption);

    // Declared outside the try blocks so that it outlives the session, queries and routines
    // created further down, which all work on its database.
    std::unique_ptr<hostdb::HostConnection> connection;
    try {
        connection = std::make_unique<hostdb::HostConnection>(
            location, false,
            parser.isSet(userOption) ? parser.value(userOption) : QStringLiteral("DEMO"));
    } catch (const hostdb::ConnectionError& e) {
        err.write(e.message().toUtf8() + '\n');
        return DatabaseFailed;
    }
    db::Database& db = connection->db();

    try {
        // Comes before the first query on the tables, so a database whose schema is not the
        // expected one ends with its message and code 4 instead of failing halfway through the
        // import.
        hostdb::requireCurrentSchema(db);
    } catch (const hostdb::SchemaError& e) {
        err.write(e.message().toUtf8() + '\n');
        return DatabaseFailed;
    } catch (const db::DatabaseError& e) {
        err.write(e.message().toUtf8() + '\n');
        return DatabaseFailed;
    }

    try {
        // Only a company the user may work with, as the list form offers them.
        {
            library::ServerRoutines routines(db);
            if (!routines.permissaoEmpresa(company)) {
                err.write(ExtratoText::tr("o usuário %1 não tem acesso à empresa %2")
                              .arg(routines.usuarioAtual())
                              .arg(company)
                              .toUtf8() +
                          '\n');
                // Shares code 3 with the logged inconsistencies, but the reason goes to err and no
                // JSON line is written to out.
                return Inconsistent;
            }
        }
        // The account as the list form would hand it over.
        {
            // The result is read by position below, so the order of the SELECT matters: 0 agency
            // key, 1 bank, 2 agency code, 3 account number, 4 digit, 5 active flag. Filtering by
            // company as well makes another company's account look like one that does not exist.
            db::Query q(db);
            q.sql().setText(QStringLiteral(
                "SELECT c.sequencial_agencia, a.codigo_banco, a.codigo_agencia, c.numero_conta,"
                " c.digito, c.ativa FROM korva_fin.conta_corrente c"
                " JOIN korva_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
                " WHERE c.sequencial_conta_corrente = :conta AND c.codigo_empresa = :empresa"));
            q.param(QStringLiteral("conta")).setInteger(account);
            q.param(QStringLiteral("empresa")).setInteger(company);
            q.open();
            if (q.eof())
                return usageError(err,
                                  ExtratoText::tr("A conta corrente %1 não existe na empresa %2.")
                                      .arg(account)
                                      .arg(company));
            // The windows offer active accounts only.
            if (isInactive(q.field(5)))
                return usageError(err, ExtratoText::tr("A conta corrente %1 da empresa %2 está "
                                                       "inativa: não recebe importações.")
                                           .arg(account)
                                           .arg(company));
            import::ChosenAccount& a = request.account;
            // a refers to request.account, so these lines fill the request that the run receives.
            a.sequencialContaCorrente = account;
            a.sequencialAgencia = q.field(0).asInteger();
            // The codes are read as integers and turned into text, so they carry no leading zeros:
            // bank 1 becomes "1", not "001".
            a.codigoBanco = QString::number(q.field(1).asInteger());
            a.codigoAgencia = QString::number(q.field(2).asInteger());
            // Number and digit are joined by a hyphen: 12345 with digit 6 gives 12345-6, and with
            // a null digit just 12345.
            a.contaDigito = QString::number(q.field(3).asInteger());
            if (!q.field(4).isNull())
                a.contaDigito += QLatin1Char('-') + q.field(4).asString();
        }

        // An empty result means the period and the path were accepted; otherwise it is the message
        // to show. The check comes before the session is created, so a refusal here has nothing to
        // roll back.
        const QString refused =
            import::checkImportInput(request.period.from, request.period.to, request.path);
        if (!refused.isEmpty())
            return stopped(err, refused);

        import::ImportSession session(db);
        import::Staging& staging = session.staging();
        import::ImportRun run(session);
        // The run stages into the session whose staging is read below. Reading and validation each
        // get their own printer, so each phase has its own label and timer.
        const import::ImportOutcome outcome =
            run.run(request, phaseProgress(showProgress, err, ExtratoText::tr("leitura")),
                    phaseProgress(showProgress, err, ExtratoText::tr("validação")));
        if (!outcome.staged)
            return stopped(err, outcome.message);

        // The log is printed in full before the exit code is chosen, so code 3 comes with one line
        // for each inconsistency.
        const std::vector<import::Inconsistency> log = staging.inconsistencies();
        for (const import::Inconsistency& i : log) {
            out.write(JsonLine()
                          .text("tipo", i.tipo)
                          .text("erro", i.erro)
                          .text("solucao", i.solucao)
                          .textOrNull("historico", i.historico)
                          .textOrNull("numero_documento", i.numeroDocumento)
                          .date("data_movimento", i.dataMovimento)
                          .finish());
        }
        // Whatever is not posted is rolled back as the session ends.
        if (!log.empty())
            return Inconsistent;
        // Reached only with an empty log, so the summary and the posting both start from a staging
        // without inconsistencies.
        if (!parser.isSet(postOption))
            return printToPost(staging, out, err);

        import::Posting posting(session, request.account.sequencialContaCorrente, request.path);
        import::PostingResult result;
        // post has two ways to fail: a refusal comes back as a value and is handled here with code
        // 1, while a PostingFailed is thrown and handled below. result is read only once there was
        // no refusal.
        const import::PostingRefusal refusal =
            posting.post(result, phaseProgress(showProgress, err, ExtratoText::tr("gravação")));
        if (refusal.refused())
            return stopped(err, refusal.message);
        out.write(postedLine(result));
        return Done;
    } catch (const import::StatementError& e) {
        // Handlers are tried in order, so the broad Error has to stay last; placed higher, it
        // would catch the types derived from it and turn their exit code 1 into 4.
        return stopped(err, e.message());
    } catch (const import::PostingFailed& e) {
        return postingFailed(err, e);
    } catch (const import::SessionBusy& e) {
        return stopped(err, e.message());
    } catch (const db::DatabaseError& e) {
        // The import session, ended on the way here, rolled back what it held.
        err.write(e.message().toUtf8() + '\n');
        return DatabaseFailed;
    } catch (const Error& e) {
        // Anything else that stops the run comes from the database or its schema.
        err.write(e.message().toUtf8() + '\n');
        return DatabaseFailed;
    }
}

} // namespace korva::cli
