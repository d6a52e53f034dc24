/*
 * Tests a scripted serial line that runs on a virtual clock. The peer's bytes are queued with
 * delays, and waiting for a byte moves the clock to the byte's arrival, or on by the whole
 * time-out, instead of sleeping. The fixture opens the line in SetUp with only a device set and
 * measures elapsed virtual time from the clock's starting point. ReceiveOne joins a wait and a
 * read into one call. The tests cover arrival times, a write callback that queues replies, failure
 * after a set number of reads, and closing and refused opens.
 */
#include "platform/FakeSerialLink.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {
namespace {

using namespace std::chrono_literals;

class FakeSerialLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TSerialSettings settings;
        settings.Device = "/dev/ttyS0";
        ASSERT_TRUE(mLink.Open(settings));
    }

    std::chrono::milliseconds Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(mClock.Now() - mStart);
    }

    // Waits for and reads one byte; "" when none came or the line failed.
    std::string ReceiveOne(std::chrono::milliseconds timeout)
    {
        std::uint8_t byte = 0;
        if (mLink.WaitForByte(timeout) != TLinkWait::ByteReady || !mLink.ReadByte(byte))
            return {};
        return std::string(1, static_cast<char>(byte));
    }

    // Elapsed subtracts this same point, so every test starts at 0 s. Members are built in
    // declaration order, so mStart must come before mClock, and mClock before mLink, which is
    // given it.
    const TClock::TimePoint mStart = TClock::TimePoint{} + 1h;
    TVirtualClock mClock{mStart};
    TFakeSerialLink mLink{mClock};
};

// Each step waits with its time-out and reads the byte that came; the clock jumps to the arrival
// of the byte or by the whole time-out.
TEST_F(FakeSerialLinkTest, ScriptedBytesArriveAtTheirTimes)
{
    mLink.PeerSends("AB");
    mLink.PeerSends("C", 29s);  // 29 s after "AB"
    mLink.PeerSends("D", 31s);  // 31 s after "C"

    struct TStep
    {
        std::chrono::milliseconds Timeout;
        TLinkWait Result;
        const char* Byte;  // read when the result is ByteReady
        std::chrono::milliseconds ElapsedAfter;
    };
    // Trace: C is due at 29 s, so the wait from 0 s ends there. D is due at 60 s, so a 30 s wait
    // from 29 s times out at 59 s and the next one takes D at 60 s. A zero or negative time-out
    // with nothing ready times out without moving the clock.
    const TStep steps[] = {
        {30s, TLinkWait::ByteReady, "A", 0s},
        {0s, TLinkWait::ByteReady, "B", 0s},
        {0s, TLinkWait::TimedOut, "", 0s},
        {30s, TLinkWait::ByteReady, "C", 29s},
        {30s, TLinkWait::TimedOut, "", 59s},
        {30s, TLinkWait::ByteReady, "D", 60s},
        {100ms, TLinkWait::TimedOut, "", 60100ms},
        {-5s, TLinkWait::TimedOut, "", 60100ms},
    };
    int index = 0;
    for (const TStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << index++);
        ASSERT_EQ(mLink.WaitForByte(step.Timeout), step.Result);
        EXPECT_EQ(Elapsed(), step.ElapsedAfter);
        std::uint8_t byte = 0;
        EXPECT_EQ(mLink.ByteReady(), step.Result == TLinkWait::ByteReady);
        if (step.Result == TLinkWait::ByteReady) {
            ASSERT_TRUE(mLink.ReadByte(byte));
            EXPECT_EQ(std::string(1, static_cast<char>(byte)), step.Byte);
        } else {
            EXPECT_FALSE(mLink.ReadByte(byte));
        }
    }
}

