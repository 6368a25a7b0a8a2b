#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

class CNewMailsDlg;

// Slides the popup in and out by timer steps, so the program (and the
// browser engine) keeps running while it moves. A new slide replaces one
// still under way.
class PopupSlide : public QObject {
    Q_OBJECT

public:
    explicit PopupSlide(CNewMailsDlg& popup, QObject* parent = nullptr);

    // From no height at the work area's bottom-right corner, shown, up to
    // its full height.
    void SlideIn(const QRect& workArea);
    // From where it stands down by the full height; once at no height it
    // is withdrawn (hidden, its page released).
    void SlideOut();
    bool isSliding() const { return m_timer.isActive(); }

signals:
    // A step has given the popup the outer rectangle `outer`.
    void stepped(const QRect& outer);
    void finished();
    // A slide-in has ended; `asked` is the outer rectangle it asked for.
    void slidIn(const QRect& asked);

private:
    void Start(const QRect& from, int delta);
    void Step();

    CNewMailsDlg& m_popup;
    QTimer m_timer;
    QRect m_rect;
    int m_delta = 0;
    int m_stepsLeft = 0;
};
