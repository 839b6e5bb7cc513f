#pragma once

#include "app/PopupMenus.h"
#include "app/WindowLayout.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>

class QDialog;
class QMouseEvent;
class QLabel;
class QMenu;
class QWidget;

namespace tessel {

class main;
class TrayIcon;

// The frame of the main window: the strips, the tool strip and what sits in it, the
// tree-height switch, the window's size and place, the tray icon with its menu, the main menu
// and the language menu. It attaches to a loaded main window and lives as long as it does.
class MainFrame : public QObject {
    Q_OBJECT
public:
    // The maker's web address (the bottom link) and the address that "Email to Author" writes to.
    static const QString kWebAddress;
    static const QString kSupportAddress;

    explicit MainFrame(main& window);
    ~MainFrame() override;

    // Seams: how an address, file or mail link is opened, and how a pop-up menu is shown.
    void setUrlOpener(std::function<bool(const QUrl&)> open);
    void setMenuPopup(std::function<void(QMenu*, const QPoint&)> popup);
    // How the tool dialogs are run (modally by default).
    void setDialogRunner(std::function<void(QDialog*)> run);

    // Lays the window out for its present size and mode (and keeps it at its minimum size and
    // in the screen's bottom-right corner while it is neither minimised nor maximised).
    void ArrangeWindow();
    // Reads the stored tree height and applies it, without writing it back.
    void ApplyTreeHeight();
    // The tree-height switch: the mode, the layout, the pictures; stored on the session's
    // connection when store is set (a closed connection stores nothing).
    void SetTreeHeight(qint16 winmode, bool store);
    // Reads the stored language, makes it the program's language and checks its menu entry.
    void ReadLanguage();
    // The language menu's entries: switch the window's language and keep it.
    void SwitchLanguage(qint16 base);
    // The search button: opens the search dialog beside the window, or brings it forward.
    void OpenSearch();
    QDialog* searchDialog() const { return search_; }

    QMenu* mnuTray() const { return trayMenu_.menu(); }
    QMenu* mnumenu() const { return mainMenu_.menu(); }
    QMenu* mnulang() const { return languageMenu_; }
    TrayIcon* tray() const { return tray_; }
    QLabel* Labelbottom() const { return bottomLink_; }
    // The last layout applied, in twips.
    const WindowLayout& layout() const { return layout_; }

    // The help page beside the program.
    static QString HelpPagePath();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void connectMainMenu();
    void dressControls();
    void placeWindow();
    bool frameArrivedSinceStart() const;
    void popup(QMenu* menu, const QPoint& at);
    void runDialog(QDialog* dialog);
    void open(const QUrl& url);
    bool switchPressed(QObject* image, QMouseEvent* event);
    void setLinkColour(const QColor& colour);

    main& window_;
    TrayMenu trayMenu_;
    MainMenu mainMenu_;
    QMenu* languageMenu_ = nullptr;
    TrayIcon* tray_ = nullptr;
    QLabel* bottomLink_ = nullptr;
    WindowLayout layout_;
    bool arranging_ = false;
    bool startSized_ = false;
    bool frameSettled_ = false;
    QSize startMargins_;
    QSize startClient_;
    std::function<bool(const QUrl&)> openUrl_;
    std::function<void(QMenu*, const QPoint&)> popup_;
    std::function<void(QDialog*)> runDialog_;
    QPointer<QDialog> search_;
};

} // namespace tessel
