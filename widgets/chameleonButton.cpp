/*
 * Draws and drives a custom push button. Each property setter stores its value, recomputes colours
 * or the mask, forces a repaint and emits PropertyChanged with the property's short key;
 * WriteProperties and ReadProperties use the same keys. Mouse, key and shortcut input passes
 * through Press, Release and ClickStep. These keep state_ (up or down) for painting and emit
 * MouseDown, MouseUp, KeyDown and KeyUp before any click. The access key is taken again whenever
 * the caption differs from the one it was last taken from.
 */
#include "widgets/chameleonButton.h"

#include "widgets/AccessKey.h"
#include "widgets/ButtonPainter.h"
#include "widgets/ButtonRegion.h"
#include "widgets/VirtualKey.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace widgets {

namespace {

// kLeft and kRight match MouseButtonCode's numbers; kSpace matches VirtualKeyCode's Space.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kSpace = 32;

// Gives the caption as shown: single '&' marks are removed and '&&' stays as one '&'. Doubled ones
// are parked as \x01 first, so the removal cannot touch them. For example, "Save && &Quit" becomes
// "Save \x01 &Quit", then "Save \x01 Quit", then "Save & Quit".
QString ShownCaption(QString caption) {
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

} // namespace

chameleonButton::chameleonButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // MouseMove is raised for every move, not only while a button is held
    // Colours start from the active palette's button colours, so a new button looks standard until
    // they are set.
    backColor_ = palette().color(QPalette::Active, QPalette::Button);
    foreColor_ = palette().color(QPalette::Active, QPalette::ButtonText);
    RecomputeColors();
    // Click is the form-facing name of clicked(); both fire for every click.
    connect(this, &QAbstractButton::clicked, this, &chameleonButton::Click);
    ApplyAccessKey();
}

chameleonButton::chameleonButton(const QString& caption, QWidget* parent)
    : chameleonButton(parent) {
    setText(caption);
}

// The shape depends on the type, so the mask is rebuilt; Resize also forces the redraw.
void chameleonButton::setButtonType(int type) {
    buttonType_ = type;
    Resize();
    emit PropertyChanged(QStringLiteral("btype"));
}

// Redrawing as kUp drops any pressed look along with the old colours.
void chameleonButton::setColorScheme(int scheme) {
    colorScheme_ = scheme;
    RecomputeColors();
    Redraw(kUp, true);
    emit PropertyChanged(QStringLiteral("coltype"));
}

void chameleonButton::setShowFocusRect(bool show) {
    showFocusRect_ = show;
    Redraw(state_, true);
    emit PropertyChanged(QStringLiteral("focusr"));
}

void chameleonButton::setBackColor(const QColor& colour) {
    backColor_ = colour;
    RecomputeColors();
    Redraw(state_, true);
    emit PropertyChanged(QStringLiteral("bcol"));
}

void chameleonButton::setForeColor(const QColor& colour) {
    foreColor_ = colour;
    RecomputeColors();
    Redraw(state_, true);
    emit PropertyChanged(QStringLiteral("fcol"));
}

// No PropertyChanged here, because this flag is not among the saved properties.
void chameleonButton::setDisplayAsDefault(bool isDefault) {
    displayAsDefault_ = isDefault;
    Redraw(state_, true);
}

// Hides QAbstractButton::setText to keep the access key in step. Captions set through the base
// class skip this, and event() and paintEvent catch them through SyncAccessKey.
void chameleonButton::setText(const QString& caption) {
    QAbstractButton::setText(caption);
    ApplyAccessKey();
    Redraw(kUp, true);
    emit PropertyChanged(QStringLiteral("tx"));
}

// effectiveWinId gives the native handle of the nearest native ancestor when the button has none
// of its own.
qulonglong chameleonButton::hwnd() const {
    return static_cast<qulonglong>(effectiveWinId());
}

void chameleonButton::WriteProperties(QVariantMap& bag) const {
    bag.insert(QStringLiteral("btype"), buttonType_);
    bag.insert(QStringLiteral("tx"), text());
    bag.insert(QStringLiteral("enab"), isEnabled());
    bag.insert(QStringLiteral("font"), font());
    bag.insert(QStringLiteral("coltype"), colorScheme_);
    bag.insert(QStringLiteral("focusr"), showFocusRect_);
    bag.insert(QStringLiteral("bcol"), backColor_);
    bag.insert(QStringLiteral("fcol"), foreColor_);
}

