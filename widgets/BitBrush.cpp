/*
 * Builds an 8 x 8 two-colour pattern from text rows and fills a whole target QImage with it. The
 * order of use is SetPattern for each row and SetuBitmap for the colours, then BuildBitmap, then
 * ShowPattern. ShowPattern paints the target and discards the brush, so rows or colours changed
 * after BuildBitmap only show after the next build.
 */
#include "widgets/BitBrush.h"

#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace widgets {

namespace {

int Channel(int v) {
    return std::clamp(v, 0, 255);
}

} // namespace

void BitBrush::SetPattern(const QString& row, int index) {
    if (index < 0 || index > 8)
        throw std::out_of_range("pattern row index must be 0..8");
    if (index == 0)
        return;
    // Index 1 goes to rows_[0]. leftJustified with truncation turns "101" into "101" plus five
    // blanks and cuts longer text at eight characters.
    rows_[static_cast<size_t>(index - 1)] = row.leftJustified(8, u' ', true);
}

void BitBrush::SetuBitmap(int blue0, int green0, int red0, int blue1, int green1, int red1) {
    // The arguments come blue first, but qRgb takes red first; each channel is clamped, so 300
    // becomes 255 and -5 becomes 0.
    colour0_ = qRgb(Channel(red0), Channel(green0), Channel(blue0));
    colour1_ = qRgb(Channel(red1), Channel(green1), Channel(blue1));
}

QImage BitBrush::PatternTile(const Rows& rows, QRgb colour0, QRgb colour1) {
    QImage tile(8, 8, QImage::Format_Mono);
    tile.setColorTable({colour0, colour1});
    // Every pixel starts at colour 0, so only "1" characters need setting.
    tile.fill(0);
    for (int r = 1; r <= 8; ++r) {
        const QString& row = rows[static_cast<size_t>(r - 1)];
        for (int i = 1; i <= 8 && i <= row.size(); ++i) {
            if (row.at(i - 1) == u'1')
                tile.setPixel(8 - i, 8 - r, 1);
        }
    }
    return tile;
}

void BitBrush::BuildBitmap() {
    // The brush tiles a full-colour copy, so painting never depends on the target's pen.
    brush_ = QBrush(PatternTile(rows_, colour0_, colour1_).convertToFormat(QImage::Format_RGB32));
}

void BitBrush::SelectBrush() {
    selected_ = brush_.has_value();
}

void BitBrush::DeleteBrush() {
    selected_ = false;
    brush_.reset();
}

bool BitBrush::ShowPattern() {
    // A null target image counts as no target; the brush is dropped even when nothing is painted.
    if (!brush_ || target_ == nullptr || target_->isNull()) {
        DeleteBrush();
        return false;
    }
    {
        QPainter painter(target_);
        // Source mode copies the tile's pixels over the target instead of blending with what was
        // there.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setBrushOrigin(0, 0);
        painter.fillRect(QRect(0, 0, target_->width(), target_->height()), *brush_);
    }
    DeleteBrush();
    return true;
}

} // namespace widgets
