#pragma once

#include "app/main.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/databasefunc.h"

#include <QPoint>
#include <QStringList>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <memory>

// Writes groups and items straight into a vault, with the identifiers a test wants.
struct VaultFixture {
    TempVault tv;
    vault::Connection db = tv.open();
    ScriptedDialogs writer;

    void group(qint32 id, qint32 parent, const QString& name, bool expanded = false);
    qint64 item(qint32 group, const QString& description, const QString& password = {},
                const QString& userId = {});
    void setting(const QString& column, const QString& value);
    QString groupField(qint32 id, const QString& column);
    qint32 itemGroup(qint64 item);
    bool itemExists(qint64 item);
    vault::ItemFields readItem(qint64 item);
};

// A window on a fixture vault, shown offscreen, its dialogs answered in code.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void openWindow();
    void login(const QString& password = QStringLiteral("468"));
    void tick(int times);
    QTreeWidgetItem* node(const QString& text) const;
    QStringList treeTexts() const; // "text" indented by two blanks per level, in tree order
    QString selectedText() const;
    void select(const QString& text);

    VaultFixture vf;
    ScriptedDialogs ui;
    std::unique_ptr<tessel::main> w;
    int exits = 0;
    int menus = 0;
    QList<QUrl> opened;
};
