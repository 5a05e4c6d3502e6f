#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/anim/MohoAnim.h"
#include "game/anim/PlayCursor.h"
#include "tests/game/anim/AnimFixture.h"

namespace {

using AnimText::Key;

MohoAnim FromText(const std::string& text) {
    MohoAnim anim;
    anim.Parse(text.data(), text.size());
    return anim;
}

TEST(MohoAnimTest, ReadsScrambledFileIntoKeysWithClosingKey) {
    AnimFolder folder;
    MohoAnim anim(folder.Write("move.fb", AnimText::Transform()));
    ASSERT_TRUE(anim.IsLoaded());
    EXPECT_FALSE(anim.IsMesh());
    EXPECT_FALSE(anim.HasAlpha());
    EXPECT_EQ(anim.mFrameStart, 0);
    EXPECT_EQ(anim.mFrameEnd, 60);

    // Keys at frames 0 and 30 of 60 become times 0 and 0.5; the closing key repeats frame 30.
    const KeyTrack& x = anim.mChannels[MohoAnim::TRANSLATION_X];
    const KeyTrack& y = anim.mChannels[MohoAnim::TRANSLATION_Y];
    ASSERT_EQ(x.count, 3);
    ASSERT_EQ(y.count, 3);
    const float times[3] = {0.0f, 0.5f, 1.0f}, xs[3] = {0, 10, 10}, ys[3] = {2, 6, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(x.keys[i].time, times[i]);
        EXPECT_FLOAT_EQ(x.keys[i].value, xs[i]);
        EXPECT_FLOAT_EQ(y.keys[i].time, times[i]);
        EXPECT_FLOAT_EQ(y.keys[i].value, ys[i]);
    }
    // A track whose last key is at the range's end gets no closing key.
    EXPECT_EQ(anim.mChannels[MohoAnim::ROTATION].count, 2);

    struct Case { int channel; float p, value; };
    const Case cases[] = {
        {MohoAnim::TRANSLATION_X, 0.25f, 5},  {MohoAnim::TRANSLATION_X, 0.75f, 10},
        {MohoAnim::TRANSLATION_X, 1.0f, 10},  {MohoAnim::TRANSLATION_X, 0.0f, 0},
        {MohoAnim::TRANSLATION_X, -3.0f, 0},  {MohoAnim::TRANSLATION_X, 7.0f, 10},
        {MohoAnim::ROTATION, 0.5f, 3},        {MohoAnim::SCALE_X, 0.5f, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(anim.Evaluate(c.channel, c.p), c.value) << "channel " << c.channel << " at " << c.p;
}

TEST(MohoAnimTest, ScreenValuesUseTheToolsStage) {
    std::string text = "frame_range 0 10\ntranslation\nkeys 1\n" + Key(0, 0, 0) + "rotation_z\nkeys 1\n" + Key(0, 0.5f) +
                       "scale\nkeys 1\n" + Key(0, 2, 0.5f) + "}\n";
    MohoAnim anim = FromText(text);
    EXPECT_FLOAT_EQ(anim.TranslationX(0.3f), (0.0f + 1.4f) * 0.35714287f * 800.0f);
    EXPECT_NEAR(anim.TranslationX(0.3f), 400.0f, 0.001f);
    EXPECT_FLOAT_EQ(anim.TranslationY(0.3f), 300.0f);
    EXPECT_FLOAT_EQ(anim.Rotation(0.3f), 90.0f);
    EXPECT_FLOAT_EQ(anim.ScaleX(0.3f), 2.0f);
    EXPECT_FLOAT_EQ(anim.ScaleY(0.3f), 0.5f);
    // Channels the file does not hold evaluate to 0: the corners sit at the tool's origin.
    EXPECT_FLOAT_EQ(anim.CornerX(1, 0.3f), 1.3f * 0.3846154f * 800.0f);
    EXPECT_FLOAT_EQ(anim.CornerY(4, 0.3f), 300.0f);
}

TEST(MohoAnimTest, MeshBlocksFillTheFourCornersAndAlphaIsClamped) {
    MohoAnim anim = FromText(AnimText::Mesh());
    ASSERT_TRUE(anim.IsMesh());
    ASSERT_TRUE(anim.HasAlpha());
    QuadCorners end = anim.Corners(1.0f, 0, 0);
    const float ex[4] = {0, 307.69232f, 307.69232f, 0}, ey[4] = {0, 0, 300, 300};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(end.x[k], ex[k], 0.01f) << k;
        EXPECT_NEAR(end.y[k], ey[k], 0.01f) << k;
    }
    EXPECT_NEAR(anim.CornerX(2, 0.0f), 1.15f * 0.3846154f * 800.0f, 0.01f);
    EXPECT_FLOAT_EQ(anim.Alpha(0.5f), 0.5f);

    MohoAnim clamped = FromText("frame_range 0 10\nalpha\nkeys 2\n" + Key(0, 1.7f) + Key(10, -0.2f));
    ASSERT_EQ(clamped.mChannels[MohoAnim::ALPHA].count, 2);
    EXPECT_FLOAT_EQ(clamped.mChannels[MohoAnim::ALPHA].keys[0].value, 1.0f);
    EXPECT_FLOAT_EQ(clamped.mChannels[MohoAnim::ALPHA].keys[1].value, 0.0f);
}

TEST(MohoAnimTest, LinesThatDoNotStartBlocks) {
    const std::string block = "\t\tkeys 1\n" + Key(0, 5, 5);
    // Each opening line is followed by a key block that must be left alone.
    for (const char* opener : {"\tscale_compensation\n", "\tlayer_alpha\n"}) {
        MohoAnim anim = FromText(std::string("frame_range 0 10\n") + opener + block + "}\n");
        for (int c = 0; c < MohoAnim::CHANNEL_COUNT; ++c) EXPECT_EQ(anim.mChannels[c].count, 0) << opener << c;
        EXPECT_FALSE(anim.HasAlpha()) << opener;
    }
    // A first line starting with "}" ends the text before anything is read.
    MohoAnim closed = FromText("}\nframe_range 0 10\ntranslation\nkeys 1\n" + Key(0, 1, 1));
    EXPECT_EQ(closed.mFrameEnd, 0);
    EXPECT_EQ(closed.mChannels[MohoAnim::TRANSLATION_X].count, 0);
    // Blank lines and carriage returns never reach the parser.
    MohoAnim crlf = FromText("frame_range 0 10\r\n\r\n\r\nrotation_z\r\n\r\n\tkeys 1\r\n" + Key(10, 0.25f) + "}\r\n");
    ASSERT_EQ(crlf.mChannels[MohoAnim::ROTATION].count, 1);
    EXPECT_FLOAT_EQ(crlf.mChannels[MohoAnim::ROTATION].keys[0].value, 0.25f);
}

TEST(MohoAnimTest, KeyCountZeroGivesOneClosingKeyAtZero) {
    MohoAnim anim = FromText("frame_range 0 60\nscale\n\tkeys 0\nrotation_z\n\tkeys 1\n" + Key(60, 3));
    const KeyTrack& sx = anim.mChannels[MohoAnim::SCALE_X];
    ASSERT_EQ(sx.count, 1);
    EXPECT_FLOAT_EQ(sx.keys[0].time, 1.0f);
    EXPECT_FLOAT_EQ(sx.keys[0].value, 0.0f);
    for (float p : {0.0f, 0.4f, 1.0f}) EXPECT_FLOAT_EQ(anim.ScaleY(p), 0.0f);
    // The block after it is still read.
    EXPECT_FLOAT_EQ(anim.Evaluate(MohoAnim::ROTATION, 0.2f), 3.0f);
}

TEST(MohoAnimTest, MissingFileGivesAnEmptyTransformAnimation) {
    MohoAnim anim("/nonexistent/media/wipes/wipe1.fb");
    EXPECT_FALSE(anim.IsLoaded());
    EXPECT_FALSE(anim.IsMesh());
    EXPECT_FALSE(anim.HasAlpha());
    for (int c = 0; c < MohoAnim::CHANNEL_COUNT; ++c) EXPECT_FLOAT_EQ(anim.Evaluate(c, 0.5f), 0.0f);
}

// Decisions for input the exported files never hold: more than 32 keys, no frame range.
TEST(MohoAnimTest, OverlongTracksAndZeroLengthRangesStayInBounds) {
    std::string text = "frame_range 0 60\ntranslation\n\tkeys 40\n";
    for (int f = 0; f < 40; ++f) text += Key(f, float(f), float(-f));
    text += "rotation_z\n\tkeys 1\n" + Key(60, 7) + "}\n";
    MohoAnim anim = FromText(text);
    const KeyTrack& x = anim.mChannels[MohoAnim::TRANSLATION_X];
    ASSERT_EQ(x.count, KeyTrack::kMaxKeys);
    EXPECT_FLOAT_EQ(x.keys[30].value, 30.0f);
    // The last slot holds the closing key with the last values read, so the track still ends at 1.
    EXPECT_FLOAT_EQ(x.keys[31].time, 1.0f);
    EXPECT_FLOAT_EQ(x.keys[31].value, 39.0f);
    EXPECT_FLOAT_EQ(anim.mChannels[MohoAnim::TRANSLATION_Y].keys[31].value, -39.0f);
    EXPECT_FLOAT_EQ(anim.Evaluate(MohoAnim::ROTATION, 0.5f), 7.0f);

    // Without a frame range every key sits at time 0; values stay finite everywhere.
    MohoAnim flat = FromText("translation\n\tkeys 2\n" + Key(0, 4, 4) + Key(30, 8, 8) + "frame_range 5 5\n");
    const KeyTrack& fx = flat.mChannels[MohoAnim::TRANSLATION_X];
    ASSERT_EQ(fx.count, 3);
    EXPECT_FLOAT_EQ(fx.keys[1].time, 0.0f);
    EXPECT_FLOAT_EQ(fx.keys[2].time, 1.0f);
    for (float p : {0.0f, 0.001f, 0.5f, 1.0f}) EXPECT_TRUE(std::isfinite(flat.Evaluate(MohoAnim::TRANSLATION_X, p)));
    EXPECT_FLOAT_EQ(flat.Evaluate(MohoAnim::TRANSLATION_X, 0.5f), 8.0f);
}

// Cut files and flipped bits must parse without reading past the buffer (checked under ASan)
// and without ever overfilling a track.
TEST(MohoAnimTest, DamagedTextNeverReadsOutOfBounds) {
    const std::string full = AnimText::Mesh() + AnimText::Transform();
    auto check = [](const std::string& text) {
        // A copy of exactly the text's size, so any read past it shows under the sanitizer.
        std::unique_ptr<char[]> buffer(new char[text.size() ? text.size() : 1]);
        std::copy(text.begin(), text.end(), buffer.get());
        MohoAnim anim;
        anim.Parse(buffer.get(), text.size());
        for (int c = 0; c < MohoAnim::CHANNEL_COUNT; ++c) {
            ASSERT_GE(anim.mChannels[c].count, 0);
            ASSERT_LE(anim.mChannels[c].count, KeyTrack::kMaxKeys);
            anim.Evaluate(c, 0.37f);
        }
    };
    for (size_t cut = 0; cut <= full.size(); ++cut) check(full.substr(0, cut));
    for (size_t i = 0; i < full.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = full;
            flipped[i] = char(flipped[i] ^ (1 << bit));
            check(flipped);
        }
    // The same through a file that ends inside a key block.
    AnimFolder folder;
    MohoAnim cut(folder.Write("cut.fb", AnimText::Transform().substr(0, 60)));
    EXPECT_TRUE(cut.IsLoaded());
    EXPECT_EQ(cut.mFrameEnd, 60);
}

TEST(PlayCursorTest, PlayOnceAdvancesAndRestsOnTheEndPosition) {
    MohoAnim anim = FromText(AnimText::Transform());
    PlayCursor c;
    c.Attach(&anim, 0, 30, 0, 0.5f, false);
    EXPECT_EQ(c.mode, PlayCursor::ONCE);
    EXPECT_TRUE(c.pendingShow);
    EXPECT_FLOAT_EQ(c.position, 0.0f);
    EXPECT_FLOAT_EQ(c.endPosition, 0.5f);
    for (int step = 1; step <= 10; ++step) {
        EXPECT_TRUE(c.Advance(0.1f));
        EXPECT_FALSE(c.pendingShow);
        EXPECT_NEAR(c.position, 0.05f * float(step), 1e-5f) << step;
    }
    for (int step = 0; step < 3; ++step) {
        c.Advance(0.1f);
        EXPECT_FLOAT_EQ(c.position, 0.5f);
    }
}

TEST(PlayCursorTest, LoopWrapsOnceByTheRangeLength) {
    MohoAnim anim = FromText(AnimText::Transform());
    PlayCursor c;
    c.Attach(&anim, 12, 36, 0, 0.5f, true);  // 0.2 .. 0.6 of a range ending at 60
    EXPECT_EQ(c.mode, PlayCursor::LOOP);
    EXPECT_FLOAT_EQ(c.startPosition, 0.2f);
    c.position = 0.6f;
    c.Advance(0.1f);
    EXPECT_NEAR(c.position, 0.25f, 1e-6f);
}

TEST(PlayCursorTest, DelayCountsDownInPositionsBeforeMoving) {
    MohoAnim anim = FromText(AnimText::Transform());
    PlayCursor c;
    c.Attach(&anim, 0, 60, 0.1f, 0.5f, false);
    EXPECT_FALSE(c.Advance(0.1f));  // delay 0.1 -> 0.05
    EXPECT_FALSE(c.Advance(0.1f));  // -> 0
    EXPECT_TRUE(c.pendingShow);
    EXPECT_FLOAT_EQ(c.position, 0.0f);
    EXPECT_TRUE(c.Advance(0.1f));
    EXPECT_FALSE(c.pendingShow);
    EXPECT_NEAR(c.position, 0.05f, 1e-6f);

    PlayCursor stopped;
    EXPECT_FALSE(stopped.Advance(1.0f));
    EXPECT_FLOAT_EQ(stopped.position, 0.0f);

    // An animation without a frame range plays at position 0 rather than at a division by zero.
    MohoAnim empty;
    c.Attach(&empty, 10, 20, 0, 1.0f, true);
    c.Advance(0.5f);
    EXPECT_FLOAT_EQ(c.position, 0.0f);
}

} // namespace
