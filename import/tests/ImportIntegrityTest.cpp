/*
 * Runs statement files that are damaged, incomplete or made for several accounts through an
 * import, and checks what is staged, logged and posted. The files are built in memory by ofxFile
 * and Cnab240, staged by the fixture's import() and then judged by the staged rows and the log
 * read through staging. Posting comes after the import because it works on what the latest import
 * left in the shared session. A refused posting comes back as a value, while a broken transaction
 * or a failing database arrives as an exception, so the tests check the two differently. Every
 * test is repeated for each engine given by testEngines().
 */
#include "import/BankOfxReader.h"
#include "import/Posting.h"
#include "import/StatementError.h"
#include "import/tests/ImportFixture.h"

#include <QBuffer>

namespace korva::import::test {

namespace {

// One OFX statement: its BANKACCTFROM and its transactions (type, date, amount, id, memo).
struct OfxStatement {
    const char* acctId;
    // No pointer here may be null, because ofxFile looks at the first character of the date and of
    // the amount to decide whether to write their tags. An empty string stands for a tag that is
    // left out.
    std::vector<std::tuple<const char*, const char*, const char*, const char*, const char*>> items;
};

// Builds the whole file as text, one STMTTRNRS block per statement and in the order given. The
// bank is fixed at 237. A statement with no items still gets its account and an empty transaction
// list, which the tests use for an account without movements.
QByteArray ofxFile(const std::vector<OfxStatement>& statements) {
    QByteArray out = "OFXHEADER:100\nDATA:OFXSGML\nENCODING:USASCII\n\n<OFX>\n<BANKMSGSRSV1>\n";
    for (const OfxStatement& s : statements) {
        out += QByteArray("<STMTTRNRS>\n<STMTRS>\n<BANKACCTFROM>\n<BANKID>237\n<ACCTID>") +
               s.acctId + "\n<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n";
        for (const auto& [type, date, amount, fitid, memo] : s.items) {
            out += QByteArray("<STMTTRN>\n<TRNTYPE>") + type + "\n";
            // "-" writes the tag without a value.
            if (*date)
                out += QByteArray("<DTPOSTED>") + (qstrcmp(date, "-") == 0 ? "" : date) + "\n";
            // The amount knows only two forms, a value or no tag at all. The "-" convention of the
            // date does not apply here and would be written as the amount itself.
            if (*amount)
                out += QByteArray("<TRNAMT>") + amount + "\n";
            out += QByteArray("<FITID>") + fitid + "\n<MEMO>" + memo + "\n</STMTTRN>\n";
        }
        out += "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>0\n</LEDGERBAL>\n</STMTRS>\n</STMTTRNRS>\n";
    }
    return out + "</BANKMSGSRSV1>\n</OFX>\n";
}

// Copies the entries of one tipo and keeps the order of the log, so a test can compare them by
// position with its expected list.
std::vector<Inconsistency> ofType(const std::vector<Inconsistency>& log, const char* tipo) {
    std::vector<Inconsistency> out;
    for (const Inconsistency& i : log) {
        if (i.tipo == QLatin1String(tipo))
            out.push_back(i);
    }
    return out;
}

} // namespace

class ImportIntegrity : public ImportDb {
protected:
    // The base goes first because it prepares the database that exec writes to. A skip or a fatal
    // failure in the base only returns from the base's own SetUp, so both are asked for here
    // before the insert is tried.
    void SetUp() override {
        ImportDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Account 2, 7777-7, of the same agency and bank as the chosen account 12345-6.
        exec(QStringLiteral("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, "
                            "NUMERO_CONTA, DIGITO, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA) "
                            "VALUES (2, 7777, '7', 'Outra', 1, 1)"));
    }

    // Makes a fresh Posting on the shared session each time and drops the PostingResult, since
    // callers need only the refusal. A database failure is not turned into a refusal: it leaves
    // here as PostingFailed.
    PostingRefusal post() {
        PostingResult r;
        return Posting(*session, 1, QString()).post(r);
    }

