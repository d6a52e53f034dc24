// Reading the points of DXF files: POINT and INSERT entities, block attributes and definitions,
// damaged files, and a file written by GDAL's ogr2ogr.

#include "exchange/DxfImport.h"
#include "model/AppContext.h"
#include "model/Coord.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/TempFolder.h"
#include "support/TestTables.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>

namespace pelmora {
namespace {

using test::TRecordingNotifier;

// One expected coordinate row. When HasZ is false, Z is not compared.
struct TExpectedPoint
{
    std::string Name;
    double X, Y;
    bool HasZ;
    double Z;
};

// Group-code/value pairs, one pair a line "code value", written as DXF lines with CR LF.
QByteArray Dxf(std::initializer_list<const char*> pairs)
{
    QByteArray text;
    for (const char* pair : pairs) {
        const QByteArray line(pair);
        const qsizetype blank = line.indexOf(' ');
        text += line.left(blank) + "\r\n" + line.mid(blank + 1) + "\r\n";
    }
    return text;
}

// Each test starts with the single row "OLD", so the tests can check that an import appends and
// that a failed import adds nothing.
class DxfImportTest : public ::testing::Test
{
protected:
    DxfImportTest()
    {
        TCoordRec old;
        InitCoordRec(old);
        old.PointName = "OLD";
        mTables.Coord().Add(old);
    }

    void ExpectPoints(const std::vector<TExpectedPoint>& expected, const std::string& where) const
    {
        // One more row than expected because of OLD, which must stay first: imports append after
        // it and never replace it.
        ASSERT_EQ(App().Coord->Count(), int(expected.size()) + 1) << where;
        EXPECT_EQ(App().Coord->Row(0).PointName.View(), "OLD") << where;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const TCoordRec& row = App().Coord->Row(int(i) + 1);
            const TExpectedPoint& point = expected[i];
            EXPECT_EQ(row.PointName.View(), point.Name) << where << " point " << i;
            EXPECT_DOUBLE_EQ(row.Point.X, point.X) << where << " point " << i;
            EXPECT_DOUBLE_EQ(row.Point.Y, point.Y) << where << " point " << i;
            EXPECT_EQ(row.Point.HasZ, point.HasZ) << where << " point " << i;
            if (point.HasZ) {
                EXPECT_DOUBLE_EQ(row.Point.Z, point.Z) << where << " point " << i;
            }
        }
    }

    // Drops every row after OLD, so each case starts from the same single row.
    void Reset() { App().Coord->Items.resize(1); }

    test::TTempFolder mFolder;
    test::TInstalledTables mTables;
    TRecordingNotifier mNotices;
};

// The block takes its own insertion point, not its attributes'; the point inside the block
// definition is part of the block's drawing and not a survey point.
TEST_F(DxfImportTest, ReadsPointsAndBlocksAsChosen)
{
    const QString file = QStringLiteral(PELMORA_TEST_DATA_DIR "/import/insert_with_two_attributes.dxf");
    const TExpectedPoint block{"", 100.5, 200.25, true, 12.0};
    const TExpectedPoint point{"", 300.0, 400.0, false, 0};
    const struct
    {
        const char* Name;
        bool Points, Blocks;
        std::vector<TExpectedPoint> Expected;
    } cases[] = {
        {"both", true, true, {block, point}},
        {"blocks unchecked", true, false, {point}},
        {"points unchecked", false, true, {block}},
        {"neither", false, false, {}},
    };
    for (const auto& c : cases) {
        Reset();
        std::vector<TExpectedPoint> expected = c.Expected;
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i].Name = std::to_string(100 + i);
        const TDxfImportResult result = ImportDxfFile(file, {c.Points, c.Blocks, 100});
        EXPECT_TRUE(result.Ok) << c.Name;
        EXPECT_EQ(result.Points, int(expected.size())) << c.Name;
        ExpectPoints(expected, c.Name);
    }
    EXPECT_TRUE(mNotices.Notices().empty());
}

