#pragma once

#include <QString>

namespace korva::import {

// Makes many short QStrings out of a few shared blocks: a statement of 100,000 transactions
// would otherwise cost an allocation and a free for every id, document and description.
// Each text is an ordinary QString that keeps its block alive, so texts outlive the arena and
// the reader; a kept text keeps its whole block (32 KB), which is the price of the sharing.
// Not thread-safe: one read owns one arena.
class TextArena {
public:
    TextArena() = default;
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;
    ~TextArena() { close(); }

    // Room for n characters; nullptr when n is empty or too long to share a block.
    char16_t* room(qsizetype n) {
        if (n <= 0 || n > MaxText)
            return nullptr;
        if (end_ - next_ < n + 1)
            open();
        return next_;
    }

    // The text of n characters written at `at`, inside the room last given, which ends there.
    QString take(char16_t* at, qsizetype n) {
        at[n] = u'\0';
        next_ = at + n + 1;
        --unclaimed_;
        return QString(QString::DataPointer(block_, at, n));
    }

private:
    using Data = QTypedArrayData<char16_t>;
    static constexpr qsizetype BlockChars = 16 * 1024;
    static constexpr qsizetype MaxText = BlockChars / 16;
    // Every text takes at least two characters with its terminator.
    static constexpr int MostTexts = int(BlockChars / 2);

    void open() {
        close();
        auto [block, data] = Data::allocate(BlockChars);
        if (block == nullptr)
            qBadAlloc();
        // The references of all the texts the block can hold are taken at once, so a text
        // costs no atomic operation when made; close() gives back the ones not used.
        block->ref_.storeRelaxed(1 + MostTexts);
        unclaimed_ = MostTexts;
        block_ = block;
        next_ = data;
        end_ = data + BlockChars;
    }

    void close() {
        if (block_ == nullptr)
            return;
        const int held = 1 + unclaimed_;
        if (block_->ref_.fetchAndAddOrdered(-held) == held)
            Data::deallocate(block_);
        block_ = nullptr;
        next_ = end_ = nullptr;
    }

    Data* block_ = nullptr;
    char16_t* next_ = nullptr;
    char16_t* end_ = nullptr;
    int unclaimed_ = 0;
};

} // namespace korva::import
