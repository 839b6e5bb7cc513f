#pragma once

#include "tests/common/TestApplication.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

// Fixtures whose members are widgets derive from this, so the application exists first.
class FrameWidgetTest : public ::testing::Test {
protected:
    FrameWidgetTest() { TestApp(); }
};

// A menu entry found by its name, as a person finds it by its caption.
inline QAction* MenuAction(const QWidget* owner, const QString& name) {
    return owner->findChild<QAction*>(name);
}
