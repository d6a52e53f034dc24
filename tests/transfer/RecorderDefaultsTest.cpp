/*
 * These tests check that SetDefaultRecorder fills the active recorder record with the program's
 * defaults only when its recorder and format ids are both 0, and leaves every other record as it
 * was. Each test builds a fresh area from a program folder that holds an empty Pelmora.OVS, while
 * PELMORA_DATA_DIR points at a separate temporary folder. Records are compared through their
 * encoded settings-file image, so the Reserved bytes count too.
 */
#include "transfer/RecorderDefaults.h"

#include "model/CaddArea.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// The record's image as the settings file stores it.
std::vector<std::uint8_t> BytesOf(const TRecorderRec& record)
{
    // The encoder is given a full array of three copies, and the image is then cut to the first
    // record's size.
    std::vector<std::uint8_t> image(kRecorderArrayImageSize);
    EncodeRecorderArray({record, record, record}, image.data());
    image.resize(kRecorderRecImageSize);
    return image;
}

class RecorderDefaultsTest : public ::testing::Test
{
protected:
    RecorderDefaultsTest() { mProgram.Write(QStringLiteral("Pelmora.OVS"), {}); }

    TCaddArea NewArea() const { return TCaddArea(mProgram.FilePath(QStringLiteral("Pelmora"))); }

    test::TTempFolder mData;
    // Members start in declaration order, so mData already exists when its path is read here.
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mData.Path().toLocal8Bit()};
    test::TTempFolder mProgram;
};

TEST_F(RecorderDefaultsTest, NeverConfiguredRecordGetsTheProgramDefault)
{
    TCaddArea area = NewArea();
    // This is a reference, so the checks after the call see what SetDefaultRecorder wrote into the
    // area.
    TRecorderRec& active = area.RecorderArray[kActiveRecorder];
    // Leftovers of a record whose ids are both 0 do not survive.
    std::fill(std::begin(active.Reserved), std::end(active.Reserved), std::uint8_t{9});
    active.DeviceText = "OTHER";
    active.ComPort = 4;
    active.Baud = 300;
    active.Parity = kParityOdd;
    active.DataBits = 5;
    active.StopBits = 2;
    active.DtrDsr = 0;
    active.XonXoffTransmit = 1;
    active.XonXoffReceive = 1;
    active.XonChar = 1;
    active.Folder = "/elsewhere/";
    // The neighbouring slots get non-default values so that comparing their images afterwards
    // shows that only the active slot changed.
    area.RecorderArray[0].Baud = 1200;
    area.RecorderArray[2].ComPort = 2;
    const auto firstBefore = BytesOf(area.RecorderArray[0]);
    const auto thirdBefore = BytesOf(area.RecorderArray[2]);

    SetDefaultRecorder(area);

    EXPECT_EQ(active.RecorderId, 56);
    EXPECT_EQ(active.FormatId, 59);
    EXPECT_TRUE(std::all_of(std::begin(active.Reserved), std::end(active.Reserved), [](auto b) { return b == 0; }));
    EXPECT_EQ(active.RecorderName, "Kalvix Tarnex Series");
    EXPECT_EQ(active.FormatName, "Korvain KindaloCE");
    EXPECT_EQ(active.TransferEnabled, 1);
    EXPECT_EQ(active.RecorderFlag2, 1);
    EXPECT_EQ(active.FileEnabled, 1);
    EXPECT_EQ(active.FormatFlag2, 1);
    EXPECT_EQ(active.DeviceText, "RECORDER");
    EXPECT_EQ(active.ComPort, 1);
    EXPECT_EQ(active.Baud, 115200);
    EXPECT_EQ(active.Parity, 0);
    EXPECT_EQ(active.DataBits, 8);
    EXPECT_EQ(active.StopBits, 1);
    EXPECT_EQ(active.DtrDsr, 1);
    EXPECT_EQ(active.RtsCts, 1);
    EXPECT_EQ(active.XonXoffTransmit, 0);
    EXPECT_EQ(active.XonXoffReceive, 0);
    EXPECT_EQ(active.XonChar, 17);
    EXPECT_EQ(active.XoffChar, 19);
    // The folder "/elsewhere/" is replaced with the program folder that the area was built from.
    EXPECT_EQ(active.Folder.Str(), mProgram.Path().toStdString());
    EXPECT_EQ(area.ProgramFolder, mProgram.Path());

    EXPECT_EQ(BytesOf(area.RecorderArray[0]), firstBefore);
    EXPECT_EQ(BytesOf(area.RecorderArray[2]), thirdBefore);
}

TEST_F(RecorderDefaultsTest, RecordWithAnyIdSetIsLeftAlone)
{
    struct TCase
    {
        std::int32_t recorderId;
        std::int32_t formatId;
    };
    // A record counts as configured when either id is set, even to a negative value such as -1.
    const TCase cases[] = {{12, 0}, {0, 34}, {12, 34}, {-1, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE("recorder id " + std::to_string(c.recorderId) + ", format id " + std::to_string(c.formatId));
        TCaddArea area = NewArea();
        TRecorderRec& active = area.RecorderArray[kActiveRecorder];
        active.RecorderId = c.recorderId;
        active.FormatId = c.formatId;
        // 4800 differs from the default of 115200, so any defaulting would change the image.
        active.Baud = 4800;
        const auto before = BytesOf(active);

        SetDefaultRecorder(area);

        EXPECT_EQ(BytesOf(active), before);
    }
}

}  // namespace
}  // namespace pelmora
