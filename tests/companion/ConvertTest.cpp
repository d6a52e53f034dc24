/*
 * Checks the file-type tables and the conversion entry point. It covers the 1-based input and
 * output type lists shown in the dialogs, the name filter each input type applies, and how
 * ConvertFile reads a fixture, finds a writer in the registry passed through the options, and
 * reports each result status. Two small writers are registered under output types 3 and 6. One
 * lists the records it receives and the other fails after one line, so a test can tell a writer's
 * output or failure apart from a reader's.
 */
#include "companion/FileConversion.h"
#include "companion/FileTypes.h"
#include "companion/WriterRegistry.h"
#include "CompanionFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace movrel {
namespace {

// Conversion options that find the writers in `writers`.
TConvertOptions Using(const CWriterRegistry& writers)
{
    // The options keep only a pointer to the registry, so the registry must outlive every
    // ConvertFile call made with them; each test holds it in a local const for that reason.
    TConvertOptions options;
    options.Writers = &writers;
    return options;
}

using pelmora::test::TTempFolder;
using test::FixturePath;

// Indexes follow vector order: entry i must carry Index i + 1. Inserting a type in the middle
// renumbers every later one and changes the number callers pass as the input or output type.
TEST(FileTypes, ListTheDialogEntriesInOrder)
{
    const std::vector<std::pair<const char*, int>> inputs = {
        {"DC1-Z Files (*.*)", kInputDc1z},
        {"CSV files from JVQ/K-180 (*.*)", kInputCsv},
        {"Kindalo Files (*.MES)", kInputMeasureFile},
        {"AutoCad DXF Files (*.DXF)", kInputDxf},
    };
    // ASSERT rather than EXPECT, so the loop below never indexes past the end of a shorter table.
    ASSERT_EQ(InputFileTypes().size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const TInputFileType& type = InputFileTypes()[i];
        EXPECT_EQ(type.Type.Index, int(i) + 1) << inputs[i].first;
        EXPECT_STREQ(type.Type.Label, inputs[i].first);
        EXPECT_EQ(type.InputKind, inputs[i].second) << inputs[i].first;
    }
    const std::vector<const char*> outputs = {
        "JSInfo Files (*.*)", "Zeiss Rec500 Files (*.*)", "Tab seperated ASCII Files (*.*)",
        "Topcon GTS700//FC-6", "Leica WILD Files (*.*)", "DXF files (*.DXF)", "DC1Z files (*.*)",
        "TDS coordinate files (*.cr5)", "User Defined files(*.*)", "Pythagoras files (*.p2p)",
        "CSV files (*.*)",
    };
    ASSERT_EQ(OutputFileTypes().size(), outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        EXPECT_EQ(OutputFileTypes()[i].Index, int(i) + 1) << outputs[i];
        EXPECT_STREQ(OutputFileTypes()[i].Label, outputs[i]);
    }
    // Lookups take the 1-based index, so 0 and one past the last entry (5 for four inputs, 12 for
    // eleven outputs) give null.
    EXPECT_EQ(FindInputFileType(0), nullptr);
    EXPECT_EQ(FindInputFileType(5), nullptr);
    EXPECT_EQ(FindOutputFileType(12), nullptr);
    // Output type 8 is the eighth label, and its Pattern is the text inside that label's
    // parentheses.
    EXPECT_STREQ(FindOutputFileType(8)->Pattern, "*.cr5");
}

TEST(FileTypes, FiltersMatchEitherCaseAndNamesWithoutExtension)
{
    struct TRow
    {
        int InputType;
        const char* Name;
        bool Expected;
    };
    // Type 3 accepts its extension in any case and also a name with no extension, even a dot-file
    // or a dot in the folder name ("/data.d/job"), but rejects a second extension (".MES.bak").
    // Type 1 accepts everything.
    const TRow rows[] = {
        {3, "/data/job.MES", true},  {3, "/data/job.mes", true},  {3, "/data/job.Mes", true},
        {3, "/data/job", true},      {3, "/data/.hidden", true},  {3, "/data/job.dxf", false},
        {3, "/data/job.MES.bak", false}, {3, "/data.d/job", true},
        {4, "drawing.dxf", true},    {4, "drawing.DXF", true},    {4, "drawing.mes", false},
        {1, "anything.xyz", true},   {1, "noext", true},
    };
    // The lookup result is dereferenced without a check, so every row's InputType must lie in
    // 1..4.
    for (const TRow& row : rows)
        EXPECT_EQ(MatchesFileType(FindInputFileType(row.InputType)->Type, QString::fromLatin1(row.Name)),
                  row.Expected)
            << "type " << row.InputType << ", " << row.Name;
}

// Writes one line per record it receives: kind, station number and point number.
class CRecordListWriter : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    // Each record becomes "kind station point x" with x to two decimals, so the expected bytes
    // show which records reached the writer and in what order.
    int Write() override
    {
        // A failed open returns -1 before any line is written.
        if (!OpenOutput())
            return -1;
        for (int i = 0; i < mData.GetSize(); ++i) {
            const CSurveyRecord& record = mData.GetAt(i);
            WriteLine(IntText(record.Kind) + ' ' + IntText(record.STA) + ' ' + IntText(record.PPT) + ' '
                      + RealText(record.RTX, 2));
        }
        // The close result decides success too, so an error on close still fails the write.
        return CloseOutput() ? 0 : -1;
    }
};

