#pragma once

#include <QByteArrayView>
#include <cstdint>

// How the OFX reader finds opening tags, apart so the word-wise scan can be checked against
// the byte-wise one.
namespace korva::import::ofxtags {

// The upper-case name of a tag as the bytes of a zero-padded 16-byte buffer read as two words;
// both zero for a name longer than that, which is none the reader acts on.
struct TagWord {
    std::uint64_t lo = 0, hi = 0;
    bool operator==(const TagWord&) const = default;
};

// Length of an opening tag "<NAME>" starting at text[at], or 0. With `word`, its name goes
// there. Byte by byte: works on any text.
qsizetype openingTagLength(QByteArrayView text, qsizetype at, TagWord* word = nullptr);

// The same answer, sixteen bytes at a time when the name is short. Reads up to sixteen bytes
// past the end of `line`, as the line reader allows.
qsizetype openingTagInLine(QByteArrayView line, qsizetype at, TagWord& word);

} // namespace korva::import::ofxtags
