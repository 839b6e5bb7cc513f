#pragma once

#include "BitBrush.h"
#include "FadePatterns.h"

#include <QImage>
#include <QLabel>
#include <QPointer>

#include <array>
#include <functional>

namespace widgets {

// Fades a picture in from black, or out to black, through twenty dither levels. pic1 is the
// source picture, pic2 the work picture the patterns are painted on, pic3 the label that shows
// each step. Between steps it pauses and lets pending events run, so the window stays alive.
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
    // Levels 20 down to 1: from black to the full picture.
    void FadeIn(int delayMs);
    // Levels 1 up to 20: from the full picture to black.
    void FadeOut(int delayMs);

    // The pause after each step (default: sleep the thread) and the event round after it
    // (default: QCoreApplication::processEvents). Tests replace both.
    void setSleep(std::function<void(int)> sleep) { sleep_ = std::move(sleep); }
    void setProcessEvents(std::function<void()> process) { processEvents_ = std::move(process); }

private:
    void BuildPatterns();
    void BuildPattern(int level);
    void FadeStep(int level, int delayMs);
    bool Ready() const;

    QImage* pic1_ = nullptr;
    QImage* pic2_ = nullptr;
    QPointer<QLabel> pic3_;
    std::array<BitBrush, kFadeLevels> brushes_;
    std::function<void(int)> sleep_;
    std::function<void()> processEvents_;
};

} // namespace widgets
