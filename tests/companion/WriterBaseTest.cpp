/*
 * Tests the shared file-writing base. It checks how a cause and a path become a message, and how a
 * Qt file error and a path are sorted into a cause for reading and for writing. It also checks how
 * a writer built on CFormatWriter opens, writes, reports progress and stops. CScriptedWriter runs
 * a body supplied by each test in place of Write and exposes the protected helpers, so a test can
 * call OpenOutput, WriteLine, Fail or Cancel in any order it likes. The stop tests seed the output
 * with earlier contents, then check that those contents survive and that only that one file is
 * left in the folder.
 */
#include "companion/FileError.h"
#include "companion/FormatWriter.h"
#include "support/ScopedLocale.h"
#include "CompanionFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>
#include <limits>

namespace movrel {
namespace {

using pelmora::test::TTempFolder;

TEST(ReportFileException, GivesTheTextOfEachCause)
{
    struct TRow
    {
        int Cause;
        const char* Expected;
    };
    // The table holds every named cause, plus 15 and -1, one above the named range and one below
    // it. Both fall back to the same text as kFileErrorNone. Only some texts carry the file name,
    // so the expected strings also fix which causes name the path.
    const TRow rows[] = {
        {kFileErrorNone, "Unknown error : call gates"},
        {kFileErrorGeneric, "Generic file error"},
        {kFileErrorNotFound, "File out.txt not found"},
        {kFileErrorBadPath, "out.txt : Bad path"},
        {kFileErrorTooManyOpenFiles, "Too many open files"},
        {kFileErrorAccessDenied, "out.txt : Acces denied"},
        {kFileErrorInvalidFile, "out.txt : Invalid file"},
        {kFileErrorRemoveCurrentDir, "Can't remove current directory"},
        {kFileErrorDirectoryFull, "Directory full"},
        {kFileErrorBadSeek, "Bad seek"},
        {kFileErrorHardIO, "Hardware error"},
        {kFileErrorSharingViolation, "Sharing violation"},
        {kFileErrorLockViolation, "Lock violation"},
        {kFileErrorDiskFull, "Disk full"},
        {kFileErrorEndOfFile, "End of file"},
        {15, "Unknown error : call gates"},
        {-1, "Unknown error : call gates"},
    };
    // Each row is passed as a braced cause and file name with no system reason, so the cause alone
    // chooses the text.
    for (const TRow& row : rows)
        EXPECT_EQ(ReportFileException({row.Cause, QStringLiteral("out.txt")}), QString::fromLatin1(row.Expected))
            << "cause " << row.Cause;
}

// A failure while the data moves, and a refused access, names the file and the system's own reason
// instead of a cause that guesses; a failure to open keeps the cause found from the path.
TEST(ReportFileException, GivesTheSystemsReasonForAFailedWrite)
{
    // The same reason is given to three causes that describe a failed transfer. Each must give the
    // path, " : " and the reason, with the cause's own text dropped.
    const QString reason = QStringLiteral("No space left on device");
    for (const int cause : {kFileErrorGeneric, kFileErrorHardIO, kFileErrorDiskFull})
        EXPECT_EQ(ReportFileException({cause, QStringLiteral("out.dxf")}, reason).toStdString(),
                  "out.dxf : No space left on device")
            << "cause " << cause;
    // A refused access also gives way to the system's reason.
    EXPECT_EQ(ReportFileException({kFileErrorAccessDenied, QStringLiteral("out.dxf")},
                                  QStringLiteral("Read-only file system")),
              QStringLiteral("out.dxf : Read-only file system"));
    // A bad path keeps its own text even when a reason is given, because that cause was found from
    // the path when the file was opened.
    EXPECT_EQ(ReportFileException({kFileErrorBadPath, QStringLiteral("out.dxf")}, QStringLiteral("No such file")),
              QStringLiteral("out.dxf : Bad path"));
}

TEST(FileErrorCause, TellsAMissingFolderFromAFolderInTheWay)
{
    // The folder holds one plain file, so the rows can point at a real folder, a real file, a
    // missing child, and a path that runs through a file.
    TTempFolder folder;
    folder.Write("plain.txt", "x");
    struct TRow
    {
        const char* Name;
        QFileDevice::FileError Error;
        QString Path;
        int Expected;  // reading and writing alike, unless WhenWriting says otherwise
        // -1 means the writing case expects the same as Expected; the loop below uses WhenWriting
        // only when it is 0 or more.
        int WhenWriting = -1;
    };
    const TRow rows[] = {
        {"no error", QFileDevice::NoError, folder.FilePath("a"), kFileErrorNone},
        {"missing folder", QFileDevice::OpenError, folder.FilePath("missing/a.txt"), kFileErrorBadPath},
        {"folder in the way", QFileDevice::OpenError, folder.Path(), kFileErrorInvalidFile},
        {"file in the way of a folder", QFileDevice::OpenError, folder.FilePath("plain.txt/a"),
         kFileErrorBadPath},
        // A missing file is not found when it is to be read; a new one that cannot be made was refused.
        {"missing file in its folder", QFileDevice::OpenError, folder.FilePath("a"), kFileErrorNotFound,
         kFileErrorAccessDenied},
        {"file that does not open", QFileDevice::OpenError, folder.FilePath("plain.txt"), kFileErrorAccessDenied},
        {"write error", QFileDevice::WriteError, folder.FilePath("a"), kFileErrorHardIO},
        {"no room", QFileDevice::ResourceError, folder.FilePath("a"), kFileErrorDiskFull},
        {"permissions", QFileDevice::PermissionsError, folder.FilePath("a"), kFileErrorAccessDenied},
    };
    // Every row is checked for both access modes; only the missing-file row expects a different
    // cause when writing.
    for (const TRow& row : rows) {
        EXPECT_EQ(FileErrorCause(row.Error, row.Path, TFileAccess::Reading), row.Expected) << row.Name;
        EXPECT_EQ(FileErrorCause(row.Error, row.Path, TFileAccess::Writing),
                  row.WhenWriting >= 0 ? row.WhenWriting : row.Expected)
            << row.Name;
    }
}

// A writer whose body the test supplies; it reaches the protected helpers through itself.
class CScriptedWriter : public CFormatWriter
{
public:
    using TBody = std::function<int(CScriptedWriter&)>;
    // The path and data go to the base unchanged; the body is moved in and kept until Write runs.
    CScriptedWriter(const QString& path, const CSurveyData& data, TBody body)
        : CFormatWriter(path, data), mBody(std::move(body))
    {
    }

