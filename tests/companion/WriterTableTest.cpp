#include "companion/FileConversion.h"
#include "companion/WriterRegistry.h"
#include "companion/WriterTable.h"
#include "platform/AtomicSave.h"
#include "support/FileSizeLimit.h"
#include "support/FullFileSystem.h"
#include "support/LockedFolder.h"
#include "support/TempFolder.h"
#include "CompanionFixtures.h"
#include "WriterFixtures.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>

namespace movrel {
namespace {

using pelmora::test::TScopedFileSizeLimit;
using pelmora::test::TTempFolder;

constexpr int kGts700 = 4, kGsi = 5, kDxf = 6;

// Writers whose questions the test answers: fixed choices, or Cancel.
TWriterQuestions Questions(bool answer)
{
    TWriterQuestions questions;
    questions.Gts700Units = [answer] { return answer ? std::optional(TGts700Units{}) : std::nullopt; };
    questions.GsiUnits = [answer] { return answer ? std::optional(TGsiUnits{}) : std::nullopt; };
    questions.DxfOptions = [answer] { return answer ? std::optional(TDxfOutSettings{}) : std::nullopt; };
    return questions;
}

// Enough points that the file outgrows the write buffers.
CSurveyData ManyPoints()
{
    CSurveyData data;
    for (int i = 1; i <= 3000; ++i)
        data.Add(test::MakeRecord(kPoint, {{"PPT", "7"}, {"PPC", "123"}, {"RTX", "1000.125"}, {"RTY", "2000.5"},
                                           {"RTZ", "3.25"}, {"RTH", "100"}, {"RTV", "99"}, {"RTD", "12"}}));
    return data;
}

TEST(WriterTable, OffersTheInstrumentAndDxfWriters)
{
    CWriterRegistry registry;
    RegisterWriters(registry, Questions(true));
    for (int type : {kGts700, kGsi, kDxf})
        EXPECT_TRUE(registry.Has(type)) << "output type " << type;
}

// A cancelled question and a write that fails half-way both leave the earlier file as it was
// and no temporary file beside it; the failure is reported, the cancel is not.
TEST(WriterTable, AStoppedWriterLeavesNoPartialFile)
{
    const CSurveyData data = ManyPoints();
    for (const bool cancel : {true, false}) {
        CWriterRegistry registry;
        RegisterWriters(registry, Questions(!cancel));
        for (int type : {kGts700, kGsi, kDxf}) {
            const std::string row = std::string(cancel ? "cancel" : "write failure") + ", output type "
                                    + std::to_string(type);
            TTempFolder folder;
            const QString path = folder.Write(QStringLiteral("out"), "earlier contents");
            const std::unique_ptr<CFormatWriter> writer = registry.Create(type, path, data);
            ASSERT_NE(writer, nullptr) << row;
            int result = 0;
            {
                TScopedFileSizeLimit limit(cancel ? RLIM_INFINITY : 4096);
                result = writer->WriteFile();
            }
            EXPECT_EQ(result, -1) << row;
            EXPECT_EQ(writer->WasCancelled(), cancel) << row;
            EXPECT_EQ(writer->FailureText().isEmpty(), cancel) << row << ": " << writer->FailureText().toStdString();
            EXPECT_EQ(folder.Read(QStringLiteral("out")), QByteArray("earlier contents")) << row;
            EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << row;
        }
    }
}

// Small outputs stay in the write buffer until the end, large ones meet the full disk half-way: both
// fail with the system's reason (not "Hardware error") and leave the earlier file whole.
TEST(WriterTable, AFullDiskIsReportedWithTheSystemsReason)
{
    pelmora::test::TFullFileSystem disk;
    PELMORA_SKIP_WITHOUT_MOUNT(disk);
    const QString path = disk.FilePath(QStringLiteral("out"));
    ASSERT_TRUE(pelmora::SaveFileAtomically(path, "earlier contents"));
    disk.Fill();
    CWriterRegistry registry;
    RegisterWriters(registry, Questions(true));
    const CSurveyData small = test::JobOf({test::MakeRecord(kPoint, {{"PPT", "1"}, {"RTX", "1"}, {"RTY", "2"}})});
    const CSurveyData large = ManyPoints();
    for (const CSurveyData* data : {&small, &large}) {
        for (int type : {kGts700, kGsi, kDxf}) {
            const std::string row = std::string(data == &small ? "small" : "large") + ", output type " + std::to_string(type);
            const std::unique_ptr<CFormatWriter> writer = registry.Create(type, path, *data);
            EXPECT_EQ(writer->WriteFile(), -1) << row;
            EXPECT_EQ(writer->FailureText().toStdString(), (path + QStringLiteral(" : No space left on device")).toStdString())
                << row;
            EXPECT_EQ(QFile(path).size(), 16) << row << ": the earlier file stays";
        }
    }
}

// Every output type written to `path` fails with "<path> : <reason>" as its text; `afterEach` checks
// what each left behind.
void ExpectEveryWriterToFail(const QString& path, const QString& reason,
                             const std::function<void(int)>& afterEach = nullptr)
{
    CWriterRegistry registry;
    RegisterWriters(registry, Questions(true));
    const CSurveyData data = ManyPoints();
    for (int type = 1; type <= 11; ++type) {
        const std::unique_ptr<CFormatWriter> writer = registry.Create(type, path, data);
        ASSERT_NE(writer, nullptr) << "output type " << type;
        EXPECT_EQ(writer->WriteFile(), -1) << "output type " << type;
        EXPECT_EQ(writer->FailureText().toStdString(), (path + QStringLiteral(" : ") + reason).toStdString())
            << "output type " << type;
        if (afterEach)
            afterEach(type);
    }
}

// A disk with a little room fills in the middle of a write, which the system takes in part: every
// writer still names the system's reason (not "Unknown error") and leaves no file behind.
TEST(WriterTable, ADiskThatFillsHalfWayIsReportedWithTheSystemsReason)
{
    pelmora::test::TFullFileSystem disk;
    PELMORA_SKIP_WITHOUT_MOUNT(disk);
    ASSERT_TRUE(pelmora::SaveFileAtomically(disk.FilePath(QStringLiteral("room")), QByteArray(3000, 'r')));
    disk.Fill();
    ASSERT_TRUE(QFile::remove(disk.FilePath(QStringLiteral("room"))));
    const QString path = disk.FilePath(QStringLiteral("out"));
    ExpectEveryWriterToFail(path, QStringLiteral("No space left on device"), [&disk](int type) {
        EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral(".filler")})
            << "output type " << type;
    });
}

