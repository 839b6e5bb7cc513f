#pragma once

#include "databasefunc.h"

#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QLineEdit;
class QToolBar;

namespace tessel {

class ClickLabel;
class MultiLineBox;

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
    QAction* toolbarButton(const QString& key) const;

    // Copies into the clipboard as a click on caption `index` does: every click first empties
    // the clipboard; the user-ID caption then puts the user ID there, the password caption
    // the password, offered as a secret so that clipboard histories keep it out.
    void copyForLabel(int index);

signals:
    void toolbarClicked(const QString& key);
    void addressDoubleClicked();
    void localFileClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void arrange();

    std::array<QWidget*, 6> boxes_{};
    std::array<ClickLabel*, 6> labels_{};
    QCheckBox* check_ = nullptr;
    ClickLabel* localFile_ = nullptr;
    QToolBar* toolbar_ = nullptr;
};

} // namespace tessel
