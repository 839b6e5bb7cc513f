#pragma once

class QWidget;

namespace tessel {

// The window manager's keyboard move and size of a window: the user then moves or sizes it with
// the arrow keys and ends with Return (Escape gives the old place back). One implementation
// per window system.
class MoveSize {
public:
    virtual ~MoveSize() = default;
    // Whether the window system can start them now.
    virtual bool available() const = 0;
    // Start them for the window; false when nothing was started.
    virtual bool startMove(QWidget* window) = 0;
    virtual bool startSize(QWidget* window) = 0;
};

// The one for the window system the program runs on: on X11 the EWMH request
// _NET_WM_MOVERESIZE with the keyboard directions, offered only while the window manager lists
// it as supported; elsewhere one that is never available.
MoveSize& SystemMoveSize();

} // namespace tessel
