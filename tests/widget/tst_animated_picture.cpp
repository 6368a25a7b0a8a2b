/*
 * Exercises CAnimatedPicture, a widget that loads a GIF or other image, draws frames onto a
 * surface image and animates multi-frame GIFs on a thread of its own. GifBuilder assembles test
 * GIFs in memory, each frameControl giving a disposal method and a delay in hundredths of a
 * second. FrameRecorder copies the surface every time frameDrawn fires, so later checks can read
 * what each frame left. The cases cover failed loads, disposal methods 2 and 3, the wrap back to
 * frame 0, stopping mid-wait, sleeping while hidden, unloading, repeated load/play/unload, and the
 * main dialog's Start and Stop buttons.
 */
#include "app/CCheckerDlg.h"
#include "controls/CAnimatedPicture.h"
#include "support/GifBuilder.h"
#include "support/IsolatedWindowConfig.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QtTest>

#include <mutex>

namespace {

// Colour indices 1, 2 and 3 in GifBuilder's images come out as these colours in the checks.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);

QColor At(const QImage& image, int x, int y)
{
    // toRgb lets colours compare by RGB value whatever format the image holds.
    return image.pixelColor(x, y).toRgb();
}

// Records the surface each time the animation draws a frame, from inside
// the animation thread, while the frame is on the surface and nothing else
// has happened yet.
class FrameRecorder {
public:
    explicit FrameRecorder(CAnimatedPicture& picture)
    {
        // With a direct connection the lambda runs in the animation thread at the moment
        // frameDrawn is emitted, so the surface is copied before the next frame touches it; a
        // queued copy could show a later frame. The mutex is needed because the test thread reads
        // m_drawn meanwhile.
        QObject::connect(&picture, &CAnimatedPicture::frameDrawn, &picture, [this, &picture](int frame) {
            std::lock_guard lock(m_mutex);
            m_drawn.append({frame, picture.surface()});
        }, Qt::DirectConnection);
    }
    QList<QPair<int, QImage>> drawn() const
    {
        std::lock_guard lock(m_mutex);
        // Returns a copy taken under the lock, so callers may index it freely.
        return m_drawn;
    }
    bool waitFor(int draws, int timeoutMs = 5000) const
    {
        // qWaitFor keeps the event loop running while it polls; it returns false if the count is
        // not reached within the timeout.
        return QTest::qWaitFor([&] { return drawn().size() >= draws; }, timeoutMs);
    }

private:
    mutable std::mutex m_mutex;
    QList<QPair<int, QImage>> m_drawn;
};

} // namespace

class TestAnimatedPicture : public QObject {
    Q_OBJECT

private slots:
    void oneFrameIsDrawnOnceWithoutThread();
    void missingOrBrokenFileLeavesItEmpty_data();
    void missingOrBrokenFileLeavesItEmpty();
    void otherFormatAtNaturalSize();
    void onlyOneFrameLoads();
    void disposalThreeRestoresTheAreaBeneath();
    void disposalTwoAndWrapAroundClear();
    void stopDuringWaitEndsAtOnceAndResumes();
    void hiddenItSleepsAndGoesOnWhenShown();
    void unloadNeverPlayed();
    void loadPlayUnloadStress();
    void startAndStopDriveTheAnimation();
};

void TestAnimatedPicture::oneFrameIsDrawnOnceWithoutThread()
{
    GifBuilder b(6, 4);
    // A single frame: frameCount reports 0, and Play draws it at once and returns true without
    // starting a thread.
    b.loopExtension().frameControl(0, 10).image(0, 0, 6, 4, 1).trailer();
    CAnimatedPicture picture;
    QVERIFY(picture.LoadData(b.bytes()));
    QCOMPARE(picture.frameCount(), 0);
    QCOMPARE(picture.pictureSize(), QSize(6, 4));
    QCOMPARE(picture.size(), QSize(6, 4));
    QVERIFY(picture.Play());
    QVERIFY(!picture.isAnimating());
    QCOMPARE(At(picture.surface(), 5, 3), kRed);
    // Painting is the surface as it stands.
    QCOMPARE(At(picture.grab().toImage(), 2, 2), kRed);
}

void TestAnimatedPicture::missingOrBrokenFileLeavesItEmpty_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    // A null array means no file is written at all; isNull tells this row apart from empty
    // content.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("hello, world");
    QTest::newRow("GIF without frames") << GifBuilder(4, 4).trailer().bytes();
    QTest::newRow("GIF cut inside its header") << QByteArray("GIF89a\x04\x00", 8);
}

