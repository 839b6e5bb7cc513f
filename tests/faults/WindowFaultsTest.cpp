// The main window on a vault of 50,000 items, and on a vault damaged inside: the tree loads in
// full, or the damage is named, and the window stays usable.
#include "app/GroupTreeView.h"
#include "app/main.h"
#include "bench/VaultGenerator.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "tests/faults/BadVaults.h"
#include "tests/faults/FaultFixtures.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <memory>

using namespace faults;

namespace {

class WindowFaults : public ::testing::Test {
protected:
    void login() {
        w = std::make_unique<tessel::main>(ui, tv.path());
        w->show();
        w->TextPassword()->setText(QStringLiteral("468"));
        QTest::keyClick(w->TextPassword(), Qt::Key_Return);
    }
    int countNodes(bool groups) const {
        int n = 0;
        for (QTreeWidgetItem* node : w->TreeView1()->nodesInOrder())
            if (node->data(0, tessel::GroupTreeView::kTagRole)
                    .toString()
                    .startsWith(QLatin1Char('M')) == groups)
                ++n;
        return n;
    }

    TempVault tv;
    ScriptedDialogs ui;
    std::unique_ptr<tessel::main> w;
};

} // namespace

TEST_F(WindowFaults, FiftyThousandItemsLoadIntoTheTree) {
    {
        vault::Connection db = tv.open();
        bench::GenerateInto(db, {500, 50000, 6, 51});
    }
    login();
    ASSERT_TRUE(w->loggedIn()) << ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(countNodes(true), 500);
    EXPECT_EQ(countNodes(false), 50000);
    // The last item written is found again by its text, as after every rebuild.
    const QString last = ReadItems(tv.path()).last().fields.description;
    w->SelectNodeByText(last);
    ASSERT_NE(w->TreeView1()->currentItem(), nullptr);
    EXPECT_EQ(w->TreeView1()->currentItem()->text(0), last);
}

TEST_F(WindowFaults, DamageInsideTheVaultIsNamedAtLoginAndNothingChanges) {
    {
        vault::Connection db = tv.open();
        bench::GenerateInto(db, {10, 300, 3, 52});
    }
    DamageInside(tv.path());
    const FileState before = StateOf(tv.path());
    login();
    ASSERT_FALSE(ui.messages.isEmpty()) << "the damage went unnoticed";
    EXPECT_EQ(ui.messages.last(),
              QStringLiteral("The vault file \"%1\" ").arg(tv.path()) + kDamaged);
    w->Logout();
    w.reset();
    EXPECT_TRUE(StateOf(tv.path()) == before);
}
