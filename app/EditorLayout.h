#pragma once

#include "widgets/FormKit.h"

#include <QRect>

#include <array>

namespace tessel {

// Places of everything inside the item editor panel, in twips (1/1440 inch) relative to the
// panel, for a panel of the given size. The design arrangement is for 4545 x 4095; the boxes
// widen with the panel, and the memo box and the toolbar take any height above 4090. The memo
// box ends beside the toolbar, level with its lower edge.
struct EditorGeometry {
    std::array<QRect, 6> boxes;  // Text1(0..5)
    std::array<QRect, 6> labels; // Label1(0..5)
    QRect check;                 // Check1
    QRect localFile;             // Labexe
    QRect toolbar;               // Toolbar1
    QRect generate;              // opens the password generator, right of the password box
    QRect reveal;                // shows or hides both passwords, right of the repeat box
};

EditorGeometry ArrangeEditorPanel(int panelWidth, int panelHeight);

// The window is laid out in twips and converted at the edge by the forms' one conversion.
using widgets::PixelsToTwips;
using widgets::TwipsToPixels;

} // namespace tessel
