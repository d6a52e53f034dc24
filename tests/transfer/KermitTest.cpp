/*
 * Exercises TKermit in three settings. A scripted fake line on a virtual clock covers time-outs,
 * refusals, size limits, a full disk, error packets and stops without real waiting. Real gkermit
 * and C-Kermit processes on socat pseudo-terminal pairs check byte-exact transfers both ways; an
 * optional relay thread alters one byte in flight to force a refusal and a resend. Fixture-based
 * tests drive protocol 32 through the download and upload frames. Helper processes get SIGTERM
 * when the test process dies, and each fixture tears down peer, relay, link and terminals in that
 * order.
 */
#include "transfer/Kermit.h"

#include "platform/AtomicSave.h"
#include "platform/Clock.h"
#include "platform/FakeSerialLink.h"
#include "platform/QtSerialLink.h"
#include "platform/VirtualClock.h"

#include "PtyTransferFixture.h"
#include "support/FullFileSystem.h"
#include "transfer/TransferMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <memory>
#include <random>
#include <string>
#include <thread>

namespace pelmora {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using kermit::EncodePacket;

constexpr auto kGenerous = 5s;  // for things that happen at once; only a fault uses it up

// QProcess needs a QCoreApplication. The static argc and argv must outlive it, and it is created
// once and never deleted.
void EnsureCoreApplication()
{
    static int argc = 1;
    static char name[] = "transfer_kermit_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// A file that cannot be opened reads as "<missing>", not as empty, so the empty-content rows
// cannot pass when no file was written.
std::string ReadAll(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

// True only when the file opened and every byte was written.
bool WriteFile(const QString& fileName, const std::string& bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// Ends a child process by its id: politely first, then for good.
void StopProcess(QProcess& process)
{
    // A process that never started or has already ended gets no signal. Otherwise it gets SIGTERM,
    // then SIGKILL if it has not ended within two seconds.
    const qint64 pid = process.processId();
    if (process.state() == QProcess::NotRunning || pid <= 0)
        return;
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    if (!process.waitForFinished(2000)) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        process.waitForFinished(2000);
    }
}

// Starts a Kermit program in `folder`; with `device`, its standard input and output are that line.
void StartPeerProcess(QProcess& process, const QString& program, const QStringList& arguments, const QString& folder,
                      const QString& device = {})
{
    const QString path = QStandardPaths::findExecutable(program);
    // ASSERT inside this void helper only ends the helper, so callers follow it with
    // HasFatalFailure checks.
    ASSERT_FALSE(path.isEmpty()) << program.toStdString() << " is missing (scripts/install-deps.sh installs it)";
    process.setWorkingDirectory(folder);
    // Without a device the peer reads and writes the null device; C-Kermit opens its line itself
    // through "set line".
    process.setStandardInputFile(device.isEmpty() ? QProcess::nullDevice() : device);
    process.setStandardOutputFile(device.isEmpty() ? QProcess::nullDevice() : device);
    process.setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child before exec: if the test process dies, the peer receives SIGTERM instead
    // of staying alive and holding the terminal.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(path, arguments);
    ASSERT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
}

const QStringList kGKermitOptions = {"-q", "-b", "1"};  // quiet, one-second time-out

// C-Kermit on `line` in binary mode, running `commands` (separated by commas) and quitting.
QStringList CKermitArguments(const QString& line, const QString& commands)
{
    // Every setting and the given commands form one comma-separated command string, followed by
    // "quit" so the program ends by itself once the transfer is over.
    return {"-Y", "-B", "-C",
            "set line " + line +
                ", set carrier-watch off, set speed 115200, set flow none, set transfer mode manual"
                ", set file type binary, set file names literal, set file collision overwrite, set delay 0, " +
                commands + ", quit"};
}

// --- On a scripted line: time-outs, refusals and stops, without waiting ---

class KermitFakeLineTest : public ::testing::Test
{
protected:
    // MaxRetries of 3 keeps the give-up cases short: three refusals or repeats, then an error
    // packet.
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        ASSERT_TRUE(mLink.Open(TSerialSettings{}));
        mKermit.MaxRetries = 3;
    }

    // A peer frame ends with a carriage return as its end-of-line.
    static std::string Frame(int sequence, char type, const std::string& data, int checkType = 1)
    {
        return EncodePacket({sequence, type, data}, checkType) + "\r";
    }

    // Members are built in declaration order, so the clock exists before the link and the engine
    // that take it, and the link exists before the engine.
    QTemporaryDir mFolder;
    TVirtualClock mClock;
    TFakeSerialLink mLink{mClock};
    TKermit mKermit{mLink, mClock};
};

TEST_F(KermitFakeLineTest, ReceiveFromASilentPeerRefusesThenGivesUp)
{
    const QString target = mFolder.filePath("job.txt");
    // Nothing is queued on the fake line, so every read times out on the virtual clock.
    const TKermitResult result = mKermit.Receive(target);
    EXPECT_EQ(result.Outcome, TKermitOutcome::TimedOut);
    const std::string nak = Frame(0, 'N', {});
    // One refusal of packet 0 for each of the three retries.
    EXPECT_EQ(mLink.Written().substr(0, 3 * nak.size()), nak + nak + nak);
    // After the refusals comes an error packet of sequence 0, whose length field is checked
    // exactly.
    EXPECT_EQ(mLink.Written().substr(3 * nak.size(), 4), "\x01" + std::string(1, kermit::ToChar(19)) + " E");
    EXPECT_FALSE(QFileInfo::exists(target));
    // Four packet time-outs elapse: one before each of the three refusals and a last one before
    // giving up. Virtual time advances without real waiting.
    EXPECT_EQ(mClock.Now() - TClock::TimePoint{}, 4 * mKermit.PacketTimeout);
}

TEST_F(KermitFakeLineTest, SendToASilentPeerRepeatsTheSendInitThenGivesUp)
{
    const QString source = mFolder.filePath("source.txt");
    ASSERT_TRUE(WriteFile(source, "data"));
    const TKermitResult result = mKermit.Send(source, "source.txt");
    EXPECT_EQ(result.Outcome, TKermitOutcome::TimedOut);
    // The engine's own Send-Init offer, sent once and repeated for each of the three retries,
    // making four copies.
    const std::string sendInit = Frame(0, 'S', kermit::EncodeSendInit({94, 5, 0, 0, 13, '#', 'Y', 3, '~', 0}));
    std::string expected;
    for (int i = 0; i < 4; ++i)
        expected += sendInit;
    EXPECT_EQ(mLink.Written().substr(0, expected.size()), expected);
    // The error packet is looked for only after the four Send-Inits.
    EXPECT_NE(mLink.Written().find(" E", expected.size()), std::string::npos) << "an error packet ends it";
}

TEST_F(KermitFakeLineTest, FilesLargerThanTheLimitAreNeitherReceivedNorSent)
{
    // Receiving stops once two 8-byte data packets exceed the 10-byte limit. The 11-byte source is
    // refused before sending.
    mKermit.MaxFileSize = 10;
    const QString target = mFolder.filePath("job.txt");
    mLink.PeerSends(Frame(0, 'S', kermit::EncodeSendInit({})) + Frame(1, 'F', "JOB.TXT") + Frame(2, 'D', "12345678") +
                    Frame(3, 'D', "12345678") + Frame(4, 'Z', {}) + Frame(5, 'B', {}));
    TKermitResult result = mKermit.Receive(target);
    EXPECT_EQ(result.Outcome, TKermitOutcome::FileError);
    EXPECT_NE(mLink.Written().find("The file is too large"), std::string::npos) << "the peer is told";
    EXPECT_FALSE(QFileInfo::exists(target));

    const QString source = mFolder.filePath("source.txt");
    ASSERT_TRUE(WriteFile(source, "12345678901"));
    result = mKermit.Send(source, "source.txt");
    EXPECT_EQ(result.Outcome, TKermitOutcome::FileError);
}

// A small file stays in the write buffer until its end: the full disk shows only when it is put in
// place. The peer and the caller learn the system's reason; the old file stays whole.
TEST_F(KermitFakeLineTest, AFullDiskFailsTheReceiveWithTheSystemsReason)
{
    test::TFullFileSystem disk;
    PELMORA_SKIP_WITHOUT_MOUNT(disk);
    const QString target = disk.FilePath("job.txt");
    // The old content is written before the disk is filled, so the check at the end shows the
    // failed receive left it untouched.
    ASSERT_TRUE(SaveFileAtomically(target, "OLD"));
    disk.Fill();
    mLink.PeerSends(Frame(0, 'S', kermit::EncodeSendInit({})) + Frame(1, 'F', "JOB.TXT") + Frame(2, 'D', "12345678") +
                    Frame(3, 'Z', {}) + Frame(4, 'B', {}));
    const TKermitResult result = mKermit.Receive(target);
    EXPECT_EQ(result.Outcome, TKermitOutcome::FileError);
    EXPECT_EQ(result.Reason.toStdString(), "No space left on device");
    EXPECT_NE(mLink.Written().find("No space left on device"), std::string::npos) << "the peer is told";
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("OLD"));
}

TEST_F(KermitFakeLineTest, ErrorPacketsStopsAndMissingFilesFail)
{
    const QString target = mFolder.filePath("job.txt");
    // The error packet arrives one virtual second in; its data text becomes the result's Reason.
    mLink.PeerSends(Frame(0, 'E', "Disk full"), 1s);
    TKermitResult result = mKermit.Receive(target);
    EXPECT_EQ(result.Outcome, TKermitOutcome::PeerError);
    EXPECT_EQ(result.Reason, "Disk full");
    EXPECT_FALSE(QFileInfo::exists(target));

    // With Stop already set, Receive ends as Stopped and still sends an error packet. Stop is
    // cleared again because the same engine runs the next call.
    mKermit.Stop = true;
    result = mKermit.Receive(target);
    EXPECT_EQ(result.Outcome, TKermitOutcome::Stopped);
    EXPECT_NE(mLink.Written().find(" E"), std::string::npos) << "the peer is told";
    EXPECT_FALSE(QFileInfo::exists(target));
    mKermit.Stop = false;

    result = mKermit.Send(mFolder.filePath("absent.txt"), "absent.txt");
    EXPECT_EQ(result.Outcome, TKermitOutcome::FileError);
}

// --- Against real Kermit programs over a pseudo-terminal pair ---

// socat joins two pseudo-terminals; with a relay, two pairs are joined by a thread that may damage
// one byte in flight.
class TPtyPair
{
public:
    // socat creates both ends as symlinks at the given paths. The constructor polls every 10 ms,
    // for up to kGenerous, until both exist. Problem() stays empty on success, and callers assert
    // that.
    TPtyPair(const QString& endA, const QString& endB)
    {
        const QString socat = QStandardPaths::findExecutable("socat");
        if (socat.isEmpty()) {
            mProblem = "socat is missing (scripts/install-deps.sh --tests installs it)";
            return;
        }
        mSocat.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        mSocat.start(socat, {"pty,raw,echo=0,link=" + endA, "pty,raw,echo=0,link=" + endB});
        const auto deadline = Clock::now() + kGenerous;
        while (!(QFileInfo::exists(endA) && QFileInfo::exists(endB)) && Clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        if (!QFileInfo::exists(endA) || !QFileInfo::exists(endB))
            mProblem = "socat made no pseudo-terminals";
    }
    // Ending socat removes both pseudo-terminals.
    ~TPtyPair() { StopProcess(mSocat); }

    const std::string& Problem() const { return mProblem; }

private:
    QProcess mSocat;
    std::string mProblem;
};

// Copies bytes between two pseudo-terminal ends; the `damageAt`-th byte from `damagedSide` is
// altered once. Keeps what each side sent.
class TRelay
{
public:
    // Both ends are opened before the thread starts, so Run sees valid descriptors from its first
    // poll.
    TRelay(const QString& near, const QString& far, int damagedSide, std::size_t damageAt)
        : mDamagedSide(damagedSide), mDamageAt(damageAt)
    {
        mFd[0] = OpenRaw(near);
        mFd[1] = OpenRaw(far);
        mThread = std::thread([this] { Run(); });
    }
    // Joining before closing keeps the thread from reading or writing a closed descriptor.
    ~TRelay()
    {
        Halt();
        for (const int fd : mFd)
            if (fd >= 0)
                ::close(fd);
    }

