#pragma once

#include "app/EditorLayout.h" // TwipsToPixels, PixelsToTwips: one conversion for the whole window

#include <QRect>
#include <QtGlobal>

namespace tessel {

// Window geometry is worked out in twips (1/1440 inch), the unit the window's design sizes are
// given in, and turned into pixels only when it is applied to the widgets.

// The smallest outer size of the main window, also its size at start.
inline constexpr int kMinWindowWidth = 4710;
inline constexpr int kMinWindowHeight = 6700;

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const TwipRect&) const = default;
};

QRect ToPixels(const TwipRect& r);

// The design sizes and places of the frame's panels, in twips.
struct FrameDesign {
    int stripHeight = 105;     // Picture3 and Picture1, one below the other across the top
    int leftStripWidth = 450;  // Pictureleft
    int searchSize = 360;      // Toolsearch, square
    int toolStripLeft = 525;   // Picturetool keeps its designed left edge
    int toolStripHeight = 465; // Picturetool
    int loginBoxWidth = 2655;  // Picppp inside Picturelogin
    int loginBoxHeight = 1785;
    int pictureSize = 1260; // Picimage, square
    int buttonWidth = 1005; // the Logout and Menu buttons in the tool strip
    int buttonHeight = 285;
    int buttonTop = 60;
    int switchLeft = 0; // Image1 and Image2 share one place in the tool strip
    int switchTop = 60;
    int switchSize = 285;
    int countdownLeft = 850; // Label3, beside the switch, its text level with the switch
    int countdownWidth = 900;
    int countdownHeight = 600;
    int linkHeight = 255;     // Labelbottom
    int linkEdgeGap = 60;     // least room between a shown Labelbottom and the client area's edge
    int shortTreeLoss = 2000; // room kept under the tool strip for the picture in mode 0
};

// Where everything goes for one window size. Rectangles of controls that live inside another
// panel (Picppp, the buttons, the switch) are relative to that panel; all others are relative
// to the window's client area. `window` is the outer frame's place on the screen.
struct WindowLayout {
    int width = 0; // outer size after the minimum is applied
    int height = 0;
    TwipRect window;
    TwipRect picture3;
    TwipRect picture1;
    TwipRect pictureLeft;
    TwipRect treeView1; // the main area
    TwipRect toolsearch;
    TwipRect picture2;
    TwipRect picturelogin;
    TwipRect picppp;
    TwipRect picturetool;
    TwipRect picimage;
    TwipRect labelbottom;
    TwipRect logoutButton;
    TwipRect menuButton;
    TwipRect label3;
    TwipRect treeSwitch; // Image1 and Image2
};

struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Lays the window out for an outer size of width x height twips in tree-height mode winmode
// (0 short tree with the picture below the tool strip, 1 tall tree) on a screen of the given
// size. margins are the window frame's borders and title bar, so that the strips that span the
// client area know its size.
WindowLayout ArrangeWindow(int width, int height, qint16 winmode, int screenWidth, int screenHeight,
                           const FrameMargins& margins = {}, const FrameDesign& design = {});

} // namespace tessel