// Missing keys fall back to defaults: type 2, an empty caption, enabled, the current font, scheme
// 1, the focus rectangle shown, and the palette's button colours.
void chameleonButton::ReadProperties(const QVariantMap& bag) {
    const QPalette system = palette();
    buttonType_ = bag.value(QStringLiteral("btype"), 2).toInt();
    const QString caption = bag.value(QStringLiteral("tx"), QString()).toString();
    const bool enabled = bag.value(QStringLiteral("enab"), true).toBool();
    const QFont loadedFont = bag.value(QStringLiteral("font"), font()).value<QFont>();
    colorScheme_ = bag.value(QStringLiteral("coltype"), 1).toInt();
    showFocusRect_ = bag.value(QStringLiteral("focusr"), true).toBool();
    backColor_ = bag.value(QStringLiteral("bcol"), system.color(QPalette::Active, QPalette::Button))
                     .value<QColor>();
    foreColor_ =
        bag.value(QStringLiteral("fcol"), system.color(QPalette::Active, QPalette::ButtonText))
            .value<QColor>();

    // The base class's setText emits no "tx" change. setEnabled and setFont still reach
    // changeEvent, which can emit "enab" and "font".
    QAbstractButton::setText(caption);
    setEnabled(enabled);
    setFont(loadedFont);
    // Colours, access key and mask are recomputed last, once every field they read is loaded;
    // Resize also forces the redraw.
    RecomputeColors();
    ApplyAccessKey();
    Resize();
}

// Width is the shown caption plus 24 pixels and height the font height plus 10, with a floor of 75
// x 23. For example, a 40-pixel caption in a 13-pixel font gives 64 x 23, which becomes 75 x 23.
QSize chameleonButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const int w = metrics.horizontalAdvance(ShownCaption(text())) + 24;
    const int h = metrics.height() + 10;
    return {qMax(w, 75), qMax(h, 23)};
}

// Tighter than sizeHint: margins of 8 and 4 pixels and no floor.
QSize chameleonButton::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(ShownCaption(text())) + 8, metrics.height() + 4};
}

bool chameleonButton::event(QEvent* e) {
    // A caption set through the base class (the localisation does so) got the base class's
    // shortcut rule; put the button's own rule back before the shortcut can act.
    if (e->type() == QEvent::Show || e->type() == QEvent::Polish)
        SyncAccessKey();
    // The only shortcut this widget holds is its access key (Alt + letter).
    if (e->type() == QEvent::Shortcut) {
        auto* shortcutEvent = static_cast<QShortcutEvent*>(e);
        // When the caption had changed, the shortcut that fired was the stale one. If it is not
        // the new key, the event is swallowed without a click.
        if (SyncAccessKey() && shortcutEvent->key() != shortcut())
            return true;
        // When several widgets share this key, focus moves here instead of clicking.
        if (shortcutEvent->isAmbiguous())
            setFocus(Qt::ShortcutFocusReason);
        else
            ClickStep();
        return true;
    }
    return QAbstractButton::event(e);
}

// SyncAccessKey runs first, so a caption changed through the base class has its shortcut before it
// is drawn.
void chameleonButton::paintEvent(QPaintEvent*) {
    SyncAccessKey();
    ButtonLook look;
    look.buttonType = buttonType_;
    look.state = state_;
    look.enabled = isEnabled();
    look.hasFocus = hasFocus_;
    look.showFocusRect = showFocusRect_;
    look.displayAsDefault = displayAsDefault_;
    look.colors = colors_;
    look.caption = text();
    look.font = font();
    look.width = width();
    look.height = height();
    QPainter painter(this);
    ButtonPainter(painter, look).Paint();
}

void chameleonButton::resizeEvent(QResizeEvent* e) {
    QAbstractButton::resizeEvent(e);
    // The mask depends on the size, so each resize rebuilds it.
    Resize();
}

void chameleonButton::changeEvent(QEvent* e) {
    QAbstractButton::changeEvent(e);
    switch (e->type()) {
    case QEvent::EnabledChange:
        Redraw(kUp, true);
        emit PropertyChanged(QStringLiteral("enab"));
        break;
    case QEvent::FontChange:
        Redraw(kUp, true);
        updateGeometry();
        emit PropertyChanged(QStringLiteral("font"));
        break;
    // Palette and style changes alter what the colours are derived from.
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        RecomputeColors();
        Redraw(state_, true);
        break;
    default:
        break;
    }
}

void chameleonButton::mousePressEvent(QMouseEvent* e) {
    // Clears any leftover double-click mark, so it cannot cancel this press's click.
    releaseEndsDoubleClick_ = false;
    const QPointF p = e->position();
    Press(MouseButtonCode(e->button()), ShiftCode(e->modifiers()), float(p.x()), float(p.y()));
}

void chameleonButton::mouseMoveEvent(QMouseEvent* e) {
    const int held = MouseButtonCode(e->buttons());
    const QPointF p = e->position();
    // With no button or only the left one held, the look follows the pointer: up outside, down
    // inside while left is held. Other buttons leave the look unchanged, and MouseMove is emitted
    // in every case.
    if (held == 0 || held == kLeft) {
        if (!Inside(p))
            Redraw(kUp, false);
        else if (held == kLeft)
            Redraw(kDown, false);
    }
    emit MouseMove(held, ShiftCode(e->modifiers()), float(p.x()), float(p.y()));
}

void chameleonButton::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF p = e->position();
    Release(MouseButtonCode(e->button()), ShiftCode(e->modifiers()), float(p.x()), float(p.y()));
    // The release that ends a double click does not click a second time.
    const bool click = e->button() == Qt::LeftButton && Inside(p) && !releaseEndsDoubleClick_;
    releaseEndsDoubleClick_ = false;
    if (click)
        ClickStep();
}

