#pragma once

#include "app/KeyActions.h"
#include "vault/databasefunc.h"

#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QLineEdit;
class QToolBar;
class QToolButton;

namespace tessel {

class ClickLabel;
class ClipboardGuard;
class MultiLineBox;
class SecretBox;

// The toolbar's three buttons, in their order.
struct EditorButtons {
    QAction* back = nullptr; // "return"
    QAction* save = nullptr;
    QAction* del = nullptr;
};

// The item editor panel (Picture2): the six boxes Text1(0..5) with their captions
// Label1(0..5), the local-file switch Check1 and link Labexe, and the toolbar Toolbar1 with
// the buttons "return", "save" and "del". It only shows and collects; the window decides what
// a button does.
class ItemEditor : public QWidget {
    Q_OBJECT
public:
    // At most this many characters may be typed, pasted or dropped into a box; a stored text
    // longer than that opens whole and saves whole.
    static constexpr int kMaxLength = 255;

    explicit ItemEditor(QWidget* parent = nullptr);

    // Boxes 0 to 4; the password goes into box 5 as well.
    void setFields(const vault::ItemFields& fields);
    vault::ItemFields fields() const;
    void clearBoxes();

    QString boxText(int index) const;
    void setBoxText(int index, const QString& text);
    QWidget* box(int index) const { return boxes_[index]; }
    ClickLabel* label(int index) const { return labels_[index]; }
    QCheckBox* check() const { return check_; }
    ClickLabel* localFileLink() const { return localFile_; }
    QToolBar* toolbar() const { return toolbar_; }
    const EditorButtons& toolbarButtons() const { return buttons_; }

    // Copies into the clipboard as a click on caption `index` does: every click first empties
    // the clipboard; the user-ID caption then puts the user ID there, the password caption
    // the password, both offered as secrets (see ClipboardGuard).
    void copyForLabel(int index);
    ClipboardGuard* clipboardGuard() const { return guard_; }

    // The password and its repeat box are masked until the switch beside them shows them; every
    // item opens masked.
    SecretBox* passwordBox() const;
    SecretBox* repeatBox() const;
    QToolButton* revealSwitch() const { return reveal_; }
    void setPasswordsShown(bool shown);
    // The button beside the password box that asks for the generator.
    QToolButton* generatorButton() const { return generate_; }
    // A made password goes into the password box and its repeat.
    void usePassword(const QString& password);

    // The editor's keys (see EditorKeys): what each does.
    QAction* keyAction(Shortcut key) const;

    // Texts of the current language on the switch and the tooltips.
    void Localise();

signals:
    void toolbarClicked(const QString& key);
    void addressDoubleClicked();
    void addressRequested(); // Ctrl+U
    void localFileClicked();
    void generatorRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();
    void buildKeys();
    bool copyKeyTakesPassword() const;

    std::array<QWidget*, 6> boxes_{};
    std::array<ClickLabel*, 6> labels_{};
    QCheckBox* check_ = nullptr;
    ClickLabel* localFile_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QToolButton* generate_ = nullptr;
    QToolButton* reveal_ = nullptr;
    ClipboardGuard* guard_ = nullptr;
    EditorButtons buttons_;
    KeyActions keys_;
};

} // namespace tessel
