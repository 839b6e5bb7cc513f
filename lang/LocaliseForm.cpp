/*
 * Localises a form in one pass. LocaliseForm sets the typeface and, for the Library table, the
 * window title, then walks the form's own controls and pop-up menus. KindOf sorts each control,
 * and the kind decides where its text number is read: the "tag" property, tab data, header data or
 * tool tip. Menu entries are looked up by object name through MenuCaption. A number or id that
 * yields no text leaves the design text in place. Captions go through SetCaption, so their stored
 * text can be read back whole.
 */
#include "lang/LocaliseForm.h"

#include "lang/DisplayText.h"
#include "lang/TextNumber.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace lang {

namespace {

// Every form and control shows its texts in this typeface, whatever the language. Where the
// system lacks it, fontconfig substitutes a face and Qt falls back per script, so CJK texts
// still find their glyphs.
const QString kTypeface = QStringLiteral("Verdana");
// Dynamic property holding a control's text number as a decimal string, as SetTextNumber writes
// it.
constexpr char kTag[] = "tag";

enum class Kind { Caption, TabStrip, Toolbar, ListView, ActionButton, Other };

Kind KindOf(const QWidget* control) {
    // A plain push button is a command button; any derived button (the owner-drawn one among
    // them) goes by the rule for other controls.
    if (qobject_cast<const QLabel*>(control) || qobject_cast<const QCheckBox*>(control) ||
        qobject_cast<const QRadioButton*>(control) || qobject_cast<const QGroupBox*>(control) ||
        control->metaObject() == &QPushButton::staticMetaObject) {
        return Kind::Caption;
    }
    if (qobject_cast<const QTabBar*>(control)) {
        return Kind::TabStrip;
    }
    if (qobject_cast<const QToolBar*>(control)) {
        return Kind::Toolbar;
    }
    if (qobject_cast<const QTreeWidget*>(control)) {
        return Kind::ListView;
    }
    // A tool bar's button shows its action's tip, which the tool bar's own step localises.
    if (const auto* button = qobject_cast<const QToolButton*>(control);
        button != nullptr && button->defaultAction() != nullptr) {
        // Left untouched by LocaliseControl; its text comes from the tool bar's step.
        return Kind::ActionButton;
    }
    return Kind::Other;
}

// The id is the language base plus the number: with base 100 and number 103 it is 203. A missing
// number, or no id from StringId, gives no text, and the caller keeps the design text.
std::optional<QString> TextFor(std::optional<qint16> number, qint16 languageBase, Table table) {
    if (!number) {
        return std::nullopt;
    }
    const std::optional<qint16> id = StringId(languageBase, *number);
    if (!id) {
        return std::nullopt;
    }
    return LoadString(table, *id);
}

QString TagOf(const QObject* object) {
    return object->property(kTag).toString();
}

void ApplyTypeface(QWidget* control) {
    QFont font = control->font();
    if (font.families() == QStringList{kTypeface}) {
        return;
    }
    // Only the family changes; the size, weight and style the control had are kept.
    font.setFamily(kTypeface);
    control->setFont(font);
}

void LocaliseCaption(QWidget* control, qint16 languageBase, Table table) {
    // The tag must give a number through StrictNumber; otherwise the caption stays as designed.
    if (const auto text = TextFor(StrictNumber(TagOf(control)), languageBase, table)) {
        SetCaption(control, *text);
    }
}

void LocaliseTabStrip(QTabBar* tabs, qint16 languageBase, Table table) {
    for (int i = 0; i < tabs->count(); ++i) {
        const QString tag = tabs->tabData(i).toString();
        if (const auto text = TextFor(StrictNumber(tag), languageBase, table)) {
            // Tab texts and tips go through DisplayText but are not stored, so Caption cannot give
            // them back whole.
            tabs->setTabText(i, DisplayText(*text));
        }
        if (const auto tip = TextFor(StrictNumber(tabs->tabToolTip(i)), languageBase, table)) {
            tabs->setTabToolTip(i, DisplayText(*tip));
        }
    }
}

void LocaliseToolbar(QToolBar* toolbar, qint16 languageBase, Table table) {
    for (QAction* action : toolbar->actions()) {
        if (const auto tip = TextFor(StrictNumber(action->toolTip()), languageBase, table)) {
            action->setToolTip(DisplayText(*tip));
        }
    }
}

void LocaliseListView(QTreeWidget* list, qint16 languageBase, Table table) {
    QTreeWidgetItem* header = list->headerItem();
    for (int column = 0; column < header->columnCount(); ++column) {
        // Each header column's text number sits in its Qt::UserRole data.
        const QString tag = header->data(column, Qt::UserRole).toString();
        if (const auto text = TextFor(StrictNumber(tag), languageBase, table)) {
            header->setText(column, DisplayText(*text));
        }
    }
}

void LocaliseOther(QWidget* control, qint16 languageBase, Table table) {
    // Other controls take the number at the start of their tag through LeadingNumber and need it
    // above zero. The tool tip is read the same way, so a tip that is a text number is replaced by
    // that text.
    if (const qint16 number = LeadingNumber(TagOf(control)); number > 0) {
        if (const auto text = TextFor(number, languageBase, table)) {
            SetCaption(control, *text);
        }
    }
    if (const qint16 number = LeadingNumber(control->toolTip()); number >= 1) {
        if (const auto tip = TextFor(number, languageBase, table)) {
            control->setToolTip(DisplayText(*tip));
        }
    }
}

void LocaliseControl(QWidget* control, qint16 languageBase, Table table) {
    ApplyTypeface(control);
    switch (KindOf(control)) {
    case Kind::Caption:
        LocaliseCaption(control, languageBase, table);
        break;
    case Kind::TabStrip:
        LocaliseTabStrip(static_cast<QTabBar*>(control), languageBase, table);
        break;
    case Kind::Toolbar:
        LocaliseToolbar(static_cast<QToolBar*>(control), languageBase, table);
        break;
    case Kind::ListView:
        LocaliseListView(static_cast<QTreeWidget*>(control), languageBase, table);
        break;
    case Kind::ActionButton:
        break;
    case Kind::Other:
        LocaliseOther(control, languageBase, table);
        break;
    }
}

// The form's own controls, its pop-up menus included, but not the controls of other windows
// that it owns (a dialog parented to the form takes its language when it is loaded).
void CollectControls(QWidget* parent, QList<QWidget*>& controls) {
    for (QObject* child : parent->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Other top-level windows are skipped along with their children. A QMenu is also a window,
        // but it is kept and its children are walked.
        if (control == nullptr || (control->isWindow() && !qobject_cast<QMenu*>(control))) {
            continue;
        }
        controls.append(control);
        // Depth-first: each control comes before its children.
        CollectControls(control, controls);
    }
}

void LocaliseMenuEntry(QAction* entry, qint16 languageBase, Table table) {
    // Sub-menus are pop-up roots that keep their design titles; separators stay separators.
    if (entry->menu() != nullptr || entry->isSeparator() || entry->objectName().isEmpty()) {
        return;
    }
    const QString caption = MenuCaption(entry->objectName(), languageBase, table);
    if (caption.isEmpty()) {
        return;
    }
    // A caption of "-" turns the entry into a separator, with its text set to "-".
    if (caption == u"-") {
        entry->setText(caption);
        entry->setSeparator(true);
        return;
    }
    entry->setText(DisplayText(caption));
}

void LocaliseMenus(const QList<QWidget*>& controls, qint16 languageBase, Table table) {
    // An action may sit in several menus; the set makes sure it is localised once.
    QSet<QAction*> done;
    for (QWidget* control : controls) {
        auto* menu = qobject_cast<QMenu*>(control);
        if (menu == nullptr) {
            continue;
        }
        for (QAction* entry : menu->actions()) {
            if (!done.contains(entry)) {
                done.insert(entry);
                LocaliseMenuEntry(entry, languageBase, table);
            }
        }
    }
}

} // namespace

// The number is kept as text and read back through StrictNumber or LeadingNumber.
void SetTextNumber(QWidget* control, int textNumber) {
    control->setProperty(kTag, QString::number(textNumber));
}

void LocaliseForm(QWidget* form, qint16 languageBase, Table table) {
    if (form == nullptr) {
        return;
    }
    // The form's own font comes first; each control's font follows in LocaliseControl.
    ApplyTypeface(form);
    if (table == Table::Library) {
        // Only library forms take their window title from the table, using the form's own tag.
        if (const auto title = TextFor(StrictNumber(TagOf(form)), languageBase, table)) {
            form->setWindowTitle(DisplayText(*title));
        }
    }
    QList<QWidget*> controls;
    CollectControls(form, controls);
    for (QWidget* control : controls) {
        LocaliseControl(control, languageBase, table);
    }
    // Menus run after the controls, over the QMenu widgets collected with them.
    LocaliseMenus(controls, languageBase, table);
}

} // namespace lang
