#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace korva::db {

// How a cell holds its value. Integers, amounts, dates, date-times of a fixed offset and flags
// sit in the cell itself; texts
// are kept as UTF-8 in an arena of the store and every other value in a pool of variants, so
// that reading a row builds no QVariant and allocates nothing of its own.
enum class CellKind : std::uint8_t { Null, Integer, Float, Date, Boolean, Text, DateTime, Boxed };

struct Cell {
    static constexpr std::uint32_t NoSlot = 0xFFFFFFFFu;

    union {
        qint64 i;
        double d;
        const char* text; // a length (4 bytes) then the UTF-8 bytes, in the store's text arena
    };
    // The slot of a boxed value. It stays with its cell when the value changes kind, so a
    // column read row after row into the same cells (a forward-only scan) reuses it.
    std::uint32_t slot = NoSlot;
    CellKind kind = CellKind::Null;
    // A date-time's offset from UTC in minutes; `i` holds its instant in ms since 1970 UTC.
    std::int16_t zoneMinutes = 0;

    Cell() : i(0) {}
};
static_assert(sizeof(Cell) == 16);

// Arrays of `Size` elements of T kept per thread for reuse, at most `Keep` of them: fresh pages
// cost more than the reading that fills them. What a taken array holds is unspecified.
template <typename T, std::size_t Size, std::size_t Keep> struct SparePool {
    static std::vector<std::unique_ptr<T[]>>& arrays() {
        thread_local std::vector<std::unique_ptr<T[]>> kept;
        return kept;
    }
    static std::unique_ptr<T[]> take() {
        auto& kept = arrays();
        if (kept.empty())
            return std::make_unique_for_overwrite<T[]>(Size);
        auto a = std::move(kept.back());
        kept.pop_back();
        return a;
    }
    static void give(std::unique_ptr<T[]> a) {
        if (arrays().size() < Keep)
            arrays().push_back(std::move(a));
    }
};

// The values of a buffered result, in fixed blocks: rows are appended without moving the rows
// already read, and a row never spans two blocks. A cell is addressed by the offset of its row
// plus its column.
class CellStore {
public:
    CellStore() = default;
    CellStore(const CellStore&) = delete;
    CellStore& operator=(const CellStore&) = delete;
    ~CellStore() { clear(); }

    // Reserves `width` null cells and gives the offset of the first.
    std::size_t allocate(std::size_t width) {
        const std::size_t block = std::max(kBlockCells, width);
        if (blocks_.empty() || used_ + width > blockSize_) {
            blocks_.push_back(block == kBlockCells ? reuse() : std::make_unique<Cell[]>(block));
            blockSize_ = block;
            used_ = 0;
            base_ = (blocks_.size() - 1) * kStride;
        }
        const std::size_t offset = base_ + used_;
        std::fill_n(blocks_.back().get() + used_, width, Cell());
        used_ += width;
        return offset;
    }
    // Gives back the cells of the last allocation (a fetch that found no row).
    void release(std::size_t width) { used_ -= width; }
    void clear() {
        if (blockSize_ == kBlockCells) {
            for (auto& b : blocks_)
                recycle(std::move(b));
        }
        blocks_.clear();
        texts_.clear();
        boxes_.clear();
        used_ = blockSize_ = base_ = 0;
    }
    // Forgets every text stored so far; for a store that holds a single row refilled again and
    // again, whose texts would otherwise pile up.
    void rewindTexts() { texts_.rewind(); }

    const Cell& at(std::size_t offset) const { return blocks_[offset / kStride][offset % kStride]; }
    static QByteArrayView textBytes(const Cell& c) {
        std::uint32_t n;
        std::memcpy(&n, c.text, sizeof n);
        return QByteArrayView(c.text + sizeof n, qsizetype(n));
    }
    static QString text(const Cell& c) { return QString::fromUtf8(textBytes(c)); }
    static QDateTime dateTime(const Cell& c) {
        return QDateTime::fromMSecsSinceEpoch(c.i, Qt::OffsetFromUTC, c.zoneMinutes * 60);
    }
    const QVariant& boxed(const Cell& c) const { return boxes_[c.slot]; }

    void setNull(std::size_t offset) { cell(offset).kind = CellKind::Null; }
    void setInteger(std::size_t offset, qint64 v) {
        Cell& c = cell(offset);
        c.i = v;
        c.kind = CellKind::Integer;
    }
    void setFloat(std::size_t offset, double v) {
        Cell& c = cell(offset);
        c.d = v;
        c.kind = CellKind::Float;
    }
    // A valid date; an invalid one is boxed, so that it reads back as it was set.
    void setDate(std::size_t offset, QDate v) {
        if (!v.isValid()) {
            setBoxed(offset, QVariant(v));
            return;
        }
        Cell& c = cell(offset);
        c.i = v.toJulianDay();
        c.kind = CellKind::Date;
    }
    // A valid date-time of a fixed offset (UTC or one of whole minutes) sits in the cell; any
    // other is boxed, so that it reads back as it was set.
    void setDateTime(std::size_t offset, const QDateTime& v) {
        const Qt::TimeSpec kind = v.timeSpec();
        const int zone = kind == Qt::OffsetFromUTC ? v.offsetFromUtc() : 0;
        if (!v.isValid() || (kind != Qt::UTC && kind != Qt::OffsetFromUTC) || zone % 60 != 0) {
            setBoxed(offset, QVariant(v));
            return;
        }
        Cell& c = cell(offset);
        c.i = v.toMSecsSinceEpoch();
        c.zoneMinutes = static_cast<std::int16_t>(zone / 60);
        c.kind = CellKind::DateTime;
    }
    void setBoolean(std::size_t offset, bool v) {
        Cell& c = cell(offset);
        c.i = v ? 1 : 0;
        c.kind = CellKind::Boolean;
    }
    void setText(std::size_t offset, QByteArrayView utf8) {
        Cell& c = cell(offset);
        c.text = texts_.store(utf8);
        c.kind = CellKind::Text;
    }
    void setText(std::size_t offset, const QString& v) {
        setText(offset, QByteArrayView(v.toUtf8()));
    }
    void setBoxed(std::size_t offset, QVariant v) {
        Cell& c = cell(offset);
        if (c.slot == Cell::NoSlot) {
            c.slot = static_cast<std::uint32_t>(boxes_.size());
            boxes_.emplace_back();
        }
        boxes_[c.slot] = std::move(v);
        c.kind = CellKind::Boxed;
    }