void TestAnimatedPicture::missingOrBrokenFileLeavesItEmpty()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath("Cartoon_letter.gif");
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    CAnimatedPicture picture;
    // After a failed load nothing is ready, Play refuses, and the surface stays null.
    QVERIFY(!picture.LoadFile(path));
    QVERIFY(!picture.isReady());
    QVERIFY(!picture.Play());
    QVERIFY(picture.surface().isNull());
    QVERIFY(!picture.isAnimating());
}

void TestAnimatedPicture::otherFormatAtNaturalSize()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(kBlue);
    // 192 dots per inch expressed in dots per metre, the unit QImage stores.
    image.setDotsPerMeterX(qRound(192 / 0.0254));
    image.setDotsPerMeterY(qRound(192 / 0.0254));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "PNG"));

    CAnimatedPicture picture;
    QVERIFY(picture.LoadData(png));
    // The picture is shown at its natural size, scaled by the widget's logical DPI over the
    // image's 192: at 96 DPI, 40×20 becomes 20×10.
    const QSize natural(qRound(40 * picture.logicalDpiX() / 192.0), qRound(20 * picture.logicalDpiY() / 192.0));
    QCOMPARE(picture.pictureSize(), natural);
    QCOMPARE(picture.size(), natural);
    QVERIFY(picture.Play());
    QCOMPARE(At(picture.surface(), natural.width() - 1, natural.height() - 1), kBlue);
}

void TestAnimatedPicture::onlyOneFrameLoads()
{
    // The second frame counts but its image data is no LZW stream.
    GifBuilder b(4, 4);
    // The second frame's control block counts, but its image data does not decode, so only one
    // frame loads. Play then returns false, starts nothing and leaves the surface as it was.
    b.frameControl(0, 5).image(0, 0, 4, 4, 1).frameControl(0, 5)
        .raw(QByteArray("\x2C\0\0\0\0\x04\0\x04\0\0\x02\x02\xFF\xFF\x00", 15)).trailer();
    CAnimatedPicture picture;
    QVERIFY(picture.LoadData(b.bytes()));
    QCOMPARE(picture.frameCount(), 1);
    const QImage before = picture.surface();
    QVERIFY(!picture.Play());
    QVERIFY(!picture.isAnimating());
    QCOMPARE(picture.surface(), before);
}

void TestAnimatedPicture::disposalThreeRestoresTheAreaBeneath()
{
    GifBuilder b(4, 4);
    b.frameControl(1, 5).image(0, 0, 4, 4, 1)    // red everywhere
        .frameControl(3, 5).image(1, 1, 2, 2, 2) // green square, put back after
        .frameControl(1, 500).image(0, 0, 1, 1, 3); // blue corner, long wait
    CAnimatedPicture picture;
    QVERIFY(picture.LoadData(b.trailer().bytes()));
    QCOMPARE(picture.frameCount(), 3);
    // The first argument of frameControl is the disposal method kept per frame.
    QCOMPARE(picture.frames()[1].nDisposal, 3);
    FrameRecorder recorder(picture);
    // For this animated picture Play returns false; the frames come from the thread, as the
    // recorder's three draws show.
    QVERIFY(!picture.Play());
    QVERIFY(recorder.waitFor(3));
    // Stopping before reading keeps further draws out of the list being checked.
    picture.StopAnimation();

    const auto drawn = recorder.drawn();
    // drawn[0] is frame 0. Frame 1 put green at (1,1), and since its disposal is 3, frame 2 finds
    // the red beneath restored before drawing the blue corner.
    QCOMPARE(drawn[1].first, 1);
    QCOMPARE(At(drawn[1].second, 1, 1), kGreen);
    QCOMPARE(drawn[2].first, 2);
    QCOMPARE(At(drawn[2].second, 1, 1), kRed);   // the area beneath came back
    QCOMPARE(At(drawn[2].second, 2, 2), kRed);
    QCOMPARE(At(drawn[2].second, 0, 0), kBlue);
}

