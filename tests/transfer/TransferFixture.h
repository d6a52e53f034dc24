#pragma once

// The common stage of the transfer engine tests: a message file with recorder lines for every
// protocol code and sub-option, a settings area, a scripted instrument on a fake line with a virtual
// clock, the engine on that line and a notifier that records.

#include "model/CaddArea.h"
#include "platform/FakeSerialLink.h"
#include "platform/VirtualClock.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "transfer/TransferEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pelmora::test {

// Data-format ids of the test message file.
inline constexpr int kPlainFormat = 1;    // format type 1, subtype 0
inline constexpr int kEnqLineFormat = 2;  // format type 45, subtype 0
inline constexpr int kJobFileFormat = 3;  // format type 46: the handheld's job file

// The recorder id of the test message file's line for a protocol code and sub-option (0-4).
int RecorderIdFor(int protocol, int subOption);

// The entries of the test message file: recorder lines for every protocol code and sub-option, a few
// data formats, and the texts of group 21 as "T21-<index>".
std::vector<ovs::TMessageEntry> TransferTestMessages();

// One exchange with the instrument: what the engine must write, and what the instrument answers.
struct TPeerStep
{
    std::string Written;
    std::string Reply;
};

std::string Repeat(char c, int count);

class TransferFixture : public ::testing::Test
{
protected:
    TransferFixture();
    ~TransferFixture() override;

    TRecorderRec Recorder(int protocol, int subOption = 0, int formatId = kPlainFormat) const;
    // Runs a download into Target() with the engine.
    bool Download(int protocol, int subOption = 0, const TDownloadJob& job = {}, int formatId = kPlainFormat);

    // The instrument answers each write, in order, with the reply of its step; a write that differs
    // from its step fails the test, naming the step.
    void Converse(std::vector<TPeerStep> steps);
    // Every write the steps expect, in order.
    std::string ExpectedWrites() const;

    TDownloadJob TargetJob() const
    {
        TDownloadJob job;
        job.FileName = Target();
        return job;
    }
    QString Target() const { return mFolder.FilePath(QStringLiteral("scarico.txt")); }
    std::string TargetBytes() const;
    // A notice with text `text` of group 21 of the test message file, alone or followed by more words
    // or lines.
    bool Shown(int text) const;

    TTempFolder mData;
    TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mData.Path().toUtf8()};
    TTempFolder mProgram;
    TTempFolder mFolder;
    std::unique_ptr<TCaddArea> mArea;
    std::unique_ptr<TInstalledMessages> mMessages;
    TRecordingNotifier mNotices;
    TVirtualClock mClock;
    TFakeSerialLink mLink{mClock};
    std::unique_ptr<TzrReg> mReg;
    std::vector<TPeerStep> mSteps;
    std::size_t mStep = 0;
};

}  // namespace pelmora::test