    // Safe to call twice: joinable() is false after the first join.
    void Halt()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
    }
    bool Damaged() const { return mDamaged; }
    // What our end sent; read it after Halt().
    const std::string& SentByNear() const { return mSent[0]; }

private:
    static int OpenRaw(const QString& path)
    {
        // O_NOCTTY keeps the terminal from becoming the test's controlling terminal, and
        // O_NONBLOCK keeps writes from blocking the relay. A failed open returns -1, which poll
        // skips.
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios modes{};
        if (fd >= 0 && ::tcgetattr(fd, &modes) == 0) {
            ::cfmakeraw(&modes);
            ::tcsetattr(fd, TCSANOW, &modes);
        }
        return fd;
    }

    void Run()
    {
        while (!mStop) {
            pollfd fds[2] = {{mFd[0], POLLIN, 0}, {mFd[1], POLLIN, 0}};
            // The 20 ms poll time-out lets the loop notice mStop that often even when no bytes
            // move.
            if (::poll(fds, 2, 20) <= 0)
                continue;
            for (int side = 0; side < 2; ++side) {
                if (!(fds[side].revents & POLLIN))
                    continue;
                char buffer[512];
                const ssize_t count = ::read(mFd[side], buffer, sizeof buffer);
                for (ssize_t i = 0; i < count; ++i) {
                    // Exactly one byte, the one at index mDamageAt of the damaged side's stream,
                    // is changed to 'x', or to 'y' if it already was 'x', so it always differs.
                    // mSent records the byte as changed.
                    if (side == mDamagedSide && !mDamaged && mSent[side].size() == mDamageAt) {
                        buffer[i] = static_cast<char>(buffer[i] == 'x' ? 'y' : 'x');
                        mDamaged = true;
                    }
                    mSent[side].push_back(buffer[i]);
                }
                // Writes until the whole read has passed on. A non-blocking write that takes
                // nothing is retried after 1 ms, and a halt abandons the rest.
                for (ssize_t done = 0; count > 0 && done < count && !mStop;) {
                    const ssize_t written = ::write(mFd[1 - side], buffer + done, static_cast<size_t>(count - done));
                    if (written > 0)
                        done += written;
                    else
                        std::this_thread::sleep_for(1ms);
                }
            }
        }
    }