    // Any value, kept as the variant type it came in: an invalid or null variant is null.
    void set(std::size_t offset, const QVariant& v) {
        if (!v.isValid() || v.isNull()) {
            setNull(offset);
            return;
        }
        switch (v.typeId()) {
        case QMetaType::LongLong:
            setInteger(offset, *static_cast<const qlonglong*>(v.constData()));
            return;
        case QMetaType::Double:
            setFloat(offset, *static_cast<const double*>(v.constData()));
            return;
        case QMetaType::QDate:
            setDate(offset, *static_cast<const QDate*>(v.constData()));
            return;
        case QMetaType::Bool:
            setBoolean(offset, *static_cast<const bool*>(v.constData()));
            return;
        case QMetaType::QString:
            setText(offset, *static_cast<const QString*>(v.constData()));
            return;
        case QMetaType::QDateTime:
            setDateTime(offset, *static_cast<const QDateTime*>(v.constData()));
            return;
        default:
            setBoxed(offset, v);
        }
    }

    QVariant get(std::size_t offset) const {
        const Cell& c = at(offset);
        if (c.kind == CellKind::Boxed)
            return boxes_[c.slot];
        return valueOf(c);
    }
    // The value of a cell that is not boxed.
    static QVariant valueOf(const Cell& c) {
        switch (c.kind) {
        case CellKind::Null:
            return {};
        case CellKind::Integer:
            return QVariant(static_cast<qlonglong>(c.i));
        case CellKind::Float:
            return QVariant(c.d);
        case CellKind::Date:
            return QVariant(QDate::fromJulianDay(c.i));
        case CellKind::Boolean:
            return QVariant(c.i != 0);
        case CellKind::Text:
            return QVariant(text(c));
        case CellKind::DateTime:
            return QVariant(dateTime(c));
        case CellKind::Boxed:
            break;
        }
        return {};
    }

private:
    Cell& cell(std::size_t offset) { return blocks_[offset / kStride][offset % kStride]; }

    static constexpr std::size_t kBlockCells = 8192;
    using Block = std::unique_ptr<Cell[]>;
    // Blocks of closed results wait here for the next open: a large result read again (a list
    // refreshed) then costs no fresh pages. At most 8 MB wait, per thread.
    using SpareBlocks = SparePool<Cell, kBlockCells, 64>;
    static Block reuse() { return SpareBlocks::take(); }
    static void recycle(Block block) { SpareBlocks::give(std::move(block)); }
    // Offsets encode block and position; no row is wider than this many columns.
    static constexpr std::size_t kStride = std::size_t(1) << 32;
    std::vector<Block> blocks_;
    // Texts, each a 4-byte length and its bytes, in chunks that never move.
    class TextArena {
    public:
        const char* store(QByteArrayView bytes) {
            const std::uint32_t n = static_cast<std::uint32_t>(bytes.size());
            const std::size_t need = sizeof n + n;
            if (chunks_.empty() || used_ + need > chunks_.back().size) {
                const std::size_t size = std::max(kChunk, need);
                chunks_.push_back(
                    {size == kChunk ? takeChunk() : std::make_unique<char[]>(size), size});
                used_ = 0;
            }
            char* at = chunks_.back().bytes.get() + used_;
            std::memcpy(at, &n, sizeof n);
            if (n != 0)
                std::memcpy(at + sizeof n, bytes.data(), n);
            used_ += (need + 7) & ~std::size_t(7);
            return at;
        }
        // Keeps the first chunk for the next texts.
        void rewind() {
            while (chunks_.size() > 1) {
                giveChunk(std::move(chunks_.back()));
                chunks_.pop_back();
            }
            used_ = 0;
        }
        void clear() {
            for (auto& c : chunks_)
                giveChunk(std::move(c));
            chunks_.clear();
            used_ = 0;
        }
        TextArena() = default;
        TextArena(const TextArena&) = delete;
        TextArena& operator=(const TextArena&) = delete;
        ~TextArena() { clear(); }

    private:
        static constexpr std::size_t kChunk = 256 * 1024;
        struct Chunk {
            std::unique_ptr<char[]> bytes;
            std::size_t size;
        };
        // Like the cell blocks, at most 16 MB of chunks wait for the next result, per thread.
        using SpareChunks = SparePool<char, kChunk, 64>;
        static std::unique_ptr<char[]> takeChunk() { return SpareChunks::take(); }
        static void giveChunk(Chunk c) {
            if (c.size == kChunk)
                SpareChunks::give(std::move(c.bytes));
        }
        std::vector<Chunk> chunks_;
        std::size_t used_ = 0;
    };
    TextArena texts_;
    std::vector<QVariant> boxes_;
    std::size_t used_ = 0;
    std::size_t blockSize_ = 0;
    std::size_t base_ = 0;
};

} // namespace korva::db
