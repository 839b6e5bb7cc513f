#include "widgets/PatternFade.h"

#include <QPainter>
#include <QPixmap>

namespace widgets {

namespace {

// The picture resized to the given size, its drawing kept at the top left and the rest filled.
QImage Resized(const QImage& picture, const QSize& size, const QColor& background) {
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(background);
    if (!picture.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, picture);
    }
    return resized;
}

} // namespace

PatternFade::PatternFade() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Advance(); });
}

void PatternFade::Setup() {
    if (!Ready())
        return;
    const QSize size = pic3_->size();
    const QColor background = pic3_->palette().color(QPalette::Window);
    *pic1_ = Resized(*pic1_, size, background);
    *pic2_ = Resized(*pic2_, size, background);
    for (BitBrush& brush : brushes_)
        brush.setDispPict(pic2_);
}

void PatternFade::FadeIn(int delayMs, std::function<void()> done) {
    Start(kFadeLevels, -1, delayMs, std::move(done));
}

void PatternFade::FadeOut(int delayMs, std::function<void()> done) {
    Start(1, +1, delayMs, std::move(done));
}

void PatternFade::Start(int firstLevel, int direction, int delayMs, std::function<void()> done) {
    timer_.stop();
    running_ = false;
    done_ = nullptr; // a fade replaced by another never finishes
    if (!Ready()) {
        // Nothing to show: the fade is over before it began, and what follows it runs now.
        if (done)
            done();
        return;
    }
    running_ = true;
    level_ = firstLevel;
    direction_ = direction;
    done_ = std::move(done);
    FadeStep(level_);
    timer_.start(qMax(delayMs, 0));
}

void PatternFade::Advance() {
    if (!running_)
        return;
    const int next = level_ + direction_;
    if (next < 1 || next > kFadeLevels || pic3_.isNull()) {
        End();
        return;
    }
    level_ = next;
    FadeStep(level_);
}

void PatternFade::Finish() {
    if (!running_)
        return;
    const int last = direction_ < 0 ? 1 : kFadeLevels;
    if (level_ != last && !pic3_.isNull()) {
        level_ = last;
        FadeStep(level_);
    }
    End();
}

void PatternFade::End() {
    timer_.stop();
    running_ = false;
    // The callback may start the next fade; it must not find itself still set.
    const std::function<void()> done = std::move(done_);
    done_ = nullptr;
    if (done)
        done();
}

bool PatternFade::Ready() const {
    return pic1_ != nullptr && pic2_ != nullptr && !pic3_.isNull();
}

void PatternFade::BuildPattern(int level) {
    BitBrush& brush = brushes_[static_cast<size_t>(level - 1)];
    const auto& rows = FadePatternRows(level);
    for (int r = 1; r <= 8; ++r)
        brush.SetPattern(QString::fromLatin1(rows[static_cast<size_t>(r - 1)]), r);
    brush.SetuBitmap(255, 255, 255, 0, 0, 0);
    brush.BuildBitmap();
}

// Each level's brush is built when its step comes (showing a pattern uses its brush up): the
// first frame after a login carries one pattern, not twenty.
void PatternFade::FadeStep(int level) {
    BitBrush& brush = brushes_[static_cast<size_t>(level - 1)];
    if (!brush.hasBrush())
        BuildPattern(level);
    brush.setDispPict(pic2_);
    brush.ShowPattern();
    AndImage(*pic2_, pic1_->convertToFormat(QImage::Format_RGB32), pic1_->rect());
    const QSize shown = pic3_->size();
    pic3_->setPixmap(QPixmap::fromImage(pic2_->copy(0, 0, shown.width(), shown.height())));
}

} // namespace widgets
