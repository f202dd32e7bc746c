/*
 * Builds synthetic bank statements from counters alone, with no randomness or clock, so the same
 * count gives the same content on every run. Both writers derive a movement's amount, direction
 * and date from its index by the same formulas, so movement i agrees between the two formats. The
 * CNAB side fills fixed 240-character lines through Record, while the OFX side formats each
 * transaction into one reused buffer.
 */
#include "bench/readers/StatementGenerator.h"

#include <QFile>
#include <cstdio>
#include <string>

namespace korva::bench {

namespace {

class Record {
public:
    explicit Record(char type, int lot) : line_(240, ' ') {
        put(1, "237");
        put(4, lot == 0 ? std::string("0000") : number(lot, 4));
        line_[7] = type;
    }
    // Positions are 1-based, so put(9, ...) starts at index 8. The text must end by column 240,
    // since a longer one would lengthen the line.
    void put(int position, const std::string& text) {
        line_.replace(std::size_t(position - 1), text.size(), text);
    }
    // The width is a minimum: number(42, 5) gives 00042, but a wider value keeps all its digits
    // and takes up more columns.
    static std::string number(long long v, int width) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%0*lld", width, v);
        return buf;
    }
    const std::string& text() const { return line_; }

private:
    std::string line_;
};

// Day, month, year. Stopping at day 28 keeps the date valid in every month: 30 gives 03022024, and
// the cycle repeats after 336 days.
std::string date(int day) {
    return Record::number(1 + day % 28, 2) + Record::number(1 + day / 28 % 12, 2) + "2024";
}

} // namespace

bool writeCnab240(const QString& path, int movements) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const auto write = [&](const Record& r) {
        out.write(r.text().data(), qint64(r.text().size()));
        out.write("\r\n", 2);
    };
    const char* histories[] = {"PAGTO FORNECEDOR", "TARIFA BANCARIA", "DEPOSITO EM DINHEIRO",
                               "TED RECEBIDA", "CHEQUE COMPENSADO"};
    write(Record('0', 0));
    int lot = 0;
    // Only the inner loop advances done, so 2500 movements make lots of 1000, 1000 and 500, and
    // zero makes no lot.
    for (int done = 0; done < movements;) {
        ++lot;
        Record header('1', lot);
        header.put(143, date(lot));
        header.put(151, Record::number(1234567, 18) + "C");
        write(header);
        long long debits = 0, credits = 0;
        for (int i = 0; i < 1000 && done < movements; ++i, ++done) {
            Record d('3', lot);
            d.put(9, Record::number(i + 1, 5) + "E");
            d.put(53, Record::number(1234, 5) + "5" + Record::number(567890, 12) + "1");
            d.put(143, date(done));
            // The long long factor keeps the product from overflowing int; index 1 gives 8019
            // cents.
            const long long cents = 100 + (done * 7919LL) % 1000000;
            const bool debit = done % 3 != 0;
            (debit ? debits : credits) += cents;
            d.put(151, Record::number(cents, 18) + (debit ? "D" : "C"));
            std::string history = histories[done % 5];
            // Padding to 25 fills columns 177 to 201, right up to the numbers at 202.
            history.resize(25, ' ');
            d.put(177, history);
            d.put(202, Record::number(done, 10) + Record::number(done, 10));
            write(d);
        }
        Record trailer('5', lot);
        trailer.put(177, Record::number(debits, 18) + Record::number(credits, 18));
        write(trailer);
    }
    write(Record('9', 9999));
    return out.error() == QFile::NoError;
}

bool writeOfx(const QString& path, int transactions) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\n"
              "ENCODING:USASCII\r\nCHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\n"
              "NEWFILEUID:NONE\r\n\r\n<OFX>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n"
              "<CURDEF>BRL\r\n<BANKACCTFROM>\r\n<BANKID>0341\r\n<ACCTID>12345-6\r\n"
              "<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n");
    const char* memos[] = {"PAGTO FORNECEDOR", "TARIFA PACOTE SERVICOS", "PIX RECEBIDO",
                           "SAQUE AUTOATENDIMENTO", "COBRANCA TITULO"};
    char buf[512];
    for (int i = 0; i < transactions; ++i) {
        const long long cents = 100 + (i * 7919LL) % 1000000;
        const bool debit = i % 3 != 0;
        // n is the length handed to write, so a transaction has to fit in buf. Index 1 gives
        // DEBIT, 20240102 and -80.19.
        const int n =
            std::snprintf(buf, sizeof buf,
                          "<STMTTRN>\r\n<TRNTYPE>%s\r\n<DTPOSTED>2024%02d%02d120000[-3:BRT]\r\n"
                          "<TRNAMT>%s%lld.%02lld\r\n<FITID>%010d\r\n<CHECKNUM>%06d\r\n<MEMO>%s\r\n"
                          "</STMTTRN>\r\n",
                          debit ? "DEBIT" : "CREDIT", 1 + i / 28 % 12, 1 + i % 28, debit ? "-" : "",
                          cents / 100, cents % 100, i, i % 1000000, memos[i % 5]);
        out.write(buf, n);
    }
    out.write("</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1000.00\r\n<DTASOF>20241231\r\n"
              "</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n");
    return out.error() == QFile::NoError;
}

} // namespace korva::bench
