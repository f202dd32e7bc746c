/*
 * Runs one report from the command line and writes it to a PDF or a workbook. The arguments are
 * checked completely before a connection is opened; then the schema is checked and a ReportRun
 * opens the queries, feeds them to the chosen report and writes the file. Failures travel as
 * exceptions up to reportCommand, which alone turns them into a message on stderr and an exit
 * code. The queries belong to the ReportRun, because reports and their callbacks read them until
 * the file is written.
 */
#include "cli/Commands.h"

#include "framework/ExportFiles.h"
#include "hostdb/HostDatabase.h"
#include "hostdb/Schema.h"
#include "library/ServerRoutines.h"
#include "platform/core/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/report/Document.h"
#include "statement/StatementReports.h"
#include "statement/StatementSql.h"
#include "statement/TF_ExtratoBancarioRelatorio.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryFile>
#include <optional>

namespace korva::cli {

namespace {

// The exit codes listed here repeat those that reportCommand returns, so a change to one needs the
// other.
QString usage() {
    return ExtratoText::tr(
               "uso: extrato report statements|conference|inconsistencies (--sqlite PASTA | --pg "
               "CONNINFO) [--user NOME] --company N [--account SEQUENCIAL_CONTA_CORRENTE --from "
               "dd/mm/aaaa --to dd/mm/aaaa | --statement ID_EXTRATO_BANCARIO] --out "
               "ARQUIVO.pdf|ARQUIVO.xlsx\n"
               "códigos de saída: 0 gravado, 1 arquivo não gravado, 2 chamada errada, 3 nada a "
               "imprimir,\n"
               "                  4 falha do banco de dados\n") +
           ExtratoText::tr(
               "opções:\n"
               "  statements       lista os extratos da conta no período (--account, --from, "
               "--to)\n"
               "  conference       relatório de conferência de um extrato (--statement)\n"
               "  inconsistencies  inconsistências contábeis registradas para esta sessão\n"
               "  --sqlite PASTA   pasta do banco embutido\n"
               "  --pg CONNINFO    conexão PostgreSQL no formato da libpq (a senha em ~/.pgpass)\n"
               "  --user NOME      usuário no banco embutido (padrão: DEMO); no PostgreSQL, o "
               "do login\n"
               "  --company N      empresa, uma em que o usuário pode trabalhar\n"
               "  --account N      conta corrente (SEQUENCIAL_CONTA_CORRENTE) da empresa\n"
               "  --from, --to     período dos extratos (dd/mm/aaaa)\n"
               "  --statement ID   o extrato (ID_EXTRATO_BANCARIO) da conferência\n"
               "  --out ARQUIVO    .pdf: o relatório impresso; .xlsx: suas linhas numa "
               "planilha\n");
}

// Unscoped, so the values convert to the int that reportCommand returns. Code 1, the file not
// written, has no name here and is returned as a plain number.
enum Exit { Written = 0, WrongCall = 2, Nothing = 3, DatabaseFailed = 4 };

// The optional members keep "not given" apart from a given 0, which parse needs when it decides
// which options are missing or clash. Company has no such state, so parse tracks it in a local
// flag.
struct ReportOptions {
    QString kind;
    hostdb::Location location;
    bool locationGiven = false;
    QString user = QStringLiteral("DEMO");
    qint64 company = 0;
    std::optional<qint64> account;
    std::optional<QDate> from, to;
    std::optional<qint64> statement;
    QString out;
    bool pdf = true;
};

// A wrong call: the reason and the usage on stderr.
struct CallError {
    QString reason;
};
// Nothing to report: the reason on stderr, no file written.
struct NothingToReport {
    QString reason;
};

// Accepts zero and refuses negative numbers, text that is not wholly a number and values beyond 64
// bits. Zero matters for --company, where the inconsistencies report takes it as all companies.
qint64 number(const QString& option, const QString& text) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < 0)
        throw CallError{ExtratoText::tr("%1 pede um número inteiro: \"%2\"").arg(option, text)};
    return v;
}

