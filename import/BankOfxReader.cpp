#include "import/BankOfxReader.h"

#include "import/CivilDate.h"
#include "import/LineReader.h"
#include "import/MoneySum.h"
#include "import/OfxRules.h"
#include "import/OfxTagScan.h"
#include "import/StatementError.h"
#include "import/TextCodec.h"

#include <QBuffer>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <utility>

namespace korva::import {

namespace {

// A whole OFX body may sit on one line; beyond this a line is refused rather than held.
constexpr qsizetype MaxLine = 64 * 1024 * 1024;

inline bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

// For each byte, its upper-case form when it may stand in a tag name, else 0: one lookup per
// character of every tag of the file.
constexpr auto NameChars = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_')
            t[std::size_t(c)] = char(c);
        else if (c >= 'a' && c <= 'z')
            t[std::size_t(c)] = char(c - 32);
    }
    return t;
}();

inline char nameChar(char c) {
    return NameChars[static_cast<unsigned char>(c)];
}

inline char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// `what` is upper case.
qsizetype indexOfNoCase(QByteArrayView text, QByteArrayView what, qsizetype from = 0) {
    if (what.isEmpty())
        return -1;
    const char first = upper(what[0]);
    const bool letter = first >= 'A' && first <= 'Z';
    for (qsizetype i = from; i + what.size() <= text.size(); ++i) {
        if (!letter) {
            // "</..." and the like: let memchr find the candidates.
            const char* at = static_cast<const char*>(std::memchr(
                text.data() + i, first, std::size_t(text.size() - what.size() + 1 - i)));
            if (at == nullptr)
                return -1;
            i = at - text.data();
        } else if (upper(text[i]) != first) {
            continue;
        }
        qsizetype k = 1;
        while (k < what.size() && upper(text[i + k]) == what[k])
            ++k;
        if (k == what.size())
            return i;
    }
    return -1;
}

} // namespace

namespace ofxtags {

constexpr int byteShift(std::size_t i) {
    const int byte = int(i % 8);
    return 8 * (std::endian::native == std::endian::little ? byte : 7 - byte);
}

qsizetype openingTagLength(QByteArrayView text, qsizetype at, TagWord* word) {
    const char* p = text.data();
    const qsizetype size = text.size();
    qsizetype i = at + 1;
    if (i >= size || nameChar(p[i]) == 0 || (p[i] >= '0' && p[i] <= '9'))
        return 0;
    // Two plain words rather than an array: the name is read back whole at once.
    std::uint64_t lo = 0, hi = 0;
    const qsizetype first = i;
    for (char c; i < size && i - first < 8 && (c = nameChar(p[i])) != 0; ++i)
        lo |= std::uint64_t(static_cast<unsigned char>(c)) << byteShift(std::size_t(i - first));
    for (char c; i < size && i - first < 16 && (c = nameChar(p[i])) != 0; ++i)
        hi |= std::uint64_t(static_cast<unsigned char>(c)) << byteShift(std::size_t(i - first));
    while (i < size && i - first < 31 && nameChar(p[i]) != 0)
        ++i;
    if (i >= size || p[i] != '>')
        return 0;
    if (word != nullptr)
        *word = i - first <= 16 ? TagWord{lo, hi} : TagWord{};
    return i - at + 1;
}

#if defined(__SSE2__)
// Sixteen bytes compared at once: most tags of a file are short names, and most values are
// shorter than sixteen bytes. Both helpers read the sixteen bytes after `p`, which the line
// reader keeps readable past the end of every line.

// openingTagLength for a name that ends within the sixteen bytes after '<'; -1 when the name
// runs longer, left to the byte-wise scan.
static qsizetype shortOpeningTag(const char* p, qsizetype avail, TagWord& word) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const unsigned gt = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('>'))));
    if (gt == 0)
        return avail > 17 ? -1 : 0;
    const int n = std::countr_zero(gt);
    if (n == 0 || n + 1 >= avail)
        return 0;
    const auto between = [&v](char lo, char hi) {
        return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(char(lo - 1))),
                             _mm_cmplt_epi8(v, _mm_set1_epi8(char(hi + 1))));
    };
    const __m128i lower = between('a', 'z');
    const __m128i up = _mm_sub_epi8(v, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
    const __m128i digit = between('0', '9');
    const __m128i valid = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(lower, between('A', 'Z')), digit),
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('.')), _mm_cmpeq_epi8(v, _mm_set1_epi8('_'))));
    const unsigned inName = (1u << n) - 1;
    const unsigned validBits = unsigned(_mm_movemask_epi8(valid));
    if ((validBits & inName) != inName || (_mm_movemask_epi8(digit) & 1) != 0)
        return 0;
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i name = _mm_and_si128(up, _mm_cmplt_epi8(lanes, _mm_set1_epi8(char(n))));
    word.lo = std::uint64_t(_mm_cvtsi128_si64(name));
    word.hi = std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(name, name)));
    return n + 2;
}

// Whether none of the `n` (at most sixteen) bytes at `p` is '<'.
static bool noTagIn(const char* p, qsizetype n) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned lt = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('<'))));
    return (lt & ((1u << n) - 1)) == 0;
}
#endif

