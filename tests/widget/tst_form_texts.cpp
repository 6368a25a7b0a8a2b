#include "app/CCheckerDlg.h"
#include "app/TrayIcon.h"
#include "browser/CExplorer1.h"
#include "support/IsolatedWindowConfig.h"
#include "watch/WatchStatus.h"
#include "windows/CAboutDlg.h"
#include "windows/CMailDlg.h"
#include "windows/CNewMailsDlg.h"
#include "windows/DialogUnits.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWebEngineProfile>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Every label, check box and button of the form shows its whole text and
// lies whole inside the form; the failures, one line each.
QStringList CutTexts(const QWidget& form)
{
    QStringList cut;
    for (QWidget* control : form.findChildren<QWidget*>()) {
        QString text;
        if (const auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text().remove(QLatin1Char('&'));
        else if (const auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        if (text.isEmpty() || control->isWindow())
            continue;
        const QFontMetricsF metrics(control->font(), control);
        const QRect room = TextRoom(*control);
        const auto* label = qobject_cast<QLabel*>(control);
        const bool fits = label && label->wordWrap()
            ? label->heightForWidth(control->width()) <= control->height()
            : room.width() >= std::ceil(metrics.horizontalAdvance(text)) && room.height() >= std::floor(metrics.height());
        if (!fits || !form.rect().contains(control->geometry()))
            cut << QStringLiteral("%1 \"%2\": %3x%4 in %5x%6 at %7,%8")
                       .arg(control->objectName(), text)
                       .arg(metrics.horizontalAdvance(text))
                       .arg(metrics.height())
                       .arg(room.width())
                       .arg(room.height())
                       .arg(control->x())
                       .arg(control->y());
    }
    return cut;
}

} // namespace

// Each form laid out in the dialog units of the font it gets, at the font
// sizes and pixel ratios a desktop has: no text is ever cut.
class TestFormTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void textsShowWhole_data();
    void textsShowWhole();
    void textsShowWholeInEachLanguage_data();
    void textsShowWholeInEachLanguage();
    void mainWindowFitsTheScreenAtLargeFont_data();
    void mainWindowFitsTheScreenAtLargeFont();
    void templatesFollowTheFont_data();
    void templatesFollowTheFont();
    void longerTextTakesTheRoomBesideIt_data();
    void longerTextTakesTheRoomBesideIt();
    void menusHaveOneItemPerMnemonic_data();
    void menusHaveOneItemPerMnemonic();
    void labelWrapsIntoTheLinesBelow_data();
    void labelWrapsIntoTheLinesBelow();

private:
    void ShowsWhole(const QString& form);

    QTemporaryDir m_dir;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QWebEngineProfile> m_profile;
    QFont m_defaultFont;
};

void TestFormTexts::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_profile = std::make_unique<QWebEngineProfile>();
    m_defaultFont = QApplication::font();
    qInfo("device pixel ratio %.2f, %.0f logical dots per inch", qApp->devicePixelRatio(),
          QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

void TestFormTexts::init()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    if (points > 0)
        QApplication::setFont(QFont(family, points));
    const QLatin1String function(QTest::currentTestFunction());
    if (function == QLatin1String("textsShowWholeInEachLanguage") || function == QLatin1String("menusHaveOneItemPerMnemonic")
        || function == QLatin1String("mainWindowFitsTheScreenAtLargeFont")) {
        QFETCH(QString, language);
        if (language == QLatin1String("en"))
            return;
        m_translator = std::make_unique<QTranslator>();
        QVERIFY2(m_translator->load(QStringLiteral("larkspur-mail-checker_") + language, QStringLiteral(LARKSPUR_TRANSLATIONS)),
                 qPrintable(language));
        QCoreApplication::installTranslator(m_translator.get());
        QLocale::setDefault(QLocale(language));
    }
}

void TestFormTexts::cleanup()
{
    QApplication::setFont(m_defaultFont);
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
        QLocale::setDefault(QLocale::c());
    }
}

void TestFormTexts::textsShowWhole_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("form");
    for (const QString form : {"main window", "about box"}) {
        QTest::addRow("%s, default font", qPrintable(form)) << QString() << 0 << form;
        for (const QString family : {"DejaVu Sans", "Liberation Sans"})
            for (int points : {9, 11, 14})
                QTest::addRow("%s, %s %d pt", qPrintable(form), qPrintable(family), points) << family << points << form;
    }
}

void TestFormTexts::textsShowWhole()
{
    QFETCH(QString, form);
    ShowsWhole(form);
}

// Every shipped language at the desktop's default font and at 14 pt: a
// translation longer than the English makes the form larger, never cuts.
void TestFormTexts::textsShowWholeInEachLanguage_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("language");
    for (const QString language : {"de", "fr", "es", "it", "pt_BR", "nl", "pl"})
        for (const QString form : {"main window", "about box"}) {
            QTest::addRow("%s, %s, default font", qPrintable(language), qPrintable(form)) << QString() << 0 << form << language;
            for (const QString family : {"DejaVu Sans", "Liberation Sans"})
                QTest::addRow("%s, %s, %s 14 pt", qPrintable(language), qPrintable(form), qPrintable(family))
                    << family << 14 << form << language;
        }
}

