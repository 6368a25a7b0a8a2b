/*
 * Watches the session bus for an owner of the keyring prompter's name. Only while it has one, the
 * X server is polled every 250 ms for a mapped window whose WM_CLASS contains gcr-prompter, and
 * the switch stays quiet while such a window is found. PromptShown takes its candidates from
 * _NET_CLIENT_LIST or, failing that, the root's children, and sends every request before reading
 * any reply. Losing the owner stops the timer and turns the switch off at once.
 */
#include "SystemPromptSwitch.h"

#include <QDBusConnectionInterface>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const char kPrompterName[] = "org.gnome.keyring.SystemPrompter";
// The prompter's window class (instance and class name alike).
const char kPrompterClass[] = "gcr-prompter";
constexpr int kLookMs = 250;

// xcb replies are allocated by the library and must be released with free; this holds them until
// then.
template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    // only_if_exists is 1, so an atom no client has made comes back NONE instead of being created.
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<xcb_window_t> Candidates(xcb_connection_t* connection, xcb_window_t root)
{
    if (const xcb_atom_t clients = Atom(connection, "_NET_CLIENT_LIST"); clients != XCB_ATOM_NONE) {
        // At most 4096 32-bit values are read, so a longer client list is cut there.
        const Owned<xcb_get_property_reply_t> list(
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, clients, XCB_ATOM_WINDOW, 0, 4096),
                                   nullptr),
            &std::free);
        if (list && list->format == 32 && list->type == XCB_ATOM_WINDOW) {
            const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
            // The value length is in bytes, so dividing by 4 gives the number of window ids.
            return {windows, windows + xcb_get_property_value_length(list.get()) / 4};
        }
    }
    // Without the window manager's list, only the root's direct children are searched.
    const Owned<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

}  // namespace

SystemPromptSwitch::SystemPromptSwitch(QDBusConnection bus, QObject* parent)
    : QuietSwitch(parent)
    , m_prompter(QString::fromLatin1(kPrompterName), bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    m_look.setInterval(kLookMs);
    connect(&m_look, &QTimer::timeout, this, &SystemPromptSwitch::Look);
    connect(&m_prompter, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
        // An empty new owner means the prompter is gone, so no prompt can be showing.
        if (owner.isEmpty()) {
            m_look.stop();
            setQuiet(false);
        } else {
            m_look.start();
            // Looks at once rather than waiting for the first tick.
            Look();
        }
    });
    // Asking whether the name has an owner starts nothing.
    if (bus.interface() && bus.interface()->isServiceRegistered(QString::fromLatin1(kPrompterName))) {
        m_look.start();
        Look();
    }
}

void SystemPromptSwitch::refresh()
{
    // With no prompter owner the timer is stopped, and the switch is already off.
    if (m_look.isActive())
        Look();
}

void SystemPromptSwitch::Look()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The switch is off when the program is not on X11, with no native interface or no connection.
    setQuiet(x11 && x11->connection() && PromptShown(x11->connection()));
}

bool SystemPromptSwitch::PromptShown(xcb_connection_t* connection)
{
    // Only the first screen's root is searched.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::vector<xcb_window_t> windows = Candidates(connection, root);
    // All asked at once, then read: one wait for the lot.
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_window_attributes_cookie_t>> asked;
    asked.reserve(windows.size());
    for (const xcb_window_t window : windows)
        asked.emplace_back(xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
                           xcb_get_window_attributes(connection, window));
    bool shown = false;
    for (const auto& [classCookie, attributesCookie] : asked) {
        const Owned<xcb_get_property_reply_t> windowClass(xcb_get_property_reply(connection, classCookie, nullptr),
                                                          &std::free);
        const Owned<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, attributesCookie, nullptr), &std::free);
        // Every reply is still read after a match, so none is left pending, and each is freed.
        // Windows that are not viewable are skipped.
        if (shown || !windowClass || !attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        // "instance\0class\0": either names the prompter.
        const auto* text = static_cast<const char*>(xcb_get_property_value(windowClass.get()));
        const int length = xcb_get_property_value_length(windowClass.get());
        const std::string names(text, size_t(length));
        // This is a substring test, so a class name that merely contains gcr-prompter matches as
        // well.
        shown = names.find(kPrompterClass) != std::string::npos;
    }
    return shown;
}
