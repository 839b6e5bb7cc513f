#include "DialogParts.h"

#include "Pictures.h"
#include "chameleonButton.h"

#include <QAction>
#include <QToolBar>

namespace tessel {

namespace {
constexpr int kProgramButtonType = 3;
constexpr int kProgramColorScheme = 2;
constexpr int kTwipsPerPixel = 15;
} // namespace

void SetTag(QWidget* control, int textNumber) {
    control->setProperty("tag", QString::number(textNumber));
}

widgets::chameleonButton* MakeButton(const QString& objectName, int textNumber, QWidget* parent) {
    auto* button = new widgets::chameleonButton(QString::number(textNumber), parent);
    button->setObjectName(objectName);
    button->setButtonType(kProgramButtonType);
    button->setColorScheme(kProgramColorScheme);
    SetTag(button, textNumber);
    return button;
}

QToolBar* MakeToolBar(const QString& objectName, QWidget* parent) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(objectName);
    bar->setIconSize(QSize(16, 16));
    // Never folds buttons away behind an extension arrow.
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return bar;
}

QAction* AddToolButton(QToolBar* bar, const char* picture, int tipNumber) {
    QAction* action = bar->addAction(
        widgets::pictures::PictureIcon(QLatin1String(picture), widgets::pictures::kToolImageSize),
        QString());
    action->setToolTip(QString::number(tipNumber));
    return action;
}

void MakeTopmost(QWidget* window) {
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

int Twips(int twips) {
    return twips / kTwipsPerPixel;
}

} // namespace tessel
