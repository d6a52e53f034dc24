// A real job recorded by a total station, read from its GSI file and drawn as the drawing page shows it.
// Set PELMORA_DRAWING_PICTURE to a file name to keep a picture of the frame.

#include "model/AppContext.h"
#include "model/Calculation.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/OvxFiles.h"
#include "model/ProgPref.h"
#include "recorder/RegFile.h"
#include "shell/drawing/CoordCad.h"
#include "shell/drawing/ZRCaddy.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

constexpr int kGsi8Format = 1;  // id of the shipped data-format table

class RealJobDrawingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    void SetUp() override
    {
        ASSERT_EQ(mMessages.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
        App().OvxFiles = &mMessages;
        App().ProgPref = &mPref;
    }
    void TearDown() override
    {
        App().OvxFiles = nullptr;
        App().ProgPref = nullptr;
    }

    // Reads the file; a job without coordinates is computed from its first station.
    void ReadJob(const QString& fileName)
    {
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = kGsi8Format;
        int measures = 0;
        int points = 0;
        ASSERT_TRUE(ReadRecorderFile(fileName, recorders, measures, points));
        if (points == 0 && mTables.FieldBook().Count() > 0) {
            TSurveyStart start;
            start.StationName = std::string(TrimBlanks(mTables.FieldBook().Row(0).StationName.View()));
            ComputeSurvey(start);
        }
        ASSERT_GT(App().Coord->Count(), 0);
    }

    TOvxFiles mMessages;
    test::TInstalledTables mTables;
    test::TTempFolder mFolder;
    TProgPref mPref{mFolder.Path()};
};

TEST_F(RealJobDrawingTest, EveryPointAndStationOfTheJobIsInView)
{
    ReadJob(QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/leica_gsi/leica_gsi8_ertola.gsi"));
    // Sizes that suit a job of a few hundred metres on a page 1000 pixels wide.
    mPref.DimSimb = 2;
    mPref.DimText = 5;

    TfraCad frame;
    frame.resize(1000, 700);
    frame.show();
    frame.RefreshDrawing();

    const TCoord& coord = *App().Coord;
    const TZRCaddy& cad = *frame.cadCad();
    const QRect box(QPoint(0, 0), cad.PaintBox()->size());
    int circles = 0;
    for (const TEntityItem& item : cad.Document().Entities())
        circles += item.Kind == TEntityKind::Circle;
    int stations = 0;
    for (int i = 0; i < coord.Count(); ++i) {
        const TCoordRec& row = coord.Row(i);
        stations += !row.PointName.Empty() && TrimBlanks(row.PointName.View()) == TrimBlanks(row.StationName.View());
        EXPECT_TRUE(box.contains(cad.WorldToScreen(row.Point.X, row.Point.Y))) << "row " << i;
    }
    EXPECT_GT(stations, 0);
    EXPECT_EQ(circles, stations);

    const QString picture = qEnvironmentVariable("PELMORA_DRAWING_PICTURE");
    if (!picture.isEmpty()) {
        EXPECT_TRUE(frame.grab().save(picture));
    }
}

}  // namespace
}  // namespace pelmora
