#pragma once

#include "settings/NotificationOptions.h"

#include <QObject>

#include <functional>

class PresentationPause;
class QAction;
class QMenu;
class QWidget;
class Watch;

// What the menus' own commands do: the main window's handlers.
struct CheckerMenuCommands {
    std::function<void()> open;  // the tray's "Open"
    std::function<void()> start;
    std::function<void()> stop;
    std::function<void()> exit;
    std::function<void()> minimize;  // the window's own menu
    std::function<void()> close;
    std::function<void()> about;
    // The unread mails in a window that takes the keyboard.
    std::function<void()> showNewMails;
    // The choice of the webmail watched (the window's own menu); none: no item.
    std::function<void()> chooseService = {};
};

// The tray menu's items and the window's own menu, and the items both
// carry: Start, Stop, Exit, the two notification options (kept in the
// options file), "Check Now", "Show new mails", "Mark all read", and the
// pause of the presentations (kept there too, so that it goes on after a
// restart). Each item is greyed by the
// watch and the pause as the cycle changes and as a menu opens.
class CheckerMenus : public QObject {
    Q_OBJECT

public:
    // `owner` holds the menus; a pause of the last run that has not ended
    // yet goes on from here.
    CheckerMenus(QWidget* owner, Watch& watch, PresentationPause& pause, QString optionsFile,
                 CheckerMenuCommands commands);

    // The tray's items into its menu.
    void FillTrayMenu(QMenu* menu);
    QMenu* systemMenu() const { return m_systemMenu; }
    const NotificationOptions& options() const { return m_options; }

    // Start or Stop, Check Now and Resume greyed by the state of things.
    void UpdateTrayMenu();
    // "Check Now": a check at once, where the cycle runs and none is under way.
    void OnMenuCheckNow();
    // Presentations held for `minutes`, or until the next 08:00 where
    // minutes is 0.
    void PauseNotifications(int minutes);
    void ResumeNotifications();

signals:
    // The user changed an option (not the pause).
    void optionsChanged(const NotificationOptions& options);

private:
    void CreateOptionActions();
    void CreateCheckAndPauseActions(QWidget* owner);
    void CreateSystemMenu(QWidget* owner);
    void OnOptionToggled();
    // The options file rewritten with m_options.
    void SaveOptions();

    Watch& m_watch;
    PresentationPause& m_pause;
    const QString m_optionsFile;
    const CheckerMenuCommands m_commands;
    NotificationOptions m_options;

    QMenu* m_systemMenu = nullptr;
    QAction* m_actionStart = nullptr;
    QAction* m_actionStop = nullptr;
    QAction* m_actionExit = nullptr;
    QAction* m_actionCheckNow = nullptr;
    QAction* m_actionMarkAllRead = nullptr;
    QAction* m_actionShowNewMails = nullptr;
    QMenu* m_pauseMenu = nullptr;
    QAction* m_actionResume = nullptr;
    QAction* m_actionDesktopNotifications = nullptr;
    QAction* m_actionOnlyNew = nullptr;
};
