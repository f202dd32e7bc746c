#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define KORVA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVA_ASAN 1
#endif
#endif
#ifndef KORVA_ASAN
#define KORVA_ASAN 0
#endif

namespace korva::import {

// Reads a file line by line through one reused buffer, so memory stays flat whatever the file's
// size. A line ends at LF, CRLF or a lone CR (some bank files end their header lines with CR
// only); the terminator is not part of the line. A file ending with a line break has no empty
// last line; a blank line before the end is returned as an empty line.
class LineReader {
public:
    // maxLine caps the bytes held for one line; a longer line is returned cut at the cap with
    // overlong() set, so a hostile file cannot make us hold it whole.
    explicit LineReader(qsizetype maxLine = 1 << 20);

    // Returns false when the file cannot be opened.
    bool open(const QString& path);
    // Reads from an already open device (tests and fuzzing read from memory).
    void attach(QIODevice* device);

    // The view stays valid until the next call. Past its end at least ReadableAfterLine bytes
    // may be read (their content is unspecified), so a caller may scan a line in whole words.
    // Under AddressSanitizer everything beyond those bytes is poisoned until the next call, so
    // a read further than the promise fails there even where the buffer goes on.
    bool next(QByteArrayView& line);
    static constexpr qsizetype ReadableAfterLine = 16;
    static constexpr bool SlackGuarded = KORVA_ASAN;

    // For a caller that cuts the common lines itself, straight from the buffer: the bytes read
    // but not yet handed out (with ReadableAfterLine readable bytes after them), valid until the
    // next call of next() or skip(). A line found there is taken with skip(); anything else
    // (a line not wholly read yet, a CR as the last byte) is left to next().
    QByteArrayView pending() {
        unguard();
        return skipRest_ ? QByteArrayView() : QByteArrayView(buffer_.get() + begin_, end_ - begin_);
    }
    // Takes the first `length` bytes of pending() as one line, as next() would have returned
    // it, with its terminator of `terminator` bytes.
    void skip(qsizetype length, qsizetype terminator) {
        overlong_ = false;
        ++lineNumber_;
        begin_ += length + terminator;
        guardSlack(buffer_.get() + begin_ - terminator);
    }
    std::int64_t lineNumber() const { return lineNumber_; }
    bool overlong() const { return overlong_; }

private:
    bool fill();
    void skipRestOfLine();
    void deliver(QByteArrayView& line, const char* start, qsizetype length);
    void allocate(qsizetype capacity);
#if KORVA_ASAN
    void guardSlack(const char* lineEnd);
    void unguard();
#else
    void guardSlack(const char*) {}
    void unguard() {}
#endif

    QFile file_;
    QIODevice* device_ = nullptr;
    // ReadableAfterLine bytes longer than what reads may fill, and no longer.
    std::unique_ptr<char[]> buffer_;
    qsizetype capacity_ = 0;
    qsizetype capacity() const {
        return capacity_;
    }
    qsizetype begin_ = 0;
    qsizetype end_ = 0;
    qsizetype maxLine_;
    bool eof_ = false;
    bool overlong_ = false;
    bool skipRest_ = false;
    std::int64_t lineNumber_ = 0;
};

} // namespace korva::import
