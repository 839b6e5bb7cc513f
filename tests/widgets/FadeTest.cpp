/*
 * Tests the pattern fade. BitBrush turns eight strings of 0s and 1s into an 8 x 8 two-colour tile,
 * and FadePatternRows gives the rows for levels 1 to kFadeLevels. FadeFrame masks a picture with a
 * tiled level, and PatternFade shows one level per timer tick on a label. PatternFade gets the
 * source picture, a work image and the label through setPic1, setPic2 and setPic3, then Setup. It
 * calls a fade's done callback once, when the fade ends or is finished early.
 */
#include "tests/widgets/TestApp.h"
#include "widgets/BitBrush.h"
#include "widgets/FadePatterns.h"
#include "widgets/PatternFade.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using widgets::BitBrush;
using widgets::FadeFrame;
using widgets::FadePatternRows;
using widgets::PatternFade;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// Masks off alpha so a pixel counts as black whatever its alpha byte holds.
int CountBlack(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == 0;
    return count;
}

// A picture with no black pixel and every channel in use, so the AND shows in each.
QImage Colourful(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           qRgb(40 + (x * 13) % 200, 30 + (y * 29) % 220, 90 + (x * y) % 160));
    return image;
}

// Copies one level's eight C strings into the Rows type that BitBrush::PatternTile takes.
BitBrush::Rows RowsOf(const std::array<const char*, 8>& rows) {
    BitBrush::Rows out;
    for (size_t i = 0; i < 8; ++i)
        out[i] = QString::fromLatin1(rows[i]);
    return out;
}

} // namespace

TEST(BitBrush, RowOneIsTheBottomLineAndItsFirstCharacterTheRightmostPixel) {
    BitBrush::Rows rows;
    rows.fill(QStringLiteral("00000000"));
    rows[0] = QStringLiteral("10000000");
    rows[7] = QStringLiteral("00000001");
    // Arguments are colour 0 then colour 1: '0' pixels are white and '1' pixels black here.
    const QImage tile = BitBrush::PatternTile(rows, kWhite, kBlack);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // rows[0] is the bottom line y = 7 with its first character at x = 7; rows[7] is the
            // top line with its last character at x = 0.
            const bool black = (x == 7 && y == 7) || (x == 0 && y == 0);
            EXPECT_EQ(tile.pixel(x, y), black ? kBlack : kWhite) << x << "," << y;
        }
}

TEST(BitBrush, OtherCharactersAndShortRowsCountAsColourZero) {
    BitBrush brush;
    QImage target(8, 8, QImage::Format_RGB32);
    brush.setDispPict(&target);
    // SetPattern numbers rows 1 to 8, so all eight rows start black before three are changed.
    for (int r = 1; r <= 8; ++r)
        brush.SetPattern(QStringLiteral("11111111"), r);
    brush.SetPattern(QStringLiteral("1x2 1"), 3);         // padded to 8: last 3 pixels colour 0
    brush.SetPattern(QStringLiteral("1111111100000"), 5); // cut to 8
    brush.SetPattern(QStringLiteral("00000000"), 0);      // row 0: no effect
    // Short rows are stored padded with spaces to eight characters; long rows are cut to eight.
    EXPECT_EQ(brush.rows()[2], QStringLiteral("1x2 1   "));
    EXPECT_EQ(brush.rows()[4], QStringLiteral("11111111"));
    brush.SetuBitmap(255, 255, 255, 0, 0, 0);
    brush.BuildBitmap();
    ASSERT_TRUE(brush.ShowPattern());
    // Row 3 is line 5 from the top; character i sits in column 8 - i.
    const int line = 8 - 3;
    const std::vector<bool> black{false, false, false, true, false, false, false, true};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(target.pixel(x, line) == kBlack, black[static_cast<size_t>(x)]) << x;
    // Seven all-black rows give 56, plus the two '1' characters of row 3.
    EXPECT_EQ(CountBlack(target), 56 + 2);
}

TEST(BitBrush, RowIndexOutsideZeroToEightIsAnError) {
    BitBrush brush;
    EXPECT_THROW(brush.SetPattern(QStringLiteral("1"), 9), std::out_of_range);
    EXPECT_THROW(brush.SetPattern(QStringLiteral("1"), -1), std::out_of_range);
    // Only the throws are checked here; valid row numbers run from 0 to 8.
    EXPECT_NO_THROW(brush.SetPattern(QStringLiteral("1"), 0));
}

