// A sheet of everything this layer draws: the seven button looks in the three colour schemes,
// up, down and disabled; the fade frames of the emblem; the artwork. Used for screenshots.
#include "widgets/FadePatterns.h"
#include "widgets/PatternFade.h"
#include "widgets/Pictures.h"
#include "widgets/chameleonButton.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using widgets::chameleonButton;
namespace pictures = widgets::pictures;

namespace {

// Draws a button down the way a held mouse button does, through its own event handler.
void PressAndHold(chameleonButton* button) {
    // The point (4, 4) lies inside the 92 by 26 cell that MakeButton gives every button; the
    // global position is mapped from it so both coordinates agree.
    const QPointF inside(4, 4);
    QMouseEvent press(QEvent::MouseButtonPress, inside, button->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Only a press is sent, never a release, so the button keeps showing its down state for as
    // long as the sheet is open.
    QCoreApplication::sendEvent(button, &press);
}

// Builds one sheet button. An invalid back colour means setBackColor is never called, so the
// button keeps its own default background.
chameleonButton* MakeButton(int type, int scheme, const QColor& back, const QString& caption) {
    auto* button = new chameleonButton(caption);
    button->setButtonType(type);
    button->setColorScheme(scheme);
    if (back.isValid())
        button->setBackColor(back);
    // Every button gets the same fixed cell so the looks line up in the grid.
    button->setFixedSize(92, 26);
    return button;
}

// Lays out a header row, eight look rows and a default-button row. Each held-down button is
// appended to toPress so the caller can press them once the window is shown.
QWidget* ButtonSheet(QList<chameleonButton*>& toPress) {
    auto* box =
        new QGroupBox(QStringLiteral("Button types 1-7 by colour scheme (up / down / disabled)"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    const QStringList states{QStringLiteral("up"), QStringLiteral("down"),
                             QStringLiteral("disabled")};
    for (int scheme = 1; scheme <= 3; ++scheme) {
        for (int s = 0; s < 3; ++s) {
            auto* head = new QLabel(QStringLiteral("scheme %1 %2").arg(scheme).arg(states[s]));
            head->setAlignment(Qt::AlignCenter);
            // There are three columns per scheme after the label column: column = 1 + (scheme - 1)
            // * 3 + s. For example, scheme 2 disabled is 1 + 3 + 2 = 6, and the last column is 9.
            grid->addWidget(head, 0, 1 + (scheme - 1) * 3 + s);
        }
    }
    const QColor blueBack(122, 160, 205);
    // Rows 1 to 7 are looks 1 to 7. Row 8 repeats look 3 with a blue background.
    for (int type = 1; type <= 8; ++type) {
        const int look = type == 8 ? 3 : type;
        grid->addWidget(new QLabel(type == 8 ? QStringLiteral("type 3, blue back")
                                             : QStringLiteral("type %1").arg(type)),
                        type, 0);
        for (int scheme = 1; scheme <= 3; ++scheme) {
            for (int s = 0; s < 3; ++s) {
                // Only row 8 gets a valid colour. The other rows pass an invalid QColor so
                // MakeButton leaves the default background.
                const QColor back = type == 8 ? blueBack : QColor();
                auto* button = MakeButton(look, scheme, back, QStringLiteral("&Enter"));
                // The middle column of each scheme holds the pressed examples, so 8 rows times 3
                // schemes gives 24 buttons.
                if (s == 1)
                    toPress << button;
                if (s == 2)
                    button->setEnabled(false);
                grid->addWidget(button, type, 1 + (scheme - 1) * 3 + s);
            }
        }
    }
    // The heavier border of a focused or default button.
    auto* focusRow = new QHBoxLayout;
    focusRow->addWidget(new QLabel(QStringLiteral("default button:")));
    // Look 4 is not shown in this row.
    for (int type : {1, 2, 3, 5, 6, 7}) {
        auto* button = MakeButton(type, 2, QColor(), QStringLiteral("&Logout"));
        button->setDisplayAsDefault(true);
        focusRow->addWidget(button);
    }
    focusRow->addStretch();
    // Row 9 sits below the eight look rows and spans all ten columns: the label column plus nine
    // button columns.
    grid->addLayout(focusRow, 9, 0, 1, 10);
    return box;
}

// Shows each fade level of the emblem, rendered opaque over white, as a still frame with its
// number below it.
QWidget* FadeSheet() {
    auto* box = new QGroupBox(QStringLiteral("Fade levels 1-20 of the emblem"));
    auto* grid = new QGridLayout(box);
    const QImage emblem = pictures::RenderOpaque(QString::fromLatin1(pictures::kPicimage),
                                                 pictures::kPicimageSize, Qt::white);
    for (int level = 1; level <= widgets::kFadeLevels; ++level) {
        auto* frame = new QLabel;
        frame->setPixmap(QPixmap::fromImage(widgets::FadeFrame(emblem, level)));
        frame->setToolTip(QStringLiteral("level %1").arg(level));
        // Levels fill bands of ten, each band using two grid rows, picture above number. For
        // example, level 13 gives row (12 / 10) * 2 = 2, column 12 % 10 = 2, with its caption in
        // row 3.
        grid->addWidget(frame, (level - 1) / 10 * 2, (level - 1) % 10);
        auto* caption = new QLabel(QString::number(level));
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, (level - 1) / 10 * 2 + 1, (level - 1) % 10);
    }
    return box;
}

// source and work belong to the caller because the fade keeps their addresses, so they must stay
// alive as long as the fade can run.
QWidget* ArtworkSheet(widgets::PatternFade& fade, QImage& source, QImage& work) {
    auto* box = new QGroupBox(QStringLiteral("Artwork"));
    auto* row = new QHBoxLayout(box);
    // The lambda captures row by reference and adds each rendered picture and its caption as one
    // column of the row.
    auto add = [&](const char* path, QSize size, const QString& name) {
        auto* cell = new QVBoxLayout;
        auto* picture = new QLabel;
        picture->setPixmap(pictures::RenderPicture(QString::fromLatin1(path), size));
        picture->setAlignment(Qt::AlignCenter);
        // The minimum height keeps each label at least as tall as the picture it renders.
        picture->setMinimumHeight(size.height());
        auto* caption = new QLabel(name);
        caption->setAlignment(Qt::AlignCenter);
        cell->addWidget(picture);
        cell->addWidget(caption);
        row->addLayout(cell);
    };
    add(pictures::kProgramIcon, {48, 48}, QStringLiteral("icon"));
    add(pictures::kProgramIcon, {16, 16}, QStringLiteral("icon 16"));
    add(pictures::kTreeClosedGroup, {16, 16}, QStringLiteral("tree 1"));
    add(pictures::kTreeSelectedGroup, {16, 16}, QStringLiteral("tree 2"));
    add(pictures::kTreeItem, {16, 16}, QStringLiteral("tree 3"));
    add(pictures::kTreeSelectedItem, {16, 16}, QStringLiteral("tree 4"));
    add(pictures::kToolReturn, pictures::kToolImageSize, QStringLiteral("return"));
    add(pictures::kToolSave, pictures::kToolImageSize, QStringLiteral("save"));
    add(pictures::kToolDelete, pictures::kToolImageSize, QStringLiteral("del"));
    add(pictures::kSearch, pictures::kSearchSize, QStringLiteral("search"));
    add(pictures::kImage1, pictures::kSwitchSize, QStringLiteral("Image1"));
    add(pictures::kImage2, pictures::kSwitchSize, QStringLiteral("Image2"));
    add(pictures::kPicture3, {96, 14}, QStringLiteral("Picture3 x2"));
    add(pictures::kPicture1, {96, 14}, QStringLiteral("Picture1 x2"));
    add(pictures::kPictureleft, {30, 48}, QStringLiteral("Pictureleft"));

    // The live fade, as the main window runs it at log-in and log-off.
    auto* live = new QVBoxLayout;
    auto* shown = new QLabel;
    shown->setFixedSize(pictures::kPicimageSize);
    // The emblem is rendered once into the caller's source image, and that same image is shown as
    // the label's starting picture.
    source = pictures::RenderOpaque(QString::fromLatin1(pictures::kPicimage),
                                    pictures::kPicimageSize, Qt::white);
    shown->setPixmap(QPixmap::fromImage(source));
    // All three pictures are assigned before Setup is called.
    fade.setPic1(&source);
    fade.setPic2(&work);
    fade.setPic3(shown);
    fade.Setup();
    auto* buttons = new QHBoxLayout;
    auto* in = MakeButton(3, 2, QColor(), QStringLiteral("Fade &in"));
    auto* out = MakeButton(3, 2, QColor(), QStringLiteral("Fade &out"));
    in->setFixedSize(70, 22);
    out->setFixedSize(70, 22);
    // The lambdas capture fade by reference, so the fade must outlive both buttons. It does,
    // because it lives in main until exec returns.
    QObject::connect(in, &chameleonButton::clicked, [&fade] { fade.FadeIn(80); });
    QObject::connect(out, &chameleonButton::clicked, [&fade] { fade.FadeOut(80); });
    buttons->addWidget(in);
    buttons->addWidget(out);
    live->addWidget(shown, 0, Qt::AlignCenter);
    live->addLayout(buttons);
    row->addLayout(live);
    row->addStretch();
    return box;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setWindowIcon(pictures::ProgramIcon());
    QWidget window;
    window.setWindowTitle(QStringLiteral("widgets gallery"));
    auto* layout = new QVBoxLayout(&window);
    // Filled by ButtonSheet and used only after show, so each press lands on a button that is
    // already on screen.
    QList<chameleonButton*> toPress;
    widgets::PatternFade fade;
    // Declared in main so the addresses ArtworkSheet hands to fade stay valid while the event loop
    // runs.
    QImage source;
    QImage work;
    layout->addWidget(ButtonSheet(toPress));
    layout->addWidget(FadeSheet());
    layout->addWidget(ArtworkSheet(fade, source, work));
    window.show();
    // Each middle-column button is pressed in turn; none of them is ever released.
    for (chameleonButton* button : toPress)
        PressAndHold(button);
    return app.exec();
}
