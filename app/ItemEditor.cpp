#include "ItemEditor.h"

#include "CaptionFit.h"

#include "ClickLabel.h"
#include "EditorLayout.h"
#include "MultiLineBox.h"
#include "Pictures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QToolBar>

namespace tessel {

namespace {

constexpr int kLabelNumbers[6] = {168, 169, 171, 172, 174, 173};

bool isMultiLine(int index) {
    return index == 0 || index == 1 || index == 4;
}

// As MultiLineBox does: a stored text opens whole, typing never makes it longer than the limit
// or than that text.
void SetWholeText(QLineEdit* box, const QString& text) {
    box->setMaxLength(int(std::max<qsizetype>(ItemEditor::kMaxLength, text.size())));
    box->setText(text);
}

} // namespace

ItemEditor::ItemEditor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture2"));
    setAutoFillBackground(true);

    for (int i = 0; i < 6; ++i) {
        auto* label = new ClickLabel(this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setProperty("tag", QString::number(kLabelNumbers[i]));
        label->setProperty("index", i);
        label->setText(QString::number(kLabelNumbers[i]));
        label->setPressedLook(i == 2 || i == 3);
        connect(label, &ClickLabel::clicked, this, [this, i] { copyForLabel(i); });
        labels_[i] = label;

        if (isMultiLine(i)) {
            auto* multi = new MultiLineBox(kMaxLength, this);
            multi->document()->setDocumentMargin(2); // a line fits the one-line design height
            boxes_[i] = multi;
        } else {
            auto* line = new QLineEdit(this);
            line->setMaxLength(kMaxLength);
            boxes_[i] = line;
        }
        boxes_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        boxes_[i]->setProperty("index", i);
    }
    connect(static_cast<MultiLineBox*>(boxes_[1]), &MultiLineBox::doubleClicked, this,
            &ItemEditor::addressDoubleClicked);
    // Tab walks the boxes in the order they stand on the panel.
    for (int i : {0, 1, 2, 3, 5})
        setTabOrder(boxes_[i], boxes_[i == 5 ? 4 : (i == 3 ? 5 : i + 1)]);

    check_ = new QCheckBox(QStringLiteral("Local File"), this);
    check_->setObjectName(QStringLiteral("Check1"));
    localFile_ = new ClickLabel(this);
    localFile_->setObjectName(QStringLiteral("Labexe"));
    localFile_->setProperty("tag", QStringLiteral("170"));
    localFile_->setText(QStringLiteral("170"));
    localFile_->setCursor(Qt::PointingHandCursor);
    localFile_->hide();
    connect(check_, &QCheckBox::clicked, this, [this](bool ticked) {
        localFile_->setVisible(ticked);
        arrange(); // the captions beside it fit anew
    });
    connect(localFile_, &ClickLabel::clicked, this, &ItemEditor::localFileClicked);

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setContentsMargins(0, 0, 0, 0);
    toolbar_->setStyleSheet(
        QStringLiteral("QToolBar { spacing: 0px; padding: 0px; border: 0px; }"));
    toolbar_->setIconSize(QSize(16, 16)); // three buttons in the toolbar's design size
    const std::pair<const char*, const char*> buttons[] = {
        {"return", widgets::pictures::kToolReturn},
        {"save", widgets::pictures::kToolSave},
        {"del", widgets::pictures::kToolDelete},
    };
    for (const auto& [key, picture] : buttons) {
        QAction* action =
            toolbar_->addAction(widgets::pictures::PictureIcon(QLatin1String(picture),
                                                               widgets::pictures::kToolImageSize),
                                QString());
        action->setObjectName(QLatin1String(key));
        action->setData(QLatin1String(key));
        action->setToolTip(QString()); // the buttons carry pictures only
        connect(action, &QAction::triggered, this,
                [this, k = QString::fromLatin1(key)] { emit toolbarClicked(k); });
    }
    arrange();
}

QAction* ItemEditor::toolbarButton(const QString& key) const {
    return toolbar_->findChild<QAction*>(key);
}

QString ItemEditor::boxText(int index) const {
    if (auto* multi = qobject_cast<MultiLineBox*>(boxes_[index]))
        return multi->text();
    return static_cast<QLineEdit*>(boxes_[index])->text();
}

void ItemEditor::setBoxText(int index, const QString& text) {
    if (auto* multi = qobject_cast<MultiLineBox*>(boxes_[index]))
        multi->setText(text);
    else
        SetWholeText(static_cast<QLineEdit*>(boxes_[index]), text);
}

void ItemEditor::setFields(const vault::ItemFields& f) {
    setBoxText(0, f.description);
    setBoxText(1, f.address);
    setBoxText(2, f.userId);
    setBoxText(3, f.password);
    setBoxText(4, f.memo);
    setBoxText(5, f.password);
}

vault::ItemFields ItemEditor::fields() const {
    return {boxText(0), boxText(1), boxText(2), boxText(3), boxText(4)};
}

void ItemEditor::clearBoxes() {
    for (int i = 0; i < 6; ++i)
        setBoxText(i, QString());
}

void ItemEditor::copyForLabel(int index) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (index == 2) {
        clipboard->setText(boxText(2));
    } else if (index == 3) {
        auto* mime = new QMimeData;
        mime->setText(boxText(3));
        mime->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
        clipboard->setMimeData(mime);
    }
}

void ItemEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void ItemEditor::arrange() {
    const EditorGeometry g = ArrangeEditorPanel(PixelsToTwips(width()), PixelsToTwips(height()));
    for (int i = 0; i < 6; ++i) {
        boxes_[i]->setGeometry(TwipsToPixels(g.boxes[i]));
        labels_[i]->setGeometry(TwipsToPixels(g.labels[i]));
    }
    check_->setGeometry(TwipsToPixels(g.check));
    localFile_->setGeometry(TwipsToPixels(g.localFile));
    toolbar_->setGeometry(TwipsToPixels(g.toolbar));
    if (isVisible())
        widgets::FitCaptions(this);
}

// The panel is arranged while hidden too; its captions fit once it shows at its real size.
void ItemEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    widgets::FitCaptions(this);
}

} // namespace tessel
