#include "PtyInstrument.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace pelmora::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kStartLimit = 5s;       // for socat to make its pseudo-terminals
constexpr auto kStopLimit = 5s;        // for socat to end once asked
constexpr auto kWriteLimit = 60s;      // for the instrument's bytes to leave (a megabyte to a slow reader)
constexpr auto kSlice = 20ms;          // how often a waiting instrument looks whether it must finish
constexpr auto kLeftoverGrace = 250ms;  // for the engine's last bytes to cross socat, also on a busy machine

// The bytes in quotes, control bytes and bytes above 126 as \xNN.
std::string Shown(const std::string& bytes)
{
    std::string text = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127 && c != '\\' && c != '"') {
            text += c;
            continue;
        }
        const char* const hex = "0123456789ABCDEF";
        text += "\\x";
        text += hex[byte >> 4];
        text += hex[byte & 15];
    }
    return text + "\"";
}

}  // namespace

TInstrumentStep Expect(std::string bytes, std::chrono::milliseconds timeout)
{
    return {TInstrumentStep::TKind::Expect, std::move(bytes), timeout};
}

TInstrumentStep Send(std::string bytes)
{
    return {TInstrumentStep::TKind::Send, std::move(bytes), {}};
}

TInstrumentStep SendWithoutListening(std::string bytes)
{
    return {TInstrumentStep::TKind::SendWithoutListening, std::move(bytes), {}};
}

TInstrumentStep PauseFor(std::chrono::milliseconds duration)
{
    return {TInstrumentStep::TKind::Pause, {}, duration};
}

TInstrumentStep StaySilent()
{
    return {TInstrumentStep::TKind::StaySilent, {}, {}};
}

TInstrumentStep RecordUntil(std::string end, std::chrono::milliseconds timeout)
{
    return {TInstrumentStep::TKind::Record, std::move(end), timeout};
}

TInstrumentStep SendRecorded()
{
    return {TInstrumentStep::TKind::SendRecorded, {}, {}};
}

TPtyInstrument::TPtyInstrument()
{
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty()) {
        mProblem = "socat is missing; the pseudo-terminal tests need it (scripts/install-deps.sh --tests)";
        return;
    }
    if (!mFolder.isValid()) {
        mProblem = "no temporary folder for the pseudo-terminal links";
        return;
    }
    StartSocat(socat);
    if (mSocat <= 0)
        return;
    const auto deadline = Clock::now() + kStartLimit;
    while (!(QFileInfo::exists(EngineEnd()) && QFileInfo::exists(InstrumentEnd())) && Clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    if (!QFileInfo::exists(EngineEnd()) || !QFileInfo::exists(InstrumentEnd())) {
        QFile log(SocatLog());
        log.open(QIODevice::ReadOnly);
        mProblem = "socat made no pseudo-terminals: " + log.readAll().toStdString();
    }
}

TPtyInstrument::~TPtyInstrument()
{
    Finish();
    StopSocat();
}