qsizetype openingTagInLine(QByteArrayView text, qsizetype at, TagWord& word) {
#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const qsizetype quick = shortOpeningTag(text.data() + at, text.size() - at, word);
    if (quick >= 0)
        return quick;
#endif
    return openingTagLength(text, at, &word);
}

} // namespace ofxtags

using ofxtags::byteShift;
using ofxtags::openingTagInLine;
using ofxtags::openingTagLength;
using ofxtags::TagWord;
#if defined(__SSE2__)
using ofxtags::noTagIn;
#endif

// The tags the reader acts on; everything else is Other.
enum class Tag {
    None,
    Other,
    Ofx,
    BankId,
    AcctId,
    AcctType,
    Ledger,
    LedgerBal,
    AvailBal,
    BalAmt,
    DtAsOf,
    BankTranList,
    StmtTrn,
    TrnType,
    DtPosted,
    DtUser,
    TrnAmt,
    FitId,
    CheckNum,
    RefNum,
    Name,
    PayeeId,
    Memo,
};

namespace {

// The tags acted on, looked up by hashing the name's word into a table where each has a slot
// of its own: one lookup and one comparison for every tag of the file.
constexpr TagWord tagWord(std::string_view name) {
    TagWord w;
    for (std::size_t i = 0; i < name.size(); ++i)
        (i < 8 ? w.lo : w.hi) |= std::uint64_t(static_cast<unsigned char>(name[i])) << byteShift(i);
    return w;
}

constexpr std::size_t tagSlot(TagWord w) {
    return std::size_t(((w.lo ^ (w.hi * 31)) * 0xBF58476D1CE4E5B9ull) >> 57);
}

struct TagSlot {
    TagWord word;
    Tag tag = Tag::Other;
    qsizetype length = 0;
};

constexpr auto TagTable = [] {
    const std::pair<std::string_view, Tag> known[] = {{"OFX", Tag::Ofx},
                                                      {"NAME", Tag::Name},
                                                      {"MEMO", Tag::Memo},
                                                      {"FITID", Tag::FitId},
                                                      {"TRNAMT", Tag::TrnAmt},
                                                      {"DTUSER", Tag::DtUser},
                                                      {"REFNUM", Tag::RefNum},
                                                      {"BANKID", Tag::BankId},
                                                      {"ACCTID", Tag::AcctId},
                                                      {"LEDGER", Tag::Ledger},
                                                      {"BALAMT", Tag::BalAmt},
                                                      {"DTASOF", Tag::DtAsOf},
                                                      {"STMTTRN", Tag::StmtTrn},
                                                      {"TRNTYPE", Tag::TrnType},
                                                      {"PAYEEID", Tag::PayeeId},
                                                      {"DTPOSTED", Tag::DtPosted},
                                                      {"CHECKNUM", Tag::CheckNum},
                                                      {"ACCTTYPE", Tag::AcctType},
                                                      {"AVAILBAL", Tag::AvailBal},
                                                      {"LEDGERBAL", Tag::LedgerBal},
                                                      {"BANKTRANLIST", Tag::BankTranList}};
    std::array<TagSlot, 128> table{};
    for (const auto& [name, tag] : known) {
        TagSlot& slot = table[tagSlot(tagWord(name))];
        if (slot.tag != Tag::Other)
            throw "two tags share a slot: pick another multiplier";
        slot = {tagWord(name), tag, qsizetype(name.size())};
    }
    return table;
}();

// The tag of a name of `length` bytes as written, when it is one the reader acts on and is
// written in upper case; Other otherwise.
inline Tag knownTag(TagWord w, qsizetype length) {
    const TagSlot& slot = TagTable[tagSlot(w)];
    return slot.word == w && slot.length == length ? slot.tag : Tag::Other;
}

Tag tagOf(TagWord w) {
    const TagSlot& slot = TagTable[tagSlot(w)];
    return slot.word.lo == w.lo && slot.word.hi == w.hi ? slot.tag : Tag::Other;
}

} // namespace

// One tag's worth of a line. Lines are split before every opening tag that follows other text,
// so a body written on one line, or "</STMTTRN><STMTTRN>", reads as one tag per line; a line
// that holds one tag (the usual case) stays whole, keeping its positions for the MEMO rule.
struct Piece {
    QByteArrayView text;
    qsizetype offset = 0; // where the piece starts in its line
    std::int64_t line = 0;
    qsizetype tagLength = 0; // of its opening tag's name; 0 when it has none
    Tag id = Tag::None;
    qsizetype valueAt = 0;
    qsizetype closeAt = -1; // first "</" after the tag, found while the piece was cut

    bool is(Tag t) const { return id == t; }
    bool has(QByteArrayView what) const { return indexOfNoCase(text, what) >= 0; }
    // The opening tag's name, upper case, for messages.
    QString tagName() const {
        return QString::fromLatin1(text.sliced(valueAt - tagLength - 1, tagLength)).toUpper();
    }
};

// Sixteen bytes set, then sixteen clear: the sixteen from 16 - n on select the first n lanes.
constexpr std::array<char, 32> LeadingBytes = [] {
    std::array<char, 32> a{};
    for (std::size_t i = 0; i < 16; ++i)
        a[i] = '\xFF';
    return a;
}();

