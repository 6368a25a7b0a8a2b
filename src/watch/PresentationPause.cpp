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

QDateTime PresentationPause::currentDateTime() const
{
    return m_clock.CurrentDateTime();
}

namespace {

// The end of a pause: its time of day, and its day where that is not
// today's (a pause of days would otherwise read as ending today).
QString UntilText(const QDateTime& until, const QDateTime& now)
{
    const QDate day = until.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    const QString clock = ClockText(until.toLocalTime().time());
    if (day == today)
        return clock;
    // English as the times are: the system's English may be another country's.
    const QLocale system;
    const bool english = system.language() == QLocale::English || system.language() == QLocale::C;
    const QLocale locale = english ? QLocale(QLocale::English) : system;
    QString text = locale.dayName(day.dayOfWeek(), QLocale::ShortFormat);
    // Within the coming week the day's name says which day; a week or more
    // away (or before today) the same name would read as this week's.
    const qint64 days = today.daysTo(day);
    if (days < 0 || days >= 7)
        text += QLatin1Char(' ')
            + (english ? locale.toString(day, QStringLiteral("d MMM")) : locale.toString(day, QLocale::ShortFormat));
    return text + QLatin1Char(' ') + clock;
}

}  // namespace

QString PausedUntilText(const QDateTime& until, const QDateTime& now)
{
    return QCoreApplication::translate("PresentationPause", "Notifications paused until %1").arg(UntilText(until, now));
}

QString PausedUntilClause(const QDateTime& until, const QDateTime& now)
{
    return QCoreApplication::translate("PresentationPause", "notifications paused until %1", "after the status line")
        .arg(UntilText(until, now));
}
