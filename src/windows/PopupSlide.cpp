#include "PopupSlide.h"

#include "presentation/PopupGeometry.h"
#include "windows/CNewMailsDlg.h"

PopupSlide::PopupSlide(CNewMailsDlg& popup, QObject* parent)
    : QObject(parent)
    , m_popup(popup)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kPopupSlideStepMs);
    connect(&m_timer, &QTimer::timeout, this, &PopupSlide::Step);
}

void PopupSlide::SlideIn(const QRect& workArea)
{
    const QRect resting = PopupRestingRect(workArea);
    m_popup.MoveWindow(resting);
    m_popup.KeepPageAtFullHeight(kPopupFullHeight);
    m_popup.show();
    Start(resting, -kPopupSlideStepPixels);
}

void PopupSlide::SlideOut()
{
    Start(m_popup.windowRect(), kPopupSlideStepPixels);
}

void PopupSlide::Start(const QRect& from, int delta)
{
    m_rect = from;
    m_delta = delta;
    m_stepsLeft = kPopupSlideSteps;
    m_timer.start();
}

void PopupSlide::Step()
{
    m_rect = PopupSlideStep(m_rect, m_delta);
    m_popup.MoveWindow(m_rect);
    emit stepped(m_rect);
    if (--m_stepsLeft > 0)
        return;
    m_timer.stop();
    // Down at no height, nothing of it shows: it is withdrawn, and shown
    // again by the next slide-in.
    if (m_delta > 0 && m_rect.height() == 0)
        m_popup.Withdraw();
    // Up: the window manager has told its decorations by now, so the page
    // fits the client area exactly (its scroll bar ends where the window
    // does).
    if (m_delta < 0)
        m_popup.KeepPageAtFullHeight(kPopupFullHeight);
    emit finished();
    if (m_delta < 0)
        emit slidIn(m_rect);
}