// Whether the file holds the message's closing tag "</OFX>" near its end, where every bank writes
// it. A device that cannot be read twice, or a UTF-16 file, is taken as whole.
bool endsTheMessage(QIODevice& device) {
    if (device.isSequential())
        return true;
    const QByteArray head = device.peek(2);
    if (head == QByteArray("\xFF\xFE", 2) || head == QByteArray("\xFE\xFF", 2))
        return true;
    const qint64 start = device.pos();
    const qint64 size = device.size();
    constexpr qint64 Tail = 4096;
    if (!device.seek(std::max(start, size - Tail)))
        return true;
    const QByteArray tail = device.read(Tail);
    device.seek(start);
    return indexOfNoCase(tail, "</OFX>") >= 0;
}

class OfxPieces {
public:
    explicit OfxPieces(QIODevice& device) : lines_(MaxLine) {
        // UTF-16 files are rare; they are turned into UTF-8 whole so the rest reads bytes.
        const QByteArray head = device.peek(2);
        if (head == QByteArray("\xFF\xFE", 2) || head == QByteArray("\xFE\xFF", 2)) {
            const bool le = head[0] == '\xFF';
            QStringDecoder decode(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
            device.read(2);
            const QString text = decode(device.readAll());
            transcoded_.setData(text.toUtf8());
            transcoded_.open(QIODevice::ReadOnly);
            lines_.attach(&transcoded_);
        } else {
            lines_.attach(&device);
        }
    }

    // Next non-blank piece, or nullptr at the end.
    Q_ALWAYS_INLINE const Piece* next() {
        if (pushedBack_) {
            pushedBack_ = false;
            return &piece_;
        }
        if (pos_ >= line_.size() && fastLine())
            return &piece_;
        return cut();
    }

    // The last piece comes back on the next call.
    void unread() { pushedBack_ = true; }
    // The line last read (1-based).
    std::int64_t lineNumber() const { return lines_.lineNumber(); }

private:
    // The general cut of the next piece, for every line fastLine() leaves.
    const Piece* cut() {
        for (;;) {
            if (pos_ >= line_.size()) {
                if (!lines_.next(line_))
                    return nullptr;
                if (lines_.overlong())
                    throw StatementError::invalidStructure(lines_.lineNumber());
                if (lines_.lineNumber() == 1 && line_.startsWith("\xEF\xBB\xBF"))
                    line_ = line_.sliced(3);
                pos_ = 0;
            }
            const qsizetype start = pos_;
            const qsizetype size = line_.size();
            // Blank text before a tag does not make a piece of its own.
            qsizetype text = start;
            while (text < size && isBlank(line_[text]))
                ++text;
            if (text == size) {
                pos_ = size;
                continue;
            }
            // Only the piece's first text may be a tag: the piece ends at the next one.
            TagWord word;
            const qsizetype tag = line_[text] == '<' ? openingTagInLine(line_, text, word) : 0;
            piece_.tagLength = tag > 0 ? tag - 2 : 0;
            piece_.id = tag > 0 ? tagOf(word) : Tag::None;
            piece_.valueAt = tag > 0 ? text - start + tag : 0;
            // One pass finds where the piece ends and where its value's closing tag starts.
            qsizetype end = size;
            piece_.closeAt = -1;
            qsizetype from = tag > 0 ? text + tag : text + 1;
#if defined(__SSE2__)
            if (size - from <= 16 && noTagIn(line_.data() + from, size - from))
                from = size;
#endif
            for (qsizetype i = from; i < size; ++i) {
                const char* lt = static_cast<const char*>(
                    std::memchr(line_.data() + i, '<', std::size_t(size - i)));
                if (lt == nullptr)
                    break;
                i = lt - line_.data();
                if (i + 1 < size && line_[i + 1] == '/') {
                    if (piece_.closeAt < 0)
                        piece_.closeAt = i - start;
                } else if (openingTagLength(line_, i) > 0) {
                    end = i;
                    break;
                }
            }
            pos_ = end;
            piece_.text = line_.sliced(start, end - start);
            piece_.offset = start;
            piece_.line = lines_.lineNumber();
            return &piece_;
        }
    }

    // The usual line, "<TAG>value" with nothing after the value but closing tags, cut straight
    // from the line reader's buffer in one pass that finds the line's end and its '<' at once.
    // It gives the piece cut() would give; any other line is left to cut().
    Q_ALWAYS_INLINE bool fastLine() {
#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        if (lines_.lineNumber() == 0)
            return false; // the first line may start with a byte-order mark
        const QByteArrayView rest = lines_.pending();
        // An indented line keeps its blanks in the piece, before the tag.
        qsizetype indent = 0;
        if (!rest.isEmpty() && rest[0] != '<') {
            while (indent < rest.size() && isBlank(rest[indent]))
                ++indent;
        }
        const char* p = rest.data() + indent;
        const qsizetype n = rest.size() - indent;
        if (n < 3 || p[0] != '<')
            return false;
        // One load serves the tag and, on a short line, the value's end too. Reads up to
        // sixteen bytes past the pending ones, which the reader allows.
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned gt = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(first, _mm_set1_epi8('>'))));
        const qsizetype close = gt != 0 ? std::countr_zero(gt) : 16;
        TagWord word;
        qsizetype tag = 0;
        Tag id = Tag::Other;
        if (p[1] == '/') {
            // A closing tag ("</STMTTRN>") heads a piece without a tag of its own.
            tag = 1;
            id = Tag::None;
        } else if (close >= 2 && close < n) {
            // A name the table knows is a valid one as it stands: no check of its characters.
            const __m128i name = _mm_srli_si128(first, 1);
            const __m128i inName = _mm_loadu_si128(
                reinterpret_cast<const __m128i*>(LeadingBytes.data() + 16 - (close - 1)));
            const auto wordOf = [](__m128i v) {
                return TagWord{std::uint64_t(_mm_cvtsi128_si64(v)),
                               std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)))};
            };
            word = wordOf(_mm_and_si128(name, inName));
            id = knownTag(word, close - 1);
            if (id == Tag::Other) {
                // Written in lower or mixed case: the same once upper-cased, unless a NUL
                // in the name pads it to a shorter one.
                const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(name, _mm_set1_epi8('a' - 1)),
                                                    _mm_cmplt_epi8(name, _mm_set1_epi8('z' + 1)));
                const __m128i up = _mm_and_si128(
                    _mm_sub_epi8(name, _mm_and_si128(lower, _mm_set1_epi8(0x20))), inName);
                const unsigned filled = unsigned(_mm_movemask_epi8(
                    _mm_andnot_si128(_mm_cmpeq_epi8(up, _mm_setzero_si128()), inName)));
                if (filled == ((1u << (close - 1)) - 1))
                    id = tagOf(wordOf(up));
            }
            if (id != Tag::Other)
                tag = close + 1;
        }
        if (tag == 0) {
            // A tag the reader passes over, or none: the full check.
            tag = ofxtags::shortOpeningTag(p, n, word);
            if (tag <= 0)
                return false;
            id = tagOf(word);
        }
        const __m128i lt = _mm_set1_epi8('<'), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
        qsizetype closeAt = -1;
        const auto stops = [&](__m128i v) {
            return unsigned(_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(v, lt),
                             _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)))));
        };
        // The first block again from the value on, then sixteen bytes at a time.
        for (qsizetype i = 0; i < n; i += 16) {
            unsigned hits = i == 0
                                ? stops(first) & (0xFFFFu << tag)
                                : stops(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
            if (n - i < 16)
                hits &= (1u << (n - i)) - 1;
            for (; hits != 0; hits &= hits - 1) {
                const qsizetype at = i + std::countr_zero(hits);
                if (p[at] == '<') {
                    // A closing tag stays in the piece; an opening one would start another.
                    if (at + 1 >= n || p[at + 1] != '/')
                        return false;
                    if (closeAt < 0)
                        closeAt = at;
                    continue;
                }
                qsizetype terminator = 1;
                if (p[at] == '\r') {
                    // A CR as the last byte read may be half of a CRLF: next() reads on.
                    if (at + 1 >= n)
                        return false;
                    terminator = p[at + 1] == '\n' ? 2 : 1;
                }
                const qsizetype length = indent + at;
                if (length > MaxLine)
                    return false;
                lines_.skip(length, terminator);
                // From the local view: reading line_ back right after storing it stalls.
                const QByteArrayView line = rest.first(length);
                line_ = line;
                pos_ = length;
                piece_.text = line;
                piece_.offset = 0;
                piece_.line = lines_.lineNumber();
                piece_.tagLength = id == Tag::None ? 0 : tag - 2;
                piece_.id = id;
                piece_.valueAt = id == Tag::None ? 0 : indent + tag;
                piece_.closeAt = closeAt < 0 ? -1 : indent + closeAt;
                return true;
            }
        }
#endif
        return false;
    }

    LineReader lines_;
    QBuffer transcoded_;
    QByteArrayView line_;
    qsizetype pos_ = 0;
    Piece piece_;
    bool pushedBack_ = false;
};

