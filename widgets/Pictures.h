#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's artwork, compiled into the widgets layer. Every picture is an SVG file, so it
// can be drawn at any size; RenderPicture draws one without needing Qt's image plug-ins.
namespace widgets::pictures {

// Program icon, also the tray icon and the about box's picture.
inline constexpr char kProgramIcon[] = ":/pictures/tessel.svg";
// Tree images 1..4 (16 x 16): closed group, selected group, item, selected item.
inline constexpr char kTreeClosedGroup[] = ":/pictures/tree1.svg";
inline constexpr char kTreeSelectedGroup[] = ":/pictures/tree2.svg";
inline constexpr char kTreeItem[] = ":/pictures/tree3.svg";
inline constexpr char kTreeSelectedItem[] = ":/pictures/tree4.svg";
// Item editor toolbar (24 x 24), keys "return", "save", "del".
inline constexpr char kToolReturn[] = ":/pictures/return.svg";
inline constexpr char kToolSave[] = ":/pictures/save.svg";
inline constexpr char kToolDelete[] = ":/pictures/delete.svg";
// Beside the item editor's passwords (16 x 16): show them, hide them, make one.
inline constexpr char kShowPassword[] = ":/pictures/show.svg";
inline constexpr char kHidePassword[] = ":/pictures/hide.svg";
inline constexpr char kGeneratePassword[] = ":/pictures/generate.svg";
inline constexpr QSize kSmallButtonImageSize{14, 14};
// The search button (24 x 24).
inline constexpr char kSearch[] = ":/pictures/search.svg";
// Tree-height switch (19 x 19): Image1 is shown with the tall tree (press: make it short),
// Image2 with the short tree (press: make it tall).
inline constexpr char kImage1[] = ":/pictures/Image1.svg";
inline constexpr char kImage2[] = ":/pictures/Image2.svg";
// Decorative strips, drawn as tiles to repeat: Picture3 (top) and Picture1 (below it) are
// 48 x 7 tiles repeated across; Pictureleft is a 30 x 48 tile repeated downwards.
inline constexpr char kPicture3[] = ":/pictures/Picture3.svg";
inline constexpr char kPicture1[] = ":/pictures/Picture1.svg";
inline constexpr char kPictureleft[] = ":/pictures/Pictureleft.svg";
// The emblem that fades in on Picimage (84 x 84).
inline constexpr char kPicimage[] = ":/pictures/picimage.svg";

inline constexpr QSize kTreeImageSize{16, 16};
inline constexpr QSize kToolImageSize{24, 24};
inline constexpr QSize kSearchSize{24, 24};
inline constexpr QSize kSwitchSize{19, 19};
inline constexpr QSize kStripTileSize{48, 7};
inline constexpr QSize kLeftTileSize{30, 48};
inline constexpr QSize kPicimageSize{84, 84};

// The picture drawn at the given size on a transparent background (a null image when the
// path names no picture).
QImage RenderImage(const QString& path, const QSize& size);
QPixmap RenderPicture(const QString& path, const QSize& size);
// The picture drawn over an opaque background, e.g. as the source of a fade.
QImage RenderOpaque(const QString& path, const QSize& size, const QColor& background);
// The program icon at the usual icon sizes (window, tray, about box).
QIcon ProgramIcon();
// An icon made of one picture, for tool buttons and tree items.
QIcon PictureIcon(const QString& path, const QSize& size);

} // namespace widgets::pictures
