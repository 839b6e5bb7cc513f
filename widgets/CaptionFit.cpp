#include "widgets/CaptionFit.h"

#include "widgets/chameleonButton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>

#include <algorithm>

namespace widgets {

namespace {

// Dynamic properties of an elided caption: the whole caption, and the elided text shown for it.
constexpr char kWholeCaption[] = "wholeCaption";
constexpr char kElidedCaption[] = "elidedCaption";
constexpr char kOwnTip[] = "ownToolTip";      // the tool tip the control had before
constexpr char kWrapped[] = "wrappedCaption"; // a label that wraps because of a fit
constexpr int kSiblingGap = 2; // pixels kept between a grown control and its neighbour

// What a caption shows: "&&" is a literal "&", a lone "&" marks the access letter and is not
// drawn.
QString shownText(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

int widestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

bool isRich(const QLabel* label) {
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

std::optional<CaptionRoom> labelRoom(const QLabel* label) {
    if (label->text().isEmpty() || isRich(label))
        return std::nullopt;
    const QRect inside = label->contentsRect();
    const QFontMetrics metrics(label->font());
    if (label->wordWrap()) {
        const int needed =
            metrics
                .boundingRect(QRect(0, 0, inside.width(), 100000),
                              int(label->alignment()) | Qt::TextWordWrap, label->text())
                .height();
        return CaptionRoom{needed, inside.height(), true};
    }
    const QString text = label->buddy() ? shownText(label->text()) : label->text();
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 : 0;
    return CaptionRoom{widestLine(metrics, text) + 2 * label->margin() + indent, inside.width()};
}

std::optional<CaptionRoom> buttonRoom(const QAbstractButton* button) {
    if (button->text().isEmpty())
        return std::nullopt;
    if (const auto* owner = qobject_cast<const chameleonButton*>(button))
        return CaptionRoom{owner->minimumSizeHint().width(), owner->width()};
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        // The indicator, the gap and the text, as the style lays them out.
        const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
        const QStyle* style = button->style();
        const int indicator = style->pixelMetric(check ? QStyle::PM_IndicatorWidth
                                                       : QStyle::PM_ExclusiveIndicatorWidth,
                                                 nullptr, button);
        const int spacing = style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                                     : QStyle::PM_RadioButtonLabelSpacing,
                                               nullptr, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int text = widestLine(QFontMetrics(button->font()), shownText(button->text()));
        return CaptionRoom{indicator + spacing + icon + text, button->width()};
    }
    if (qobject_cast<const QPushButton*>(button)) {
        const QStyle* style = button->style();
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int text = widestLine(QFontMetrics(button->font()), shownText(button->text()));
        return CaptionRoom{text + icon + margin, button->width()};
    }
    return std::nullopt;
}

std::optional<CaptionRoom> frameRoom(const QGroupBox* frame) {
    if (frame->title().isEmpty())
        return std::nullopt;
    const int text = QFontMetrics(frame->font()).horizontalAdvance(shownText(frame->title()));
    // The title sits inside the frame's border, a little in from its left edge.
    return CaptionRoom{text + 16, frame->width()};
}

QString captionOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    return {};
}

void setCaptionText(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(text);
}

bool elidedWithWholeTip(const QWidget* control) {
    const QVariant elided = control->property(kElidedCaption);
    return elided.isValid() && elided.toString() == captionOf(control) &&
           control->toolTip().startsWith(control->property(kWholeCaption).toString());
}

QString describe(const QWidget* control, const QString& caption) {
    return control->objectName() + QStringLiteral(" (") +
           QLatin1String(control->metaObject()->className()) + QStringLiteral("): ") + caption;
}

bool overlapsVertically(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// The free room left and right of `control` in its parent: up to the nearest shown sibling on
// that side that shares some of its rows, or to the parent's edge.
std::pair<int, int> freeRoom(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    const QRect me = control->geometry();
    int leftLimit = parent->contentsRect().left();
    int rightLimit = parent->contentsRect().right();
    for (const QObject* child : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (!sibling || sibling == control || sibling->isWindow() || !sibling->isVisibleTo(parent))
            continue;
        const QRect other = sibling->geometry();
        if (!overlapsVertically(me, other))
            continue;
        if (other.left() > me.right())
            rightLimit = std::min(rightLimit, other.left() - kSiblingGap);
        else if (other.right() < me.left())
            leftLimit = std::max(leftLimit, other.right() + kSiblingGap);
    }
    return {std::max(0, me.left() - leftLimit), std::max(0, rightLimit - me.right())};
}

// The free rows below a label, down to the nearest shown sibling that shares its columns.
int freeRowsBelow(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    const QRect me = control->geometry();
    int bottomLimit = parent->contentsRect().bottom();
    for (const QObject* child : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (!sibling || sibling == control || sibling->isWindow() || !sibling->isVisibleTo(parent))
            continue;
        const QRect other = sibling->geometry();
        if (other.top() > me.top() && other.left() <= me.right() && me.left() <= other.right())
            bottomLimit = std::min(bottomLimit, other.top() - kSiblingGap);
    }
    return std::max(0, bottomLimit - me.bottom());
}

bool managedByLayout(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(control) >= 0;
}

// Grows a control by `missing` pixels into the room beside it; answers what is still missing.
int grow(QWidget* control, int missing) {
    const auto [roomLeft, roomRight] = freeRoom(control);
    QRect g = control->geometry();
    int left = 0;
    int right = 0;
    const auto* label = qobject_cast<const QLabel*>(control);
    if (label && label->alignment() & Qt::AlignRight) {
        left = std::min(missing, roomLeft);
    } else if (label && !(label->alignment() & Qt::AlignHCenter)) {
        right = std::min(missing, roomRight);
    } else {
        right = std::min((missing + 1) / 2, roomRight);
        left = std::min(missing - right, roomLeft);
        right = std::min(missing - left, roomRight);
    }
    g.adjust(-left, 0, right, 0);
    control->setGeometry(g);
    return missing - left - right;
}

// A label without room beside it wraps into the rows below it when they are free.
bool wrap(QLabel* label) {
    if (label->text().contains(u'\n'))
        return false;
    const QRect inside = label->contentsRect();
    const QFontMetrics metrics(label->font());
    const int needed = metrics
                           .boundingRect(QRect(0, 0, inside.width(), 100000),
                                         int(label->alignment()) | Qt::TextWordWrap, label->text())
                           .height();
    // Only a caption whose words each fit on a line wraps whole.
    for (const QString& word : label->text().split(u' ', Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > inside.width())
            return false;
    const int extra = needed - inside.height();
    if (extra > 0 && extra > freeRowsBelow(label))
        return false;
    label->setWordWrap(true);
    label->setProperty(kWrapped, true);
    if (extra > 0)
        label->resize(label->width(), label->height() + extra);
    return true;
}

void elide(QWidget* control, const QString& whole, const CaptionRoom& room) {
    const QFontMetrics metrics(control->font());
    // The caption's own width less what it lacks is the room its text has.
    const int textRoom =
        metrics.horizontalAdvance(shownText(whole)) - (room.needed - room.available);
    const QString elided =
        metrics.elidedText(shownText(whole), Qt::ElideRight, std::max(0, textRoom));
    setCaptionText(control, elided);
    control->setProperty(kWholeCaption, whole);
    control->setProperty(kElidedCaption, elided);
    control->setProperty(kOwnTip, control->toolTip());
    // The whole caption leads the tool tip; a tip the control had stays below it.
    const QString own = control->toolTip();
    control->setToolTip(own.isEmpty() ? whole : whole + u'\n' + own);
}

} // namespace

std::optional<CaptionRoom> CaptionRoomOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return labelRoom(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return buttonRoom(button);
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frameRoom(frame);
    return std::nullopt;
}

QStringList ClippedCaptions(const QWidget* window) {
    QStringList clipped;
    QList<const QWidget*> controls{window};
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisibleTo(window))
            controls << w;
    for (const QWidget* control : controls) {
        if (const auto* tabs = qobject_cast<const QTabBar*>(control)) {
            const QFontMetrics metrics(tabs->font());
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabRect(i).width() <
                    metrics.horizontalAdvance(shownText(tabs->tabText(i))))
                    clipped << describe(control, tabs->tabText(i));
            continue;
        }
        const std::optional<CaptionRoom> room = CaptionRoomOf(control);
        if (room && !room->fits() && !elidedWithWholeTip(control))
            clipped << describe(control, captionOf(control));
    }
    return clipped;
}

void FitCaptions(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->isWindow())
            controls << w;
    for (QWidget* control : controls) {
        // Start again from the whole caption of an earlier fit.
        if (control->property(kElidedCaption).isValid()) {
            if (control->property(kElidedCaption).toString() == captionOf(control)) {
                setCaptionText(control, control->property(kWholeCaption).toString());
                control->setToolTip(control->property(kOwnTip).toString());
            }
            control->setProperty(kElidedCaption, QVariant());
            control->setProperty(kWholeCaption, QVariant());
            control->setProperty(kOwnTip, QVariant());
        }
        if (control->property(kWrapped).isValid()) {
            static_cast<QLabel*>(control)->setWordWrap(false);
            control->setProperty(kWrapped, QVariant());
        }
        // A hidden control has no place to fit into yet; a layout gives its controls the room
        // their captions ask for.
        if (!control->isVisibleTo(window) || managedByLayout(control))
            continue;
        std::optional<CaptionRoom> room = CaptionRoomOf(control);
        if (!room || room->fits() || room->vertical)
            continue;
        const int missing = grow(control, room->needed - room->available);
        if (missing <= 0)
            continue;
        auto* label = qobject_cast<QLabel*>(control);
        if (label && wrap(label))
            continue;
        room = CaptionRoomOf(control);
        if (room && !room->fits())
            elide(control, captionOf(control), *room);
    }
}

void ResizeWithRoomForCaptions(QWidget* window, QSize designed) {
    // A layout's minimum size counts a wrapping label as one line, so the height its wrapped
    // text needs is asked for at the width the window will have.
    const int width = std::max(designed.width(), window->minimumSizeHint().width());
    const int height = std::max(designed.height(), window->heightForWidth(width));
    window->resize(width, height);
}

} // namespace widgets
