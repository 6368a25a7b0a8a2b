#pragma once

#include "desktop/QuietSwitch.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QTimer>

#include <xcb/xcb.h>

// A system prompt up on the X server: the keyring's password prompt (and
// every other prompt of gnome-keyring's prompter, a passphrase entry for
// one). The popup stands above every window and would cover it; the user
// must be able to reach it. Quiet while one shows. The prompts are the
// windows of gcr-prompter, which the session bus starts for a prompt as
// org.gnome.keyring.SystemPrompter: while that name has an owner the X
// server is looked at a few times a second, otherwise never. (Where a
// desktop shell prompts itself, it draws the prompt above all windows and
// no prompter window is ever found.)
class SystemPromptSwitch : public QuietSwitch {
    Q_OBJECT

public:
    explicit SystemPromptSwitch(QDBusConnection bus, QObject* parent = nullptr);

    // A prompt may have come up since the last look.
    void refresh() override;

    // Whether a window of the prompter is mapped on the X server of
    // `connection`: among the windows the window manager lists as its
    // clients, or the top-level ones where none does.
    static bool PromptShown(xcb_connection_t* connection);

private:
    void Look();

    QDBusServiceWatcher m_prompter;
    QTimer m_look;
};
