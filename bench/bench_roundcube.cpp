// Measures one whole check of a described service (Roundcube) in a fresh
// profile, the login included, against the bare loads of the same pages in
// the same engine: the login page, the login sent from it, the inbox that
// answers it (to its load's end, and to its list being filled).
//
//   tests/roundcube/rig.sh start /tmp/rc; tests/roundcube/rig.sh user /tmp/rc alice secret
//   (deliver some mails), then  bench_roundcube http://127.0.0.1:8780/ alice secret [rounds]

#include "BenchSupport.h"
#include "app/ServiceChoice.h"
#include "app/WatchParts.h"
#include "session/ServiceCatalog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <cstdio>
#include <vector>

namespace {

template <typename Done> bool Spin(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

double WholeCheckMs(const QString& base, const QString& user, const QString& password, int& mails)
{
    const ServiceChoice choice =
        ChooseService({QStringLiteral("roundcube"), base}, ServiceCatalog(QString()), base);
    if (!choice.problem.isEmpty())
        qFatal("%s", qPrintable(choice.problem));
    QWebEngineProfile profile;  // off the record: a login every round
    WatchParts parts(&profile, choice.sessionMaker());
    Watch& watch = parts.watch();
    bool ended = false;
    QObject::connect(&watch, &Watch::checkEnded, [&] { ended = true; });
    QObject::connect(&watch, &Watch::loginRefused, [&] { qFatal("the login was refused"); });
    QElapsedTimer clock;
    clock.start();
    watch.start(user, password, 3600000);
    if (!Spin([&] { return ended; }))
        qFatal("the check did not end");
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    mails = watch.newMails().mailCount();
    watch.stop();
    return ms;
}

struct Bare {
    double loadsMs;   // to the end of the inbox's load
    double filledMs;  // to its list filled by its script
};

Bare BareLoads(const QString& base, const QString& user, const QString& password)
{
    QWebEngineProfile profile;
    QWebEnginePage page(&profile);
    int finished = 0;
    QObject::connect(&page, &QWebEnginePage::loadingChanged, [&](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            ++finished;
    });
    const QString login = QStringLiteral(
        "(function(u,p){document.querySelector('#rcmloginuser').value=u;"
        "document.querySelector('#rcmloginpwd').value=p;"
        "HTMLFormElement.prototype.submit.call(document.querySelector('form#login-form'));})(%1,%2)")
        .arg(QString::fromUtf8(QJsonDocument(QJsonArray{user}).toJson(QJsonDocument::Compact)).mid(1).chopped(1),
             QString::fromUtf8(QJsonDocument(QJsonArray{password}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
    QElapsedTimer clock;
    clock.start();
    page.load(QUrl(base));
    Spin([&] { return finished == 1; });
    page.runJavaScript(login);
    Spin([&] { return finished == 2; });
    const double loads = double(clock.nsecsElapsed()) / 1e6;
    bool filled = false;
    while (!filled && clock.elapsed() < 60000) {
        bool answered = false;
        page.runJavaScript(QStringLiteral("!!document.querySelector('#messagelist > tbody > tr')"),
                           [&](const QVariant& v) { filled = v.toBool(); answered = true; });
        Spin([&] { return answered; });
    }
    return {loads, double(clock.nsecsElapsed()) / 1e6};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_roundcube URL USER PASSWORD [rounds]\n");
        return 2;
    }
    const QString base = QString::fromLocal8Bit(argv[1]);
    const QString user = QString::fromLocal8Bit(argv[2]);
    const QString password = QString::fromLocal8Bit(argv[3]);
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 9;
    int mails = 0;
    WholeCheckMs(base, user, password, mails);  // warm the engine and the webmail up
    BareLoads(base, user, password);
    std::vector<double> checks, loads, filled;
    for (int i = 0; i < rounds; ++i) {
        checks.push_back(WholeCheckMs(base, user, password, mails));
        const Bare bare = BareLoads(base, user, password);
        loads.push_back(bare.loadsMs);
        filled.push_back(bare.filledMs);
    }
    std::printf("whole Roundcube check (login included, %d unread found): median %.1f ms over %d rounds\n", mails,
                Median(checks), rounds);
    std::printf("bare loads of the same pages: median %.1f ms to the inbox's load, %.1f ms to its list filled\n",
                Median(loads), Median(filled));
    std::printf("ratio check / bare loads to the list filled: %.2f\n", Median(checks) / Median(filled));
    return 0;
}