namespace {

QByteArrayView trimRight(QByteArrayView v) {
    while (!v.isEmpty() && isBlank(v.back()))
        v.chop(1);
    return v;
}

QByteArrayView trimBoth(QByteArrayView v) {
    v = trimRight(v);
    while (!v.isEmpty() && isBlank(v.front()))
        v = v.sliced(1);
    return v;
}

// The value of the piece's tag: between the tags when the closing one is on the line, else
// what follows the tag (the line is trimmed, so trailing blanks go). A stray closing tag of
// another name ends the value too: OFX text never holds a bare "</".
QByteArrayView rawValue(const Piece& p) {
    const QByteArrayView rest = p.text.sliced(p.valueAt);
    if (p.closeAt < 0)
        return trimRight(rest);
    const qsizetype i = p.closeAt - p.valueAt;
    const qsizetype nameLength = p.tagLength;
    const char* name = p.text.data() + p.valueAt - nameLength - 1;
    // Its own closing tag: the value is what lies between.
    bool own = i + 2 + nameLength < rest.size() && rest[i + 2 + nameLength] == '>';
    for (qsizetype k = 0; own && k < nameLength; ++k)
        own = upper(rest[i + 2 + k]) == upper(name[k]);
    return own ? rest.first(i) : trimRight(rest.first(i));
}

// decodeBankText. Bank text is nearly always ASCII, which is widened straight into the new
// string: one allocation and one pass; anything else takes the general path.
QString decodeText(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return QString();
    QString text(bytes.size(), Qt::Uninitialized);
    if (widenAscii(bytes, reinterpret_cast<char16_t*>(text.data())))
        return text;
    return decodeBankText(bytes);
}

// What QString::trimmed() drops, among ASCII characters.
inline bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Money::parse, with the usual form of an amount ("-123.45") read here first.
std::optional<Money> parseAmount(QByteArrayView raw) {
    const char* p = raw.data();
    qsizetype n = raw.size();
    const bool negative = n > 0 && p[0] == '-';
    if (negative) {
        ++p;
        --n;
    }
    if (n >= 4 && n <= 18 && (p[n - 3] == '.' || p[n - 3] == ',')) {
        // Unsigned, so that the sum of a field that turns out not to be digits wraps harmlessly
        // before it is thrown away; fifteen digits at most never wrap.
        std::uint64_t units = 0;
        bool digits = true;
        for (qsizetype i = 0; i < n - 3; ++i) {
            const unsigned d = unsigned(p[i] - '0');
            digits = digits && d < 10;
            units = units * 10 + d;
        }
        const unsigned tens = unsigned(p[n - 2] - '0'), ones = unsigned(p[n - 1] - '0');
        if (digits && tens < 10 && ones < 10) {
            const auto cents = std::int64_t(units * 100 + tens * 10 + ones);
            return Money::fromCents(negative ? -cents : cents);
        }
    }
    return Money::parse(std::string_view(raw.data(), std::size_t(raw.size())));
}

Money amountValue(const Piece& p) {
    // Both '.' and ',' are decimal separators here, so "1.234,56" holds two and is refused.
    // Amounts are stored with 13 integer digits; a larger one is no amount of a bank.
    constexpr std::int64_t Limit = 1000000000000000; // 10^13 in cents
    const QByteArrayView raw = rawValue(p);
    const auto money = parseAmount(raw);
    if (!money || money->cents() >= Limit || money->cents() <= -Limit)
        throw StatementError::badField(p.line, p.tagName(), decodeBankText(raw));
    return *money;
}

QDate dateValue(const Piece& p) {
    const QByteArrayView raw = trimBoth(rawValue(p));
    QDate date;
    if (raw.size() >= 8) {
        // YYYYMMDD, the eight digits read at once.
        unsigned d[8];
        unsigned notDigit = 0;
        for (int i = 0; i < 8; ++i) {
            d[i] = unsigned(static_cast<unsigned char>(raw[i])) - unsigned('0');
            notDigit |= d[i] > 9 ? 1u : 0u;
        }
        if (notDigit == 0)
            date = civilDate(int(d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3]),
                             int(d[4] * 10 + d[5]), int(d[6] * 10 + d[7]));
    }
    if (!date.isValid())
        throw StatementError::badField(p.line, p.tagName(), decodeBankText(raw));
    return date;
}

