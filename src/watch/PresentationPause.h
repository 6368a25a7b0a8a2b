#pragma once

#include <QDateTime>
#include <QObject>

#include <memory>

class WatchClock;
class WatchTimer;

// A pause of the popup and the desktop notifications, on the user's request
// until a time, or while the desktop says do-not-disturb. The checks go on;
// a presentation that falls into the pause is held, and when the pause ends
// one presentation of what was found meanwhile is due.
class PresentationPause : public QObject {
    Q_OBJECT

public:
    // The longest pause asked for: a week.
    static constexpr int kMaxMinutes = 7 * 24 * 60;
    // A pause asked for (the command line, the bus) lasts 1 minute to a week.
    static constexpr bool isAllowedLength(uint minutes) { return minutes >= 1 && minutes <= uint(kMaxMinutes); }

    explicit PresentationPause(WatchClock& clock, QObject* parent = nullptr);
    ~PresentationPause() override;

    // Paused until then; a time not in the future is no pause (and ends one).
    void PauseUntil(const QDateTime& until);
    void Resume() { PauseUntil({}); }
    // Paused for that many minutes from now, or until the next day's `time`.
    void PauseFor(int minutes);
    void PauseUntilTomorrowAt(QTime time);
    // The desktop's do-not-disturb, as its notification server says.
    void SetInhibited(bool inhibited);

    // Invalid when not paused by the user.
    QDateTime pausedUntil() const { return m_until; }
    // Now on the clock the pause runs on: the day its end is told against.
    QDateTime currentDateTime() const;
    bool isInhibited() const { return m_inhibited; }
    // No presentation now.
    bool isHolding() const { return m_until.isValid() || m_inhibited; }
    // A presentation fell into the pause.
    void Hold() { m_held = true; }

signals:
    // The pause was set, moved or ended.
    void changed();
    // Nothing holds presentations any more; `held`: one fell into the pause.
    void released(bool held);

private:
    void Release();

    WatchClock& m_clock;
    std::unique_ptr<WatchTimer> m_end;
    QDateTime m_until;
    bool m_inhibited = false;
    bool m_held = false;
};

// The line the tray's tip and the command line add during a pause:
// "Notifications paused until 14:30"; a pause that ends on another day than
// `now` names the day, "Notifications paused until Sat 09:00", and a week or
// more away its date too: "Notifications paused until Wed 23 Dec 20:09".
QString PausedUntilText(const QDateTime& until, const QDateTime& now);
// The same said after the status line, e.g. "notifications paused until 09:30".
QString PausedUntilClause(const QDateTime& until, const QDateTime& now);
