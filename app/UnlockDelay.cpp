#include "app/UnlockDelay.h"

#include <algorithm>

namespace tessel {

int UnlockDelay::secondsBeforeNextCheck() const {
    return std::clamp(wrongInARow_ - kFreeAttempts + 1, 0, kMaxSeconds);
}

void UnlockDelay::wrongPassword() {
    // Counted no further than the longest wait needs, so the count cannot run over.
    wrongInARow_ = std::min(wrongInARow_ + 1, kFreeAttempts + kMaxSeconds);
}

} // namespace tessel
