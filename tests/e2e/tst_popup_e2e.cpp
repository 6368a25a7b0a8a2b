#include "StandinServer.h"
#include "app/CCheckerDlg.h"
#include "browser/CExplorer1.h"
#include "windows/CMailDlg.h"
#include "windows/CNewMailsDlg.h"
#include "windows/NewMailsPresenter.h"
#include "support/EventLoopWait.h"
#include "support/IsolatedWindowConfig.h"
#include "support/WindowOnStandin.h"
#include "presentation/NewMailsPage.h"
#include "presentation/PopupGeometry.h"
#include "windows/PopupSlide.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QtTest>

namespace {

constexpr int kTimeoutMs = 20000;

// Clicks the link at `index` of a page, as the user's click on it would.
void ClickLink(CExplorer1* browser, int index)
{
    bool done = false;
    browser->get_Application()->runJavaScript(
        QStringLiteral("document.querySelectorAll('a')[%1].click(); true").arg(index),
        QWebEngineScript::ApplicationWorld, [&done](const QVariant&) { done = true; });
    QTRY_VERIFY(done);
}

// The text the page of a browser shows.
QString PageText(CExplorer1* browser)
{
    QString text;
    bool done = false;
    browser->get_Application()->runJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                              QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
                                                  text = value.toString();
                                                  done = true;
                                              });
    return WaitFor([&] { return done; }, kTimeoutMs) ? text : QString();
}

// The outer heights the slide gives the popup, step by step, and the
// heights its browser has meanwhile.
struct HeightRecorder {
    HeightRecorder(PopupSlide* slide, CNewMailsDlg* popup)
    {
        connection = QObject::connect(slide, &PopupSlide::stepped, [this, popup](const QRect& outer) {
            windowHeights << outer.height();
            browserHeights << popup->browser()->height();
        });
    }
    ~HeightRecorder() { QObject::disconnect(connection); }
    QList<int> windowHeights;
    QList<int> browserHeights;
    QMetaObject::Connection connection;
};

} // namespace

// The whole way from a check that finds new mail to a mail opened from the
// popup, in the real browser engine against the stand-in service.
class TestPopupEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void checkPresentsAndLinksOpenInTheViewer();
    void presentationsAfterAReleaseShowTheNewList();
    void pageMenuOffersNoNavigation();
    void rendererEndedWithThePopupUpIsReplaced();
    void viewersListTakesTheDesktopsColours_data();
    void viewersListTakesTheDesktopsColours();
};

