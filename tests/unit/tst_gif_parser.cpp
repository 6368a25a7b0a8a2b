/*
 * Tests the GIF stream parser on files built byte by byte with GifBuilder: the signature check,
 * the walk over blocks, the length of each kind of block, and the cutting of an animation into one
 * standalone stream per frame. Each built frame must hold the source's leading bytes up to the
 * first block, then that frame's bytes exactly as in the source, then a trailer byte. Its delay
 * and disposal are read from the graphic control before it. Truncated and malformed inputs must
 * end the walk early, without reading out of bounds or producing extra frames.
 */
#include "presentation/GifStreamParser.h"
#include "support/GifBuilder.h"

#include <QtTest>

namespace {

using Span = QPair<qsizetype, qsizetype>; // [begin, end) of a frame body in the source

// For each frame in order: where its body lies in the source, the delay the parser reports, and
// its disposal method.
struct Expected {
    QList<Span> bodies;
    QList<quint32> delays;
    QList<int> disposals;
};

// The delay a frame reports when no graphic control comes before it.
const quint32 kNone = kNoGraphicControlDelay;

const std::uint8_t* Bytes(const QByteArray& data)
{
    return reinterpret_cast<const std::uint8_t*>(data.constData());
}

} // namespace

Q_DECLARE_METATYPE(Expected)

class TestGifParser : public QObject {
    Q_OBJECT

private slots:
    void signature_data();
    void signature();
    void frames_data();
    void frames();
    void firstBlockAfterLargestTable();
    void blockLengths_data();
    void blockLengths();
    void sizeAndPositionOfFrames();
    void everyTruncationStaysInBounds();
    void delayRule_data();
    void delayRule();
};

void TestGifParser::signature_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("gif");
    QTest::newRow("89a") << QByteArray("GIF89a") << true;
    // Only the first six bytes decide: what follows them is ignored, and three bytes are too few.
    QTest::newRow("87a") << QByteArray("GIF87a\x01") << true;
    QTest::newRow("other version") << QByteArray("GIF88a") << false;
    QTest::newRow("signature only") << QByteArray("GIF") << false;
    QTest::newRow("lower case") << QByteArray("gif89a") << false;
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestGifParser::signature()
{
    QFETCH(QByteArray, data);
    QTEST(IsGifSignature(Bytes(data), std::size_t(data.size())), "gif");
}

