#pragma once

#include "session/OutageCause.h"
#include "session/PageSnapshot.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <optional>

class QWebEngineProfile;
class QWebEnginePage;

// A browser control: a web view on a page of the program's shared profile,
// with the operations the windows use and the event that a document has
// finished loading.
class CExplorer1 : public QWebEngineView {
    Q_OBJECT

public:
    explicit CExplorer1(QWidget* parent = nullptr);
    ~CExplorer1() override;

    // Puts the control on a fresh page of profile, whose cookies and storage
    // it then shares with the program's other controls. Called once, before
    // any other operation.
    void UseProfile(QWebEngineProfile* profile);

    // Loads url in the control itself: no post data, no extra headers.
    // A released page comes back for it.
    void Navigate(const QString& url);
    // Lets the page's renderer go while the control is hidden: its memory
    // and its wakeups end until the next navigation or show.
    void Release();
    // Holds the page's scripts and timers while the control is hidden: the
    // page stays as it is, nothing of it runs until the next navigation or
    // show (which takes up the page where it was, without loading it again).
    void Freeze();
    // Makes a released or frozen page active again; a released page's next
    // navigation brings a renderer back.
    void Revive();
    // The address of the page now shown.
    QString get_LocationURL() const;
    // The control's page, which takes the navigations handed to the control.
    QWebEnginePage* get_Application() const;

    // Asked when the page wants a new window (a link with a target of its
    // own); the page returned takes that navigation. Without a handler, or
    // when it returns null, no window opens.
    using NewWindowHandler = std::function<QWebEnginePage*()>;
    void SetNewWindowHandler(NewWindowHandler handler) { m_newWindowHandler = std::move(handler); }

    // Whether the page's alert, confirm and prompt boxes are shown (the
    // default) or answered without a word to the user: nothing shown,
    // confirm false, prompt cancelled, and a line in the log.
    void SetPageBoxesShown(bool shown) { m_pageBoxesShown = shown; }
    // The page never leaves the scheme, host and port of `origin`: a
    // navigation of the page itself elsewhere (a link, a script, a redirect)
    // is refused and completes no page, its cause LeftTheService.
    void KeepToOriginOf(const QUrl& origin) { m_keptOrigin = origin; }

    // Asks the renderer a question that takes no time; `answered` runs when
    // it answers. A busy or hung renderer never does.
    void Ping(std::function<void()> answered);
    // Ends the page's renderer process; the next navigation makes a new
    // one, and RendererEnded follows.
    void EndRenderer();

    // Reads the top-level document; nullopt when there is none to read.
    void get_Document(std::function<void(std::optional<PageSnapshot>)> done);
    // The same with a reading script of another's and the parse of its answer.
    using PageReader = std::function<std::optional<PageSnapshot>(const QString& answer)>;
    void get_Document(const QString& script, PageReader read, std::function<void(std::optional<PageSnapshot>)> done);
    // Carries out the writes made on a document read by get_Document; one
    // flag per write tells whether it was done on the page.
    void ReplayWrites(const PageSnapshot& snapshot, std::function<void(std::vector<bool>)> done);

signals:
    // A top-level document has finished loading, or failed to (the control
    // then holds an error document); url is its address as loaded.
    // pageArrived is false when the service could not be reached, answered
    // with a server error (500 and above), or the load was cut short: what
    // the control holds then is not a page of the service, and cause says
    // why.
    void DocumentComplete(const QString& url, bool pageArrived, const OutageCause& cause);
    // The renderer process of the control's page has ended (crashed, killed
    // or out of memory); the next navigation starts a new one.
    void RendererEnded();
    // A load of a top-level document has begun (a navigation of ours, a
    // link, a form or a script of the page's).
    void LoadBegun();

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Page;
    // An active page of a hidden control put to rest in `state`.
    void Rest(QWebEnginePage::LifecycleState state);
    // Whether the control can still take the page's answers: the page ends
    // after the control's own destructor has run, and gives the answers it
    // still owes then.
    bool TakesAnswers() const { return !m_ending; }

    NewWindowHandler m_newWindowHandler;
    bool m_pageBoxesShown = true;
    QUrl m_keptOrigin;
    bool m_ending = false;
};
