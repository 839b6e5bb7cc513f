/*
 * Runs LocaliseForm over sample forms and checks which texts each kind of control takes from the
 * numbered string tables. Controls carry a text number in one of several places: a "tag" property,
 * a tool tip, tab data, header UserRole data, or a menu entry's object name. LocaliseForm adds
 * that number to a block base. The expected texts show these bases: 0 is English, 100 simplified
 * Chinese, 200 French, 300 German, 400 Japanese and 500 traditional Chinese. The tests also cover
 * repeated calls with different bases, and the fonts and owned windows that the call touches or
 * leaves alone. Each test builds its own form after SetUp has run TestApp.
 */
#include "lang/LocaliseForm.h"
#include "lang/DisplayText.h"
#include "tests/common/TestApplication.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

using lang::LocaliseForm;
using lang::Table;

namespace {

// Stands in for the owner-drawn button: a button that is not a push button.
class OwnerDrawnButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    // QAbstractButton declares paintEvent pure virtual, so this empty override is what lets the
    // class be created.
    void paintEvent(QPaintEvent*) override {}
};

// Builds expected texts that hold accents or CJK characters from UTF-16 literals, so they compare
// exactly.
QString U(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Creates a control owned by form, with its text number in the "tag" property and its design
// caption. QGroupBox has a title and no setText, so if constexpr keeps setText from being
// instantiated for it.
template <typename T> T* Tagged(QWidget* form, const QString& tag, const QString& caption) {
    auto* control = new T(form);
    control->setProperty("tag", tag);
    if constexpr (std::is_same_v<T, QGroupBox>) {
        control->setTitle(caption);
    } else {
        control->setText(caption);
    }
    return control;
}

// A form with one control of every kind, its captions at their design values.
struct SampleForm {
    // The form is declared first, so it exists before the member initialisers below parent their
    // controls to it. Destroying the unique_ptr deletes the form and all its children.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QLabel* password = Tagged<QLabel>(form.get(), "155", "Password");
    QLabel* message = Tagged<QLabel>(form.get(), "", "message");
    QCheckBox* exitApp = Tagged<QCheckBox>(form.get(), "164", "Exit App When Logoff");
    QRadioButton* option = Tagged<QRadioButton>(form.get(), "168", "Description");
    QPushButton* save = Tagged<QPushButton>(form.get(), "153", "Save");
    QGroupBox* frame = Tagged<QGroupBox>(form.get(), "156", "Auto Log Off");
    // This button shares tag 153 with save, so a push button and a non-push button can be compared
    // on the same text.
    OwnerDrawnButton* owner = Tagged<OwnerDrawnButton>(form.get(), "153", "Save");
    // Tags "0" and "" mark controls whose design caption must survive.
    OwnerDrawnButton* ownerZero = Tagged<OwnerDrawnButton>(form.get(), "0", "keep");
    OwnerDrawnButton* ownerEmpty = Tagged<OwnerDrawnButton>(form.get(), "", "keep too");
    QLineEdit* box = new QLineEdit(form.get());
    QTabBar* tabs = new QTabBar(form.get());
    QToolBar* toolbar = new QToolBar(form.get());
    QTreeWidget* list = new QTreeWidget(form.get());
    QMenu* group = new QMenu(QStringLiteral("Group"), form.get());
    // languages is a submenu of group, so its entries are reached through group's own list of
    // actions.
    QMenu* languages = new QMenu(QStringLiteral("language"), group);
    // These pointers are filled in the constructor, because they need Entry and the menus built
    // above.
    QAction* rename = nullptr;
    QAction* separator = nullptr;
    QAction* newGroup = nullptr;
    QAction* traySep = nullptr;
    QAction* nameless = nullptr;
    QAction* english = nullptr;
    QAction* traditional = nullptr;

    SampleForm() {
        // The tool tips hold text numbers 190 and 191, which LocaliseForm replaces with the
        // block's texts.
        owner->setToolTip(QStringLiteral("190"));
        box->setToolTip(QStringLiteral("191"));
        box->setText(QStringLiteral("typed"));
        // Each tab gets its number as its text, its tab data and its tool tip.
        for (const char* number : {"155", "141"}) {
            const int i = tabs->addTab(QString::fromLatin1(number));
            tabs->setTabData(i, QString::fromLatin1(number));
            tabs->setTabToolTip(i, QString::fromLatin1(number));
        }
        // Toolbar actions carry their number only in the tool tip; their texts "save" and "cancel"
        // are not numbers.
        toolbar->addAction(QStringLiteral("save"))->setToolTip(QStringLiteral("153"));
        toolbar->addAction(QStringLiteral("cancel"))->setToolTip(QStringLiteral("154"));
        list->setColumnCount(2);
        // Each header column stores its number both as the shown text and under Qt::UserRole.
        list->headerItem()->setText(0, QStringLiteral("168"));
        list->headerItem()->setData(0, Qt::UserRole, QStringLiteral("168"));
        list->headerItem()->setText(1, QStringLiteral("169"));
        list->headerItem()->setData(1, Qt::UserRole, QStringLiteral("169"));
        // Menu entries are found by objectName. The design caption "111" is a number only by
        // chance, and the test at 411 shows it is not read. The tray separator and the language
        // entries start with empty captions.
        rename = Entry(group, "mnureng", "111");
        separator = group->addSeparator();
        newGroup = Entry(group, "mnunewg", "115");
        traySep = Entry(group, "mnuTraySep", "");
        // This entry has no objectName, so nothing should drive its caption.
        nameless = group->addAction(QStringLiteral("by code"));
        // addMenu returns the submenu's action, which is named "mnulang". MenuCaption maps that
        // name to "-", yet the test at 347 expects this entry neither renamed nor made a
        // separator.
        group->addMenu(languages)->setObjectName(QStringLiteral("mnulang"));
        english = Entry(languages, "mnuen", "");
        traditional = Entry(languages, "mnucc", "");
    }

    // Creates a named menu entry with a design caption. It is static so tests can build entries on
    // menus outside a SampleForm.
    static QAction* Entry(QMenu* menu, const char* name, const char* caption) {
        QAction* entry = menu->addAction(QString::fromLatin1(caption));
        entry->setObjectName(QString::fromLatin1(name));
        return entry;
    }

    // Every caption that a tag or a menu name drives.
    QStringList TagDrivenCaptions() const {
        // Gathers every caption set by a tag, a tab, a header column or a menu entry name.
        QStringList captions{password->text(), message->text(),   exitApp->text(),
                             option->text(),   save->text(),      frame->title(),
                             owner->text(),    ownerZero->text(), ownerEmpty->text()};
        for (int i = 0; i < tabs->count(); ++i) {
            captions << tabs->tabText(i);
        }
        captions << list->headerItem()->text(0) << list->headerItem()->text(1);
        // Separator entries are marked "|sep", so the comparison also catches an entry that became
        // a separator, not only a change of text.
        for (QAction* entry : group->actions() + languages->actions()) {
            captions << entry->text() + (entry->isSeparator() ? "|sep" : "");
        }
        return captions;
    }
};

class LocaliseFormTest : public ::testing::Test {
protected:
    // Widgets need an application object, so TestApp runs before every test in this fixture.
    void SetUp() override { TestApp(); }
};

} // namespace

