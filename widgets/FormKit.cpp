/*
 * Factory functions create a control under a parent, give it an object name, and register its text
 * number with lang::SetTextNumber; until other text is set, the caption shows the number's digits.
 */
#include "widgets/FormKit.h"

#include "lang/LocaliseForm.h"
#include "widgets/chameleonButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace widgets {

chameleonButton* MakeButton(const QString& name, int textNumber, QWidget* parent) {
    auto* button = new chameleonButton(QString::number(textNumber), parent);
    button->setObjectName(name);
    // Type 3 is one of the looks whose corners ButtonRegion cuts away, so this button's window
    // shape is not a full rectangle.
    button->setButtonType(3);
    button->setColorScheme(2);
    lang::SetTextNumber(button, textNumber);
    return button;
}

QLabel* MakeCaption(const QString& name, int textNumber, QWidget* parent) {
    auto* label = new QLabel(QString::number(textNumber), parent);
    label->setObjectName(name);
    lang::SetTextNumber(label, textNumber);
    return label;
}

QCheckBox* MakeCheckBox(const QString& name, int textNumber, QWidget* parent) {
    auto* box = new QCheckBox(QString::number(textNumber), parent);
    box->setObjectName(name);
    lang::SetTextNumber(box, textNumber);
    return box;
}

QLineEdit* MakePasswordBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Password echo mode hides what is typed; the style sheet then chooses which character is
    // drawn for each hidden one.
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    return box;
}

} // namespace widgets
