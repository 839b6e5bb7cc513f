#pragma once

#include "widgets/BitBrush.h"
#include "widgets/FadePatterns.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>

namespace widgets {

// Fades a picture in from black, or out to black, through twenty dither levels. pic1 is the
// source picture, pic2 the work picture the patterns are painted on, pic3 the label that shows
// each step. The first level is shown at once; a timer then shows one level per delay, so the
// window's thread never sleeps and input is answered between steps as soon as it arrives.
class PatternFade {
public:
    PatternFade();

    void setPic1(QImage* source) { pic1_ = source; }
    void setPic2(QImage* work) { pic2_ = work; }
    void setPic3(QLabel* shown) { pic3_ = shown; }
    QImage* pic1() const { return pic1_; }
    QImage* pic2() const { return pic2_; }
    QLabel* pic3() const { return pic3_; }

    // Gives the source and work pictures the shown label's size (the source keeps its drawing
    // at the top left) and points the twenty brushes at the work picture. Run before a fade.
    void Setup();
    // Levels 20 down to 1: from black to the full picture. `done` runs one delay after the
    // last level (at once when the pictures are not bound). A fade still running is dropped,
    // its `done` with it.
    void FadeIn(int delayMs, std::function<void()> done = {});
    // Levels 1 up to 20: from the full picture to black.
    void FadeOut(int delayMs, std::function<void()> done = {});

    bool Running() const { return running_; }
    // The pause between two steps, as the timer counts it.
    int Delay() const { return timer_.interval(); }
    // One tick of the timer: shows the next level or, after the last one, ends the fade.
    void Advance();
    // Shows the last level and ends the fade now (when its picture is needed at once).
    void Finish();

private:
    void Start(int firstLevel, int direction, int delayMs, std::function<void()> done);
    void BuildPattern(int level);
    void FadeStep(int level);
    bool Ready() const;
    void End();

    QImage* pic1_ = nullptr;
    QImage* pic2_ = nullptr;
    QPointer<QLabel> pic3_;
    std::array<BitBrush, kFadeLevels> brushes_;
    QTimer timer_;
    bool running_ = false;
    int level_ = 0;     // the level shown last
    int direction_ = 0; // -1 fading in, +1 fading out
    std::function<void()> done_;
};

} // namespace widgets