TEST(BitBrush, ColoursAreGivenBlueGreenRed) {
    BitBrush::Rows rows;
    rows.fill(QStringLiteral("00000000"));
    rows[0] = QStringLiteral("00000001");
    BitBrush brush;
    QImage target(16, 16, QImage::Format_RGB32);
    brush.setDispPict(&target);
    for (int r = 1; r <= 8; ++r)
        brush.SetPattern(rows[static_cast<size_t>(r - 1)], r);
    // Each colour is given as blue, green, red: colour 0 becomes qRgb(30, 20, 10) and colour 1
    // becomes qRgb(100, 150, 200).
    brush.SetuBitmap(10, 20, 30, 200, 150, 100);
    brush.BuildBitmap();
    ASSERT_TRUE(brush.ShowPattern());
    // Only the bottom line's last character is 1, and it sits at x = 0, so (1, 1) is colour 0.
    EXPECT_EQ(target.pixel(1, 1), qRgb(30, 20, 10));
    // The tile repeats: pixel (0, 7) of every 8 x 8 cell is colour 1.
    EXPECT_EQ(target.pixel(0, 7), qRgb(100, 150, 200));
    EXPECT_EQ(target.pixel(8, 15), qRgb(100, 150, 200));
}

TEST(BitBrush, ShowPatternUsesUpTheBrush) {
    BitBrush brush;
    QImage target(8, 8, QImage::Format_RGB32);
    target.fill(Qt::red);
    brush.setDispPict(&target);
    brush.SetuBitmap(0, 0, 0, 0, 0, 0);
    // Without BuildBitmap there is no brush: ShowPattern returns false and leaves the target as it
    // was.
    EXPECT_FALSE(brush.ShowPattern()); // nothing built yet
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 0));
    brush.BuildBitmap();
    EXPECT_TRUE(brush.hasBrush());
    EXPECT_TRUE(brush.ShowPattern());
    // Showing the pattern uses the brush up; the next ShowPattern needs another BuildBitmap.
    EXPECT_FALSE(brush.hasBrush());
    target.fill(Qt::red);
    EXPECT_FALSE(brush.ShowPattern());
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 0));
    brush.BuildBitmap();
    // Selecting and then deleting a built brush also leaves none to show.
    brush.SelectBrush();
    brush.DeleteBrush();
    EXPECT_FALSE(brush.ShowPattern());
}

TEST(FadePatterns, EachLevelKeepsTheBlackOfTheLevelBeforeAndAddsTheDocumentedCount) {
    // Level 1 has no black pixels, levels 2 to 16 add four each and levels 17 to 20 add one each,
    // reaching all 64.
    const std::vector<int> expected{0,  4,  8,  12, 16, 20, 24, 28, 32, 36,
                                    40, 44, 48, 52, 56, 60, 61, 62, 63, 64};
    QImage previous;
    for (int level = 1; level <= widgets::kFadeLevels; ++level) {
        const QImage tile = BitBrush::PatternTile(RowsOf(FadePatternRows(level)), kWhite, kBlack);
        EXPECT_EQ(CountBlack(tile), expected[static_cast<size_t>(level - 1)]) << level;
        // Every black pixel of the previous level must stay black, so a fade only ever adds black.
        if (!previous.isNull()) {
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    if (previous.pixel(x, y) == kBlack) {
                        EXPECT_EQ(tile.pixel(x, y), kBlack) << level << " " << x << "," << y;
                    }
                }
        }
        previous = tile;
    }
    EXPECT_THROW(FadePatternRows(0), std::out_of_range);
    EXPECT_THROW(FadePatternRows(21), std::out_of_range);
}

TEST(FadePatterns, LevelOneLeavesThePictureAndLevelTwentyBlackensIt) {
    const QImage source = Colourful(20, 13);
    // Level 1 has no black, so the frame equals the source; level 20 is all black.
    EXPECT_EQ(FadeFrame(source, 1), source);
    EXPECT_EQ(CountBlack(FadeFrame(source, 20)), 20 * 13);
}

TEST(FadePatterns, BetweenLevelsShowTheSourceWhereThePatternIsWhiteAndBlackElsewhere) {
    const QImage source = Colourful(21, 19); // not a multiple of the tile
    for (int level : {2, 9, 10, 17}) {
        const QImage tile = BitBrush::PatternTile(RowsOf(FadePatternRows(level)), kWhite, kBlack);
        const QImage frame = FadeFrame(source, level);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                // Indices wrap at 8 because the tile repeats across the picture, including the
                // partial tiles at the right and bottom.
                const bool black = tile.pixel(x % 8, y % 8) == kBlack;
                EXPECT_EQ(frame.pixel(x, y), black ? kBlack : source.pixel(x, y))
                    << level << " " << x << "," << y;
            }
    }
}