int integerValue(const Piece& p) {
    const QByteArrayView raw = trimBoth(rawValue(p));
    bool ok = false;
    const int v = raw.toByteArray().toInt(&ok, 10);
    return ok ? v : 0;
}

QString fitId(const Piece& p) {
    const QByteArrayView whole = rawValue(p);
    // The rule on the bytes, so the id is made once; the bytes cut off are ASCII, so the id is
    // ASCII when the whole value is.
    QByteArrayView raw = whole;
    while (!raw.isEmpty() && isAsciiSpace(raw.front()))
        raw = raw.sliced(1);
    while (!raw.isEmpty() && isAsciiSpace(raw.back()))
        raw.chop(1);
    // Some banks send negative sequence numbers as ids; the dashes are dropped.
    const bool dashes = !raw.isEmpty() && raw.front() == '-';
    if (dashes) {
        while (!raw.isEmpty() && (raw.front() == '-' || isAsciiSpace(raw.front())))
            raw = raw.sliced(1);
        while (!raw.isEmpty() && (raw.back() == '-' || isAsciiSpace(raw.back())))
            raw.chop(1);
    }
    if (raw.isEmpty())
        return QString();
    QString id(raw.size(), Qt::Uninitialized);
    if (widenAscii(raw, reinterpret_cast<char16_t*>(id.data()))) {
        if (dashes)
            id.replace(QLatin1Char('-'), QLatin1Char(' '));
        return id;
    }
    // Accented text trims as text does, Unicode blanks too.
    id = decodeBankText(whole).trimmed();
    if (id.startsWith(QLatin1Char('-')))
        id = id.replace(QLatin1Char('-'), QLatin1Char(' ')).trimmed();
    return id;
}

// Whether `text` holds the bytes as Latin-1 characters, eight at a time.
bool sameLatin1(const QString& text, QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    if (text.size() != n)
        return false;
    const auto* t = reinterpret_cast<const char16_t*>(text.constData());
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
#if defined(__SSE2__)
    if (n >= 8) {
        const auto same8 = [&](qsizetype at) {
            const __m128i wide = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + at)), _mm_setzero_si128());
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at));
            return _mm_movemask_epi8(_mm_cmpeq_epi16(wide, chars)) == 0xFFFF;
        };
        for (qsizetype i = 0; i + 8 <= n; i += 8) {
            if (!same8(i))
                return false;
        }
        return same8(n - 8);
    }