void TestAnimatedPicture::disposalTwoAndWrapAroundClear()
{
    GifBuilder b(4, 4);
    b.frameControl(1, 5).image(0, 0, 2, 2, 1)    // red, top left, stays
        .frameControl(2, 5).image(2, 2, 2, 2, 2); // green, bottom right, cleared after
    CAnimatedPicture picture;
    QVERIFY(picture.LoadData(b.trailer().bytes()));
    FrameRecorder recorder(picture);
    picture.Play();
    // Four draws cover frames 0, 1, 0, 1, so drawn[2] is the first frame after the wrap.
    QVERIFY(recorder.waitFor(4));
    picture.StopAnimation();

    // Read after stopping; cleared pixels take this colour.
    const QColor background = picture.backgroundColor();
    const auto drawn = recorder.drawn();
    QCOMPARE(drawn[1].first, 1);
    QCOMPARE(At(drawn[1].second, 0, 0), kRed);
    QCOMPARE(At(drawn[1].second, 3, 3), kGreen);
    // Frame 0 again: the green was disposed of, and the wrap cleared all
    // before the red was drawn anew.
    QCOMPARE(drawn[2].first, 0);
    QCOMPARE(At(drawn[2].second, 3, 3), background);
    QCOMPARE(At(drawn[2].second, 0, 0), kRed);
    // (0,3) is never painted by either frame, so it keeps the background.
    QCOMPARE(At(drawn[2].second, 0, 3), background);
}

