#pragma once

#include <QBrush>
#include <QImage>
#include <QRgb>
#include <QString>

#include <array>
#include <optional>

namespace widgets {

// An 8 x 8 two-colour pattern brush built from eight rows of "0"/"1" text, painted over a
// whole target picture. The brush lives from BuildBitmap until ShowPattern or DeleteBrush.
class BitBrush {
public:
    using Rows = std::array<QString, 8>;

    // The picture all drawing goes to.
    void setDispPict(QImage* target) { target_ = target; }
    QImage* DispPict() const { return target_; }

    // Stores row 1..8 as exactly eight characters (padded with blanks or cut). Row 0 is
    // accepted and changes nothing; any other index throws std::out_of_range.
    void SetPattern(const QString& row, int index);
    // Colour 0 and colour 1, each given as blue, green, red (0..255).
    void SetuBitmap(int blue0, int green0, int red0, int blue1, int green1, int red1);
    void BuildBitmap();
    void SelectBrush();
    void DeleteBrush();
    // Paints the whole target with the pattern, replacing what was there, and deletes the
    // brush. False (nothing painted) when there is no brush or no target.
    bool ShowPattern();

    bool hasBrush() const { return brush_.has_value(); }
    const Rows& rows() const { return rows_; }

    // The tile the rows describe. Row 1 is the bottom line and the first character of a row its
    // rightmost pixel: character i of row r colours column 8 - i of line 8 - r (0 = top left).
    // "1" takes colour 1, anything else colour 0.
    static QImage PatternTile(const Rows& rows, QRgb colour0, QRgb colour1);

private:
    QImage* target_ = nullptr;
    Rows rows_{QString(8, u' '), QString(8, u' '), QString(8, u' '), QString(8, u' '),
               QString(8, u' '), QString(8, u' '), QString(8, u' '), QString(8, u' ')};
    QRgb colour0_ = qRgb(0, 0, 0);
    QRgb colour1_ = qRgb(0, 0, 0);
    std::optional<QBrush> brush_;
    bool selected_ = false;
};

} // namespace widgets
