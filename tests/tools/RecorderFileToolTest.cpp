// The recorder-file tool: its command line, the CSV it prints, and what it prints for the real
// instrument files against what the import wizard leaves in the tables for the same files.

#include "exchange/InstrumentFileImport.h"
#include "exchange/wizards/ImportWizard.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/OvxFiles.h"
#include "recorder-file/RecorderFileArguments.h"
#include "recorder-file/TableCsv.h"
#include "recorder/RegFile.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/ShippedProgram.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

namespace pelmora::tool {
namespace {

// The tool's path comes from a build-time define, and the tests run it as a child process.
const QString kTool = QStringLiteral(PELMORA_RUNTIME_DIR "/recorder-file");

QString Sample(const char* name)
{
    return QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/") + QLatin1String(name);
}

// ---- The command line ----

TEST(RecorderFileArgumentsTest, TakesOneFormatAndTheFilesOfTheCommand)
{
    // With --type alone the subtype is 0. A type such as 100 or -4, a format id of four digits, a
    // repeated --type, --subtype without --type and an unknown option are all usage errors, and
    // read takes exactly one file.
    const struct
    {
        QStringList Arguments;
        std::optional<int> FormatId;
        std::optional<std::pair<int, int>> Kind;  // none for a usage error or for --format-id
        bool UsageError;
    } cases[] = {
        {{"read", "--format-id", "002", "job.gsi"}, 2, {}, false},
        {{"read", "job.gsi", "--format-id", "15"}, 15, {}, false},
        {{"read", "--type", "7", "--subtype", "1", "job.sdr"}, {}, std::pair(7, 1), false},
        {{"read", "--type", "29", "job.raw"}, {}, std::pair(29, 0), false},
        {{}, {}, {}, true},
        {{"convert", "--type", "4", "job.gsi"}, {}, {}, true},
        {{"read", "job.gsi"}, {}, {}, true},
        {{"read", "--format-id", "1", "--type", "4", "job.gsi"}, {}, {}, true},
        {{"read", "--subtype", "1", "job.gsi"}, {}, {}, true},
        {{"read", "--type", "4"}, {}, {}, true},
        {{"read", "--type", "4", "a.gsi", "b.gsi"}, {}, {}, true},
        {{"read", "--type", "100", "job.gsi"}, {}, {}, true},
        {{"read", "--type", "-4", "job.gsi"}, {}, {}, true},
        {{"read", "--format-id", "1000", "job.gsi"}, {}, {}, true},
        {{"read", "--format-id", "x", "job.gsi"}, {}, {}, true},
        {{"read", "--format-id"}, {}, {}, true},
        {{"read", "--type", "4", "--type", "7", "job.gsi"}, {}, {}, true},
        {{"write", "--type", "4", "job.csv"}, {}, {}, true},
        {{"write", "--type", "4", "job.csv", "job.gsi", "more.gsi"}, {}, {}, true},
        {{"read", "--verbose", "--type", "4", "job.gsi"}, {}, {}, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Arguments.join(QLatin1Char(' ')).toStdString());
        QString error;
        const std::optional<TToolArguments> parsed = ParseToolArguments(row.Arguments, error);
        if (row.UsageError) {
            EXPECT_FALSE(parsed);
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        ASSERT_TRUE(parsed) << error.toStdString();
        // Every accepted row is a read, which leaves Output empty.
        EXPECT_EQ(parsed->Action, TToolAction::Read);
        EXPECT_TRUE(parsed->Output.isEmpty());
        EXPECT_EQ(parsed->FormatId, row.FormatId);
        ASSERT_EQ(parsed->Kind.has_value(), row.Kind.has_value());
        if (row.Kind) {
            EXPECT_EQ(parsed->Kind->FormatType, row.Kind->first);
            EXPECT_EQ(parsed->Kind->Subtype, row.Kind->second);
        }
        // The file is taken as Input wherever it stands among the options.
        EXPECT_TRUE(parsed->Input.startsWith(QLatin1String("job."))) << parsed->Input.toStdString();
    }
}

TEST(RecorderFileArgumentsTest, WriteTakesTheCoordinatesAndTheFileToWrite)
{
    QString error;
    // For write, the first file is the coordinate CSV to read and the second is the recorder file
    // to write.
    const std::optional<TToolArguments> parsed =
        ParseToolArguments({"write", "--format-id", "001", "points.csv", "job.gsi"}, error);
    ASSERT_TRUE(parsed) << error.toStdString();
    EXPECT_EQ(parsed->Action, TToolAction::Write);
    EXPECT_EQ(parsed->FormatId, 1);
    EXPECT_EQ(parsed->Input, QStringLiteral("points.csv"));
    EXPECT_EQ(parsed->Output, QStringLiteral("job.gsi"));
}

// ---- The CSV ----

TEST(RecorderFileCsvTest, NumbersKeepEveryDigitWithAPointUnderAnyLocale)
{
    // Numbers print with a point, no exponent and no negative zero, and with every digit the
    // double needs: 0.1 + 0.2 prints 0.30000000000000004 and 1e-7 prints 0.0000001.
    const struct
    {
        double Value;
        const char* Text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {-12.3456, "-12.3456"},
        {4987654.321, "4987654.321"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "0.0000001"},
        {123456789012.0, "123456789012"},
        {399.99999, "399.99999"},
    };
    // A point locale and a comma locale must give the same text.
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        const test::TScopedDefaultLocale scoped(locale);
        for (const auto& row : cases)
            EXPECT_EQ(ExactNumberText(row.Value), row.Text) << locale.name().toStdString();
    }
}

TEST(RecorderFileCsvTest, TextsAreQuotedOnlyWhereCsvNeedsIt)
{
    // A field is quoted when it holds a comma, a quote or a line break, or when it starts with #;
    // quotes inside it are doubled.
    const struct
    {
        const char* Text;
        const char* Field;
    } cases[] = {
        {"P12", "P12"},
        {"", ""},
        {"muro nord", "muro nord"},
        {"a,b", "\"a,b\""},
        {"il \"vecchio\" palo", "\"il \"\"vecchio\"\" palo\""},
        {"riga\nnuova", "\"riga\nnuova\""},
        {"#12", "\"#12\""},  // unquoted it would read as a section line
        {"P#1", "P#1"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(CsvField(row.Text), row.Field) << row.Text;
}

TEST(RecorderFileCsvTest, PrintsBothTablesWithTheirValuesAsStored)
{
    // Under a comma locale the numbers must still print with points.
    const test::TScopedDefaultLocale comma(test::kCommaLocale);
    TFieldBook fieldBook;
    TFieldBookRec measure;
    InitFieldBookRec(measure);
    measure.StationName = "S1";
    // The trailing spaces of the name are dropped in the print, which gives P2.
    measure.PointName = "P2   ";
    measure.Code = "MURO";
    measure.Hz = {true, 123.4567};
    measure.V = {true, 99.99};
    measure.SlopeDist = {true, 25.125};
    measure.InstrumentHeight = {true, 1.55};
    measure.Description = "spigolo, lato \"est\"";
    fieldBook.Add(measure);
    TCoord coord;
    TCoordRec point;
    InitCoordRec(point);
    point.PointName = "100";
    // Without a height the height field prints empty, while a height of 0 with HasZ set prints 0.
    point.Point = {-12.5, 4987654.321, false, 0.0};
    coord.Add(point);
    point.PointName = "\xC8"
                      "101";  // È in the records' code page
    point.Code = "PALO";
    point.Point = {1.0, 2.0, true, 0.0};
    coord.Add(point);

    // Byte 0xC8 comes out as UTF-8 C3 88. Measures that are not set, such as the horizontal
    // distance and the target height, print as empty fields.
    EXPECT_EQ(TablesCsv(fieldBook, coord),
              "# field book\n"
              "station,instrument_height,point,code,hz,v,slope_distance,horizontal_distance,target_height,description\n"
              "S1,1.55,P2,MURO,123.4567,99.99,25.125,,,\"spigolo, lato \"\"est\"\"\"\n"
              "# coordinates\n"
              "point,code,east,north,height,description\n"
              "100,,-12.5,4987654.321,,\n"
              "\xC3\x88"
              "101,PALO,1,2,0,\n");
}

TEST(RecorderFileCsvTest, ReadsPointsBackFromWhatItPrints)
{
    TCoord printed;
    TCoordRec point;
    InitCoordRec(point);
    // The names cover quoting: a comma, a leading # and a byte outside ASCII. -0.0005 and
    // 4987654.321 cover exact numbers.
    point.PointName = "P,1";
    point.Code = "MURO";
    point.Description = "lato \"est\"";
    point.Point = {4987654.321, -0.0005, true, 12.5};
    printed.Add(point);
    point.PointName = "#12";
    point.Code = "#";
    point.Point = {-1.0, 0.0, true, 0.0};
    printed.Add(point);
    point.PointName = "\xC8" "2";
    point.Code = "";
    point.Description = "";
    point.Point = {1.0, 2.0, false, 0.0};
    printed.Add(point);
    const std::string csv = TablesCsv(TFieldBook(), printed);

    TCoord read;
    QString error;
    // The reader returns the number of points it read. X, Y and Z are compared exactly, so the
    // printed numbers must read back as the same doubles.
    ASSERT_EQ(ReadCoordinatesCsv(csv, read, error), 3) << error.toStdString();
    ASSERT_EQ(read.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.Row(i).PointName.View(), printed.Row(i).PointName.View());
        EXPECT_EQ(read.Row(i).Code.View(), printed.Row(i).Code.View());
        EXPECT_EQ(read.Row(i).Description.View(), printed.Row(i).Description.View());
        EXPECT_EQ(read.Row(i).Point.X, printed.Row(i).Point.X);
        EXPECT_EQ(read.Row(i).Point.Y, printed.Row(i).Point.Y);
        EXPECT_EQ(read.Row(i).Point.HasZ, printed.Row(i).Point.HasZ);
        EXPECT_EQ(read.Row(i).Point.Z, printed.Row(i).Point.Z);
    }
}

TEST(RecorderFileCsvTest, ACoordinateCsvThatCannotBeReadNamesItsLine)
{
    const struct
    {
        const char* Name;
        const char* Csv;
        const char* Error;
    } cases[] = {
        {"no header", "P1,,1,2,3,\n", "riga 1: l'intestazione non ha la colonna point"},
        {"no northing column", "point,east\nP1,1\n", "riga 1: l'intestazione non ha la colonna north"},
        {"easting not a number", "point,east,north\nP1,1,2\nP2,1;5,2\n", "riga 3: east: numero non valido: \"1;5\""},
        {"empty northing", "point,east,north\nP1,1,\n", "riga 2: north: numero non valido"},
        {"height with a comma", "point,east,north,height\nP1,1,2,\"3,5\"\n", "riga 2: height: numero non valido"},
        {"name too long", "point,east,north\nABCDEFGHIJKLMNOP,1,2\n", "riga 2: point: il testo \"ABCDEFGHIJKLMNOP\" non entra"},
        {"quote not closed", "point,east,north\n\"P1,1,2\n", "riga 2: virgolette non chiuse"},
    };
    for (const auto& row : cases) {
        TCoord coord;
        QString error;
        EXPECT_FALSE(ReadCoordinatesCsv(row.Csv, coord, error)) << row.Name;
        // Only the start of the message is fixed, so the text that follows may vary.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(row.Error))) << row.Name << ": " << error.toStdString();
    }
}

// ---- The tool on the real instrument files ----

struct TToolRun
{
    int ExitCode = -1;
    QByteArray Output;
    QByteArray Errors;
};

// The child gets the data folder through PELMORA_DATA_DIR, and a crash shows as exit code -1.
TToolRun RunTool(const QStringList& arguments, const QString& dataFolder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PELMORA_DATA_DIR"), dataFolder);
    process.setProcessEnvironment(environment);
    process.start(kTool, arguments);
    // A run that does not finish within 60 seconds fails the test.
    EXPECT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// The sample files with the data format each is read with: a line of the shipped table where it has
// one, else the format type.
struct TSampleFormat
{
    const char* File;
    int FormatId;  // 0: by format type
    TFormatKind Kind;
    bool ReadsRows = true;  // false: without a layout file in the program folder nothing is found
};

// Each sample is read either by its id in the shipped format table or by format type 29 or 28 with
// subtype 0.
constexpr TSampleFormat kSamples[] = {
    {"leica_gsi/leica_gsi8_ertola.gsi", 1, {}},
    {"leica_gsi/leica_gsi16_gurob.gsi", 2, {}},
    {"leica_gsi/RILIEVO.gsi", 1, {}},
    {"sokkia_sdr33.sdr", 3, {}},
    {"zeiss_elta_r55/zeiss_elta_r55-R4.tops", 5, {}},
    {"zeiss_elta_r55/zeiss_elta_r55-R5.tops", 6, {}},
    {"zeiss_elta_r55/zeiss_elta_r55-REC_500.tops", 7, {}},
    {"zeiss_elta_r55/zeiss_elta_r55-R_E.tops", 74, {}},  // "Zeiss M5 Rec Elta", its layout file shipped
    {"trimble/BSG-08-11-19.are", 15, {}},
    {"topcon_gts_229", 49, {}},
    {"nikon_raw_v200/nikon_raw_v200.tops", 0, {29, 0}},
    {"nikon_raw_v200/nikon_dtm.tops", 0, {29, 0}},
    {"nikon_raw_v200/nikon_npl_350", 0, {29, 0}},
    {"trimble/051012-1.RAW", 0, {29, 0}},
    {"carlson_rw5/Leica1200.rw5", 0, {28, 0}},
    {"carlson_rw5/Trav_19leg.rw5", 0, {28, 0}},
};

QStringList FormatArguments(const TSampleFormat& sample)
{
    if (sample.FormatId > 0)
        return {QStringLiteral("--format-id"), QStringLiteral("%1").arg(sample.FormatId, 3, 10, QLatin1Char('0'))};
    return {QStringLiteral("--type"), QString::number(sample.Kind.FormatType), QStringLiteral("--subtype"),
            QString::number(sample.Kind.Subtype)};
}

// The program's own objects as the program makes them beside the built programs: the shipped message
// file, the program folder of the layout files, empty tables.
class RecorderFileSamplesTest : public ::testing::Test
{
protected:
    // The import code and the wizard need a QApplication before any test of the suite runs.
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    // Returns a copy of the shipped recorder settings with the active recorder switched to the
    // given format and its file reading enabled; the area itself is left as it is.
    TRecorderArray Recorders(int formatId)
    {
        TRecorderArray recorders = mProgram.Area().RecorderArray;
        recorders[kActiveRecorder].FormatId = formatId;
        recorders[kActiveRecorder].FileEnabled = 1;
        return recorders;
    }

    // The data folder handed to the tool, kept apart from the private data folder of mProgram.
    test::TTempFolder mData;
    test::TShippedProgram mProgram;
    // Bound only after mProgram is built, which the declaration order guarantees.
    TCaddArea& mArea = mProgram.Area();
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

TEST_F(RecorderFileSamplesTest, ReadPrintsWhatTheImportLeavesInTheTables)
{
    for (const TSampleFormat& sample : kSamples) {
        SCOPED_TRACE(sample.File);
        const TToolRun run = RunTool(QStringList{QStringLiteral("read")} + FormatArguments(sample)
                                         + QStringList{Sample(sample.File)},
                                     mData.Path());
        int measures = 0;
        int points = 0;
        // A format kind is passed only for samples without a format id, just as FormatArguments
        // does for the tool.
        const std::optional<TFormatKind> kind =
            sample.FormatId > 0 ? std::nullopt : std::optional<TFormatKind>(sample.Kind);
        ASSERT_TRUE(ImportInstrumentFile(Sample(sample.File), Recorders(sample.FormatId), true, measures, points, {},
                                         kind));
        // Every listed sample keeps ReadsRows true, so each must yield at least one row.
        EXPECT_EQ(measures + points > 0, sample.ReadsRows);
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        EXPECT_EQ(run.Output.toStdString(), TablesCsv(mTables.FieldBook(), mTables.Coord()));
        QStringList imported;
        for (const auto& notice : mNotices.Notices())
            imported << notice.text.simplified();
        // The tool prints each message on its own line of standard error, so its line count must
        // equal the number of notices.
        EXPECT_EQ(QString::fromUtf8(run.Errors).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), imported.size())
            << "the same messages, one line each";
        // Notices are cleared so that each sample's count stands alone.
        mNotices.Clear();
    }
}

TEST_F(RecorderFileSamplesTest, ReadPrintsWhatTheWizardImports)
{
    // Indexes 1, 3 and 5 are samples read by format id, with ids 2, 3 and 6.
    for (const int sampleIndex : {1, 3, 5}) {
        const TSampleFormat& sample = kSamples[sampleIndex];
        SCOPED_TRACE(sample.File);
        // The wizard reads the recorder settings from the area, so the active recorder is switched
        // there.
        mArea.RecorderArray = Recorders(sample.FormatId);
        TfrmImport wizard;
        wizard.SetForm(kImportInstrumentFile, Sample(sample.File));
        wizard.show();
        ASSERT_EQ(wizard.Page(), TfrmImport::kInstrumentPage);
        wizard.findChild<QCheckBox*>(QStringLiteral("cbAddMis"))->setChecked(false);
        // Next runs the import into the installed tables, which ResultKind then confirms.
        wizard.findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
        ASSERT_EQ(wizard.ResultKind(), kImportResultInstrumentFile);

        const TToolRun run = RunTool({QStringLiteral("read"), QStringLiteral("--format-id"),
                                      QStringLiteral("%1").arg(sample.FormatId, 3, 10, QLatin1Char('0')),
                                      Sample(sample.File)},
                                     mData.Path());
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        EXPECT_EQ(run.Output.toStdString(), TablesCsv(mTables.FieldBook(), mTables.Coord()));
    }
    // Only the R4 file has something to tell: its point record with a height and no position.
    ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("1 punto senza coordinata Est o Nord"))) << mNotices.AllTexts();
}

// What the tool writes is what the writer writes for the same points, and reads back the same.
TEST_F(RecorderFileSamplesTest, WriteWritesThePointsOfTheCsvThroughTheWriter)
{
    const test::TTempFolder folder;
    const QString csv = folder.Write(QStringLiteral("points.csv"),
                                     "# coordinates\npoint,code,east,north,height,description\n"
                                     "P1,MURO,1234.567,4987.654,12.345,\n7,,-12.3456,-0.5,,\n");
    // The table holds the same two points as the CSV, so both writers start from the same data.
    mTables.Coord().Add(test::CoordRow("P1", "MURO", 1234.567, 4987.654, 12.345));
    mTables.Coord().Add(test::CoordRow("7", "", -12.3456, -0.5, std::nullopt));
    const struct
    {
        QStringList Format;
        TRecorderArray Recorders;
        std::optional<TFormatKind> Kind;
    } cases[] = {
        {{"--format-id", "001"}, Recorders(1), std::nullopt},
        {{"--type", "7", "--subtype", "1"}, {}, TFormatKind{7, 1}},
        {{"--type", "44"}, {}, TFormatKind{44, 0}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Format.join(QLatin1Char(' ')).toStdString());
        const test::TTempFolder byTool;
        const test::TTempFolder direct;
        const TToolRun run = RunTool(QStringList{QStringLiteral("write")} + row.Format
                                         + QStringList{csv, byTool.FilePath(QStringLiteral("job.txt"))},
                                     mData.Path());
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
        int points = 0;
        const QString directFile = direct.FilePath(QStringLiteral("job.txt"));
        ASSERT_TRUE(row.Kind ? WriteRecorderFile(directFile, *row.Kind, points)
                             : WriteRecorderFile(directFile, row.Recorders, points));
        EXPECT_EQ(points, 2);
        // The tool's file and the writer's file must match byte for byte.
        EXPECT_EQ(byTool.Read(QStringLiteral("job.txt")).toStdString(), direct.Read(QStringLiteral("job.txt")).toStdString());
    }
}

// Files as surveyors keep them (a 2-D GSI-16 job whose heights are dashes, a comma-separated list
// after its title lines, observations of point 0) are read to their end: every row, no refusal.
TEST_F(RecorderFileSamplesTest, ReadGivesEveryRowOfTheFilesSurveyorsKeep)
{
    // Measures and Points count the rows after each table's header. LastRow is the last coordinate
    // row when there are points, else the last field book row.
    const struct
    {
        const char* File;
        const char* FormatId;
        int Measures;
        int Points;
        const char* LastRow;  // of the file's table
    } cases[] = {
        {"gsi/gsi16_2d_job_heights_dashed.gsi", "002", 0, 48, "148,,1530.173,5105.148,,"},
        {"coordlists/comma_list_19_title_lines.txt", "008", 0, 2, "102,PALO,1544.092,5061.31,100.98,PALO"},
        {"gsi/gsi8_observations_point_0.gsi", "001", 20, 0, ",,,,154.85471,93.16504,15.876,,1.5,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const TToolRun run = RunTool({QStringLiteral("read"), QStringLiteral("--format-id"), QLatin1String(c.FormatId),
                                      QStringLiteral(PELMORA_TEST_DATA_DIR "/") + QLatin1String(c.File)},
                                     mData.Path());
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        EXPECT_FALSE(run.Errors.contains("errore:")) << run.Errors.toStdString();
        // Trimming drops the final line end, so the last element is the last row.
        const QList<QByteArray> lines = run.Output.trimmed().split('\n');
        const qsizetype coordinates = lines.indexOf("# coordinates");
        ASSERT_GE(coordinates, 2) << run.Output.toStdString();
        EXPECT_EQ(coordinates - 2, c.Measures) << "the field book's rows after its header";
        // After "# coordinates" come its header and then the points.
        EXPECT_EQ(lines.size() - coordinates - 2, c.Points) << "the coordinates after their header";
        EXPECT_EQ(lines[c.Points > 0 ? lines.size() - 1 : coordinates - 1].trimmed(), QByteArray(c.LastRow));
    }
}

// A sample read in a format that is not its own fills rows whose other values do not read (a GSI-8
// job read as SDR33 gives station "1+0", point "0" and a code of GSI words on every line): the read is
// refused as not of the chosen format, with a failing exit and nothing printed.
TEST_F(RecorderFileSamplesTest, ReadRefusesASampleWhoseRowsMostlyHoldValuesThatDoNotRead)
{
    const struct
    {
        const char* File;
        const char* FormatId;
        // Each reason counts the rows holding values that do not read out of the rows read; a
        // reason cut short still matches as a prefix.
        const char* Reason;
    } cases[] = {
        {"leica_gsi/leica_gsi8_ertola.gsi", "003", "699 delle 699 righe di dati lette hanno valori che non si leggono"},
        {"leica_gsi/RILIEVO.gsi", "003", "23 delle 23 righe di dati lette"},
        {"carlson_rw5/Trav_19leg.rw5", "039", "113 delle 113 righe di dati lette"},
        {"sokkia_sdr33.sdr", "025", "13 delle 13 righe di dati lette"},
        {"zeiss_elta_r55/zeiss_elta_r55", "032", "2 delle 2 righe di dati lette"},
        {"zeiss_elta_r55/zeiss_elta_r55-R4.tops", "033", "97 delle 97 righe di dati lette"},
        {"nikon_raw_v200/nikon_raw_v200.tops", "041", "83 delle 83 righe di dati lette"},
        {"trimble/051012-1.RAW", "043", "177 delle 177 righe di dati lette"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.File) + " as " + c.FormatId);
        const TToolRun run = RunTool({QStringLiteral("read"), QStringLiteral("--format-id"), QLatin1String(c.FormatId),
                                      Sample(c.File)},
                                     mData.Path());
        // Exit code 1 marks a failed read, kept apart from 2 for usage errors.
        EXPECT_EQ(run.ExitCode, 1) << run.Errors.toStdString();
        EXPECT_TRUE(run.Output.isEmpty()) << run.Output.left(300).toStdString();
        EXPECT_TRUE(run.Errors.startsWith("errore: Il file non sembra nel formato dati scelto: " +
                                          QByteArray(c.Reason)))
            << run.Errors.toStdString();
    }
}

