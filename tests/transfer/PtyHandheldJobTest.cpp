// A job file written by this program goes to the handheld field software over a real serial line
// (protocol 46), is downloaded again from it, and comes back byte for byte into the same tables.

#include "PtyTransferFixture.h"

#include "exchange/RecorderImport.h"
#include "model/AppContext.h"
#include "model/ZRUtils.h"
#include "recorder/WendakJobFile.h"
#include "support/TestTables.h"

#include <QFile>

namespace pelmora::test {
namespace {

constexpr std::size_t kBytesPerLine = 256;
constexpr const char* kCrLf = "\r\n";

TCoordRec Point(std::string_view name, double x, double y, double z, std::string_view description)
{
    TCoordRec row;
    InitCoordRec(row);
    row.PointName = name;
    row.Point = {x, y, true, z};
    row.Description = description;
    return row;
}

// The job's bytes as the armoured lines of the exchange, 256 bytes a line.
std::vector<std::string> ArmouredLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size(); at += kBytesPerLine)
        lines.push_back(Pack6(std::string_view(bytes).substr(at, kBytesPerLine)));
    return lines;
}

// What the handheld answers to the upload: every line taken with "?"; then it stays silent.
std::vector<TPeerStep> UploadSteps(const std::string& job, const std::vector<std::string>& lines, std::size_t size)
{
    std::vector<TPeerStep> steps = {{"JOBS.SND\r\n", "?\r\n"}, {job + "**" + std::to_string(size) + kCrLf, "?\r\n"}};
    for (const std::string& line : lines)
        steps.push_back({line + kCrLf, "?\r\n"});
    steps.push_back({"\x1a\r\n", ""});
    return steps;
}

// What the handheld sends back when the job is asked for: the same lines, each after the "?" of the one
// before, then the end mark.
std::vector<TPeerStep> DownloadSteps(const std::string& job, const std::vector<std::string>& lines)
{
    std::vector<TPeerStep> steps = {{"JOBS.RCV\r\n", "?\r\n"}, {job + kCrLf, lines.front() + kCrLf}};
    for (std::size_t i = 1; i < lines.size(); ++i)
        steps.push_back({"?\r\n", lines[i] + kCrLf});
    steps.push_back({"?\r\n", "\x1a"});
    return steps;
}

std::string FileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<no file>");
}

TEST_F(PtyTransferFixture, AJobWeWroteGoesToTheHandheldAndComesBackIntoTheSameTables)
{
    TInstalledTables tables;
    for (int i = 1; i <= 12; ++i)  // enough for several lines of the exchange
        tables.Coord().Add(Point("P" + std::to_string(i), 1000.0 + i * 1.25, 2000.0 - i * 0.5, 100.0 + i,
                                 "Punto numero " + std::to_string(i)));
    const QString sent = mFolder.FilePath(QStringLiteral("rilievo.kdl"));
    int written = 0;
    ASSERT_TRUE(WriteWendakJob(sent, written));
    ASSERT_EQ(written, 12);
    const std::string job = FileBytes(sent);
    const std::vector<std::string> lines = ArmouredLines(job);
    ASSERT_GE(lines.size(), 3u);

    // The handheld answers every line and never falls silent: a limit far from the reply times of a
    // loaded machine costs nothing here.
    mReg->ReceiveLimit = std::chrono::seconds(5);
    TRecorderRec handheld = Recorder(46, 0, kJobFileFormat);
    mInstrument.Play(InstrumentScript({}, UploadSteps("RILIEVO", lines, job.size())));
    EXPECT_TRUE(mReg->SendHandheldJob(handheld, sent, "RILIEVO"));
    EXPECT_EQ(mInstrument.Finish(), "");

    TDownloadJob download;
    download.JobName = "RILIEVO";
    mInstrument.Play(InstrumentScript({}, DownloadSteps("RILIEVO", lines)));
    EXPECT_TRUE(Download(46, 0, download, kJobFileFormat));
    EXPECT_EQ(mInstrument.Finish(), "");
    ASSERT_EQ(TargetBytes(), job) << "the job comes back byte for byte";

    // Read as the download dialog reads it, the job gives back the table it was written from.
    TRecorderArray recorders{};
    recorders[kActiveRecorder] = handheld;
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(ImportRecorderFile(Target(), recorders, true, measures, points));
    EXPECT_EQ(points, 12);
    EXPECT_EQ(measures, 0);
    int rewritten = 0;
    EXPECT_EQ(TReadWriteWendakCE::JobFileBytes(rewritten).toStdString(), job);
    ASSERT_EQ(tables.Coord().Count(), 12);
    EXPECT_EQ(tables.Coord().Row(11).Point.X, 1015.0);
    for (const auto& notice : mNotices.Notices())
        ADD_FAILURE() << notice.text.toStdString();
}

}  // namespace
}  // namespace pelmora::test