// An output folder in which no file can be made: every writer names the system's reason, not a file
// that is not found, and asks nothing.
TEST(WriterTable, AReadOnlyFolderIsReportedWithTheSystemsReason)
{
    const test::TReadOnlyFolder folder;
    if (!folder.Ready())
        GTEST_SKIP() << "no read-only folder can be made here (a mount is refused to root)";
    const QString path = folder.FilePath(QStringLiteral("out"));
    ExpectEveryWriterToFail(path, folder.Reason());
    EXPECT_FALSE(QFile::exists(path));
}

// An existing file that may be written, in a folder where no file can be made (so no temporary file
// either): every writer writes it in place, as it writes a file anywhere else, and makes nothing beside
// it. A writer that stops there still leaves the earlier file whole.
TEST(WriterTable, AWritableFileInAFolderThatRefusesNewFilesIsWrittenInPlace)
{
    const CSurveyData data = ManyPoints();
    for (const bool cancel : {false, true}) {
        CWriterRegistry registry;
        RegisterWriters(registry, Questions(!cancel));
        for (int type = 1; type <= 11; ++type) {
            if (cancel && type != kGts700 && type != kGsi && type != kDxf)
                continue;  // only these ask
            const std::string row = std::string(cancel ? "cancel" : "write") + ", output type " + std::to_string(type);
            TTempFolder elsewhere;
            const QString elsewherePath = elsewhere.FilePath(QStringLiteral("out"));
            ASSERT_EQ(registry.Create(type, elsewherePath, data)->WriteFile(), cancel ? -1 : 0) << row;
            const pelmora::test::TWritableFileInLockedFolder file("earlier contents");
            if (!file.Ready())
                GTEST_SKIP() << "no such folder can be made here (a mount is refused to root)";
            const QString path = file.Path();  // outlives the writer
            const std::unique_ptr<CFormatWriter> writer = registry.Create(type, path, data);
            EXPECT_EQ(writer->WriteFile(), cancel ? -1 : 0) << row << ": " << writer->FailureText().toStdString();
            EXPECT_TRUE(writer->FailureText().isEmpty()) << row << ": " << writer->FailureText().toStdString();
            const QByteArray expected = cancel ? QByteArray("earlier contents") : elsewhere.Read(QStringLiteral("out"));
            const QByteArray written = file.Contents();
            EXPECT_TRUE(written == expected) << row << ": " << written.size() << " bytes, not " << expected.size()
                                             << ", begin with \"" << written.left(40).toStdString() << '"';
            EXPECT_EQ(file.Names(), QStringList{QStringLiteral("file")}) << row;
        }
    }
}