// A pen-map file is read whole before its points are stored: a long one gives every point.
TEST_F(RecorderFileSamplesTest, ReadGivesEveryPointOfALongPenMapFile)
{
    // Point Pi lies at east 1000+i+0.5 and north 2000+i+0.25 with height 100, so the last,
    // P200000, is at 201000.5 and 202000.25.
    constexpr int kPoints = 200'000;
    QByteArray text = "NODES\r\n";
    for (int i = 1; i <= kPoints; ++i)
        text += QStringLiteral("P%1,0,0,1,%2.5,%3.25,100\r\n").arg(i).arg(1000 + i).arg(2000 + i).toLatin1();
    text += "ENDNODES\r\n";
    const test::TTempFolder folder;
    const TToolRun run = RunTool({QStringLiteral("read"), QStringLiteral("--type"), QStringLiteral("48"),
                                  folder.Write(QStringLiteral("penmap.txt"), text)},
                                 mData.Path());
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
    const QList<QByteArray> lines = run.Output.split('\n');
    const qsizetype header = lines.indexOf("point,code,east,north,height,description");
    ASSERT_GE(header, 0);
    EXPECT_EQ(lines.size() - header - 2, kPoints) << "every point, then the empty rest after the last line end";
    // The first point sits at header + 1, so header + kPoints is the last.
    EXPECT_EQ(lines[header + kPoints], "P200000,,201000.5,202000.25,100,");
}