    using CFormatWriter::Cancel;
    using CFormatWriter::CloseOutput;
    using CFormatWriter::Fail;
    using CFormatWriter::IntText;
    using CFormatWriter::OpenOutput;
    using CFormatWriter::RealText;
    using CFormatWriter::WriteLine;
    using CFormatWriter::WriteText;

protected:
    // Write runs the supplied body against this writer. What WriteFile then returns also depends
    // on whether Fail or Cancel was called, as the stop tests show.
    int Write() override { return mBody(*this); }

private:
    TBody mBody;
};

TEST(FormatWriter, WritesLinesWithCrLfAndNumbersWithAPointUnderAnyLocale)
{
    // The same bytes are expected under a point and a comma default locale, so RealText and
    // IntText must not follow the locale: 1234.5678 with 3 decimals becomes 1234.568, never
    // 1234,568.
    for (const QLocale& locale : {pelmora::test::kPointLocale, pelmora::test::kCommaLocale}) {
        pelmora::test::TScopedDefaultLocale scoped(locale);
        TTempFolder folder;
        const QString path = folder.FilePath("out.txt");
        CSurveyData data;
        CScriptedWriter writer(path, data, [](CScriptedWriter& w) {
            if (!w.OpenOutput())
                return -1;
            w.WriteLine(w.RealText(1234.5678, 3));
            w.WriteText(w.IntText(-42));
            // An empty WriteLine ends the line that WriteText began, giving "-42\r\n".
            w.WriteLine("");
            return w.CloseOutput() ? 0 : -1;
        });
        ASSERT_EQ(writer.WriteFile(), 0) << locale.name().toStdString();
        EXPECT_EQ(folder.Read("out.txt"), QByteArray("1234.568\r\n-42\r\n")) << locale.name().toStdString();
        // A write that ends well leaves no failure text.
        EXPECT_TRUE(writer.FailureText().isEmpty());
    }
}

TEST(FormatWriter, RealTextIsFixedAndBounded)
{
    struct TRow
    {
        double Value;
        int Decimals;
        const char* Expected;
    };
    // Traced rows: 1e20 is written in full with no exponent, 40 decimals are cut to 15, negative
    // decimals act as 0 so 1.0 gives "1", and NaN is written as zero with the decimals asked for.
    const TRow rows[] = {
        {0.5, 0, "0"},  // rounds half to even, as to_chars does
        {-1.25, 1, "-1.2"},
        {2.0, 4, "2.0000"},
        {1e20, 2, "100000000000000000000.00"},
        {0.1, 40, "0.100000000000000"},  // at most 15 decimals
        {1.0, -3, "1"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "0.00"},
    };
    // RealText is called on the class with no writer, so it depends only on its two arguments.
    for (const TRow& row : rows)
        EXPECT_EQ(CScriptedWriter::RealText(row.Value, row.Decimals), row.Expected)
            << row.Value << " with " << row.Decimals << " decimals";
}

// Every way a writer can stop leaves the earlier file untouched and no temporary file behind.
TEST(FormatWriter, AStoppedWriterLeavesNoPartialFile)
{
    struct TRow
    {
        const char* Name;
        CScriptedWriter::TBody Body;
        const char* Expected;  // the failure text; empty for a cancel
    };
    const TRow rows[] = {
        {"writer-specific stop after some lines",
         [](CScriptedWriter& w) {
             // The result of OpenOutput is not checked; the fresh folder lets it open, so "first"
             // reaches the output before Fail.
             w.OpenOutput();
             w.WriteLine("first");
             w.Fail(QStringLiteral("No points to write"));
             return -1;
         },
         "No points to write"},
        {"cancelled options dialog",
         [](CScriptedWriter& w) {
             w.OpenOutput();
             // A cancel after opening must still discard the output, yet leave FailureText empty.
             w.Cancel();
             return -1;
         },
         ""},
        {"failure without a text of its own",
         [](CScriptedWriter& w) {
             // Returning -1 without calling Fail must still produce a message, the generic one.
             w.OpenOutput();
             w.WriteLine("first");
             return -1;
         },
         "Generic file error"},
        {"success claimed after a reported stop",
         [](CScriptedWriter& w) {
             // A Fail that was reported outweighs the body's 0: WriteFile still returns -1 and
             // keeps the text.
             w.Fail(QStringLiteral("Stopped"));
             return 0;
         },
         "Stopped"},
    };
    for (const TRow& row : rows) {
        TTempFolder folder;
        // Write returns the path of the seeded file, which becomes the writer's output, so the
        // earlier contents can be compared afterwards.
        const QString path = folder.Write("out.txt", "earlier contents");
        CSurveyData data;
        CScriptedWriter writer(path, data, row.Body);
        EXPECT_EQ(writer.WriteFile(), -1) << row.Name;
        EXPECT_EQ(writer.FailureText(), QString::fromLatin1(row.Expected)) << row.Name;
        EXPECT_EQ(folder.Read("out.txt"), QByteArray("earlier contents")) << row.Name;
        // Hidden is included so that a dot-named file would also be counted; a count of 1 means
        // only out.txt is left.
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << row.Name;
    }
}

// A long writing reports the bytes written (the whole is not known yet); a stop asked for there
// ends it as a cancel does: no message, the earlier file whole and no temporary file behind.
TEST(FormatWriter, WritingReportsItsProgressAndStopsWhenAsked)
{
    // Enough lines that at least four reports come at the stride of kProgressStride, so the stops
    // at the first and third report both fall inside the write.
    constexpr int kLines = 20000;
    const auto body = [](CScriptedWriter& w) {
        if (!w.OpenOutput())
            return -1;
        for (int i = 0; i < kLines; ++i)
            if (!w.WriteLine(w.IntText(i) + "\t1234.567\t2345.678\t12.345"))
                return -1;
        return w.CloseOutput() ? 0 : -1;
    };
    // 0 never asks for a stop; 1 and 3 ask at the first and at the third report.
    for (int stopAt : {0, 1, 3}) {
        SCOPED_TRACE("stop at report " + std::to_string(stopAt));
        TTempFolder folder;
        const QString path = folder.Write("out.txt", "earlier contents");
        CSurveyData data;
        test::TRecordingProgress progress;
        progress.StopAt = stopAt;
        CScriptedWriter writer(path, data, body);
        writer.SetProgress(&progress);
        const int result = writer.WriteFile();
        ASSERT_FALSE(progress.Reports.empty());
        qint64 last = 0;
        for (const auto& report : progress.Reports) {
            EXPECT_EQ(report.Phase, CConvertProgress::TPhase::Writing);
            // Total stays 0 because the size of the whole is not known; each Done is at least
            // kProgressStride past the last one, so reports are not sent for every line.
            EXPECT_EQ(report.Total, 0);
            EXPECT_GE(report.Done, last + kProgressStride);
            last = report.Done;
        }
        if (stopAt == 0) {
            EXPECT_EQ(result, 0);
            EXPECT_GE(progress.Reports.size(), 4u);
            // Each of the 20000 lines ends with exactly one newline, so the full output is there.
            EXPECT_EQ(folder.Read("out.txt").count('\n'), kLines);
            continue;
        }
        EXPECT_EQ(result, -1);
        // A stop asked for through progress is reported as a cancel, not as a failure.
        EXPECT_TRUE(writer.WasCancelled());
        EXPECT_TRUE(writer.FailureText().isEmpty());
        // The number of reports equals stopAt: none follows the report that asked for the stop.
        EXPECT_EQ(progress.Reports.size(), static_cast<std::size_t>(stopAt)) << "no report after the stop";
        EXPECT_EQ(folder.Read("out.txt"), QByteArray("earlier contents"));
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(FormatWriter, AnOutputThatCannotBeOpenedIsReportedWithItsPath)
{
    TTempFolder folder;
    // The parent folder does not exist, so the open fails with the bad-path cause.
    const QString path = folder.FilePath("missing/out.txt");
    CSurveyData data;
    // It starts as true so the check also fails if the body never reaches WriteLine.
    bool wroteAfterFailure = true;
    CScriptedWriter writer(path, data, [&](CScriptedWriter& w) {
        if (!w.OpenOutput()) {
            // After a failed open, WriteLine must refuse and return false.
            wroteAfterFailure = w.WriteLine("x");
            return -1;
        }
        return 0;
    });
    EXPECT_EQ(writer.WriteFile(), -1);
    EXPECT_EQ(writer.FailureText(), path + QStringLiteral(" : Bad path"));
    EXPECT_FALSE(wroteAfterFailure);
    // The failed open must create nothing at the path.
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace movrel
