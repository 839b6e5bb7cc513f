#pragma once

#include "app/tools/ItemSearch.h"
#include "vault/Items.h"
#include "widgets/UserDialogs.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLineEdit;
class QListView;
class QProgressBar;
class QRadioButton;
class QStringListModel;

namespace tessel {

// The search dialog: finds a key word in the descriptions of the main window's tree or in every
// field of every item, and selects the nodes of a result in the tree. Modeless and without
// owner; it reaches the tree only through the two functions it is given.
class search : public QDialog {
    Q_OBJECT
public:
    // nodes: the tree's node texts in tree order. selectNodeByText: makes visible and
    // selects the nodes with exactly this text (the last one in tree order stays selected)
    // without opening them.
    search(vault::Items items, widgets::UserDialogs& ui, NodeTexts nodes,
           std::function<void(const QString&)> selectNodeByText, QWidget* parent = nullptr);

    // Runs the search of the chosen scope, as the search button and Enter do.
    void RunSearch();
    // A click on a result line.
    void GoToResult(const QString& line);

protected:
    bool event(QEvent* e) override;

private:
    void build();

    vault::Items items_;
    widgets::UserDialogs& ui_;
    NodeTexts nodes_;
    std::function<void(const QString&)> selectNodeByText_;

    QLineEdit* Textkey = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QListView* list1 = nullptr;
    QStringListModel* results_ = nullptr;
    QProgressBar* PB1 = nullptr;
};

} // namespace tessel