TEST_F(RecorderFileSamplesTest, FailuresAndUsageErrorsEndWithTheirExitCodes)
{
    const test::TTempFolder folder;
    const QString garbage = folder.Write(QStringLiteral("garbage.gsi"), "110001+0000000A 81..00+XYZ\r\n");
    // ABCDEF is the name that format type 41 cannot fit.
    const QString points = folder.Write(QStringLiteral("points.csv"), "point,east,north\nABCDEF,1,2\n");
    const struct
    {
        const char* Name;
        QStringList Arguments;
        int ExitCode;
        const char* ErrorPart;
    } cases[] = {
        {"help", {"--help"}, 0, ""},
        {"usage", {"read", "--type", "4"}, 2, "uso: recorder-file"},
        {"missing file", {"read", "--type", "4", folder.FilePath("none.gsi")}, 1, "none.gsi"},
        {"format id not in the table", {"read", "--format-id", "998", garbage}, 1, "998"},
        {"format type without a reader", {"read", "--type", "10", garbage}, 1, "10"},
        {"refused format type", {"read", "--type", "39", garbage}, 1, "Errore durante la lettura"},
        {"coordinates not found", {"write", "--type", "4", folder.FilePath("none.csv"), folder.FilePath("out.gsi")}, 1,
         "none.csv"},
        {"coordinates not readable", {"write", "--type", "4", garbage, folder.FilePath("out.gsi")}, 1, "riga 1"},
        {"format type without a writer", {"write", "--type", "2", points, folder.FilePath("out.gsi")}, 1,
         "non può essere scritto"},
        {"point that does not fit", {"write", "--type", "41", points, folder.FilePath("out.gsi")}, 1,
         "il punto \"ABCDEF\""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const TToolRun run = RunTool(row.Arguments, mData.Path());
        EXPECT_EQ(run.ExitCode, row.ExitCode) << run.Errors.toStdString();
        EXPECT_TRUE(run.Errors.contains(row.ErrorPart)) << run.Errors.toStdString();
        // A failing run must print nothing on standard output.
        if (row.ExitCode != 0) {
            EXPECT_TRUE(run.Output.isEmpty()) << run.Output.toStdString();
        }
    }
}

}  // namespace
}  // namespace pelmora::tool
