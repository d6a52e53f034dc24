/*
 * Sets up, once per process, what the transfer fuzz targets need. It opens the build's message
 * file and points the application context at it and at a settings area. It reads the recorder and
 * data-format tables into id and code pairs, so input bytes can choose a configuration. TFuzzLine
 * builds this stage before it makes each input's engine.
 */
#include "FuzzTransfer.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/MessageTables.h"
#include "model/OvxFiles.h"

#include <cstdlib>

namespace pelmora::fuzz {
namespace {

// The message file the build puts beside the programs.
TOvxFiles& ProgramMessages()
{
    static TOvxFiles* messages = [] {
        auto* file = new TOvxFiles;
        // Any open result other than kOvxReady ends the process, because without the tables there
        // is nothing to choose from.
        if (file->Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")) != kOvxReady)
            std::abort();  // no build message file: nothing to fuzz against
        return file;
    }();
    return *messages;
}

}  // namespace

TFuzzTransfer& TFuzzTransfer::Get()
{
    static TFuzzTransfer* transfer = new TFuzzTransfer;  // left for the process's end, as App() refers to it
    return *transfer;
}

TFuzzTransfer::TFuzzTransfer()
{
    QuietNotices();
    ::setenv("PELMORA_DATA_DIR", TFuzzFolder::Get().Path().toLocal8Bit().constData(), 1);
    App().CaddArea = new TCaddArea(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora"));
    App().OvxFiles = &ProgramMessages();
    // Columns 1-3 hold the id and columns 41-42 the code, which defaults to 0. Lines with no id in
    // columns 1-3 are skipped.
    for (const std::string& line : ProgramMessages().ReadGroup(kGroupRecorders))
        if (const auto id = ColumnNumber(line, 1, 3))
            mRecorders.push_back({*id, ColumnNumber(line, 41, 42).value_or(0)});
    for (const std::string& line : ProgramMessages().ReadGroup(kGroupDataFormats))
        if (const auto id = ColumnNumber(line, 1, 3))
            mFormats.push_back({*id, ColumnNumber(line, 41, 42).value_or(0)});
    // Both tables being non-empty keeps the modulo in Recorder and ProtocolOf from dividing by
    // zero.
    if (mRecorders.empty() || mFormats.empty())
        std::abort();
}

TRecorderRec TFuzzTransfer::Recorder(std::uint8_t recorderChoice, std::uint8_t formatChoice) const
{
    TRecorderRec recorder;
    recorder.RecorderId = mRecorders[recorderChoice % mRecorders.size()].Id;
    recorder.FormatId = mFormats[formatChoice % mFormats.size()].Id;
    return recorder;
}

int TFuzzTransfer::ProtocolOf(std::uint8_t recorderChoice) const
{
    return mRecorders[recorderChoice % mRecorders.size()].Code;
}

TRecorderRec TFuzzTransfer::RecorderOf(int protocol, int formatType) const
{
    TRecorderRec recorder;
    // This keeps the first line that matches. A match whose id is 0 still counts as unset, and
    // with no match the field keeps its default.
    for (const TTableLine& line : mRecorders)
        if (line.Code == protocol && recorder.RecorderId == 0)
            recorder.RecorderId = line.Id;
    for (const TTableLine& line : mFormats)
        if (line.Code == formatType && recorder.FormatId == 0)
            recorder.FormatId = line.Id;
    return recorder;
}

TFuzzLine::TFuzzLine(std::vector<std::string_view> chunks)
    : mPeer(std::move(chunks))
{
    // Builds the stage before the engine, so the application context is in place when the engine
    // is made.
    TFuzzTransfer::Get();
    // The peer is driven before the engine exists, so its first chunk is already on the line.
    mPeer.Drive(mLine);
    mReg = std::make_unique<TzrReg>(mLine, mClock);
}

}  // namespace pelmora::fuzz
