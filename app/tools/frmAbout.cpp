/*
 * Builds the about box in code. The program picture sits on the left across three rows, with the
 * title, version and description beside it, and a rule and a Close button below. Localising and
 * caption fitting run once the widgets exist, and the title, version and description texts are set
 * after them.
 */
#include "app/tools/frmAbout.h"
#include "widgets/CaptionFit.h"

#include "app/tools/DialogParts.h"
#include "lang/LanguageBase.h"
#include "lang/LocaliseForm.h"
#include "widgets/Pictures.h"
#include "widgets/chameleonButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tessel {

QString frmAbout::ApplicationTitle() {
    return QStringLiteral("Tessel");
}

QString frmAbout::VersionText() {
    // Example: major 2, minor 5 and patch 1 give "Version 2.5.1".
    return QStringLiteral("Version %1.%2.%3")
        .arg(TESSEL_VERSION_MAJOR)
        .arg(TESSEL_VERSION_MINOR)
        .arg(TESSEL_VERSION_PATCH);
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(widgets::pictures::RenderPicture(
        QLatin1String(widgets::pictures::kProgramIcon), QSize(48, 48)));
    auto* lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    // Half as large again as the label's default size: a 10-point font becomes a 15-point one.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    lblTitle->setFont(titleFont);
    auto* lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto* lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    auto* Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    auto* ButtonClose = MakeButton(QStringLiteral("ButtonClose"), 154, this);
    // Close ends the dialog; nothing is passed back to the caller.
    connect(ButtonClose, &QAbstractButton::clicked, this, &QDialog::close);

    auto* top = new QGridLayout;
    // The picture spans all three text rows and stays at their top. Column 1 takes the extra
    // width, so the texts widen and wrap while the picture stays put.
    top->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
    top->addWidget(lblTitle, 0, 1);
    top->addWidget(lblVersion, 1, 1);
    top->addWidget(lblDescription, 2, 1);
    top->setColumnStretch(1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ButtonClose);
    auto* form = new QVBoxLayout(this);
    form->addLayout(top, 1);
    form->addWidget(Line1);
    form->addLayout(bottom);

    MakeTopmost(this);
    lang::LocaliseForm(this, lang::LanguageBase);
    widgets::FitCaptions(this);
    // These are set after LocaliseForm and FitCaptions, so whatever localising put into the window
    // title and these three labels is replaced, and the description is left empty.
    setWindowTitle(QStringLiteral("About ") + ApplicationTitle());
    lblVersion->setText(VersionText());
    lblTitle->setText(ApplicationTitle());
    lblDescription->clear();
    resize(widgets::TwipsToPixels(5700), widgets::TwipsToPixels(2700));
}

} // namespace tessel