void TestGifParser::frames_data()
{
    QTest::addColumn<QByteArray>("gif");
    QTest::addColumn<Expected>("expected");

    {
        GifBuilder b(4, 4);
        const qsizetype start = b.offset();
        b.image(0, 0, 4, 4, 1);
        const qsizetype end = b.offset();
        b.trailer();
        QTest::newRow("one image, no graphic control") << b.bytes() << Expected{{{start, end}}, {kNone}, {0}};
    }
    {
        GifBuilder b(4, 4);
        const qsizetype start = b.offset();
        // 0x04 puts disposal 1 in bits 2 to 4 of the packed byte; the comment between the control
        // and the image stays inside the body.
        b.graphicControl(0x04, 7).comment("drawn by hand").image(0, 0, 4, 4, 1);
        const qsizetype end = b.offset();
        const qsizetype second = b.offset();
        b.graphicControl(0x00, 3).image(0, 0, 4, 4, 2);
        const qsizetype secondEnd = b.offset();
        b.trailer();
        QTest::newRow("comment between extension and image")
            << b.bytes() << Expected{{{start, end}, {second, secondEnd}}, {7, 3}, {1, 0}};
    }
    {
        GifBuilder b(4, 4);
        b.loopExtension().comment("before all frames");
        const qsizetype start = b.offset();
        // The loop and comment extensions lie outside the first body, which starts at the frame's
        // control.
        b.frameControl(0, 5).image(0, 0, 4, 4, 1);
        const qsizetype end = b.offset();
        b.frameControl(0, 5).image(0, 0, 4, 4, 2);
        // The second body ends one byte before the final offset, because the trailer byte is not
        // part of it.
        QTest::newRow("extensions before the first frame")
            << b.trailer().bytes() << Expected{{{start, end}, {end, b.offset() - 1}}, {5, 5}, {0, 0}};
    }
    {
        GifBuilder b(4, 4);
        const qsizetype start = b.offset();
        // Packed 0x09 gives (0x09 >> 2) & 7 = 2, and 0x0C gives 3. The delay field is
        // little-endian, so 0x000A is 10 and 0x0100 is 256.
        b.graphicControl(0x09, 0x000A).image(0, 0, 4, 4, 1);
        const qsizetype end = b.offset();
        b.graphicControl(0x0C, 0x0100).image(0, 0, 4, 4, 2);
        QTest::newRow("packed 0x09 gives disposal 2, 0x0A 0x00 gives 10")
            << b.trailer().bytes() << Expected{{{start, end}, {end, b.offset() - 1}}, {10, 256}, {2, 3}};
    }
    {
        GifBuilder b(4, 4);
        b.image(0, 0, 4, 4, 1);
        const qsizetype end = b.offset();
        // A graphic control with no image after it makes no frame. The body starts at 13 + 12,
        // past the 13-byte header and a 12-byte global colour table.
        b.graphicControl(0x04, 10).trailer();
        QTest::newRow("graphic control then trailer") << b.bytes() << Expected{{{13 + 12, end}}, {kNone}, {0}};
    }
    {
        GifBuilder b(4, 4);
        b.frameControl(1, 2).image(0, 0, 4, 4, 1);
        const qsizetype first = b.offset();
        b.frameControl(1, 2).image(0, 0, 4, 4, 2);
        const qsizetype second = b.offset();
        // Raw bytes: introducer 0x21, the unknown label 0x02 and a short chain. The walk stops
        // there, so the third frame is never reached.
        b.raw(QByteArray("\x21\x02\x03" "abc\x00", 7)).frameControl(1, 2).image(0, 0, 4, 4, 3).trailer();
        QTest::newRow("unknown label 0x02 ends the walk")
            << b.bytes() << Expected{{{25, first}, {first, second}}, {2, 2}, {1, 1}};
    }
    {
        GifBuilder b(4, 4);
        b.frameControl(0, 4).image(0, 0, 4, 4, 1);
        const qsizetype first = b.offset();
        b.frameControl(0, 4).image(0, 0, 4, 4, 2);
        // Without a trailer, the last body runs to the end of the data.
        QTest::newRow("no trailer") << b.bytes() << Expected{{{25, first}, {first, b.offset()}}, {4, 4}, {0, 0}};
    }
    {
        GifBuilder b(4, 4);
        b.frameControl(0, 4).image(0, 0, 4, 4, 1);
        const qsizetype first = b.offset();
        b.frameControl(0, 4).image(0, 0, 4, 4, 2);
        QByteArray cut = b.bytes();
        cut.chop(1); // the last chain loses its terminator
        // A chain cut before its terminator drops that frame and keeps the one before it.
        QTest::newRow("last chain without terminator") << cut << Expected{{{25, first}}, {4}, {0}};
    }
    {
        GifBuilder b(4, 4);
        b.frameControl(0, 4).image(0, 0, 4, 4, 1).frameControl(0, 4).image(0, 0, 4, 4, 2).trailer();
        // 20 bytes end inside the colour table and 12 inside the 13-byte header, so Begin fails
        // and no frame is expected.
        QTest::newRow("shorter than its colour table") << b.bytes().left(20) << Expected{};
        QTest::newRow("header cut short") << b.bytes().left(12) << Expected{};
    }
    {
        GifBuilder b(4, 4, -1, "87a");
        b.image(0, 0, 2, 2, 1, 0);
        const qsizetype end = b.offset();
        // The body starts right at 13, so this 87a file has no global colour table and the image
        // carries its own.
        QTest::newRow("87a, local table only") << b.trailer().bytes() << Expected{{{13, end}}, {kNone}, {0}};
    }
    {
        GifBuilder b(4, 4);
        const qsizetype end = b.plainText().offset();
        // A plain text extension counts as a graphic block and is built as a frame of its own.
        QTest::newRow("plain text counts as a frame") << b.trailer().bytes() << Expected{{{25, end}}, {kNone}, {0}};
    }
    {
        GifBuilder b(4, 4);
        // The application extension announces 0x0B bytes, but only the trailer follows, so no
        // frame is found.
        b.raw("\x21\xFF\x0B").trailer();
        QTest::newRow("application extension cut inside") << b.bytes() << Expected{};
    }
}