// The format wants two-digit days and months and a date that exists: 05/03/2024 passes, while
// 5/3/2024 and 31/02/2024 are refused.
QDate date(const QString& option, const QString& text) {
    const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw CallError{ExtratoText::tr("%1 pede uma data dd/mm/aaaa: \"%2\"").arg(option, text)};
    return d;
}

// Reads the report's name, then pairs of option and value in any order, and only afterwards checks
// the combination. A repeated option replaces the earlier value, except for the database, which
// may be given once. Throws CallError at the first problem found.
ReportOptions parse(QStringList args) {
    ReportOptions o;
    if (args.isEmpty())
        throw CallError{ExtratoText::tr("falta o relatório")};
    o.kind = args.takeFirst();
    if (o.kind != QLatin1String("statements") && o.kind != QLatin1String("conference") &&
        o.kind != QLatin1String("inconsistencies"))
        throw CallError{ExtratoText::tr("relatório desconhecido: \"%1\"").arg(o.kind)};
    bool companyGiven = false;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        // Checked before the value is taken, so an unknown option is reported as such even when it
        // stands last. --usuario is a second spelling of --user.
        static const QStringList known = {"--sqlite",    "--pg",      "--user", "--usuario",
                                          "--company",   "--account", "--from", "--to",
                                          "--statement", "--out"};
        if (!known.contains(option))
            throw CallError{ExtratoText::tr("opção desconhecida: \"%1\"").arg(option)};
        // An empty value counts as a missing one, so a script passing an unset variable in quotes
        // gets an error here.
        if (args.isEmpty() || args.first().isEmpty())
            throw CallError{ExtratoText::tr("%1 pede um valor").arg(option)};
        const QString value = args.takeFirst();
        if (option == QLatin1String("--sqlite") || option == QLatin1String("--pg")) {
            // One flag serves both engines, so --sqlite with --pg is refused just like either of
            // them twice.
            if (o.locationGiven)
                throw CallError{ExtratoText::tr("informe --sqlite ou --pg, uma vez")};
            o.locationGiven = true;
            o.location.engine =
                option == QLatin1String("--pg") ? db::Engine::PostgreSQL : db::Engine::SQLite;
            (option == QLatin1String("--pg") ? o.location.conninfo : o.location.folder) = value;
        } else if (option == QLatin1String("--user") || option == QLatin1String("--usuario")) {
            o.user = value;
        } else if (option == QLatin1String("--company")) {
            o.company = number(option, value);
            companyGiven = true;
        } else if (option == QLatin1String("--account")) {
            o.account = number(option, value);
        } else if (option == QLatin1String("--from")) {
            o.from = date(option, value);
        } else if (option == QLatin1String("--to")) {
            o.to = date(option, value);
        } else if (option == QLatin1String("--statement")) {
            o.statement = number(option, value);
        } else {
            // Only --out can arrive here, since the list above has already turned away unknown
            // names. An option added to that list needs its own branch, or its value would become
            // the output path.
            o.out = value;
        }
    }
    if (!o.locationGiven)
        throw CallError{ExtratoText::tr("informe o banco: --sqlite PASTA ou --pg CONNINFO")};
    if (!companyGiven)
        throw CallError{ExtratoText::tr("falta --company")};
    // A single one of the three is enough to clash with --statement, whatever the report. The
    // inconsistencies report accepts either group alone but reads neither.
    const bool period = o.account || o.from || o.to;
    if (period && o.statement)
        throw CallError{
            ExtratoText::tr("use --account com --from e --to, ou --statement, não ambos")};
    if (o.kind == QLatin1String("statements")) {
        if (!o.account || !o.from || !o.to)
            throw CallError{ExtratoText::tr("statements pede --account, --from e --to")};
        // Equal dates pass and give a period of one day.
        if (*o.from > *o.to)
            throw CallError{ExtratoText::tr("a data de --from é posterior à de --to")};
    } else if (o.kind == QLatin1String("conference") && !o.statement) {
        throw CallError{ExtratoText::tr("conference pede --statement")};
    }
    if (o.out.isEmpty())
        throw CallError{ExtratoText::tr("falta --out")};
    // Only the text after the last dot counts, in either case: "conta.2024.PDF" gives "pdf". It
    // also selects the output format, as there is no separate option for that.
    const QString suffix = QFileInfo(o.out).suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("xlsx"))
        throw CallError{ExtratoText::tr("--out deve terminar em .pdf ou .xlsx")};
    o.pdf = suffix == QLatin1String("pdf");
    // The destination is tested now so that a bad path ends as a wrong call, before any database
    // work is done.
    const QFileInfo outInfo(o.out);
    if (!outInfo.absoluteDir().exists())
        throw CallError{ExtratoText::tr("a pasta de --out não existe: %1")
                            .arg(QDir::toNativeSeparators(outInfo.absolutePath()))};
    if (outInfo.isDir())
        throw CallError{ExtratoText::tr("--out é uma pasta: %1").arg(o.out)};
    // Creating a real file tests what the folder allows more directly than reading its permission
    // bits. The X's are replaced to make a unique name, and the destructor removes the file when
    // parse returns or throws.
    QTemporaryFile probe(outInfo.absoluteDir().filePath(QStringLiteral(".extrato-XXXXXX")));
    if (!probe.open())
        throw CallError{ExtratoText::tr("sem permissão de escrita na pasta de --out: %1")
                            .arg(QDir::toNativeSeparators(outInfo.absolutePath()))};
    return o;
}

