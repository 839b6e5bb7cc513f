/*
 * Implements the test helpers. VaultFixture writes and reads vault rows directly through the
 * database layer, so tests can set up groups, items and settings with chosen ids. WindowTest
 * drives a main window on that vault, with its exit, menu and URL-opening hooks replaced by
 * counters and a list. The tree helpers and tick use the window directly, so a test must call
 * openWindow or login first.
 */
#include "tests/app/AppFixture.h"

#include "app/GroupTreeView.h"
#include "vault/ScrambleField.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

void VaultFixture::group(qint32 id, qint32 parent, const QString& name, bool expanded) {
    vault::Statement st = db.prepare(
        QStringLiteral("insert into tabmain (ID,PID,DESCRIPT,IFEXPEND) values (?1,?2,?3,?4)"));
    st.bind(1, qint64(id)).bind(2, qint64(parent)).bind(3, name);
    // IFEXPEND stores the words true or false as text, not a number.
    st.bind(4, expanded ? QStringLiteral("true") : QStringLiteral("false"));
    st.step();
}

qint64 VaultFixture::item(qint32 group, const QString& description, const QString& password,
                          const QString& userId) {
    EXPECT_TRUE(vault::SaveItem(QStringLiteral("add"),
                                {description, QStringLiteral("https://example.org/") + description,
                                 userId, password, QStringLiteral("memo")},
                                {}, QString::number(group), db, writer));
    // The id of the row SaveItem just inserted, which tests then pass to the item readers below.
    return db.lastInsertId();
}

void VaultFixture::setting(const QString& column, const QString& value) {
    // In this void helper, a failed ASSERT returns from setting only, not from the calling test.
    ASSERT_TRUE(
        vault::UpdateField(column, value, QStringLiteral("tabsys"), QStringLiteral("ID=1"), db));
}

QString VaultFixture::groupField(qint32 id, const QString& column) {
    return vault::GetField(column, QStringLiteral("tabmain"),
                           QStringLiteral("ID=") + QString::number(id), db);
}

// toInt gives 0 when the item has no row or the field is not numeric.
qint32 VaultFixture::itemGroup(qint64 item) {
    return vault::GetField(QStringLiteral("LINK_ID"), QStringLiteral("tabmx"),
                           QStringLiteral("ID=") + QString::number(item), db)
        .toInt();
}

bool VaultFixture::itemExists(qint64 item) {
    return vault::CountRows(QStringLiteral("ID"), QStringLiteral("tabmx"),
                            QStringLiteral("ID=") + QString::number(item), db) == 1;
}

vault::ItemFields VaultFixture::readItem(qint64 item) {
    vault::Statement st = db.prepare(
        QStringLiteral("select FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx where ID=?1"));
    st.bind(1, item);
    // An id with no row gives default ItemFields.
    if (!st.step())
        return {};
    auto f = [&](int i) {
        // Each stored column goes through ScrambleField with kFieldKey in both key arguments
        // before it is returned.
        return vault::ScrambleField(st.text(i), vault::kFieldKey, vault::kFieldKey);
    };
    return {f(0), f(1), f(2), f(3), f(4)};
}

void WindowTest::SetUp() {}

void WindowTest::TearDown() {
    // The window is destroyed in teardown, before the scripted dialogs and vault it was built on
    // go away.
    w.reset();
}

void WindowTest::openWindow() {
    w = std::make_unique<tessel::main>(ui, vf.tv.path());
    // Exits, menu pop-ups and URL openings only bump counters or record the URL for the test to
    // check. The opener always reports success.
    w->setExitHandler([this] { ++exits; });
    w->setMenuPopup([this](QMenu*, const QPoint&) { ++menus; });
    w->setUrlOpener([this](const QUrl& url) {
        opened << url;
        return true;
    });
    w->show();
}

void WindowTest::login(const QString& password) {
    // login opens the window on first use, so a test can call it on its own.
    if (!w)
        openWindow();
    w->TextPassword()->setText(password);
    // Pressing Return in the password box submits the login as a user would.
    QTest::keyClick(w->TextPassword(), Qt::Key_Return);
}

void WindowTest::tick(int times) {
    for (int i = 0; i < times; ++i)
        w->Timer1Tick();
}

QTreeWidgetItem* WindowTest::node(const QString& text) const {
    // Returns the first node in tree order with that text, so duplicate captions resolve to the
    // earliest one.
    for (QTreeWidgetItem* n : w->TreeView1()->nodesInOrder())
        if (n->text(0) == text)
            return n;
    return nullptr;
}

QStringList WindowTest::treeTexts() const {
    QStringList texts;
    for (QTreeWidgetItem* n : w->TreeView1()->nodesInOrder()) {
        int depth = 0;
        for (QTreeWidgetItem* up = n->parent(); up; up = up->parent())
            ++depth;
        // A node two levels deep captioned "Bank" comes out as four blanks followed by "Bank".
        texts << QString(2 * depth, QLatin1Char(' ')) + n->text(0);
    }
    return texts;
}

QString WindowTest::selectedText() const {
    QTreeWidgetItem* n = w->TreeView1()->selectedNode();
    return n ? n->text(0) : QStringLiteral("<none>");
}

void WindowTest::select(const QString& text) {
    QTreeWidgetItem* n = node(text);
    ASSERT_NE(n, nullptr) << text.toStdString();
    // A failed ASSERT_NE returns from select only, so the test continues with the previous
    // selection unless it checks for failure.
    w->TreeView1()->setCurrentItem(n);
}