void chameleonButton::mouseDoubleClickEvent(QMouseEvent* e) {
    // A double click with any other button counts as an ordinary press.
    if (e->button() != Qt::LeftButton) {
        mousePressEvent(e);
        return;
    }
    // The left double click presses again with the same fixed arguments that Space uses. It marks
    // the coming release, which then raises MouseUp but not a second click.
    Press(kLeft, 1, 1, 1);
    releaseEndsDoubleClick_ = true;
}

void chameleonButton::keyPressEvent(QKeyEvent* e) {
    const int code = VirtualKeyCode(e->key());
    // KeyDown is emitted for every key before any handling. lastKey_ records the key, so the
    // release clicks only when Space was the last key pressed.
    emit KeyDown(code, ShiftCode(e->modifiers()));
    lastKey_ = code;
    bool handled = true;
    switch (code) {
    case kSpace:
        Press(kLeft, 1, 1, 1);
        break;
    // Arrow keys move focus between siblings, as in a group of buttons.
    case 39: // Right
    case 40: // Down
        focusNextChild();
        break;
    case 37: // Left
    case 38: // Up
        focusPreviousChild();
        break;
    default:
        handled = false;
        break;
    }
    // KeyPress carries the first UTF-16 unit of the typed text; keys that type nothing send none.
    if (!e->text().isEmpty())
        emit KeyPress(e->text().at(0).unicode());
    // Keys the button does not use go on to the form (Enter and Escape of a dialog).
    e->setAccepted(handled);
}

void chameleonButton::keyReleaseEvent(QKeyEvent* e) {
    // A held key repeats its press, but is released only once.
    if (e->isAutoRepeat()) {
        e->ignore();
        return;
    }
    const int code = VirtualKeyCode(e->key());
    emit KeyUp(code, ShiftCode(e->modifiers()));
    // Space clicks on release, like a standard button. lastButton_ is set to left so that
    // ClickStep's check passes even if a right press came in between.
    if (lastKey_ == kSpace && code == kSpace) {
        Release(kLeft, 1, 1, 1);
        lastButton_ = kLeft;
        ClickStep();
        e->accept();
        return;
    }
    e->ignore();
}

void chameleonButton::focusInEvent(QFocusEvent* e) {
    QAbstractButton::focusInEvent(e);
    hasFocus_ = true;
    Redraw(state_, true);
}

void chameleonButton::focusOutEvent(QFocusEvent* e) {
    QAbstractButton::focusOutEvent(e);
    hasFocus_ = false;
    Redraw(state_, true);
}

// Skipped while the height is 0. Unforced calls are skipped when neither the state nor the caption
// changed, so mouse moves do not repaint each time. update() only schedules the paint.
void chameleonButton::Redraw(int state, bool forced) {
    if (height() == 0)
        return;
    if (!forced && state == state_ && text() == lastCaption_)
        return;
    state_ = state;
    lastCaption_ = text();
    update();
}

void chameleonButton::Resize() {
    const int w = width();
    const int h = height();
    // Full-region types and empty sizes take no mask. Other types are masked to the region for the
    // current size.
    if (ButtonRegionIsFull(buttonType_) || w <= 0 || h <= 0)
        clearMask();
    else
        setMask(ButtonRegion(buttonType_, w, h));
    Redraw(kUp, true);
}

void chameleonButton::RecomputeColors() {
    colors_ = DeriveButtonColors(colorScheme_, backColor_, foreColor_, palette());
}

// Caches the caption the key came from, so SyncAccessKey can detect a change. No key, or a space,
// gives no shortcut.
void chameleonButton::ApplyAccessKey() {
    accessKeyCaption_ = text();
    accessKey_ = AccessKey(accessKeyCaption_);
    if (accessKey_.isNull() || accessKey_.isSpace()) {
        setShortcut(QKeySequence());
        return;
    }
    // Qt's letter key codes are upper-case ASCII, so a key of 's' becomes Alt+S.
    const auto key = static_cast<Qt::Key>(accessKey_.toUpper().unicode());
    setShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, key)));
}

// Returns true only when the caption had changed and the key was taken again.
bool chameleonButton::SyncAccessKey() {
    if (text() == accessKeyCaption_)
        return false;
    ApplyAccessKey();
    return true;
}

void chameleonButton::Press(int button, int shift, float x, float y) {
    lastButton_ = button;
    if (button != kRight)
        Redraw(kDown, false);
    emit MouseDown(button, shift, x, y);
}

void chameleonButton::Release(int button, int shift, float x, float y) {
    if (button != kRight)
        Redraw(kUp, false);
    emit MouseUp(button, shift, x, y);
}

// Clicks only after a left press and only on an enabled button. repaint() paints the up look at
// once, before click() emits clicked, so a handler that blocks already sees the button released.
void chameleonButton::ClickStep() {
    if (lastButton_ != kLeft || !isEnabled())
        return;
    Redraw(kUp, true);
    repaint();
    click();
}

bool chameleonButton::Inside(const QPointF& p) const {
    // The bounds are inclusive: on a 75-pixel-wide button, x = 75 still counts as inside.
    return p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height();
}

} // namespace widgets
