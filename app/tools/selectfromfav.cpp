#include "selectfromfav.h"

#include "DialogParts.h"
#include "FavoriteImport.h"
#include "GroupCommands.h"
#include "LanguageBase.h"
#include "LocaliseForm.h"
#include "Pictures.h"
#include "StringTable.h"
#include "chameleonButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessel {

namespace {

constexpr int kSaveDone = 180;

// The root and the folders show the closed-group picture, favourites the item picture.
QIcon treePicture(const FavoriteNode& node, bool isRoot) {
    const char* picture = isRoot || node.isFolder() ? widgets::pictures::kTreeClosedGroup
                                                    : widgets::pictures::kTreeItem;
    return widgets::pictures::PictureIcon(QLatin1String(picture),
                                          widgets::pictures::kTreeImageSize);
}

} // namespace

selectfromfav::selectfromfav(SessionState& state, vault::Items items, vault::UserDialogs& ui,
                             const QString& favoritesFolder, QWidget* parent)
    : QDialog(parent), state_(state), items_(std::move(items)), ui_(ui),
      root_(LoadFavoriteTree(favoritesFolder)) {
    setObjectName(QStringLiteral("selectfromfav"));
    setWindowTitle(QStringLiteral("Import From IE Favorite"));
    build();
    MakeTopmost(this);
    lang::LocaliseForm(this, lang::LanguageBase);
    const QString group = currentGroupName();
    if (!group.isNull())
        addAction_->setToolTip(addAction_->toolTip() + QStringLiteral(" To ") + group);
    resize(Twips(5200), Twips(6000));
}

void selectfromfav::build() {
    tvTreeView = new QTreeWidget(this);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setHeaderHidden(true);
    auto* rootItem = new QTreeWidgetItem(tvTreeView);
    fillTree(root_, rootItem);
    rootItem->setExpanded(true); // the root opens on its direct children
    connect(tvTreeView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { nodeSelected(item); });

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);

    auto* Toolbar1 = MakeToolBar(QStringLiteral("Toolbar1"), this);
    addAction_ = AddToolButton(Toolbar1, widgets::pictures::kToolSave, 150);
    rootAction_ = AddToolButton(Toolbar1, widgets::pictures::kTreeClosedGroup, 151);
    QAction* back = AddToolButton(Toolbar1, widgets::pictures::kToolReturn, 152);
    rootAction_->setEnabled(false);
    connect(addAction_, &QAction::triggered, this, &selectfromfav::AddTo);
    connect(rootAction_, &QAction::triggered, this, &selectfromfav::ToRoot);
    connect(back, &QAction::triggered, this, &QDialog::close);

    auto* ButtonAddto = MakeButton(QStringLiteral("ButtonAddto"), 150, this);
    auto* ButtonConfirm = MakeButton(QStringLiteral("ButtonConfirm"), 151, this);
    auto* ButtonCancel = MakeButton(QStringLiteral("ButtonCancel"), 154, this);
    connect(ButtonAddto, &QAbstractButton::clicked, this, &selectfromfav::AddTo);
    connect(ButtonConfirm, &QAbstractButton::clicked, this, &selectfromfav::ToRoot);
    connect(ButtonCancel, &QAbstractButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Toolbar1);
    buttons->addStretch();
    buttons->addWidget(ButtonAddto);
    buttons->addWidget(ButtonConfirm);
    buttons->addWidget(ButtonCancel);
    auto* form = new QVBoxLayout(this);
    form->addWidget(tvTreeView, 1);
    form->addWidget(Label1);
    form->addLayout(buttons);
}

void selectfromfav::fillTree(const FavoriteNode& node, QTreeWidgetItem* item) {
    nodes_.insert(item, &node);
    item->setText(0, node.text);
    item->setToolTip(0, node.key);
    item->setIcon(0, treePicture(node, &node == &root_));
    for (const FavoriteNode& child : node.children)
        fillTree(child, new QTreeWidgetItem(item));
}

const FavoriteNode* selectfromfav::selectedNode() const {
    return nodes_.value(tvTreeView->currentItem(), nullptr);
}

void selectfromfav::nodeSelected(QTreeWidgetItem* item) {
    const FavoriteNode* node = nodes_.value(item, nullptr);
    Label1->setText(node ? node->text : QString());
    Label1->setToolTip(node ? node->text : QString());
    rootAction_->setEnabled(node && node->isFolder());
}

QString selectfromfav::currentGroupName() const {
    return vault::GroupName(state_.Linkid, items_.connection());
}

void selectfromfav::AddTo() {
    const FavoriteNode* node = selectedNode();
    if (!node)
        return;
    if (AddFavorite(*node, state_.Linkid, items_, ui_))
        ui_.message(lang::Text(kSaveDone));
}

void selectfromfav::ToRoot() {
    const FavoriteNode* node = selectedNode();
    if (node && !AddFavoriteToRoot(*node, items_, ui_))
        return;
    ui_.message(lang::Text(kSaveDone));
}

} // namespace tessel
