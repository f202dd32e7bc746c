/*
 * Prints what a statement file contains as JSON, one object per line, without using a database.
 * dumpCommand turns the arguments into a DumpOptions and the layout name picks the path: dumpFixed
 * for the fixed-width layouts, dumpOfx for OFX. The first prints one line per movement with the
 * file's totals repeated on each; the second prints one line for the file and then one per
 * transaction. A wrong call goes through usageError and gives 2, while a StatementError thrown by
 * either path is caught in dumpCommand and gives 1.
 */
#include "cli/Commands.h"
#include "cli/JsonLine.h"

#include "import/BankOfxReader.h"
#include "import/FixedWidthReader.h"
#include "import/StatementError.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace korva::cli {

namespace {

using import::FixedLayout;

QString usage() {
    // The Portuguese text is the lookup key of its translation, so changing a word here makes the
    // other languages fall back to Portuguese until their entries are updated.
    return ExtratoText::tr("uso: extrato dump --layout cnab237|cnab637|cnab|txt|ofx "
                           "[--from dd/mm/yyyy --to dd/mm/yyyy] [--bank-code N] [--mask MASK] "
                           "[--memo-end P] ARQUIVO\n") +
           ExtratoText::tr(
               "opções:\n"
               "  --layout L       leiaute do arquivo: cnab237, cnab637 ou cnab (CNAB 240), txt "
               "(200 colunas), ofx\n"
               "  --from, --to     só os movimentos deste período (dd/mm/aaaa, as duas datas)\n"
               "  --bank-code N    código do banco esperado; conferido como número, não muda a "
               "leitura\n"
               "  --mask MÁSCARA   OFX: onde começa a conta (C) e o dígito (D) no ACCTID, p. ex. "
               "xxCCCCCCD\n"
               "  --memo-end P     OFX: coluna em que termina um MEMO sem </MEMO> (0: nenhuma)\n"
               "códigos de saída: 0 lido, 1 arquivo recusado, 2 chamada errada\n");
}

struct DumpOptions {
    QString layout;
    QString path;
    import::Period period;
    // True once either date is given. Only dumpOfx needs it, since it filters by itself; the
    // fixed-width reader is handed the period as it is.
    bool periodGiven = false;
    QString mask;
    int memoEnd = 0;
};

// Writes the problem first and the usage after it, and returns 2 so that a caller can report and
// leave in one statement.
int usageError(QIODevice& err, const QString& problem) {
    err.write(problem.toUtf8() + '\n');
    err.write(usage().toUtf8());
    return 2;
}

// Joins one movement with the totals of its whole file. A missing check digit is written as null
// instead of being left out, so both digit keys are present on every line.
QByteArray movementLine(const import::StagedMovement& m, const import::FileSummary& s) {
    JsonLine j;
    j.number("banco", m.banco).number("agencia", m.agencia);
    if (m.digitoAgencia)
        j.text("digito_agencia", QString(*m.digitoAgencia));
    else
        j.null("digito_agencia");
    j.number("conta", m.conta);
    if (m.digitoConta)
        j.text("digito_conta", QString(*m.digitoConta));
    else
        j.null("digito_conta");
    j.date("data_lancamento", m.dataLancamento)
        .money("valor", m.valor)
        .text("tipo", QString(m.tipo))
        .textOrNull("historico", m.historico)
        .textOrNull("numero_documento", m.numeroDocumento)
        .money("saldo_inicial", s.saldoInicial)
        .money("total_debito", s.totalDebito)
        .money("total_credito", s.totalCredito);
    return j.finish();
}

int dumpFixed(FixedLayout layout, const DumpOptions& o, QIODevice& out) {
    import::FixedWidthReader reader(layout);
    // Every row carries the file's totals, known only at its end, and a refused file must print
    // nothing: so a first pass checks the whole file and sums, the second prints.
    const import::FileSummary summary = reader.read(o.path, o.period, nullptr);
    // The totals printed here come from the first pass, so they match the rows only if the file
    // stays the same between the two reads.
    reader.read(o.path, o.period,
                [&](const import::StagedMovement& m) { out.write(movementLine(m, summary)); });
    return 0;
}

int dumpOfx(const DumpOptions& o, QIODevice& out) {
    import::TBankOfxReader reader;
    reader.setOFXFile(o.path);
    // Raises the same kind of error as a refused file, so a missing path or a folder ends in
    // dumpCommand's handler with exit code 1.
    if (!QFileInfo(o.path).isFile())
        throw import::StatementError::cannotOpen(o.path);
    reader.Process(o.mask, o.memoEnd);
    // Nothing is written until Process has returned, so a file that makes it throw leaves the
    // output empty.
    out.write(JsonLine()
                  .number("bank_id", std::int64_t(reader.BankID()))
                  .text("account_id", reader.AccountID())
                  .text("account_type", reader.AccountType())
                  .text("format_ling", reader.FormatLing())
                  .money("final_balance", reader.FinalBalance())
                  .money("initial_balance", reader.InitialBalance())
                  .finish());
    for (int i = 0; i < reader.Count(); ++i) {
        const import::TOFXItem& item = *reader.Get(i);
        // The period only leaves out transaction lines. The line with the balances is already
        // written and describes the whole file.
        if (o.periodGiven && !o.period.contains(item.MovDate))
            continue;
        // A file may hold statements of several accounts: each transaction names its own.
        const import::TOFXStatement& statement = reader.Statements()[std::size_t(item.Statement)];
        out.write(JsonLine()
                      .number("bank_id", std::int64_t(statement.BankID))
                      .text("account_id", statement.AccountID)
                      .text("mov_type", item.MovType)
                      .date("mov_date", item.MovDate)
                      .money("value", item.Value)
                      .text("id", item.ID)
                      .text("document", item.Document)
                      .text("desc", item.Desc)
                      .finish());
    }
    return 0;
}

} // namespace

