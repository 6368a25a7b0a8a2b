// libFuzzer target: the GIF walker on any bytes. Besides the sanitizers'
// own checks, every frame stream must keep the shape the picture control
// relies on.
#include "presentation/GifStreamParser.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    GifStreamParser parser;
    if (!parser.Begin(data, std::uint32_t(size)))
        return 0;
    int counted = 0;
    while (parser.SkipGraphicBlock())
        ++counted;

    parser.Rewind();
    const std::int64_t header = parser.firstBlockOffset();
    int built = 0;
    GifFrameDescription description;
    while (auto stream = parser.BuildNextFrame(description)) {
        ++built;
        if (description.length != std::int64_t(stream->size()) || stream->back() != 0x3B
            || std::int64_t(stream->size()) < header + 2 || std::memcmp(stream->data(), data, std::size_t(header)) != 0
            || parser.cursor() > std::int64_t(size) || description.disposal < 0 || description.disposal > 7)
            std::abort();
    }
    // Counting and building walk the same frames.
    if (built != counted)
        std::abort();
    return 0;
}
