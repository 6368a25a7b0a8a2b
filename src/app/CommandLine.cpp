/*
 * Decides whether the arguments are a command for the running copy and, if so, carries it out over
 * the session bus and returns an exit status. WantsCommandLine only screens option names, leaving
 * Qt's own options to the application object. RunCommandLine parses the arguments and picks the
 * first command set, in a fixed order. It then either reads the copy's properties through
 * org.freedesktop.DBus.Properties.GetAll or calls one method on its interface. Status output comes
 * from one formatter, StatusLine, in plain or JSON form, and --watch reprints it at each property
 * change or change of the name's owner. Call maps each error reply to one of the ExitStatus
 * values.
 */
#include "CommandLine.h"

#include "app/MailCheckerBus.h"
#include "desktop/AppInfo.h"
#include "watch/PresentationPause.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace {

// The command line's own words, in the user's language.
struct Text {
    // Gives Text::tr, so the strings here are translated in the CommandLine context.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

QTextStream& Out()
{
    // Made on first use and kept for the process; the Qt::endl after each line flushes it, so
    // nothing waits in its buffer.
    static QTextStream out(stdout);
    return out;
}

QTextStream& Err()
{
    // Flushed by each Qt::endl, so its lines stay in order with the std::fprintf writes to the
    // same stderr.
    static QTextStream err(stderr);
    return err;
}

// The running copy's properties; empty when none runs.
QVariantMap RunningCopy(QDBusConnection bus)
{
    // A blocking GetAll on the copy's object, waiting at most 5000 ms. Any error, whether no copy
    // owns the name or it does not answer in time, gives an invalid reply and so the empty map
    // that callers read as not running.
    QDBusMessage get = QDBusMessage::createMethodCall(
        kBusName, kBusPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    get.setArguments({kBusInterface});
    const QDBusReply<QVariantMap> reply = bus.call(get, QDBus::Block, 5000);
    return reply.isValid() ? reply.value() : QVariantMap();
}

// The words the tray's tip adds while the popup and notifications are
// held; empty without a pause.
QDateTime PausedUntil(const QVariantMap& copy)
{
    // A missing property reads as 0, so a copy that reports 0 and a map without PausedUntil both
    // give an invalid QDateTime.
    const qlonglong until = copy.value(QStringLiteral("PausedUntil")).toLongLong();
    return until > 0 ? QDateTime::fromSecsSinceEpoch(until) : QDateTime();
}

// Told against this process's clock: the copy's pause runs on the same
// system clock.
QString PauseWords(const QVariantMap& copy)
{
    const QDateTime until = PausedUntil(copy);
    return until.isValid() ? PausedUntilText(until, QDateTime::currentDateTime()) : QString();
}

QString StatusLine(const QVariantMap& copy, bool json)
{
    const QString notRunning = Text::tr("%1 is not running").arg(QString::fromUtf8(kAppName));
    // An empty map (no copy, or no answer) shows the not-running text; otherwise the copy's own
    // Status text is used as it stands.
    const QString status = copy.isEmpty() ? notRunning : copy.value(QStringLiteral("Status")).toString();
    const QString pause = PauseWords(copy);
    // Plain form: the status alone, or the status and PausedUntilClause joined by the translated
    // "%1; %2" on one line.
    if (!json)
        return pause.isEmpty() ? status
                               : Text::tr("%1; %2", "the status, then the pause")
                                     .arg(status, PausedUntilClause(PausedUntil(copy), QDateTime::currentDateTime()));
    // Missing values read as 0, and an empty map gets the class "stopped", so the JSON keeps the
    // same keys whether or not a copy runs.
    const uint count = copy.value(QStringLiteral("UnreadCount")).toUInt();
    const QString state = copy.isEmpty() ? QStringLiteral("stopped") : copy.value(QStringLiteral("State")).toString();
    // As the tray icon: a failing service shows its warning, not a count.
    static const QStringList failing{QStringLiteral("unreachable"), QStringLiteral("login-failed"),
                                     QStringLiteral("password-locked")};
    QJsonObject object;
    // Worked case: count 3 with state "ok" gives text "3"; count 3 with "login-failed" gives text
    // "" while "count" stays 3.
    object.insert(QStringLiteral("text"), count > 0 && !failing.contains(state) ? QString::number(count) : QString());
    // The tooltip puts the pause words on a second line, where the plain form joins a clause after
    // a semicolon.
    object.insert(QStringLiteral("tooltip"), pause.isEmpty() ? status : status + QLatin1Char('\n') + pause);
    object.insert(QStringLiteral("class"), state);
    object.insert(QStringLiteral("count"), int(count));
    // paused_until is left out rather than written as 0 when there is no pause.
    if (const qlonglong until = copy.value(QStringLiteral("PausedUntil")).toLongLong(); until > 0)
        object.insert(QStringLiteral("paused_until"), until);
    // Compact output keeps each object on one line, so --watch prints one object per line.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Exit statuses of the commands: done; no copy runs (or it does not
// answer); a wrong use of the command line; the copy refused (CheckNow with
// no check to start, MarkAllRead while stopped).
enum ExitStatus { kDone = 0, kNotRunning = 1, kUsage = 2, kRefused = 3 };

int Call(QDBusConnection bus, const QString& method, const QVariantList& arguments = {})
{
    // Blocks for up to 5000 ms; any reply that is not an error counts as done.
    QDBusMessage call = QDBusMessage::createMethodCall(kBusName, kBusPath, kBusInterface, method);
    call.setArguments(arguments);
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ErrorMessage)
        return kDone;
    const QString app = QString::fromUtf8(kAppName);
    const QString error = reply.errorName();
    // No owner of kBusName on the bus: no copy runs.
    if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")) {
        Err() << Text::tr("%1 is not running").arg(app) << Qt::endl;
        return kNotRunning;
    }
    // The name is owned but no answer came in time; each of these three timeout error names is
    // treated alike.
    if (error == QLatin1String("org.freedesktop.DBus.Error.NoReply")
        || error == QLatin1String("org.freedesktop.DBus.Error.Timeout")
        || error == QLatin1String("org.freedesktop.DBus.Error.TimedOut")) {
        Err() << Text::tr("%1 is running but does not answer").arg(app) << Qt::endl;
        return kNotRunning;
    }
    // Any other error prints the copy's own message. A name under the interface's own ".Error."
    // prefix gives kRefused, and any other name, e.g. org.freedesktop.DBus.Error.InvalidArgs,
    // gives kNotRunning.
    std::fprintf(stderr, "%s\n", qPrintable(reply.errorMessage()));
    return error.startsWith(kBusInterface + QStringLiteral(".Error.")) ? kRefused : kNotRunning;
}

// A QObject with a real slot, because QDBusConnection::connect below takes the receiver as SLOT()
// text. It just forwards to changed, which must be set before a signal arrives. Q_OBJECT in this
// .cpp is why CommandLine.moc is included at the end.
class PropertiesListener : public QObject {
    Q_OBJECT

public:
    std::function<void()> changed;

public slots:
    void OnChanged() { changed(); }
};

// A line now and a line at each change, until the process is ended.
int FollowStatus(QDBusConnection bus, bool json)
{
    QString last;
    // print reads every property afresh with GetAll rather than using the signal's values, and
    // prints only when the line differs from the last one. A change of LastCheck alone, for
    // instance, leaves the line the same and prints nothing.
    auto print = [&] {
        const QString line = StatusLine(RunningCopy(bus), json);
        if (line == last)
            return;
        last = line;
        Out() << line << Qt::endl;
    };
    // The first line comes before any listening, so the output starts with the state as it stands,
    // "not running" included.
    print();
    // A change of the copy's properties, or the copy coming or going.
    PropertiesListener listener;
    listener.changed = print;
    bus.connect(kBusName, kBusPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"), &listener, SLOT(OnChanged()));
    // Catches the copy starting or ending, which sends no PropertiesChanged; print then reads
    // again and, when no copy answers, prints the not-running line.
    QDBusServiceWatcher owner(kBusName, bus, QDBusServiceWatcher::WatchForOwnerChange);
    QObject::connect(&owner, &QDBusServiceWatcher::serviceOwnerChanged, &listener, print);
    // Runs the event loop; the listener and watcher live on this frame, so they stay connected for
    // as long as it runs.
    return QCoreApplication::exec();
}

}  // namespace

bool WantsCommandLine(const QStringList& arguments)
{
    // Every option is the command line's, known or not (an unknown one is
    // refused there), but those that Qt's own application object takes:
    // the session manager restores a program with -session, users give
    // -platform or -style.
    static const QStringList qtOptions{"platform",      "platformpluginpath",
                                       "platformtheme", "plugin",
                                       "qmljsdebugger", "qwindowgeometry",
                                       "qwindowicon",   "qwindowtitle",
                                       "reverse",       "session",
                                       "display",       "geometry",
                                       "style",         "stylesheet",
                                       "widgetcount",   "nograb",
                                       "dograb",        "sync",
                                       "name",          "title",
                                       "visual",        "ncols",
                                       "cmap"};
    // argv[0] is skipped, leading dashes are stripped and any "=value" is cut. So "-platform=xcb"
    // and "--style" give "platform" and "style" and are passed over, while "--pause=5" and
    // "--bogus" give true. Plain words and a lone "-" are skipped, so "-style fusion" gives false.
    for (const QString& argument : arguments.mid(1)) {
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            continue;
        QString name = argument;
        while (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        if (!qtOptions.contains(name.section(QLatin1Char('='), 0, 0)))
            return true;
    }
    return false;
}

int RunCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(Text::tr("Watches a Larkspur webmail account and tells of new mail. With an "
                                              "option, speaks to the running copy and ends."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption status(QStringLiteral("status"),
                                    Text::tr("Print the running copy's status line; exit status 1 when none runs."));
    const QCommandLineOption json(
        QStringLiteral("json"),
        Text::tr("With --status or --watch: one JSON object (text, tooltip, class, count) for status bars."));
    const QCommandLineOption watch(QStringLiteral("watch"), Text::tr("Print the status, then a line at each change."));
    const QCommandLineOption checkNow(QStringLiteral("check-now"), Text::tr("Check for mail now."));
    const QCommandLineOption markAllRead(QStringLiteral("mark-all-read"),
                                         Text::tr("Mark the new mails of the last check read on the service."));
    const QCommandLineOption show(QStringLiteral("show"), Text::tr("Show the main window."));
    const QCommandLineOption pause(QStringLiteral("pause"), Text::tr("Hold the popup and notifications for MINUTES."),
                                   Text::tr("MINUTES"));
    const QCommandLineOption resume(QStringLiteral("resume"), Text::tr("End a pause of the notifications."));
    const QCommandLineOption quit(QStringLiteral("quit"),
                                  Text::tr("End the running copy at once; its settings are saved."));
    parser.addOptions({status, json, watch, checkNow, markAllRead, show, pause, resume, quit});
    // parse, unlike process, keeps errors on this path, so an unknown option ends with kUsage
    // after the parser's error and the first line of its help text.
    if (!parser.parse(arguments)) {
        // Nothing is started on an option the program does not know.
        std::fprintf(stderr, "%s\n%s\n", qPrintable(parser.errorText()),
                     qPrintable(parser.helpText().section(QLatin1Char('\n'), 0, 0)));
        return kUsage;
    }
    // showHelp and showVersion end the process themselves; the help and version options are looked
    // up by name because their objects are not kept here.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus no copy can be reached, so this counts as not running.
    if (!bus.isConnected()) {
        Err() << Text::tr("no session bus") << Qt::endl;
        return kNotRunning;
    }
    // Only the first command set runs, in this order: --watch, --status or --json, --pause,
    // --check-now, --mark-all-read, --show, --resume, --quit. So "--quit --check-now" only checks.
    if (parser.isSet(watch))
        return FollowStatus(bus, parser.isSet(json));
    // --json alone is a status request too.
    if (parser.isSet(status) || parser.isSet(json)) {
        const QVariantMap copy = RunningCopy(bus);
        Out() << StatusLine(copy, parser.isSet(json)) << Qt::endl;
        return copy.isEmpty() ? kNotRunning : kDone;
    }
    if (parser.isSet(pause)) {
        // Every value the pause cannot take is a wrong use, as a word is.
        bool number = false;
        // toUInt fails on words and on negative numbers such as "ten" or "-5", and isAllowedLength
        // bounds the rest, so a bad length never goes on the bus.
        const uint minutes = parser.value(pause).toUInt(&number);
        if (!number || !PresentationPause::isAllowedLength(minutes)) {
            Err() << Text::tr("--pause takes 1 to %1 minutes").arg(PresentationPause::kMaxMinutes) << Qt::endl;
            return kUsage;
        }
        // minutes goes as a uint, the type of the copy's Pause argument.
        return Call(bus, QStringLiteral("Pause"), {minutes});
    }
    if (parser.isSet(checkNow))
        return Call(bus, QStringLiteral("CheckNow"));
    if (parser.isSet(markAllRead))
        return Call(bus, QStringLiteral("MarkAllRead"));
    if (parser.isSet(show))
        return Call(bus, QStringLiteral("Show"));
    if (parser.isSet(resume))
        return Call(bus, QStringLiteral("Resume"));
    if (parser.isSet(quit))
        return Call(bus, QStringLiteral("Quit"));
    // Reached when parsing succeeded but no command option was set; showHelp exits with kUsage and
    // does not return.
    parser.showHelp(kUsage);
}

#include "CommandLine.moc"
