#include "app/CCheckerDlg.h"
#include "browser/CExplorer1.h"
#include "support/IsolatedWindowConfig.h"
#include "windows/CAboutDlg.h"
#include "windows/CMailDlg.h"
#include "windows/CNewMailsDlg.h"
#include "windows/DialogUnits.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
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
    void templatesFollowTheFont_data();
    void templatesFollowTheFont();

private:
    QTemporaryDir m_dir;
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
}

void TestFormTexts::cleanup()
{
    QApplication::setFont(m_defaultFont);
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
    std::unique_ptr<WatchParts> parts;
    std::unique_ptr<QWidget> window;
    if (form == QLatin1String("main window")) {
        parts = IsolatedWatch(m_profile.get());
        auto main = std::make_unique<CCheckerDlg>(IsolatedWindowConfig(m_dir.path(), m_profile.get(), *parts));
        // The longest status the line under the picture shows.
        main->findChild<QLabel*>(QStringLiteral("statusLabel"))
            ->setText(QStringLiteral("Service unreachable since 23:59 (certificate not trusted), retrying"));
        window = std::move(main);
    } else {
        window = std::make_unique<CAboutDlg>();
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList cut = CutTexts(*window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestFormTexts::templatesFollowTheFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    for (int points : {9, 11, 14})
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
    // Their pages are zoomed by the screen's logical dots per inch.
    QCOMPARE(popup.browser()->zoomFactor(), popup.logicalDpiY() / 96.0);
    QCOMPARE(viewer.browser()->zoomFactor(), viewer.logicalDpiY() / 96.0);
    // The units are the font's: a larger font, larger units.
    const DialogUnits larger = DialogUnits::OfFont(QFont(popup.font().family(), popup.font().pointSize() + 4), &popup);
    QVERIFY(larger.pixelsX > units.pixelsX && larger.pixelsY > units.pixelsY);
}

QTEST_MAIN(TestFormTexts)
#include "tst_form_texts.moc"
