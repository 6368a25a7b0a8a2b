/*
 * Checks the plain-rectangle geometry helpers. AnchoredRect moves a control's edges when its
 * parent changes size. PopupRestingRect and PopupSlideStep slide the popup up from, and back down
 * to, a zero-height strip at the work area's bottom-right corner. PopupPlacedAsAsked, after
 * LogicalFromDevicePixels, decides whether the window system put the popup where it was asked, and
 * LogicalWorkArea brings a device-pixel work area into logical pixels. No case needs a window.
 */
#include "windows/AnchorLayout.h"
#include "desktop/X11WindowState.h"
#include "presentation/PopupGeometry.h"

#include <QtTest>

// Lets EdgeRect serve as a table column.
Q_DECLARE_METATYPE(EdgeRect)

namespace QTest {
// QTEST prints a failing EdgeRect as "left,top - right,bottom"; qstrdup is used because QTest
// frees the returned string with delete[].
template <> char* toString(const EdgeRect& r)
{
    return qstrdup(QByteArray::number(r.left) + "," + QByteArray::number(r.top) + " - " + QByteArray::number(r.right)
                   + "," + QByteArray::number(r.bottom));
}
} // namespace QTest

class TestWindowGeometry : public QObject {
    Q_OBJECT

private slots:
    void anchors_data();
    void anchors();
    void restingRect_data();
    void restingRect();
    void slideInAndOut();
    void slideOutOfADownPopupStaysAtZero();
    void placement_data();
    void placement();
    void placementOnAScaledScreen_data();
    void placementOnAScaledScreen();
    void workAreaInLogicalPixels_data();
    void workAreaInLogicalPixels();
};

void TestWindowGeometry::anchors_data()
{
    QTest::addColumn<int>("anchors");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<EdgeRect>("expected");

    // The control stands at (10, 20) - (110, 80) in every row.
    QTest::newRow("all four: stretches") << 15 << 30 << 40 << EdgeRect{10, 20, 140, 120};
    // With right and bottom anchored, the rectangle keeps its size and shifts by (30, 40): (10+30,
    // 20+40) - (110+30, 80+40).
    QTest::newRow("right and bottom: moves") << (ANCHOR_RIGHT | ANCHOR_BOTTOM) << 30 << 40 << EdgeRect{40, 60, 140, 120};
    QTest::newRow("left and top: stays") << (ANCHOR_LEFT | ANCHOR_TOP) << 30 << 40 << EdgeRect{10, 20, 110, 80};
    // Unanchored edges move by half the change: dx 30 gives 15, so 10 becomes 25 and 110 becomes
    // 125; dy 41 gives 20 after integer division, so 20 becomes 40 and 80 becomes 100.
    QTest::newRow("none: half the change") << 0 << 30 << 41 << EdgeRect{25, 40, 125, 100};
    // -3 / 2 is -1 in C++ integer division, so 10 becomes 9 and not 8.
    QTest::newRow("none, shrinking by 3: truncated toward zero") << 0 << -3 << -3 << EdgeRect{9, 19, 109, 79};
    // With left and right anchored, the width takes the whole dx, so the right edge goes from 110
    // to 90. Vertically nothing is anchored, so both edges move by 10 / 2 = 5.
    QTest::newRow("mixed axes") << (ANCHOR_LEFT | ANCHOR_RIGHT) << -20 << 10 << EdgeRect{10, 25, 90, 85};
    QTest::newRow("no change") << 15 << 0 << 0 << EdgeRect{10, 20, 110, 80};
}

void TestWindowGeometry::anchors()
{
    QFETCH(int, anchors);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QTEST(AnchoredRect({10, 20, 110, 80}, anchors, dx, dy), "expected");
}

void TestWindowGeometry::restingRect_data()
{
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QRect>("resting");
    // The strip is 400 wide and 0 high, its top on the work area's bottom and its right on the
    // work area's right: x = 1920 - 400 = 1520, y = 1040.
    QTest::newRow("taskbar at the bottom") << QRect(0, 0, 1920, 1040) << QRect(1520, 1040, 400, 0);
    // A taskbar at the top moves the bottom to 40 + 984 = 1024; x = 1280 - 400 = 880.
    QTest::newRow("taskbar at the top") << QRect(0, 40, 1280, 984) << QRect(880, 1024, 400, 0);
    // A taskbar at the left still ends at 60 + 1860 = 1920 on the right, so x is again 1520.
    QTest::newRow("taskbar at the left") << QRect(60, 0, 1860, 1080) << QRect(1520, 1080, 400, 0);
}

