#pragma once

#include "controls/MessageBox.h"
#include "desktop/UrlOpener.h"

#include <QColor>
#include <QFont>
#include <QLabel>

// A label that is a link: underlined text in the link colour (another once
// visited, a third under the mouse), a hand cursor, the URL as tooltip, and
// a click that opens the URL, with a message when that fails. It sizes
// itself to its text. Tab reaches it and Enter or Space opens it, as a
// link on a page.
class CLinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit CLinkLabel(QWidget* parent = nullptr);

    // Takes the label over once its text and font are set (as a form sets
    // them): URL and text fill each other in, link font, size, cursor, tip.
    void PreSubclassWindow();

    void SetUrl(const QString& url);
    // An invalid hover colour stands for the desktop's highlight colour.
    void SetColors(const QColor& link, const QColor& visited, const QColor& hover = QColor());
    void FitToText();

    // What opens the link and what shows a failure; tests put their own.
    void SetOpener(UrlOpener opener) { m_opener = std::move(opener); }
    void SetReporter(MessageReporter reporter) { m_report = std::move(reporter); }

    // Opens url; the answer comes through `done`, maybe after a while.
    void OpenUrl(const QString& url, OpenDone done);
    void ShowOpenError(int code);
    // Opens the label's URL; its answer sets the visited state and reports
    // a failure.
    void OnClicked();
    void OnOpened(int result);

    const QString& url() const { return m_strUrl; }
    bool wasVisited() const { return m_bWasVisited; }
    // The text colour the label's state selects now.
    QColor CtlColor() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyColor();

    QColor m_clrLink{0, 0, 238};
    QColor m_clrVisited{85, 26, 139};
    QColor m_clrHover;
    bool m_bMouseOver = false;
    bool m_bWasVisited = false;
    bool m_attached = false;
    QString m_strUrl;
    QFont m_fontLink;
    UrlOpener m_opener;
    MessageReporter m_report;
};