// The queries the list form would hold, opened for the company of the call.
class ReportRun {
public:
    // The company is set before any report query is opened. Both arguments are kept as references
    // and must outlive the run.
    ReportRun(db::Database& db, const ReportOptions& o) : db_(db), o_(o) {
        library::ServerRoutines(db_).setEmpresa(static_cast<double>(o.company));
        usuario_ = library::ServerRoutines(db_).usuarioAtual();
    }

    // Writes the report; returns normally only when the file is complete.
    void run() {
        // Only a company the user may work with, as the list form offers them.
        if (o_.company > 0 && !library::ServerRoutines(db_).permissaoEmpresa(o_.company))
            throw NothingToReport{ExtratoText::tr("o usuário %1 não tem acesso à empresa %2")
                                      .arg(usuario_)
                                      .arg(o_.company)};
        // parse has let through just three names, so the last branch needs no test of its own.
        if (o_.kind == QLatin1String("statements"))
            statements();
        else if (o_.kind == QLatin1String("conference"))
            conference();
        else
            inconsistencies();
    }

private:
    // Adds a query that lives as long as the run; the caller sets its parameters and opens it.
    // Each sits behind its own pointer, so references returned earlier stay valid when the vector
    // grows.
    db::Query& query(const QStringList& lines) {
        queries_.push_back(std::make_unique<db::Query>(db_));
        queries_.back()->sql().setLines(lines);
        return *queries_.back();
    }

    // The account's row, only when it is active and belongs to the company.
    db::Query& openConta(qint64 account) {
        // This first lookup has no condition on the company, which lets the message tell a missing
        // account from one of another company. It is local because nothing needs it after the
        // check.
        db::Query check(db_);
        check.sql().setText(QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVA_FIN.CONTA_CORRENTE "
                                           "WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQ"));
        check.param(QStringLiteral("SEQ")).setValue(account);
        check.open();
        if (check.eof())
            throw NothingToReport{ExtratoText::tr("a conta %1 não existe").arg(account)};
        // With --company 0 the permission check in run() is skipped, but an account of company 12
        // still stops here, as 12 differs from 0.
        if (check.field(0).asInteger() != o_.company)
            throw NothingToReport{
                ExtratoText::tr("a conta %1 não é da empresa %2").arg(account).arg(o_.company)};
        db::Query& conta = query(statement::sql::contaLines());
        conta.param(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setValue(account);
        conta.open();
        return conta;
    }

