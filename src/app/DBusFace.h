#pragma once

#include "app/MailCheckerBus.h"
#include "session/NewMailList.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QVariantMap>

#include <functional>

class PresentationPause;
class Watch;

// What the face asks of the program beyond the watch: the window's own
// doings.
struct FaceActions {
    std::function<void()> start;  // as the Start button, with the password the window holds
    std::function<void()> stop;  // as the Stop button
    std::function<void()> show;  // the main window raised
    std::function<void()> showNewMails;  // the popup again, or the notification
    std::function<void()> quit;  // the run ends at once, nothing holding it
};

// The watch on the session bus (example.larkspur.MailChecker1): its state
// as properties with PropertiesChanged, the last list with MailsChanged,
// and the commands of the tray. It never says the password, the cookies or
// the user ID.
class MailCheckerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "example.larkspur.MailChecker1")
    Q_PROPERTY(bool Running READ running)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QString State READ state)
    Q_PROPERTY(uint UnreadCount READ unreadCount)
    Q_PROPERTY(qlonglong LastCheck READ lastCheck)
    Q_PROPERTY(qlonglong PausedUntil READ pausedUntil)

public:
    MailCheckerAdaptor(QObject* face, Watch& watch, PresentationPause& pause, FaceActions actions);

    bool running() const;
    QString status() const;
    QString state() const;
    uint unreadCount() const;
    qlonglong lastCheck() const;
    qlonglong pausedUntil() const;

    // The properties as they stand, by name.
    QVariantMap Properties() const;
    // The bus the face is on, where its PropertiesChanged go.
    void SetBus(QDBusConnection bus) { m_bus = std::move(bus); }

public slots:
    void CheckNow();
    void Start();
    void Stop();
    void Show();
    void ShowNewMails();
    void Pause(uint minutes);
    void Resume();
    BusMails GetMails();
    void MarkRead(const QString& link);
    void MarkAllRead();
    void Quit();

signals:
    void MailsChanged(const BusMails& mails);

private:
    void OnChanged();

    Watch& m_watch;
    PresentationPause& m_pause;
    FaceActions m_actions;
    QDBusConnection m_bus{QString()};
    QVariantMap m_told;  // the properties as last announced
    BusMails m_mails;  // the last list found
    BusMails m_toldMails;  // the list as last announced
};

// The object that carries the adaptor, and its name on the bus. The call
// context of the adaptor's methods is the carrier's (an error reply).
class DBusFace : public QObject, public QDBusContext {
    Q_OBJECT

public:
    DBusFace(Watch& watch, PresentationPause& pause, FaceActions actions, QObject* parent = nullptr);

    // Puts the object on the bus and takes the name; false when the name is
    // someone else's (another copy's) or the bus is not there.
    bool Register(QDBusConnection bus);

private:
    MailCheckerAdaptor* m_adaptor;
};

// Mails of a list as the bus carries them.
BusMails BusMailsOf(const NewMailList& mails);
