#pragma once

namespace tessel {

// The wait before a master password is checked. The first three wrong passwords in a row cost
// nothing; from then on each attempt waits one second more than the one before, up to ten
// seconds. A right password starts the count again.
class UnlockDelay {
public:
    static constexpr int kFreeAttempts = 3;
    static constexpr int kMaxSeconds = 10;

    // Seconds the next attempt waits before it is checked.
    int secondsBeforeNextCheck() const;
    void wrongPassword();
    void rightPassword() { wrongInARow_ = 0; }
    int wrongInARow() const { return wrongInARow_; }

private:
    int wrongInARow_ = 0;
};

} // namespace tessel
