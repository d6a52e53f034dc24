/*
 * Tests the Qt-based serial line against real pseudo-terminals. For each test the fixture starts
 * socat to join two raw pseudo-terminals linked into a temporary folder, waits for both links to
 * appear, and kills socat on teardown. The tests open a line on one end with chosen settings and
 * check data in both directions, wait results, the termios flags read back from the open handle,
 * refused settings, and failures once the line is closed or socat is gone. Helpers build
 * eight-bit, no-parity 9600 baud settings, a string of all 256 byte values and a receive loop.
 */
#include "platform/QtSerialLink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace pelmora {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kGenerous = 5s;  // for things that happen at once; only a fault uses it up
constexpr auto kNoEnd = std::chrono::hours(24);  // a wait that only its event ends

// QCoreApplication keeps argc and argv for its lifetime, so they are static. The instance is made
// once per process; later calls find it and do nothing.
void EnsureCoreApplication()
{
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

TSerialSettings EightBitsNoParity(const QString& device)
{
    TSerialSettings settings;
    settings.Device = device;
    settings.Baud = 9600;
    settings.Parity = TSerialParity::None;
    settings.DataBits = 8;
    return settings;
}

// Every value from 0 to 255, so NUL, the usual XON and XOFF bytes 17 and 19 and all high bytes go
// through. Any translation or flow control on the raw line would change the copy received.
std::string AllByteValues()
{
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

// Reads `count` bytes, each awaited at most kGenerous; stops early at a time-out or failure.
std::string Receive(TSerialLink& link, std::size_t count)
{
    std::string received;
    std::uint8_t byte = 0;
    // The size test comes first, so once count bytes are in, no further wait of up to kGenerous is
    // started.
    while (received.size() < count && link.WaitForByte(kGenerous) == TLinkWait::ByteReady && link.ReadByte(byte))
        received.push_back(static_cast<char>(byte));
    return received;
}

// A pair of connected pseudo-terminals made by socat: what one end sends, the other receives.
class QtSerialLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        const QString socat = QStandardPaths::findExecutable("socat");
        ASSERT_FALSE(socat.isEmpty()) << "socat is missing; the serial line tests need it "
                                         "(scripts/install-deps.sh --tests installs it)";
        ASSERT_TRUE(mFolder.isValid());
        // Merged channels put socat's -d -d diagnostics into readAll, which the failure message
        // below shows.
        mSocat.setProcessChannelMode(QProcess::MergedChannels);
        // Each address makes a pseudo-terminal with a symbolic link at the given path. The raw and
        // echo=0 options let bytes pass unchanged and keep them from coming back to the sender.
        mSocat.start(socat, {"-d", "-d", "pty,raw,echo=0,link=" + EndA(), "pty,raw,echo=0,link=" + EndB()});
        ASSERT_TRUE(mSocat.waitForStarted()) << mSocat.errorString().toStdString();
        // The links appear some time after socat starts, so their existence is polled every 10 ms
        // for at most kGenerous.
        const auto deadline = Clock::now() + kGenerous;
        while (!(QFileInfo::exists(EndA()) && QFileInfo::exists(EndB())) && Clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(QFileInfo::exists(EndA()) && QFileInfo::exists(EndB()))
            << "socat made no pseudo-terminals: " << mSocat.readAll().toStdString();
    }

    void TearDown() override { StopSocat(); }

    void StopSocat()
    {
        // LineThatGoesAwayFails stops socat itself, so teardown must accept a process that is
        // already gone.
        if (mSocat.state() == QProcess::NotRunning)
            return;
        mSocat.kill();
        mSocat.waitForFinished();
    }

    QString EndA() const { return mFolder.filePath("a"); }
    QString EndB() const { return mFolder.filePath("b"); }

    QTemporaryDir mFolder;
    QProcess mSocat;
};

TEST_F(QtSerialLinkTest, SendsAllByteValuesBothWays)
{
    TQtSerialLink a;
    TQtSerialLink b;
    ASSERT_TRUE(a.Open(EightBitsNoParity(EndA()))) << a.ErrorString().toStdString();
    ASSERT_TRUE(b.Open(EightBitsNoParity(EndB()))) << b.ErrorString().toStdString();
    const std::string bytes = AllByteValues();

    struct TDirection
    {
        const char* Name;
        TSerialLink& From;
        TSerialLink& To;
    };
    for (const TDirection& direction : {TDirection{"a to b", a, b}, TDirection{"b to a", b, a}}) {
        SCOPED_TRACE(direction.Name);
        ASSERT_TRUE(direction.From.Write(bytes, kGenerous)) << direction.From.ErrorString().toStdString();
        EXPECT_EQ(Receive(direction.To, bytes.size()), bytes);
        // Nothing beyond the 256 bytes may arrive.
        EXPECT_FALSE(direction.To.ByteReady());
    }
}

// How closely the wait keeps to its time is measured by bench_transfer.
TEST_F(QtSerialLinkTest, WaitForByteTimesOutOnASilentLine)
{
    TQtSerialLink link;
    ASSERT_TRUE(link.Open(EightBitsNoParity(EndA()))) << link.ErrorString().toStdString();

    EXPECT_EQ(link.WaitForByte(100ms), TLinkWait::TimedOut);
    EXPECT_FALSE(link.ByteReady());
    std::uint8_t byte = 0;
    EXPECT_FALSE(link.ReadByte(byte));
}

// A byte arriving in the middle of a wait without end ends it (a wait that missed the byte would
// hold the test until its time-out). The far end is a plain file descriptor written from another
// thread.
TEST_F(QtSerialLinkTest, WaitForByteReturnsWhenAByteArrives)
{
    TQtSerialLink link;
    ASSERT_TRUE(link.Open(EightBitsNoParity(EndB()))) << link.ErrorString().toStdString();
    // The far end is opened directly, with O_NOCTTY so it does not become the controlling
    // terminal, and is made raw so the 0x06 byte arrives unchanged.
    const int farEnd = ::open(QFile::encodeName(EndA()).constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(farEnd, 0);
    termios attributes{};
    ASSERT_EQ(tcgetattr(farEnd, &attributes), 0);
    cfmakeraw(&attributes);
    ASSERT_EQ(tcsetattr(farEnd, TCSANOW, &attributes), 0);

    std::thread sender([farEnd] {
        // The delay lets the wait begin before the byte is written, so it is the wait that must
        // notice it.
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(::write(farEnd, "\x06", 1), 1);
    });
    const TLinkWait wait = link.WaitForByte(kNoEnd);
    // The thread is joined before its descriptor is closed.
    sender.join();
    ::close(farEnd);
    EXPECT_EQ(wait, TLinkWait::ByteReady);
    EXPECT_EQ(Receive(link, 1), "\x06");
}

TEST_F(QtSerialLinkTest, AppliesSoftwareFlowControlPerDirection)
{
    struct TRow
    {
        const char* Name;
        bool Transmit;
        bool Receive;
        std::uint8_t Xon;
        std::uint8_t Xoff;
    };
    // 17 and 19 are the usual XON and XOFF. The last row checks that characters above 127 reach
    // the control characters unchanged.
    const TRow rows[] = {
        {"none", false, false, 17, 19},
        {"transmit only", true, false, 17, 19},
        {"receive only", false, true, 17, 19},
        {"both, custom characters", true, true, 'Q', 'S'},
        {"both, high characters", true, true, 0x91, 0x93},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TSerialSettings settings = EightBitsNoParity(EndA());
        settings.XonXoffTransmit = row.Transmit;
        settings.XonXoffReceive = row.Receive;
        settings.XonChar = row.Xon;
        settings.XoffChar = row.Xoff;
        TQtSerialLink link;
        ASSERT_TRUE(link.Open(settings)) << link.ErrorString().toStdString();

        termios attributes{};
        ASSERT_EQ(tcgetattr(link.Handle(), &attributes), 0);
        // IXON makes the line obey XON/XOFF from the peer when sending, and IXOFF makes it send
        // them when receiving. IXANY must stay clear so that only XON resumes output.
        EXPECT_EQ((attributes.c_iflag & IXON) != 0, row.Transmit);
        EXPECT_EQ((attributes.c_iflag & IXOFF) != 0, row.Receive);
        EXPECT_EQ(attributes.c_iflag & IXANY, 0u);
        EXPECT_EQ(attributes.c_cc[VSTART], row.Xon);
        EXPECT_EQ(attributes.c_cc[VSTOP], row.Xoff);
    }
}

// Every parity and hardware flow control reach the line. A pseudo-terminal keeps the stuck-parity
// (CMSPAR), odd (PARODD) and RTS/CTS (CRTSCTS) flags as set, though it clears PARENB itself. A
// stuck-parity flag that another program left on the device does not turn odd or even parity into
// mark or space.
TEST_F(QtSerialLinkTest, AppliesEveryParityAndHardwareFlowControl)
{
    struct TRow
    {
        const char* Name;
        TSerialParity Parity;
        bool RtsCts;
        bool LeftStuck;  // another program left CMSPAR on the device
        tcflag_t Flags;  // of CMSPAR, PARODD and CRTSCTS
    };
    const TRow rows[] = {
        {"mark", TSerialParity::Mark, false, false, CMSPAR | PARODD},
        {"space with RTS/CTS", TSerialParity::Space, true, false, CMSPAR | CRTSCTS},
        {"odd", TSerialParity::Odd, false, false, PARODD},
        {"even, stuck parity left behind", TSerialParity::Even, false, true, 0},
        {"odd, stuck parity left behind", TSerialParity::Odd, false, true, PARODD},
        {"none with RTS/CTS", TSerialParity::None, true, false, CRTSCTS},
        {"none", TSerialParity::None, false, false, 0},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // A second descriptor on the same end sets CMSPAR on the device before the link opens it,
        // as another program could.
        const int other = ::open(QFile::encodeName(EndA()).constData(), O_RDWR | O_NOCTTY);
        ASSERT_GE(other, 0);
        termios left{};
        ASSERT_EQ(tcgetattr(other, &left), 0);
        if (row.LeftStuck) {
            left.c_cflag |= CMSPAR;
            ASSERT_EQ(tcsetattr(other, TCSANOW, &left), 0);
        }
        TSerialSettings settings = EightBitsNoParity(EndA());
        settings.Parity = row.Parity;
        settings.DataBits = 7;
        settings.RtsCtsFlow = row.RtsCts;
        TQtSerialLink link;
        ASSERT_TRUE(link.Open(settings)) << link.ErrorString().toStdString();
        termios attributes{};
        ASSERT_EQ(tcgetattr(link.Handle(), &attributes), 0);
        // Only these three flags are compared. Mark is CMSPAR with PARODD, space is CMSPAR alone,
        // and odd or even parity never keeps a CMSPAR left behind.
        EXPECT_EQ(attributes.c_cflag & (CMSPAR | PARODD | CRTSCTS), row.Flags);
        // A write after opening shows the line works with these settings.
        EXPECT_TRUE(link.Write("x", kGenerous)) << link.ErrorString().toStdString();
        link.Close();
        // Attributes stay on the pseudo-terminal after the link closes, so CMSPAR is cleared here
        // to give the next row a device without it.
        left.c_cflag &= ~static_cast<tcflag_t>(CMSPAR);
        tcsetattr(other, TCSANOW, &left);
        ::close(other);
    }
}

// A pseudo-terminal has no modem lines: raising or dropping DTR and RTS fails there, and the line
// still opens and works.
TEST_F(QtSerialLinkTest, ModemLinesOnPseudoTerminalAreNoError)
{
    for (const bool dtr : {false, true}) {
        for (const bool rts : {false, true}) {
            SCOPED_TRACE(testing::Message() << "DTR " << dtr << ", RTS " << rts);
            TSerialSettings settings = EightBitsNoParity(EndA());
            settings.Dtr = dtr;
            settings.Rts = rts;
            TQtSerialLink link;
            ASSERT_TRUE(link.Open(settings)) << link.ErrorString().toStdString();
            // A zero wait on the silent line must time out, not fail, so the refused modem-line
            // change left no error behind.
            EXPECT_EQ(link.WaitForByte(0ms), TLinkWait::TimedOut) << link.ErrorString().toStdString();
            EXPECT_TRUE(link.Write("x", kGenerous)) << link.ErrorString().toStdString();
        }
    }
}

TEST_F(QtSerialLinkTest, AcceptsStandardAndOtherBaudRates)
{
    struct TRow
    {
        std::int32_t Baud;
        speed_t Speed;  // 0: a rate without its own constant
    };
    // 250000 has no speed constant of its own, so only its opening is checked.
    for (const TRow row : {TRow{1200, B1200}, TRow{9600, B9600}, TRow{115200, B115200}, TRow{250000, 0}}) {
        SCOPED_TRACE(row.Baud);
        TSerialSettings settings = EightBitsNoParity(EndA());
        settings.Baud = row.Baud;
        TQtSerialLink link;
        ASSERT_TRUE(link.Open(settings)) << link.ErrorString().toStdString();
        if (row.Speed != 0) {
            termios attributes{};
            ASSERT_EQ(tcgetattr(link.Handle(), &attributes), 0);
            // cfgetospeed gives back the speed constant, which must match the requested rate.
            EXPECT_EQ(cfgetospeed(&attributes), row.Speed);
        }
    }
}

TEST_F(QtSerialLinkTest, RefusesMissingDeviceAndImpossibleSettings)
{
    struct TRow
    {
        const char* Name;
        void (*Change)(TSerialSettings&);
    };
    // Each row spoils one field of otherwise valid settings; the missing device keeps the folder
    // and names a file that is not there.
    const TRow rows[] = {
        {"missing device", [](TSerialSettings& s) { s.Device += "-missing"; }},
        {"baud 0", [](TSerialSettings& s) { s.Baud = 0; }},
        {"4 data bits", [](TSerialSettings& s) { s.DataBits = 4; }},
        {"9 data bits", [](TSerialSettings& s) { s.DataBits = 9; }},
        {"0 stop bits", [](TSerialSettings& s) { s.StopBits = 0; }},
        {"3 stop bits", [](TSerialSettings& s) { s.StopBits = 3; }},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TSerialSettings settings = EightBitsNoParity(EndA());
        row.Change(settings);
        TQtSerialLink link;
        EXPECT_FALSE(link.Open(settings));
        EXPECT_FALSE(link.IsOpen());
        // The error must name the device, then a colon and a space, and have a reason after it, as
        // the length check below requires.
        EXPECT_TRUE(link.ErrorString().startsWith(settings.Device + ": ")) << link.ErrorString().toStdString();
        EXPECT_GT(link.ErrorString().size(), settings.Device.size() + 2);
    }
}

TEST_F(QtSerialLinkTest, ClosedLineFails)
{
    TQtSerialLink link;
    ASSERT_TRUE(link.Open(EightBitsNoParity(EndA()))) << link.ErrorString().toStdString();
    link.Close();
    EXPECT_FALSE(link.IsOpen());
    // A closed line fails even a zero wait rather than timing out.
    EXPECT_EQ(link.WaitForByte(0ms), TLinkWait::Failed);
    EXPECT_FALSE(link.ErrorString().isEmpty());
    EXPECT_FALSE(link.Write("x", kGenerous));
    std::uint8_t byte = 0;
    EXPECT_FALSE(link.ReadByte(byte));
}

// The far end vanishing (a pulled USB adapter) ends even a wait without end with a failure.
TEST_F(QtSerialLinkTest, LineThatGoesAwayFails)
{
    TQtSerialLink link;
    ASSERT_TRUE(link.Open(EightBitsNoParity(EndA()))) << link.ErrorString().toStdString();
    // Killing socat takes away the far side of the pseudo-terminal the link holds.
    StopSocat();

    EXPECT_EQ(link.WaitForByte(kNoEnd), TLinkWait::Failed);
    EXPECT_FALSE(link.ByteReady());
    // Even a write with no useful end must fail rather than block.
    EXPECT_FALSE(link.Write("x", kNoEnd));
    // The reason is worded in Italian, and no untranslated Unknown error shows through.
    EXPECT_TRUE(link.ErrorString().contains(QStringLiteral("il dispositivo è stato scollegato")))
        << link.ErrorString().toStdString();
    EXPECT_FALSE(link.ErrorString().contains(QStringLiteral("Unknown error"))) << link.ErrorString().toStdString();
}

// Nobody reads the far end, so the buffers fill and the rest cannot go out in time.
TEST_F(QtSerialLinkTest, WriteGivesUpAfterTheTimeout)
{
    TQtSerialLink link;
    ASSERT_TRUE(link.Open(EightBitsNoParity(EndA()))) << link.ErrorString().toStdString();

    // 4 << 20 is 4 MiB, more than the pseudo-terminal buffers hold, so with nobody reading end B
    // the write cannot finish within 200 ms.
    EXPECT_FALSE(link.Write(std::string(4 << 20, 'x'), 200ms));
    EXPECT_TRUE(link.ErrorString().contains(QStringLiteral("non inviati in tempo"))) << link.ErrorString().toStdString();
}

}  // namespace
}  // namespace pelmora
