#include "app/tools/search.h"
#include "widgets/CaptionFit.h"

#include "app/tools/DialogParts.h"
#include "app/tools/ItemSearch.h"
#include "app/tools/ProgressPacer.h"
#include "lang/LanguageBase.h"
#include "lang/LocaliseForm.h"
#include "widgets/Pictures.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QRadioButton>
#include <QStringListModel>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessel {

search::search(vault::Items items, widgets::UserDialogs& ui, NodeTexts nodes,
               std::function<void(const QString&)> selectNodeByText, QWidget* parent)
    : QDialog(parent), items_(std::move(items)), ui_(ui), nodes_(std::move(nodes)),
      selectNodeByText_(std::move(selectNodeByText)) {
    setObjectName(QStringLiteral("search"));
    setWindowTitle(QStringLiteral("Search Form"));
    setWindowIcon(widgets::pictures::ProgramIcon());
    setModal(false);
    build();
    MakeTopmost(this);
    lang::LocaliseForm(this, lang::LanguageBase);
    widgets::FitCaptions(this);
    resize(widgets::TwipsToPixels(4200), widgets::TwipsToPixels(5400));
}

void search::build() {
    auto* Toolbar1 = MakeToolBar(QStringLiteral("Toolbar1"), this);
    QAction* find = AddToolButton(Toolbar1, widgets::pictures::kSearch, 187);
    QAction* back = AddToolButton(Toolbar1, widgets::pictures::kToolReturn, 152);
    connect(find, &QAction::triggered, this, &search::RunSearch);
    connect(back, &QAction::triggered, this, &QDialog::close);

    QLabel* Label2 = widgets::MakeCaption(QStringLiteral("Label2"), 187, this);
    Textkey = new QLineEdit(this);
    Textkey->setObjectName(QStringLiteral("Textkey"));
    connect(Textkey, &QLineEdit::returnPressed, this, &search::RunSearch);

    QLabel* Label1 = widgets::MakeCaption(QStringLiteral("Label1"), 188, this);
    Option1 = new QRadioButton(QStringLiteral("168"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    lang::SetTextNumber(Option1, 168);
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("186"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    lang::SetTextNumber(Option2, 186);
    for (QRadioButton* option : {Option1, Option2})
        connect(option, &QRadioButton::clicked, Textkey, qOverload<>(&QWidget::setFocus));

    // The results are handed to the list in one piece, and every line is one line of the same
    // font: the view sizes one row for all, so that showing tens of thousands of hits costs
    // the rows in sight, not a text layout per hit.
    results_ = new QStringListModel(this);
    list1 = new QListView(this);
    list1->setObjectName(QStringLiteral("list1"));
    list1->setModel(results_);
    list1->setUniformItemSizes(true);
    list1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(list1, &QListView::clicked, this,
            [this](const QModelIndex& index) { GoToResult(index.data().toString()); });

    PB1 = new QProgressBar(this);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB1->setTextVisible(false);
    PB1->setMaximumHeight(12);
    PB1->hide();

    auto* fields = new QGridLayout;
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(Textkey, 0, 1, 1, 2);
    fields->addWidget(Label1, 1, 0);
    fields->addWidget(Option1, 1, 1);
    fields->addWidget(Option2, 1, 2);
    auto* form = new QVBoxLayout(this);
    form->addWidget(Toolbar1);
    form->addLayout(fields);
    form->addWidget(list1, 1);
    form->addWidget(PB1);
}

bool search::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        Textkey->setFocus();
    return QDialog::event(e);
}

void search::RunSearch() {
    const QString key = Textkey->text();
    results_->setStringList({});
    QStringList found;
    if (Option1->isChecked()) {
        // The bar follows the walk at a pace a person can see; a step per node would cost
        // more than the matching itself. It appears with its first step, a frame's time into
        // the search: a search shorter than that shows no bar and costs none. It takes its
        // place in the dialog before that step is drawn.
        const int nodes = qMax(1, nodes_.count ? nodes_.count() : 0);
        ProgressPacer pacer([this, nodes](qint64 done) {
            if (PB1->isHidden()) {
                PB1->setRange(0, nodes);
                PB1->show();
                if (QLayout* form = layout())
                    form->activate();
            }
            PB1->setValue(int(done));
        });
        found = DescriptionSearch(nodes_, key, [&pacer] { pacer.advance(); });
    } else {
        try {
            found = FieldSearch(items_, key);
        } catch (const vault::VaultError& e) {
            ui_.failure(e);
        }
    }
    results_->setStringList(found);
    if (!PB1->isHidden()) {
        PB1->hide();
        PB1->setValue(0);
    }
}

void search::GoToResult(const QString& line) {
    if (!selectNodeByText_)
        return;
    if (AnyNodeMatches(nodes_, line))
        selectNodeByText_(line);
}

} // namespace tessel