// Hidden, the thread draws nothing (and so wakes nobody); shown again it
// goes on from the frame after the last one drawn. Stopping a sleeping
// animation still ends it at once.
void TestAnimatedPicture::hiddenItSleepsAndGoesOnWhenShown()
{
    GifBuilder b(4, 4);
    // Three frames of 20 ms each.
    b.frameControl(1, 2).image(0, 0, 4, 4, 1).frameControl(1, 2).image(1, 1, 2, 2, 2).frameControl(1, 2).image(0, 0, 1, 1, 3);
    QWidget window;
    // As a child of the window, the picture is hidden along with it.
    auto* picture = new CAnimatedPicture(&window);
    QVERIFY(picture->LoadData(b.trailer().bytes()));
    window.show();
    FrameRecorder recorder(*picture);
    picture->Play();
    QVERIFY(recorder.waitFor(3));

    window.hide();
    QTest::qWait(100);  // a frame under way when hidden may still be drawn
    const int drawnWhenHidden = int(recorder.drawn().size());
    const int lastFrame = recorder.drawn().last().first;
    QTest::qWait(300);  // 15 frame delays
    QCOMPARE(int(recorder.drawn().size()), drawnWhenHidden);
    // Still animating, only asleep.
    QVERIFY(picture->isAnimating());

    window.show();
    QVERIFY(recorder.waitFor(drawnWhenHidden + 1));
    // Drawing goes on from the frame after the last one drawn: if that was frame 2, the next is
    // frame 0.
    QCOMPARE(recorder.drawn().at(drawnWhenHidden).first, (lastFrame + 1) % 3);

    window.hide();
    QTest::qWait(100);
    QElapsedTimer elapsed;
    elapsed.start();
    picture->StopAnimation();
    // Stopping has to wake the sleeping thread, which must take well under a second.
    QVERIFY2(elapsed.elapsed() < 1000, qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY(!picture->isAnimating());
}

void TestAnimatedPicture::stopDuringWaitEndsAtOnceAndResumes()
{
    GifBuilder b(4, 4);
    b.frameControl(1, 5).image(0, 0, 4, 4, 1).frameControl(2, 1000).image(1, 1, 2, 2, 2); // 10 s wait
    CAnimatedPicture picture;
    QVERIFY(picture.LoadData(b.trailer().bytes()));
    FrameRecorder recorder(picture);
    picture.Play();
    // After two draws the thread is waiting out frame 1's 10-second delay, so stopping within a
    // second shows that the wait was cut short.
    QVERIFY(recorder.waitFor(2));
    QVERIFY(picture.isAnimating());

    QElapsedTimer elapsed;
    elapsed.start();
    picture.StopAnimation();
    QVERIFY2(elapsed.elapsed() < 1000, qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY(!picture.isAnimating());
    // Stopping keeps the current frame at 1 and leaves its green on the surface.
    QCOMPARE(picture.currentFrame(), 1);
    QCOMPARE(At(picture.surface(), 1, 1), kGreen); // not yet disposed of

    // Resuming disposes of frame 1 first, then draws it again.
    picture.Play();
    QVERIFY(recorder.waitFor(3));
    QCOMPARE(recorder.drawn()[2].first, 1);
    QVERIFY(picture.isAnimating());
    // Unload ends the thread and drops the frames.
    picture.Unload();
    QVERIFY(!picture.isAnimating());
    QCOMPARE(picture.frameCount(), 0);
}

void TestAnimatedPicture::unloadNeverPlayed()
{
    GifBuilder b(4, 4);
    b.frameControl(0, 5).image(0, 0, 4, 4, 1).frameControl(0, 5).image(0, 0, 4, 4, 2);
    CAnimatedPicture picture;
    QVERIFY(picture.LoadData(b.trailer().bytes()));
    // While loaded, the background is the palette's Button colour; after Unload it is white.
    QCOMPARE(picture.backgroundColor(), picture.palette().color(QPalette::Button));
    QElapsedTimer elapsed;
    elapsed.start();
    picture.Unload();
    // Never played, so there is no thread to end, and Unload returns almost at once.
    QVERIFY(elapsed.elapsed() < 100);
    QCOMPARE(picture.backgroundColor(), QColor(Qt::white));
    QVERIFY(!picture.isReady());
    QCOMPARE(picture.pictureSize(), QSize(4, 4)); // kept across unloads
}

void TestAnimatedPicture::loadPlayUnloadStress()
{
    GifBuilder b(8, 8);
    // Six 2×2 frames at x 0 to 5 inside 8×8, with disposal cycling through 0 to 3, delay 0 and
    // colours 1 to 3.
    for (int i = 0; i < 6; ++i)
        b.frameControl(i % 4, 0).image(std::uint16_t(i), 0, 2, 2, std::uint8_t(1 + i % 3));
    const QByteArray gif = b.trailer().bytes();
    CAnimatedPicture picture;
    QElapsedTimer elapsed;
    elapsed.start();
    // Rounds mix an immediate unload, an unload after a 1 ms wait and a stop-and-play pair; round
    // 0 takes both branches. Each unload must leave nothing animating, and the 20-second bound
    // catches a hang.
    for (int round = 0; round < 200; ++round) {
        QVERIFY(picture.LoadData(gif));
        picture.Play();
        if (round % 3 == 0)
            QTest::qWait(1);
        if (round % 5 == 0) {
            picture.StopAnimation();
            picture.Play();
        }
        picture.Unload();
        QVERIFY(!picture.isAnimating());
    }
    QVERIFY(elapsed.elapsed() < 20000);
}

void TestAnimatedPicture::startAndStopDriveTheAnimation()
{
    QTemporaryDir dir;
    QWebEngineProfile profile;
    const auto parts = IsolatedWatch(&profile);
    CCheckerDlg window(IsolatedWindowConfig(dir.path(), &profile, *parts));
    window.OnInitDialog();
    CAnimatedPicture* picture = window.findChild<CAnimatedPicture*>("picture");
    QCOMPARE(picture->property("controlId").toInt(), 1017);

    // No file: the cycle runs all the same, the picture stays empty.
    window.OnBnClickedStart();
    QVERIFY(window.watch().isRunning());
    QVERIFY(!picture->isReady());
    window.OnBnClickedStop();

    // Start loads the picture from the window's directory, so copying the GIF there gives the
    // second Start a file to play.
    QVERIFY(QFile::copy(QFINDTESTDATA("../../resources/Cartoon_letter.gif"), dir.filePath("Cartoon_letter.gif")));
    FrameRecorder recorder(*picture);
    window.OnBnClickedStart();
    QVERIFY(picture->isAnimating());
    QVERIFY(picture->frameCount() >= 3);
    QVERIFY(recorder.waitFor(2));
    window.OnBnClickedStop();
    QVERIFY(!picture->isAnimating());
    // Stop unloads the picture as well as stopping it.
    QVERIFY(!picture->isReady());
    // The area is cleared, not left on the last frame.
    const QImage shown = picture->grab().toImage();
    // Every pixel of the grab must be the palette's Window colour.
    const QColor ground = picture->palette().color(QPalette::Window);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            QCOMPARE(shown.pixelColor(x, y).rgb(), ground.rgb());

    // A second Start loads again and begins at the first frame.
    const int before = int(recorder.drawn().size());
    window.OnBnClickedStart();
    // The first draw after the second Start must be frame 0.
    QVERIFY(recorder.waitFor(before + 1));
    QCOMPARE(recorder.drawn()[before].first, 0);
    window.OnBnClickedStop();
}

// QTEST_MAIN creates a widget-capable application, which grab() and shown windows need.
QTEST_MAIN(TestAnimatedPicture)
#include "tst_animated_picture.moc"
