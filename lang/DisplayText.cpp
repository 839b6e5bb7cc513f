/*
 * Shows stored texts on controls without their trailing line ends, while keeping each stored text
 * beside it in a dynamic property so that Caption can hand it back exactly. SetCaption writes
 * through the control's own setter for labels, buttons and group frames, and otherwise through a
 * writable QString "text" property. ShownCaption reads in the same way, and Caption returns the
 * stored text only while it still matches what is shown.
 */
#include "lang/DisplayText.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QVariant>

#include <optional>

namespace lang {

namespace {

// Dynamic property that keeps the stored caption beside the shown one.
constexpr char kStoredCaption[] = "storedCaption";

// A text box holds what the user types, never a caption.
QMetaProperty CaptionProperty(const QWidget* control) {
    // Line edits are refused even though their text property is a writable QString.
    if (qobject_cast<const QLineEdit*>(control) != nullptr) {
        return {};
    }
    const QMetaObject* meta = control->metaObject();
    const int index = meta->indexOfProperty("text");
    if (index < 0) {
        return {};
    }
    const QMetaProperty property = meta->property(index);
    if (!property.isWritable() || property.metaType().id() != QMetaType::QString) {
        return {};
    }
    return property;
}

// Gives nullopt for a widget with no caption, which Caption treats as an empty caption.
std::optional<QString> ShownCaption(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        return frame->title();
    }
    const QMetaProperty property = CaptionProperty(control);
    if (!property.isValid()) {
        return std::nullopt;
    }
    return property.read(control).toString();
}

} // namespace

QString DisplayText(const QString& stored) {
    qsizetype end = stored.size();
    // Only CR and LF are stripped, and only from the end. "Se joint\r\n" gives "Se joint", "描述  "
    // keeps its two blanks, and a text made only of line ends gives "".
    while (end > 0 && (stored[end - 1] == u'\r' || stored[end - 1] == u'\n')) {
        --end;
    }
    return stored.first(end);
}

bool SetCaption(QWidget* control, const QString& stored) {
    const QString shown = DisplayText(stored);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(shown);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(shown);
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        frame->setTitle(shown);
    } else {
        const QMetaProperty property = CaptionProperty(control);
        if (!property.isValid() || !property.write(control, shown)) {
            return false;
        }
    }
    // Stored only when the caption was set, so a refused widget keeps whatever stored text it had.
    control->setProperty(kStoredCaption, stored);
    return true;
}

QString Caption(const QWidget* control) {
    const QString shown = ShownCaption(control).value_or(QString());
    const QVariant stored = control->property(kStoredCaption);
    // Once code has put another text on the control, the shown text differs from the stored one's
    // display form, and the shown text wins.
    if (stored.isValid() && DisplayText(stored.toString()) == shown) {
        return stored.toString();
    }
    return shown;
}

} // namespace lang