// The peer answers each request; its reply follows whatever it still had to send.
TEST_F(FakeSerialLinkTest, ResponderRepliesToWhatWasWritten)
{
    std::string requests;
    mLink.OnWritten([&](std::string_view written) {
        requests.append(written).append("|");
        if (written == "REQ\r\n")
            mLink.PeerSends("ACK\r", 500ms);
    });
    // X is due at 10 s, and the reply queued by the write below is placed after it, at 10.5 s.
    mLink.PeerSends("X", 10s);

    ASSERT_TRUE(mLink.Write("REQ\r\n", 1s));
    // The length is given so that the NUL byte is sent. This write matches no request, so no reply
    // is queued.
    ASSERT_TRUE(mLink.Write(std::string_view("\0\x13", 2), 1s));
    EXPECT_EQ(mLink.Written(), std::string("REQ\r\n\0\x13", 7));
    EXPECT_EQ(requests, std::string("REQ\r\n|\0\x13|", 9));

    EXPECT_EQ(ReceiveOne(30s), "X");
    EXPECT_EQ(Elapsed(), 10s);
    EXPECT_EQ(ReceiveOne(30s), "A");
    EXPECT_EQ(Elapsed(), 10500ms);
    EXPECT_EQ(ReceiveOne(0s), "C");
    EXPECT_EQ(ReceiveOne(0s), "K");
    EXPECT_EQ(ReceiveOne(0s), "\r");

    // Now nothing is pending: the next reply counts from now.
    ASSERT_TRUE(mLink.Write("REQ\r\n", 1s));
    // The second request was written at 10.5 s, so its reply is due at 11 s. The first 400 ms wait
    // ends at 10.9 s with nothing, and the next one takes the byte at 11 s.
    EXPECT_EQ(mLink.WaitForByte(400ms), TLinkWait::TimedOut);
    EXPECT_EQ(ReceiveOne(400ms), "A");
    EXPECT_EQ(Elapsed(), 11000ms);
}

TEST_F(FakeSerialLinkTest, BreaksAfterTheGivenNumberOfReads)
{
    mLink.PeerSends("ABC");
    // The third wait fails with this text though C is still queued. A failed line refuses writes,
    // records nothing as written and does not move the clock.
    mLink.FailAfter(2, "cable pulled");
    EXPECT_EQ(ReceiveOne(1s), "A");
    EXPECT_EQ(ReceiveOne(1s), "B");

    EXPECT_EQ(mLink.WaitForByte(1s), TLinkWait::Failed);
    EXPECT_EQ(mLink.ErrorString(), "cable pulled");
    EXPECT_FALSE(mLink.ByteReady());
    std::uint8_t byte = 0;
    EXPECT_FALSE(mLink.ReadByte(byte));
    EXPECT_FALSE(mLink.Write("x", 1s));
    EXPECT_EQ(mLink.Written(), "");
    EXPECT_EQ(Elapsed(), 0s);
}

TEST_F(FakeSerialLinkTest, RefusedOpenAndClosedLineFail)
{
    mLink.PeerSends("A", 1s);
    mLink.Close();
    EXPECT_FALSE(mLink.IsOpen());
    EXPECT_EQ(mLink.WaitForByte(5s), TLinkWait::Failed);
    EXPECT_FALSE(mLink.ErrorString().isEmpty());
    EXPECT_FALSE(mLink.Write("x", 1s));
    EXPECT_EQ(Elapsed(), 0s);

    TSerialSettings settings;
    settings.Device = "/dev/ttyUSB3";
    settings.Baud = 115200;
    mLink.RefuseOpen("no such device");
    EXPECT_FALSE(mLink.Open(settings));
    EXPECT_FALSE(mLink.IsOpen());
    EXPECT_EQ(mLink.ErrorString(), "no such device");
    // The refused open is not counted; the count of 1 is the open made in SetUp.
    EXPECT_EQ(mLink.OpenCount(), 1);

    mLink.RefuseOpen({});
    ASSERT_TRUE(mLink.Open(settings));
    EXPECT_EQ(mLink.OpenCount(), 2);
    EXPECT_EQ(mLink.Settings().Device, "/dev/ttyUSB3");
    EXPECT_EQ(mLink.Settings().Baud, 115200);
    EXPECT_EQ(ReceiveOne(5s), "A");  // the script survives closing
    EXPECT_EQ(Elapsed(), 1s);
}

}  // namespace
}  // namespace pelmora