    // Counts the whole table and not the items of one posting, so a test that posts twice has to
    // add up its expected numbers.
    qint64 items() { return count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO_ITEM")); }
};

// Each statement of an OFX file keeps its own account; only the chosen account's are staged,
// and every other statement is one entry naming its account.
TEST_P(ImportIntegrity, OfxStatementsGoToTheirOwnAccount) {
    // The other account comes first and has more movements than the chosen one. A reader that gave
    // every movement the first or the last account of the file would fail the checks below.
    const QByteArray two =
        ofxFile({{"7777-7",
                  {{"CREDIT", "20240305", "100.00", "A1", "TED RECEBIDA"},
                   {"DEBIT", "20240306", "-30.00", "A2", "TARIFA BANCARIA"}}},
                 {"12345-6", {{"CREDIT", "20240305", "7.00", "B1", "TED RECEBIDA"}}}});
    {
        // The reader is first tried alone, without the import, so a failure here points at the
        // parsing and not at the choice of account.
        TBankOfxReader reader;
        QBuffer buffer;
        buffer.setData(two);
        buffer.open(QIODevice::ReadOnly);
        reader.Process(buffer, QString(), 0);
        ASSERT_EQ(reader.Statements().size(), 2u);
        EXPECT_EQ(reader.Statements()[0].AccountID, "7777-7");
        EXPECT_EQ(reader.Statements()[1].AccountID, "12345-6");
        ASSERT_EQ(reader.Count(), 3);
        // Transactions are numbered through the whole file, while Statement is an index into
        // Statements(). Numbers 0 and 1 therefore belong to 7777-7 and number 2 to 12345-6.
        EXPECT_EQ(reader.Get(0)->Statement, 0);
        EXPECT_EQ(reader.Get(1)->Statement, 0);
        EXPECT_EQ(reader.Get(2)->Statement, 1);
    }

    ASSERT_TRUE(import(ImportLayout::Ofx, file(two, QStringLiteral("two.ofx"))).staged);
    EXPECT_EQ(stagedRows(), 1);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT SUM(valor) FROM ") + staging->movementsTable()).toDouble(),
        7.00);
    // The file's credits add up to 107.00. A total of 7.00 shows that the other account's 100.00
    // stays out of the totals as well as out of the rows.
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT MAX(total_credito) FROM ") + staging->movementsTable())
            .toDouble(),
        7.00);
    const std::vector<Inconsistency> log = staging->inconsistencies();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].tipo, "C");
    EXPECT_EQ(log[0].erro.toStdString(),
              "A Conta Corrente informada na tela é diferente da que está no arquivo (7777-7)!");
    // The skipped statement has movements on 5 and 6 March, and its single entry carries the later
    // day.
    EXPECT_EQ(log[0].dataMovimento, QDate(2024, 3, 6));
    // The file as it is cannot be posted into the chosen account.
    EXPECT_EQ(post().reason, PostingRefusal::Reason::Inconsistent);
    EXPECT_EQ(items(), 0);

    // A file whose only statement of movements is another account's stays refused row by row.
    const QByteArray other = ofxFile({{"7777-7",
                                       {{"CREDIT", "20240305", "100.00", "A1", "TED RECEBIDA"},
                                        {"DEBIT", "20240306", "-30.00", "A2", "TARIFA BANCARIA"}}},
                                      {"12345-6", {}}});
    // Here the chosen account's statement is empty, so the other account's two movements are
    // staged after all, with one "C" entry for each of them instead of one for the statement.
    ASSERT_TRUE(import(ImportLayout::Ofx, file(other, QStringLiteral("other.ofx"))).staged);
    EXPECT_EQ(stagedRows(), 2);
    EXPECT_EQ(ofType(staging->inconsistencies(), "C").size(), 2u);

    // The chosen account's statement alone posts whole.
    const QByteArray own = ofxFile({{"7777-7", {}},
                                    {"12345-6",
                                     {{"CREDIT", "20240305", "7.00", "B1", "TED RECEBIDA"},
                                      {"DEBIT", "20240305", "-2.00", "B2", "TARIFA BANCARIA"}}}});
    // The roles are now reversed: a statement of another account that has no movements gives no
    // entry, so it does not stand in the way of posting.
    ASSERT_TRUE(import(ImportLayout::Ofx, file(own, QStringLiteral("own.ofx"))).staged);
    EXPECT_TRUE(staging->inconsistencies().empty());
    EXPECT_FALSE(post().refused());
    // Both items come from this posting, because the count was still 0 after the refused one and
    // the file in between was not posted.
    EXPECT_EQ(items(), 2);
}

