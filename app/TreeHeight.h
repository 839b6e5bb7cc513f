#pragma once

#include <QString>
#include <QtGlobal>

namespace tessel {

// The tree-height switch: mode 0 is the short tree with the picture area below the tool strip,
// mode 1 the tall tree. The vault's settings keep the mode.

// Which of the two switch pictures shows: Image2 offers the tall tree, Image1 the short one.
struct TreeSwitchPictures {
    bool image1Visible = false;
    bool image2Visible = true;
    bool operator==(const TreeSwitchPictures&) const = default;
};
TreeSwitchPictures TreeSwitchFor(qint16 winmode);

// The mode a left press on the visible picture switches to.
qint16 ToggledTreeHeight(qint16 winmode);

} // namespace tessel