// Writes a line, then gives up as a writer does on a full disk.
class CFailingWriter : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    // One line is written first, so the test checks that a partial output is removed, not only
    // that none was made.
    int Write() override
    {
        if (!OpenOutput())
            return -1;
        WriteLine("partial");
        // The error carries the output path; the conversion test expects its text, "Disk full", as
        // the result message.
        Fail(ReportFileException({kFileErrorDiskFull, mOutputPath}));
        return -1;
    }
};

// Output type numbers as in OutputFileTypes: 3 is the tab-separated ASCII entry and 6 the DXF
// entry.
constexpr int kTabAscii = 3;
constexpr int kDxfOut = 6;

// Each factory builds a fresh writer on the path and data it is given; no other output type has a
// writer in this registry.
CWriterRegistry TestWriters()
{
    CWriterRegistry writers;
    writers.Register(kTabAscii, [](const QString& path, const CSurveyData& data) {
        return std::make_unique<CRecordListWriter>(path, data);
    });
    writers.Register(kDxfOut, [](const QString& path, const CSurveyData& data) {
        return std::make_unique<CFailingWriter>(path, data);
    });
    return writers;
}

TEST(ConvertFile, HandsTheRecordsReadToTheWriterOfTheOutputType)
{
    TTempFolder folder;
    const CWriterRegistry writers = TestWriters();
    const QString output = folder.FilePath("converted");
    const TConvertResult result = ConvertFile(1, FixturePath("dc1z_header_station_two_points.dc1"),
                                              kTabAscii, output, Using(writers));
    EXPECT_EQ(result.Status, TConvertStatus::Done);
    EXPECT_TRUE(result.Message.isEmpty());
    EXPECT_EQ(result.RecordCount, 3);  // the job header is merged into the station
    // A station line (station 5) and two point lines (101 and 102), each ending in CRLF.
    EXPECT_EQ(folder.Read("converted"), QByteArray("1 5 0 0.00\r\n2 0 101 10.50\r\n2 0 102 -1.50\r\n"));
}

