// An independent reader reads the GSI and Zeiss files the writer writes: Total Open Station (Debian
// package totalopenstation) gives back every point with its name and coordinates, in GSI-8 and in
// GSI-16, in R5 and in REC 500 lines, in Nikon RAW coordinate records.

#include "recorder/RegFile.h"

#include "model/Coord.h"
#include "support/RecordingNotifier.h"
#include "support/ShippedProgram.h"
#include "support/TempFolder.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// Each test looks this program up on the PATH and fails outright, rather than skipping, when it is
// not installed.
const QString kPeer = QStringLiteral("totalopenstation-cli-parser");

// One point as the peer reports it, and also the expected point built from the test data; Code
// defaults to empty so the GSI and Nikon cases can leave it out.
struct TPeerPoint
{
    std::string Name;
    double East;
    double North;
    double Height;
    std::string Code = {};
};

// The points of the peer's CSV ("pid","type","point_name","x","y","z",...); nothing when it fails. The
// name is the point name, or the id where the format has none (Zeiss); the code is the type.
std::optional<std::vector<TPeerPoint>> ReadWithPeer(const QString& file, const char* format)
{
    // The peer is run as "-i file -f format -t csv" and must finish within 60 s. A timeout, a
    // crash or a nonzero exit code records a non-fatal failure with the process error and its
    // standard error, then returns nullopt so the caller's ASSERT_TRUE ends the case.
    QProcess peer;
    peer.start(kPeer, {QStringLiteral("-i"), file, QStringLiteral("-f"), QLatin1String(format), QStringLiteral("-t"),
                       QStringLiteral("csv")});
    if (!peer.waitForFinished(60000) || peer.exitStatus() != QProcess::NormalExit || peer.exitCode() != 0) {
        ADD_FAILURE() << kPeer.toStdString() << ": " << peer.errorString().toStdString() << "\n"
                      << peer.readAllStandardError().toStdString();
        return std::nullopt;
    }
    std::vector<TPeerPoint> points;
    // Empty lines are dropped before the loop, and the loop starts at 1 to pass over the CSV
    // header row.
    const QStringList lines = QString::fromUtf8(peer.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].trimmed().split(QLatin1Char(','));
        // A line with fewer than the six columns pid, type, point_name, x, y and z is passed over
        // without failing here; the caller's size check catches any point lost this way.
        if (fields.size() < 6)
            continue;
        // Every double quote is removed and the rest trimmed, so the field "\"P305\"" gives P305.
        const auto text = [&fields](int field) { return QString(fields[field]).remove(QLatin1Char('"')).trimmed(); };
        // Column 2 is the point name and column 0 the pid, which stands in for the name when the
        // name is empty.
        const QString name = text(2).isEmpty() ? text(0) : text(2);
        points.push_back({name.toStdString(), text(3).toDouble(), text(4).toDouble(), text(5).toDouble(),
                          text(1).toStdString()});
    }
    return points;
}

// Subtype is passed with format kind 4; Points are both what is written and what the peer must
// give back.
struct TGsiCase
{
    const char* Name;
    int Subtype;
    std::vector<TPeerPoint> Points;
};

TEST(TotalOpenStationPeerTest, ReadsTheGsiFilesWeWriteToTheSameCoordinates)
{
    // FAIL returns from the test, so nothing is written when the peer is missing.
    if (QStandardPaths::findExecutable(kPeer).isEmpty())
        FAIL() << kPeer.toStdString() << " is missing: scripts/install-deps.sh --tests installs it";
    test::TInstalledTables tables;
    test::TTempFolder folder;
    test::TRecordingNotifier notices;
    // Only the case named "GSI-8" must give 8-character words. The others must give GSI-16 because
    // of coordinates too large for 8 digits, names longer than 8 characters, or subtype 6 alone.
    const TGsiCase cases[] = {
        {"GSI-8", 0, {{"12", 1234.567, 4987.654, 12.345}, {"P305", -12.346, -0.5, -3.25}, {"A1", 0.0, 0.0, 0.0},
                      {"99999", 99999.0, -99999.0, 999.999}}},
        {"GSI-16 for large values", 0,
         {{"1000", 1512345.678, 4987654.321, 1234.5}, {"7", -12.346, -0.5, -3.25}, {"8", 0.0, -99999.001, 1.0}}},
        {"GSI-16 for long names", 0, {{"CONFINE-NORD-15", 1.0, 2.0, 3.0}, {"123456789", 10.125, 20.5, -0.001}}},
        {"GSI-16 by subtype", 6, {{"12", 1234.567, 4987.654, 12.345}}},
    };
    for (const TGsiCase& row : cases) {
        SCOPED_TRACE(row.Name);
        // The table is emptied for each case so the file holds only this row's points; the code
        // "MURO" is written but not compared.
        tables.Coord().Items.clear();
        for (const TPeerPoint& point : row.Points)
            tables.Coord().Add(test::CoordRow(point.Name, "MURO", point.East, point.North, point.Height));
        // The same path is written for every case, so each write replaces the previous case's
        // file.
        const QString file = folder.FilePath(QStringLiteral("peer.gsi"));
        int written = 0;
        ASSERT_TRUE(WriteRecorderFile(file, TFormatKind{4, row.Subtype}, written));
        // A GSI-16 file starts with '*'. The test checks only the first byte of the file, not
        // every line.
        const bool wide = folder.Read(QStringLiteral("peer.gsi")).startsWith('*');
        EXPECT_EQ(wide, std::string(row.Name) != "GSI-8");

        const std::optional<std::vector<TPeerPoint>> read = ReadWithPeer(file, "leica_gsi");
        ASSERT_TRUE(read);
        // Points are compared by index, so the peer must give them back in the order the file
        // holds them.
        ASSERT_EQ(read->size(), row.Points.size());
        for (std::size_t i = 0; i < read->size(); ++i) {
            const TPeerPoint& want = row.Points[i];
            const TPeerPoint& got = (*read)[i];
            EXPECT_EQ(got.Name, want.Name);
            // The tolerance of 5e-4 is half of the last of three decimals: 1234.567 passes if read
            // back anywhere between 1234.5665 and 1234.5675.
            EXPECT_NEAR(got.East, want.East, 5e-4) << want.Name;
            EXPECT_NEAR(got.North, want.North, 5e-4) << want.Name;
            EXPECT_NEAR(got.Height, want.Height, 5e-4) << want.Name;
        }
    }
    // Notices are collected across every case, so a warning from any one write fails the test.
    EXPECT_TRUE(notices.Notices().empty());
}


