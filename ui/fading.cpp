/*
 * Fades top-level windows on X11 by setting or deleting the _NET_WM_WINDOW_OPACITY property on the
 * program's client window through XCB, and tells whether a compositing manager is running.
 * FadeWindow and EndFade both ask FadingOpacity for the connection and the interned atom, and
 * return with no effect when it gives nothing: fading switched off, no window, a platform other
 * than xcb, or an atom that cannot be interned. Each call interns the atom afresh.
 */
#include "ui/fading.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>

namespace zabblo {

namespace {

// The X connection of the program, or null when it does not run on X11.
xcb_connection_t* X11Connection() {
    // qGuiApp is null before the application object exists, and other platforms have no X
    // connection.
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const QByteArray& name) {
    // only_if_exists is 0, so the server creates the atom if needed; XCB_ATOM_NONE comes back only
    // when the request fails.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, quint16(name.size()), name.constData());
    // XCB replies are allocated with malloc and freed with std::free; a null reply means the
    // request failed.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// Compositors read the opacity from the client window, the one the program
// created; a reparenting window manager copies it to its frame.
xcb_window_t ClientWindow(QWidget* window) {
    // winId() creates the native window if the top-level has none yet.
    return xcb_window_t(window->window()->winId());
}

void RepaintNow(QWidget* window, xcb_connection_t* connection) {
    // repaint() paints at once instead of queueing, and the flush sends the property change to the
    // server now; a fade loop that does not return to the event loop would otherwise show no
    // steps.
    window->window()->repaint();
    xcb_flush(connection);
}

int ScreenNumber() {
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    // A null name reads the DISPLAY environment variable; on failure the function returns 0 and
    // screen 0 is used.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) {
        screen = 0;
    }
    std::free(host);
    return screen;
}

// The X connection and the window opacity property, when the window can fade.
struct OpacityProperty {
    xcb_connection_t* Connection;
    xcb_atom_t Property;
};

std::optional<OpacityProperty> FadingOpacity(QWidget* window, bool fadeSupported) {
    xcb_connection_t* connection = fadeSupported ? X11Connection() : nullptr;
    if (connection == nullptr || window == nullptr) {
        return std::nullopt;
    }
    const xcb_atom_t opacity = Atom(connection, "_NET_WM_WINDOW_OPACITY");
    if (opacity == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    return OpacityProperty{connection, opacity};
}

} // namespace

void FadeWindow(QWidget* window, int percent, bool fadeSupported) {
    const auto opacity = FadingOpacity(window, fadeSupported);
    if (!opacity) {
        return;
    }
    // Example: 50 gives alpha 127 and 0x7F7F7F7F; 100 gives 0xFFFFFFFF.
    const quint32 value = FadeOpacityValue(percent);
    xcb_change_property(opacity->Connection, XCB_PROP_MODE_REPLACE, ClientWindow(window),
                        opacity->Property, XCB_ATOM_CARDINAL, 32, 1, &value);
    RepaintNow(window, opacity->Connection);
}

void EndFade(QWidget* window, bool fadeSupported) {
    const auto opacity = FadingOpacity(window, fadeSupported);
    if (!opacity) {
        return;
    }
    // A window without the property counts as fully opaque to the compositor.
    xcb_delete_property(opacity->Connection, ClientWindow(window), opacity->Property);
    RepaintNow(window, opacity->Connection);
}

bool WindowSystemShowsTranslucency() {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return false;
    }
    const xcb_atom_t selection =
        Atom(connection, "_NET_WM_CM_S" + QByteArray::number(ScreenNumber()));
    if (selection == XCB_ATOM_NONE) {
        return false;
    }
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    // An owner of XCB_NONE means no compositing manager holds the selection.
    const bool owned = reply != nullptr && reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

} // namespace zabblo