void TestPopupEndToEnd::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestPopupEndToEnd::checkPresentsAndLinksOpenInTheViewer()
{
    WindowOnStandin rig;
    QVERIFY(rig.StartService());
    StandinServer& server = *rig.service;
    const QString base = rig.base;
    const int ada = server.deliver("Ada <ada@larkspur.example>", "Minutes & <notes>");
    const int ben = server.deliver("Ben", "Lunch?");
    rig.MakeWindow();
    CCheckerDlg& window = *rig.window;

    QSignalSpy ended(&window, &CCheckerDlg::checkEnded);
    QSignalSpy slid(window.presenter().popupSlide(), &PopupSlide::finished);
    QSignalSpy popupLoaded(window.presenter().popupWindow()->browser(), &CExplorer1::DocumentComplete);
    window.findChild<QLineEdit*>("userIdEdit")->setText("demo");
    window.findChild<QLineEdit*>("passwordEdit")->setText("demo");
    window.OnBnClickedStart();
    QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 1, kTimeoutMs);
    QVERIFY(rig.messages.isEmpty());

    // The page holds both mails, newest first, and the popup comes up with it.
    QFile page(rig.exeDir.filePath("LarkspurMailChecker_newmails.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    const QByteArray benLink = (base + "msg/" + QString::number(ben)).toUtf8();
    const QByteArray adaLink = (base + "msg/" + QString::number(ada)).toUtf8();
    QVERIFY(html.indexOf(benLink) >= 0 && html.indexOf(benLink) < html.indexOf(adaLink));
    QVERIFY(html.contains("Minutes &amp; &lt;notes&gt;"));
    QVERIFY(window.presenter().popupWindow()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(slid.count() >= 1, kTimeoutMs);
    QCOMPARE(window.presenter().popupWindow()->height(), 160 - (window.presenter().popupWindow()->windowRect().height() - window.presenter().popupWindow()->height()));
    QTRY_VERIFY_WITH_TIMEOUT(popupLoaded.count() >= 1, kTimeoutMs);
    QVERIFY(window.presenter().popupStayMs().has_value());

    // A click on Ada's sender opens her message, inside the session, in the
    // viewer; the service then counts it read.
    CMailDlg* viewer = window.presenter().popupWindow()->viewer();
    QSignalSpy viewerLoaded(viewer->browser(), &CExplorer1::DocumentComplete);
    ClickLink(window.presenter().popupWindow()->browser(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(viewerLoaded.count() >= 1, kTimeoutMs);
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->isMaximized());
    QCOMPARE(viewer->browser()->get_LocationURL(), QString::fromUtf8(adaLink));
    QTRY_COMPARE_WITH_TIMEOUT(viewer->browser()->title(), QStringLiteral("Minutes & <notes> - Larkspur Mail"), kTimeoutMs);
    QVERIFY(server.isRead(ada));
    QVERIFY(!server.isRead(ben));
    // The popup stays up 20 s and the next check comes 20 s later.
    QCOMPARE(window.presenter().popupStayMs().value_or(0), 20000);
    QCOMPARE(window.watch().nextTickInMs(), window.IntervalMs() + 20000);

    // Ben's subject, with the viewer closed: the same viewer shows again.
    viewer->close();
    QVERIFY(viewer->isHidden());
    ClickLink(window.presenter().popupWindow()->browser(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(server.isRead(ben), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(viewer->browser()->get_LocationURL(), QString::fromUtf8(benLink), kTimeoutMs);
    QVERIFY(viewer->isVisible());
    // The popup's one viewer; the donation page's is made only on "Donate".
    const auto viewers = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(viewers.begin(), viewers.end(), [](QWidget* w) { return qobject_cast<CMailDlg*>(w); }), 1L);
    window.OnBnClickedStop();
}

// Between presentations the popup is hidden and its page holds no
// renderer; each new presentation still shows its own list, and a mail
// opened then still opens inside the session.
void TestPopupEndToEnd::presentationsAfterAReleaseShowTheNewList()
{
    WindowOnStandin rig;
    QVERIFY(rig.StartService());
    StandinServer& server = *rig.service;
    const QString base = rig.base;
    server.deliver("Ada", "First round");
    rig.MakeWindow();
    CCheckerDlg& window = *rig.window;
    CNewMailsDlg* popup = window.presenter().popupWindow();
    QWebEnginePage* popupPage = popup->browser()->get_Application();
    QSignalSpy ended(&window, &CCheckerDlg::checkEnded);
    QSignalSpy slid(window.presenter().popupSlide(), &PopupSlide::finished);
    QSignalSpy popupLoaded(popup->browser(), &CExplorer1::DocumentComplete);
    window.findChild<QLineEdit*>("userIdEdit")->setText("demo");
    window.findChild<QLineEdit*>("passwordEdit")->setText("demo");

    QList<int> rising, falling;
    for (int i = 1; i <= kPopupSlideSteps; ++i) {
        rising << i * kPopupSlideStepPixels;
        falling << kPopupFullHeight - i * kPopupSlideStepPixels;
    }
    const QStringList subjects = {"First round", "Second round", "Third round"};
    int ada = 0;
    for (int round = 0; round < 3; ++round) {
        if (round > 0)
            ada = server.deliver("Ada", subjects[round].toStdString());
        HeightRecorder heights(window.presenter().popupSlide(), popup);
        ended.clear();
        slid.clear();
        popupLoaded.clear();
        if (round == 0)
            window.OnBnClickedStart();
        else
            window.watch().checkNow();
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 1, kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(slid.count() >= 1 && popupLoaded.count() >= 1, kTimeoutMs);
        QVERIFY(popup->isVisible());
        QCOMPARE(popupPage->lifecycleState(), QWebEnginePage::LifecycleState::Active);
        QTRY_VERIFY_WITH_TIMEOUT(PageText(popup->browser()).contains(subjects[round]), kTimeoutMs);
        // It rose by the steps, and the page was laid out once at its full
        // height, not at each step.
        QCOMPARE(heights.windowHeights, rising);
        const int pageHeight = heights.browserHeights.first();
        QVERIFY(pageHeight >= popup->height() - popup->browser()->y() - 1);
        QCOMPARE(heights.browserHeights, QList<int>(kPopupSlideSteps, pageHeight));
        // Once up, the page ends where the window does, at its border line.
        QCOMPARE(popup->browser()->geometry().bottom(), popup->height() - 2);

        // Closed: it falls by the steps, then is hidden and its page let go.
        heights.windowHeights.clear();
        slid.clear();
        popup->close();
        QTRY_VERIFY_WITH_TIMEOUT(slid.count() >= 1, kTimeoutMs);
        QCOMPARE(heights.windowHeights, falling);
        QVERIFY(popup->isHidden());
        QCOMPARE(popupPage->lifecycleState(), QWebEnginePage::LifecycleState::Discarded);
        QTRY_COMPARE_WITH_TIMEOUT(popupPage->renderProcessPid(), qint64(0), kTimeoutMs);
    }

    // The popup once more with the last list (as "Open" on the notification
    // brings it): a mail opened from the revived page opens in the session.
    window.presenter().OnNotificationOpen();
    QTRY_VERIFY_WITH_TIMEOUT(PageText(popup->browser()).contains(subjects[2]), kTimeoutMs);
    CMailDlg* viewer = popup->viewer();
    ClickLink(popup->browser(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(server.isRead(ada), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(PageText(viewer->browser()).contains(subjects[2]), kTimeoutMs);
    // The viewer closed lets its page go too.
    viewer->close();
    QCOMPARE(viewer->browser()->get_Application()->lifecycleState(), QWebEnginePage::LifecycleState::Discarded);
    window.OnBnClickedStop();
}

// A right click on the popup's page offers no navigation: on a link the
// program's own "Copy link address" and "Mark as read", on nothing at all
// no menu.
void TestPopupEndToEnd::pageMenuOffersNoNavigation()
{
    QTemporaryDir dir;
    QWebEngineProfile profile;
    const auto parts = IsolatedWatch(&profile);
    CCheckerDlg window(IsolatedWindowConfig(dir.path(), &profile, *parts));
    window.OnInitDialog();
    CNewMailsDlg* popup = window.presenter().popupWindow();
    QSignalSpy loaded(popup->browser(), &CExplorer1::DocumentComplete);
    NewMailList mails;
    mails.appendMail("Ada", "Hi", "http://127.0.0.1:9/msg/1");
    window.presenter().PresentNewMails(mails);
    QVERIFY(WaitFor([&] { return loaded.count() >= 1; }, kTimeoutMs));
    QVERIFY(WaitFor([&] { return !window.presenter().popupSlide()->isSliding(); }, kTimeoutMs));

    auto rightClickAt = [&](const QString& script) {
        QVariant answer;
        popup->browser()->get_Application()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                                           [&](const QVariant& value) { answer = value; });
        if (!WaitFor([&] { return answer.isValid(); }, kTimeoutMs))
            return false;
        const QVariantList xy = answer.toList();
        const QPoint point(xy.value(0).toInt(), xy.value(1).toInt());
        QWidget* target = popup->browser()->focusProxy();
        QTest::mouseClick(target, Qt::RightButton, {}, point);
        return true;
    };
    QVERIFY(rightClickAt("(function(){var r=document.querySelector('a').getBoundingClientRect();"
                         "return [Math.round(r.left+3), Math.round(r.top+r.height/2)];})()"));
    QVERIFY(WaitFor([&] { return popup->PageMenu() != nullptr; }, kTimeoutMs));
    const QList<QAction*> items = popup->PageMenu()->actions();
    // The program's own items (translated with the program), not the
    // engine's.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QStringLiteral("Copy &link address"));
    QVERIFY(items[0] != popup->browser()->pageAction(QWebEnginePage::CopyLinkToClipboard));
    QCOMPARE(items[1]->text(), QStringLiteral("Mark as &read"));
    popup->PageMenu()->hide();

    QSignalSpy asked(popup->browser(), &QWidget::customContextMenuRequested);
    QVERIFY(rightClickAt("[5, document.documentElement.clientHeight - 5]"));
    QVERIFY(WaitFor([&] { return asked.count() >= 1; }, kTimeoutMs));
    QVERIFY(popup->PageMenu() == nullptr);
}

// The popup's renderer ends while the popup is up (killed, crashed): the
// page comes back in a new one, the popup never stays white.
void TestPopupEndToEnd::rendererEndedWithThePopupUpIsReplaced()
{
    WindowOnStandin rig;
    QVERIFY(rig.StartService());
    rig.service->deliver("Ada", "Minutes");
    rig.MakeWindow();
    CCheckerDlg& window = *rig.window;
    CNewMailsDlg* popup = window.presenter().popupWindow();
    QSignalSpy popupLoaded(popup->browser(), &CExplorer1::DocumentComplete);
    QSignalSpy ended(popup->browser(), &CExplorer1::RendererEnded);
    window.findChild<QLineEdit*>("userIdEdit")->setText("demo");
    window.findChild<QLineEdit*>("passwordEdit")->setText("demo");
    window.OnBnClickedStart();
    QTRY_VERIFY_WITH_TIMEOUT(popupLoaded.count() >= 1 && popup->isVisible(), kTimeoutMs);
    QVERIFY(PageText(popup->browser()).contains("Minutes"));

    popup->browser()->EndRenderer();
    QTRY_VERIFY_WITH_TIMEOUT(ended.count() == 1, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(popupLoaded.count() >= 2, kTimeoutMs);
    QVERIFY(popup->isVisible());
    QVERIFY(popup->browser()->get_Application()->renderProcessPid() > 0);
    QVERIFY(PageText(popup->browser()).contains("Minutes"));
    window.OnBnClickedStop();
}

// The desktop's colours (a dark or high-contrast style gives the program
// its palette) are the viewer's: the list of new mails is drawn in them,
// and so is the window around it. The popup's page keeps its bytes.
void TestPopupEndToEnd::viewersListTakesTheDesktopsColours_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("the usual colours") << false;
    QTest::newRow("high contrast, light on dark") << true;
}

void TestPopupEndToEnd::viewersListTakesTheDesktopsColours()
{
    QFETCH(bool, dark);
    const QPalette usual = QApplication::palette();
    QPalette colours = usual;
    if (dark) {
        for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(0, 0, 0)},
                                           {QPalette::Base, QColor(0, 0, 0)},
                                           {QPalette::WindowText, QColor(255, 255, 255)},
                                           {QPalette::Text, QColor(255, 255, 255)},
                                           {QPalette::Link, QColor(255, 255, 0)},
                                           {QPalette::LinkVisited, QColor(0, 255, 255)}})
            colours.setColor(role, colour);
    }
    QApplication::setPalette(colours);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(usual); });

    QTemporaryDir dir;
    QWebEngineProfile profile;
    const auto parts = IsolatedWatch(&profile);
    CCheckerDlg window(IsolatedWindowConfig(dir.path(), &profile, *parts));
    window.OnInitDialog();
    CMailDlg* viewer = window.presenter().popupWindow()->viewer();
    QSignalSpy loaded(viewer->browser(), &CExplorer1::DocumentComplete);
    NewMailList mails;
    mails.appendMail("Ada", "Hi", "http://127.0.0.1:9/msg/1");
    window.presenter().ShowNewMailsInViewer(mails);
    QVERIFY(WaitFor([&] { return loaded.count() >= 1; }, kTimeoutMs));

    QVariant drawn;
    viewer->browser()->get_Application()->runJavaScript(
        QStringLiteral("(function(){var page=getComputedStyle(document.documentElement);"
                       "var link=getComputedStyle(document.querySelector('a'));"
                       "var line=getComputedStyle(document.querySelector('th'));"
                       "return [page.backgroundColor, page.color, link.color, line.borderTopColor];})()"),
        QWebEngineScript::ApplicationWorld, [&](const QVariant& value) { drawn = value; });
    QVERIFY(WaitFor([&] { return drawn.isValid(); }, kTimeoutMs));
    const auto css = [](const QColor& c) { return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()); };
    const QStringList expected{css(colours.color(QPalette::Base)), css(colours.color(QPalette::Text)),
                               css(colours.color(QPalette::Link)), css(colours.color(QPalette::Text))};
    QCOMPARE(drawn.toStringList(), expected);
    if (dark)
        QCOMPARE(drawn.toStringList().value(0), QStringLiteral("rgb(0, 0, 0)"));

    // The strip beside the page, in the window's own background.
    const QImage shown = viewer->grab().toImage();
    QCOMPARE(shown.pixelColor(shown.width() - 1, shown.height() / 2), colours.color(QPalette::Base));
    viewer->reject();

    // The popup's page is the same whatever the desktop's colours.
    QSignalSpy popupLoaded(window.presenter().popupWindow()->browser(), &CExplorer1::DocumentComplete);
    window.presenter().PresentNewMails(mails);
    QVERIFY(WaitFor([&] { return popupLoaded.count() >= 1; }, kTimeoutMs));
    QFile page(window.presenter().popupWindow()->browser()->url().toLocalFile());
    QCOMPARE(QFileInfo(page).fileName(), QString::fromLatin1(kNewMailsPageFileName));
    QVERIFY(page.open(QIODevice::ReadOnly));
    QCOMPARE(page.readAll(), NewMailsPageFileBytes(mails));
    QVERIFY(WaitFor([&] { return !window.presenter().popupSlide()->isSliding(); }, kTimeoutMs));
}

QTEST_MAIN(TestPopupEndToEnd)
#include "tst_popup_e2e.moc"