TEST_F(LocaliseFormTest, CaptionControlsTakeTheTextOfTheirTag) {
    SampleForm s;
    // Base 200 is the French block.
    LocaliseForm(s.form.get(), 200);
    EXPECT_EQ(s.password->text(), QStringLiteral("Mot de passe")); // stored with CR LF
    EXPECT_EQ(s.exitApp->text(), QStringLiteral("En second lieu"));
    EXPECT_EQ(s.option->text(), QStringLiteral("Description"));
    EXPECT_EQ(s.save->text(), QStringLiteral("Sauve le plat"));
    EXPECT_EQ(s.frame->title(), U(u"Déconnexion automatique"));
    // The owner-drawn button is captioned from its tag just like the push button.
    EXPECT_EQ(s.owner->text(), QStringLiteral("Sauve le plat"));
    // An empty tag or a tag of 0 keeps the design caption.
    EXPECT_EQ(s.message->text(), QStringLiteral("message"));
    EXPECT_EQ(s.ownerZero->text(), QStringLiteral("keep"));
    EXPECT_EQ(s.ownerEmpty->text(), QStringLiteral("keep too"));
    // A text box is never captioned, but its tip is localised.
    EXPECT_EQ(s.box->text(), QStringLiteral("typed"));
    // The line edit's tip held number 191, so it now shows the French text for 200 + 191.
    EXPECT_EQ(s.box->toolTip(),
              QStringLiteral("Cliquez pour copier le mot de passe dans le presse-papiers"));
    // The stored text, line end included, stays available for the export's field titles.
    EXPECT_EQ(lang::Caption(s.password), QStringLiteral("Mot de passe\r\n"));
}

