/*
 * Gives import tests a statement to read and a database to import it into. Cnab240 collects
 * movements and writes them as 240-column records whose trailer totals follow from them. ImportDb
 * fills the host database with banks, histories and mapping rows, then opens an ImportSession on
 * it. The bytes of a statement go to file(), and the path it returns goes to import(), which runs
 * the request for one fixed account; count() and stagedRows() then tell what reached the tables.
 */
#pragma once

#include "hostdb/tests/HostDbFixture.h"
#include "import/ImportRun.h"
#include "import/Staging.h"

#include <QFile>
#include <QTemporaryDir>
#include <string>

namespace korva::import::test {

using hostdb::test::Params;

// A CNAB 240 statement written line by line: lot header, details, lot trailer.
class Cnab240 {
public:
    explicit Cnab240(int bank = 237) : bank_(bank) {}

    // One movement of agency 1234-5, account 12345-6 unless told otherwise.
    Cnab240& move(const char* ddmmyyyy, long long cents, char dc, const char* history,
                  const char* document = "0000012345", long long account = 12345,
                  char accountDigit = '6') {
        // Agency goes to columns 53-57 and its digit to 58, account to 59-70 and its digit to 71,
        // date to 143-150, amount to 151-168 with its letter at 169, history to 177-201. An amount
        // of 2550 with D is thus eighteen digits ending in 2550, then D.
        std::string d = line('3');
        put(d, 53, num(1234, 5) + "5" + num(account, 12) + accountDigit);
        put(d, 143, ddmmyyyy);
        put(d, 151, num(cents, 18) + dc);
        put(d, 177, pad(history, 25));
        // 637 and the generic layout read 202-211, bank 237 reads 212-221.
        put(d, 202, pad(document, 10));
        put(d, 212, pad(document, 10));
        details_.push_back(d);
        // Any letter other than D is added to the credits, while the record keeps the letter as
        // given.
        if (dc == 'D')
            debits_ += cents;
        else
            credits_ += cents;
        return *this;
    }

    // The trailers also count what they close, as banks write them: the lot's records at
    // 171-176, the file's lots at 18-23 and records at 24-29; the lot is numbered 0001.
    Cnab240& withCounts() {
        // Sets a flag that records() looks at, so it may be called before, between or after the
        // moves.
        counts_ = true;
        return *this;
    }

    // The records, one string each, in file order.
    std::vector<std::string> records() const {
        std::vector<std::string> out{line('0')};
        std::string h = line('1');
        // The opening balance is 1000.00 credit whatever the movements are.
        put(h, 151, num(100000, 18) + "C");
        out.push_back(h);
        for (const auto& d : details_)
            out.push_back(d);
        std::string t = line('5');
        put(t, 177, num(debits_, 18) + num(credits_, 18));
        std::string f = line('9');
        if (counts_) {
            // At this point out holds the file header, the lot header and the details. Starting at
            // 1 skips the file header; the trailers are not in yet, so the lot trailer is numbered
            // separately and the file trailer not at all.
            for (std::size_t i = 1; i < out.size(); ++i)
                put(out[i], 4, "0001");
            put(t, 4, "0001");
            // The lot counts its details plus its own header and trailer, and the file adds two
            // more: three movements give 000005 here and 000007 in the file trailer.
            put(t, 171, num(static_cast<long long>(details_.size()) + 2, 6));
            put(f, 18, num(1, 6) + num(static_cast<long long>(details_.size()) + 4, 6));
        }
        out.push_back(t);
        out.push_back(f);
        return out;
    }

    // Being apart from records(), it lets a test change, drop or repeat a record before joining.
    // The last record ends in CR LF too.
    static QByteArray join(const std::vector<std::string>& records) {
        std::string out;
        for (const auto& r : records)
            out += r + "\r\n";
        return QByteArray::fromStdString(out);
    }

    QByteArray bytes() const { return join(records()); }

    // Writes `text` into a record at a 1-based position.
    static void put(std::string& l, int pos, const std::string& text) {
        // Overwrites as many characters as text has. Text running past column 240 makes the record
        // longer, and position 0 throws std::out_of_range.
        l.replace(std::size_t(pos - 1), text.size(), text);
    }

    static std::string num(long long v, int width) {
        // Pads but does not cut: num(1234, 5) is 01234, while num(1234, 3) is still 1234 and would
        // spill into the next field.
        std::string s = std::to_string(v);
        return std::string(std::size_t(std::max<int>(0, width - int(s.size()))), '0') + s;
    }

private:
    std::string line(char type) const {
        std::string l(240, ' ');
        put(l, 1, num(bank_, 3));
        // Index 7 is column 8, since put() counts from 1 and plain indexing from 0.
        l[7] = type;
        return l;
    }
    static std::string pad(const char* text, std::size_t width) {
        // Cuts longer text as well as padding shorter. The width is in bytes, so an accented
        // letter in UTF-8 takes two columns.
        std::string s(text);
        s.resize(width, ' ');
        return s;
    }

