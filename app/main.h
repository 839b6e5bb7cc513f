#pragma once

#include "app/KeyActions.h"
#include "app/PopupMenus.h"
#include "app/UnlockDelay.h"
#include "app/WindowLayout.h"
#include "app/tools/SessionState.h"
#include "vault/Connection.h"
#include "vault/Items.h"
#include "vault/SealedVault.h"
#include "widgets/PatternFade.h"
#include "widgets/UserDialogs.h"

#include <QImage>
#include <QRect>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QMenu;
class QThread;
class QTimer;
class QToolButton;
class QTreeWidgetItem;

namespace tessel {

class ActivityFilter;
class GroupTreeView;
class ItemEditor;
class RandomSource;

// The main window: the login panel, the session and its automatic log-off, the group tree
// and the item editor. The frame around them (the arrangement of the strips, the tray icon,
// the main and language menus) attaches through the seams below.
class main : public QWidget {
    Q_OBJECT
public:
    // The window opens in the logged-out state. `ui` shows every message and file dialog.
    main(widgets::UserDialogs& ui, const QString& vaultPath, QWidget* parent = nullptr);
    ~main() override;

    // The public variables that the dialogs read and write.
    SessionState& state() { return state_; }
    widgets::UserDialogs& dialogs() { return ui_; }
    const QString& vaultPath() const { return vaultPath_; }
    // The language the vault held when the window was made; nothing when it held no number.
    std::optional<qint32> storedLanguage() const { return storedLanguage_; }
    // The shared connection; open only while logged in.
    vault::Connection& VaultDb() { return db_; }
    // The items of the vault, read and written with the session's keys.
    vault::Items VaultItems() { return vault::Items(db_, fieldKeys_); }
    bool loggedIn() const { return loggedIn_; }
    // The vault changed its form while logged in (the settings dialog): the session goes on
    // with these keys, the old ones wiped.
    void adoptKeys(const vault::FieldKeys& keys);

    // Controls, by their names.
    GroupTreeView* TreeView1() const { return tree_; }
    ItemEditor* Picture2() const { return editor_; }
    QWidget* Picturelogin() const { return loginPanel_; }
    QWidget* Picppp() const { return loginBox_; }
    QLineEdit* TextPassword() const { return password_; }
    QAbstractButton* buttonpass() const { return enterButton_; }
    QLabel* Labelmess() const { return message_; }
    QLabel* Label3() const { return countdown_; }
    QTimer* Timer1() const { return timer_; }
    // Counts down the wait before a master password is checked, after wrong ones.
    QTimer* unlockTimer() const { return unlockTimer_; }
    const UnlockDelay& unlockDelay() const { return unlockDelay_; }
    // The window's keys that act outside the tree and the editor (Ctrl+F, Ctrl+L), and the
    // tree's Ctrl+N.
    QAction* keyAction(Shortcut key) const;
    QAbstractButton* logoutButton() const { return logoutButton_; } // chameleonButton1(1)
    QAbstractButton* menuButton() const { return menuButton_; }     // chameleonButton1(2)
    QLabel* Picimage() const { return picImage_; }
    // The fade of Picimage after a login and before a log-out (Picsrc its source picture).
    widgets::PatternFade& fade() { return fade_; }
    QToolButton* Toolsearch() const { return searchButton_; }
    QWidget* Picturetool() const { return toolStrip_; }
    QMenu* mnugroup() const { return groupMenu_.menu(); }
    const GroupMenu& groupMenu() const { return groupMenu_; }
    QWidget* Picture3() const { return picture3_; }
    QWidget* Picture1() const { return picture1_; }
    QWidget* Pictureleft() const { return pictureLeft_; }
    QLabel* Image1() const { return image1_; } // the switch to the short tree
    QLabel* Image2() const { return image2_; } // the switch to the tall tree
    QLabel* Labelbottom() const { return bottomLabel_; }

    // --- Seams for the frame and the tools ---
    // Lays out the window on every resize. Without one the window applies the frame's layout
    // for its own size.
    void setArrangeHandler(std::function<void()> handler);
    // Puts every control where the layout says.
    void ApplyLayout(const WindowLayout& layout);
    // Gives the tree, the login panel (its inner box centred) and the editor (20 twips
    // narrower, its inside arranged) the main area, in twips.
    void placeMainArea(const QRect& twips);
    // Shows the favourites import modally ("Import From IE Favorite"; by default the dialog
    // selectfromfav); the tree is rebuilt when it returns.
    void setImportHandler(std::function<void()> showImport);
    // Ends the program after an automatic log-off with the exit option. By default the window
    // closes and the event loop ends.
    void setExitHandler(std::function<void()> exitProgram);
    // Opens an address or file with the desktop (by default QDesktopServices::openUrl).
    void setUrlOpener(std::function<bool(const QUrl&)> open);
    // Shows a pop-up menu at a screen position (by default QMenu::exec).
    void setMenuPopup(std::function<void(QMenu*, const QPoint&)> popup);
    // Runs the password generator; a password it returns fills both password boxes (by
    // default the generator dialog, modal, drawing from the system's generator).
    void setGeneratorRunner(std::function<std::optional<QString>()> run);
    // Applies the texts of the current language to the window and its menus.
    void Localise();

public slots:
    // Session
    void Login();
    bool LoadSession();
    void Logout();
    void Timer1Tick();
    void BringToFront();
    // One second of the wait before a master password is checked.
    void UnlockWaitTick();
    // The screen locked or the machine is going to sleep: logs off when the setting says so.
    void LogOffForScreen();

