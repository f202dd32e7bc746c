#include "import/LineReader.h"

#include <cstring>

namespace korva::import {

namespace {
constexpr qsizetype ChunkSize = 256 * 1024;
}

LineReader::LineReader(qsizetype maxLine) : maxLine_(maxLine) {}

bool LineReader::open(const QString& path) {
    file_.close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly))
        return false;
    attach(&file_);
    return true;
}

void LineReader::attach(QIODevice* device) {
    device_ = device;
    buffer_.assign(static_cast<std::size_t>(ChunkSize + ReadableAfterLine), '\0');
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
        std::memmove(buffer_.data(), buffer_.data() + begin_,
                     static_cast<std::size_t>(end_ - begin_));
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == capacity())
        buffer_.resize(static_cast<std::size_t>(capacity() * 2 + ReadableAfterLine));
    const qint64 got = device_->read(buffer_.data() + end_, static_cast<qint64>(capacity() - end_));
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
}

bool LineReader::next(QByteArrayView& line) {
    overlong_ = false;
    if (skipRest_)
        skipRestOfLine();
    qsizetype scanned = 0; // bytes after begin_ already known to hold no terminator
    for (;;) {
        const char* base = buffer_.data() + begin_;
        const qsizetype avail = end_ - begin_;
        const char* nl = static_cast<const char*>(
            std::memchr(base + scanned, '\n', static_cast<std::size_t>(avail - scanned)));
        const qsizetype limit = nl ? nl - base : avail;
        const char* cr = static_cast<const char*>(
            std::memchr(base + scanned, '\r', static_cast<std::size_t>(limit - scanned)));
        if (cr) {
            const qsizetype at = cr - base;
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
        if (nl) {
            deliver(line, base, limit);
            begin_ += limit + 1;
            return true;
        }
        if (avail >= maxLine_) {
            // Hand out the capped part and throw the rest of the line away.
            line = QByteArrayView(base, maxLine_);
            overlong_ = true;
            ++lineNumber_;
            skipRest_ = true;
            begin_ = end_;
            return true;
        }
        scanned = avail;
        if (!fill()) {
            if (end_ > begin_) {
                deliver(line, buffer_.data() + begin_, end_ - begin_);
                begin_ = end_;
                return true;
            }
            return false;
        }
    }
}

} // namespace korva::import
