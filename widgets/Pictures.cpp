/*
 * Draws the program's SVG artwork into images, pixmaps and icons. RenderImage does the drawing
 * with QSvgRenderer; the other functions build on it, either laying the drawing over an opaque
 * background or gathering several sizes into one icon.
 */
#include "widgets/Pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace widgets::pictures {

QImage RenderImage(const QString& path, const QSize& size) {
    QSvgRenderer renderer(path);
    // An unreadable path, or a size with a zero or negative side, gives a null image, and
    // RenderOpaque passes that null on.
    if (!renderer.isValid() || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Starting transparent keeps whatever the SVG leaves undrawn see-through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QPixmap RenderPicture(const QString& path, const QSize& size) {
    return QPixmap::fromImage(RenderImage(path, size));
}

QImage RenderOpaque(const QString& path, const QSize& size, const QColor& background) {
    const QImage picture = RenderImage(path, size);
    if (picture.isNull())
        return {};
    // RGB32 has no alpha channel, so the transparent parts of the drawing show the background
    // colour instead.
    QImage opaque(size, QImage::Format_RGB32);
    opaque.fill(background);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
    return opaque;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 22, 24, 32, 48, 64, 128})
        icon.addPixmap(RenderPicture(QString::fromLatin1(kProgramIcon), QSize(side, side)));
    return icon;
}

QIcon PictureIcon(const QString& path, const QSize& size) {
    QIcon icon;
    icon.addPixmap(RenderPicture(path, size));
    // The double-size pixmap lets QIcon pick the sharper picture where a larger one is asked for.
    icon.addPixmap(RenderPicture(path, size * 2));
    return icon;
}

} // namespace widgets::pictures
