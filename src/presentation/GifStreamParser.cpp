/*
 * Cuts a GIF held in memory into one-frame GIFs by walking its blocks without decoding pixels.
 * Begin checks the signature, keeps a pointer to the data rather than a copy, and puts the cursor
 * after the header and global color table. SkipGraphicBlock and BuildNextFrame each move it over
 * one frame: an optional graphic control extension followed by an image or plain text block.
 * BuildNextFrame copies the bytes before the first block, that frame's blocks and a trailer into a
 * new buffer. Lengths of long sub-block chains are kept by offset so a second pass over the same
 * data does not walk them again.
 */
#include "GifStreamParser.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;

constexpr std::int64_t kApplicationFixedPart = 14;
constexpr std::int64_t kCommentFixedPart = 2;
constexpr std::int64_t kGraphicControlLength = 8;
constexpr std::int64_t kPlainTextFixedPart = 15;
constexpr std::int64_t kImageDescriptorFixedPart = 11;  // 10 bytes and the LZW code size
constexpr int kChainWorthKeeping = 8;

// Bit 7 says a table follows; the low three bits N give 2^(N+1) entries of three bytes. Example:
// 0x87 gives 3 × (2 << 7) = 768 bytes; any value below 0x80 gives 0.
std::int64_t ColorTableBytes(std::uint8_t packed)
{
    return (packed & 0x80) ? 3 * (std::int64_t(2) << (packed & 0x07)) : 0;
}

}  // namespace

