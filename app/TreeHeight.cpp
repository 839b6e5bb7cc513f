/*
 * Maps mode 1 to the tall tree and any other mode to the short one.
 */
#include "app/TreeHeight.h"

namespace tessel {

TreeSwitchPictures TreeSwitchFor(qint16 winmode) {
    const bool tall = winmode == 1;
    return {tall, !tall};
}

qint16 ToggledTreeHeight(qint16 winmode) {
    return winmode == 1 ? 0 : 1;
}

} // namespace tessel
