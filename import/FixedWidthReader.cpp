#include "import/FixedWidthReader.h"

#include "import/CivilDate.h"
#include "import/LineReader.h"
#include "import/MoneySum.h"
#include "import/StatementError.h"
#include "import/TextCodec.h"

#include <bit>
#include <cstring>
#include <optional>

namespace korva::import {

namespace {

// clang-format off
constexpr FixedLayoutInfo Layouts[] = {
    //  len type hist     up    doc       trim   nullDig bank
    {240, 8, 177, 25, true,  212, 10, false, false, 237}, // Cnab237
    {240, 8, 177, 25, true,  202, 10, false, false, 637}, // Cnab637
    {240, 8, 181, 21, true,  202, 39, true,  true,  0},   // Cnab
    {200, 1, 50,  25, false, 75,  6,  false, false, 0},   // Txt
};
// clang-format on

// 1-based position and length, as the layouts are written.
inline QByteArrayView field(QByteArrayView line, int position, int length) {
    return line.sliced(position - 1, length);
}

// Eight ASCII digits at once: every byte is checked to be '0'..'9', then the bytes are
// folded pairwise. The fields are long digit runs on every line, so this is the reader's hot
// spot.
Q_ALWAYS_INLINE bool allDigits(std::uint64_t x) {
    return ((x & 0xF0F0F0F0F0F0F0F0ull) |
            (((x + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) == 0x3333333333333333ull;
}

// Eight digits folded to their four two-digit numbers, one per 16-bit lane in text order.
Q_ALWAYS_INLINE std::uint64_t digitPairs(std::uint64_t x) {
    return (x & 0x0F0F0F0F0F0F0F0Full) * 2561 >> 8;
}

Q_ALWAYS_INLINE bool eightDigits(std::uint64_t x, std::uint64_t& out) {
    if (!allDigits(x))
        return false;
    x = digitPairs(x);
    x = (x & 0x00FF00FF00FF00FFull) * 6553601 >> 16;
    out = (x & 0x0000FFFF0000FFFFull) * 42949672960001ull >> 32;
    return true;
}

Q_ALWAYS_INLINE std::uint64_t load8(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return x;
}

// The first n (1..7) bytes at p as eight digits with leading '0's; p must have eight bytes to
// read. The bytes past the field are shifted out, so a short field costs one word too.
Q_ALWAYS_INLINE std::uint64_t headWord(const char* p, qsizetype n) {
    const int pad = 8 * int(8 - n);
    return (load8(p) << pad) | (0x3030303030303030ull >> (64 - pad));
}

// Numeric fields are plain digit strings: a blank or a letter does not convert. `readable` is
// how many bytes from the field's start may be read (the rest of its line).
Q_ALWAYS_INLINE bool toNumber(QByteArrayView text, std::uint64_t& out, qsizetype readable = 0) {
    if (text.isEmpty() || text.size() > 19)
        return false;
    const char* p = text.data();
    qsizetype n = text.size();
    std::uint64_t v = 0;
    if (std::endian::native == std::endian::little) {
        if (n % 8 != 0 && readable >= 8) {
            if (!eightDigits(headWord(p, n % 8), v))
                return false;
            p += n % 8;
            n -= n % 8;
        }
        for (; n >= 8; n -= 8, p += 8) {
            std::uint64_t eight;
            if (!eightDigits(load8(p), eight))
                return false;
            v = v * 100000000ull + eight;
        }
    }
    for (; n > 0; --n, ++p) {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + std::uint64_t(*p - '0');
    }
    out = v;
    return true;
}

class FieldReader {
public:
    FieldReader(QByteArrayView line, std::int64_t lineNumber) : line_(line), lineNo_(lineNumber) {}

    // Inlined so that each field's length is a constant and its digits straight-line code.
    Q_ALWAYS_INLINE std::uint64_t number(int position, int length, const char* name) const {
        std::uint64_t v = 0;
        if (!toNumber(field(line_, position, length), v, line_.size() - position + 1))
            fail(position, length, name);
        return v;
    }

    // Amounts carry two implied decimals, so the digits are the cents.
    Q_ALWAYS_INLINE Money amount(int position, int length, const char* name) const {
        return Money::fromCents(static_cast<std::int64_t>(number(position, length, name)));
    }

    QDate date(int position, bool twoDigitYear, const char* name) const {
        const int yearLength = twoDigitYear ? 2 : 4;
        const char* p = line_.data() + position - 1;
        if (std::endian::native == std::endian::little && line_.size() - position + 1 >= 8) {
            // DDMMYYYY, or DDMMYY read as 00DDMMYY: the whole date is one word.
            const std::uint64_t x = twoDigitYear ? headWord(p, 6) : load8(p);
            const std::uint64_t pairs = digitPairs(x);
            const auto pair = [&](int k) {
                return int(pairs >> (16 * k) & 0xFF);
            };
            const int at = twoDigitYear ? 1 : 0;
            const int year = twoDigitYear ? 2000 + pair(3) : pair(2) * 100 + pair(3);
            const QDate date = allDigits(x) ? civilDate(year, pair(at + 1), pair(at)) : QDate();
            if (!date.isValid())
                fail(position, 4 + yearLength, name);
            return date;
        }
        std::uint64_t d = 0, m = 0, y = 0;
        const bool digits = toNumber(field(line_, position, 2), d) &&
                            toNumber(field(line_, position + 2, 2), m) &&
                            toNumber(field(line_, position + 4, yearLength), y);
        // Two-digit years are this century; a file from before 2000 cannot be told apart.
        const QDate date =
            digits ? QDate(int(twoDigitYear ? 2000 + y : y), int(m), int(d)) : QDate();
        if (!date.isValid())
            fail(position, 4 + yearLength, name);
        return date;
    }

    [[noreturn]] void fail(int position, int length, const char* name) const {
        throw StatementError::badField(lineNo_, QString::fromLatin1(name),
                                       fromAnsi(field(line_, position, length)));
    }

private:
    QByteArrayView line_;
    std::int64_t lineNo_;
};

// How many bytes equal to c the view starts with, or ends with: eight at a time, since the
// history and document fields are padded with runs of blanks or zeros.
inline qsizetype leading(QByteArrayView v, char c) {
    const std::uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(c);
    qsizetype i = 0;
    if (std::endian::native == std::endian::little) {
        for (; v.size() - i >= 8; i += 8) {
            if (const std::uint64_t x = load8(v.data() + i) ^ pattern)
                return i + std::countr_zero(x) / 8;
        }
    }
    while (i < v.size() && v[i] == c)
        ++i;
    return i;
}

inline qsizetype trailing(QByteArrayView v, char c) {
    const std::uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(c);
    qsizetype i = 0;
    if (std::endian::native == std::endian::little) {
        for (; v.size() - i >= 8; i += 8) {
            if (const std::uint64_t x = load8(v.data() + v.size() - i - 8) ^ pattern)
                return i + std::countl_zero(x) / 8;
        }
    }
    while (i < v.size() && v[v.size() - 1 - i] == c)
        ++i;
    return i;
}

inline QByteArrayView trimBlanks(QByteArrayView v) {
    v = v.sliced(leading(v, ' '));
    return v.chopped(trailing(v, ' '));
}

inline QByteArrayView dropLeadingZeros(QByteArrayView v) {
    return v.sliced(leading(v, '0'));
}

// Refills `out` in place: a record reused across rows allocates only when a sink keeps a copy.
inline void setText(QString& out, QByteArrayView bytes, bool upper) {
    out.resize(bytes.size());
    decodeAnsi(bytes, reinterpret_cast<char16_t*>(out.data()), upper);
}

// A count or sum of a trailer: nothing when it is blank, zero or not a number, which files use
// for "not given".
std::optional<std::int64_t> declaredFigure(QByteArrayView line, int position, int length) {
    std::uint64_t v = 0;
    if (!toNumber(field(line, position, length), v) || v == 0)
        return std::nullopt;
    return std::int64_t(v);
}

bool isBlank(QByteArrayView v) {
    return leading(v, ' ') == v.size();
}

// Follows the lots of a CNAB 240 file record by record and sets what their trailers declare
// against what was read: a record left out, one added, an amount edited or a file cut at a
// record boundary all show here, since every record is still of the right length.
class CnabTally {
public:
    explicit CnabTally(std::vector<DamagedPart>& damage) : damage_(damage) {}

    void record(QByteArrayView line, std::int64_t lineNo, char type) {
        switch (type) {
        case '0':
            // Files sent one after the other in one: each header starts a file of its own.
            closeLot(true);
            if (lineNo > 1 && !fileTrailer_)
                missingFileTrailer();
            fileStart_ = lineNo - 1;
            lots_ = 0;
            fileTrailer_ = false;
            break;
        case '1':
            closeLot(true);
            openLot(line);
            break;
        case '5':
            if (!lot_)
                openLot(line);
            ++lot_->records;
            checkLot(line);
            closeLot(false);
            break;
        case '9':
            closeLot(true);
            checkFile(line, lineNo);
            break;
        default:
            if (!lot_)
                openLot(line);
            ++lot_->records;
            break;
        }
    }

    void movement(const StagedMovement& m) {
        if (!lot_->account) {
            lot_->account = true;
            lot_->part.conta = m.conta;
            lot_->part.digitoConta = m.digitoConta;
        }
        if (m.tipo == QLatin1Char('D'))
            addMoney(lot_->debits, m.valor);
        else if (m.tipo == QLatin1Char('C'))
            addMoney(lot_->credits, m.valor);
        if (!lot_->part.lastDay.isValid() || lot_->part.lastDay < m.dataLancamento)
            lot_->part.lastDay = m.dataLancamento;
        if (!lastDay_.isValid() || lastDay_ < m.dataLancamento)
            lastDay_ = m.dataLancamento;
    }

    // The end of the file: a lot still open, or no file trailer, means the file was cut.
    void finish() {
        closeLot(true);
        if (!fileTrailer_)
            missingFileTrailer();
    }

private:
    struct Lot {
        DamagedPart part;
        bool account = false;
        std::int64_t records = 0;
        Money debits, credits;
    };

    void missingFileTrailer() {
        DamagedPart file;
        file.lastDay = lastDay_;
        file.figures.push_back({DeclaredFigure::What::MissingFileTrailer});
        damage_.push_back(std::move(file));
    }

    void openLot(QByteArrayView line) {
        Lot lot;
        std::uint64_t number = 0;
        lot.part.lot = toNumber(field(line, 4, 4), number) ? int(number) : 0;
        lot.records = line[7] == '1' ? 1 : 0;
        // The lot header names the lot's account; a lot without one takes its first movement's.
        std::uint64_t conta = 0;
        if (lot.records == 1 && toNumber(field(line, 59, 12), conta) && conta != 0) {
            lot.account = true;
            lot.part.conta = conta;
            if (line[70] != ' ')
                lot.part.digitoConta = QChar(char16_t(static_cast<unsigned char>(line[70])));
        }
        lot_ = std::move(lot);
        ++lots_;
    }

    void checkLot(QByteArrayView line) {
        auto& figures = lot_->part.figures;
        if (const auto n = declaredFigure(line, 171, 6); n && *n != lot_->records)
            figures.push_back({DeclaredFigure::What::LotRecords, *n, lot_->records});
        if (const auto d = declaredFigure(line, 177, 18); d && *d != lot_->debits.cents())
            figures.push_back({DeclaredFigure::What::LotDebits, *d, lot_->debits.cents()});
        if (const auto c = declaredFigure(line, 195, 18); c && *c != lot_->credits.cents())
            figures.push_back({DeclaredFigure::What::LotCredits, *c, lot_->credits.cents()});
    }

    void closeLot(bool withoutTrailer) {
        if (!lot_)
            return;
        if (withoutTrailer)
            lot_->part.figures.insert(lot_->part.figures.begin(),
                                      {DeclaredFigure::What::MissingLotTrailer});
        if (!lot_->part.figures.empty())
            damage_.push_back(std::move(lot_->part));
        lot_.reset();
    }

    void checkFile(QByteArrayView line, std::int64_t lineNo) {
        fileTrailer_ = true;
        DamagedPart file;
        file.lastDay = lastDay_;
        if (const auto n = declaredFigure(line, 18, 6); n && *n != lots_)
            file.figures.push_back({DeclaredFigure::What::FileLots, *n, lots_});
        const std::int64_t records = lineNo - fileStart_;
        if (const auto n = declaredFigure(line, 24, 6); n && *n != records)
            file.figures.push_back({DeclaredFigure::What::FileRecords, *n, records});
        if (!file.figures.empty())
            damage_.push_back(std::move(file));
    }

    std::vector<DamagedPart>& damage_;
    std::optional<Lot> lot_;
    std::int64_t lots_ = 0;
    std::int64_t fileStart_ = 0; // records before the current file's header
    bool fileTrailer_ = false;
    QDate lastDay_;
};

} // namespace

const FixedLayoutInfo& layoutInfo(FixedLayout layout) {
    return Layouts[static_cast<int>(layout)];
}

FixedWidthReader::FixedWidthReader(FixedLayout layout)
    : layout_(layout), info_(layoutInfo(layout)) {}

FileSummary FixedWidthReader::read(const QString& path, const Period& period, const Sink& sink) {
    LineReader lines(4096);
    if (!lines.open(path))
        throw StatementError::cannotOpen(path);
    return run(lines, period, sink);
}

FileSummary FixedWidthReader::read(QIODevice& device, const Period& period, const Sink& sink) {
    LineReader lines(4096);
    lines.attach(&device);
    return run(lines, period, sink);
}

FileSummary FixedWidthReader::run(LineReader& lines, const Period& period, const Sink& sink) {
    const bool txt = layout_ == FixedLayout::Txt;
    const char headerType = '1';
    const char movementType = txt ? '2' : '3';
    FileSummary summary;
    std::optional<CnabTally> tally;
    if (!txt)
        tally.emplace(summary.damage);
    StagedMovement row;
    QByteArrayView line;
    while (lines.next(line)) {
        const std::int64_t lineNo = lines.lineNumber();
        // Any line of another length, an empty last line included, refuses the whole file.
        if (lines.overlong() || line.size() != info_.recordLength)
            throw StatementError::invalidStructure(lineNo);
        summary.lines = lineNo;
        const FieldReader f(line, lineNo);
        const char type = line[info_.typePosition - 1];
        if (tally)
            tally->record(line, lineNo, type);

        if (type == headerType) {
            const int at = txt ? 87 : 151;
            const Money balance = f.amount(at, 18, "saldo_inicial");
            summary.saldoInicial = line[at + 18 - 1] == 'D' ? -balance : balance;
        } else if (!txt && type == '5') {
            // A blank total is one the bank did not give.
            const auto total = [&](int at, const char* name) {
                return isBlank(field(line, at, 18)) ? Money() : f.amount(at, 18, name);
            };
            summary.totalDebito = total(177, "total_debito");
            summary.totalCredito = total(195, "total_credito");
        } else if (type == movementType) {
            ++summary.movements;
            if (txt) {
                row.agencia = f.number(18, 3, "agencia");
                row.digitoAgencia = QChar(char16_t(static_cast<unsigned char>(line[20])));
                row.conta = f.number(22, 19, "conta");
                row.digitoConta = QChar(char16_t(static_cast<unsigned char>(line[40])));
                const bool credit = f.number(43, 3, "categoria") >= 200;
                row.tipo = QLatin1Char(credit ? 'C' : 'D');
                row.dataLancamento = f.date(81, true, "data_lancamento");
                row.valor = f.amount(87, 18, "valor");
                row.banco = f.number(192, 3, "banco");
                if (!addMoney(credit ? summary.totalCredito : summary.totalDebito, row.valor))
                    f.fail(87, 18, "valor");
            } else {
                row.banco = f.number(1, 3, "banco");
                row.agencia = f.number(53, 5, "agencia");
                row.digitoAgencia = QChar(char16_t(static_cast<unsigned char>(line[57])));
                row.conta = f.number(59, 12, "conta");
                row.digitoConta = QChar(char16_t(static_cast<unsigned char>(line[70])));
                row.dataLancamento = f.date(143, false, "data_lancamento");
                row.valor = f.amount(151, 18, "valor");
                row.tipo = QChar(char16_t(static_cast<unsigned char>(line[168])));
            }
            if (info_.blankAgencyDigitIsNull && row.digitoAgencia == QLatin1Char(' '))
                row.digitoAgencia.reset();
            if (tally)
                tally->movement(row);
            if (!period.contains(row.dataLancamento))
                continue;
            ++summary.staged;
            if (!sink)
                continue;

            setText(row.historico,
                    trimBlanks(field(line, info_.historyPosition, info_.historyLength)),
                    info_.historyUpper);
            QByteArrayView document = field(line, info_.documentPosition, info_.documentLength);
            if (txt && document == "000000")
                document = field(line, 195, 6);
            setText(row.numeroDocumento,
                    info_.documentTrimBlanks ? trimBlanks(document) : dropLeadingZeros(document),
                    false);
            sink(row);
        }
    }
    if (tally)
        tally->finish();
    return summary;
}

} // namespace korva::import