// R5 and REC 500 lines of the shipped data formats "Kalvix Zeiss R5" and "Kalvix Zeiss Rec 500" (with the
// layout file the program ships). The peer names its coordinates x and y after the letters of R5 lines,
// and the other way round for REC 500 lines.
TEST(TotalOpenStationPeerTest, ReadsTheZeissFilesWeWriteToTheSameCoordinates)
{
    if (QStandardPaths::findExecutable(kPeer).isEmpty())
        FAIL() << kPeer.toStdString() << " is missing: scripts/install-deps.sh --tests installs it";
    // The program's shipped data formats stay in place for the whole test, because both Zeiss
    // format ids below refer to them.
    test::TShippedProgram program;
    test::TInstalledTables tables;
    test::TTempFolder folder;
    test::TRecordingNotifier notices;
    // The codes are compared with the peer's type column. The names are numeric because the peer
    // reports the id for formats that have no point name.
    const TPeerPoint points[] = {{"12", 1234.567, 4987.654, 12.345, "MU"}, {"305", -12.345, -0.5, -3.25, "PA"}};
    for (const TPeerPoint& point : points)
        tables.Coord().Add(test::CoordRow(point.Name, point.Code, point.East, point.North, point.Height));
    const struct
    {
        int FormatId;
        const char* PeerFormat;
        bool EastIsX;
    } formats[] = {{6, "zeiss_r5", true}, {7, "zeiss_rec_500", false}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.PeerFormat);
        // The recorder array is zero-initialised and only the active recorder's FormatId is set,
        // so the writer takes the format from that entry.
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = format.FormatId;
        const QString file = folder.FilePath(QStringLiteral("peer.dat"));
        int written = 0;
        ASSERT_TRUE(WriteRecorderFile(file, recorders, written)) << notices.AllTexts();
        const std::optional<std::vector<TPeerPoint>> read = ReadWithPeer(file, format.PeerFormat);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->size(), std::size(points));
        for (std::size_t i = 0; i < read->size(); ++i) {
            const TPeerPoint& want = points[i];
            const TPeerPoint& got = (*read)[i];
            EXPECT_EQ(got.Name, want.Name);
            EXPECT_EQ(got.Code, want.Code);
            // With EastIsX false, the east value is compared with the peer's y (stored in North)
            // and the north value with its x (stored in East).
            EXPECT_NEAR(format.EastIsX ? got.East : got.North, want.East, 5e-4) << want.Name;
            EXPECT_NEAR(format.EastIsX ? got.North : got.East, want.North, 5e-4) << want.Name;
            EXPECT_NEAR(got.Height, want.Height, 5e-4) << want.Name;
        }
    }
    EXPECT_TRUE(notices.Notices().empty()) << notices.AllTexts();
}


// Nikon RAW coordinate records ("MC") give the northing first; the file's comments say so.
TEST(TotalOpenStationPeerTest, ReadsTheNikonCoordinateRecordsWeWriteToTheSameCoordinates)
{
    if (QStandardPaths::findExecutable(kPeer).isEmpty())
        FAIL() << kPeer.toStdString() << " is missing: scripts/install-deps.sh --tests installs it";
    test::TInstalledTables tables;
    test::TTempFolder folder;
    test::TRecordingNotifier notices;
    const TPeerPoint points[] = {{"12", 1234.567, 4987.654, 12.345}, {"P305", -12.345, -0.5, -3.25}};
    for (const TPeerPoint& point : points)
        tables.Coord().Add(test::CoordRow(point.Name, "MU", point.East, point.North, point.Height));
    const QString file = folder.FilePath(QStringLiteral("peer.raw"));
    int written = 0;
    // Format kind 29, subtype 0, writes Nikon RAW. The peer's columns are compared straight to
    // East, North and Height, with no swap as in the Zeiss test.
    ASSERT_TRUE(WriteRecorderFile(file, TFormatKind{29, 0}, written)) << notices.AllTexts();
    const std::optional<std::vector<TPeerPoint>> read = ReadWithPeer(file, "nikon_raw_v200");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), std::size(points));
    for (std::size_t i = 0; i < read->size(); ++i) {
        EXPECT_EQ((*read)[i].Name, points[i].Name);
        EXPECT_NEAR((*read)[i].East, points[i].East, 5e-4) << points[i].Name;
        EXPECT_NEAR((*read)[i].North, points[i].North, 5e-4) << points[i].Name;
        EXPECT_NEAR((*read)[i].Height, points[i].Height, 5e-4) << points[i].Name;
    }
}

}  // namespace
}  // namespace pelmora
