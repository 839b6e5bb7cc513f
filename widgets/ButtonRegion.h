#pragma once

#include <QRegion>

namespace widgets {

// The window shape of a button of the given look and size: the full rectangle less the corner
// pixels that the look leaves uncovered, so the parent shows through them.
QRegion ButtonRegion(int buttonType, int width, int height);

// True when the look cuts nothing away, i.e. the widget needs no mask.
bool ButtonRegionIsFull(int buttonType);

} // namespace widgets