// A transaction without its date or its amount ends the run with the line and the tag, as an
// empty one does; nothing of the file is staged and the previous import stays.
TEST_P(ImportIntegrity, OfxTransactionWithoutDateOrAmountRefusesTheFile) {
    // One movement is staged beforehand, so that the count of 1 at the end of each case stands for
    // an earlier import that was left alone.
    Cnab240 previous;
    previous.move("05032024", 1000, 'D', "TARIFA BANCARIA");
    ASSERT_TRUE(import(ImportLayout::Cnab, file(previous.bytes())).staged);
    struct Case {
        const char* name;
        const char* date;
        const char* amount;
        const char* field;
    };
    // The empty strings leave the tag out and "-" writes DTPOSTED without a value. The first and
    // the last case must name the same field, since a missing date and an empty one are to be
    // reported alike.
    for (const Case& c :
         {Case{"NoDate", "", "-1.00", "DTPOSTED"}, Case{"NoAmount", "20240305", "", "TRNAMT"},
          Case{"EmptyDate", "-", "-1.00", "DTPOSTED"}}) {
        SCOPED_TRACE(c.name);
        // The first transaction is complete and only the second is broken, so the reader has
        // already accepted something when it meets the error.
        const QByteArray bytes =
            ofxFile({{"12345-6",
                      {{"DEBIT", "20240305", "-5.00", "A1", "TARIFA BANCARIA"},
                       {"DEBIT", c.date, c.amount, "A2", "TARIFA BANCARIA"}}}});
        // A try block is used instead of EXPECT_THROW because the field and the line carried by
        // the exception are checked too. Any other type of exception would leave the loop and fail
        // the test.
        try {
            import(ImportLayout::Ofx, file(bytes, QStringLiteral("broken.ofx")));
            ADD_FAILURE() << "the file was taken";
        } catch (const StatementError& e) {
            EXPECT_EQ(e.field().toStdString(), c.field);
            EXPECT_GT(e.line(), 0);
        }
        EXPECT_EQ(stagedRows(), 1);
    }
}

// An inactive account registered with the same agency, number and digit as the chosen one never
// makes the file's movements another account's, nor shows them twice.
TEST_P(ImportIntegrity, InactiveTwinOfTheChosenAccountIsNotAnotherAccount) {
    // The twin gets sequence number 0, below the chosen account's 1, so a lookup that simply took
    // the lowest number would find the inactive account first.
    exec(QStringLiteral("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, "
                        "NUMERO_CONTA, DIGITO, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA) "
                        "VALUES (0, 12345, '6', 'Antiga', 1, 1, 'N')"));
    Cnab240 f;
    f.move("05032024", 1000, 'D', "TARIFA BANCARIA").move("06032024", 500, 'D', "TARIFA BANCARIA");
    ASSERT_TRUE(import(ImportLayout::Cnab237, file(f.bytes())).staged);
    // Two movements must give two rows. A join that matched both the chosen account and its twin
    // would give four.
    EXPECT_EQ(staging->Q_TempExtratoBancario().recordCount(), 2);
    EXPECT_TRUE(staging->inconsistencies().empty());
    const QByteArray ofx =
        ofxFile({{"12345-6", {{"DEBIT", "20240305", "-1.00", "A1", "TARIFA BANCARIA"}}}});
    ASSERT_TRUE(import(ImportLayout::Ofx, file(ofx, QStringLiteral("a.ofx"))).staged);
    EXPECT_TRUE(staging->inconsistencies().empty());
    EXPECT_FALSE(post().refused());
    // Only the OFX movement is counted, because the two CNAB movements were staged and then
    // replaced without being posted.
    EXPECT_EQ(items(), 1);
}