TEST(FadePatterns, AndStepCombinesBitByBit) {
    QImage work(2, 1, QImage::Format_RGB32);
    work.setPixel(0, 0, qRgb(0xF0, 0xF0, 0xFF));
    work.setPixel(1, 0, qRgb(0x0F, 0xFF, 0x00));
    QImage source(2, 1, QImage::Format_RGB32);
    source.fill(qRgb(0x3C, 0x0F, 0xAA));
    // ANDs each channel of source into work over the given rectangle; for example 0xF0 & 0x3C =
    // 0x30 and 0xFF & 0xAA = 0xAA.
    widgets::AndImage(work, source, source.rect());
    EXPECT_EQ(work.pixel(0, 0), qRgb(0x30, 0x00, 0xAA));
    EXPECT_EQ(work.pixel(1, 0), qRgb(0x0C, 0x0F, 0x00));
}

namespace {

// The fade of a 16 x 12 label, driven tick by tick as its timer would, recording the black
// pixels of every level shown.
class FadeRun : public ::testing::Test {
protected:
    // Wires the source picture, work image and label before Setup, which sizes source and work to
    // the label, as the Setup test below checks.
    void SetUp() override {
        TestApp();
        label = std::make_unique<QLabel>();
        label->resize(16, 12);
        source = Colourful(16, 12);
        fade.setPic1(&source);
        fade.setPic2(&work);
        fade.setPic3(label.get());
        fade.Setup();
    }
    // Counts the black pixels now on the label, giving one entry per level shown.
    void record() { blacks.push_back(CountBlack(label->pixmap().toImage())); }
    // Starts a fade and ticks it to its end; returns the ticks it took.
    int run(bool in, int delayMs) {
        const auto done = [this] { ++dones; };
        in ? fade.FadeIn(delayMs, done) : fade.FadeOut(delayMs, done);
        // Records the level that FadeIn or FadeOut put up, before any tick.
        record();
        int ticks = 0;
        // The cap of 100 ticks keeps a fade that never ends from hanging the test.
        while (fade.Running() && ticks < 100) {
            fade.Advance();
            ++ticks;
            // The final tick ends the fade without showing a new level, so it is not recorded: 20
            // levels give 20 records and 20 ticks.
            if (fade.Running())
                record();
        }
        return ticks;
    }

    std::unique_ptr<QLabel> label;
    QImage source;
    QImage work;
    PatternFade fade;
    std::vector<int> blacks;
    int dones = 0;
};

// Expected black counts in display order: a fade in shows levels 20 down to 1, and a fade out
// shows 1 up to 20.
std::vector<int> BlackCounts(bool fadeIn) {
    // Per 8 x 8 tile; the 16 x 12 picture holds two full tiles and two half tiles.
    std::vector<int> counts;
    for (int i = 0; i < widgets::kFadeLevels; ++i) {
        const int level = fadeIn ? widgets::kFadeLevels - i : i + 1;
        const QImage tile = BitBrush::PatternTile(RowsOf(FadePatternRows(level)), kWhite, kBlack);
        int count = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x)
                count += tile.pixel(x % 8, y % 8) == kBlack;
        counts.push_back(count);
    }
    return counts;
}

