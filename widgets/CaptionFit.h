#pragma once

#include <QSize>
#include <QStringList>

#include <optional>

class QWidget;

namespace widgets {

// The width a control's one-line caption needs and the width the control gives it, in pixels.
// For a label that wraps: the height its text needs and has.
struct CaptionRoom {
    int needed = 0;
    int available = 0;
    bool vertical = false;
    bool fits() const { return needed <= available; }
};

// The room of the caption of a label, a push, check or option button, a group frame or the
// owner-drawn button; nothing for a control without a caption (or with an empty or rich one).
std::optional<CaptionRoom> CaptionRoomOf(const QWidget* control);

// Every caption shown in `window` (tab captions included) that its control cuts off, as
// "objectName (class): caption". An elided caption that carries its whole text in its tool tip
// counts as shown.
QStringList ClippedCaptions(const QWidget* window);

// Makes the captions of `window` show whole: a control whose caption does not fit grows into
// the free room beside it (a label to the side away from its alignment, a button to both); a
// label that still lacks room wraps when there is height for it; what still cannot fit is
// elided with "…", the whole caption in its tool tip. Controls that a layout places get their
// room from it and are left alone, and so are hidden ones. Run after every localisation and
// layout, and when a hidden part is shown; it starts from the whole captions each time.
void FitCaptions(QWidget* window);

// Resizes a window whose layout holds wrapping captions to `designed`, or wider and taller
// where its layout needs more room for them (a long caption in another language wraps into
// more lines than the designed size has).
void ResizeWithRoomForCaptions(QWidget* window, QSize designed);

} // namespace widgets