// A label only takes a text when its whole tag, spaces aside, reads as a number. "153.4" gives
// 153's text, but "152.5" gives Retour, not 153's text. An owner-drawn button also accepts a tag
// that starts with digits, like "153abc", but keeps its design caption for "-47".
TEST_F(LocaliseFormTest, StrictTagsForCaptionControlsLeadingTagsForOthers) {
    const struct {
        const char* tag;
        const char16_t* strict;  // a label's caption afterwards
        const char16_t* leading; // an owner-drawn button's caption afterwards
    } cases[] = {
        {"153", u"Sauve le plat", u"Sauve le plat"},
        {" 153 ", u"Sauve le plat", u"Sauve le plat"},
        {"153.4", u"Sauve le plat", u"Sauve le plat"},
        {"152.5", u"Retour", u"Retour"},
        {"153abc", u"design", u"Sauve le plat"},
        {"", u"design", u"design"},
        {"0", u"design", u"design"},
        {"abc", u"design", u"design"},
        {"99999", u"design", u"design"},
        {"32700", u"design", u"design"}, // the id would leave 16 bits
        {"-47", u"Save", u"design"},     // 200 - 47 is English text 153
        {"110", u"design", u"design"},   // no such text
    };
    // Each case gets a fresh form, so one case's captions cannot carry over into the next.
    for (const auto& c : cases) {
        QWidget form;
        auto* label = Tagged<QLabel>(&form, QString::fromLatin1(c.tag), "design");
        auto* button = Tagged<OwnerDrawnButton>(&form, QString::fromLatin1(c.tag), "design");
        LocaliseForm(&form, 200);
        EXPECT_EQ(label->text(), U(c.strict)) << "tag \"" << c.tag << '"';
        EXPECT_EQ(button->text(), U(c.leading)) << "tag \"" << c.tag << '"';
    }
}

// After the first call a tip holds a text instead of its number, so a second call with base 300
// finds nothing to look up. Tag captions still have their tag and follow the switch.
TEST_F(LocaliseFormTest, TipsKeepTheirFirstLanguageWhileTagCaptionsFollowEverySwitch) {
    SampleForm s;
    LocaliseForm(s.form.get(), 200);
    const QString frenchTip = s.owner->toolTip();
    EXPECT_EQ(frenchTip, U(u"Cliquez pour copier le nom d'utilisateur dans le presse-papiers"));
    EXPECT_EQ(s.tabs->tabToolTip(0), QStringLiteral("Mot de passe"));
    EXPECT_EQ(s.toolbar->actions().at(0)->toolTip(), QStringLiteral("Sauve le plat"));

    LocaliseForm(s.form.get(), 300);
    EXPECT_EQ(s.owner->text(), QStringLiteral("Speichern"));
    EXPECT_EQ(s.save->text(), QStringLiteral("Speichern"));
    // The tab text follows the switch even though it no longer holds a number, while its tip,
    // which began with the same number, stays French.
    EXPECT_EQ(s.tabs->tabText(0), QStringLiteral("Kennwort"));
    EXPECT_EQ(s.owner->toolTip(), frenchTip);
    EXPECT_EQ(s.box->toolTip(),
              QStringLiteral("Cliquez pour copier le mot de passe dans le presse-papiers"));
    EXPECT_EQ(s.tabs->tabToolTip(0), QStringLiteral("Mot de passe"));
    EXPECT_EQ(s.toolbar->actions().at(0)->toolTip(), QStringLiteral("Sauve le plat"));
}