    int mFd[2] = {-1, -1};
    int mDamagedSide;
    std::size_t mDamageAt;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mDamaged{false};
    // Written only by the relay thread; reading it is only sound once Halt has joined that thread.
    std::string mSent[2];
    std::thread mThread;
};

enum class TPeer { GKermit, CKermit };
enum class TDirection { PeerSends, PeerReceives };

// BlockCheck, PacketLength and Extra reach only C-Kermit, through the settings string; gkermit
// rows use the defaults unchanged. AskEighthBit sets our side's request for both peers.
struct TPeerCase
{
    const char* Name;
    TPeer Peer;
    TDirection Direction;
    std::string Content;
    int BlockCheck = 3;     // C-Kermit's setting
    int PacketLength = 90;  // C-Kermit's send packet length
    QString Extra = {};     // further C-Kermit settings
    bool AskEighthBit = false;  // our side asks for eighth-bit prefixing
};

void PrintTo(const TPeerCase& row, std::ostream* out) { *out << row.Name; }

// Seeded, so every run transfers the same 100 KiB pattern and a failure can be reproduced.
std::string RandomBytes(std::size_t count)
{
    std::mt19937 random(2026);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

const std::string kText = "P1 1000.000 2000.000 100.000\r\nP2 1010.500 2003.250 99.875\r\n# end\r\n";
const std::string kRandom = RandomBytes(100 * 1024);
// Long runs, including runs of the prefix characters, for the repeat counts.
const std::string kRuns = std::string(5000, '\0') + "abc" + std::string(3000, '~') + std::string(200, '#') +
                          std::string(300, '&') + std::string(1000, '\xFF') + "z";
// With space parity C-Kermit cannot carry the eighth bit and has to ask for eighth-bit prefixing,
// so these rows test that path from the peer's side.
const QString kSpaceParity = QStringLiteral("set parity space, ");

class KermitPeerFixture
{
protected:
    // Without a relay, one pair joins our end straight to the peer's end. With one, our end pairs
    // with relay-near and relay-far pairs with the peer's end, and TRelay copies between
    // relay-near and relay-far. damagedSide 0 damages bytes we send and 1 damages bytes the peer
    // sends. Separate "peer" and "ours" folders keep each side's files apart.
    void StartPeers(bool withRelay, int damagedSide = 0, std::size_t damageAt = 0)
    {
        EnsureCoreApplication();
        ASSERT_TRUE(mFolder.isValid());
        ASSERT_TRUE(QDir(mFolder.path()).mkpath("peer"));
        ASSERT_TRUE(QDir(mFolder.path()).mkpath("ours"));
        const QString ours = mFolder.filePath("our-end");
        mPeerEnd = mFolder.filePath("peer-end");
        if (withRelay) {
            mPairs.emplace_back(std::make_unique<TPtyPair>(ours, mFolder.filePath("relay-near")));
            mPairs.emplace_back(std::make_unique<TPtyPair>(mFolder.filePath("relay-far"), mPeerEnd));
        } else {
            mPairs.emplace_back(std::make_unique<TPtyPair>(ours, mPeerEnd));
        }
        for (const auto& pair : mPairs)
            ASSERT_EQ(pair->Problem(), "");
        if (withRelay)
            mRelay = std::make_unique<TRelay>(mFolder.filePath("relay-near"), mFolder.filePath("relay-far"),
                                              damagedSide, damageAt);
        TSerialSettings settings;
        settings.Device = ours;
        settings.Baud = 115200;
        settings.Parity = TSerialParity::None;
        settings.DataBits = 8;
        ASSERT_TRUE(mLink.Open(settings)) << mLink.ErrorString().toStdString();
        // One second matches the one-second time-out given to gkermit.
        mKermit.PacketTimeout = 1s;
    }

    void StartGKermit(const QStringList& arguments)
    {
        StartPeerProcess(mPeer, "gkermit", kGKermitOptions + arguments, mFolder.filePath("peer"), mPeerEnd);
    }

    void StartCKermit(const QString& commands)
    {
        StartPeerProcess(mPeer, "kermit", CKermitArguments(mPeerEnd, commands), mFolder.filePath("peer"));
    }

    // The peer's exit code, -1 when it had to be killed.
    int WaitForPeer()
    {
        // Ten seconds, then the peer is killed; a kill or a crash both report -1.
        if (!mPeer.waitForFinished(10000)) {
            StopProcess(mPeer);
            return -1;
        }
        return mPeer.exitStatus() == QProcess::NormalExit ? mPeer.exitCode() : -1;
    }

    // The peer goes first, then the relay is joined and closed, then our link, and the socat pairs
    // last, so no process is left holding a removed terminal.
    void Finish()
    {
        StopProcess(mPeer);
        mRelay.reset();
        mLink.Close();
        mPairs.clear();
    }

    QString PeerFile(const QString& name) const { return mFolder.filePath("peer/" + name); }
    QString OurFile(const QString& name) const { return mFolder.filePath("ours/" + name); }

    QTemporaryDir mFolder;
    std::vector<std::unique_ptr<TPtyPair>> mPairs;
    std::unique_ptr<TRelay> mRelay;
    QString mPeerEnd;
    QProcess mPeer;
    TQtSerialLink mLink;
    TKermit mKermit{mLink, SystemClock()};
};

class KermitPeerTest : public KermitPeerFixture, public ::testing::TestWithParam<TPeerCase>
{
protected:
    void TearDown() override { Finish(); }
};

TEST_P(KermitPeerTest, TransfersTheFile)
{
    const TPeerCase& row = GetParam();
    StartPeers(false);
    if (HasFatalFailure())
        return;
    // Built for every row but used only when C-Kermit is the peer.
    const QString settings = QStringLiteral("set block-check %1, set send packet-length %2, ")
                                 .arg(row.BlockCheck)
                                 .arg(row.PacketLength) +
                             row.Extra;
    mKermit.AskEighthBitPrefix = row.AskEighthBit;
    if (row.Direction == TDirection::PeerSends) {
        ASSERT_TRUE(WriteFile(PeerFile("announced.bin"), row.Content));
        if (row.Peer == TPeer::GKermit)
            StartGKermit({"-i", "-s", "announced.bin"});
        else
            StartCKermit(settings + "send announced.bin");
        ASSERT_FALSE(HasFatalFailure());
        const TKermitResult result = mKermit.Receive(OurFile("chosen.dat"));
        EXPECT_TRUE(result.Succeeded()) << result.Reason.toStdString();
        EXPECT_EQ(WaitForPeer(), 0);
        // The peer announces "announced.bin", but the file must land under the name we chose, and
        // the announced name must not appear in our folder.
        EXPECT_TRUE(ReadAll(OurFile("chosen.dat")) == row.Content) << "the received file differs";
        EXPECT_FALSE(QFileInfo::exists(OurFile("announced.bin")));
    } else {
        ASSERT_TRUE(WriteFile(OurFile("source.tmp"), row.Content));
        if (row.Peer == TPeer::GKermit)
            StartGKermit({"-i", "-r"});
        else
            StartCKermit(settings + "receive");
        ASSERT_FALSE(HasFatalFailure());
        // Here we announce "announced.dat", and the peer must store the file under that name.
        const TKermitResult result = mKermit.Send(OurFile("source.tmp"), "announced.dat");
        EXPECT_TRUE(result.Succeeded()) << result.Reason.toStdString();
        EXPECT_EQ(WaitForPeer(), 0);
        EXPECT_TRUE(ReadAll(PeerFile("announced.dat")) == row.Content) << "the peer's file differs";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KermitPeerTest,
    ::testing::Values(
        TPeerCase{"gkermit_sends_empty", TPeer::GKermit, TDirection::PeerSends, ""},
        TPeerCase{"gkermit_sends_one_byte", TPeer::GKermit, TDirection::PeerSends, "\x01"},
        TPeerCase{"gkermit_sends_random", TPeer::GKermit, TDirection::PeerSends, kRandom},
        TPeerCase{"gkermit_sends_text", TPeer::GKermit, TDirection::PeerSends, kText},
        TPeerCase{"gkermit_receives_empty", TPeer::GKermit, TDirection::PeerReceives, ""},
        TPeerCase{"gkermit_receives_one_byte", TPeer::GKermit, TDirection::PeerReceives, "\xFF"},
        TPeerCase{"gkermit_receives_random", TPeer::GKermit, TDirection::PeerReceives, kRandom},
        TPeerCase{"gkermit_receives_text", TPeer::GKermit, TDirection::PeerReceives, kText},
        TPeerCase{"ckermit_sends_random_check1_short", TPeer::CKermit, TDirection::PeerSends, kRandom, 1, 40},
        TPeerCase{"ckermit_sends_random_check2", TPeer::CKermit, TDirection::PeerSends, kRandom, 2, 90},
        TPeerCase{"ckermit_sends_text_check3_short", TPeer::CKermit, TDirection::PeerSends, kText, 3, 40},
        TPeerCase{"ckermit_sends_empty", TPeer::CKermit, TDirection::PeerSends, "", 3, 90},
        TPeerCase{"ckermit_receives_random_check1_short", TPeer::CKermit, TDirection::PeerReceives, kRandom, 1, 40},
        TPeerCase{"ckermit_receives_random_check2", TPeer::CKermit, TDirection::PeerReceives, kRandom, 2, 90},
        TPeerCase{"ckermit_receives_one_byte_check3", TPeer::CKermit, TDirection::PeerReceives, "A", 3, 40},
        TPeerCase{"gkermit_sends_runs", TPeer::GKermit, TDirection::PeerSends, kRuns},
        TPeerCase{"gkermit_receives_runs_eighth_bit_prefixed", TPeer::GKermit, TDirection::PeerReceives, kRuns,
                  3, 90, {}, true},
        TPeerCase{"ckermit_sends_runs", TPeer::CKermit, TDirection::PeerSends, kRuns, 2, 60},
        TPeerCase{"ckermit_receives_runs", TPeer::CKermit, TDirection::PeerReceives, kRuns, 1, 60},
        TPeerCase{"ckermit_sends_eighth_bit_prefixed", TPeer::CKermit, TDirection::PeerSends, kRandom, 3, 90,
                  kSpaceParity},
        TPeerCase{"ckermit_receives_eighth_bit_prefixed", TPeer::CKermit, TDirection::PeerReceives, kRuns, 3, 90,
                  kSpaceParity}),
    [](const auto& info) { return std::string(info.param.Name); });

class KermitFaultTest : public KermitPeerFixture, public ::testing::Test
{
protected:
    void TearDown() override { Finish(); }
};

// Counts the refusals of data packets our side sent (SOH, LEN, SEQ, "N" with a sequence past the file
// header), leaving out the refusals of a peer slow to start.
int DataRefusals(const std::string& sent)
{
    int count = 0;
    // sent[i + 2] is the SEQ byte. Sequences 0 and 1 are the Send-Init and the file header, which
    // are refused while the peer is still starting up. Each match adds 1 as a bool.
    for (std::size_t i = 0; i + 3 < sent.size(); ++i)
        count += sent[i] == kermit::kMark && sent[i + 3] == 'N' && kermit::UnChar(sent[i + 2]) > 1;
    return count;
}

TEST_F(KermitFaultTest, ADamagedPacketFromThePeerIsRefusedAndResent)
{
    // Side 1 damages the peer's output at its 2000th byte, well inside the 8000-byte file's data
    // packets, so our end must refuse exactly one packet.
    StartPeers(true, 1, 2000);
    if (HasFatalFailure())
        return;
    const std::string content = RandomBytes(8000);
    ASSERT_TRUE(WriteFile(PeerFile("announced.bin"), content));
    StartGKermit({"-i", "-s", "announced.bin"});
    ASSERT_FALSE(HasFatalFailure());
    const TKermitResult result = mKermit.Receive(OurFile("chosen.dat"));
    EXPECT_TRUE(result.Succeeded()) << result.Reason.toStdString();
    EXPECT_EQ(WaitForPeer(), 0);
    EXPECT_TRUE(ReadAll(OurFile("chosen.dat")) == content);
    // Halt joins the relay thread so SentByNear can be read.
    mRelay->Halt();
    EXPECT_TRUE(mRelay->Damaged());
    EXPECT_EQ(DataRefusals(mRelay->SentByNear()), 1) << "the damaged packet is refused once";
}

TEST_F(KermitFaultTest, ADamagedPacketToThePeerIsSentAgain)
{
    // Side 0 damages our own output; a byte-exact file at the peer shows the refused packet was
    // sent again.
    StartPeers(true, 0, 2000);
    if (HasFatalFailure())
        return;
    const std::string content = RandomBytes(8000);
    ASSERT_TRUE(WriteFile(OurFile("source.tmp"), content));
    StartGKermit({"-i", "-r"});
    ASSERT_FALSE(HasFatalFailure());
    const TKermitResult result = mKermit.Send(OurFile("source.tmp"), "announced.dat");
    EXPECT_TRUE(result.Succeeded()) << result.Reason.toStdString();
    EXPECT_EQ(WaitForPeer(), 0);
    EXPECT_TRUE(ReadAll(PeerFile("announced.dat")) == content);
    EXPECT_TRUE(mRelay->Damaged());
}

TEST_F(KermitFaultTest, ASecondFileInTheBatchIsRefused)
{
    StartPeers(false);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(WriteFile(PeerFile("first.bin"), "first"));
    ASSERT_TRUE(WriteFile(PeerFile("second.bin"), "second"));
    StartCKermit("msend first.bin second.bin");
    ASSERT_FALSE(HasFatalFailure());
    // The first file is kept and the second refused, which ends the receive as a protocol error.
    const TKermitResult result = mKermit.Receive(OurFile("chosen.dat"));
    EXPECT_EQ(result.Outcome, TKermitOutcome::ProtocolError) << result.Reason.toStdString();
    const int peerExit = WaitForPeer();
    EXPECT_NE(peerExit, -1) << "the sender ends by itself";
    EXPECT_NE(peerExit, 0) << "the sender learns of the refusal";
    EXPECT_EQ(ReadAll(OurFile("chosen.dat")), "first");
}

TEST_F(KermitFaultTest, StopEndsATransferInTheMiddleAndTellsThePeer)
{
    StartPeers(false);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(WriteFile(PeerFile("announced.bin"), kRandom));
    StartGKermit({"-i", "-s", "announced.bin"});
    ASSERT_FALSE(HasFatalFailure());
    int packets = 0;
    // Called per packet; at the twentieth it sets Stop, which the engine sees while the data is
    // still arriving.
    mKermit.OnPacket = [&] {
        if (++packets == 20)
            mKermit.Stop = true;
    };
    const TKermitResult result = mKermit.Receive(OurFile("chosen.dat"));
    EXPECT_EQ(result.Outcome, TKermitOutcome::Stopped);
    const int peerExit = WaitForPeer();
    EXPECT_NE(peerExit, -1) << "the sender ends by itself";
    EXPECT_NE(peerExit, 0) << "the sender learns of the stop";
    EXPECT_FALSE(QFileInfo::exists(OurFile("chosen.dat"))) << "no partial file is left";
}

// --- Protocol 32 through the download frame ---

class KermitDownloadTest : public test::PtyTransferFixture
{
protected:
    // The peer is ended before the base fixture tears down the instrument line it uses.
    ~KermitDownloadTest() override { StopProcess(mPeer); }

    QProcess mPeer;
};

TEST_F(KermitDownloadTest, TheJobLandsUnderTheChosenNameAndARefusalFails)
{
    const QString peerFolder = mFolder.FilePath("peer");
    ASSERT_TRUE(QDir().mkpath(peerFolder));
    ASSERT_TRUE(WriteFile(peerFolder + "/JOB1.RAW", kRuns));
    // gkermit talks over the instrument end as its standard input and output.
    StartPeerProcess(mPeer, "gkermit", kGKermitOptions + QStringList{"-i", "-s", "JOB1.RAW"}, peerFolder,
                     mInstrument.InstrumentEnd());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Download(32, 0, TargetJob()));
    EXPECT_TRUE(TargetBytes() == kRuns) << "the received job differs";
    EXPECT_TRUE(mNotices.Notices().empty()) << (mNotices.Notices().empty() ? "" : mNotices.Notices().front().text.toStdString());
    EXPECT_TRUE(mPeer.waitForFinished(5000));

    ASSERT_TRUE(WriteFile(peerFolder + "/JOB2.RAW", "second"));
    // A two-file batch on the same line: a download that takes one job must fail, with the Italian
    // reason among the notices.
    StartPeerProcess(mPeer, "kermit", CKermitArguments(mInstrument.InstrumentEnd(), "msend JOB1.RAW JOB2.RAW"),
                     peerFolder);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Download(32, 0, TargetJob()));
    EXPECT_TRUE(Shown(kTextInterrupted)) << "the download ends as interrupted";
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("lo strumento ha inviato più di un file"))) << mNotices.AllTexts();
}