void TestFormTexts::textsShowWholeInEachLanguage()
{
    QFETCH(QString, form);
    ShowsWhole(form);
}

void TestFormTexts::ShowsWhole(const QString& form)
{
    std::unique_ptr<WatchParts> parts;
    std::unique_ptr<QWidget> window;
    if (form == QLatin1String("main window")) {
        parts = IsolatedWatch(m_profile.get());
        auto main = std::make_unique<CCheckerDlg>(IsolatedWindowConfig(m_dir.path(), m_profile.get(), *parts));
        // The longest status the line under the picture shows, in the
        // language the window speaks.
        WatchStatus longest;
        longest.kind = WatchStatus::Unreachable;
        longest.at = QTime(23, 59);
        longest.cause.kind = OutageCause::CertificateNotTrusted;
        main->findChild<QLabel*>(QStringLiteral("statusLabel"))->setText(WatchStatusText(longest));
        window = std::move(main);
    } else {
        window = std::make_unique<CAboutDlg>();
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList cut = CutTexts(*window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    qInfo("%s: %dx%d", qPrintable(form), window->width(), window->height());
}

void TestFormTexts::mainWindowFitsTheScreenAtLargeFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("language");
    for (const QString language : {"en", "de", "fr", "es", "it", "pt_BR", "nl", "pl"})
        for (const QString family : {"DejaVu Sans", "Liberation Sans"})
            QTest::addRow("%s, %s 16 pt", qPrintable(language), qPrintable(family)) << family << 16 << language;
}

// A reader who set a 16-point desktop font on a 1,280-pixel screen sees
// the whole main window, its frame's close box included, in every
// language, with every text whole.
void TestFormTexts::mainWindowFitsTheScreenAtLargeFont()
{
    // Room for a window manager's frame at each side.
    constexpr int kScreenWidth = 1280;
    constexpr int kFrameRoom = 2 * 8;
    // 16 points are 21 pixels on such a screen; at more dots per inch the
    // same screen has room for fewer points.
    if (QGuiApplication::primaryScreen()->logicalDotsPerInchY() != 96)
        QSKIP("a 1,280-pixel screen at 96 logical dots per inch");
    const std::unique_ptr<WatchParts> parts = IsolatedWatch(m_profile.get());
    CCheckerDlg window(IsolatedWindowConfig(m_dir.path(), m_profile.get(), *parts));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    qInfo("%dx%d", window.width(), window.height());
    QVERIFY2(window.width() + kFrameRoom <= kScreenWidth, qPrintable(QString::number(window.width())));
    const QStringList cut = CutTexts(window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestFormTexts::templatesFollowTheFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    for (int points : {9, 11, 14, 16})
        QTest::addRow("DejaVu Sans %d pt", points) << QStringLiteral("DejaVu Sans") << points;
}

// The popup's and the viewer's templates hold no text: they are their
// size in the font's units, the viewer's browser short of a 2-unit strip
// at the right.
void TestFormTexts::templatesFollowTheFont()
{
    CNewMailsDlg popup(m_profile.get());
    const DialogUnits units = DialogUnits::OfFont(popup.font(), &popup);
    QCOMPARE(popup.size(), units.toPixels(QRect(0, 0, 175, 97)).size());
    QCOMPARE(popup.browser()->geometry(), units.toPixels(QRect(7, 7, 161, 83)));
    CMailDlg viewer(m_profile.get());
    QCOMPARE(viewer.size(), units.toPixels(QRect(0, 0, 510, 290)).size());
    QCOMPARE(viewer.browser()->geometry(), units.toPixels(QRect(0, 0, 508, 290)));
    // Their pages are zoomed as the windows grow with the font (never
    // below the screen's logical dots per inch against 96): at twice the
    // 8-point font's units, twice the size.
    const double byFont = std::max(units.pixelsX / 1.5, popup.logicalDpiY() / 96.0);
    QCOMPARE(popup.browser()->zoomFactor(), byFont);
    QCOMPARE(viewer.browser()->zoomFactor(), byFont);
    // Ctrl+plus and Ctrl+minus step from there, Ctrl+0 goes back.
    viewer.Zoom(1);
    QCOMPARE(viewer.browser()->zoomFactor(), std::min(byFont * 1.1, 5.0));
    viewer.Zoom(-1);
    viewer.Zoom(-1);
    QCOMPARE(viewer.browser()->zoomFactor(), byFont * 0.9);
    viewer.Zoom(0);
    QCOMPARE(viewer.browser()->zoomFactor(), byFont);
    // The units are the font's: a larger font, larger units.
    const DialogUnits larger = DialogUnits::OfFont(QFont(popup.font().family(), popup.font().pointSize() + 4), &popup);
    QVERIFY(larger.pixelsX > units.pixelsX && larger.pixelsY > units.pixelsY);
}

void TestFormTexts::longerTextTakesTheRoomBesideIt_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("neighbourX");  // 0: nothing beside the check box
    QTest::addColumn<bool>("formGrows");
    QTest::addRow("free room to the margin") << QString() << 0 << 0 << false;
    QTest::addRow("a control close beside") << QString() << 0 << 40 << true;
}

// A check box whose text is longer than its rectangle, as a translation's
// is: it widens into the free room to its right, so the form keeps its
// size; where a control stands close beside it, the form grows instead.
// Either way the text shows whole.
void TestFormTexts::longerTextTakesTheRoomBesideIt()
{
    QFETCH(int, neighbourX);
    QFETCH(bool, formGrows);
    QWidget form;
    form.resize(200, 30);
    auto* box = new QCheckBox(QStringLiteral("A text much longer than its box"), &form);
    box->setGeometry(7, 7, 30, 10);
    if (neighbourX > 0)
        (new QPushButton(QStringLiteral("OK"), &form))->setGeometry(neighbourX, 7, 40, 14);
    const DialogUnits units = LayOutInDialogUnits(form);
    const DialogUnits designed = DialogUnits::OfFont(form.font(), &form);
    QCOMPARE(units.pixelsX > designed.pixelsX, formGrows);
    QVERIFY2(CutTexts(form).isEmpty(), qPrintable(CutTexts(form).join(QLatin1Char('\n'))));
    if (neighbourX > 0)
        QVERIFY(box->geometry().right() < form.findChild<QPushButton*>()->x());
}

void TestFormTexts::menusHaveOneItemPerMnemonic_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("language");
    for (const QString language : {"en", "de", "fr", "es", "it", "pt_BR", "nl", "pl"})
        QTest::newRow(qPrintable(language)) << QString() << 0 << language;
}

