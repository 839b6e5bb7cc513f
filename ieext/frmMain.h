#pragma once

#include "ieext/AddLinkFields.h"
#include "vault/Connection.h"
#include "vault/Items.h"
#include "widgets/UserDialogs.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace widgets {
class chameleonButton;
}

namespace orvik {

// The add-link dialog: the page's title and address, a user ID, a password typed twice and a
// memo, filed as one new item under the group picked in the tree. Its group menu makes, renames,
// moves to the root and deletes groups on the spot. Works on the vault file directly.
class frmMain : public QDialog {
    Q_OBJECT
public:
    // Messages go through ui; the vault is opened by load().
    frmMain(QString vaultPath, widgets::UserDialogs& ui, QWidget* parent = nullptr);
    ~frmMain() override;

    // Opens the vault, fills the tree, reads the stored language and localises the form.
    // Throws vault::VaultError when the vault cannot be opened or read.
    void load();
    // Puts the caller's values into the boxes and the hidden controls.
    void setFields(const AddLinkFields& fields);
    // Shows the dialog modally, then fills it: the boxes lay out the caller's texts once, at
    // their final size, rather than again when the dialog first sizes them.
    void showFilled(const AddLinkFields& fields);

    // The group the group menu's commands act on, as text ("0" is the root level).
    const QString& currentGroup() const { return currentGroup_; }

    // The commands, as the buttons and menu entries run them.
    void chameleonButton1_Click(); // Confirm
    void chameleonButton2_Click(); // Cancel
    void mnureng_Click();
    void mnudelg_Click();
    void mnunewrg_Click();
    void mnuchgrg_Click();
    void mnunewg_Click();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildGroupMenu();
    void fitCaptions();
    void fillTree();
    void selectByText(const QString& text);
    QTreeWidgetItem* selectedNode() const;
    bool hasNodes() const;
    void treeRightPressed(const QPoint& globalPos);
    void nodeEdited(QTreeWidgetItem* item);
    void nodeChosen(QTreeWidgetItem* item);

    QString vaultPath_;
    widgets::UserDialogs& ui_;
    vault::Connection db_;
    vault::FieldKeys keys_ = vault::FieldKeys::Open();
    QString currentGroup_;
    bool filling_ = false;

    QLabel* Pictureleft = nullptr;
    QLabel* Label3 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* txtPageTITLE = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* txtPageURL = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* TextLOGIN = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* TextPWD = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* TextPWD2 = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* txtSel = nullptr;
    QLabel* Image1 = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    widgets::chameleonButton* chameleonButton1 = nullptr;
    widgets::chameleonButton* chameleonButton2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Opt0 = nullptr;
    QRadioButton* Opt1 = nullptr;
    QLineEdit* txtURL = nullptr;
    QMenu* mnugroup = nullptr;
};

} // namespace orvik