    // Tree
    void LoadGroupTree();
    void SelectNodeByText(const QString& text);
    void DropNode(QTreeWidgetItem* source, QTreeWidgetItem* target);
    void ShowGroupMenu(const QPoint& globalPos, QTreeWidgetItem* group);
    void RenameGroup();       // mnureng
    void DeleteGroup();       // mnudelg
    void NewRootGroup();      // mnunewrg
    void ChangeToRootGroup(); // mnuchgrg
    void NewGroup();          // mnunewg
    void AddItem();           // mnuadditem
    void ImportFavourites();  // mnufav
    void Refresh();           // mnurefresh
    // A key of the tree on the selected node (or none).
    void TreeKey(tessel::Shortcut key, QTreeWidgetItem* node);
    // Ctrl+N: a new item in the selected group, or in the selected item's group.
    void AddItemToCurrentGroup();

    // Item editor
    void OpenItem(QTreeWidgetItem* node);
    void ToolbarClick(const QString& key); // "return", "save", "del"
    void OpenAddress();
    void PickLocalFile();
    void ShowGenerator();

signals:
    void menuButtonClicked(); // chameleonButton1(2): the frame shows mnumenu
    void searchRequested();   // Toolsearch: the search dialog opens
    void loggedInChanged(bool loggedIn);
    // A login attempt has been decided (a sealed vault's takes about half a second).
    void loginFinished(bool loggedIn);
    void sessionLoaded(); // after every rebuild of the tree
    // The window is closing and the program ends with it: the tray icon and the search
    // dialog go now.
    void unloading();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildLoginPanel();
    void buildFrame();
    void connectTree();
    void arrange();
    void showEditor();
    void closeEditor();
    void checkPassword();
    // LoadSession on a connection already open to the vault.
    bool LoadSessionFrom(vault::Connection db);
    void buildKeys();
    void deleteItemNode(QTreeWidgetItem* node);
    void setButtonsEnabled(bool enabled);
    // session: a connection already open to the vault that the session may keep, or none.
    void finishLogin(const vault::UnlockResult& result, vault::Connection session);
    // Tells which boxes of the editor hold a field that could not be read.
    void markUnreadable(const vault::Item& item);
    // Wipes the session's keys, for every copy the tools hold.
    void forgetKeys();
    void writeExpanded(QTreeWidgetItem* node, bool expanded);
    void renamed(QTreeWidgetItem* node);
    // The shown name of the group with this identifier; empty when the tree lacks it.
    QString groupName(const QString& id) const;

    widgets::UserDialogs& ui_;
    QString vaultPath_;
    std::optional<qint32> storedLanguage_;
    SessionState state_;
    vault::Connection db_;
    vault::FieldKeys fieldKeys_ = vault::FieldKeys::Open();
    bool loggedIn_ = false;
    bool unlocking_ = false;
    QThread* unlockThread_ = nullptr;

    GroupTreeView* tree_ = nullptr;
    ItemEditor* editor_ = nullptr;
    QWidget* loginPanel_ = nullptr;
    QWidget* loginBox_ = nullptr;
    QLineEdit* password_ = nullptr;
    QAbstractButton* enterButton_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* countdown_ = nullptr;
    QTimer* timer_ = nullptr;
    QTimer* unlockTimer_ = nullptr;
    UnlockDelay unlockDelay_;
    int unlockWaitLeft_ = 0;
    KeyActions keys_;
    QAbstractButton* logoutButton_ = nullptr;
    QAbstractButton* menuButton_ = nullptr;
    QLabel* picImage_ = nullptr;
    QToolButton* searchButton_ = nullptr;
    QWidget* toolStrip_ = nullptr;
    QWidget* picture3_ = nullptr;
    QWidget* picture1_ = nullptr;
    QWidget* pictureLeft_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* image2_ = nullptr;
    QLabel* bottomLabel_ = nullptr;
    GroupMenu groupMenu_;
    ActivityFilter* activity_ = nullptr;
    QTreeWidgetItem* renaming_ = nullptr;
    QImage picsrc_;  // Picsrc: the picture that fades in
    QImage picsrc2_; // Picsrc2: the work picture of the fade
    widgets::PatternFade fade_;

    std::function<void()> arrange_;
    std::function<void()> showImport_;
    std::function<void()> exitProgram_;
    std::function<bool(const QUrl&)> openUrl_;
    std::function<void(QMenu*, const QPoint&)> popup_;
    std::function<std::optional<QString>()> runGenerator_;
};

} // namespace tessel
