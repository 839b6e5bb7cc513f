/*
 * Checks that every named picture path renders through pictures::RenderImage to a non-null 32x32
 * image that is mostly opaque. It also checks that RenderOpaque drops the alpha channel, that an
 * unknown path gives a null image and that ProgramIcon is not null.
 */
#include "widgets/Pictures.h"
#include "tests/widgets/TestApp.h"

#include <gtest/gtest.h>

namespace pictures = widgets::pictures;

TEST(Pictures, EveryPictureRendersWithSomethingVisible) {
    TestApp();
    for (const char* path :
         {pictures::kProgramIcon, pictures::kTreeClosedGroup, pictures::kTreeSelectedGroup,
          pictures::kTreeItem, pictures::kTreeSelectedItem, pictures::kToolReturn,
          pictures::kToolSave, pictures::kToolDelete, pictures::kSearch, pictures::kImage1,
          pictures::kImage2, pictures::kPicture3, pictures::kPicture1, pictures::kPictureleft,
          pictures::kPicimage}) {
        const QImage image = pictures::RenderImage(QString::fromLatin1(path), QSize(32, 32));
        ASSERT_FALSE(image.isNull()) << path;
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255;
        // 32 * 32 / 4 is 256, so at least 257 of the 1024 pixels must have alpha 255; an almost
        // empty or faint render fails here.
        EXPECT_GT(opaque, 32 * 32 / 4) << path;
    }
}

TEST(Pictures, OpaqueRenderingHasNoTransparencyAndUnknownPathsGiveNothing) {
    TestApp();
    // Rendered over white at kPicimageSize, the emblem must come out 84x84 with no alpha channel
    // at all.
    const QImage emblem = pictures::RenderOpaque(QString::fromLatin1(pictures::kPicimage),
                                                 pictures::kPicimageSize, Qt::white);
    ASSERT_EQ(emblem.size(), QSize(84, 84));
    EXPECT_FALSE(emblem.hasAlphaChannel());
    EXPECT_TRUE(pictures::RenderImage(QStringLiteral(":/pictures/none.svg"), {8, 8}).isNull());
    EXPECT_FALSE(pictures::ProgramIcon().isNull());
}