// The same file on a disk with no room left: the conversion into every output type fails with the
// system's reason before a byte of the earlier file is overwritten, and leaves it whole (the outputs
// are longer than the earlier file's block).
TEST(WriterTable, AFullDiskLeavesAFileWrittenInPlaceWhole)
{
    const CSurveyData data = ManyPoints();
    CWriterRegistry registry;
    RegisterWriters(registry, Questions(true));
    TConvertOptions options;
    options.Writers = &registry;
    for (int type = 1; type <= 11; ++type) {
        SCOPED_TRACE("output type " + std::to_string(type));
        const pelmora::test::TWritableFileInLockedFolder file("earlier contents");
        if (!file.Ready() || !file.Fill())
            GTEST_SKIP() << "no full file system of the test's own can be made here (needs root)";
        const QString path = file.Path();
        const TConvertResult result = WriteConversionOutput(data, type, path, options);
        EXPECT_EQ(result.Status, TConvertStatus::WriteFailed);
        EXPECT_EQ(result.Message.toStdString(), (path + QStringLiteral(" : No space left on device")).toStdString());
        EXPECT_EQ(file.Contents(), QByteArray("earlier contents"));
        EXPECT_EQ(file.Names(), QStringList{QStringLiteral("file")});
    }
}

// Writes 32 KiB, then meets a limit of 8 KiB on the size of its files while the written file is put in
// place: a file system that refuses the overwrite half-way, once the room was made.
class CWriterCutOffInPlace : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    int Write() override
    {
        if (!OpenOutput() || !WriteText(std::string(32 * 1024, 'n')))
            return -1;
        const TScopedFileSizeLimit limit(8192);
        return CloseOutput() ? 0 : -1;
    }
};

// A conversion whose copy in place breaks off says that the earlier file is now incomplete.
TEST(WriterTable, AFileWrittenInPlaceThatBreaksOffIsToldIncomplete)
{
    const pelmora::test::TWritableFileInLockedFolder file(QByteArray(64 * 1024, 'o'));
    if (!file.Ready())
        GTEST_SKIP() << "no such folder can be made here (a mount is refused to root)";
    CWriterRegistry registry;
    registry.Register(3, [](const QString& path, const CSurveyData& data) {
        return std::make_unique<CWriterCutOffInPlace>(path, data);
    });
    TConvertOptions options;
    options.Writers = &registry;
    const QString path = file.Path();
    const TConvertResult result = WriteConversionOutput(ManyPoints(), 3, path, options);
    EXPECT_EQ(result.Status, TConvertStatus::WriteFailed);
    EXPECT_EQ(result.Message.toStdString(),
              (path + " : File too large\nThe earlier file " + path +
               " was partly overwritten before the writing failed: it is now incomplete.")
                  .toStdString());
    EXPECT_EQ(file.Contents().left(8192), QByteArray(8192, 'n'));
}

// The instrument heights of the stations and the target heights of the points: the outputs whose lines
// hold them write them, the others tell how many they left out and the first.
TEST(WriterTable, HeightsAnOutputHasNoPlaceForAreTold)
{
    const struct
    {
        int Type;
        const char* Told;  // the notice of the heights; empty: the output holds them
    } rows[] = {
        {1, ""},  // JSInfo
        {2, "4 instrument and target heights were left out: the Rec500 lines written have no place for them. The "
            "first is that of station 5."},
        {3, "4 instrument and target heights were left out: the tab-separated lines written have no place for "
            "them. The first is that of station 5."},
        {kGts700, ""},
        {kGsi, "4 instrument and target heights were left out: the GSI lines written have no place for them. The "
               "first is that of station 5."},
        {7, ""},   // DC1-Z
        {10, ""},  // p2p
    };
    CWriterRegistry registry;
    RegisterWriters(registry, Questions(true));
    const CSurveyData job = test::SampleJob();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Type);
        TTempFolder folder;
        const QString path = folder.FilePath(QStringLiteral("out"));
        const std::unique_ptr<CFormatWriter> writer = registry.Create(row.Type, path, job);
        ASSERT_EQ(writer->WriteFile(), 0) << writer->FailureText().toStdString();
        const QStringList notices = writer->NoticeText().split(QLatin1Char('\n'));
        const QStringList told = notices.filter(QStringLiteral(" left out: the "));
        EXPECT_EQ(told.join(QLatin1Char('\n')).toStdString(), row.Told);
    }
}

TEST(WriterTable, AnOutputThatCannotBeOpenedAsksNothing)
{
    TTempFolder folder;
    const QString path = folder.FilePath(QStringLiteral("missing/out"));
    int asked = 0;
    TWriterQuestions questions;
    questions.Gts700Units = [&asked] { ++asked; return std::optional(TGts700Units{}); };
    questions.GsiUnits = [&asked] { ++asked; return std::optional(TGsiUnits{}); };
    questions.DxfOptions = [&asked] { ++asked; return std::optional(TDxfOutSettings{}); };
    CWriterRegistry registry;
    RegisterWriters(registry, questions);
    const CSurveyData data = test::JobOf({test::MakeRecord(kPoint, {{"PPT", "1"}})});
    for (int type : {kGts700, kGsi, kDxf}) {
        const std::unique_ptr<CFormatWriter> writer = registry.Create(type, path, data);
        EXPECT_EQ(writer->WriteFile(), -1) << "output type " << type;
        EXPECT_EQ(writer->FailureText(), path + QStringLiteral(" : Bad path")) << "output type " << type;
    }
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace movrel
