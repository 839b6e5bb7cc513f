/*
 * Starts a keyboard-driven move or size of a window on X11 by sending the window manager the
 * _NET_WM_MOVERESIZE client message. SystemMoveSize hands out a single instance made on first use.
 * available checks that an X11 connection exists and that the window manager lists the request on
 * the root window, and send repeats that check before every request. Each atom is interned afresh
 * on every call, one round trip to the server each.
 */
#include "app/MoveSize.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace tessel {

namespace {

// Directions of _NET_WM_MOVERESIZE that hand the move or size to the keyboard.
constexpr quint32 kSizeKeyboard = 9;
constexpr quint32 kMoveKeyboard = 10;
// The request comes from an application (not a pager or taskbar).
constexpr quint32 kSourceApplication = 1;

// Create-if-missing is off (the 0), so an atom the server has never seen comes back as none. A
// failed request does too. The reply is freed with free, as xcb replies must be.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, quint16(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Takes the root of the first screen in the setup; an empty screen list gives no window.
xcb_window_t rootOf(xcb_connection_t* c) {
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    return it.rem > 0 ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

class X11MoveSize : public MoveSize {
public:
    bool available() const override {
        xcb_connection_t* c = connection();
        if (!c)
            return false;
        const xcb_atom_t supported = internAtom(c, "_NET_SUPPORTED");
        const xcb_atom_t moveResize = internAtom(c, "_NET_WM_MOVERESIZE");
        if (supported == XCB_ATOM_NONE || moveResize == XCB_ATOM_NONE)
            return false;
        // The window manager lists what it supports on the root window; without one (or with
        // one that lacks the request) nothing would answer it.
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(c, 0, rootOf(c), supported, XCB_ATOM_ATOM, 0, 4096);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(c, cookie, nullptr), &std::free);
        // Only format 32 holds the atoms as 32-bit values; no reply, or any other format, counts
        // as unsupported.
        if (!reply || reply->format != 32)
            return false;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        // The value length comes in bytes, so dividing by the atom size gives the number of atoms.
        // The request asked for at most 4096 of them, so a longer list is searched only in part.
        const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < count; ++i)
            if (atoms[i] == moveResize)
                return true;
        return false;
    }
    bool startMove(QWidget* window) override { return send(window, kMoveKeyboard); }
    bool startSize(QWidget* window) override { return send(window, kSizeKeyboard); }

private:
    // Null when no QGuiApplication exists or the platform is not X11; every public entry then
    // reports false.
    static xcb_connection_t* connection() {
        auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        return x11 ? x11->connection() : nullptr;
    }

    bool send(QWidget* window, quint32 direction) {
        xcb_connection_t* c = connection();
        if (!c || !window || !available())
            return false;
        // The request carries a root position; the window's centre in screen coordinates is given
        // as where the operation starts.
        const QPoint centre = window->mapToGlobal(window->rect().center());
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        // winId gives the native window, creating one for the widget if it had none yet.
        event.window = xcb_window_t(window->winId());
        event.type = internAtom(c, "_NET_WM_MOVERESIZE");
        event.data.data32[0] = quint32(centre.x());
        event.data.data32[1] = quint32(centre.y());
        event.data.data32[2] = direction;
        event.data.data32[3] = 0; // no button: the keyboard leads
        event.data.data32[4] = kSourceApplication;
        // Requests for the window manager go to the root window with both substructure masks, and
        // propagate is off.
        xcb_send_event(c, 0, rootOf(c),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        // Flushed at once so the request leaves now, not whenever the connection is next flushed.
        xcb_flush(c);
        return true;
    }
};

} // namespace

MoveSize& SystemMoveSize() {
    // Made on the first call and kept for the program's life; it holds no state of its own.
    static X11MoveSize instance;
    return instance;
}

} // namespace tessel