void TestWindowGeometry::restingRect()
{
    QFETCH(QRect, workArea);
    QTEST(PopupRestingRect(workArea), "resting");
}

void TestWindowGeometry::slideInAndOut()
{
    const QRect workArea(0, 40, 1280, 984);
    QRect rect = PopupRestingRect(workArea);
    // A negative step grows the popup upward; after kPopupSlideSteps steps it stands at its full
    // 160 pixels.
    for (int step = 0; step < kPopupSlideSteps; ++step)
        rect = PopupSlideStep(rect, -kPopupSlideStepPixels);
    // Up: exactly in the work area's bottom-right corner.
    QCOMPARE(rect, QRect(1280 - 400, 1024 - 160, 400, 160));
    // The same number of steps the other way must land exactly on the resting strip again.
    for (int step = 0; step < kPopupSlideSteps; ++step)
        rect = PopupSlideStep(rect, kPopupSlideStepPixels);
    QCOMPARE(rect, QRect(880, 1024, 400, 0));
}

void TestWindowGeometry::slideOutOfADownPopupStaysAtZero()
{
    QRect rect(880, 1024, 400, 0);
    // Steps down from zero height clamp: the height does not go negative and the top does not
    // move.
    for (int step = 0; step < kPopupSlideSteps; ++step)
        rect = PopupSlideStep(rect, kPopupSlideStepPixels);
    QCOMPARE(rect, QRect(880, 1024, 400, 0));
}

// Where the window system put the popup, against where it was asked to go.
void TestWindowGeometry::placement_data()
{
    QTest::addColumn<QRect>("reported");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<bool>("placed");
    const QRect asked(880, 640, 400, 160);
    QTest::newRow("as asked") << asked << true << true;
    // An offset of 8 pixels in y is accepted and 9 is not, so the slack lies between them on that
    // axis.
    QTest::newRow("a frame a few pixels off") << asked.translated(-6, 8) << true << true;
    QTest::newRow("moved just past the slack") << asked.translated(0, 9) << true << false;
    // Same size but elsewhere counts as not placed.
    QTest::newRow("centred by the compositor") << QRect(440, 320, 400, 160) << true << false;
    // An unmapped window fails even when its rectangle matches exactly.
    QTest::newRow("never mapped") << asked << false << false;
    QTest::newRow("no rectangle reported") << QRect() << true << false;
}

void TestWindowGeometry::placement()
{
    QFETCH(QRect, reported);
    QFETCH(bool, mapped);
    QTEST(PopupPlacedAsAsked(QRect(880, 640, 400, 160), reported, mapped), "placed");
}

// The X server reports device pixels; the popup asked in logical ones. On a
// scaled screen the window stands where it asked once both are in one unit.
void TestWindowGeometry::placementOnAScaledScreen_data()
{
    QTest::addColumn<QRect>("device");     // as the X server reports the window
    QTest::addColumn<QPoint>("screenOrigin");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("logical");
    QTest::addColumn<QRect>("asked");
    QTest::addColumn<bool>("placed");
    const QRect asked(880, 640, 400, 160);
    QTest::newRow("unscaled") << asked << QPoint() << 1.0 << asked << asked << true;
    // Each value is divided by the ratio: 1760/2 = 880, 1280/2 = 640, 800/2 = 400, 320/2 = 160.
    QTest::newRow("scale 2") << QRect(1760, 1280, 800, 320) << QPoint() << 2.0 << asked << asked << true;
    // 1320/1.5 = 880, 960/1.5 = 640, 600/1.5 = 400, 240/1.5 = 160.
    QTest::newRow("scale 1.5") << QRect(1320, 960, 600, 240) << QPoint() << 1.5 << asked << asked << true;
    // The screen origin is shared by both units, and only the offset from it is scaled: (3040 -
    // 1280)/2 + 1280 = 2160 = 880 + 1280.
    QTest::newRow("scale 2, a second screen on the right") << QRect(3040, 1280, 800, 320) << QPoint(1280, 0) << 2.0
                                                           << asked.translated(1280, 0) << asked.translated(1280, 0) << true;
    // Half the height shows: 160 device pixels give 80 logical ones, and y 1440 gives 720, so the
    // popup is not where asked.
    QTest::newRow("scale 2, slid only halfway up")
        << QRect(1760, 1440, 800, 160) << QPoint() << 2.0 << QRect(880, 720, 400, 80) << asked << false;
}

