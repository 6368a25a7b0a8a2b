/*
 * Reads and sets window manager state of a Qt window over Qt's own XCB connection, interning the
 * atoms it needs on each call. The setters give up silently when there is no X11 connection or an
 * atom comes back as none; otherwise they write a property on the window, and the taskbar one also
 * sends a client message to the root window, then flush at once. The readers send their requests,
 * block on the replies, free them through unique_ptr with std::free, and answer empty when a reply
 * is missing. X11WindowOnScreen passes its device-pixel rectangle through LogicalFromDevicePixels.
 */
#include "X11WindowState.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// only_if_exists is 0, so the server creates a name it does not know yet; XCB_ATOM_NONE therefore
// comes back only when the reply fails. Each call is a blocking round trip.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Null without a QGuiApplication, on a platform with no QX11Application interface, or for a null
// window, so callers may use the window once the connection is non-null.
xcb_connection_t* X11Connection(QWindow* window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && window ? x11->connection() : nullptr;
}

// The Motif window manager hints, as window managers read them.
enum : uint32_t {
    kMwmHintsFunctions = 1u << 0,
    kMwmHintsDecorations = 1u << 1,
    kMwmFuncMove = 1u << 2,
    kMwmFuncClose = 1u << 5,
    kMwmDecorBorder = 1u << 1,
    kMwmDecorTitle = 1u << 3,
    kMwmDecorMenu = 1u << 4,
};

}  // namespace

void AskNoTaskbarEntry(QWindow* window)
{
    xcb_connection_t* connection = X11Connection(window);
    if (!connection)
        return;
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> skip{Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skip[0] == XCB_ATOM_NONE || skip[1] == XCB_ATOM_NONE)
        return;
    // winId() makes the native window if Qt has none yet, so the property and the message have a
    // window to name.
    const auto id = xcb_window_t(window->winId());
    // On an unmapped window nobody else has set the states yet.
    if (!window->isExposed())
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(skip.size()),
                            skip.data());
    // A mapped window asks the window manager; an unmapped one is ignored.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes data32 five 32-bit words: the action, two states and the source.
    request.format = 32;
    request.window = id;
    request.type = state;
    request.data.data32[0] = 1;  // add
    request.data.data32[1] = skip[0];
    request.data.data32[2] = skip[1];
    request.data.data32[3] = 1;  // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // propagate is 0; the two substructure masks reach the window manager, which selects
    // redirection on the root, so the request goes to it rather than to the window.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    // xcb queues requests; without the flush they could wait until Qt next writes to the
    // connection.
    xcb_flush(connection);
}

void AskTitleAndCloseBoxOnly(QWindow* window)
{
    xcb_connection_t* connection = X11Connection(window);
    if (!connection)
        return;
    const xcb_atom_t hints = Atom(connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    // flags, functions, decorations, input mode, status
    const std::array<uint32_t, 5> value{kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncMove | kMwmFuncClose,
                                        kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu, 0, 0};
    // The flags word says both the functions and the decorations words apply: move and close only,
    // then border, title and window menu. The property is typed by the hints atom itself, and
    // REPLACE drops whatever hints were there.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), hints, hints, 32,
                        uint32_t(value.size()), value.data());
    xcb_flush(connection);
}

void MarkAsNotificationWindow(QWindow* window)
{
    xcb_connection_t* connection = X11Connection(window);
    if (!connection)
        return;
    const xcb_atom_t type = Atom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t notification = Atom(connection, "_NET_WM_WINDOW_TYPE_NOTIFICATION");
    if (type == XCB_ATOM_NONE || notification == XCB_ATOM_NONE)
        return;
    // REPLACE leaves notification as the window's only type.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), type, XCB_ATOM_ATOM, 32, 1,
                        &notification);
    xcb_flush(connection);
}

QRect X11WindowOnScreen(QWindow* window)
{
    xcb_connection_t* connection = X11Connection(window);
    if (!connection)
        return {};
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // All three requests are sent before the first reply is awaited. Translating the window's (0,
    // 0) to the root gives its place however the window manager has reparented it.
    const xcb_get_window_attributes_cookie_t attributesCookie = xcb_get_window_attributes(connection, id);
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(connection, id);
    const xcb_translate_coordinates_cookie_t placeCookie = xcb_translate_coordinates(connection, id, root, 0, 0);
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, attributesCookie, nullptr), &std::free);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, geometryCookie, nullptr), &std::free);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
        xcb_translate_coordinates_reply(connection, placeCookie, nullptr), &std::free);
    if (!attributes || !geometry || !place || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return {};
    const QRect device(place->dst_x, place->dst_y, geometry->width, geometry->height);
    const QScreen* screen = window->screen();
    return LogicalFromDevicePixels(device, screen ? screen->geometry().topLeft() : QPoint(),
                                   window->devicePixelRatio());
}

QRect LogicalFromDevicePixels(const QRect& device, const QPoint& screenOrigin, qreal ratio)
{
    // A zero or negative ratio returns the device rectangle unchanged rather than dividing by it.
    if (ratio <= 0)
        return device;
    // Only the offset from the screen's origin is scaled. Example: device (2100, 300, 800, 600) on
    // a screen at (1920, 0) with ratio 2 gives top left (180 / 2 + 1920, 300 / 2) = (2010, 150)
    // and size 400 × 300; toPoint and toSize round.
    const QPointF topLeft = QPointF(device.topLeft() - screenOrigin) / ratio + QPointF(screenOrigin);
    return QRect(topLeft.toPoint(), (QSizeF(device.size()) / ratio).toSize());
}

std::optional<bool> X11WindowMaximized(QWindow* window)
{
    xcb_connection_t* connection = X11Connection(window);
    if (!connection)
        return std::nullopt;
    const xcb_atom_t vertical = Atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horizontal = Atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
    // Reads at most 32 longs, so only the first 32 states listed are searched.
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, xcb_window_t(window->winId()),
                                                              Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    // A window with no state property, or one of another format, counts as not maximised rather
    // than unknown.
    if (!reply || reply->format != 32)
        return false;
    const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    const auto has = [&](xcb_atom_t atom) { return std::find(states, states + count, atom) != states + count; };
    return has(vertical) && has(horizontal);
}

std::optional<QRect> X11WorkArea()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    using Reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;
    const auto read = [&](const char* name, uint32_t longs) {
        return Reply(xcb_get_property_reply(
                         connection,
                         xcb_get_property(connection, 0, root, Atom(connection, name), XCB_ATOM_CARDINAL, 0, longs),
                         nullptr),
                     &std::free);
    };
    uint32_t desktop = 0;
    // Without a readable current desktop the first one is used.
    if (const Reply current = read("_NET_CURRENT_DESKTOP", 1);
        current && current->format == 32 && xcb_get_property_value_length(current.get()) >= 4)
        desktop = *static_cast<const uint32_t*>(xcb_get_property_value(current.get()));
    // Up to 4096 longs, that is 1024 desktops of x, y, width and height, 16 bytes each.
    const Reply areas = read("_NET_WORKAREA", 4096);
    if (!areas || areas->format != 32)
        return std::nullopt;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(areas.get()));
    const uint32_t count = uint32_t(xcb_get_property_value_length(areas.get())) / 16;
    if (count == 0)
        return std::nullopt;
    // A current desktop beyond the list falls back to the first area; desktop 2 of 4 starts at
    // values + 8.
    const uint32_t* area = values + 4 * (desktop < count ? desktop : 0);
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}
