/*
 * Checks the coordinate writers by their exact output bytes. For CSV it covers the device
 * variants, commas in names and codes, and a round trip through ConvertFile and the CSV reader. It
 * also decodes the binary .cr5 layout with a small local reader, checks the p2p writer's header,
 * measure kind and notices, and covers the failure behaviour shared by the text writers. Writers
 * come from factory functions and run through fixture helpers that return bytes and notices. Two
 * program-wide settings, the device sub-type and the last p2p units, change only inside
 * QScopedValueRollback guards, so each test leaves them as it found them.
 */
#include "companion/Cr5Writer.h"
#include "companion/CsvReader.h"
#include "companion/CsvWriter.h"
#include "companion/DeviceType.h"
#include "companion/FileConversion.h"
#include "companion/P2pWriter.h"
#include "companion/WriterRegistry.h"
#include "companion/WriterTable.h"
#include "CompanionFixtures.h"
#include "WriterFixtures.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <QScopedValueRollback>

#include <cstring>

namespace movrel {
namespace {

using pelmora::test::TTempFolder;
using namespace movrel::test;

// Captures the units question in the factory, so every writer it builds asks through `ask`; an
// empty function means no question is asked.
TMakeWriter P2pMaker(TP2pUnitsAsk ask)
{
    return [ask](const QString& path, const CSurveyData& data) { return std::make_unique<CP2pWriter>(path, data, ask); };
}

TP2pUnitsAsk Answer(TP2pUnits units)
{
    // Always answers with the given units, never with an empty optional, so a writer built with it
    // is never cancelled.
    return [units] { return std::optional<TP2pUnits>(units); };
}

// The CSV writer's program-wide input, the device sub-type, set for one test and put back afterwards.
struct TCsvSettings
{
    // The rollback saves gDeviceSubType and sets the new value; destruction restores the saved
    // one, so a second guard in the same scope nests and unwinds in reverse order.
    explicit TCsvSettings(int deviceSubType) : mSubType(gDeviceSubType, deviceSubType) {}
    QScopedValueRollback<int> mSubType;
};

TEST(CsvWriter, WritesPointsWithCoordinatesInTheDeviceVariant)
{
    struct TRow
    {
        const char* Name;
        int SubType;
        QByteArray Expected;
    };
    // Sub-types 1 and 0 give the same bytes, while 2 adds a comma after the code column. Numbers
    // are zero-padded to four digits; coordinates are signed, with six integer and three decimal
    // digits.
    const TRow rows[] = {
        {"commas between columns", 1,
         "0102,+001000.500,-002000.250,+000003.125,WALL\r\n0103,+000001.000,+000002.000,-000000.500,\r\n"},
        {"every column ends with a comma", 2,
         "0102,+001000.500,-002000.250,+000003.125,WALL,\r\n0103,+000001.000,+000002.000,-000000.500,,\r\n"},
        {"ZEM device", 0,
         "0102,+001000.500,-002000.250,+000003.125,WALL\r\n0103,+000001.000,+000002.000,-000000.500,\r\n"},
    };
    for (const TRow& row : rows) {
        TCsvSettings settings(row.SubType);
        EXPECT_EQ(WrittenBytes(Maker<CCsvWriter>(), SampleJob()).toStdString(), row.Expected.toStdString()) << row.Name;
    }

    // 7 is padded to "0007" but 12345 is written whole, not cut; a point without a code still ends
    // with the comma before the empty code column.
    TCsvSettings settings(1);
    const CSurveyData numbers = JobOf({MakeRecord(kPoint, {{"PPT", "7"}, {"RTX", "12.5"}, {"RTY", "0"}, {"RTZ", "0"}}),
                                       MakeRecord(kPoint, {{"PPT", "12345"}, {"RTX", "1"}, {"RTY", "1"}, {"RTZ", "1"}})});
    EXPECT_EQ(WrittenBytes(Maker<CCsvWriter>(), numbers),
              "0007,+000012.500,+000000.000,+000000.000,\r\n12345,+000001.000,+000001.000,+000001.000,\r\n");
}

// The codes are written whatever CSV list was read before in the session: one read with a layout
// without codes made every later CSV output lose them.
TEST(CsvWriter, WritesCodesWhateverListWasReadBefore)
{
    TCsvSettings settings(1);
    // Each pass reads the same list with a different layout before writing. The expected bytes
    // never change, so nothing a read leaves behind may reach the writer.
    for (const int layout : {kCsvPnXYCode, kCsvPnXYZCode, kCsvPnXY, kCsvPnXYZ}) {
        CSurveyData list;
        ASSERT_EQ(CCsvReader(FixturePath("csv_tab_layout1.csv"), list, {"\\t", false, layout}).Read(), kReadOk);
        EXPECT_EQ(WrittenBytes(Maker<CCsvWriter>(), SampleJob()).toStdString(),
                  "0102,+001000.500,-002000.250,+000003.125,WALL\r\n0103,+000001.000,+000002.000,-000000.500,\r\n")
            << "after a list of layout " << layout;
    }
}

// A comma in a name would start the next column and shift the coordinates of the point read back: the
// name is written with a blank in its place, and told. A code, the last column, keeps its commas.
TEST(CsvWriter, ACommaInANameIsToldACommaInACodeReadsBack)
{
    TCsvSettings settings(1);
    // The first point has number 0 and a name, so the name fills the number column; the second has
    // no name and is written by its number.
    const CSurveyData job = JobOf(
        {MakeRecord(kPoint, {{"PPT", "0"}, {"PPD", "PALO,NORD"}, {"RTX", "10"}, {"RTY", "20"}, {"RTZ", "3"}, {"PPC", "SIEPE,VIVA"}}),
         MakeRecord(kPoint, {{"PPT", "12"}, {"RTX", "11"}, {"RTY", "21"}, {"RTZ", "4"}, {"PPC", "MURO, A SECCO"}})});
    const TWritten written = WriteWith(Maker<CCsvWriter>(), job);
    ASSERT_EQ(written.Result, 0) << written.Failure.toStdString();
    // The comma in the name became a blank, while both codes kept their commas and read back whole
    // below.
    EXPECT_EQ(written.Bytes.toStdString(), "PALO NORD,+000010.000,+000020.000,+000003.000,SIEPE,VIVA\r\n"
                                           "0012,+000011.000,+000021.000,+000004.000,MURO, A SECCO\r\n");
    // The notice counts the names changed and quotes the first as it was.
    EXPECT_EQ(written.Notices.toStdString(), "1 name held a comma, which separates the columns of a CSV list; it was "
                                             "written with a blank in its place: \"PALO,NORD\".");

    TTempFolder folder;
    const QString path = folder.Write("back.csv", written.Bytes);
    CSurveyData back;
    ASSERT_EQ(CCsvReader(path, back, {",", false, kCsvPnXYZCode}).Read(), kReadOk);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back.GetAt(0).PPD, "PALO NORD");
    EXPECT_EQ(back.GetAt(0).RTX, 10.0);
    EXPECT_EQ(back.GetAt(0).RTY, 20.0);
    EXPECT_EQ(back.GetAt(0).PPC, "SIEPE,VIVA");
    EXPECT_EQ(back.GetAt(1).PPC, "MURO, A SECCO");
}

TEST(CsvWriter, RoundTripThroughConvertKeepsTheRecords)
{
    TCsvSettings settings(1);
    CWriterRegistry writers;
    // Fills the registry with the program's writers; output type 11 is the CSV entry.
    RegisterWriters(writers, {});
    TConvertOptions options;
    options.Writers = &writers;
    // The separator is typed as a backslash and a t, the form the options use for a tab.
    options.Csv.Separator = "\\t";
    options.Csv.Layout = kCsvPnXYZCode;
    TTempFolder folder;
    const QString output = folder.FilePath("copy.csv");
    // Input type 2 is the CSV list reader.
    const TConvertResult result = ConvertFile(2, FixturePath("csv_tab_layout1.csv"), 11, output, options);
    ASSERT_EQ(result.Status, TConvertStatus::Done) << result.Message.toStdString();
    EXPECT_EQ(folder.Read("copy.csv"),
              "0001,+000010.500,+000020.500,+000003.500,TREE\r\n0002,+000011.500,+000021.500,+000004.500,\r\n");

    CSurveyData original, copy;
    ASSERT_EQ(CCsvReader(FixturePath("csv_tab_layout1.csv"), original, options.Csv).Read(), kReadOk);
    ASSERT_EQ(CCsvReader(output, copy, {",", false, kCsvPnXYZCode}).Read(), kReadOk);
    // Reading the copy back with a comma separator must give records equal to the original, so the
    // writer's formatting loses nothing for these values.
    ASSERT_EQ(copy.GetSize(), original.GetSize());
    for (int i = 0; i < original.GetSize(); ++i)
        EXPECT_EQ(copy.GetAt(i), original.GetAt(i)) << "record " << i;
}

// The reader of a .cr5 file: the header and each block, in the file's little-endian layout.
struct TCr5Block
{
    // 4 bytes at block offset 0.
    qint32 Number;
    // Three 8-byte doubles at block offsets 4, 12 and 20.
    double X, Y, Z;
    // 17 bytes at block offset 28, padding zeros included.
    QByteArray Code;
};

struct TCr5File
{
    QByteArray JobName;
    // Stays -1 when the size does not fit the layout, because ReadCr5 then returns before setting
    // it.
    qint32 Count = -1;
    qint32 FirstId = -1;
    std::vector<TCr5Block> Blocks;
};

double RealAt(const QByteArray& bytes, qsizetype offset)
{
    // The 8 bytes are read as a little-endian integer and copied bit for bit into a double, so the
    // result does not depend on the host's byte order; memcpy keeps the copy within the language
    // rules.
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TCr5File ReadCr5(const QByteArray& bytes)
{
    TCr5File file;
    // The file is a 38-byte header (a 30-byte job name, the count at 30 and the first id at 34)
    // followed by whole 45-byte blocks; six blocks make 38 + 45 * 6 = 308 bytes. Any other size
    // yields no blocks and Count -1.
    if (bytes.size() < 38 || (bytes.size() - 38) % 45 != 0)
        return file;
    file.JobName = bytes.left(30);
    file.Count = qFromLittleEndian<qint32>(bytes.constData() + 30);
    file.FirstId = qFromLittleEndian<qint32>(bytes.constData() + 34);
    for (qsizetype offset = 38; offset < bytes.size(); offset += 45)
        file.Blocks.push_back({qFromLittleEndian<qint32>(bytes.constData() + offset), RealAt(bytes, offset + 4),
                               RealAt(bytes, offset + 12), RealAt(bytes, offset + 20), bytes.mid(offset + 28, 17)});
    return file;
}

// Zero-fills text up to size bytes; size must not be less than the text's length.
QByteArray Padded(const char* text, int size)
{
    QByteArray bytes(text);
    return bytes + QByteArray(size - bytes.size(), '\0');
}

TEST(Cr5Writer, WritesTheHeaderAndOneBlockPerRecord)
{
    const QByteArray bytes = WrittenBytes(Maker<CCr5Writer>(), SampleJob());
    // One block per record of the sample job, stations included, not only per point.
    ASSERT_EQ(bytes.size(), 38 + 45 * 6);
    const TCr5File file = ReadCr5(bytes);
    EXPECT_EQ(file.JobName, Padded("JOB1", 30));
    EXPECT_EQ(file.Count, 6);
    EXPECT_EQ(file.FirstId, 5);  // the first record is a station
    // The sample job's stations and its points without coordinates get all-zero blocks, so block i
    // still matches record i.
    const TCr5Block zeros{0, 0, 0, 0, QByteArray(17, '\0')};
    const TCr5Block expected[] = {
        zeros,
        zeros,  // a measure without coordinates keeps its place
        zeros,
        {102, 1000.5, -2000.25, 3.125, Padded("WALL", 17)},
        zeros,
        {103, 1, 2, -0.5, QByteArray(17, '\0')},
    };
    ASSERT_EQ(file.Blocks.size(), std::size(expected));
    for (std::size_t i = 0; i < file.Blocks.size(); ++i) {
        EXPECT_EQ(file.Blocks[i].Number, expected[i].Number) << "block " << i;
        EXPECT_EQ(file.Blocks[i].X, expected[i].X) << "block " << i;
        EXPECT_EQ(file.Blocks[i].Y, expected[i].Y) << "block " << i;
        EXPECT_EQ(file.Blocks[i].Z, expected[i].Z) << "block " << i;
        EXPECT_EQ(file.Blocks[i].Code, expected[i].Code) << "block " << i;
    }
    // The bytes themselves, for one block: little-endian number and reals.
    EXPECT_EQ(bytes.mid(38 + 45 * 3, 12).toHex(), QByteArray("66000000" "0000000000448f40"));
}

TEST(Cr5Writer, CutsLongTextsAndTakesTheFirstIdFromAPoint)
{
    const CSurveyData data = JobOf({MakeRecord(kJobHeader, {{"STL", "A-JOB-NAME-OF-FORTY-CHARACTERS-0123456789"}}),
                                    MakeRecord(kPoint, {{"PPT", "-3"}, {"PPC", "A-CODE-LONGER-THAN-16"},
                                                        {"RTX", "1"}, {"RTY", "2"}, {"RTZ", "3"}})});
    const TCr5File file = ReadCr5(WrittenBytes(Maker<CCr5Writer>(), data));
    // The 41-character name is cut to 29 characters plus a zero, filling the 30-byte field; the
    // code below likewise keeps 16 of its characters plus a zero in 17 bytes.
    EXPECT_EQ(file.JobName, QByteArray("A-JOB-NAME-OF-FORTY-CHARACTER") + '\0');
    // The job header gets no block, so the count covers the point alone.
    EXPECT_EQ(file.Count, 1);
    // With no station, the first id comes from the point's number, sign kept.
    EXPECT_EQ(file.FirstId, -3);
    ASSERT_EQ(file.Blocks.size(), 1u);
    EXPECT_EQ(file.Blocks[0].Code, QByteArray("A-CODE-LONGER-TH") + '\0');

    // An empty job still gets the full header, all zero, and no blocks.
    const QByteArray empty = WrittenBytes(Maker<CCr5Writer>(), CSurveyData());
    EXPECT_EQ(empty, QByteArray(38, '\0'));
}

TEST(P2pWriter, WritesTheUnitsHeaderStationsAndPoints)
{
    struct TRow
    {
        const char* Name;
        CSurveyData Data;
        TP2pUnits Units;
        QByteArray Expected;
    };
    // Marking the job as a measure file turns the coordinate kind in the header from NEZ to ENZ
    // (second row).
    CSurveyData measureFile = JobOf({MakeRecord(kPoint, {{"PPT", "1"}, {"RTX", "1"}, {"RTY", "2"}, {"RTZ", "3"}})});
    measureFile.InputKind = kInputMeasureFile;
    // Each row's units appear in the header after the measure kind, and {0, 0, 0} gives
    // METER,GON,CW. Coordinates and distances get three decimals and angles five (99.1234567
    // becomes 99.12346), and a missing value is written as "--".
    const TRow rows[] = {
        {"the sample job has coordinates: mode 0", SampleJob(), {1, 2, 1},
         "H\tNEZ,INT_FEET,DEG,CCW\r\n"
         "S\tST5\t--\t1.500\t--\t--\t--\t--\tOAK\r\n"
         "M\tP101\t--\t--\t--\t1.600\tTREE\r\n"
         "M\tNAIL\t--\t--\t--\t1.300\r\n"
         "M\t102\t1000.500\t-2000.250\t3.125\t--\tWALL\r\n"
         "S\tBASE\t--\t1.450\t--\t--\t--\t--\r\n"
         "M\t103\t1.000\t2.000\t-0.500\t--\t\r\n"},  // the station before has no code
        {"a measure file gives ENZ", measureFile, {0, 0, 0},
         "H\tENZ,METER,GON,CW\r\nM\t1\t1.000\t2.000\t3.000\t--\r\n"},
        {"X and Y without Z: mode 1", JobOf({MakeRecord(kPoint, {{"PPT", "4"}, {"RTX", "1"}, {"RTY", "2"}})}),
         {2, 4, 0}, "H\tNEZ,US_FEET,MIL,CW\r\nM\t4\t1.000\t2.000\t--\t--\r\n"},
        {"angles with a horizontal distance: mode 2",
         JobOf({MakeRecord(kStation, {{"STA", "9"}, {"INH", "1.5"}, {"BSPN", "100"}, {"BSHA", "12.345678"}}),
                MakeRecord(kPoint, {{"PPT", "1"}, {"RTH", "10"}, {"RTV", "99.1234567"}, {"HOR", "25.25"},
                                    {"RTD", "26"}, {"PPH", "1.2"}})}),
         {3, 3, 5}, "H\tHVD,METER,RAD,CW\r\nS\t9\t100\t1.500\t12.34568\t--\t--\t--\r\n"
                    "M\t1\t10.00000\t99.12346\t25.250\t1.200\r\n"},
        {"angles with a slope distance: mode 3",
         JobOf({MakeRecord(kPoint, {{"PPT", "1"}, {"RTH", "10"}, {"RTV", "90"}, {"RTD", "26"}, {"PPC", ""}})}),
         {0, 1, 0}, "H\tHVS,METER,DMS,CW\r\nM\t1\t10.00000\t90.00000\t26.000\t--\t\r\n"},
        {"angles alone: mode 4; an empty code stays empty, it does not repeat the code before",
         JobOf({MakeRecord(kPoint, {{"PPD", "A"}, {"RTH", "1"}, {"RTV", "2"}, {"PPC", "K9"}}),
                MakeRecord(kPoint, {{"PPT", "2"}, {"RTH", "3"}, {"RTV", "4"}, {"PPC", ""}})}),
         {0, 0, 0},
         "H\tHVD,METER,GON,CW\r\nM\tA\t1.00000\t2.00000\t--\t--\tK9\r\nM\t2\t3.00000\t4.00000\t--\t--\t\r\n"},
        {"no measures: no mode", JobOf({MakeRecord(kPoint, {{"PPC", "X"}})}), {0, 0, 0},
         "H\t,METER,GON,CW\r\nM\t--\t--\t--\t--\t--\tX\r\n"},
    };
    // Compared as std::string so a mismatch prints both texts readably.
    for (const TRow& row : rows)
        EXPECT_EQ(WrittenBytes(P2pMaker(Answer(row.Units)), row.Data).toStdString(), row.Expected.toStdString()) << row.Name;
}

// The points decide the kind of measure: the coordinates of a measured job's stations hid every
// observation. A point whose name is empty is named by its number; the measures a file of one kind
// cannot show are told.
TEST(P2pWriter, ThePointsChooseTheKindOfMeasureAndTheRestIsTold)
{
    // In the first row, the station's coordinates do not set the kind: the point's angles and
    // slope distance make it HVS, and the station's coordinates become "--" and are named in the
    // notice. The notice says "It is" for one record and "The first is" for several.
    const struct
    {
        const char* Name;
        CSurveyData Data;
        const char* Expected;
        const char* Told;
    } rows[] = {
        {"stations with coordinates, points with observations",
         JobOf({MakeRecord(kStation, {{"STA", "1"}, {"STS", "ST1"}, {"RTX", "10"}, {"RTY", "20"}, {"RTZ", "30"}}),
                MakeRecord(kPoint, {{"PPT", "7"}, {"PPD", ""}, {"RTH", "1"}, {"RTV", "2"}, {"RTD", "3"}})}),
         "H\tHVS,METER,GON,CW\r\nS\tST1\t--\t--\t--\t--\t--\t--\r\nM\t7\t1.00000\t2.00000\t3.000\t--\r\n",
         "A p2p file holds one kind of measure, here HVS: the measures of 1 record of another kind are written as "
         "\"--\". It is \"ST1\"."},
        {"points of both kinds", JobOf({MakeRecord(kPoint, {{"PPT", "1"}, {"RTX", "1"}, {"RTY", "2"}}),
                                        MakeRecord(kPoint, {{"PPT", "2"}, {"RTH", "1"}, {"RTV", "2"}}),
                                        MakeRecord(kPoint, {{"PPT", "3"}, {"RTH", "3"}, {"RTV", "4"}})}),
         "H\tNEZ,METER,GON,CW\r\nM\t1\t1.000\t2.000\t--\t--\r\nM\t2\t--\t--\t--\t--\r\nM\t3\t--\t--\t--\t--\r\n",
         "A p2p file holds one kind of measure, here NEZ: the measures of 2 records of another kind are written as "
         "\"--\". The first is \"2\"."},
        {"stations alone choose when no point fits", JobOf({MakeRecord(kStation, {{"STA", "1"}, {"RTX", "1"}, {"RTY", "2"}}),
                                                            MakeRecord(kPoint, {{"PPT", "2"}, {"PPC", "K"}})}),
         "H\tNEZ,METER,GON,CW\r\nS\t1\t--\t--\t--\t1.000\t2.000\t--\r\nM\t2\t--\t--\t--\t--\tK\r\n", ""},
        {"a point's observations beside its coordinates",
         JobOf({MakeRecord(kPoint, {{"PPT", "1"}, {"RTX", "1"}, {"RTY", "2"}, {"RTZ", "3"}, {"RTH", "4"}, {"RTV", "5"}})}),
         "H\tNEZ,METER,GON,CW\r\nM\t1\t1.000\t2.000\t3.000\t--\r\n",
         "1 point has values that its p2p line cannot write together with the others; they were left out: \"1\" (the "
         "horizontal angle, the vertical angle)."},
        {"a slope distance in a file of horizontal distances: its angles are written",
         JobOf({MakeRecord(kPoint, {{"PPT", "1"}, {"RTH", "1"}, {"RTV", "2"}, {"RTD", "3"}}),
                MakeRecord(kPoint, {{"PPT", "2"}, {"RTH", "4"}, {"RTV", "5"}, {"HOR", "6"}})}),
         "H\tHVD,METER,GON,CW\r\nM\t1\t1.00000\t2.00000\t--\t--\r\nM\t2\t4.00000\t5.00000\t6.000\t--\r\n",
         "1 point has values that its p2p line cannot write together with the others; they were left out: \"1\" (the "
         "slope distance)."},
        {"an angle alone in a coordinate file",
         JobOf({MakeRecord(kPoint, {{"PPT", "1"}, {"RTX", "1"}, {"RTY", "2"}}), MakeRecord(kPoint, {{"PPT", "2"}, {"RTH", "7"}})}),
         "H\tNEZ,METER,GON,CW\r\nM\t1\t1.000\t2.000\t--\t--\r\nM\t2\t--\t--\t--\t--\r\n",
         "1 point has values that its p2p line cannot write together with the others; they were left out: \"2\" (the "
         "horizontal angle)."},
    };
    for (const auto& row : rows) {
        // The units are fixed, so every header ends METER,GON,CW and only the measure kind varies
        // between rows.
        const test::TWritten written = WriteWith(P2pMaker(Answer({0, 0, 0})), row.Data);
        EXPECT_EQ(written.Bytes.toStdString(), row.Expected) << row.Name;
        EXPECT_EQ(written.Notices.toStdString(), row.Told) << row.Name;
    }
}

TEST(P2pWriter, KeepsTheChosenUnitsAndStopsWhenTheQuestionIsCancelled)
{
    // The answered units are kept program-wide in gP2pUnits, and a later writer without a question
    // uses them; the rollback restores them after the test.
    const QScopedValueRollback<TP2pUnits> restore(gP2pUnits);
    const CSurveyData data = JobOf({MakeRecord(kPoint, {{"PPT", "1"}, {"RTX", "1"}, {"RTY", "2"}})});
    EXPECT_EQ(WrittenBytes(P2pMaker(Answer({1, 1, 1})), data).left(24), "H\tNEZ,INT_FEET,DMS,CCW\r\n");
    // Without a question the file states the units chosen last.
    EXPECT_EQ(WrittenBytes(P2pMaker({}), data).left(24), "H\tNEZ,INT_FEET,DMS,CCW\r\n");

    TTempFolder folder;
    const QString path = folder.FilePath("out.p2p");
    // An empty optional cancels. The writer returns -1 with WasCancelled set and no failure text,
    // and leaves no file, so a caller can tell a cancel from an error.
    CP2pWriter writer(path, data, [] { return std::optional<TP2pUnits>(); });
    EXPECT_EQ(writer.WriteFile(), -1);
    EXPECT_TRUE(writer.WasCancelled());
    EXPECT_TRUE(writer.FailureText().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

// Every writer of this family reports an output it cannot create and leaves nothing behind.
TEST(TextWriters, AnOutputThatCannotBeWrittenIsReportedAndLeavesNoFile)
{
    CWriterRegistry writers;
    RegisterWriters(writers, {});
    TTempFolder folder;
    // The file "plain" and the empty folder "taken" give two of the three unusable targets; the
    // third is a folder that does not exist.
    folder.Write("plain", "a file, not a folder");
    QDir(folder.Path()).mkdir("taken");
    const struct
    {
        const char* Name;
        QString Path;
        const char* Cause;  // null: any message
    } targets[] = {
        {"missing folder", folder.FilePath("missing/out"), " : Bad path"},
        {"a file where the folder should be", folder.FilePath("plain/out"), " : Bad path"},
        {"a folder in the way", folder.FilePath("taken"), nullptr},
    };
    // Each of these output types must have a writer (checked by the ASSERT) and fail in the same
    // way on every target.
    for (int outputType : {1, 2, 3, 7, 8, 10, 11}) {
        for (const auto& target : targets) {
            const CSurveyData data = SampleJob();
            const std::unique_ptr<CFormatWriter> writer = writers.Create(outputType, target.Path, data);
            ASSERT_TRUE(writer) << outputType;
            EXPECT_EQ(writer->WriteFile(), -1) << outputType << ", " << target.Name;
            if (target.Cause)
                EXPECT_EQ(writer->FailureText(), target.Path + QLatin1String(target.Cause))
                    << outputType << ", " << target.Name;
            else
                EXPECT_FALSE(writer->FailureText().isEmpty()) << outputType << ", " << target.Name;
        }
        // After all three targets, the listing (hidden files included) holds only the file made
        // above, and "taken" is still empty, so no writer left a partial or temporary file.
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"}) << outputType;
        EXPECT_TRUE(QDir(folder.FilePath("taken")).isEmpty()) << outputType;
    }
}

TEST(TextWriters, AreOfferedByConvert)
{
    CWriterRegistry writers;
    RegisterWriters(writers, {});
    // The same seven output types the failure test runs must each have a registered writer.
    for (int outputType : {1, 2, 3, 7, 8, 10, 11})
        EXPECT_TRUE(writers.Has(outputType)) << outputType;
}

}  // namespace
}  // namespace movrel