void TestGifParser::frames()
{
    QFETCH(QByteArray, gif);
    QFETCH(Expected, expected);

    GifStreamParser parser;
    // A failed Begin is accepted only where no frame is expected.
    if (!parser.Begin(Bytes(gif), std::uint32_t(gif.size()))) {
        QVERIFY2(expected.bodies.isEmpty(), "no header, but frames expected");
        return;
    }
    int counted = 0;
    // Frames are first counted with SkipGraphicBlock and then built after a rewind, so the two
    // walks must agree.
    while (parser.SkipGraphicBlock())
        ++counted;
    QCOMPARE(counted, expected.bodies.size());

    parser.Rewind();
    // Everything before the first block is copied in front of each frame's body.
    const qsizetype header = parser.firstBlockOffset();
    int built = 0;
    GifFrameDescription description;
    while (std::optional<std::vector<std::uint8_t>> stream = parser.BuildNextFrame(description)) {
        QVERIFY(built < expected.bodies.size());
        const QByteArray bytes(reinterpret_cast<const char*>(stream->data()), qsizetype(stream->size()));
        const auto [begin, end] = expected.bodies[built];
        QCOMPARE(bytes.left(header), gif.left(header));
        QCOMPARE(bytes.mid(header, bytes.size() - header - 1), gif.mid(begin, end - begin));
        QCOMPARE(bytes.back(), ';');
        // length is header + body + 1 trailer byte; in a 4×4 file with a 12-byte table that is 25
        // + the body's length + 1.
        QCOMPARE(description.length, std::int64_t(header + (end - begin) + 1));
        QCOMPARE(quint32(description.delay), expected.delays[built]);
        QCOMPARE(int(description.disposal), expected.disposals[built]);
        // After each build, the cursor sits at the end of that frame's body.
        QCOMPARE(parser.cursor(), std::int64_t(end));
        ++built;
    }
    QCOMPARE(built, expected.bodies.size());
}

void TestGifParser::firstBlockAfterLargestTable()
{
    // A size field of 7 means 2^(7+1) = 256 colours of 3 bytes, 768 in all, so the first block
    // starts at 13 + 768 = 781.
    GifBuilder b(8, 8, 7);
    b.frameControl(0, 1).image(0, 0, 8, 8, 1).frameControl(0, 1).image(0, 0, 8, 8, 2).trailer();
    const QByteArray gif = b.bytes();
    GifStreamParser parser;
    QVERIFY(parser.Begin(Bytes(gif), std::uint32_t(gif.size())));
    QCOMPARE(parser.globalColorTableBytes(), std::int64_t(768));
    QCOMPARE(parser.cursor(), std::int64_t(781));
    QCOMPARE(parser.GetBlockKind(), GifBlockKind::GraphicControlExtension);
    QCOMPARE(parser.screenWidth(), 8);
    QCOMPARE(parser.screenHeight(), 8);
}

void TestGifParser::blockLengths_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("length");

    // The size byte of 7 is not used: the block is 8 bytes all the same.
    QTest::newRow("graphic control, size byte ignored") << QByteArray("\x21\xF9\x07\x00\x00\x00\x00\x00", 8) << int(GifBlockKind::GraphicControlExtension) << qint64(8);
    // Introducer and label, a sub-block of 2, a sub-block of 1 and the terminator: 2 + 3 + 2 + 1 =
    // 8.
    QTest::newRow("comment of two sub-blocks") << QByteArray("\x21\xFE\x02" "ab\x01" "c\x00", 8) << int(GifBlockKind::CommentExtension) << qint64(8);
    // mid(25) drops the builder's header and table, which leaves the 19-byte loop extension.
    QTest::newRow("application") << GifBuilder(1, 1).loopExtension().bytes().mid(25) << int(GifBlockKind::ApplicationExtension) << qint64(19);
    // 0x2C, 8 bytes of position and size, packed 0x80 (a local table of 2 colours, 6 bytes), code
    // size 2, one data sub-block of 1 byte and the terminator: 1 + 8 + 1 + 6 + 1 + 2 + 1 = 20.
    QTest::newRow("image with local table of 2 colours")
        << QByteArray("\x2C\0\0\0\0\x01\0\x01\0\x80\1\2\3\4\5\6\x02\x01\x00\x00", 20) << int(GifBlockKind::ImageDescriptor) << qint64(20);
    // A block whose bytes run past the data has length 0, while an unrecognised one has -1.
    QTest::newRow("chain past the end") << QByteArray("\x21\xFE\x05" "ab", 5) << int(GifBlockKind::CommentExtension) << qint64(0);
    QTest::newRow("image descriptor cut in its packed byte") << QByteArray("\x2C\0\0\0\0\x01\0\x01", 8) << int(GifBlockKind::ImageDescriptor) << qint64(0);
    QTest::newRow("trailer") << QByteArray(";") << int(GifBlockKind::Trailer) << qint64(1);
    QTest::newRow("lone introducer") << QByteArray("\x21") << int(GifBlockKind::Unrecognized) << qint64(-1);
    QTest::newRow("stray byte") << QByteArray("\x00", 1) << int(GifBlockKind::Unrecognized) << qint64(-1);
}

