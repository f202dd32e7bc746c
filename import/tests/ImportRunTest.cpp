/*
 * Takes whole statement files through ImportRun and compares the staging table, the resolved view,
 * the log and the returned ImportOutcome with what the files contain. Cnab240 and ofx() make the
 * bytes, file() turns them into a path, and import() stages them in the fixture's session. The
 * table keeps one row per movement, while Q_TempExtratoBancario() shows the rows after mappings
 * are resolved and like movements merged, so the tests choose between them by what they want to
 * prove. Rows that a test writes to the table itself show up in the view only after reopenView().
 * Staged rows live in an open transaction of the session, which is why some tests end it or open a
 * second one.
 */
#include "import/StatementError.h"
#include "import/tests/ImportFixture.h"

namespace korva::import::test {

namespace {

// An SGML OFX file of bank 237 with the given account identifier and transactions, each as
// TRNTYPE, DTPOSTED, TRNAMT, FITID and MEMO lines (CHECKNUM only when given).
QByteArray
ofx(const char* acctId,
    std::initializer_list<
        std::tuple<const char*, const char*, const char*, const char*, const char*, const char*>>
        items) {
    // The file holds exactly one statement, and its bank and balance are fixed. Only the account
    // identifier and the transactions vary between the tests.
    QByteArray out = "OFXHEADER:100\nDATA:OFXSGML\nENCODING:USASCII\n\n<OFX>\n<BANKMSGSRSV1>\n"
                     "<STMTTRNRS>\n<STMTRS>\n<BANKACCTFROM>\n<BANKID>237\n<ACCTID>";
    out += acctId;
    out += "\n<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n";
    for (const auto& [type, date, amount, fitid, checknum, memo] : items) {
        out += QByteArray("<STMTTRN>\n<TRNTYPE>") + type + "\n<DTPOSTED>" + date + "\n<TRNAMT>" +
               amount + "\n<FITID>" + fitid + "\n";
        // An empty CHECKNUM leaves the tag out, and the movement then takes its document from the
        // FITID. The other tags are written in any case, even with an empty value.
        if (*checknum)
            out += QByteArray("<CHECKNUM>") + checknum + "\n";
        out += QByteArray("<MEMO>") + memo + "\n</STMTTRN>\n";
    }
    out += "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>0\n</LEDGERBAL>\n</STMTRS>\n</STMTTRNRS>\n"
           "</BANKMSGSRSV1>\n</OFX>\n";
    return out;
}

} // namespace

using ImportRuns = ImportDb;

TEST_P(ImportRuns, PeriodStagesItsDaysWithTheTotalsOfTheWholeFile) {
    Cnab240 f;
    f.move("04032024", 1000, 'D', "TARIFA BANCARIA", "0000000001")
        .move("05032024", 2550, 'D', "TARIFA BANCARIA", "0000000002")
        .move("06032024", 9900, 'C', "TED RECEBIDA", "0000000003");
    // The period is the single day 5 March, so of the three movements only the second may be
    // staged.
    const ImportOutcome o = import(ImportLayout::Cnab237, file(f.bytes()),
                                   Period{QDate(2024, 3, 5), QDate(2024, 3, 5)});
    ASSERT_TRUE(o.staged) << o.message.toStdString();
    EXPECT_EQ(stagedRows(), 1);
    const QString t = staging->movementsTable();
    // The file has the document as 0000000002; its leading zeros are gone in the staged row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT numero_documento FROM ") + t).toString(), "2");
    // The debits of the file are 10.00 + 25.50 = 35.50, although the 10.00 of 4 March is not
    // staged. The credit of 99.00 lies outside the period as well and still counts in its total.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT total_debito FROM ") + t).toDouble(), 35.50);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT total_credito FROM ") + t).toDouble(), 99.00);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT saldo_inicial FROM ") + t).toDouble(), 1000.00);
}

TEST_P(ImportRuns, SameDocumentDirectionAndHistoryMergeIntoOneRow) {
    Cnab240 f;
    // All three share the day and the document. The two debits also agree in direction and history
    // and become one row of 10.00 + 2.50 = 12.50, while the credit stays a row of its own.
    f.move("05032024", 1000, 'D', "TARIFA BANCARIA", "0000000009")
        .move("05032024", 250, 'D', "TARIFA BANCARIA", "0000000009")
        .move("05032024", 300, 'C', "TED RECEBIDA", "0000000009");
    ASSERT_TRUE(import(ImportLayout::Cnab237, file(f.bytes())).staged);
    db::Query& v = staging->Q_TempExtratoBancario();
    ASSERT_EQ(v.recordCount(), 2);
    // The merged debit comes first because its first movement stands before the credit in the
    // file.
    v.first();
    EXPECT_EQ(v.fieldByName(QStringLiteral("valor")).asMoney(), Money::fromCents(1250));
    EXPECT_EQ(v.fieldByName(QStringLiteral("codigo_historico_bancario")).asInteger(), 1);
    EXPECT_EQ(v.fieldByName(QStringLiteral("conta")).asString(), "12345-6");
    EXPECT_EQ(v.fieldByName(QStringLiteral("agencia")).asString(), "1234-5");
    v.next();
    EXPECT_EQ(v.fieldByName(QStringLiteral("valor")).asMoney(), Money::fromCents(300));
    EXPECT_EQ(v.fieldByName(QStringLiteral("desc_tipo")).asString(), "Crédito");
}

// The first movement shown has a whole amount: the others keep their cents, in the view and
// in what posting reads from it.
TEST_P(ImportRuns, AmountsKeepTheirCentsAfterAWholeFirstAmount) {
    Cnab240 f;
    // The amounts are 150.00, 80.19 and 0.01. If the type of the column were taken from the first
    // value, a whole number, the other two would lose their cents.
    f.move("05032024", 15000, 'D', "TARIFA BANCARIA", "0000000001")
        .move("05032024", 8019, 'D', "TARIFA BANCARIA", "0000000002")
        .move("06032024", 1, 'C', "TED RECEBIDA", "0000000003");
    ASSERT_TRUE(import(ImportLayout::Cnab237, file(f.bytes())).staged);
    db::Query& v = staging->Q_TempExtratoBancario();
    std::vector<qint64> cents;
    for (v.first(); !v.eof(); v.next())
        cents.push_back(v.fieldByName(QStringLiteral("valor")).asMoney().cents());
    EXPECT_EQ(cents, (std::vector<qint64>{15000, 8019, 1}));
    // This is read after the loop has run to the end, so it relies on the fields still holding the
    // last row. The total is 15000 + 8019 = 23019 cents, without the credit.
    EXPECT_EQ(v.fieldByName(QStringLiteral("total_debito_importado")).asMoney().cents(), 23019);
}

// A file of many distinct histories: each is resolved once, the prefix mapping for those that
// begin like it and the exact one where there is one, every movement in its place.
TEST_P(ImportRuns, ManyDistinctHistoriesAreEachResolved) {
    Cnab240 f;
    const int rows = 260;
    // Only movement 7 has the text of the exact mapping; the others, from TARIFA 1 to TARIFA 260,
    // can only match by their beginning. The temporary strings behind constData() and c_str() live
    // until the end of the whole statement, so move can still read them.
    for (int i = 1; i <= rows; ++i)
        f.move("05032024", 100 + i, 'D',
               i == 7 ? "TARIFA BANCARIA"
                      : QStringLiteral("TARIFA %1").arg(i).toLatin1().constData(),
               Cnab240::num(i, 10).c_str());
    ASSERT_TRUE(import(ImportLayout::Cnab237, file(f.bytes())).staged);
    db::Query& v = staging->Q_TempExtratoBancario();
    ASSERT_EQ(v.recordCount(), rows);
    int i = 0;
    for (v.first(); !v.eof(); v.next()) {
        ++i;
        // The document equals the position in the file, so this shows that no movement was lost,
        // repeated or moved while the histories were resolved.
        ASSERT_EQ(v.fieldByName(QStringLiteral("numero_documento")).asString(), QString::number(i));
        // History 1 belongs to the exact text TARIFA BANCARIA and history 2 to the prefix.
        // Movement 7 begins like the prefix too, so a 2 there would mean that the exact mapping
        // had lost its precedence.
        ASSERT_EQ(v.fieldByName(QStringLiteral("codigo_historico_bancario")).asInteger(),
                  i == 7 ? 1 : 2)
            << "row " << i;
        ASSERT_EQ(v.fieldByName(QStringLiteral("sequencial_conta_corrente")).asInteger(), 1);
    }
    EXPECT_EQ(staging->inconsistencyCount(), 0);
}

// An exact mapping not used for statements keeps prefix mappings off its text, and the
// movement is then one that no mapping matches: shown and logged, not lost.
TEST_P(ImportRuns, HistoryBehindAnUnusedExactMappingIsUnmatched) {
    // The 0 after the text makes this an exact mapping, and the last 0 marks it as not used for
    // statements.
    map(16, 237, "SAQUE CAIXA", 0, {}, 1, 0);
    // The 1 after the text makes this a prefix mapping. SAQUE CAIXA begins with SAQUE, so this one
    // would resolve the movement if the exact mapping did not hold it back.
    map(17, 237, "SAQUE", 1, {}, 1);
    Cnab240 f;
    f.move("05032024", 1000, 'D', "SAQUE CAIXA");
    ASSERT_TRUE(import(ImportLayout::Cnab237, file(f.bytes())).staged);
    db::Query& v = staging->Q_TempExtratoBancario();
    ASSERT_EQ(v.recordCount(), 1);
    v.first();
    // The row is in the view with a null history code. A view that joined the mappings strictly
    // would have dropped it.
    EXPECT_TRUE(v.fieldByName(QStringLiteral("codigo_historico_bancario")).isNull());
    std::vector<QString> kinds;
    for (const Inconsistency& i : staging->inconsistencies())
        kinds.push_back(i.tipo);
    // One unmatched movement gives two entries, and the "H" entry comes before the "E" entry.
    EXPECT_EQ(kinds, (std::vector<QString>{QStringLiteral("H"), QStringLiteral("E")}));
}

// Rows go to the database in batches: full ones and the rest, each row in its place.
TEST_P(ImportRuns, EveryRowIsStagedInFileOrderAcrossBatches) {
    Cnab240 f;
    // A number that is not round leaves a last batch that is only partly filled, which is where
    // rows are most easily lost.
    const int rows = 253;
    // The days alternate, odd movements on 5 March and even ones on 6 March, so rows sorted by
    // date would not pass for rows in file order.
    for (int i = 1; i <= rows; ++i)
        f.move(i % 2 ? "05032024" : "06032024", 100 + i, 'D', "TARIFA BANCARIA",
               Cnab240::num(i, 10).c_str());
    ASSERT_TRUE(import(ImportLayout::Cnab237, file(f.bytes())).staged);
    // Reads the table itself, because the view may merge and reorder rows and would hide a wrong
    // ordem.
    db::Query q(db());
    q.sql().setText(QStringLiteral("SELECT numero_documento, valor, ordem FROM ") +
                    staging->movementsTable() + QStringLiteral(" ORDER BY ordem"));
    q.open();
    int i = 0;
    for (q.first(); !q.eof(); q.next()) {
        ++i;
        ASSERT_EQ(q.field(0).asString(), QString::number(i));
        ASSERT_EQ(q.field(1).asMoney(), Money::fromCents(100 + i));
        ASSERT_EQ(q.field(2).asInteger(), i);
    }
    EXPECT_EQ(i, rows);
    // No two movements share a document, so nothing is merged and the view has as many rows as the
    // table.
    EXPECT_EQ(staging->Q_TempExtratoBancario().recordCount(), rows);
}

// Rows are merged when the view shows them alike, however the staged texts were written and
// whichever mappings led to them.
TEST_P(ImportRuns, ViewMergesRowsAsShownAfterResolving) {
    map(12, 237, "CESTA", 0, {}, 1);
    map(13, 237, "CESTA", 0, {}, 1); // a second mapping to the same history: still one row
    map(14, 237, "SEGURO", 0, {}, 1);
    map(15, 237, "SEGURO", 0, {}, 2); // a tie: the mapping registered first resolves it
    // The rows are written directly to the table, past the import, because the test needs texts in
    // mixed case and null histories and documents exactly as given here.
    const QString insert =
        QStringLiteral("INSERT INTO %1 (banco, agencia, digito_agencia, conta, digito_conta,"
                       " data_lancamento, valor, tipo, historico, numero_documento, saldo_inicial,"
                       " total_debito, total_credito, ordem) VALUES (237, 1234, '5', 12345, '6',"
                       " :DIA, :VALOR, :TIPO, :HISTORICO, :DOC, 0, 0, 0, :ORDEM)")
            .arg(staging->movementsTable());
    // Counts up with each call of stage, so ordem follows the order of the calls and not the
    // dates.
    int ordem = 0;
    // A null pointer becomes a null QVariant that still has the string type, so the column
    // receives NULL and not an empty text.
    const auto stage = [&](int day, double valor, const char* tipo, const char* historico,
                           const char* doc) {
        exec(insert,
             {{QStringLiteral("DIA"), QDate(2024, 3, day)},
              {QStringLiteral("VALOR"), valor},
              {QStringLiteral("TIPO"), QString::fromLatin1(tipo)},
              {QStringLiteral("HISTORICO"), historico ? QVariant(QString::fromLatin1(historico))
                                                      : QVariant(QMetaType::fromType<QString>())},
              {QStringLiteral("DOC"),
               doc ? QVariant(QString::fromLatin1(doc)) : QVariant(QMetaType::fromType<QString>())},
              {QStringLiteral("ORDEM"), ++ordem}});
    };
    // The row of 6 March is staged first but expected last, which shows that the view puts the
    // date before ordem.
    stage(6, 5.00, "D", "seguro", "7");
    // This row and the next differ only in case. The view shows both as TARIFA BANCARIA, so they
    // become one row of 10.00 + 2.50 = 12.50, placed where the first of them stood.
    stage(5, 10.00, "D", "Tarifa Bancaria", "1");
    stage(5, 2.50, "D", "TARIFA BANCARIA", "1");
    stage(5, 1.00, "D", "CESTA", nullptr);
    // Two movements without a history but with the same document are merged as well, 3.00 + 4.00 =
    // 7.00. Null texts must therefore count as equal, which a plain SQL comparison of two nulls
    // does not give.
    stage(5, 3.00, "C", nullptr, "2");
    stage(5, 4.00, "C", nullptr, "2");
    // It has the text and the day of the merged row but document 3, so it stays apart.
    stage(5, 0.50, "D", "TARIFA BANCARIA", "3");
    // The rows were inserted without the staging knowing about it, so the view has to be read
    // again before it can show them.
    staging->reopenView();
    db::Query& v = staging->Q_TempExtratoBancario();

    struct Row {
        int day;
        qint64 cents;
        const char* historico;
        // The value 0 can stand for null here because the codes expected in this test start at 1.
        qint64 codigo; // 0: null
    };
    const std::vector<Row> expected = {
        {5, 1250, "TARIFA BANCARIA", 1}, {5, 100, "CESTA", 1},  {5, 700, "", 0},
        {5, 50, "TARIFA BANCARIA", 1},   {6, 500, "SEGURO", 1},
    };
    // The rows are compared by stepping through the view and the list side by side, so the test
    // stops here when their lengths differ.
    ASSERT_EQ(v.recordCount(), int(expected.size()));
    v.first();
    for (const Row& r : expected) {
        SCOPED_TRACE(r.historico);
        EXPECT_EQ(dateOf(v.fieldByName(QStringLiteral("data_lancamento"))), QDate(2024, 3, r.day));
        EXPECT_EQ(v.fieldByName(QStringLiteral("valor")).asMoney(), Money::fromCents(r.cents));
        EXPECT_EQ(v.fieldByName(QStringLiteral("historico")).asString(), r.historico);
        const db::Field& codigo = v.fieldByName(QStringLiteral("codigo_historico_bancario"));
        EXPECT_EQ(codigo.isNull() ? 0 : codigo.asInteger(), r.codigo);
        EXPECT_EQ(v.fieldByName(QStringLiteral("sequencial_conta_corrente")).asInteger(), 1);
        v.next();
    }
    EXPECT_TRUE(v.eof());
}

// Every cell of the resolved staging view, row by row.
std::vector<QVariantList> viewCells(db::Query& v) {
    // The cells are copied, so the result stays usable after the query is opened again. The walk
    // leaves the query at its end, and a caller that wants to read on has to call first() again.
    std::vector<QVariantList> rows;
    for (v.first(); !v.eof(); v.next()) {
        QVariantList row;
        for (int i = 0; i < v.fieldCount(); ++i)
            row << v.field(i).value();
        rows.push_back(row);
    }
    return rows;
}

// A run builds the view from the rows it has just written where the engine allows it: the view
// must be the one the table gives when read back, in every cell and in order.
TEST_P(ImportRuns, ViewOfTheRowsJustWrittenIsTheViewOfTheTable) {
    Cnab240 cnab;
    // The bytes \xe1 and \xc1 are the small and the capital accented a in Latin-1, so the second
    // and third movements differ in case only, also beyond plain ASCII. The letter after each
    // escape is not a hexadecimal digit; one that was would be read as part of the escape.
    cnab.move("06032024", 500, 'D', "seguro", "0000000007")
        .move("05032024", 1000, 'D', "Tarifa Banc\xe1ria", "0000000001")
        .move("05032024", 250, 'D', "TARIFA BANC\xc1RIA", "0000000001")
        .move("05032024", 300, 'C', "dep dinheiro", "          ")
        .move("05032024", 400, 'C', "DEP DINHEIRO", "          ")
        .move("05032024", 700, 'D', "TED ENVIADA", "0000000002", 777, '1')
        .move("04032024", 50, 'C', "ESTORNO", "0000000003")
        .move("05032024", 90, 'D', "TARIFA BANCARIA", "0000000001");
    // The two debits of 1 March share CHECKNUM 000123 and differ in the case of their memo, so
    // this file too has movements to merge. The last transaction has no CHECKNUM.
    const QString ofxFile =
        file(ofx("12345-6", {{"DEBIT", "20240301", "-15.00", "A1", "000123", "tarifa pacote"},
                             {"DEBIT", "20240301", "-5.00", "A1", "000123", "Tarifa Pacote"},
                             {"CHECK", "20240302", "250.00", "A2", "77", "CHEQUE DEVOLVIDO"},
                             {"CREDIT", "20240302", "30.00", "A3", "", "TED RECEBIDA"}}),
             "w.ofx");
    const struct {
        const char* name;
        ImportLayout layout;
        QString path;
    } cases[] = {
        {"cnab", ImportLayout::Cnab237, file(cnab.bytes())},
        {"ofx", ImportLayout::Ofx, ofxFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(import(c.layout, c.path).staged);
        db::Query& v = staging->Q_TempExtratoBancario();
        // The copy must be taken before reopenView(), because it is the view as the import itself
        // left it. Afterwards the same query object holds what was read from the table.
        const std::vector<QVariantList> written = viewCells(v);
        // Alike movements were merged.
        ASSERT_GT(written.size(), 2u);
        // Fewer rows in the view than in the table proves that merging took place. Without it the
        // comparison below would say little about how the two ways build merged rows.
        ASSERT_LT(qint64(written.size()), stagedRows());
        staging->reopenView();
        const std::vector<QVariantList> readBack = viewCells(v);
        // Checked with ASSERT because the loop uses the row numbers of the first copy for the
        // second one too.
        ASSERT_EQ(written.size(), readBack.size());
        for (std::size_t r = 0; r < written.size(); ++r)
            for (int i = 0; i < v.fieldCount(); ++i)
                EXPECT_EQ(written[r][i], readBack[r][i])
                    << "row " << r << ", " << v.field(i).fieldName().toStdString();
    }
}

// The session is what holds an import: ending it without a posting, or cancelling its run,
// leaves no transaction open and nothing of the file staged.
TEST_P(ImportRuns, SessionEndingWithoutAPostingKeepsNothing) {
    Cnab240 f;
    f.move("05032024", 1000, 'D', "TARIFA BANCARIA", "0000000001")
        .move("05032024", 9900, 'C', "TED RECEBIDA", "0000000002");
    const QString path = file(f.bytes());
    ASSERT_TRUE(import(ImportLayout::Cnab237, path).staged);
    ASSERT_EQ(count(staging->errorsTable()), 0); // no log write committed the staged rows
    // The staged rows belong to a transaction that is still open, and this is what lets the end of
    // the session take them back.
    ASSERT_TRUE(db().inTransaction());
    ASSERT_EQ(stagedRows(), 2);
    // Destroys the fixture's session. From here on the test goes through next, never through the
    // staging that belonged to the old session.
    session.reset();
    EXPECT_FALSE(db().inTransaction());
    // The new session uses the same connection, so rows that had been committed instead of rolled
    // back would be found by its count.
    ImportSession next(db());
    EXPECT_EQ(count(next.staging().movementsTable()), 0);

    Cnab240 many; // cancelled after its first 2,000 rows were staged
    for (int i = 0; i < 2500; ++i)
        many.move("05032024", 1000 + i, 'D', "TARIFA BANCARIA");
    ImportRequest r;
    r.layout = ImportLayout::Cnab637;
    r.path = file(many.bytes(), QStringLiteral("muitos.ret"));
    r.account = account();
    // The first call answers 1 < 2, true, and the run goes on. The second answers 2 < 2, false,
    // and the run ends with Cancelled.
    int calls = 0;
    EXPECT_THROW(ImportRun(next).run(r, [&](qint64, qint64) { return ++calls < 2; }), Cancelled);
    EXPECT_FALSE(db().inTransaction());
    // Cancelling must also take back the rows already written, without waiting for the session to
    // end.
    EXPECT_EQ(count(next.staging().movementsTable()), 0);
}

// The previous import stays whole when the next file is refused, whatever refuses it.
TEST_P(ImportRuns, RefusedFileKeepsThePreviousStaging) {
    // No mapping covers PIX ENVIADO, so this import also leaves entries in the log. The refused
    // files must leave both the rows and these entries as they are.
    Cnab240 good;
    good.move("05032024", 1000, 'D', "PIX ENVIADO").move("06032024", 1000, 'D', "PIX ENVIADO");
    ASSERT_TRUE(import(ImportLayout::Cnab, file(good.bytes())).staged);
    const qint64 logged = count(staging->errorsTable());
    ASSERT_EQ(stagedRows(), 2);
    ASSERT_GT(logged, 0);

    QByteArray shortLine = good.bytes();
    // The shorter text takes 8 characters from each detail line, and the next statement makes the
    // first line one character longer, so the lines no longer have the length of the layout.
    shortLine.replace("PIX ENVIADO", "PIX");
    shortLine.insert(shortLine.indexOf("\r\n"), "x");
    const ImportOutcome structure = import(ImportLayout::Cnab, file(shortLine, "curta.ret"));
    // A wrong structure comes back as an outcome with a message. The unreadable amount and the
    // missing file further down throw StatementError instead, and the staging has to survive both
    // ways.
    EXPECT_FALSE(structure.staged);
    EXPECT_EQ(structure.kind, MessageKind::Error);
    EXPECT_EQ(structure.message, "Estrutura do arquivo inválida!");
    EXPECT_EQ(stagedRows(), 2);

    QByteArray letter = good.bytes();
    // The inner search finds the end of the first line and the outer one the end of the second.
    // Adding 2 steps over the line break to the first detail, and 155 more lands inside its
    // amount. Replacing one character keeps the line length, so the structure check is passed and
    // the number itself fails.
    letter[letter.indexOf("\r\n", letter.indexOf("\r\n") + 2) + 2 + 155] = 'X'; // first amount
    EXPECT_THROW(import(ImportLayout::Cnab, file(letter, "letra.ret")), StatementError);
    EXPECT_EQ(stagedRows(), 2);

    EXPECT_THROW(import(ImportLayout::Cnab, dir.filePath(QStringLiteral("nao-existe.ret"))),
                 StatementError);
    EXPECT_EQ(stagedRows(), 2);

    // A PAYMENT transaction is looked up by its first three letters, and PAY is not a registered
    // kind, so the file is refused with a message.
    const ImportOutcome kind = import(
        ImportLayout::Ofx,
        file(ofx("12345-6", {{"PAYMENT", "20240305", "-10.00", "F1", "", "BOLETO"}}), "a.ofx"));
    EXPECT_EQ(kind.message, "A Espécie de Movimento PAY não foi Cadastrada. Por favor, verifique!");
    EXPECT_EQ(stagedRows(), 2);
    // The count of the log is compared once at the end, after all four refusals, since none of
    // them may add or remove an entry.
    EXPECT_EQ(count(staging->errorsTable()), logged);
}

// A movement whose only mapping leads to a kind of the other direction is staged and reported,
// never dropped, in every layout.
TEST_P(ImportRuns, OppositeKindOnlyIsReportedNotDropped) {
    // An exact mapping for SAQUE to history 3, whose kind has the other direction than the debit
    // used below. No other mapping fits the text.
    map(11, 237, "SAQUE", 0, {}, 3);
    Cnab240 f;
    f.move("05032024", 1000, 'D', "SAQUE");
    // Both layouts go through the same checks. The view is opened again first, so the row is
    // looked for in what the table really holds.
    const auto expectReported = [&](const ImportOutcome& o) {
        EXPECT_TRUE(o.staged) << o.message.toStdString();
        staging->reopenView();
        EXPECT_EQ(staging->Q_TempExtratoBancario().recordCount(), 1);
        QStringList kinds;
        for (const Inconsistency& i : staging->inconsistencies())
            kinds << i.tipo + QLatin1Char(':') + i.historico;
        // The "H" entry carries no history text, while the "E" entry names the history that could
        // not be resolved.
        EXPECT_EQ(kinds.join(QLatin1Char(',')).toStdString(), "H:,E:SAQUE");
    };
    expectReported(import(ImportLayout::Cnab237, file(f.bytes())));
    expectReported(import(
        ImportLayout::Ofx,
        file(ofx("12345-6", {{"DEBIT", "20240305", "-10.00", "F1", "", "SAQUE"}}), "s.ofx")));
    // A period without movements is still no data.
    const ImportOutcome none = import(ImportLayout::Cnab237, file(f.bytes()),
                                      Period{QDate(2024, 3, 6), QDate(2024, 3, 7)});
    EXPECT_FALSE(none.staged);
    EXPECT_EQ(none.message, "Não existe dados para o período selecionado.! ");
}

TEST_P(ImportRuns, ReconciledDayIsListedOnceAndStopsTheOfxImport) {
    // Registers a reconciled statement for 5 March, the day on which two of the movements below
    // fall.
    addStatement(70, QDate(2024, 3, 5), "C");
    Cnab240 f;
    f.move("05032024", 1000, 'D', "TARIFA BANCARIA", "0000000001")
        .move("05032024", 2000, 'D', "TARIFA BANCARIA", "0000000002")
        .move("07032024", 2000, 'D', "TARIFA BANCARIA", "0000000003");
    ASSERT_TRUE(import(ImportLayout::Cnab237, file(f.bytes())).staged);
    QString dias;
    // For a CNAB file the reconciled day does not stop the staging; it can be asked for
    // afterwards. Two movements fall on 5 March, yet the day is listed once, and 7 March is not
    // listed because nothing is reconciled there.
    EXPECT_TRUE(staging->LeDiasConciliados(dias));
    EXPECT_EQ(dias, "05/03/2024");

    const ImportOutcome o =
        import(ImportLayout::Ofx,
               file(ofx("12345-6", {{"DEBIT", "20240305", "-1.00", "F1", "", "TARIFA"},
                                    {"DEBIT", "20240305", "-2.00", "F2", "", "TARIFA"}}),
                    "r.ofx"));
    EXPECT_FALSE(o.staged);
    // With an OFX file the run itself stops and asks the caller to close the dialog, so there is
    // nothing staged to go on with.
    EXPECT_TRUE(o.closeDialog);
    EXPECT_EQ(o.kind, MessageKind::Warning);
    EXPECT_EQ(o.message.toStdString(),
              "Processo Cancelado!\r ATENÇÃO: este arquivo contem lançamentos do(s) dia(s) "
              "05/03/2024 conciliado(s). É Necessário Desfazer a Conciliação Manualmente. Por "
              "favor verifique!");
}

TEST_P(ImportRuns, OfxKindsAmountsAndDocuments) {
    const ImportOutcome o = import(
        ImportLayout::Ofx,
        file(ofx("12345-6", {{"OTHER", "20240301", "-15.00", "A1", "000123", "TARIFA PACOTE"},
                             {"CHECK", "20240302", "250.00", "A2", "77", "CHEQUE DEVOLVIDO"},
                             {"XFER", "20240303", "30.00", "A3", "", "TED RECEBIDA"},
                             {"DEBIT", "20240304", "-40.00", "-12-3", "", "tarifa avulsa"}}),
             "k.ofx"));
    ASSERT_TRUE(o.staged) << o.message.toStdString();
    db::Query q(db());
    // Each transaction has a day of its own, so sorting by date gives a fixed order that matches
    // the rows expected below.
    q.sql().setText(QStringLiteral("SELECT tipo, valor, numero_documento, historico, banco,"
                                   " agencia, digito_agencia, conta, digito_conta, total_debito,"
                                   " total_credito, saldo_inicial FROM ") +
                    staging->movementsTable() + QStringLiteral(" ORDER BY data_lancamento"));
    q.open();
    struct Row {
        const char* tipo;
        qint64 cents;
        const char* documento;
        const char* historico;
    };
    // OTHER and XFER take their kind from the sign; a check with a positive amount is "CH"; a
    // transaction without CHECKNUM or REFNUM is known by its FITID.
    const Row rows[] = {{"D", 1500, "000123", "TARIFA PACOTE"},
                        {"C", 25000, "77", "CHEQUE DEVOLVIDO"},
                        {"C", 3000, "A3", "TED RECEBIDA"},
                        {"D", 4000, "12 3", "TARIFA AVULSA"}};
    // The amounts are staged without their sign, -15.00 as 1500 cents with the direction in tipo.
    // In the FITID -12-3 the leading hyphen disappears and the inner one becomes a blank, giving
    // "12 3", and the memo in small letters is staged in capitals.
    for (const Row& r : rows) {
        ASSERT_FALSE(q.eof());
        SCOPED_TRACE(r.historico);
        EXPECT_EQ(q.fieldByName(QStringLiteral("tipo")).asString(), r.tipo);
        EXPECT_EQ(q.fieldByName(QStringLiteral("valor")).asMoney(), Money::fromCents(r.cents));
        EXPECT_EQ(q.fieldByName(QStringLiteral("numero_documento")).asString(), r.documento);
        EXPECT_EQ(q.fieldByName(QStringLiteral("historico")).asString(), r.historico);
        EXPECT_EQ(q.fieldByName(QStringLiteral("banco")).asInteger(), 237);
        // The first pass looks a check up as "CHE", a debit kind.
        EXPECT_EQ(q.fieldByName(QStringLiteral("total_debito")).asMoney(), Money::fromCents(22500));
        // Only the XFER of 30.00 is counted, although the check of 250.00 is staged as "C" too.
        // The totals and the staged rows get the kind of a check from different lookups.
        EXPECT_EQ(q.fieldByName(QStringLiteral("total_credito")).asMoney(), Money::fromCents(3000));
        EXPECT_EQ(q.fieldByName(QStringLiteral("saldo_inicial")).asMoney(), Money());
        q.next();
    }
}

struct AccountCase {
    const char* name;
    const char* acctId;
    // An invalid QVariant means that no agency is expected, so the column must be null.
    QVariant agencia;
    const char* digitoAgencia; // nullptr: null
    qint64 conta;
    // A null pointer means that the digit column must be null, as for the agency's digit. An empty
    // string would ask for an empty text instead.
    const char* digitoConta;
};

TEST_P(ImportRuns, OfxAccountResolution) {
    // Agency 1234-5, account 12345-6 of bank 237 are registered; 7777-7 is an account of
    // another agency of the same bank.
    exec(QStringLiteral("INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_AGENCIA, "
                        "DIGITO, NOME, CODIGO_BANCO) VALUES (2, 4321, NULL, 'Sul', 237)"));
    // Its agency 4321 was registered without a digit. For this account a null digito_agencia is
    // therefore the right result and not a sign that the agency was not found.
    exec(QStringLiteral("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, "
                        "NUMERO_CONTA, DIGITO, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA) "
                        "VALUES (2, 7777, '7', 'Sul', 2, 1)"));
    // The joined forms have to be split with the help of the registered accounts. 12345123456 is
    // agency 1234, digit 5, account 12345, digit 6. 432177777 is agency 4321, which has no digit,
    // then account 7777 and digit 7. An unknown account keeps the number and digit written in the
    // file, and its agency stays null.
    const AccountCase cases[] = {
        {"NumberAndDigit", "12345-6", 1234, "5", 12345, "6"},
        {"NumberWithoutDigitInTheChosenAgency", "12345", 1234, "5", 12345, "6"},
        {"AgencySlashAccount", "1234/12345", 1234, "5", 12345, "6"},
        {"AgencyAndAccountJoinedWithDigits", "12345123456", 1234, "5", 12345, "6"},
        {"AccountOfAnotherAgencyByDigits", "432177777", 4321, nullptr, 7777, "7"},
        {"UnknownAccount", "99999-9", QVariant(), nullptr, 99999, "9"},
        {"UnknownAccountWithoutDigit", "99999", QVariant(), nullptr, 99999, nullptr},
    };
    for (const AccountCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportOutcome o = import(
            ImportLayout::Ofx,
            file(ofx(c.acctId, {{"DEBIT", "20240305", "-1.00", "F1", "", "TARIFA BANCARIA"}}),
                 "c.ofx"));
        // An account that is not registered does not stop the staging either, so the unknown ones
        // are read back from the table like the others.
        ASSERT_TRUE(o.staged) << o.message.toStdString();
        db::Query q(db());
        q.sql().setText(
            QStringLiteral("SELECT agencia, digito_agencia, conta, digito_conta FROM ") +
            staging->movementsTable());
        q.open();
        ASSERT_FALSE(q.eof());
        // The field is tested for null separately, because asking for its integer value would not
        // tell a null from a number.
        if (c.agencia.isValid())
            EXPECT_EQ(q.field(0).asInteger(), c.agencia.toLongLong());
        else
            EXPECT_TRUE(q.field(0).isNull());
        if (c.digitoAgencia)
            EXPECT_EQ(q.field(1).asString(), c.digitoAgencia);
        else
            EXPECT_TRUE(q.field(1).isNull());
        EXPECT_EQ(q.field(2).asInteger(), c.conta);
        if (c.digitoConta)
            EXPECT_EQ(q.field(3).asString(), c.digitoConta);
        else
            EXPECT_TRUE(q.field(3).isNull());
    }
}

// Each PostgreSQL session sees only its own staging and log, even with both imports open.
TEST_P(ImportRuns, SessionsSeeOnlyTheirOwnStagingAndLog) {
    if (sqlite())
        GTEST_SKIP() << "one connection is one session on the embedded database";
    // A second connection with its own user. ImportSession gets its own staging there, though both
    // sessions work on the same database.
    auto other = secondSession(QStringLiteral("b"), QStringLiteral("ana.souza"));
    ImportSession theirs(*other);
    Cnab240 mine, their;
    mine.move("05032024", 1000, 'D', "TARIFA BANCARIA");
    their.move("06032024", 1000, 'C', "PIX 1").move("07032024", 1000, 'C', "PIX 2");
    ASSERT_TRUE(import(ImportLayout::Cnab237, file(mine.bytes())).staged);
    ImportRequest r;
    r.layout = ImportLayout::Cnab;
    r.path = file(their.bytes(), QStringLiteral("b.ret"));
    r.account = account();
    // The first import is neither posted nor ended when this one runs, so the two stagings exist
    // at the same time.
    ASSERT_TRUE(ImportRun(theirs).run(r).staged);

    EXPECT_EQ(stagedRows(), 1);
    EXPECT_EQ(count(staging->errorsTable()), 0);
    // The count has to go through the other connection, since the fixture's own connection would
    // look at its own staging.
    EXPECT_EQ(
        scalar(*other, QStringLiteral("SELECT COUNT(*) FROM ") + theirs.staging().movementsTable())
            .toLongLong(),
        2);
    // Neither PIX text has a mapping, and each unmatched movement gives two entries, so two
    // movements make 4.
    EXPECT_EQ(theirs.staging().inconsistencies().size(), 4u);
    EXPECT_TRUE(staging->inconsistencies().empty());
    // Emptying one session's tables must not reach the other's, whose two rows are counted again
    // afterwards.
    staging->LimpaTabelasTemporarias();
    EXPECT_EQ(
        scalar(*other, QStringLiteral("SELECT COUNT(*) FROM ") + theirs.staging().movementsTable())
            .toLongLong(),
        2);
}

// Runs each test once per engine and puts the engine's name into the test name, so a failure shows
// where it happened. The test with two sessions skips itself on SQLite.
INSTANTIATE_TEST_SUITE_P(Engines, ImportRuns, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace korva::import::test