TEST(ConvertFile, AFailingWriterIsReportedAndLeavesNoFile)
{
    TTempFolder folder;
    const CWriterRegistry writers = TestWriters();
    const QString output = folder.FilePath("converted.dxf");
    const TConvertResult result = ConvertFile(1, FixturePath("dc1z_header_station_two_points.dc1"),
                                              kDxfOut, output, Using(writers));
    EXPECT_EQ(result.Status, TConvertStatus::WriteFailed);
    EXPECT_EQ(result.Message, QStringLiteral("Disk full"));
    EXPECT_FALSE(QFile::exists(output));
    // Listing hidden files too also rules out a temporary file left beside the target.
    EXPECT_TRUE(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ConvertFile, OnlyOutputTypesWithAWriterAreOffered)
{
    const CWriterRegistry writers = TestWriters();
    const std::vector<TFileType> offered = writers.OfferedOutputTypes();
    // Only the two registered indexes come back, 3 before 6.
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].Index, kTabAscii);
    EXPECT_EQ(offered[1].Index, kDxfOut);

    CWriterRegistry registry;
    const auto factory = [](const QString& path, const CSurveyData& data) {
        return std::make_unique<CRecordListWriter>(path, data);
    };
    // Register refuses an index outside 1..11 and a null factory, and a refused registration
    // offers nothing.
    EXPECT_FALSE(registry.Register(0, factory));
    EXPECT_FALSE(registry.Register(12, factory));
    EXPECT_FALSE(registry.Register(kTabAscii, nullptr));
    EXPECT_TRUE(registry.OfferedOutputTypes().empty());

    TTempFolder folder;
    const QString output = folder.FilePath("out.txt");
    // Type 1 is valid but has no writer here, while 12 and -1 are outside the table; all three
    // must end with NoWriter before any file is made.
    for (int outputType : {1, 12, -1}) {
        const TConvertResult result = ConvertFile(1, FixturePath("dc1z_header_station_two_points.dc1"),
                                                  outputType, output, Using(writers));
        EXPECT_EQ(result.Status, TConvertStatus::NoWriter) << "output type " << outputType;
        EXPECT_FALSE(QFile::exists(output)) << "output type " << outputType;
    }
}

TEST(ConvertFile, AReaderFailureEndsBeforeWritingWithItsMessage)
{
    TTempFolder folder;
    const QString empty = folder.Write("empty.dc1", "");
    const CWriterRegistry writers = TestWriters();
    const QString output = folder.FilePath("out.txt");
    struct TRow
    {
        const char* Name;
        int InputType;
        QString Input;
        TConvertStatus Status;
        QString Message;
    };
    // Each open or read failure ends with this sentence after its reason.
    const QString notOpened = QStringLiteral("\nThe program could not open the file. Import cancelled.");
    const QString missing = folder.FilePath("none.dc1");
    const QString unreadable = QStringLiteral("/proc/self/mem");  // opens, but its first bytes do not read
    // Input type 5 is past the four input types, so it gives NoReader with an empty message before
    // the file is looked at.
    const TRow rows[] = {
        {"empty file", 1, empty, TConvertStatus::ReadFailed, "The file is empty. Import cancelled."},
        // A file that cannot be read says why first.
        {"missing file", 1, missing, TConvertStatus::ReadFailed, "File " + missing + " not found" + notOpened},
        {"a folder", 3, folder.Path(), TConvertStatus::ReadFailed, folder.Path() + " : Invalid file" + notOpened},
        {"a read failure", 1, unreadable, TConvertStatus::ReadFailed,
         unreadable + " : Input/output error" + notOpened},
        {"no entities", 4, FixturePath("dxf_no_entities.dxf"), TConvertStatus::ReadFailed,
         "Not a correct DXF file. Import cancelled."},
        {"unknown input type", 5, empty, TConvertStatus::NoReader, ""},
    };
    // All rows share one output path, and none may create it, so a reader failure must stop the
    // conversion before the writer opens the output.
    for (const TRow& row : rows) {
        const TConvertResult result =
            ConvertFile(row.InputType, row.Input, kTabAscii, output, Using(writers));
        EXPECT_EQ(result.Status, row.Status) << row.Name;
        EXPECT_EQ(result.Message.toStdString(), row.Message.toStdString()) << row.Name;
        EXPECT_FALSE(QFile::exists(output)) << row.Name;
    }
}

}  // namespace
}  // namespace movrel