    // Both reports about statements share this query: the listing passes the period of the call,
    // the conference passes one day as both ends.
    db::Query& openSummary(qint64 account, const QDate& from, const QDate& to) {
        db::Query& main = query(statement::sql::summaryLines(db_.dialect()));
        main.param(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setValue(account);
        main.param(QStringLiteral("DATA_INICIAL")).setValue(from);
        main.param(QStringLiteral("DATA_FINAL")).setValue(to);
        main.open();
        return main;
    }

    // Takes the same rows in two forms: the PDF comes from the laid-out report, the workbook from
    // the query and its columns. A false result from writePdf becomes an Error, which ends as exit
    // code 1.
    void write(report::Report& report, db::Query& data,
               const std::vector<framework::ExportColumn>& columns) {
        if (o_.pdf) {
            if (!report::writePdf(report, o_.out))
                throw Error(ExtratoText::tr("relatório interrompido"));
        } else {
            // The sheet the report dialog's export writes: the printed columns.
            framework::writeReportWorkbook(
                data, columns, o_.out,
                QCoreApplication::translate("korva::framework", "Relatório"));
        }
    }

    void statements() {
        db::Query& conta = openConta(*o_.account);
        db::Query& main = openSummary(*o_.account, *o_.from, *o_.to);
        // Tested before the report is built, so an empty period leaves no file behind.
        if (main.isEmpty())
            throw NothingToReport{ExtratoText::tr("nenhum extrato da conta %1 de %2 a %3")
                                      .arg(*o_.account)
                                      .arg(o_.from->toString(QStringLiteral("dd/MM/yyyy")),
                                           o_.to->toString(QStringLiteral("dd/MM/yyyy")))};
        statement::StatementListingReport listing(main, conta);
        listing.usuarioAtual = [this] {
            return usuario_;
        };
        write(listing.report(), main, listing.exportColumns());
    }

    void conference() {
        // Finds the account and day of the statement, which the call does not give. The company is
        // not tested here: openConta does that with the account found, so a statement of another
        // company ends with nothing to print.
        db::Query header(db_);
        header.sql().setText(QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO "
                                            "FROM KORVA_FIN.EXTRATO_BANCARIO "
                                            "WHERE ID_EXTRATO_BANCARIO = :ID"));
        header.param(QStringLiteral("ID")).setValue(*o_.statement);
        header.open();
        if (header.eof())
            throw NothingToReport{ExtratoText::tr("o extrato %1 não existe").arg(*o_.statement)};
        const qint64 account = header.field(0).asInteger();
        const QDate day = header.field(1).asDate();
        db::Query& conta = openConta(account);
        db::Query& main = openSummary(account, day, day);
        // The same account can have other statements on that day, so the cursor is moved to the
        // requested one before the header source is given this query.
        main.locate(QStringLiteral("ID_EXTRATO_BANCARIO"), *o_.statement);
        db::Query& empresa = query(statement::sql::empresaLines(db_.dialect()));
        empresa.open();
        // The result of the search goes on to readCompany, which thereby learns whether the cursor
        // stands on the company of the call.
        const bool companyShown = empresa.locate(QStringLiteral("CODIGO_EMPRESA"), o_.company);
        db::Query& items = query(statement::sql::conferenciaLines());
        items.param(QStringLiteral("ID_EXTRATO_BANCARIO")).setValue(*o_.statement);
        items.open();

        statement::StatementListSource source;
        // These are plain pointers to queries owned by the run, so the source must not be used
        // after it.
        source.MainTable = &main;
        source.Q_ExtratoBancario = &items;
        // The company and account as the list would have chosen them.
        source.choice.readCompany(empresa, companyShown);
        source.choice.sequencialContaCorrente = account;
        source.choice.readAccount(conta);

        statement::ConferenceReport report(items);
        report.usuarioAtual = [this] {
            return usuario_;
        };
        // Captures a copy of the source, taken after the company and account were read into it.
        // Filling the source must therefore stay above this line; later changes would not reach
        // the header.
        report.header = [source] {
            return statement::conferenceHeader(source);
        };
        report.logotipo = [this] {
            return logo();
        };
        write(report.report(), items, report.exportColumns());
    }