// Block 100 texts end in spaces that DisplayText keeps, so "密码  " is compared with its two
// trailing spaces.
TEST_F(LocaliseFormTest, TabsToolbarAndListHeadersTakeTheirNumbers) {
    SampleForm s;
    LocaliseForm(s.form.get(), 100);
    EXPECT_EQ(s.tabs->tabText(0), U(u"密码  "));
    EXPECT_EQ(s.tabs->tabText(1), U(u"注销  "));
    EXPECT_EQ(s.tabs->tabToolTip(1), U(u"注销  "));
    EXPECT_EQ(s.toolbar->actions().at(0)->toolTip(), U(u"存盘  "));
    EXPECT_EQ(s.toolbar->actions().at(1)->toolTip(), U(u"取消  "));
    EXPECT_EQ(s.list->headerItem()->text(0), U(u"描述"));
    EXPECT_EQ(s.list->headerItem()->text(1), U(u"网址"));
}

// Going to block 500 and back to 0 must give exactly the first English captions. This shows each
// caption is rebuilt from its tag or name, not from the text it currently shows.
TEST_F(LocaliseFormTest, BlockSixAndBackRestoresEveryTagCaptionExactly) {
    SampleForm s;
    LocaliseForm(s.form.get(), 0);
    const QStringList english = s.TagDrivenCaptions();
    EXPECT_EQ(s.password->text(), QStringLiteral("Password"));
    EXPECT_EQ(s.rename->text(), QStringLiteral("Rename Group"));

    LocaliseForm(s.form.get(), 500);
    EXPECT_EQ(s.save->text(), U(u"存檔  "));
    EXPECT_EQ(s.rename->text(), U(u"更名組   "));
    // This confirms block 500 really changed something, so the later equality is not trivially
    // true.
    EXPECT_NE(s.TagDrivenCaptions(), english);

    LocaliseForm(s.form.get(), 0);
    EXPECT_EQ(s.TagDrivenCaptions(), english);
}

// Known names take their text, with the stored line end dropped. An unknown name such as
// "mnuTraySep" becomes a separator with text "-". An entry made by addSeparator stays a separator.
TEST_F(LocaliseFormTest, MenuEntriesGoByNameAndUnknownNamesBecomeSeparators) {
    SampleForm s;
    LocaliseForm(s.form.get(), 200);
    EXPECT_EQ(s.rename->text(), QStringLiteral("Renommer le groupe")); // stored with CR LF
    EXPECT_EQ(s.newGroup->text(), QStringLiteral("Nouveau groupe"));
    EXPECT_TRUE(s.separator->isSeparator());
    EXPECT_TRUE(s.traySep->isSeparator());
    EXPECT_EQ(s.traySep->text(), QStringLiteral("-"));
    EXPECT_FALSE(s.rename->isSeparator());
    // Entries without a name are filled by code; the pop-up root keeps its design title.
    EXPECT_EQ(s.nameless->text(), QStringLiteral("by code"));
    EXPECT_FALSE(s.nameless->isSeparator());
    EXPECT_EQ(s.languages->menuAction()->text(), QStringLiteral("language"));
    EXPECT_FALSE(s.languages->menuAction()->isSeparator());
    EXPECT_EQ(s.group->title(), QStringLiteral("Group"));
    EXPECT_EQ(s.english->text(), QStringLiteral("English(default)"));
    EXPECT_EQ(s.traditional->text(), U(u"Chinese 中文Big5"));
}

