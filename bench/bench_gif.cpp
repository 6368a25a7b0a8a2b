// Measures the GIF walker on a large animated GIF: frames counted and built
// per second, next to a plain copy of the same bytes (the least a parser
// that measures and copies must spend), as a ratio from one run.
//
//   bench_gif [frames] [side]

#include "presentation/GifStreamParser.h"
#include "support/GifBuilder.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double BestOf(int rounds, const auto& work)
{
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        work();
        best = std::min(best, clock.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 400;
    const int side = argc > 2 ? std::atoi(argv[2]) : 160;
    GifBuilder builder{std::uint16_t(side), std::uint16_t(side), 7};
    builder.loopExtension();
    for (int i = 0; i < frames; ++i)
        builder.frameControl(i % 4, 5).comment("frame").image(0, 0, std::uint16_t(side), std::uint16_t(side), std::uint8_t(1 + i % 3));
    const QByteArray gif = builder.trailer().bytes();
    const auto* data = reinterpret_cast<const std::uint8_t*>(gif.constData());
    const auto size = std::uint32_t(gif.size());

    std::size_t sink = 0;
    const double walk = BestOf(7, [&] {
        GifStreamParser parser;
        parser.Begin(data, size);
        int counted = 0;
        while (parser.SkipGraphicBlock())
            ++counted;
        parser.Rewind();
        GifFrameDescription description;
        while (auto stream = parser.BuildNextFrame(description))
            sink += stream->size();
        sink += std::size_t(counted);
    });
    // The copy does what building must at least do: every frame's bytes
    // into a block of its own, with the header in front.
    const std::size_t header = 13 + 768;
    const std::size_t perFrame = (gif.size() - header) / std::size_t(frames);
    const double copy = BestOf(7, [&] {
        for (int i = 0; i < frames; ++i) {
            std::vector<std::uint8_t> block;
            block.reserve(header + perFrame + 1);
            block.insert(block.end(), data, data + header);
            const std::uint8_t* body = data + header + std::size_t(i) * perFrame;
            block.insert(block.end(), body, body + perFrame);
            block.push_back(0x3B);
            sink += block.size();
        }
    });

    std::printf("GIF of %d frames, %dx%d, %.1f MB\n", frames, side, side, gif.size() / 1e6);
    std::printf("walk and build: %.2f ms, %.0f frames/s, %.0f MB/s\n", walk * 1e3, frames / walk, gif.size() / walk / 1e6);
    std::printf("plain copy:     %.2f ms, %.0f frames/s\n", copy * 1e3, frames / copy);
    std::printf("ratio walk/copy: %.2f (aim: 3 or less)   [%zu]\n", walk / copy, sink % 10);
    return 0;
}