TEST_F(DxfImportTest, EndsAtEofOrAtTheEndOfTheFile)
{
    const struct
    {
        const char* Name;
        QByteArray Text;
        std::vector<TExpectedPoint> Expected;
        bool CutShort;  // ends without its EOF line: the points count, with a warning
    } cases[] = {
        {"nothing after EOF is read",
         Dxf({"0 SECTION", "2 ENTITIES", "0 POINT", "10 1", "20 2", "0 ENDSEC", "0 EOF", "0 POINT", "10 5", "20 6"}),
         {{"0", 1, 2, false, 0}}, false},
        {"a text EOF is no end", Dxf({"0 POINT", "1 EOF", "10 1", "20 2", "30 3", "0 EOF"}), {{"0", 1, 2, true, 3}}, false},
        {"no EOF: the last entity counts", Dxf({"0 POINT", "10 1", "20 2", "0 POINT", "10 3", "20 4"}),
         {{"0", 1, 2, false, 0}, {"1", 3, 4, false, 0}}, true},
        {"cut after a group code", Dxf({"0 POINT", "10 1", "20 2"}) + "  0\r\n", {{"0", 1, 2, false, 0}}, true},
        {"codes with blanks, LF line ends", "  0\n POINT\n 10\n  -1.5 \n 20\n2e3\n  0\nEOF\n", {{"0", -1.5, 2000, false, 0}},
         false},
    };
    for (const auto& c : cases) {
        Reset();
        mNotices.Clear();
        const QString file = mFolder.Write(QStringLiteral("caso.dxf"), c.Text);
        // A file cut short still succeeds. Its points count, with one warning.
        EXPECT_TRUE(ImportDxfFile(file, {}).Ok) << c.Name;
        ExpectPoints(c.Expected, c.Name);
        EXPECT_EQ(mNotices.AnyContains(QStringLiteral("finisce senza la riga EOF")), c.CutShort) << c.Name;
        // A cut file gives exactly the one warning, and a complete file gives none.
        EXPECT_EQ(mNotices.Notices().size(), c.CutShort ? 1u : 0u) << c.Name;
    }
}

// A damaged file stops the import with the line of the fault; the points read before it are dropped.
TEST_F(DxfImportTest, ADamagedFileIsReportedWithItsLineAndChangesNothing)
{
    const struct
    {
        const char* Name;
        QByteArray Text;
        const char* Notice;
    } cases[] = {
        {"group code not an integer", Dxf({"0 POINT", "10 1", "20 2", "1O 3"}), "Riga 7"},
        {"group code with decimals", Dxf({"0 POINT", "10 1", "20.0 2"}), "Riga 5"},
        {"coordinate not a number", Dxf({"0 POINT", "10 1", "20 2", "0 POINT", "10 x", "20 2", "0 EOF"}),
         "Riga 7: l'entità POINT"},
        {"binary data", QByteArray("\x00\x01\x02\xff\r\n\x03", 7), "Riga 1"},
    };
    for (const auto& c : cases) {
        Reset();
        mNotices.Clear();
        const QString file = mFolder.Write(QStringLiteral("rotto.dxf"), c.Text);
        EXPECT_FALSE(ImportDxfFile(file, {}).Ok) << c.Name;
        // The points read before the fault, such as the first POINT of the third case, must not be
        // added.
        ExpectPoints({}, c.Name);
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1) << c.Name;
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Notice))) << c.Name;
    }
    mNotices.Clear();
    EXPECT_FALSE(ImportDxfFile(mFolder.FilePath(QStringLiteral("manca.dxf")), {}).Ok);
    EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    ExpectPoints({}, "missing file");
}

TEST_F(DxfImportTest, ReadsThePointsOfADxfWrittenByOgr2ogr)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ogr2ogr")).isEmpty())
        GTEST_SKIP() << "ogr2ogr is not installed (package gdal-bin): the DXF of another program is not tried";
    const QString csv = mFolder.Write(QStringLiteral("punti.csv"), "x,y,z\n100.5,200.25,12.5\n-3.75,4.125,0.5\n");
    const QString dxf = mFolder.FilePath(QStringLiteral("punti.dxf"));
    QProcess ogr2ogr;
    // The -oo options tell ogr2ogr which CSV columns hold x, y and z, so the points get 3D
    // coordinates in the DXF.
    ogr2ogr.start(QStringLiteral("ogr2ogr"), {"-f", "DXF", dxf, csv, "-oo", "X_POSSIBLE_NAMES=x", "-oo",
                                              "Y_POSSIBLE_NAMES=y", "-oo", "Z_POSSIBLE_NAMES=z"});
    ASSERT_TRUE(ogr2ogr.waitForStarted(10000)) << ogr2ogr.errorString().toStdString();
    ASSERT_TRUE(ogr2ogr.waitForFinished(60000)) << "ogr2ogr did not finish";
    ASSERT_EQ(ogr2ogr.exitCode(), 0) << ogr2ogr.readAllStandardError().toStdString();

    // Under a comma locale the DXF's point-decimal numbers must still be read exactly.
    const test::TScopedDefaultLocale comma(test::kCommaLocale);
    const TDxfImportResult result = ImportDxfFile(dxf, {true, true, 1});
    EXPECT_TRUE(result.Ok);
    ExpectPoints({{"1", 100.5, 200.25, true, 12.5}, {"2", -3.75, 4.125, true, 0.5}}, "ogr2ogr");
}

}  // namespace
}  // namespace pelmora
