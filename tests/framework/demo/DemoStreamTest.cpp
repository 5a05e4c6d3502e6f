/*
 * Tests the bit layout of recorded demo events. A header holds a 4-bit clock delta, then a 1-bit
 * short-form flag, then the event code; a short header takes 6 bits and a long one 10. Gaps longer
 * than 15 ticks are bridged with idle fillers. Mouse moves pick a short relative form or a long
 * absolute one. Padding after the last event must not read as an event. Headers() decodes a whole
 * recording so tests can compare the event sequence.
 */
#include <gtest/gtest.h>

#include "framework/demo/Demo.h"
#include "framework/demo/DemoEvents.h"
#include "tests/framework/app/TestApp.h"

namespace {

using namespace Vexa;

struct Header {
    int clock;
    bool shortForm;
    int code;
    bool operator==(const Header&) const = default;
};

// Reads back every header of a recording, stepping over the payloads.
std::vector<Header> Headers(Demo& recorded) {
    // A new stream loaded with the recording's bytes reads from the first bit, whatever the
    // recorder's own read position is.
    DemoStream stream;
    stream.Load(recorded.mStream.Data().GetBytes());
    std::vector<Header> headers;
    while (stream.PeekHeader()) {
        headers.push_back({stream.EventClock(), stream.PendingShort(), stream.PendingCode()});
        stream.Consume();
        // SkipPayload needs the form and the code to know how many payload bits follow, so both
        // are taken from the header just read.
        stream.SkipPayload(headers.back().shortForm, headers.back().code);
    }
    return headers;
}

TEST(DemoStreamTest, LongGapsAreBridgedWithFillers) {
    DemoStream stream;
    stream.WriteHeader(3, false, DEMO_KEY_DOWN);
    stream.Data().WriteByte(65);
    stream.WriteHeader(43, false, DEMO_KEY_UP);  // 40 later: 15 + 15 + 10
    stream.Data().WriteByte(65);
    Buffer& b = stream.Data();
    b.SetReadBitPos(0);
    EXPECT_EQ(b.ReadNumBits(4, false), 3);
    // Steps over the flag, the 5-bit code and the one-byte payload (1 + 5 + 8 bits).
    b.ReadNumBits(6 + 8, false);
    // Each filler is a long header with a full 15-tick delta and no payload, so the next header
    // starts right after it.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(b.ReadNumBits(4, false), 15);
        EXPECT_EQ(b.ReadNumBits(1, false), 0);
        EXPECT_EQ(b.ReadNumBits(5, false), DEMO_IDLE);
    }
    EXPECT_EQ(b.ReadNumBits(4, false), 10);
    // Two real key events plus the two idle fillers.
    EXPECT_EQ(stream.EventCount(), 4);
}

TEST(DemoStreamTest, MouseMovesAreShortWithinThirtyOneAndAbsoluteBeyond) {
    TestApp app;
    Demo& demo = *app.GetDemo();
    demo.mRecording = true;
    demo.mRecordedX = 100;
    demo.mRecordedY = 100;
    // Signed 6-bit deltas span -32..31, so +31/-31 from (100,100) fits the short form; the next
    // move is +32 from x = 131, so it is written absolute.
    demo.RecordMessage({kMainWindow, WM_MOUSEMOVE, 0, MakeLParam(131, 69)});   // (+31, -31)
    demo.RecordMessage({kMainWindow, WM_MOUSEMOVE, 0, MakeLParam(163, 69)});   // (+32, 0)
    demo.RecordMessage({kMainWindow, WM_LBUTTONDOWN, 1, MakeLParam(163, 69)}); // no move
    // The wheel delta sits in the high word of wParam; -240 is two 120-unit notches.
    demo.RecordMessage({kMainWindow, WM_MOUSEWHEEL, static_cast<uint32_t>(-240) << 16, MakeLParam(163, 69)});
    EXPECT_EQ(Headers(demo), (std::vector<Header>{{0, true, DEMO_MOUSE_MOVE_REL},
                                                  {0, false, DEMO_MOUSE_MOVE_ABS},
                                                  {0, true, DEMO_MOUSE_BUTTON},
                                                  {0, false, DEMO_MOUSE_WHEEL}}));
    Buffer& b = demo.mStream.Data();
    // Skips the first event's 6-bit short header.
    b.SetReadBitPos(6);
    EXPECT_EQ(b.ReadNumBits(6, true), 31);
    EXPECT_EQ(b.ReadNumBits(6, true), -31);
    // Skips the absolute move's 10-bit long header.
    b.ReadNumBits(10, false);
    EXPECT_EQ(b.ReadNumBits(12, false), 163);
    EXPECT_EQ(b.ReadNumBits(12, false), 69);
    // Skips the button event's short header.
    b.ReadNumBits(6, false);
    EXPECT_EQ(b.ReadNumBits(1, false), 1);  // down
    EXPECT_EQ(b.ReadNumBits(3, true), 1);   // left
    // Skips the wheel event's long header.
    b.ReadNumBits(10, false);
    EXPECT_EQ(b.ReadNumBits(8, true), -2);  // two notches towards the user
}

TEST(DemoStreamTest, PaddingAfterTheLastEventIsNoEvent) {
    DemoStream stream;
    stream.WriteHeader(2, true, DEMO_MOUSE_BUTTON);
    stream.Data().WriteNumBits(0b0011, 4);  // 10 bits: six bits of padding follow in the file
    DemoStream read;
    read.Load(stream.Data().GetBytes());
    ASSERT_TRUE(read.PeekHeader());
    read.Consume();
    read.SkipPayload(true, DEMO_MOUSE_BUTTON);
    // The six padding bits are as long as a short header, yet PeekHeader still reports no event.
    EXPECT_FALSE(read.PeekHeader());
    EXPECT_TRUE(read.AtEnd());
}

} // namespace