void TestGifParser::blockLengths()
{
    QFETCH(QByteArray, block);
    // The block follows a header without a colour table.
    const QByteArray gif = QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13) + block;
    GifStreamParser parser;
    QVERIFY(parser.Begin(Bytes(gif), std::uint32_t(gif.size())));
    QTEST(int(parser.GetBlockKind()), "kind");
    QTEST(qint64(parser.GetBlockLength()), "length");
    // A block that ends exactly at the end of the data can be skipped.
    QCOMPARE(parser.SkipBlock(), parser.GetBlockLength() > 0);
}

void TestGifParser::sizeAndPositionOfFrames()
{
    GifBuilder b(20, 10);
    // The second image sits at 3,4 and is 5 by 6; each description takes its left, top, width and
    // height from the frame's own image descriptor.
    b.frameControl(0, 1).image(0, 0, 20, 10, 1).frameControl(2, 1).image(3, 4, 5, 6, 2).trailer();
    const QByteArray gif = b.bytes();
    GifStreamParser parser;
    QVERIFY(parser.Begin(Bytes(gif), std::uint32_t(gif.size())));
    GifFrameDescription first, second;
    QVERIFY(parser.BuildNextFrame(first));
    QVERIFY(parser.BuildNextFrame(second));
    QCOMPARE((QList<int>{first.left, first.top, first.width, first.height}), (QList<int>{0, 0, 20, 10}));
    QCOMPARE((QList<int>{second.left, second.top, second.width, second.height}), (QList<int>{3, 4, 5, 6}));
    GifFrameDescription none;
    // After the last frame, BuildNextFrame yields nothing.
    QVERIFY(!parser.BuildNextFrame(none));
}

void TestGifParser::everyTruncationStaysInBounds()
{
    // Each cut keeps the frames wholly before it; never more than the whole.
    GifBuilder b(4, 4);
    b.loopExtension().frameControl(3, 2).comment("x").image(0, 0, 4, 4, 1).frameControl(2, 2).image(1, 1, 2, 2, 2).trailer();
    const QByteArray gif = b.bytes();
    int previous = 0;
    // For each cut from 0 to the whole length, the frame count never falls as the cut grows, never
    // exceeds 2, and reaches 2 for the whole file.
    for (qsizetype cut = 0; cut <= gif.size(); ++cut) {
        // A fresh copy of exactly `cut` bytes, so a read past it is caught by the sanitizers.
        std::vector<std::uint8_t> data(gif.begin(), gif.begin() + cut);
        GifStreamParser parser;
        int frames = 0;
        if (parser.Begin(data.data(), std::uint32_t(data.size()))) {
            GifFrameDescription description;
            while (parser.BuildNextFrame(description))
                ++frames;
        }
        QVERIFY2(frames >= previous && frames <= 2, qPrintable(QString::number(cut)));
        previous = frames;
    }
    QCOMPARE(previous, 2);
}

void TestGifParser::delayRule_data()
{
    QTest::addColumn<quint32>("delay");
    QTest::addColumn<quint32>("milliseconds");
    // Delays of 0 to 4 hundredths become 100 ms. From 5 up the delay counts hundredths of a
    // second, so 250 gives 2500 ms and 65535 gives 655350.
    for (quint32 small = 0; small <= 4; ++small)
        QTest::addRow("%u", small) << small << 100u;
    QTest::newRow("5") << 5u << 50u;
    QTest::newRow("10") << 10u << 100u;
    QTest::newRow("250") << 250u << 2500u;
    QTest::newRow("largest of the field") << 65535u << 655350u;
    QTest::newRow("no graphic control: stays") << kNone << 0xFFFFFFF6u;
}

void TestGifParser::delayRule()
{
    QFETCH(quint32, delay);
    QTEST(quint32(GifFrameDelayMs(delay)), "milliseconds");
}

QTEST_GUILESS_MAIN(TestGifParser)
#include "tst_gif_parser.moc"