// --- Protocol 32 through the upload frame ---

class KermitUploadTest : public test::PtyTransferFixture
{
protected:
    ~KermitUploadTest() override { StopProcess(mPeer); }

    // Writes the bytes to a file in the fixture folder and uploads it to a protocol 32 recorder.
    // The peer stores it under the same file name, which the tests read back.
    bool Upload(const std::string& bytes)
    {
        TUploadJob job;
        job.FileName = mFolder.Write("GSI4kT9qz.tmp", QByteArray::fromStdString(bytes));
        return mReg->Upload(Recorder(32), job);
    }

    QProcess mPeer;
};

TEST_F(KermitUploadTest, TheFileLandsByteExactAtGKermitAndCKermit)
{
    const QString peerFolder = mFolder.FilePath("peer");
    ASSERT_TRUE(QDir().mkpath(peerFolder));
    const std::string job = kText + kRuns + kRandom;

    StartPeerProcess(mPeer, "gkermit", kGKermitOptions + QStringList{"-i", "-r"}, peerFolder,
                     mInstrument.InstrumentEnd());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Upload(job));
    EXPECT_TRUE(mPeer.waitForFinished(5000));
    EXPECT_TRUE(ReadAll(peerFolder + "/GSI4kT9qz.tmp") == job) << "gkermit's file differs";
    // Removed so the C-Kermit check reads only the file C-Kermit wrote.
    ASSERT_TRUE(QFile::remove(peerFolder + "/GSI4kT9qz.tmp"));

    StartPeerProcess(mPeer, "kermit", CKermitArguments(mInstrument.InstrumentEnd(), "set block-check 2, receive"),
                     peerFolder);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Upload(kText));
    EXPECT_TRUE(mPeer.waitForFinished(5000));
    EXPECT_TRUE(ReadAll(peerFolder + "/GSI4kT9qz.tmp") == kText) << "C-Kermit's file differs";
    EXPECT_TRUE(mNotices.Notices().empty()) << (mNotices.Notices().empty() ? "" : mNotices.Notices().front().text.toStdString());
}

TEST_F(KermitUploadTest, APeerThatIsNotThereEndsTheUploadAsInterrupted)
{
    // No peer process is started, so nothing answers on the line.
    EXPECT_FALSE(Upload(kText));
    EXPECT_TRUE(Shown(kTextUploadInterrupted));
    // Why, in Italian.
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Trasferimento Kermit non riuscito: lo strumento non risponde")))
        << mNotices.AllTexts();
    // The notices must not contain the engine's English word "retries".
    EXPECT_FALSE(mNotices.AnyContains(QStringLiteral("retries")));
}

}  // namespace
}  // namespace pelmora
