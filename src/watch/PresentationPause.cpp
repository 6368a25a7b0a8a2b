#include "PresentationPause.h"

#include <QCoreApplication>

#include "watch/WatchClock.h"
#include "watch/WatchStatus.h"

#include <limits>

PresentationPause::PresentationPause(WatchClock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_end(clock.MakeTimer([this] { PauseUntil({}); }))
{
}

PresentationPause::~PresentationPause() = default;

void PresentationPause::PauseUntil(const QDateTime& until)
{
    const QDateTime now = m_clock.CurrentDateTime();
    // A week at most, whatever a file or a caller says.
    const QDateTime latest = now.addSecs(qint64(kMaxMinutes) * 60);
    const QDateTime next = until.isValid() && until > now ? std::min(until, latest) : QDateTime();
    if (next == m_until)
        return;
    const bool wasHolding = isHolding();
    m_until = next;
    if (m_until.isValid()) {
        const qint64 ms = now.msecsTo(m_until);
        m_end->Start(int(std::min<qint64>(ms, std::numeric_limits<int>::max())));
    } else {
        m_end->Stop();
    }
    emit changed();
    if (wasHolding && !isHolding())
        Release();
}

void PresentationPause::PauseFor(int minutes)
{
    PauseUntil(m_clock.CurrentDateTime().addSecs(qint64(minutes) * 60));
}

void PresentationPause::PauseUntilTomorrowAt(QTime time)
{
    const QDateTime now = m_clock.CurrentDateTime();
    PauseUntil(QDateTime(now.date().addDays(1), time, now.timeSpec()));
}

void PresentationPause::SetInhibited(bool inhibited)
{
    if (inhibited == m_inhibited)
        return;
    m_inhibited = inhibited;
    emit changed();
    if (!isHolding())
        Release();
}

void PresentationPause::Release()
{
    const bool held = std::exchange(m_held, false);
    emit released(held);
}

QString PausedUntilText(const QDateTime& until)
{
    return QCoreApplication::translate("PresentationPause", "Notifications paused until %1")
        .arg(ClockText(until.time()));
}

QString PausedUntilClause(const QDateTime& until)
{
    return QCoreApplication::translate("PresentationPause", "notifications paused until %1", "after the status line")
        .arg(ClockText(until.time()));
}
