#pragma once

#include <QVariant>
#include <cstddef>
#include <memory>
#include <vector>

namespace korva::db {

// The values of a buffered result, in fixed blocks: rows are appended without moving the rows
// already read, and a row never spans two blocks.
class CellStore {
public:
    // Reserves `width` fresh cells and gives the offset of the first.
    std::size_t allocate(std::size_t width) {
        const std::size_t block = std::max(kBlockCells, width);
        if (blocks_.empty() || used_ + width > blockSize_) {
            blocks_.push_back(block == kBlockCells ? reuse() : std::make_unique<QVariant[]>(block));
            blockSize_ = block;
            used_ = 0;
            base_ = (blocks_.size() - 1) * kStride;
        }
        const std::size_t offset = base_ + used_;
        used_ += width;
        return offset;
    }
    // Gives back the cells of the last allocation (a fetch that found no row).
    void release(std::size_t width) { used_ -= width; }
    void clear() {
        if (blockSize_ == kBlockCells) {
            for (std::size_t b = 0; b < blocks_.size(); ++b)
                recycle(std::move(blocks_[b]));
        }
        blocks_.clear();
        used_ = blockSize_ = base_ = 0;
    }
    ~CellStore() { clear(); }
    CellStore() = default;
    CellStore(const CellStore&) = delete;
    CellStore& operator=(const CellStore&) = delete;
    QVariant* at(std::size_t offset) { return blocks_[offset / kStride].get() + offset % kStride; }
    const QVariant* at(std::size_t offset) const {
        return blocks_[offset / kStride].get() + offset % kStride;
    }

private:
    static constexpr std::size_t kBlockCells = 8192;
    // Blocks of closed results wait here for the next open: a large result read again (a list
    // refreshed) then costs no fresh pages. At most 16 MB wait, per thread.
    static constexpr std::size_t kSpareBlocks = 64;
    using Block = std::unique_ptr<QVariant[]>;
    static std::vector<Block>& spare() {
        thread_local std::vector<Block> blocks;
        return blocks;
    }
    static Block reuse() {
        auto& pool = spare();
        if (pool.empty())
            return std::make_unique<QVariant[]>(kBlockCells);
        Block b = std::move(pool.back());
        pool.pop_back();
        return b;
    }
    static void recycle(Block block) {
        auto& pool = spare();
        if (pool.size() >= kSpareBlocks)
            return;
        for (std::size_t i = 0; i < kBlockCells; ++i)
            block[i] = QVariant();
        pool.push_back(std::move(block));
    }
    // Offsets encode block and position; no row is wider than this many columns.
    static constexpr std::size_t kStride = std::size_t(1) << 32;
    std::vector<std::unique_ptr<QVariant[]>> blocks_;
    std::size_t used_ = 0;
    std::size_t blockSize_ = 0;
    std::size_t base_ = 0;
};

} // namespace korva::db
