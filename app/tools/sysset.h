#pragma once

#include "app/tools/Autostart.h"
#include "app/tools/SessionState.h"
#include "vault/Connection.h"
#include "vault/FieldKeys.h"
#include "widgets/UserDialogs.h"

#include <QDialog>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLineEdit;
class QSlider;
class QTabBar;

namespace tessel {

// The settings dialog: the master password on the first page, the automatic log-off on the
// second, and starting with the desktop session below both. Opened modally by the main window;
// the log-off settings go to the live session state and to the vault, the password to the vault
// only, and auto-start takes effect the moment its box changes.
class sysset : public QDialog {
    Q_OBJECT
public:
    sysset(SessionState& state, vault::Connection& db, widgets::UserDialogs& ui,
           Autostart& autostart, QWidget* parent = nullptr);

    // Saves the log-off settings as the save button of the second page does.
    void SaveLogoffSettings();
    // Changes the master password as the save button of the first page does.
    void SavePassword();
    // Seals an open vault or turns a sealed one back into the open form, after the master
    // password typed in the first box and a question; the handler gets the vault's new keys.
    void ConvertVault();
    void setFormChangeHandler(std::function<void(const vault::FieldKeys&)> handler);

private:
    void build();
    void load();
    void showPage(int index);
    void neverChanged(bool checked);
    void autoChanged(bool checked);
    void showForm();

    SessionState& state_;
    vault::Connection& db_;
    widgets::UserDialogs& ui_;
    Autostart& autostart_;

    QTabBar* TabStrip1 = nullptr;
    QFrame* Frameset1 = nullptr;
    QFrame* Frameset2 = nullptr;
    QLineEdit* Textoldpwd = nullptr;
    QLineEdit* Textnewpwd = nullptr;
    QLineEdit* Textnewpwd2 = nullptr;
    QSlider* Slider1 = nullptr;
    QLineEdit* Labeltstep = nullptr;
    QCheckBox* CheckNever = nullptr;
    QCheckBox* CheckExitApp = nullptr;
    QCheckBox* CheckAuto = nullptr;
    QAbstractButton* CommandConvert = nullptr;
    std::function<void(const vault::FieldKeys&)> formChanged_;
    QLineEdit* Textclipclear = nullptr;   // seconds a copied secret stays on the clipboard
    QCheckBox* CheckLockScreen = nullptr; // log off with the screen and before sleep
};

} // namespace tessel