#endif
    for (qsizetype i = 0; i < n; ++i) {
        if (t[i] != b[i])
            return false;
    }
    return true;
}

// Many banks repeat the FITID as the document number: the item's two texts are then one.
QString documentText(const Piece& p, const QString& id) {
    const QByteArrayView raw = rawValue(p);
    if (!raw.isEmpty() && sameLatin1(id, raw) && isAscii(raw))
        return id;
    return decodeText(raw);
}

// MEMO without closing tag whose line carries trailing data: the description ends at line
// position P-2 (1-based, inclusive).
QByteArrayView memoBytes(const Piece& p, int posFinalMemo) {
    if (posFinalMemo > 0 && indexOfNoCase(p.text.sliced(p.valueAt), "</MEMO>") < 0) {
        const qsizetype from = p.valueAt;
        const qsizetype to = qMin<qsizetype>(qsizetype(posFinalMemo) - 2 - p.offset, p.text.size());
        return to > from ? p.text.sliced(from, to - from) : QByteArrayView();
    }
    return rawValue(p);
}

// The encoding a header line names: "ENCODING:USASCII" or encoding="UTF-8" of an XML
// declaration.
QString encodingName(QByteArrayView line) {
    const qsizetype at = indexOfNoCase(line, "ENCODING");
    QByteArrayView rest = trimBoth(line.sliced(at + 8));
    if (!rest.isEmpty() && (rest.front() == ':' || rest.front() == '='))
        rest = trimBoth(rest.sliced(1));
    if (!rest.isEmpty() && (rest.front() == '"' || rest.front() == '\'')) {
        const char quote = rest.front();
        rest = rest.sliced(1);
        const qsizetype end = rest.indexOf(quote);
        if (end >= 0)
            rest = rest.first(end);
    }
    return decodeBankText(rest);
}

// Everything that may follow a transaction ends it, so a transaction with a missing or
// misplaced tag never swallows the next one.
bool endsTransaction(const Piece& p) {
    if (p.id != Tag::None)
        return p.is(Tag::StmtTrn) || p.is(Tag::LedgerBal) || p.is(Tag::AvailBal) ||
               p.is(Tag::BankTranList);
    // The usual closing line, before the search that finds it anywhere in any case.
    constexpr char Usual[] = "</STMTTRN>";
    constexpr std::size_t UsualLength = sizeof Usual - 1;
    return (std::size_t(p.text.size()) >= UsualLength &&
            std::memcmp(p.text.data(), Usual, UsualLength) == 0) ||
           p.has("</STMTTRN>") || p.has("</BANKTRANLIST>");
}

// A tag whose line also closes the transaction: "<MEMO>X</MEMO></STMTTRN>".
bool closesTransaction(const Piece& p) {
    const QByteArrayView closing = p.text.sliced(p.closeAt);
    return indexOfNoCase(closing, "</STMTTRN>") >= 0 ||
           indexOfNoCase(closing, "</BANKTRANLIST>") >= 0;
}

} // namespace

TBankOfxReader::TBankOfxReader(QObject* AOwner) : QObject(AOwner) {}

TBankOfxReader::~TBankOfxReader() {
    LimpaItens();
}

const TOFXItem* TBankOfxReader::Get(int iIndex) const {
    if (iIndex < 0 || iIndex >= Count())
        return nullptr;
    return &FListItems[iIndex];
}

QString TBankOfxReader::typeValue(const Piece& p) {
    const QByteArrayView raw = rawValue(p);
    for (const auto& [bytes, known] : FTypes) {
        if (bytes.size() == raw.size() &&
            (raw.isEmpty() ||
             std::memcmp(bytes.constData(), raw.data(), std::size_t(raw.size())) == 0))
            return known;
    }
    // The standard's types are literals: items copy them without touching a reference count.
    static const QString Standard[] = {
        QStringLiteral("CREDIT"),    QStringLiteral("DEBIT"),     QStringLiteral("INT"),
        QStringLiteral("DIV"),       QStringLiteral("FEE"),       QStringLiteral("SRVCHG"),
        QStringLiteral("DEP"),       QStringLiteral("ATM"),       QStringLiteral("POS"),
        QStringLiteral("XFER"),      QStringLiteral("CHECK"),     QStringLiteral("PAYMENT"),
        QStringLiteral("CASH"),      QStringLiteral("DIRECTDEP"), QStringLiteral("DIRECTDEBIT"),
        QStringLiteral("REPEATPMT"), QStringLiteral("OTHER"),     QStringLiteral("HOLD")};
    QString value;
    for (const QString& known : Standard) {
        if (known.size() == raw.size() && QLatin1StringView(raw) == known)
            value = known;
    }
    if (value.isNull())
        value = decodeBankText(raw);
    if (FTypes.size() < 16 && isAscii(raw))
        FTypes.emplace_back(raw.toByteArray(), value);
    return value;
}