// With Table::Library the form's own tag 101 sets its window title. "mnuadditem", which the
// library table does not know, becomes a separator. A program form keeps its design title even
// though it carries tag 122.
TEST_F(LocaliseFormTest, LibraryFormsTakeTheirTitleFromTheTagProgramFormsKeepTheirs) {
    QWidget library;
    library.setProperty("tag", QStringLiteral("101"));
    library.setWindowTitle(QStringLiteral("frmMain"));
    auto* menu = new QMenu(&library);
    QAction* rename = SampleForm::Entry(menu, "mnureng", "111");
    QAction* addItem = SampleForm::Entry(menu, "mnuadditem", "116");
    auto* confirm = Tagged<OwnerDrawnButton>(&library, "119", "119");
    LocaliseForm(&library, 300, Table::Library);
    EXPECT_EQ(library.windowTitle(), QStringLiteral("Verbindet zum Orvik System innen"));
    EXPECT_EQ(rename->text(), U(u"Ändert den Namen die Gruppe"));
    EXPECT_TRUE(addItem->isSeparator());
    EXPECT_EQ(confirm->text(), U(u"Die Bestätigung"));

    QWidget program;
    program.setProperty("tag", QStringLiteral("122"));
    program.setWindowTitle(QStringLiteral("System Setting"));
    LocaliseForm(&program, 300);
    EXPECT_EQ(program.windowTitle(), QStringLiteral("System Setting"));
}

// One control gets a different family and size first, to show that LocaliseForm overrides the
// family but keeps the size.
TEST_F(LocaliseFormTest, EveryControlGetsTheTypefaceVerdana) {
    SampleForm s;
    s.password->setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    LocaliseForm(s.form.get(), 400);
    QList<QWidget*> controls = s.form->findChildren<QWidget*>();
    controls << s.form.get();
    // The form itself is added to findChildren's list, so its own font is checked too.
    for (const QWidget* control : controls) {
        EXPECT_EQ(control->font().family(), QStringLiteral("Verdana"))
            << control->metaObject()->className();
    }
    // Only the typeface changes; the size a control was given stays.
    EXPECT_EQ(s.password->font().pointSize(), 14);
}

// A QDialog is its own window. Its label keeps "Password", while the form's own label gets the
// Japanese text of block 400.
TEST_F(LocaliseFormTest, OwnedWindowsAreLeftToTheirOwnLoad) {
    QWidget form;
    auto* dialog = new QDialog(&form);
    auto* inside = Tagged<QLabel>(dialog, "155", "Password");
    auto* own = Tagged<QLabel>(&form, "155", "Password");
    LocaliseForm(&form, 400);
    EXPECT_EQ(own->text(), U(u"パスワード"));
    EXPECT_EQ(inside->text(), QStringLiteral("Password"));
}

TEST_F(LocaliseFormTest, NoFormAndUnknownBlocksLeaveNumberedTextsAlone) {
    // A null form is allowed and does nothing.
    LocaliseForm(nullptr, 0);
    // Bases with no texts, including the qint16 extremes, must leave every numbered text as
    // designed, tool tip "190" included. They must also not turn numbered menu entries into
    // separators.
    for (const qint16 base : {qint16(700), qint16(32767), qint16(-32768)}) {
        SampleForm s;
        LocaliseForm(s.form.get(), base);
        EXPECT_EQ(s.password->text(), QStringLiteral("Password"));
        EXPECT_EQ(s.owner->text(), QStringLiteral("Save"));
        EXPECT_EQ(s.owner->toolTip(), QStringLiteral("190"));
        EXPECT_EQ(s.tabs->tabText(0), QStringLiteral("155"));
        EXPECT_EQ(s.toolbar->actions().at(0)->toolTip(), QStringLiteral("153"));
        EXPECT_EQ(s.list->headerItem()->text(0), QStringLiteral("168"));
        EXPECT_EQ(s.rename->text(), QStringLiteral("111"));
        EXPECT_FALSE(s.rename->isSeparator());
        // Names that need no text do not depend on the block.
        EXPECT_TRUE(s.traySep->isSeparator());
        EXPECT_EQ(s.english->text(), QStringLiteral("English(default)"));
    }
}