bool IsGifSignature(const std::uint8_t* data, std::size_t size)
{
    return data && size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

std::uint32_t GifFrameDelayMs(std::uint32_t delay)
{
    // The delay is in hundredths of a second; 0 to 4 become 100 ms, 7 becomes 70 ms.
    return delay < 5 ? 100u : std::uint32_t(delay * 10u);
}

bool GifStreamParser::Begin(const std::uint8_t* data, std::uint32_t size)
{
    // Everything is reset first, so after a failed Begin every reader finds no data and answers
    // nothing.
    m_pData = nullptr;
    m_nDataSize = 0;
    m_nCursor = 0;
    m_nGlobalColorTableBytes = 0;
    m_chainLengths.clear();
    if (!IsGifSignature(data, size) || size < kGifHeaderSize)
        return false;
    m_pData = data;
    m_nDataSize = size;
    m_nGlobalColorTableBytes = ColorTableBytes(data[10]);
    // A table that runs past the end leaves the cursor there: no frames.
    m_nCursor = firstBlockOffset();
    return true;
}

std::int32_t GifStreamParser::screenWidth() const
{
    return m_pData ? WordAt(6) : 0;
}

std::int32_t GifStreamParser::screenHeight() const
{
    return m_pData ? WordAt(8) : 0;
}

bool GifStreamParser::Has(std::int64_t offset, std::int64_t count) const
{
    return m_pData && offset >= 0 && count >= 0 && offset + count <= std::int64_t(m_nDataSize);
}

std::uint16_t GifStreamParser::WordAt(std::int64_t offset) const
{
    // Little-endian and unchecked: callers make sure both bytes lie within the data.
    return std::uint16_t(m_pData[offset] | (m_pData[offset + 1] << 8));
}

GifBlockKind GifStreamParser::GetBlockKind() const
{
    if (!Has(m_nCursor, 1))
        return GifBlockKind::Unrecognized;
    switch (ByteAt(m_nCursor)) {
    case kImageSeparator:
        return GifBlockKind::ImageDescriptor;
    case kTrailer:
        return GifBlockKind::Trailer;
    case kExtensionIntroducer:
        if (!Has(m_nCursor + 1, 1))
            return GifBlockKind::Unrecognized;
        switch (ByteAt(m_nCursor + 1)) {
        case 0xFF:
            return GifBlockKind::ApplicationExtension;
        case 0xFE:
            return GifBlockKind::CommentExtension;
        case 0xF9:
            return GifBlockKind::GraphicControlExtension;
        case 0x01:
            return GifBlockKind::PlainTextExtension;
        default:
            return GifBlockKind::Unrecognized;
        }
    default:
        return GifBlockKind::Unrecognized;
    }
}

std::int64_t GifStreamParser::GetSubBlocksLength(std::int64_t offset)
{
    if (!Has(offset, 1))
        return 0;
    // Counting the frames walked every chain already; building walks the
    // same chains again in the same order, so their lengths are kept.
    const auto known = std::lower_bound(m_chainLengths.begin(), m_chainLengths.end(), offset,
                                        [](const auto& entry, std::int64_t at) { return entry.first < at; });
    if (known != m_chainLengths.end() && known->first == offset)
        return known->second;

    // A chain is size-prefixed sub-blocks ended by a zero byte; the answer counts from offset
    // through that byte. Example: 3 a b c 2 d e 0 gives 8. A size running past the end leaves the
    // loop and answers 0.
    const std::int64_t end = m_nDataSize;
    std::int64_t position = offset;
    int subBlocks = 0;
    while (position < end) {
        const std::uint8_t count = m_pData[position];
        if (count == 0) {
            const std::int64_t length = position + 1 - offset;
            // Short chains cost less to walk again than to look up.
            if (subBlocks >= kChainWorthKeeping && known == m_chainLengths.end())
                m_chainLengths.emplace_back(offset, length);
            return length;
        }
        position += count + 1;
        ++subBlocks;
    }
    return 0;
}

std::int64_t GifStreamParser::GetBlockLength()
{
    // A chain cut off by the end makes the whole block length 0.
    auto withChain = [this](std::int64_t fixedPart) -> std::int64_t {
        const std::int64_t chain = GetSubBlocksLength(m_nCursor + fixedPart);
        return chain > 0 ? fixedPart + chain : 0;
    };
    switch (GetBlockKind()) {
    case GifBlockKind::ApplicationExtension:
        return withChain(kApplicationFixedPart);
    case GifBlockKind::CommentExtension:
        return withChain(kCommentFixedPart);
    case GifBlockKind::GraphicControlExtension:
        return kGraphicControlLength;
    case GifBlockKind::PlainTextExtension:
        return withChain(kPlainTextFixedPart);
    case GifBlockKind::ImageDescriptor:
        if (!Has(m_nCursor + 9, 1))
            return 0;
        // Byte 9 is the descriptor's packed field; its local color table is counted with the
        // descriptor and the LZW code size byte before the chain.
        return withChain(kImageDescriptorFixedPart + ColorTableBytes(ByteAt(m_nCursor + 9)));
    case GifBlockKind::Trailer:
        return 1;
    case GifBlockKind::Unrecognized:
        break;
    }
    return -1;
}

bool GifStreamParser::SkipBlock()
{
    if (!m_pData)
        return false;
    const std::int64_t length = GetBlockLength();
    // 0 (incomplete) and -1 (unrecognized) both fail, and the cursor stays on the block that
    // failed.
    if (length <= 0 || !Has(m_nCursor, length))
        return false;
    m_nCursor += length;
    return true;
}

bool GifStreamParser::SkipToGraphicBlock()
{
    for (;;) {
        switch (GetBlockKind()) {
        case GifBlockKind::GraphicControlExtension:
        case GifBlockKind::ImageDescriptor:
        case GifBlockKind::PlainTextExtension:
            return true;
        case GifBlockKind::ApplicationExtension:
        case GifBlockKind::CommentExtension:
            if (!SkipBlock())
                return false;
            break;
        case GifBlockKind::Trailer:
        case GifBlockKind::Unrecognized:
            return false;
        }
    }
}

bool GifStreamParser::SkipToImage()
{
    for (;;) {
        switch (GetBlockKind()) {
        case GifBlockKind::ImageDescriptor:
        case GifBlockKind::PlainTextExtension:
            return true;
        case GifBlockKind::Trailer:
        case GifBlockKind::Unrecognized:
            return false;
        default:
            // Everything else is skipped, a second graphic control extension included, so only the
            // first one's delay and disposal reach the frame.
            if (!SkipBlock())
                return false;
        }
    }
}

bool GifStreamParser::SkipGraphicBlock()
{
    if (!SkipToGraphicBlock())
        return false;
    // Moves over one frame without copying it; a graphic control extension must be followed by an
    // image or plain text block.
    if (GetBlockKind() == GifBlockKind::GraphicControlExtension && !(SkipBlock() && SkipToImage()))
        return false;
    return SkipBlock();
}

std::optional<std::vector<std::uint8_t>> GifStreamParser::BuildNextFrame(GifFrameDescription& description)
{
    // Reset first, so a failed frame leaves the description zeroed.
    description = GifFrameDescription{};
    if (!SkipToGraphicBlock())
        return std::nullopt;
    const std::int64_t bodyStart = m_nCursor;
    // Gives up on an incomplete or unrecognized first block before anything is read from it.
    if (GetBlockLength() <= 0)
        return std::nullopt;

    if (GetBlockKind() == GifBlockKind::GraphicControlExtension) {
        if (!SkipBlock())
            return std::nullopt;
        // The whole extension lies within the data now.
        description.delay = WordAt(bodyStart + 4);
        description.disposal = (ByteAt(bodyStart + 3) >> 2) & 7;
        if (!SkipToImage())
            return std::nullopt;
    }
    // A plain text frame has no descriptor, so its place and size stay zero.
    if (GetBlockKind() == GifBlockKind::ImageDescriptor && Has(m_nCursor, 10)) {
        description.left = WordAt(m_nCursor + 1);
        description.top = WordAt(m_nCursor + 3);
        description.width = WordAt(m_nCursor + 5);
        description.height = WordAt(m_nCursor + 7);
    }
    if (!SkipBlock())
        return std::nullopt;

    const std::int64_t header = firstBlockOffset();
    const std::int64_t body = m_nCursor - bodyStart;
    std::vector<std::uint8_t> stream;
    try {
        // An allocation failure answers nullopt instead of throwing. Example: a 781-byte header
        // and an 8 + 1500 byte body reserve 2290 bytes, the last for the trailer.
        stream.reserve(std::size_t(header + body + 1));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    stream.insert(stream.end(), m_pData, m_pData + header);
    stream.insert(stream.end(), m_pData + bodyStart, m_pData + m_nCursor);
    // The trailer closes the copy as a whole GIF of one frame.
    stream.push_back(kTrailer);
    description.length = std::int64_t(stream.size());
    return stream;
}