    // Gives a null image when the company has no row or no logo, and also when the stored bytes
    // are not an image Qt can decode.
    QImage logo() {
        db::Query q(db_);
        q.sql().setText(QStringLiteral(
            "SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"));
        q.param(QStringLiteral("EMPRESA")).setValue(o_.company);
        q.open();
        return q.eof() || q.field(0).isNull() ? QImage() : QImage::fromData(q.field(0).asBlob());
    }

    // The SQL names no company: the one of the call serves only for the heading.
    void inconsistencies() {
        db::Query& q = query({QStringLiteral("SELECT i.*, SUBSTR(i.descricao_erro, 1, 250) AS "
                                             "DESCRICAO"),
                              QStringLiteral("FROM korva_fis.inconsistencia_contabilizacao i"),
                              QStringLiteral("ORDER BY i.data, i.especie")});
        q.open();
        if (q.isEmpty())
            throw NothingToReport{ExtratoText::tr("nenhuma inconsistência contábil registrada")};
        db::Query name(db_);
        name.sql().setText(QStringLiteral(
            "SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"));
        name.param(QStringLiteral("EMPRESA")).setValue(o_.company);
        name.open();
        // Three headings are possible: company 0 prints "<Todas>", a company without a row prints
        // an empty name, and an existing one prints its name in capitals.
        const QString empresa = o_.company <= 0 ? QStringLiteral("<Todas>")
                                : name.eof()    ? QString()
                                                : name.field(0).asString().toUpper();
        // The rows are not selected by date here; today is given as both ends of the period shown
        // in the report.
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        statement::AccountingInconsistencyReport report(
            q, empresa, statement::AccountingInconsistencyReport::periodo(hoje, hoje));
        write(report.report(), q, report.exportColumns());
    }

    db::Database& db_;
    const ReportOptions& o_;
    QString usuario_;
    std::vector<std::unique_ptr<db::Query>> queries_;
};

} // namespace

QString reportUsage() {
    return usage();
}

// Nothing goes to standard output, so that device stays unnamed. The three stages, parsing,
// connecting and reporting, each have their own handlers, and the usage is printed only for a
// wrong call.
int reportCommand(const QStringList& args, QIODevice&, QIODevice& err) {
    ReportOptions o;
    try {
        o = parse(args);
    } catch (const CallError& e) {
        err.write(e.reason.toUtf8() + '\n');
        err.write(usage().toUtf8());
        return WrongCall;
    }
    // Declared outside the try block because the reporting stage below still needs the connection.
    std::unique_ptr<hostdb::HostConnection> connection;
    try {
        connection = std::make_unique<hostdb::HostConnection>(o.location, false, o.user);
    } catch (const hostdb::ConnectionError& e) {
        err.write(e.message().toUtf8() + '\n');
        return DatabaseFailed;
    }
    try {
        hostdb::requireCurrentSchema(connection->db());
        // The temporary run and its queries are destroyed at the end of this statement, before the
        // connection they use. It is also destroyed when run() throws.
        ReportRun(connection->db(), o).run();
    } catch (const NothingToReport& e) {
        err.write(ExtratoText::tr("nada a imprimir: %1\n").arg(e.reason).toUtf8());
        return Nothing;
    } catch (const db::DatabaseError& e) {
        err.write(ExtratoText::tr("erro do banco de dados: %1\n").arg(e.message()).toUtf8());
        return DatabaseFailed;
    } catch (const hostdb::SchemaError& e) {
        err.write(e.message().toUtf8() + '\n');
        // Handlers are tried in order, so the general Error below must stay last, or it could
        // catch a more specific one and return 1 instead of 4.
        return DatabaseFailed;
    } catch (const Error& e) {
        err.write(e.message().toUtf8() + '\n');
        return 1;
    }
    return Written;
}

} // namespace korva::cli
