#include "PatternFade.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QThread>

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

PatternFade::PatternFade()
    : sleep_([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }),
      processEvents_([] { QCoreApplication::processEvents(); }) {}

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

void PatternFade::FadeIn(int delayMs) {
    if (!Ready())
        return;
    BuildPatterns();
    for (int level = kFadeLevels; level >= 1; --level)
        FadeStep(level, delayMs);
}

void PatternFade::FadeOut(int delayMs) {
    if (!Ready())
        return;
    BuildPatterns();
    for (int level = 1; level <= kFadeLevels; ++level)
        FadeStep(level, delayMs);
}

bool PatternFade::Ready() const {
    return pic1_ != nullptr && pic2_ != nullptr && !pic3_.isNull();
}

void PatternFade::BuildPatterns() {
    for (int level = 1; level <= kFadeLevels; ++level)
        BuildPattern(level);
}

void PatternFade::BuildPattern(int level) {
    BitBrush& brush = brushes_[static_cast<size_t>(level - 1)];
    const auto& rows = FadePatternRows(level);
    for (int r = 1; r <= 8; ++r)
        brush.SetPattern(QString::fromLatin1(rows[static_cast<size_t>(r - 1)]), r);
    brush.SetuBitmap(255, 255, 255, 0, 0, 0);
    brush.BuildBitmap();
}

void PatternFade::FadeStep(int level, int delayMs) {
    // Events run between steps; a fade started from one of them uses up the brushes of this one.
    if (pic3_.isNull())
        return;
    BitBrush& brush = brushes_[static_cast<size_t>(level - 1)];
    if (!brush.hasBrush())
        BuildPattern(level);
    brush.setDispPict(pic2_);
    brush.ShowPattern();
    AndImage(*pic2_, pic1_->convertToFormat(QImage::Format_RGB32), pic1_->rect());
    const QSize shown = pic3_->size();
    pic3_->setPixmap(QPixmap::fromImage(pic2_->copy(0, 0, shown.width(), shown.height())));
    if (sleep_)
        sleep_(qMax(delayMs, 0));
    if (processEvents_)
        processEvents_();
}

} // namespace widgets
