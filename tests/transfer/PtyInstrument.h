#pragma once

// An instrument at the far end of a real serial line: socat joins two pseudo-terminals, the engine
// opens one end (EngineEnd()) and the instrument plays a script of literal bytes on the other, on a
// thread of its own, through its own TQtSerialLink.
//
// socat is started with fork and exec, not QProcess: Qt starts its children with vfork semantics,
// and a child that runs in the parent's memory until its exec leaves ThreadSanitizer's record of the
// starting thread damaged, so that later locks of that thread no longer order its writes (a false
// race report in every test that starts a station before a transfer).

#include "platform/QtSerialLink.h"

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace pelmora::test {

struct TInstrumentStep
{
    enum class TKind { Expect, Send, SendWithoutListening, Pause, StaySilent, Record, SendRecorded };

    TKind Kind = TKind::StaySilent;
    std::string Bytes;                    // Expect, Send(WithoutListening); Record: the bytes that end the recording
    std::chrono::milliseconds Duration{};  // Expect, Record: how long to wait for the bytes; Pause: how long
};

// The engine must write exactly these bytes next, within `timeout`.
TInstrumentStep Expect(std::string bytes, std::chrono::milliseconds timeout = std::chrono::seconds(5));
TInstrumentStep Send(std::string bytes);
// Sends the bytes a piece at a time, throwing away whatever the engine writes meanwhile and until it
// falls quiet: an instrument that talks without listening to the answers.
TInstrumentStep SendWithoutListening(std::string bytes);
TInstrumentStep PauseFor(std::chrono::milliseconds duration);
// Sends and answers nothing more; the line stays open until Finish().
TInstrumentStep StaySilent();
// Keeps whatever the engine writes until `end` has come (kept too): an instrument storing a job.
TInstrumentStep RecordUntil(std::string end, std::chrono::milliseconds timeout = std::chrono::seconds(60));
// Sends back what the last RecordUntil kept: the instrument sending the job it stored.
TInstrumentStep SendRecorded();

class TPtyInstrument
{
public:
    // Starts socat and waits for both ends; Problem() says why when they did not appear.
    TPtyInstrument();
    // Finishes the script and stops socat by its process id.
    ~TPtyInstrument();
    TPtyInstrument(const TPtyInstrument&) = delete;
    TPtyInstrument& operator=(const TPtyInstrument&) = delete;

    bool Ready() const { return mProblem.empty(); }
    const std::string& Problem() const { return mProblem; }
    QString EngineEnd() const { return mFolder.filePath(QStringLiteral("engine")); }
    QString InstrumentEnd() const { return mFolder.filePath(QStringLiteral("instrument")); }

    // Opens the instrument end and plays the script on the instrument's thread. A mismatch or a missing
    // answer is recorded and the instrument falls silent.
    void Play(std::vector<TInstrumentStep> script);
    // Ends the script, takes what the engine wrote beyond it and returns every failure, one a line
    // ("" when the engine kept to the script).
    std::string Finish();
    // What the last RecordUntil kept; read it after Finish().
    const std::string& Recorded() const { return mRecorded; }

private:
    void Run(const std::vector<TInstrumentStep>& script);
    bool PlayStep(TQtSerialLink& link, std::size_t index, const TInstrumentStep& step);
    bool Receive(TQtSerialLink& link, std::size_t index, const TInstrumentStep& step);
    bool Record(TQtSerialLink& link, std::size_t index, const TInstrumentStep& step);
    bool Write(TQtSerialLink& link, std::size_t index, const std::string& bytes);
    bool WriteWithoutListening(TQtSerialLink& link, std::size_t index, const std::string& bytes);
    void WaitWhilePlaying(std::chrono::milliseconds duration);
    void CollectLeftovers(TQtSerialLink& link);
    void AddFailure(const std::string& failure);
    void StartSocat(const QString& socat);
    void StopSocat();
    QString SocatLog() const { return mFolder.filePath(QStringLiteral("socat.log")); }

    QTemporaryDir mFolder;
    pid_t mSocat = -1;
    std::string mProblem;
    std::thread mThread;
    std::atomic<bool> mFinishing{false};
    std::mutex mFailuresLock;
    std::vector<std::string> mFailures;
    std::string mRecorded;  // written by the instrument's thread only while it plays
};

}  // namespace pelmora::test
