/*
 * Builds the About box and checks its title, the version label against the build's version string
 * and a plain number format, the empty description, the close button's text and the stay-on-top
 * flag.
 */
#include "tests/common/TestApplication.h"

#include "app/tools/frmAbout.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace tessel;

TEST(AboutBox, ShowsTitleAndVersionWithoutLeadingZeros) {
    TestApp();
    frmAbout box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Tessel"));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Tessel"));
    const QString version = box.findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
    EXPECT_EQ(version, QStringLiteral("Version " TESSEL_VERSION));
    // Each of the three numbers must be 0 or start with a nonzero digit, so "Version 1.02.3"
    // fails.
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^Version (0|[1-9]\\d*)\\.(0|[1-9]\\d*)\\.(0|[1-9]\\d*)$"))
                    .match(version)
                    .hasMatch());
    EXPECT_TRUE(box.findChild<QLabel*>(QStringLiteral("lblDescription"))->text().isEmpty());
    EXPECT_EQ(box.findChild<QAbstractButton*>(QStringLiteral("ButtonClose"))->text(),
              QStringLiteral("Cancel"));
    // The box is expected to keep above the main window.
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
}