// Its messages go to a log in the folder; a test program that aborts takes socat with it. Between fork
// and exec the child only makes system calls.
void TPtyInstrument::StartSocat(const QString& socat)
{
    const std::vector<std::string> arguments{
        socat.toStdString(), "-d", "-d", ("pty,raw,echo=0,link=" + EngineEnd()).toStdString(),
        ("pty,raw,echo=0,link=" + InstrumentEnd()).toStdString()};
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string log = SocatLog().toStdString();
    const pid_t parent = ::getpid();

    mSocat = ::fork();
    if (mSocat == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (output >= 0) {
            ::dup2(output, STDOUT_FILENO);
            ::dup2(output, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (mSocat < 0)
        mProblem = std::string("socat did not start: ") + std::strerror(errno);
}

void TPtyInstrument::StopSocat()
{
    if (mSocat <= 0)
        return;
    ::kill(mSocat, SIGTERM);
    const auto deadline = Clock::now() + kStopLimit;
    int status = 0;
    while (::waitpid(mSocat, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            ::kill(mSocat, SIGKILL);
            ::waitpid(mSocat, &status, 0);
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    mSocat = -1;
}

void TPtyInstrument::Play(std::vector<TInstrumentStep> script)
{
    Finish();
    mFinishing = false;
    mFailures.clear();
    mThread = std::thread([this, script = std::move(script)] { Run(script); });
}

std::string TPtyInstrument::Finish()
{
    mFinishing = true;
    if (mThread.joinable())
        mThread.join();
    std::lock_guard lock(mFailuresLock);
    std::string report;
    for (const std::string& failure : mFailures)
        report += failure + "\n";
    return report;
}

// The line lives on the instrument's thread from the first step to the end of Finish(), so the
// engine's end never sees the far end go away.
void TPtyInstrument::Run(const std::vector<TInstrumentStep>& script)
{
    // The serial port's notifiers want an event dispatcher on their thread; making an event loop
    // gives this thread one (it is never run: the line is used in blocking style).
    const QEventLoop dispatcherOwner;
    TQtSerialLink link;
    TSerialSettings settings;
    settings.Device = InstrumentEnd();
    if (!link.Open(settings)) {
        AddFailure("the instrument end does not open: " + link.ErrorString().toStdString());
        return;
    }
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (!PlayStep(link, i, script[i]))
            break;
    }
    while (!mFinishing)
        std::this_thread::sleep_for(kSlice);
    CollectLeftovers(link);
}

bool TPtyInstrument::PlayStep(TQtSerialLink& link, std::size_t index, const TInstrumentStep& step)
{
    switch (step.Kind) {
    case TInstrumentStep::TKind::Expect:
        return Receive(link, index, step);
    case TInstrumentStep::TKind::Send:
        return Write(link, index, step.Bytes);
    case TInstrumentStep::TKind::SendWithoutListening:
        return WriteWithoutListening(link, index, step.Bytes);
    case TInstrumentStep::TKind::Record:
        return Record(link, index, step);
    case TInstrumentStep::TKind::SendRecorded:
        return Write(link, index, mRecorded);
    case TInstrumentStep::TKind::Pause:
        WaitWhilePlaying(step.Duration);
        return true;
    case TInstrumentStep::TKind::StaySilent:
        break;
    }
    return false;
}

// Takes the expected number of bytes as they come; the first one that differs, the time running out or
// an engine that has finished and sends no more is a failure.
bool TPtyInstrument::Receive(TQtSerialLink& link, std::size_t index, const TInstrumentStep& step)
{
    const auto deadline = Clock::now() + step.Duration;
    auto lastByte = Clock::now();
    std::string received;
    while (received.size() < step.Bytes.size()) {
        std::uint8_t byte = 0;
        if (link.WaitForByte(kSlice) == TLinkWait::ByteReady && link.ReadByte(byte)) {
            received.push_back(static_cast<char>(byte));
            lastByte = Clock::now();
            if (step.Bytes.compare(0, received.size(), received) != 0)
                break;
            continue;
        }
        const auto now = Clock::now();
        if (now >= deadline || (mFinishing && now - lastByte >= kLeftoverGrace))
            break;
    }
    if (received == step.Bytes)
        return true;
    AddFailure("step " + std::to_string(index) + ": expected " + Shown(step.Bytes) + " from the engine, got " +
               Shown(received) + (received.size() < step.Bytes.size() ? " before it stopped writing" : ""));
    return false;
}

bool TPtyInstrument::Write(TQtSerialLink& link, std::size_t index, const std::string& bytes)
{
    if (link.Write(bytes, kWriteLimit))
        return true;
    AddFailure("step " + std::to_string(index) + ": sending failed: " + link.ErrorString().toStdString());
    return false;
}

// Small pieces, so that the engine's answers to one piece never fill the line while the instrument
// writes the next.
bool TPtyInstrument::WriteWithoutListening(TQtSerialLink& link, std::size_t index, const std::string& bytes)
{
    constexpr std::size_t kPiece = 256;
    std::uint8_t answer = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        if (!Write(link, index, bytes.substr(at, kPiece)))
            return false;
        while (link.ByteReady() && link.ReadByte(answer)) {
        }
    }
    while (link.WaitForByte(kLeftoverGrace) == TLinkWait::ByteReady && link.ReadByte(answer)) {
    }
    return true;
}

bool TPtyInstrument::Record(TQtSerialLink& link, std::size_t index, const TInstrumentStep& step)
{
    const auto deadline = Clock::now() + step.Duration;
    mRecorded.clear();
    while (!mRecorded.ends_with(step.Bytes)) {
        std::uint8_t byte = 0;
        if (link.WaitForByte(kSlice) == TLinkWait::ByteReady && link.ReadByte(byte)) {
            mRecorded.push_back(static_cast<char>(byte));
            continue;
        }
        if (Clock::now() >= deadline || mFinishing) {
            AddFailure("step " + std::to_string(index) + ": the engine did not end with " + Shown(step.Bytes) +
                       "; it wrote " + Shown(mRecorded));
            return false;
        }
    }
    return true;
}

void TPtyInstrument::WaitWhilePlaying(std::chrono::milliseconds duration)
{
    const auto deadline = Clock::now() + duration;
    while (!mFinishing && Clock::now() < deadline)
        std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(kSlice, duration));
}

void TPtyInstrument::CollectLeftovers(TQtSerialLink& link)
{
    std::string leftovers;
    std::uint8_t byte = 0;
    while (link.WaitForByte(kLeftoverGrace) == TLinkWait::ByteReady && link.ReadByte(byte))
        leftovers.push_back(static_cast<char>(byte));
    if (!leftovers.empty())
        AddFailure("the engine wrote beyond the script: " + Shown(leftovers));
}

void TPtyInstrument::AddFailure(const std::string& failure)
{
    std::lock_guard lock(mFailuresLock);
    mFailures.push_back(failure);
}

}  // namespace pelmora::test