// A CNAB 240 file whose trailers do not agree with its records: one "S" entry per lot and one
// for the file, naming the figures, and nothing posted.
TEST_P(ImportIntegrity, DamagedCnabFileIsLoggedAndNotPosted) {
    // The amounts are in cents. The debits are 1000 + 2000 + 300 + 400 = 3700, or 37,00, and the
    // credits 9900 + 100 = 10000, or 100,00. Each movement has its own document, so none of them
    // can be merged with another.
    Cnab240 base;
    base.withCounts()
        .move("05032024", 1000, 'D', "TARIFA BANCARIA", "0000000001")
        .move("05032024", 2000, 'D', "TARIFA BANCARIA", "0000000002")
        .move("06032024", 9900, 'C', "TED RECEBIDA", "0000000003")
        .move("06032024", 100, 'C', "TED RECEBIDA", "0000000004")
        .move("07032024", 300, 'D', "TARIFA BANCARIA", "0000000005")
        .move("07032024", 400, 'D', "TARIFA BANCARIA", "0000000006");
    // Records: 0 file header, 1 lot header, 2-7 details, 8 lot trailer, 9 file trailer.
    using Records = std::vector<std::string>;
    const Records clean = base.records();
    struct Case {
        const char* name;
        // Changes the records in place, by removing, adding or overwriting some of them. It gets a
        // copy, never the clean list itself.
        std::function<void(Records&)> damage;
        std::vector<std::string> found; // parts of each "S" entry, in order
    };
    // DetailRemoved shows how the figures arise. Index 3 is the second detail, a debit of 20,00,
    // so the lot has 7 records instead of 8, its debits sum to 37,00 - 20,00 = 17,00, and the file
    // has 9 records instead of 10. In the cases with a single wrong figure the expected text
    // includes the closing full stop, so a second figure after it would not match.
    const std::vector<Case> cases = {
        {"CutAfterTheFifthDetail",
         [](Records& r) { r.resize(7); },
         {"Lote 0001 da Conta Corrente 12345-6: falta o registro de fechamento do lote.",
          "Arquivo danificado! Falta o registro de fechamento do arquivo."}},
        {"DetailRemoved",
         [](Records& r) { r.erase(r.begin() + 3); },
         {"quantidade de registros do lote: o arquivo informa 8, foram lidos 7; total de "
          "débitos do lote: o arquivo informa 37,00, os registros somam 17,00",
          "Quantidade de registros do arquivo: o arquivo informa 10, foram lidos 9"}},
        {"AmountEdited",
         [](Records& r) { Cnab240::put(r[4], 151, Cnab240::num(9901, 18)); },
         {"total de créditos do lote: o arquivo informa 100,00, os registros somam 100,01."}},
        {"LotTrailerMissing",
         [](Records& r) { r.erase(r.begin() + 8); },
         {"Lote 0001 da Conta Corrente 12345-6: falta o registro de fechamento do lote.",
          "Quantidade de registros do arquivo: o arquivo informa 10, foram lidos 9"}},
        {"LotCountOffByOne",
         [](Records& r) { Cnab240::put(r[8], 171, Cnab240::num(9, 6)); },
         {"quantidade de registros do lote: o arquivo informa 9, foram lidos 8."}},
        {"DebitSumOffByOne",
         [](Records& r) { Cnab240::put(r[8], 177, Cnab240::num(3701, 18)); },
         {"total de débitos do lote: o arquivo informa 37,01, os registros somam 37,00."}},
        {"CreditSumOffByOne",
         [](Records& r) { Cnab240::put(r[8], 195, Cnab240::num(9999, 18)); },
         {"total de créditos do lote: o arquivo informa 99,99, os registros somam 100,00."}},
        {"FileLotCountOffByOne",
         [](Records& r) { Cnab240::put(r[9], 18, Cnab240::num(2, 6)); },
         {"Quantidade de lotes do arquivo: o arquivo informa 2, foram lidos 1."}},
        {"FileRecordCountOffByOne",
         [](Records& r) { Cnab240::put(r[9], 24, Cnab240::num(11, 6)); },
         {"Quantidade de registros do arquivo: o arquivo informa 11, foram lidos 10."}},
        {"SecondLotWithoutItsTrailer",
         [](Records& r) {
             // Takes the lot header and the first two details, records 1 to 3, as a new lot that
             // has no trailer. The records are copied before r is changed, since the insertion
             // below may move its storage.
             Records second(r.begin() + 1, r.begin() + 4);
             for (auto& l : second)
                 Cnab240::put(l, 4, "0002");
             // The new lot goes before the last record, because the file trailer has to stay at
             // the end.
             r.insert(r.end() - 1, second.begin(), second.end());
             // The file trailer is corrected to 2 lots and 10 + 3 = 13 records. The two numbers of
             // six digits lie side by side, so one write from position 18 also fills the count at
             // 24. The missing lot trailer is then the only thing left to report.
             Cnab240::put(r.back(), 18, Cnab240::num(2, 6) + Cnab240::num(13, 6));
         },
         {"Lote 0002 da Conta Corrente 12345-6: falta o registro de fechamento do lote."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the undamaged records, so damages do not add up from one case to
        // the next.
        Records r = clean;
        c.damage(r);
        const ImportOutcome o = import(ImportLayout::Cnab237, file(Cnab240::join(r)));
        // Damage of this kind does not refuse the import: the rows are staged and the entries in
        // the log are what stops the posting.
        ASSERT_TRUE(o.staged) << o.message.toStdString();
        const std::vector<Inconsistency> s = ofType(staging->inconsistencies(), "S");
        // This has to be an ASSERT, because the loop uses the positions of s to index c.found.
        ASSERT_EQ(s.size(), c.found.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_TRUE(s[i].erro.startsWith(QStringLiteral("Arquivo danificado! ")));
            EXPECT_TRUE(s[i].erro.contains(QString::fromStdString(c.found[i])))
                << s[i].erro.toStdString();
            // The entry speaks of a lot or of the file and not of one movement, so it carries no
            // history text.
            EXPECT_TRUE(s[i].historico.isEmpty());
        }
        EXPECT_EQ(post().reason, PostingRefusal::Reason::Inconsistent);
        EXPECT_EQ(items(), 0);
    }

    // Two whole files sent as one: each is counted from its own header.
    ASSERT_TRUE(
        import(ImportLayout::Cnab237, file(Cnab240::join(clean) + Cnab240::join(clean))).staged);
    EXPECT_TRUE(ofType(staging->inconsistencies(), "S").empty());
    Records second = clean;
    // Despite its name, this list is the file that comes first in the joined bytes. Without its
    // trailer, its lot trailer is followed directly by the header of the next file, and only the
    // first file may be reported.
    second.pop_back();
    ASSERT_TRUE(
        import(ImportLayout::Cnab237, file(Cnab240::join(second) + Cnab240::join(clean))).staged);
    EXPECT_EQ(ofType(staging->inconsistencies(), "S").size(), 1u);

    // The whole file, and one whose trailers give no counts, post.
    ASSERT_TRUE(import(ImportLayout::Cnab237, file(Cnab240::join(clean))).staged);
    // Walking through the log instead of asking whether it is empty puts the text of an unexpected
    // entry into the test output.
    for (const Inconsistency& i : staging->inconsistencies())
        ADD_FAILURE() << i.tipo.toStdString() << ' ' << i.erro.toStdString();
    Cnab240 plain;
    plain.move("08032024", 1000, 'D', "TARIFA BANCARIA");
    ASSERT_TRUE(import(ImportLayout::Cnab237, file(plain.bytes())).staged);
    for (const Inconsistency& i : staging->inconsistencies())
        ADD_FAILURE() << i.tipo.toStdString() << ' ' << i.erro.toStdString();
    // This posts the last import, the file without counts, whose missing figures must not be taken
    // for wrong ones.
    EXPECT_FALSE(post().refused());
}

// The review's re-validation empties the log and checks again: the file's own entries come
// back with it, so a correction never lets a damaged file through.
TEST_P(ImportIntegrity, DamageOutlivesARevalidation) {
    Cnab240 f;
    f.withCounts().move("05032024", 1000, 'D', "TARIFA BANCARIA");
    std::vector<std::string> r = f.records();
    // Removes the file trailer and leaves the lot complete, so exactly one entry is expected.
    r.pop_back();
    ASSERT_TRUE(import(ImportLayout::Cnab237, file(Cnab240::join(r))).staged);
    ASSERT_EQ(staging->inconsistencyCount(), 1);
    // Emptying the table by hand stands for the first half of a re-validation. No file is read
    // again afterwards, so the entry expected below has to come from something the staging keeps
    // outside this table.
    exec(QStringLiteral("DELETE FROM ") + staging->errorsTable());
    staging->reopenView();
    staging->validateRows(1, ValidationWording::forBank(QStringLiteral("237")));
    EXPECT_EQ(ofType(staging->inconsistencies(), "S").size(), 1u);
}

// A description or document longer than any column size posts alike on both engines.
TEST_P(ImportIntegrity, LongTextsArePostedWhole) {
    // The mapping covers texts that begin with PAGAMENTO. Without it the long memo would match no
    // mapping and the log would not be empty.
    map(20, 237, "PAGAMENTO", 1, {}, 1);
    // The prefix has 10 characters with its blank, which makes 10 + 290 = 300, the length expected
    // in the staged row.
    const std::string memo = "PAGAMENTO " + std::string(290, 'X');
    const std::string fitid(120, '7');
    const QByteArray bytes =
        ofxFile({{"12345-6", {{"DEBIT", "20240305", "-1.00", fitid.c_str(), memo.c_str()}}}});
    ASSERT_TRUE(import(ImportLayout::Ofx, file(bytes, QStringLiteral("long.ofx"))).staged);
    EXPECT_TRUE(staging->inconsistencies().empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT historico FROM ") + staging->movementsTable())
                  .toString()
                  .size(),
              300);
    ASSERT_FALSE(post().refused());
    // The file has no CHECKNUM, so the FITID becomes the document, and all of its 120 digits must
    // arrive in the posted item.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DOCUMENTO FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM"))
                  .toString()
                  .toStdString(),
              fitid);
}

// A failure of the database while posting is told apart from a refusal of the file.
TEST_P(ImportIntegrity, DatabaseFailureWhilePostingIsADatabaseFailure) {
    // Both engines get a trigger that fails the insert into the statement table with the same
    // text, so the checks below need no case for the engine. PostgreSQL wants the body in a
    // function of its own, which makes a script of two statements.
    if (sqlite())
        exec(QStringLiteral("CREATE TRIGGER KORVA_FIN.FALHA BEFORE INSERT ON EXTRATO_BANCARIO "
                            "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    else
        db().execScript(
            QStringLiteral("CREATE FUNCTION korva_fin.falha() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'disco cheio'; END $$;"
                           "CREATE TRIGGER falha BEFORE INSERT ON korva_fin.extrato_bancario "
                           "FOR EACH ROW EXECUTE FUNCTION korva_fin.falha();"));
    Cnab240 f;
    f.move("05032024", 1000, 'D', "TARIFA BANCARIA");
    ASSERT_TRUE(import(ImportLayout::Cnab237, file(f.bytes())).staged);
    try {
        post();
        ADD_FAILURE() << "posted";
    } catch (const PostingFailed& e) {
        // The flag separates this failure from one caused by the file, and the message must still
        // contain what the database said.
        EXPECT_TRUE(e.database);
        EXPECT_TRUE(e.message().contains(QStringLiteral("disco cheio")))
            << e.message().toStdString();
    }
    // PostgreSQL rejects further queries in a transaction that has failed, so this count also
    // depends on the failed posting having been rolled back.
    EXPECT_EQ(items(), 0);
}

// Every phase tells its last count.
TEST_P(ImportIntegrity, ProgressEndsWithTheLastCountOfEveryPhase) {
    // The total is deliberately not a round number: a phase that reports only after full blocks of
    // rows would never reach 2003. Each movement has its own document, so merging cannot lower the
    // number of rows to be posted.
    Cnab240 f;
    for (int i = 0; i < 2003; ++i)
        f.move("05032024", 100 + i, 'D', "TARIFA BANCARIA", Cnab240::num(i + 1, 10).c_str());
    std::vector<std::pair<qint64, qint64>> reading, validation, posting;
    // Makes a callback that writes to one of the three lists. It holds the list by reference, so
    // the lists must outlive the calls, and it returns true because false would cancel the run.
    const auto into = [](std::vector<std::pair<qint64, qint64>>& calls) {
        return [&calls](qint64 done, qint64 total) {
            calls.emplace_back(done, total);
            return true;
        };
    };
    // The request is filled in by hand so that reading and validation can each be given a callback
    // of their own.
    ImportRequest r;
    r.layout = ImportLayout::Cnab237;
    r.path = file(f.bytes());
    r.account = account();
    ASSERT_TRUE(ImportRun(*session).run(r, into(reading), into(validation)).staged);
    PostingResult result;
    ASSERT_FALSE(Posting(*session, 1, r.path).post(result, into(posting)).refused());
    const std::pair<qint64, qint64> last{2003, 2003};
    for (const auto* calls : {&reading, &validation, &posting}) {
        ASSERT_FALSE(calls->empty());
        // Each phase must also report 0 before its first row, which gives a progress display its
        // total from the start.
        EXPECT_EQ(calls->front().first, 0);
        EXPECT_EQ(calls->back(), last);
        // No count is told twice.
        for (std::size_t i = 1; i < calls->size(); ++i)
            EXPECT_LT((*calls)[i - 1].first, (*calls)[i].first);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportIntegrity,
                         ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace korva::import::test
