#include "PresentationPause.h"

#include <QCoreApplication>
#include <QLocale>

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

namespace {

// The end of a pause: its time of day, and its day where that is not today
// (a pause of days would otherwise read as ending today).
QString UntilText(const QDateTime& until, const QDateTime& now)
{
    if (until.date() == now.date())
        return ClockText(until.time());
    const QLocale locale;
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return QLocale(QLocale::English).toString(until.date(), QStringLiteral("ddd d MMM")) + QLatin1Char(' ')
            + ClockText(until.time());
    return locale.toString(until, QLocale::ShortFormat);
}

} // namespace

QString PausedUntilText(const QDateTime& until, const QDateTime& now)
{
    return QCoreApplication::translate("PresentationPause", "Notifications paused until %1").arg(UntilText(until, now));
}

QString PausedUntilClause(const QDateTime& until, const QDateTime& now)
{
    return QCoreApplication::translate("PresentationPause", "notifications paused until %1", "after the status line")
        .arg(UntilText(until, now));
}
