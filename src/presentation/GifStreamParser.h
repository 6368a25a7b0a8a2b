#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Walks the blocks of a GIF stream in memory and cuts it into one-image GIF
// streams, one per frame, without decoding any pixel. Every read is bounded
// by the data size: damaged or hostile data ends a walk, never reads past
// the end. Needs nothing but the bytes, so it is tested and fuzzed alone.

enum class GifBlockKind {
    ApplicationExtension,
    CommentExtension,
    GraphicControlExtension,
    PlainTextExtension,
    ImageDescriptor,
    Trailer,
    Unrecognized,
};

// "GIF87a" or "GIF89a" at the start.
bool IsGifSignature(const std::uint8_t* data, std::size_t size);

inline constexpr std::uint32_t kNoGraphicControlDelay = 0xFFFFFFFF;
inline constexpr std::int64_t kGifHeaderSize = 13;

// What comes with each frame stream.
struct GifFrameDescription {
    std::int64_t length = 0;  // bytes of the frame stream
    std::uint32_t delay = kNoGraphicControlDelay;  // hundredths of a second
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t disposal = 0;  // 0-7
};

class GifStreamParser {
public:
    // Takes a view of `data` (not a copy; it must outlive the walk) and reads
    // the screen descriptor; the cursor then stands at the first block.
    // False, with nothing to walk, unless the data is a GIF of 13 bytes or more.
    bool Begin(const std::uint8_t* data, std::uint32_t size);

    std::int32_t screenWidth() const;
    std::int32_t screenHeight() const;
    std::int64_t firstBlockOffset() const { return kGifHeaderSize + m_nGlobalColorTableBytes; }
    std::int64_t globalColorTableBytes() const { return m_nGlobalColorTableBytes; }
    // Where the walk stands: the offset of the next block.
    std::int64_t cursor() const { return m_nCursor; }
    // Back to the first block, to walk the frames again (lengths already
    // walked are kept).
    void Rewind() { m_nCursor = firstBlockOffset(); }

    GifBlockKind GetBlockKind() const;
    // Length of the sub-block chain at `offset`, terminator included; 0 when
    // the chain does not end within the data. Long chains are remembered.
    std::int64_t GetSubBlocksLength(std::int64_t offset);
    // Length of the block at the cursor; -1 for an unrecognised block, 0 when
    // it cannot be determined.
    std::int64_t GetBlockLength();
    bool SkipBlock();
    // Moves past one whole frame; false at the end of the frames or on
    // malformed data.
    bool SkipGraphicBlock();
    // The next frame as a stream of its own: the source's first 13 + G bytes,
    // the frame's body, and a trailer. nullopt at the end of the frames.
    std::optional<std::vector<std::uint8_t>> BuildNextFrame(GifFrameDescription& description);

private:
    // Skips application and comment extensions up to the block that starts
    // a frame; false when the walk ends first.
    bool SkipToGraphicBlock();
    // From past a graphic control extension to the image (or plain text) it
    // belongs to, skipping what stands between; false when the walk ends.
    bool SkipToImage();
    bool Has(std::int64_t offset, std::int64_t count) const;
    std::uint8_t ByteAt(std::int64_t offset) const { return m_pData[offset]; }
    std::uint16_t WordAt(std::int64_t offset) const;

    // The data of one load (a view, not a copy) and the walk over it.
    const std::uint8_t* m_pData = nullptr;
    std::uint32_t m_nDataSize = 0;
    std::int64_t m_nCursor = 0;
    std::int64_t m_nGlobalColorTableBytes = 0;
    // Lengths of the long chains walked so far, by ascending offset:
    // counting the frames walks every chain, building walks them again.
    std::vector<std::pair<std::int64_t, std::int64_t>> m_chainLengths;
};

// How long a frame stays, in milliseconds, in unsigned 32-bit arithmetic:
// below 5 hundredths counts as 100 ms. A frame without a graphic control
// extension (0xFFFFFFFF) gives 0xFFFFFFF6: it stays until stopped.
std::uint32_t GifFrameDelayMs(std::uint32_t delay);