void TestWindowGeometry::placementOnAScaledScreen()
{
    QFETCH(QRect, device);
    QFETCH(QPoint, screenOrigin);
    QFETCH(qreal, ratio);
    QFETCH(QRect, asked);
    // Conversion comes first, so the same slack test as in the unscaled case applies, with the
    // window always taken as mapped.
    const QRect logical = LogicalFromDevicePixels(device, screenOrigin, ratio);
    QTEST(logical, "logical");
    QTEST(PopupPlacedAsAsked(asked, logical, true), "placed");
}

void TestWindowGeometry::workAreaInLogicalPixels_data()
{
    QTest::addColumn<QRect>("deviceArea");
    QTest::addColumn<QRect>("deviceScreen");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("logical");
    const QRect full(0, 0, 2560, 1600);
    // xfce4-panel's 27 pixels at the top, scale 2: the screen's own
    // rounded geometry is (0, 14, 1280, 787), whose bottom is off the screen.
    QTest::newRow("odd panel at the top, scale 2") << QRect(0, 27, 2560, 1573) << full << 2.0 << QRect(0, 14, 1280, 786);
    // 1573/2 = 786.5 becomes 786, whose bottom, 786 × 2 = 1572, stays inside the device area's
    // 1573.
    QTest::newRow("odd panel at the bottom, scale 2") << QRect(0, 0, 2560, 1573) << full << 2.0 << QRect(0, 0, 1280, 786);
    QTest::newRow("even panel, scale 2") << QRect(0, 0, 2560, 1560) << full << 2.0 << QRect(0, 0, 1280, 780);
    QTest::newRow("no panel, scale 1.5") << QRect(0, 0, 1920, 1200) << QRect(0, 0, 1920, 1200) << 1.5
                                         << QRect(0, 0, 1280, 800);
    // 1171/1.5 is about 780.67 and becomes 780.
    QTest::newRow("odd panel, scale 1.5") << QRect(0, 0, 1920, 1171) << QRect(0, 0, 1920, 1200) << 1.5
                                          << QRect(0, 0, 1280, 780);
    // At ratio 1 the area comes back unchanged.
    QTest::newRow("scale 1") << QRect(0, 27, 1280, 773) << QRect(0, 0, 1280, 800) << 1.0 << QRect(0, 27, 1280, 773);
    // A second screen to the right: its own part of the desktop's area.
    QTest::newRow("second screen") << QRect(0, 0, 5120, 1573) << QRect(2560, 0, 2560, 1600) << 2.0
                                   << QRect(1280, 0, 1280, 786);
}

void TestWindowGeometry::workAreaInLogicalPixels()
{
    QFETCH(QRect, deviceArea);
    QFETCH(QRect, deviceScreen);
    QFETCH(qreal, ratio);
    // The logical screen is built by truncating each device value divided by the ratio.
    const QRect logicalScreen(QPoint(int(deviceScreen.x() / ratio), int(deviceScreen.y() / ratio)),
                              QSize(int(deviceScreen.width() / ratio), int(deviceScreen.height() / ratio)));
    const QRect area = LogicalWorkArea(deviceArea, deviceScreen, logicalScreen, ratio);
    QTEST(area, "logical");
    // Never past the device area: the popup at its corner stays off the panel.
    const QRect resting = PopupRestingRect(area);
    // The resting strip's logical bottom, scaled back by the ratio, must not pass the device
    // area's bottom: in the top-panel row (14 + 786) × 2 = 1600 ≤ 1600.
    QVERIFY((resting.y() + resting.height()) * ratio <= deviceArea.y() + deviceArea.height());
}

QTEST_GUILESS_MAIN(TestWindowGeometry)
#include "tst_window_geometry.moc"
