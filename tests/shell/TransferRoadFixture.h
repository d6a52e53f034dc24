#pragma once

// The stage of the whole roads of a transfer: the shipped message file, a settings area whose active
// recorder is the shipped GSI recorder (its lines as they are, EOT ends: protocol 27) with the GSI-8
// data format on a port that leads to an instrument at the far end of a pseudo-terminal pair.

#include "transfer/PtyInstrument.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/OvxFiles.h"
#include "platform/ApplicationEventPump.h"
#include "platform/CodePage.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

namespace pelmora::test {

class TransferRoadFixture : public ::testing::Test
{
protected:
    static constexpr int kGsiRecorder = 1;
    static constexpr int kGsi8Format = 1;
    static constexpr int kPort = 2;

    TransferRoadFixture()
    {
        EnsureTestApplication();
        App().CaddArea = new TCaddArea(mProgramFolder.FilePath(QStringLiteral("Pelmora")));
        App().OvxFiles = new TOvxFiles;
        EXPECT_EQ(App().OvxFiles->Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
        SetActiveCodePage(CodePageForCharset(GetLanguageCharset()));
        TRecorderRec& active = App().CaddArea->RecorderArray[kActiveRecorder];
        active.RecorderId = kGsiRecorder;
        active.FormatId = kGsi8Format;
        active.TransferEnabled = 1;
        active.RecorderName = "Kalvix GSI registratore";
        active.FormatName = "Kalvix GSI 8";
        active.ComPort = kPort;
        App().CaddArea->SetSerialDevicePath(kPort, mInstrument.EngineEnd());
        App().CaddArea->SetLastFolderPath(mJobFolder.Path());
    }
    ~TransferRoadFixture() override
    {
        delete App().OvxFiles;
        App().OvxFiles = nullptr;
        delete App().CaddArea;
        App().CaddArea = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(mInstrument.Ready()) << mInstrument.Problem(); }

    // Fails the test for every notice shown.
    void ExpectNoNotices() const
    {
        for (const auto& notice : mNotices.Notices())
            ADD_FAILURE() << notice.text.toStdString();
    }

    TTempFolder mProgramFolder;
    TTempFolder mDataFolder;
    TTempFolder mJobFolder;
    TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mDataFolder.Path().toUtf8()};
    TRecordingNotifier mNotices;
    TApplicationEventPump mPump;
    TScopedEventPump mPumpScope{mPump};
    TPtyInstrument mInstrument;
};

}  // namespace pelmora::test
