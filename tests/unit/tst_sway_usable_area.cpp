/*
 * Runs SwayUsableArea through a table of cases. Each row gives a workspace list as JSON bytes, the
 * output's rectangle, and the expected rect or no value. The rows show that the visible workspace
 * lying on the given output is chosen wherever it stands in the list. Input that is not a JSON
 * array, or that has no such workspace, gives an empty optional.
 */
#include "desktop/SwayUsableArea.h"

#include <QtTest>

// The room sway leaves for windows on an output, from its list of
// workspaces (as `swaymsg -t get_workspaces` prints it).
class TestSwayUsableArea : public QObject {
    Q_OBJECT

private slots:
    void usableArea_data();
    void usableArea();
};

namespace {

// Builds one workspace object. "focused" copies "visible", and "output" is always "OUT", so in
// these rows only the rect can tell one output from another.
QByteArray Workspace(const char* name, bool visible, QRect rect)
{
    // The two-argument arg fills %1 and both %2 markers at once. Each later integer arg then takes
    // the lowest marker left, from %3 to %6 in order.
    return QStringLiteral(R"({"name": "%1", "visible": %2, "focused": %2, "output": "OUT",
        "rect": {"x": %3, "y": %4, "width": %5, "height": %6}})")
        .arg(QLatin1String(name), visible ? "true" : "false")
        .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())
        .toUtf8();
}

} // namespace

void TestSwayUsableArea::usableArea_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QRect>("output");
    QTest::addColumn<std::optional<QRect>>("expected");
    const QRect screen(0, 0, 1280, 800);
    // A 23 px bar at the bottom: 777 + 23 = 800, the screen's height.
    QTest::newRow("a bar at the bottom") << "[" + Workspace("1", true, {0, 0, 1280, 777}) + "]" << screen
                                         << std::optional<QRect>(QRect(0, 0, 1280, 777));
    // A 24 px bar at the top: y 24 plus height 776 reaches 800.
    QTest::newRow("a bar at the top") << "[" + Workspace("1", true, {0, 24, 1280, 776}) + "]" << screen
                                      << std::optional<QRect>(QRect(0, 24, 1280, 776));
    // The hidden workspace comes first and covers the whole screen, so picking by list order would
    // give the wrong answer.
    QTest::newRow("the hidden workspace is not the one shown")
        << "[" + Workspace("2", false, {0, 0, 1280, 800}) + "," + Workspace("1", true, {0, 0, 1280, 770}) + "]" << screen
        << std::optional<QRect>(QRect(0, 0, 1280, 770));
    // Workspace 1 starts at x 1280, where this 1280-wide screen ends, so it lies on another
    // output.
    QTest::newRow("the workspace of this output, not the other's")
        << "[" + Workspace("1", true, {1280, 0, 1920, 1050}) + "," + Workspace("2", true, {0, 30, 1280, 770}) + "]" << screen
        << std::optional<QRect>(QRect(0, 30, 1280, 770));
    QTest::newRow("no workspace on this output") << "[" + Workspace("1", true, {1280, 0, 1920, 1050}) + "]" << screen
                                                 << std::optional<QRect>();
    // A JSON object rather than an array gives no area.
    QTest::newRow("not sway's answer") << QByteArray("{\"success\": false}") << screen << std::optional<QRect>();
    QTest::newRow("garbage") << QByteArray("\x01\x02not json") << screen << std::optional<QRect>();
}

void TestSwayUsableArea::usableArea()
{
    QFETCH(QByteArray, json);
    QFETCH(QRect, output);
    QFETCH(std::optional<QRect>, expected);
    QCOMPARE(SwayUsableArea(json, output), expected);
}

QTEST_GUILESS_MAIN(TestSwayUsableArea)
#include "tst_sway_usable_area.moc"