// Statements repeat their descriptions (fees, transfers, the same payer); a repeated ASCII one
// is shared with the item that had it last, as copies of a QString share their text.
QString TBankOfxReader::memoText(QByteArrayView bytes) {
    if (bytes.isEmpty() || bytes.size() > 80)
        return decodeText(bytes);
    // The first and last eight bytes and the length tell the usual descriptions apart. Each
    // hash has two slots, the last used first, so two descriptions that alternate share their
    // texts even when their hashes meet.
    const qsizetype n = bytes.size();
    std::uint64_t head = 0, tail = 0;
    if (n >= 8) {
        std::memcpy(&head, bytes.data(), 8);
        std::memcpy(&tail, bytes.data() + n - 8, 8);
    } else {
        std::memcpy(&head, bytes.data(), std::size_t(n));
    }
    std::uint64_t hash = head * 0x9E3779B97F4A7C15ull ^ (tail + std::uint64_t(n));
    hash = (hash ^ (hash >> 31)) * 0xC2B2AE3D27D4EB4Full;
    QString* pair = &FMemos[std::size_t(hash >> 59) * 2];
    if (sameLatin1(pair[0], bytes))
        return pair[0];
    if (sameLatin1(pair[1], bytes)) {
        pair[0].swap(pair[1]);
        return pair[0];
    }
    QString text = decodeText(bytes);
    if (text.size() == n) { // ASCII: the compare above holds for it
        pair[1].swap(pair[0]);
        pair[0] = text;
    }
    return text;
}

TOFXItem& TBankOfxReader::ItemList::add() {
    if (size_ == qsizetype(blocks_.size()) * BlockSize)
        blocks_.push_back(std::make_unique_for_overwrite<Block>());
    TOFXItem* item = new (blocks_.back()->item(size_ % BlockSize)) TOFXItem();
    ++size_;
    return *item;
}

void TBankOfxReader::ItemList::clear() {
    for (qsizetype i = 0; i < size_; ++i)
        blocks_[std::size_t(i / BlockSize)]->item(i % BlockSize)->~TOFXItem();
    blocks_.clear();
    size_ = 0;
}

TOFXItem* TBankOfxReader::NovoItem() {
    return &FListItems.add();
}

void TBankOfxReader::LimpaItens() {
    FListItems.clear();
}

int TBankOfxReader::StrPos(const QString& iString, const QString& fString, int nOcorr) {
    if (iString.isEmpty() || nOcorr <= 0)
        return 0;
    int found = 0;
    for (qsizetype i = 0; i + iString.size() <= fString.size(); ++i) {
        if (QStringView(fString).sliced(i, iString.size()) == iString && ++found == nOcorr)
            return int(i + 1);
    }
    return 0;
}

QString TBankOfxReader::FormataString(const QString& fFormato, const QString& fString) {
    if (!fFormato.contains(QLatin1String("UTF"), Qt::CaseInsensitive))
        return fString;
    const auto bytes = toAnsi(fString);
    if (!bytes || isAscii(*bytes) || !isValidUtf8(*bytes))
        return fString;
    return QString::fromUtf8(*bytes);
}

bool TBankOfxReader::Process(const QString& Formato, int PosFinalMemo) {
    LimpaItens();
    QFile file(FOFXFile);
    // A pipe, device or folder is no statement file (and opening a pipe would wait).
    if (FOFXFile.isEmpty() || !QFileInfo(FOFXFile).isFile() || !file.open(QIODevice::ReadOnly)) {
        FBankID = 0;
        FAccountID.clear();
        FAccountType.clear();
        FFormatLing.clear();
        FFinalBalance = FInitialBalance = Money();
        return false;
    }
    return run(file, Formato, PosFinalMemo);
}

bool TBankOfxReader::Process(QIODevice& device, const QString& Formato, int PosFinalMemo) {
    LimpaItens();
    return run(device, Formato, PosFinalMemo);
}

