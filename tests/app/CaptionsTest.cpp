#include "app/ClickLabel.h"
#include "app/ItemEditor.h"
#include "app/MainFrame.h"
#include "app/language.h"
#include "app/main.h"
#include "app/tools/SessionState.h"
#include "app/tools/XdgAutostart.h"
#include "app/tools/frmAbout.h"
#include "app/tools/outtext.h"
#include "app/tools/search.h"
#include "app/tools/selectfromfav.h"
#include "app/tools/sysset.h"
#include "lang/LanguageBase.h"
#include "lang/StringTable.h"
#include "tests/app/FrameTestApp.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/databasefunc.h"
#include "widgets/CaptionFit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tessel;

namespace {

// Every window of the program in every language, at the default font: no caption may be cut.
class Captions : public FrameWidgetTest {
protected:
    void TearDown() override { lang::LanguageBase = 0; }

    // The captions `window` cuts off now, each marked with the language and the view.
    void collect(const QWidget* window, const char* view) {
        QCoreApplication::processEvents();
        for (const QString& c : widgets::ClippedCaptions(window))
            clipped << QStringLiteral("%1 %2: %3").arg(base).arg(QLatin1String(view), c);
    }
    // Shows a dialog, collects its captions on each of its tabs, and closes it.
    void dialog(QWidget* form, const char* view) {
        form->show();
        QCoreApplication::processEvents();
        const auto tabs = form->findChildren<QTabBar*>();
        if (tabs.isEmpty()) {
            collect(form, view);
        } else {
            for (int i = 0; i < tabs.front()->count(); ++i) {
                tabs.front()->setCurrentIndex(i);
                collect(form, view);
            }
        }
        form->close();
    }

    qint16 base = 0;
    QStringList clipped;
};

} // namespace

TEST_F(Captions, NoWindowCutsACaptionInAnyLanguage) {
    for (const lang::LanguageInfo& language : lang::Languages()) {
        base = language.base;
        lang::LanguageBase = base;
        TempVault tv;
        {
            vault::Connection db = tv.open();
            vault::UpdateField(QStringLiteral("LANGUAGE"),
                               QStringLiteral(" ") + QString::number(base),
                               QStringLiteral("tabsys"), QStringLiteral("ID=1"), db);
        }
        ScriptedDialogs ui;
        {
            tessel::language chooser(tv.path());
            dialog(&chooser, "language");
            lang::LanguageBase = base;
        }

        main window(ui, tv.path());
        auto* frame = new MainFrame(window);
        frame->setDialogRunner([](QDialog*) {});
        window.show();
        collect(&window, "login");
        window.TextPassword()->setText(QStringLiteral("468"));
        window.Login();
        ASSERT_TRUE(window.loggedIn());
        window.NewGroup();
        window.AddItem();
        window.Picture2()->check()->click(); // shows the local-file link
        collect(&window, "editor");
        frame->SetTreeHeight(1, false);
        collect(&window, "editor, tall tree");
        frame->SetTreeHeight(0, false);

        SessionState state;
        QTemporaryDir config;
        XdgAutostart autostart(config.path());
        sysset settings(state, window.VaultDb(), ui, autostart, &window);
        dialog(&settings, "settings");
        search finder(window.VaultItems(), ui, NodeTexts::FromList([] { return QStringList(); }),
                      [](const QString&) {});
        dialog(&finder, "search");
        QTemporaryDir favourites;
        selectfromfav import(state, window.VaultItems(), ui, favourites.path(), {}, &window);
        dialog(&import, "import");
        outtext exportDialog(window.VaultItems(), ui, &window);
        dialog(&exportDialog, "export");
        frmAbout about(&window);
        dialog(&about, "about");
    }
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
}

// A caption with no room beside it is elided with the whole text in its tool tip, and a later
// fit (another language, more room) starts from the whole caption again.
TEST_F(Captions, WhatCannotGrowIsElidedWithItsWholeTextInTheTip) {
    QWidget form;
    form.resize(400, 60);
    auto* left = new QLabel(QStringLiteral("A caption far too long for its place"), &form);
    left->setObjectName(QStringLiteral("left"));
    left->setGeometry(0, 0, 60, 18);
    auto* right = new QLabel(QStringLiteral("Neighbour"), &form);
    right->setGeometry(64, 0, 336, 18);
    auto* below = new QLabel(QStringLiteral("x"), &form);
    below->setGeometry(0, 20, 400, 18);
    form.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(widgets::ClippedCaptions(&form).size(), 1);

    widgets::FitCaptions(&form);
    EXPECT_TRUE(widgets::ClippedCaptions(&form).isEmpty());
    EXPECT_TRUE(left->text().endsWith(QStringLiteral("…"))) << left->text().toStdString();
    EXPECT_EQ(left->toolTip(), QStringLiteral("A caption far too long for its place"));
    EXPECT_LE(left->geometry().right(), right->geometry().left() - 2) << "no room to grow into";

    // The neighbour goes: the caption grows into its room, whole, and the tip goes too.
    right->hide();
    widgets::FitCaptions(&form);
    EXPECT_EQ(left->text(), QStringLiteral("A caption far too long for its place"));
    EXPECT_TRUE(left->toolTip().isEmpty());
    EXPECT_GT(left->width(), 60);
    EXPECT_TRUE(widgets::ClippedCaptions(&form).isEmpty());
}

// A layout counts a wrapping label as one line; a window given its designed size grows to the
// height the wrapped caption needs, and keeps its designed size where that is enough.
TEST_F(Captions, AWindowGrowsToTheHeightItsWrappedCaptionsNeed) {
    QWidget form;
    auto* column = new QVBoxLayout(&form);
    auto* caption = new QLabel(
        QStringLiteral("A caption that takes several lines at the width this window has"), &form);
    caption->setWordWrap(true);
    column->addWidget(caption);
    column->addWidget(new QLineEdit(&form));

    const QSize designed(120, 40);
    widgets::ResizeWithRoomForCaptions(&form, designed);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(widgets::ClippedCaptions(&form).isEmpty())
        << widgets::ClippedCaptions(&form).join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(form.height(), designed.height());

    QWidget roomy;
    auto* roomyColumn = new QVBoxLayout(&roomy);
    auto* shortCaption = new QLabel(QStringLiteral("Short"), &roomy);
    shortCaption->setWordWrap(true);
    roomyColumn->addWidget(shortCaption);
    widgets::ResizeWithRoomForCaptions(&roomy, QSize(300, 200));
    EXPECT_EQ(roomy.size(), QSize(300, 200));
}