QImage Shown(const QLabel& label) {
    // Converted to RGB32 so it compares with the RGB32 source image.
    return label.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(FadeRun, FadeInShowsBlackAtOnceThenOneLevelPerTickAndEndsOneDelayAfterTheLast) {
    fade.FadeIn(80, [this] { ++dones; });
    // The first level is on the label before the call returns: nothing waits for a tick.
    EXPECT_EQ(CountBlack(label->pixmap().toImage()), 16 * 12);
    EXPECT_TRUE(fade.Running());
    EXPECT_EQ(fade.Delay(), 80);
    // Finish ends the fade and runs its done callback once; the counters are then reset for a
    // clean run.
    fade.Finish();
    EXPECT_EQ(dones, 1);
    blacks.clear();
    dones = 0;
    // Twenty levels take twenty pauses: nineteen between them and one after the last.
    EXPECT_EQ(run(true, 80), 20);
    EXPECT_EQ(blacks, BlackCounts(true));
    EXPECT_EQ(Shown(*label), source);
    EXPECT_EQ(dones, 1);
    EXPECT_FALSE(fade.Running());
}

TEST_F(FadeRun, FadeOutStepsFromThePictureToBlack) {
    EXPECT_EQ(run(false, 80), 20);
    EXPECT_EQ(blacks, BlackCounts(false));
    EXPECT_EQ(blacks.front(), 0);
    EXPECT_EQ(CountBlack(label->pixmap().toImage()), 16 * 12);
    EXPECT_EQ(dones, 1);
}

TEST_F(FadeRun, NegativeDelayIsZeroAndTicksAfterTheEndDoNothing) {
    // A negative delay is stored as 0; no callback is given.
    fade.FadeOut(-5);
    EXPECT_EQ(fade.Delay(), 0);
    fade.Finish();
    const QImage black = Shown(*label);
    // Advance and Finish after the end must leave the shown image unchanged.
    fade.Advance();
    fade.Finish();
    EXPECT_EQ(Shown(*label), black);
    EXPECT_FALSE(fade.Running());
}

TEST_F(FadeRun, FadesRepeatWithFreshPatterns) {
    run(true, 0);
    run(false, 0);
    run(true, 0);
    EXPECT_EQ(Shown(*label), source);
    // Three fades of 20 recorded levels each.
    EXPECT_EQ(blacks.size(), 60u);
    EXPECT_EQ(dones, 3);
}

TEST_F(FadeRun, FinishShowsTheLastLevelAtOnce) {
    fade.FadeIn(80, [this] { ++dones; });
    // Finish after one tick jumps to the last level: the full picture for a fade in, all black for
    // a fade out.
    fade.Advance();
    fade.Finish();
    EXPECT_EQ(Shown(*label), source);
    EXPECT_EQ(dones, 1);
    fade.FadeOut(80, [this] { ++dones; });
    fade.Finish();
    EXPECT_EQ(CountBlack(label->pixmap().toImage()), 16 * 12);
    EXPECT_EQ(dones, 2);
}

TEST_F(FadeRun, AFadeStartedDuringAnotherReplacesItAndDropsItsEnd) {
    int inDone = 0;
    fade.FadeIn(80, [&] { ++inDone; });
    // Leaves the first fade partway through before the second one starts.
    for (int i = 0; i < 5; ++i)
        fade.Advance();
    EXPECT_EQ(run(false, 80), 20); // twenty levels of its own, from the start
    EXPECT_EQ(blacks, BlackCounts(false));
    // The replaced fade's callback never runs; only the new fade's callback does.
    EXPECT_EQ(inDone, 0);
    EXPECT_EQ(dones, 1);
}

TEST_F(FadeRun, AnEndThatStartsTheNextFadeLeavesThatOneRunning) {
    // The done callback starts a fade in, so Finish returns with that new fade running on an
    // all-black label.
    fade.FadeOut(0, [this] { fade.FadeIn(0); });
    fade.Finish();
    EXPECT_TRUE(fade.Running());
    EXPECT_EQ(CountBlack(label->pixmap().toImage()), 16 * 12);
    fade.Finish();
    EXPECT_EQ(Shown(*label), source);
}

TEST_F(FadeRun, TheTimerRunsTheFadeFromTheEventLoop) {
    // A zero delay ticks on every pass of the loop: the fade ends without any call of ours.
    fade.FadeIn(0, [this] { ++dones; });
    // Up to 200 passes give the zero-delay timer time to run every tick.
    for (int pass = 0; pass < 200 && fade.Running(); ++pass)
        QCoreApplication::processEvents();
    EXPECT_FALSE(fade.Running());
    EXPECT_EQ(dones, 1);
    EXPECT_EQ(Shown(*label), source);
}

TEST_F(FadeRun, ALabelGoneDuringTheFadeEndsIt) {
    fade.FadeIn(80, [this] { ++dones; });
    // The label is destroyed while the fade runs; the next tick must end the fade and still call
    // done.
    label.reset();
    fade.Advance();
    EXPECT_FALSE(fade.Running());
    EXPECT_EQ(dones, 1);
}

TEST(PatternFade, SetupGivesSourceAndWorkTheShownSize) {
    TestApp();
    QLabel label;
    label.resize(84, 84);
    QImage source = Colourful(40, 30);
    QImage work;
    PatternFade fade;
    fade.setPic1(&source);
    fade.setPic2(&work);
    fade.setPic3(&label);
    fade.Setup();
    EXPECT_EQ(source.size(), QSize(84, 84));
    EXPECT_EQ(work.size(), QSize(84, 84));
    // Growing the source keeps its existing pixels at the top left.
    EXPECT_EQ(source.pixel(5, 5), Colourful(40, 30).pixel(5, 5)); // drawing kept at top left
}

TEST(PatternFade, FadeWithoutPicturesEndsAtOnce) {
    TestApp();
    PatternFade fade;
    int dones = 0;
    // No source, work image or label is set: both fades end at once and still run their callbacks.
    fade.Setup();
    fade.FadeIn(80, [&] { ++dones; });
    fade.FadeOut(80, [&] { ++dones; });
    EXPECT_FALSE(fade.Running());
    EXPECT_EQ(dones, 2); // what follows a fade is never lost
}