QString dumpUsage() {
    return usage();
}

int dumpCommand(const QStringList& args, QIODevice& out, QIODevice& err) {
    QCommandLineParser parser;
    const QCommandLineOption layoutOption("layout", "", "layout");
    const QCommandLineOption fromOption("from", "", "dd/mm/yyyy");
    const QCommandLineOption toOption("to", "", "dd/mm/yyyy");
    const QCommandLineOption bankOption("bank-code", "", "N");
    const QCommandLineOption maskOption("mask", "", "MASK");
    const QCommandLineOption memoOption("memo-end", "", "P");
    // The options carry empty descriptions because the help shown to the user comes from usage(),
    // not from the parser; a new option has to be added in both places.
    parser.addOptions({layoutOption, fromOption, toOption, bankOption, maskOption, memoOption});
    // parse() takes the first element for the program name, so one is put in front; without it the
    // first real argument would be swallowed. Unlike process(), it returns false on an error and
    // leaves the exit code to this function.
    if (!parser.parse(QStringList{QStringLiteral("extrato dump")} + args))
        return usageError(err, parser.errorText());

    DumpOptions o;
    o.layout = parser.value(layoutOption);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(err, ExtratoText::tr("Informe um arquivo."));
    o.path = files.front();

    // Returns true for an absent option and leaves its bound at the default. False means the text
    // is not a real date in this format, such as 31/02/2024 or 2024-02-01.
    const auto date = [&](const QCommandLineOption& option, QDate& target) {
        if (!parser.isSet(option))
            return true;
        const QDate d = QDate::fromString(parser.value(option), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            return false;
        target = d;
        o.periodGiven = true;
        return true;
    };
    if (!date(fromOption, o.period.from) || !date(toOption, o.period.to))
        return usageError(err, ExtratoText::tr("Data inválida: use dd/mm/aaaa."));
    // Equal dates pass; only a start after the end is refused.
    if (o.period.from > o.period.to)
        return usageError(err, ExtratoText::tr("A data inicial é maior que a data final."));

    bool ok = true;
    if (parser.isSet(bankOption)) {
        // The number is checked and then dropped: 237 passes, while -1 or 12a ends the call with
        // 2.
        parser.value(bankOption).toUInt(&ok);
        if (!ok)
            return usageError(err, ExtratoText::tr("Código de banco inválido."));
    }
    o.mask = parser.value(maskOption);
    if (parser.isSet(memoOption)) {
        o.memoEnd = parser.value(memoOption).toInt(&ok);
        // ok is tested first because a failed conversion gives 0, which would otherwise pass as a
        // valid column.
        if (!ok || o.memoEnd < 0)
            return usageError(err, ExtratoText::tr("Posição final do MEMO inválida."));
    }

    // The layout is looked at last, so a bad date or number is reported before an unknown layout.
    // Each known name returns from inside the block; only an unmatched one reaches the usage error
    // after it.
    try {
        if (o.layout == QLatin1String("cnab237"))
            return dumpFixed(FixedLayout::Cnab237, o, out);
        if (o.layout == QLatin1String("cnab637"))
            return dumpFixed(FixedLayout::Cnab637, o, out);
        if (o.layout == QLatin1String("cnab"))
            return dumpFixed(FixedLayout::Cnab, o, out);
        if (o.layout == QLatin1String("txt"))
            return dumpFixed(FixedLayout::Txt, o, out);
        if (o.layout == QLatin1String("ofx"))
            return dumpOfx(o, out);
    } catch (const import::StatementError& e) {
        err.write(e.message().toUtf8() + '\n');
        return 1;
    }
    return usageError(err, ExtratoText::tr("Layout desconhecido: %1").arg(o.layout));
}

} // namespace korva::cli
