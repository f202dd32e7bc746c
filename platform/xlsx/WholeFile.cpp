/*
 * Checks a finished zip archive by reading it back. The directory near the end of the file is read
 * first and gives one Entry per part; each Entry then leads to its local header and data, which
 * are unpacked in memory and compared with the recorded size and CRC. XML parts must also reach
 * their end. The first mismatch stops the check with false.
 */
#include "platform/xlsx/WholeFile.h"

#include <QFile>
#include <QXmlStreamReader>
#include <cstring>
#include <zlib.h>

namespace korva::xlsx {

namespace {

// A view over memory it does not own, so the mapping or buffer behind it must outlive it. le and
// at do no bounds check of their own: a call to has must cover the range first.
class Bytes {
public:
    Bytes(const uchar* data, qint64 size) : data_(data), size_(size) {}
    // A 64-bit offset from the file may turn negative when cast to qint64; the sign tests reject
    // it.
    bool has(qint64 at, qint64 n) const { return at >= 0 && n >= 0 && at + n <= size_; }
    quint64 le(qint64 at, int n) const {
        quint64 v = 0;
        // Zip numbers are little-endian, so the highest byte is taken first: bytes 50 4B with n =
        // 2 give 0x4B50.
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | data_[at + i];
        return v;
    }
    const uchar* at(qint64 offset) const { return data_ + offset; }
    qint64 size() const { return size_; }

private:
    const uchar* data_;
    qint64 size_;
};

struct Entry {
    QByteArray name;
    int method = 0;
    quint32 crc = 0;
    quint64 packed = 0, size = 0, local = 0;
};

// The archive's directory, zip64 records included; empty when it cannot be read.
bool readDirectory(const Bytes& b, std::vector<Entry>& entries) {
    qint64 end = -1;
    // The end record is 22 bytes plus an archive comment of up to 65,535, so its signature is
    // sought backwards over that span. With no comment it is found on the first step, at size -
    // 22.
    for (qint64 i = b.size() - 22; i >= 0 && i >= b.size() - 22 - 65535; --i)
        if (b.le(i, 4) == 0x06054b50) {
            end = i;
            break;
        }
    if (end < 0)
        return false;
    quint64 count = b.le(end + 10, 2);
    quint64 dirSize = b.le(end + 12, 4);
    quint64 dirAt = b.le(end + 16, 4);
    // A field filled with ones means the real value did not fit and stands in the zip64 record.
    // The 20-byte locator just before the end record holds that record's position at offset 8.
    if (count == 0xFFFF || dirSize == 0xFFFFFFFF || dirAt == 0xFFFFFFFF) {
        const qint64 locator = end - 20;
        if (!b.has(locator, 20) || b.le(locator, 4) != 0x07064b50)
            return false;
        const qint64 record = static_cast<qint64>(b.le(locator + 8, 8));
        if (!b.has(record, 56) || b.le(record, 4) != 0x06064b50)
            return false;
        count = b.le(record + 32, 8);
        dirSize = b.le(record + 40, 8);
        dirAt = b.le(record + 48, 8);
    }
    qint64 p = static_cast<qint64>(dirAt);
    if (!b.has(p, static_cast<qint64>(dirSize)))
        return false;
    for (quint64 n = 0; n < count; ++n) {
        if (!b.has(p, 46) || b.le(p, 4) != 0x02014b50)
            return false;
        Entry e;
        e.method = static_cast<int>(b.le(p + 10, 2));
        e.crc = static_cast<quint32>(b.le(p + 16, 4));
        e.packed = b.le(p + 20, 4);
        e.size = b.le(p + 24, 4);
        const qint64 nameLength = static_cast<qint64>(b.le(p + 28, 2));
        const qint64 extraLength = static_cast<qint64>(b.le(p + 30, 2));
        const qint64 commentLength = static_cast<qint64>(b.le(p + 32, 2));
        e.local = b.le(p + 42, 4);
        if (!b.has(p + 46, nameLength + extraLength + commentLength))
            return false;
        e.name = QByteArray(reinterpret_cast<const char*>(b.at(p + 46)), nameLength);
        // Sizes and offsets too large for the record sit in its zip64 field, in this order.
        qint64 x = p + 46 + nameLength;
        const qint64 xEnd = x + extraLength;
        while (x + 4 <= xEnd) {
            const quint64 id = b.le(x, 2);
            const qint64 length = static_cast<qint64>(b.le(x + 2, 2));
            if (id == 0x0001) {
                qint64 f = x + 4;
                // Only the values that overflowed are present, so f moves on only after one is
                // taken. If just the local offset is 0xFFFFFFFF, it is read from the first 8
                // bytes.
                for (quint64* v : {&e.size, &e.packed, &e.local})
                    if (*v == 0xFFFFFFFF && f + 8 <= x + 4 + length) {
                        *v = b.le(f, 8);
                        f += 8;
                    }
            }
            x += 4 + length;
        }
        entries.push_back(e);
        p += 46 + nameLength + extraLength + commentLength;
    }
    // A directory without entries counts as unreadable, so an empty archive is not a whole
    // workbook.
    return !entries.empty();
}

constexpr quint64 kParsedWhole = 1 << 20;

// Whether an XML text whose start is `head` and end is `tail` ends with its root's end tag.
bool endsWithItsRoot(const QByteArray& head, const QByteArray& tail) {
    qsizetype at = 0;
    for (;;) {
        // Declarations and comments before the root start with "<?" or "<!" and are stepped over.
        // From "<?xml ...?><worksheet xmlns=...>" the root is "worksheet", and the tail must then
        // end with "</worksheet>", trailing white space aside.
        at = head.indexOf('<', at);
        if (at < 0 || at + 1 >= head.size())
            return false;
        if (head[at + 1] != '?' && head[at + 1] != '!')
            break;
        ++at;
    }
    qsizetype end = at + 1;
    while (end < head.size() && head[end] != ' ' && head[end] != '>' && head[end] != '/' &&
           head[end] != '\n' && head[end] != '\r' && head[end] != '\t')
        ++end;
    const QByteArray root = head.mid(at + 1, end - at - 1);
    return !root.isEmpty() && tail.trimmed().endsWith("</" + root + ">");
}

// Inflates one part, checking its size and checksum and, for XML, that it is well formed.
bool checkEntry(const Bytes& b, const Entry& e) {
    const qint64 local = static_cast<qint64>(e.local);
    if (!b.has(local, 30) || b.le(local, 4) != 0x04034b50)
        return false;
    // The local header has its own name and extra lengths, which may differ from the directory's,
    // so the data's start is worked out from these.
    const qint64 data = local + 30 + static_cast<qint64>(b.le(local + 26, 2)) +
                        static_cast<qint64>(b.le(local + 28, 2));
    if (!b.has(data, static_cast<qint64>(e.packed)))
        return false;
    const bool xml = e.name.endsWith(".xml") || e.name.endsWith(".rels");
    // Small parts are parsed whole. A large part (a sheet's rows) is cut short only at its end,
    // where the writer's temporary file stopped taking writes: it must end with its root's end
    // tag. Parsing it whole would cost as much as writing it.
    const bool parse = xml && e.size <= kParsedWhole;
    QXmlStreamReader reader;
    bool documentEnded = false;
    QByteArray head, tail;
    const auto feed = [&](const char* bytes, qint64 n) {
        if (!xml || n <= 0)
            return true;
        if (!parse) {
            // The head keeps the first 1,024 bytes, for the root's name. The tail falls back to
            // its last 1,024 whenever it passes 4,096, so a full 65,536-byte block leaves only its
            // end.
            if (head.size() < 1024)
                head.append(bytes, std::min<qint64>(n, 1024 - head.size()));
            tail.append(bytes, n);
            if (tail.size() > 4096)
                tail = tail.right(1024);
            return true;
        }
        reader.addData(QByteArray(bytes, n));
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::EndDocument)
                documentEnded = true;
        }
        // Running out of input between blocks is reported as a premature end, from which the
        // reader resumes after the next addData. Other errors are final. A text that really stops
        // early is caught at the end, since documentEnded stays false.
        return !reader.hasError() ||
               reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    };
    uLong crc = crc32(0L, Z_NULL, 0);
    quint64 produced = 0;
    if (e.method == 0) {
        if (e.packed != e.size)
            return false;
        const char* p = reinterpret_cast<const char*>(b.at(data));
        crc = crc32_z(crc, b.at(data), static_cast<z_size_t>(e.size));
        produced = e.size;
        if (!feed(p, static_cast<qint64>(e.size)))
            return false;
    } else if (e.method == 8) {
        z_stream z{};
        // Negative window bits select raw deflate, the form zip uses, without zlib's header and
        // trailer.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return false;
        // Frees the inflate state on each return below, early ones included.
        struct End {
            z_stream& z;
            ~End() { inflateEnd(&z); }
        } end{z};
        z.next_in = const_cast<Bytef*>(b.at(data));
        z.avail_in = static_cast<uInt>(e.packed); // the parts of a workbook stay below 4 GB
        char out[1 << 16];
        int status = Z_OK;
        // The data is unpacked in blocks of 65,536 bytes, so a large part is never held whole;
        // only Z_STREAM_END leaves the loop normally.
        while (status != Z_STREAM_END) {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            status = inflate(&z, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END)
                return false;
            const qint64 n = static_cast<qint64>(sizeof out - z.avail_out);
            crc = crc32_z(crc, reinterpret_cast<const Bytef*>(out), static_cast<z_size_t>(n));
            produced += static_cast<quint64>(n);
            if (!feed(out, n))
                return false;
            if (status == Z_OK && n == 0 && z.avail_in == 0)
                return false; // the data ended before the stream did
        }
    } else {
        return false;
    }
    if (produced != e.size || static_cast<quint32>(crc) != e.crc)
        return false;
    if (xml && !parse)
        return endsWithItsRoot(head, tail);
    return !xml || (documentEnded && !reader.hasError());
}

} // namespace

bool isWholeWorkbook(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 22)
        return false;
    const uchar* data = file.map(0, file.size());
    // Declared outside the branch because data points into it when the file cannot be mapped; it
    // has to live until the last entry is checked.
    QByteArray read;
    if (!data) {
        read = file.readAll();
        data = reinterpret_cast<const uchar*>(read.constData());
    }
    const Bytes bytes(data, file.size());
    std::vector<Entry> entries;
    if (!readDirectory(bytes, entries))
        return false;
    for (const Entry& e : entries)
        if (!checkEntry(bytes, e))
            return false;
    return true;
}

} // namespace korva::xlsx
