#pragma once

#include <QWidget>

// Words a screen reader speaks at once, wherever the keyboard is: Qt 6.4
// has no announcement of its own, and a reader (Orca) speaks a change of
// a status bar's text only while that bar has the keyboard. What it does
// speak from anywhere is a notification that shows, and one inside a
// status bar is read as that bar's news. So the announcement is an
// invisible child, with the notification's role (InstallAccessibleRoles),
// of the widget it speaks for: Announce names it with the words and tells
// the bus it showed. Nothing is ever drawn.
class Announcement : public QWidget {
    Q_OBJECT

public:
    explicit Announcement(QWidget* parent);

    void Announce(const QString& words);
};
