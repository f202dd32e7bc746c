#include "import/LineReader.h"

#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if KORVA_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace korva::import {

namespace {
constexpr qsizetype ChunkSize = 256 * 1024;

// Index of the first CR or LF among the n bytes at p, or n. Lines are short, so one pass for
// both bytes, sixteen at a time, beats a library search for each; it may read up to fifteen
// bytes past the n, which the buffer's slack allows.
qsizetype firstTerminator(const char* p, qsizetype n) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (qsizetype i = 0; i < n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned hits =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
        if (hits != 0)
            return std::min(n, i + std::countr_zero(hits));
    }
    return n;
#else
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] == '\n' || p[i] == '\r')
            return i;
    return n;
#endif
}
} // namespace

LineReader::LineReader(qsizetype maxLine) : maxLine_(maxLine) {}

bool LineReader::open(const QString& path) {
    file_.close();
    file_.setFileName(path);
    // Only a file: opening a pipe waits for a writer, a device or folder never ends.
    if (!QFileInfo(path).isFile() || !file_.open(QIODevice::ReadOnly))
        return false;
    attach(&file_);
    return true;
}

void LineReader::allocate(qsizetype capacity) {
    auto bigger = std::make_unique<char[]>(static_cast<std::size_t>(capacity + ReadableAfterLine));
    if (buffer_ != nullptr)
        std::memcpy(bigger.get(), buffer_.get(), static_cast<std::size_t>(end_));
    unguard();
    buffer_ = std::move(bigger);
    capacity_ = capacity;
}

#if KORVA_ASAN
// The promise of next(): the slack after a line is readable, nothing past it is.
void LineReader::guardSlack(const char* lineEnd) {
    const char* from = lineEnd + ReadableAfterLine;
    const char* end = buffer_.get() + capacity_ + ReadableAfterLine;
    if (from < end)
        ASAN_POISON_MEMORY_REGION(from, static_cast<std::size_t>(end - from));
}

void LineReader::unguard() {
    if (buffer_ != nullptr)
        ASAN_UNPOISON_MEMORY_REGION(buffer_.get(),
                                    static_cast<std::size_t>(capacity_ + ReadableAfterLine));
}
#endif

void LineReader::attach(QIODevice* device) {
    device_ = device;
    unguard();
    if (capacity_ != ChunkSize) {
        buffer_.reset();
        allocate(ChunkSize);
    }
    std::memset(buffer_.get(), 0, static_cast<std::size_t>(capacity_ + ReadableAfterLine));
    begin_ = end_ = 0;
    eof_ = false;
    skipRest_ = false;
    lineNumber_ = 0;
}

// Moves the unread tail to the front and reads more; false when nothing more came.
bool LineReader::fill() {
    if (eof_ || device_ == nullptr)
        return false;
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_,
                     static_cast<std::size_t>(end_ - begin_));
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == capacity())
        allocate(capacity() * 2);
    const qint64 got = device_->read(buffer_.get() + end_, static_cast<qint64>(capacity() - end_));
    if (got <= 0) {
        eof_ = true;
        return false;
    }
    end_ += got;
    return true;
}

// Drops what is left of an overlong line, up to and including its terminator.
void LineReader::skipRestOfLine() {
    skipRest_ = false;
    for (;;) {
        for (qsizetype i = begin_; i < end_; ++i) {
            const char c = buffer_[static_cast<std::size_t>(i)];
            if (c == '\n' || c == '\r') {
                begin_ = i + 1;
                if (c == '\r') {
                    if (begin_ == end_)
                        fill();
                    if (begin_ < end_ && buffer_[static_cast<std::size_t>(begin_)] == '\n')
                        ++begin_;
                }
                return;
            }
        }
        begin_ = end_;
        if (!fill())
            return;
    }
}

void LineReader::deliver(QByteArrayView& line, const char* start, qsizetype length) {
    overlong_ = length > maxLine_;
    line = QByteArrayView(start, overlong_ ? maxLine_ : length);
    ++lineNumber_;
    guardSlack(line.data() + line.size());
}

bool LineReader::next(QByteArrayView& line) {
    unguard();
    overlong_ = false;
    if (skipRest_)
        skipRestOfLine();
    qsizetype scanned = 0; // bytes after begin_ already known to hold no terminator
    for (;;) {
        const char* base = buffer_.get() + begin_;
        const qsizetype avail = end_ - begin_;
        const qsizetype at = scanned + firstTerminator(base + scanned, avail - scanned);
        if (at < avail && base[at] == '\r') {
            // A CR as the last byte read may be the first half of a CRLF split across reads.
            if (at + 1 == avail && !eof_ && fill()) {
                scanned = at;
                continue;
            }
            const bool crlf = at + 1 < end_ - begin_ && base[at + 1] == '\n';
            deliver(line, base, at);
            begin_ += at + (crlf ? 2 : 1);
            return true;
        }
        if (at < avail) {
            deliver(line, base, at);
            begin_ += at + 1;
            return true;
        }
        if (avail >= maxLine_) {
            // Hand out the capped part and throw the rest of the line away.
            line = QByteArrayView(base, maxLine_);
            overlong_ = true;
            ++lineNumber_;
            skipRest_ = true;
            begin_ = end_;
            guardSlack(line.data() + line.size());
            return true;
        }
        scanned = avail;
        if (!fill()) {
            if (end_ > begin_) {
                deliver(line, buffer_.get() + begin_, end_ - begin_);
                begin_ = end_;
                return true;
            }
            return false;
        }
    }
}

} // namespace korva::import
