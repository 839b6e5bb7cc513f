#pragma once

#include <QString>
#include <QtGlobal>

namespace vault {
class Connection;
}

namespace tessel {

// The tree-height switch: mode 0 is the short tree with the picture area below the tool strip,
// mode 1 the tall tree. The mode is kept in the settings row (EXPEND) as "0" or "1".

// Which of the two switch pictures shows: Image2 offers the tall tree, Image1 the short one.
struct TreeSwitchPictures {
    bool image1Visible = false;
    bool image2Visible = true;
    bool operator==(const TreeSwitchPictures&) const = default;
};
TreeSwitchPictures TreeSwitchFor(qint16 winmode);

// The mode a left press on the visible picture switches to.
qint16 ToggledTreeHeight(qint16 winmode);

// Stores the mode on the session's connection. While logged out that connection is closed and
// the write fails quietly: the switch then holds for the running program only.
bool StoreTreeHeight(qint16 winmode, vault::Connection& db);

// The stored mode, read with a connection of its own: 1 only when EXPEND holds "1"; 0 for any
// other value and when the vault cannot be read.
qint16 ReadTreeHeight(const QString& vaultPath);

} // namespace tessel