    int bank_;
    bool counts_ = false;
    std::vector<std::string> details_;
    long long debits_ = 0, credits_ = 0;
};

// The host database of HostDb with what an import needs: bank 637, a credit history, a history
// whose kind has no direction, and the mapping table of bank 237.
class ImportDb : public hostdb::test::HostDb {
protected:
    void SetUp() override {
        HostDb::SetUp();
        // A skip or fatal failure inside HostDb::SetUp() ends that function alone; without this
        // check the seeding would go on after it.
        if (IsSkipped() || HasFatalFailure())
            return;
        seed();
        // The order matters to the references: kind AJU is inserted before history 13, which names
        // it.
        const char* rows[] = {
            "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (637, 'Sofisa')",
            "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
            "VALUES ('AJU', 'Ajuste', NULL)",
            "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
            "VALUES ('CHE', 'Cheque Emitido', 'D')",
            "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
            "VALUES ('CH', 'Cheque Depositado', 'C')",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
            "CODIGO_ESPECIE_MOVIMENTO) VALUES (3, 'Deposito', 'CRE')",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
            "CODIGO_ESPECIE_MOVIMENTO) VALUES (13, 'Estorno', 'AJU')",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
            "CODIGO_ESPECIE_MOVIMENTO) VALUES (14, 'Sem especie', NULL)",
        };
        for (const char* sql : rows)
            exec(QString::fromUtf8(sql));
        // id, bank, text, form, credit history, debit history, atualiza_extrato
        map(1, 237, "TARIFA BANCARIA", 0, {}, 1);
        // This text is also the start of row 1's, as TED is of TED RECEBIDA. The two rows have
        // different debit histories, 1 and 2, so the history found tells which row was chosen.
        map(2, 237, "TARIFA", 1, {}, 2);
        map(3, 237, "DEP DINHEIRO", 0, 3, {});
        // History 13 has a kind whose TIPO is null, and history 14, used by row 6, has no kind at
        // all.
        map(4, 237, "ESTORNO", 0, 13, 13);
        map(5, 237, "TED RECEBIDA", 0, 3, {});
        map(6, 237, "TED", 1, 14, 1);
        map(7, 237, "RENDIMENTO", 1, {}, 1);
        // Rows 8 and 9 store 0 and 1 in ATUALIZA_EXTRATO; the other rows leave it null.
        map(8, 237, "JUROS", 0, 3, 2, 0);
        map(9, 237, "JUROS NOVOS", 0, 3, 2, 1);
        // Same text as row 1 under another bank, so a lookup that ignored the bank would find
        // both.
        map(10, 637, "TARIFA BANCARIA", 0, {}, 1);
        // The fixture's user, and the one extrato logs in as, work with company 1.
        const QString cliUser =
            sqlite() ? QStringLiteral("DEMO") : call("KORVA", "USUARIO_ATUAL").toString();
        for (const QString& user : {QStringLiteral("ANA.SOUZA"), cliUser}) {
            exec(QStringLiteral("INSERT INTO KORVA.USUARIO (USUARIO) VALUES (:U)"),
                 {{QStringLiteral("U"), user}});
            exec(QStringLiteral(
                     "INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:U, 1)"),
                 {{QStringLiteral("U"), user}});
        }
        session = std::make_unique<ImportSession>(db());
        // Points into the session and does not own it, so it must not be used once session is
        // reset.
        staging = &session->staging();
        staging->ensureTables();
    }

    // An empty QVariant is stored as a null of type int, while 0 is a valid value and is stored as
    // 0. Passing {} for credit or debit therefore leaves that direction without a history.
    void map(int id, int bank, const char* text, int form, QVariant credit, QVariant debit,
             QVariant atualiza = {}) {
        exec(QStringLiteral("INSERT INTO KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                            "(ID_HISTORICO_CONCILIACAO_EXTRATO, CODIGO_BANCO, "
                            "HISTORICO_CORRESPONDENTE, FORMA_BUSCA_HIST_BANCARIO, "
                            "CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, "
                            "ATUALIZA_EXTRATO) VALUES (:ID, :BANCO, :TEXTO, :FORMA, :CRED, :DEB, "
                            ":ATU)"),
             {{QStringLiteral("ID"), id},
              {QStringLiteral("BANCO"), bank},
              {QStringLiteral("TEXTO"), QString::fromUtf8(text)},
              {QStringLiteral("FORMA"), form},
              {QStringLiteral("CRED"),
               credit.isValid() ? credit : QVariant(QMetaType::fromType<int>())},
              {QStringLiteral("DEB"),
               debit.isValid() ? debit : QVariant(QMetaType::fromType<int>())},
              {QStringLiteral("ATU"),
               atualiza.isValid() ? atualiza : QVariant(QMetaType::fromType<int>())}});
    }

    // A file in the test's folder.
    QString file(const QByteArray& bytes, const QString& name = QStringLiteral("extrato.ret")) {
        // A second call with the same name replaces the earlier file. The destructor of f flushes
        // and closes it on return, before the caller uses the path.
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // Bank 237, agency 1234 and account 12345-6 are also the defaults of Cnab240, so the two must
    // be changed together.
    ChosenAccount account() const {
        return {1, 1, QStringLiteral("237"), QStringLiteral("1234"), QStringLiteral("12345-6")};
    }

    ImportOutcome import(ImportLayout layout, const QString& path, Period period = {}) {
        ImportRequest r;
        r.layout = layout;
        r.path = path;
        r.account = account();
        r.period = period;
        // Each call makes a new ImportRun on the same session, so a second import in a test works
        // on the database as the first left it.
        ImportRun run(*session);
        return run.run(r);
    }

    qint64 count(const QString& table) {
        // A table name cannot be a bound parameter, so it is joined into the statement as it
        // stands.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    qint64 stagedRows() { return count(staging->movementsTable()); }

    // The folder is removed along with the fixture, so a path from file() is good for one test.
    QTemporaryDir dir;
    std::unique_ptr<ImportSession> session;
    Staging* staging = nullptr;
};

} // namespace korva::import::test
