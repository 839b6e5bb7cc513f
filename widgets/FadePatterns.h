#pragma once

#include <QImage>
#include <QRect>

#include <array>

namespace widgets {

constexpr int kFadeLevels = 20;

// The eight pattern rows of dither level 1 (clear) .. 20 (solid black). Each level keeps every
// black pixel of the level before.
const std::array<const char*, 8>& FadePatternRows(int level);

// work := work AND source over the area (bit by bit on the colour channels), so black in the
// work picture stays black and white lets the source through.
void AndImage(QImage& work, const QImage& source, const QRect& area);

// What the shown picture holds after one fade step at the given level: the level's
// white/black pattern over the source's whole size, ANDed with the source.
QImage FadeFrame(const QImage& source, int level);

} // namespace widgets