bool TBankOfxReader::run(QIODevice& device, const QString& Formato, int PosFinalMemo) {
    LimpaItens();
    FStatements.clear();
    FBankID = 0;
    FAccountID.clear();
    FAccountType.clear();
    FFormatLing.clear();
    FFinalBalance = FInitialBalance = Money();

    const qsizetype maskC = Formato.indexOf(QLatin1Char('C'), 0, Qt::CaseInsensitive);
    const qsizetype maskD = Formato.indexOf(QLatin1Char('D'), 0, Qt::CaseInsensitive);

    FMemos.assign(64, QString()); // two for each value of the hash's top five bits
    const bool ended = endsTheMessage(device);
    OfxPieces in(device);
    // The items' amounts summed as each one is complete, with the range of the partial sums,
    // so the opening balance needs no second pass over the list unless it may overflow.
    __int128 sum = 0, least = 0, most = 0;
    bool inside = false;
    while (const Piece* p = in.next()) {
        // Only the header names the encoding; a MEMO saying "encoding" must not change it.
        if (!inside && p->has("ENCODING"))
            FFormatLing = encodingName(p->text);
        if (p->is(Tag::Ofx))
            inside = true;
        if (!inside || p->id == Tag::None)
            continue;

        if (p->is(Tag::BankId)) {
            FBankID = integerValue(*p);
        } else if (p->is(Tag::AcctId)) {
            QString value = decodeBankText(rawValue(*p)).trimmed();
            if (maskC >= 0 || maskD >= 0) {
                const qsizetype c = maskC >= 0 ? maskC : 0;
                if (maskD > c)
                    value = value.mid(c, maskD - c) + QLatin1Char('-') + value.mid(maskD);
                else
                    value = value.mid(c);
            }
            FAccountID = value;
            // Each account named starts a statement of its own.
            FStatements.push_back({FBankID, FAccountID, QString()});
        } else if (p->is(Tag::AcctType)) {
            FAccountType = decodeBankText(rawValue(*p));
            if (!FStatements.empty())
                FStatements.back().AccountType = FAccountType;
        } else if (p->is(Tag::Ledger)) {
            FFinalBalance = amountValue(*p);
        } else if (p->is(Tag::LedgerBal)) {
            readLedgerBalance(in);
        } else if (p->is(Tag::StmtTrn)) {
            if (FStatements.empty())
                FStatements.push_back({FBankID, QString(), QString()});
            else if (FStatements.back().BankID == 0)
                FStatements.back().BankID = FBankID;
            readTransaction(in, p->line, PosFinalMemo,
                            ofxTransactionForm(FBankID) == OfxTransactionForm::FixedOrder);
            sum += FListItems[FListItems.size() - 1].Value.cents();
            least = std::min(least, sum);
            most = std::max(most, sum);
        }
    }
    // A file cut short (a transfer that broke off, a disk that filled) still reads as a
    // statement of the transactions before the cut: without the message's end it is refused.
    if (inside && !ended && FListItems.size() > 0)
        throw StatementError::invalidStructure(in.lineNumber());
    // From the items, so an amount written twice in one transaction counts once. The balance
    // less every partial sum fits, so no step of the subtraction overflows.
    const __int128 balance = FFinalBalance.cents();
    if (balance - most >= INT64_MIN && balance - least <= INT64_MAX) {
        FInitialBalance = Money::fromCents(std::int64_t(balance - sum));
        return inside;
    }
    // Otherwise again item by item, to name the amount where it does not fit.
    FInitialBalance = FFinalBalance;
    for (qsizetype i = 0; i < FListItems.size(); ++i) {
        const TOFXItem& item = FListItems[i];
        if (!addMoney(FInitialBalance, -item.Value))
            throw StatementError::badField(0, QStringLiteral("TRNAMT"), item.Value.toString());
    }
    return inside;
}

// The balance is informative only: an empty BALAMT leaves it as it was.
void TBankOfxReader::readLedgerBalance(OfxPieces& in) {
    const Piece* p = in.next();
    if (p == nullptr)
        return;
    if (!p->is(Tag::BalAmt)) {
        in.unread();
        return;
    }
    if (!trimBoth(rawValue(*p)).isEmpty())
        FFinalBalance = amountValue(*p);
    p = in.next();
    if (p != nullptr && !p->is(Tag::DtAsOf))
        in.unread();
}

// A transaction is read by its tags. In the fixed-order form the standard's order is what the
// bank should write, and a file in that order reads as a walk in that order would; but some
// banks of that form write the same tags in another order (FITID first), which a walk would
// leave without type, date and amount. What differs between the forms is the document: in the
// fixed order a REFNUM wins over a CHECKNUM, in the tag-driven form the later of the two does.
void TBankOfxReader::readTransaction(OfxPieces& in, std::int64_t line, int PosFinalMemo,
                                     bool fixedOrder) {
    TOFXItem* item = NovoItem();
    item->Statement = int(FStatements.size()) - 1;
    bool haveRefNum = false;
    bool haveAmount = false;
    // A transaction without a date or an amount is refused like one whose value is empty: it
    // must not be dropped or posted as 0.00 while the rest goes in.
    const auto complete = [&] {
        if (!item->MovDate.isValid())
            throw StatementError::badField(line, QStringLiteral("DTPOSTED"), QString());
        if (!haveAmount)
            throw StatementError::badField(line, QStringLiteral("TRNAMT"), QString());
    };
    while (const Piece* p = in.next()) {
        if (p->id == Tag::None) {
            // A closing tag or stray text; "</STMTTRN>" ends the transaction.
            if (endsTransaction(*p))
                return complete();
            continue;
        }
        switch (p->id) {
        case Tag::TrnType:
            item->MovType = typeValue(*p);
            break;
        case Tag::DtPosted:
            item->MovDate = dateValue(*p);
            break;
        case Tag::TrnAmt:
            item->Value = amountValue(*p);
            haveAmount = true;
            break;
        case Tag::FitId:
            item->ID = fitId(*p);
            break;
        case Tag::CheckNum:
            if (!(fixedOrder && haveRefNum))
                item->Document = documentText(*p, item->ID);
            break;
        case Tag::RefNum:
            item->Document = documentText(*p, item->ID);
            haveRefNum = true;
            break;
        case Tag::Memo:
            item->Desc = memoText(memoBytes(*p, PosFinalMemo));
            break;
        case Tag::DtUser:
        case Tag::Name:
        case Tag::PayeeId:
        case Tag::Other:
        // The account a transfer goes to (BANKACCTTO) is not the statement's.
        case Tag::BankId:
        case Tag::AcctId:
        case Tag::AcctType:
            break;
        default:
            // The next transaction, the end of the list or a tag of the statement itself.
            in.unread();
            return complete();
        }
        if (p->closeAt >= 0 && closesTransaction(*p))
            return complete();
    }
    complete();
}

} // namespace korva::import