// A letter typed in an open menu chooses its item at once only where no
// other item of that menu has the same letter: the tray's menu and the
// window's own, in each language.
void TestFormTexts::menusHaveOneItemPerMnemonic()
{
    const std::unique_ptr<WatchParts> parts = IsolatedWatch(m_profile.get());
    CCheckerDlg window(IsolatedWindowConfig(m_dir.path(), m_profile.get(), *parts));
    window.OnInitDialog();
    const QMenu* menus[] = {window.tray().menu(), window.findChild<QMenu*>(QStringLiteral("systemMenu"))};
    for (const QMenu* menu : menus) {
        QVERIFY(menu);
        QMap<QChar, QStringList> items;
        for (const QAction* action : menu->actions()) {
            const QString text = QString(action->text()).replace(QStringLiteral("&&"), QString());
            if (const qsizetype mark = text.indexOf(QLatin1Char('&')); mark >= 0 && mark + 1 < text.size())
                items[text.at(mark + 1).toLower()] << text;
        }
        QStringList clashes;
        for (auto item = items.cbegin(); item != items.cend(); ++item)
            if (item.value().size() > 1)
                clashes << item.value().join(QStringLiteral(" / "));
        QVERIFY2(clashes.isEmpty(), qPrintable(menu->objectName() + QStringLiteral(": ") + clashes.join(QStringLiteral("; "))));
    }
}

void TestFormTexts::labelWrapsIntoTheLinesBelow_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("formWidth");  // in dialog units
    QTest::addColumn<int>("belowY");     // where the next control below starts
    QTest::addColumn<bool>("wraps");
    // Wider than any screen the tests run on, once grown.
    QTest::addRow("too wide to grow, two free lines below") << QString() << 0 << 2000 << 24 << true;
    QTest::addRow("too wide to grow, a control just below") << QString() << 0 << 2000 << 14 << false;
    QTest::addRow("room to grow") << QString() << 0 << 100 << 24 << false;
}

// A label of several words, longer than its box, with a field beside it:
// where the grown form would not fit the screen, it wraps onto the lines
// free below it and the form keeps its units; where no line is free, or the
// grown form fits, the form grows and the label keeps one line.
void TestFormTexts::labelWrapsIntoTheLinesBelow()
{
    QFETCH(int, formWidth);
    QFETCH(int, belowY);
    QFETCH(bool, wraps);
    QWidget form;
    form.resize(formWidth, 40);
    auto* label = new QLabel(QStringLiteral("Mot de passe :"), &form);
    label->setGeometry(7, 5, 37, 8);
    (new QLineEdit(&form))->setGeometry(47, 3, 40, 12);
    (new QLabel(QStringLiteral("Next"), &form))->setGeometry(7, belowY, 30, 8);
    const DialogUnits units = LayOutInDialogUnits(form);
    const DialogUnits designed = DialogUnits::OfFont(form.font(), &form);
    QCOMPARE(units.pixelsX > designed.pixelsX, !wraps);
    QCOMPARE(label->wordWrap(), wraps);
    QVERIFY2(CutTexts(form).isEmpty(), qPrintable(CutTexts(form).join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestFormTexts)
#include "tst_form_texts.moc"
