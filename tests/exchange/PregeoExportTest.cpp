// The Pregeo measurement file export. The expected files under tests/data/pregeo were typed by hand
// from the record layout of the measurement file, not copied from the writer's output.

#include "exchange/PregeoArchive.h"
#include "exchange/PregeoExport.h"
#include "exchange/PregeoMessages.h"
#include "exchange/PregeoSettings.h"
#include "exchange/PregeoWriter.h"
#include "model/AppContext.h"
#include "model/FieldBook.h"
#include "model/ProgPref.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/ScriptedQuestion.h"
#include "support/TempFolder.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <functional>
#include <limits>

namespace pelmora {
namespace {

using test::TRecordingNotifier;

// NaN marks a value a row leaves out; Opt turns it into an empty TOptReal, so a row can omit any
// measure without a separate flag.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// std::isnan is needed because NaN never compares equal to itself. NaN gives a default, invalid
// TOptReal; any other value gives a valid one holding it, zero and negatives included.
TOptReal Opt(double value) { return std::isnan(value) ? TOptReal{} : TOptReal{true, value}; }

// One field book row, in the order the initializer lists below use: station, instrument height,
// point, Hz, V, horizontal distance, slope distance, target height, description. kNone stands for
// any number the row lacks.
struct TRow
{
    const char* Station;
    double InstrumentHeight;
    const char* Point;
    double Hz, V, HorizDist, SlopeDist, TargetHeight;
    const char* Description;
};

// Each record starts from InitFieldBookRec, so fields not set here keep their initial values. It
// is then appended in list order, and that order gives the row numbers the tests check (the first
// row is row 0).
void AddRows(TFieldBook& fieldBook, std::initializer_list<TRow> rows)
{
    for (const TRow& r : rows) {
        TFieldBookRec rec;
        InitFieldBookRec(rec);
        rec.StationName = r.Station;
        rec.PointName = r.Point;
        rec.InstrumentHeight = Opt(r.InstrumentHeight);
        rec.Hz = Opt(r.Hz);
        rec.V = Opt(r.V);
        rec.HorizDist = Opt(r.HorizDist);
        rec.SlopeDist = Opt(r.SlopeDist);
        rec.TargetHeight = Opt(r.TargetHeight);
        rec.Description = r.Description;
        fieldBook.Add(rec);
    }
}

// Two stations, S1 visited twice, S2 with two instrument heights; missing angles and distances.
void AddSurvey(TFieldBook& fieldBook)
{
    // Rows 1 and 6 have a slope distance but no horizontal one, which TheFieldBookIsOnlyRead
    // relies on. The last row has no instrument height; it is the one row the 8.00 3D golden case
    // leaves out with its warning.
    AddRows(fieldBook, {
        {"S1", 1.5, "P1", 12.3456, 98.7654, 25.123, kNone, 1.3, "Spigolo fabbricato"},
        {"S1", 1.5, "S2", 200.0, 50.0, kNone, 10.0, 1.5, ""},
        {"S2", 1.45, "P2", kNone, 101.0, 12.5, kNone, kNone,
         "Confine di propriet\xe0 lungo il fosso verso nord"},
        {"S2", 1.45, "S1", 0.0, 100.0, 40.0, 40.0, 1.45, "Caposaldo S1"},
        {"S1", 1.5, "P3", 350.5, kNone, kNone, kNone, kNone, ""},
        {"S2", 1.62, "P4", 10.0, 99.5, kNone, 20.0, 1.8, "Picchetto"},
        {"S1", kNone, "P5", 5.0, 100.0, kNone, 5.0, kNone, ""},
    });
}

// A field book of one whole measure: a file with something to write, nothing left out.
void AddOneMeasure(TFieldBook& fieldBook)
{
    // The row has station, height, Hz, V, slope distance and target height. Tests about existing
    // files, questions and the archive therefore get past the nothing-to-write refusal.
    AddRows(fieldBook, {{"S1", 1.5, "P1", 10.0, 99.0, kNone, 20.0, 1.3, ""}});
}

// The hand-typed golden files were written from these settings, so changing any value here changes
// what every golden comparison expects. The version is left at its default; callers set it.
TPregeoExportSettings SurveySettings(const QString& fileName)
{
    TPregeoExportSettings s;
    s.PresentationDate = QDate(2026, 3, 5);
    // The blanks around the protocol are deliberate: kShortHeader expects "123456" in record 0, so
    // the export must trim them.
    s.Protocol = QStringLiteral(" 123456 ");
    s.MunicipalityCode = QStringLiteral("H501");
    s.Sheet = QStringLiteral("0120");
    s.Parcel = QStringLiteral("45");
    s.Technician = QStringLiteral("ROSSI MARIO");
    s.Province = QStringLiteral("RM");
    s.MeanEast = 2312345.6;
    s.MeanHeight = 21.5;
    s.UpdateType = 1;
    s.Note = QStringLiteral("Rilievo di prova");
    s.Notes = QStringList{QStringLiteral("Prima riga delle note"), QStringLiteral("Seconda riga"),
                          QStringLiteral("Terza riga molto lunga che supera i quaranta caratteri")};
    s.FileName = fileName;
    return s;
}

// The open is an EXPECT, not an ASSERT, so the test goes on if the file is missing. The comparison
// against the empty array read then fails too, naming the expected output.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(PELMORA_TEST_DATA_DIR "/pregeo/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Record 0 of SurveySettings, the whole header of ShortSettings.
constexpr char kShortHeader[] = "0|050326|123456|H501|0120|45|ROSSI MARIO|GEOMETRA|RM|\r\n";

// For each test, mPref is the program's preferences, and its Pregeo folder is an empty "pregeo"
// folder inside the temporary folder. Tests that need an archive create ARCH themselves.
class PregeoExportTest : public ::testing::Test
{
protected:
    PregeoExportTest()
    {
        // The destructor resets this to nullptr, so no later code reaches the preferences object
        // after this fixture is destroyed.
        App().ProgPref = &mPref;
        QDir(mFolder.Path()).mkpath(QStringLiteral("pregeo"));
        mPref.PregeoPath = mFolder.FilePath(QStringLiteral("pregeo/")).toStdString();
        // Clearing here means that only notices raised by a test's own export calls are counted.
        mNotices.Clear();
    }
    ~PregeoExportTest() override { App().ProgPref = nullptr; }

    // Unlike mPref.PregeoPath, this path has no trailing slash; it is used for mkpath and
    // removeRecursively.
    QString PregeoFolder() const { return mFolder.FilePath(QStringLiteral("pregeo")); }
    // A 6.00 file without notes: its header is record 0 alone (kShortHeader).
    TPregeoExportSettings ShortSettings() const
    {
        TPregeoExportSettings s = SurveySettings(OutFile());
        s.Version = TPregeoVersion::V600;
        s.Notes.clear();
        return s;
    }
    // Every export in these tests writes OutFile, and Written reads the same file back through
    // mFolder.
    QString OutFile() const { return mFolder.FilePath(QStringLiteral("out.dat")); }
    QByteArray Written() const { return mFolder.Read(QStringLiteral("out.dat")); }

    TRecordingNotifier mNotices;
    test::TInstalledTables mTables;
    test::TTempFolder mFolder;
    // Declared after mFolder on purpose: members are built in declaration order, so mFolder's path
    // exists when mPref is built from it.
    TProgPref mPref{mFolder.Path()};
};

struct TGoldenCase
{
    const char* Name;
    TPregeoVersion Version;
    bool LocalSystem;
    bool Measures3D;
    const char* Expected;
    int WarningsExpected;  // 3D leaves out the row without an instrument height
};

// The 6.00, 7.01 and 7.52 cases also set Measures3D yet expect no warning. Only the 8.00 3D file
// loses the row without an instrument height.
const TGoldenCase kGoldenCases[] = {
    {"6.00 plane", TPregeoVersion::V600, false, true, "survey_600_2d.dat", 0},
    {"7.01 local", TPregeoVersion::V701, true, true, "survey_701_2d_local.dat", 0},
    {"7.52 plane", TPregeoVersion::V752, false, true, "survey_752_2d.dat", 0},
    {"8.00 plane", TPregeoVersion::V800, false, false, "survey_800_2d.dat", 0},
    {"8.00 3D", TPregeoVersion::V800, false, true, "survey_800_3d.dat", 1},
};

TEST_F(PregeoExportTest, WritesTheHandTypedFilesUnderBothLocales)
{
    AddSurvey(mTables.FieldBook());
    // Each golden file must come out byte for byte the same under the point and the comma locale,
    // so written numbers must not follow the default locale.
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale})
        for (const TGoldenCase& c : kGoldenCases) {
            SCOPED_TRACE(std::string(c.Name) + " under " + locale.name().toStdString());
            test::TScopedDefaultLocale scoped(locale);
            mNotices.Clear();
            // Removing the earlier output keeps the overwrite question from being asked; with no
            // scripted answer in scope, that question could not be answered.
            QFile::remove(OutFile());
            TPregeoExportSettings s = SurveySettings(OutFile());
            s.Version = c.Version;
            s.LocalSystem = c.LocalSystem;
            s.Measures3D = c.Measures3D;

            const TPregeoExportResult result = ExportPregeo(s);

            EXPECT_EQ(result.Status, TPregeoExportStatus::Written);
            EXPECT_EQ(result.FileName, OutFile());
            EXPECT_EQ(Written(), Fixture(c.Expected));
            EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), c.WarningsExpected);
            // A successful export gives exactly one Information notice; the failure and refusal
            // tests expect none.
            EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 1);
            if (c.WarningsExpected > 0) {
                EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("1 misura senza altezza strumentale")));
            }
        }
}

// Rows 1 and 6 have only a slope distance, so their horizontal distance is invalid before the
// export. Both the plane and the 3D export must leave them invalid and row 0's 25.123 unchanged.
TEST_F(PregeoExportTest, TheFieldBookIsOnlyRead)
{
    AddSurvey(mTables.FieldBook());
    for (const bool measures3D : {false, true}) {
        TPregeoExportSettings s = SurveySettings(OutFile());
        s.Measures3D = measures3D;
        QFile::remove(OutFile());
        ASSERT_EQ(ExportPregeo(s).Status, TPregeoExportStatus::Written);
        const TFieldBook& book = mTables.FieldBook();
        EXPECT_FALSE(book.Row(1).HorizDist.Valid) << "the computed distance went back into the row";
        EXPECT_FALSE(book.Row(6).HorizDist.Valid);
        EXPECT_EQ(book.Row(0).HorizDist.Value, 25.123);
    }
}

// Each case adds a bar, LF or CR to one user field. The export is refused before any file exists,
// with one error whose text names that field's caption.
TEST_F(PregeoExportTest, UserFieldsWithSeparatorsAreRefused)
{
    const struct
    {
        const char* Name;
        std::function<void(TPregeoExportSettings&)> Spoil;
        const char* Caption;
    } cases[] = {
        {"bar in protocol", [](auto& s) { s.Protocol = QStringLiteral("12|34"); }, "Protocollo di presentazione"},
        {"line break in technician", [](auto& s) { s.Technician = QStringLiteral("ROSSI\nMARIO"); }, "Tecnico"},
        {"CR in note", [](auto& s) { s.Note = QStringLiteral("a\rb"); }, "Nota"},
        {"bar in a notes line", [](auto& s) { s.Notes << QStringLiteral("x|y"); }, "Note (riga 6)"},
        {"bar in province", [](auto& s) { s.Province = QStringLiteral("|"); }, "Provincia"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mNotices.Clear();
        TPregeoExportSettings s = SurveySettings(OutFile());
        c.Spoil(s);
        EXPECT_EQ(ExportPregeo(s).Status, TPregeoExportStatus::Refused);
        EXPECT_FALSE(QFile::exists(OutFile()));
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Caption)));
        EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 0);
    }
}

// The bar in "S|1" becomes one blank. The CR and LF in "P\r\n1" each become a blank, giving "P
// 1", and the description's bar and LF become blanks too. Both rows then share station "S 1", so
// one station record covers them.
TEST_F(PregeoExportTest, FieldBookSeparatorsBecomeBlanksAndAreNamed)
{
    AddRows(mTables.FieldBook(), {
        {"S|1", kNone, "P\r\n1", 1.0, kNone, 2.0, kNone, kNone, "muro|recinzione\nnord"},
        {"S|1", kNone, "P2", 1.0, kNone, 2.0, kNone, kNone, "ok"},
    });
    ASSERT_EQ(ExportPregeo(ShortSettings()).Status, TPregeoExportStatus::Written);

    // Worked case: the P2 row writes Hz 1.0 with four decimals as 1.0000 and the horizontal
    // distance 2.0 with three as 2.000. The station record carries only the name, because no row
    // has an instrument height.
    EXPECT_EQ(Written(), QByteArray(kShortHeader) + QByteArray("1|S 1||\r\n"
                                                               "2|P  1|1.0000|2.000|muro recinzione nord|\r\n"
                                                               "2|P2|1.0000|2.000|ok|\r\n"));
    // The notice lists the changed names as they were written, with blanks in place of the
    // separators.
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("S 1, P  1")));
}

// A station measured with a height and again without a zenith angle: two station records, and each
// measure under one of them only.
TEST_F(PregeoExportTest, EachMeasureIsWrittenOnceWithHeights)
{
    // P1 and P3 share height 1.5 and have zenith angles. P2 has another height but no zenith
    // angle, so P2 sits between them in the field book yet is written after them.
    AddRows(mTables.FieldBook(), {
        {"S1", 1.5, "P1", 10.0, 99.0, kNone, 20.0, 1.3, ""},
        {"S1", 1.62, "P2", 30.0, kNone, 15.0, kNone, kNone, ""},
        {"S1", 1.5, "P3", 50.0, 101.0, kNone, 25.0, 1.3, ""},
    });
    TPregeoExportSettings s = SurveySettings(OutFile());
    s.Measures3D = true;
    s.Notes.clear();

    ASSERT_EQ(ExportPregeo(s).Status, TPregeoExportStatus::Written);

    const QByteArray file = Written();
    // Starting at the first S1 station record skips the header, whose length depends on the
    // settings, so only the measure records are compared.
    const QByteArray measures = file.mid(file.indexOf("\r\n1|S1|"));
    // Worked 3D record for P1: Hz 10 as 10.0000, V 99 as 99.0000, slope distance 20 as 20.000,
    // target height 1.3 as 1.300. P2 falls back to a plane record, and its 1.62 height is never
    // written.
    EXPECT_EQ(measures, QByteArray("\r\n1|S1|1.500||\r\n"
                                   "2|P1|10.0000|99.0000|20.000|1.300||\r\n"
                                   "2|P3|50.0000|101.0000|25.000|1.300||\r\n"
                                   "1|S1||\r\n"
                                   "2|P2|30.0000|15.000||\r\n"));
}

// The export writes 501 one-measure stations S1..S501 plus a second measure on S501. Only 500
// station records fit, so S501 and both its measures are left out, and the notice counts them as
// (2).
TEST_F(PregeoExportTest, StationsBeyondTheFiveHundredthAreNamed)
{
    for (int i = 1; i <= 501; ++i) {
        const std::string name = "S" + std::to_string(i);
        AddRows(mTables.FieldBook(), {{name.c_str(), kNone, "P", 1.0, kNone, 2.0, kNone, kNone, ""}});
    }
    AddRows(mTables.FieldBook(), {{"S501", kNone, "Q", 1.0, kNone, 2.0, kNone, kNone, ""}});

    ASSERT_EQ(ExportPregeo(SurveySettings(OutFile())).Status, TPregeoExportStatus::Written);

    const QByteArray file = Written();
    // Every station record starts a line with "1|" and the header records do not, so this counts
    // station records.
    EXPECT_EQ(file.count("\r\n1|"), 500);
    EXPECT_TRUE(file.contains("\r\n1|S500||\r\n"));
    EXPECT_FALSE(file.contains("S501"));
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("1 stazione (S501) e le sue misure (2)")));
    EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 1);
}

// Measures whose station has no name belong to no station record: they are left out, and the user is
// told how many and from which rows of the field book (runs of rows as first-last).
TEST_F(PregeoExportTest, MeasuresWithoutAStationAreCountedWithTheirRows)
{
    // Field book rows 2, 4, 5 and 6 (from 1) have an empty or all-blank station, so a blank name
    // counts as no name. Rows 4 to 6 form the run "4-6" in the notice.
    AddRows(mTables.FieldBook(), {
        {"S1", kNone, "P1", 1.0, kNone, 2.0, kNone, kNone, ""},
        {"", kNone, "P2", 1.0, kNone, 2.0, kNone, kNone, ""},
        {"S1", kNone, "P3", 1.0, kNone, 2.0, kNone, kNone, ""},
        {"  ", kNone, "P4", 1.0, kNone, 2.0, kNone, kNone, ""},
        {"", kNone, "P5", 1.0, kNone, 2.0, kNone, kNone, ""},
        {"", kNone, "P6", 1.0, kNone, 2.0, kNone, kNone, ""},
    });
    ASSERT_EQ(ExportPregeo(ShortSettings()).Status, TPregeoExportStatus::Written);

    EXPECT_EQ(Written(), QByteArray(kShortHeader) + QByteArray("1|S1||\r\n"
                                                               "2|P1|1.0000|2.000||\r\n"
                                                               "2|P3|1.0000|2.000||\r\n"));
    ASSERT_EQ(mNotices.Count(TNoticeKind::Warning), 1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("4 misure senza il nome della stazione")))
        << mNotices.Notices()[0].text.toStdString();
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("(righe 2, 4-6)"))) << mNotices.Notices()[0].text.toStdString();
    EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 1);
}

// A long list of rows names the first runs and says that more follow.
TEST(PregeoWriterTest, RowListsNameRunsOfRows)
{
    // Rows go in from 0 and come out from 1. Consecutive rows join into a first-last run, so
    // {0,1,2} gives "1-3".
    const struct
    {
        std::vector<int> Rows;  // from 0
        const char* Expected;
    } cases[] = {
        {{0}, "1"},
        {{0, 1, 2, 4, 7, 8}, "1-3, 5, 8-9"},
        {{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22}, "1, 3, 5, 7, 9, 11, 13, 15, 17, 19, ..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PregeoRowList(c.Rows), QString::fromLatin1(c.Expected)) << c.Expected;
}

// A field book that gives no measure to write (none at all, or none with a station) writes no file of
// header records only: the export is refused with a message, and an earlier file and Pregeo's archive
// stay as they were. Nothing is asked before.
TEST_F(PregeoExportTest, NothingToWriteIsRefused)
{
    // With an ARCH folder and an ARCH2 file in place, a refused export can be shown to leave the
    // archive untouched.
    QDir(PregeoFolder()).mkpath(QStringLiteral("ARCH"));
    const QByteArray archive = "999999H501 260120 ROSSI MARIO         I";
    const struct
    {
        const char* Name;
        bool RowWithoutStation;
        int Warnings;  // the rows without a station are told too
    } cases[] = {
        {"empty field book", false, 0},
        {"no measure with a station", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mNotices.Clear();
        // Each case starts from an empty field book; the second then adds one row with no station.
        mTables.FieldBook().Items.clear();
        if (c.RowWithoutStation)
            AddRows(mTables.FieldBook(), {{"", kNone, "P1", 1.0, kNone, 2.0, kNone, kNone, ""}});
        mFolder.Write(QStringLiteral("out.dat"), "old");
        mFolder.Write(QStringLiteral("pregeo/ARCH/ARCH2"), archive);
        // Any question would be answered yes, so an unchanged "old" file and an empty question
        // list together prove the refusal comes before the overwrite question.
        test::TScriptedQuestion yes(true);

        EXPECT_EQ(ExportPregeo(SurveySettings(OutFile())).Status, TPregeoExportStatus::Refused);

        EXPECT_EQ(Written(), "old");
        EXPECT_EQ(mFolder.Read(QStringLiteral("pregeo/ARCH/ARCH2")), archive);
        EXPECT_TRUE(yes.Questions().empty());
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Nessuna misura da esportare")));
        EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), c.Warnings);
        EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 0);
    }
}

// A missing target folder fails at writing (Failed), while a missing date is refused before
// writing (Refused). Both give one error, no Information notice and no file.
TEST_F(PregeoExportTest, FailuresAreReportedWithoutTheDoneBox)
{
    AddOneMeasure(mTables.FieldBook());
    const struct
    {
        const char* Name;
        QString FileName;
        QDate Date;
        TPregeoExportStatus Status;
    } cases[] = {
        {"folder missing", mFolder.FilePath(QStringLiteral("no/such/folder/out.dat")), QDate(2026, 3, 5),
         TPregeoExportStatus::Failed},
        {"no date", OutFile(), QDate(), TPregeoExportStatus::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mNotices.Clear();
        TPregeoExportSettings s = SurveySettings(c.FileName);
        s.PresentationDate = c.Date;
        EXPECT_EQ(ExportPregeo(s).Status, c.Status);
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
        EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 0);
        EXPECT_FALSE(QFile::exists(c.FileName));
    }
}

TEST_F(PregeoExportTest, AnExistingFileIsReplacedOnlyOnYes)
{
    AddOneMeasure(mTables.FieldBook());
    // No comes first, then Yes. After No the status is Declined and "old" stays; after Yes the
    // file is replaced and the status is Written.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        mFolder.Write(QStringLiteral("out.dat"), "old");
        test::TScriptedQuestion question(yes);
        const TPregeoExportResult result = ExportPregeo(SurveySettings(OutFile()));
        ASSERT_EQ(question.Questions().size(), 1u);
        // The question text is the full path and then the message, with CR characters as its line
        // breaks.
        EXPECT_EQ(question.Questions()[0].Text,
                  OutFile() + QStringLiteral("\resiste già.\r\rSovrascrivere il file?"));
        EXPECT_EQ(result.Status, yes ? TPregeoExportStatus::Written : TPregeoExportStatus::Declined);
        EXPECT_EQ(Written() == "old", !yes);
    }
}

TEST_F(PregeoExportTest, TheArchiveKeepsOneRecordPerProtocolAndYear)
{
    AddOneMeasure(mTables.FieldBook());
    // Folder names in other case: Pregeo's folders are found ignoring case.
    QDir(PregeoFolder()).mkpath(QStringLiteral("arch"));
    // The ARCH2 fixture already holds one record for another protocol. The two exports below share
    // protocol and year and differ in technician.
    mFolder.Write(QStringLiteral("pregeo/arch/Arch2"), Fixture("arch2_one_other_record.bin"));

    TPregeoExportSettings s = SurveySettings(OutFile());
    ASSERT_EQ(ExportPregeo(s).Status, TPregeoExportStatus::Written);
    s.Technician = QStringLiteral("BIANCHI LUCA");
    // The first export created out.dat, so the second asks the overwrite question; answering yes
    // lets it write and update the archive again.
    test::TScriptedQuestion yes(true);
    ASSERT_EQ(ExportPregeo(s).Status, TPregeoExportStatus::Written);

    // The expected fixture holds one record for this protocol and year beside the other one, so
    // the second export replaced the first export's record rather than adding one.
    EXPECT_EQ(mFolder.Read(QStringLiteral("pregeo/arch/Arch2")), Fixture("arch2_after_two_exports.bin"));
    EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), 0);
}

// A Windows folder ("C:\\PREGEO\\") is Pregeo's folder in the Wine prefix: its archive is kept there.
TEST_F(PregeoExportTest, TheArchiveOfAWindowsFolderIsKeptInTheWinePrefix)
{
    AddOneMeasure(mTables.FieldBook());
    test::TTempFolder wine;
    // The scoped variable restores WINEPREFIX when the test ends. The drive folder is lower-case
    // "c:" and the folders "Pregeo/Arch" differ in case from the preference.
    const test::TScopedEnv prefix("WINEPREFIX", wine.Path().toUtf8());
    QDir(wine.Path()).mkpath(QStringLiteral("dosdevices/c:/Pregeo/Arch"));
    mPref.PregeoPath = "C:\\PREGEO\\";

    ASSERT_EQ(ExportPregeo(SurveySettings(OutFile())).Status, TPregeoExportStatus::Written);

    // A missing ARCH2 is created with the upper-case name inside the existing Arch folder.
    EXPECT_EQ(wine.Read(QStringLiteral("dosdevices/c:/Pregeo/Arch/ARCH2")), "123456H501 260120 ROSSI MARIO         I");
    EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), 0);
}

// In every case the measure file is still written. An ARCH2 file that is not a whole number of
// records is kept as it is and costs one warning.
TEST_F(PregeoExportTest, ArchiveCasesBesideTheUsualOne)
{
    AddOneMeasure(mTables.FieldBook());
    const struct
    {
        const char* Name;
        bool MakeFolder;
        const char* Contents;  // nullptr: no archive file
        QByteArray Expected;   // the archive afterwards; empty: none
        int Warnings;
    } cases[] = {
        {"no ARCH folder: nothing to do", false, nullptr, {}, 0},
        {"ARCH2 missing: created", true, nullptr, "123456H501 260120 ROSSI MARIO         I", 0},
        {"not whole records: left alone", true, "123456H501 260120 ROSSI MARIO         IX",
         "123456H501 260120 ROSSI MARIO         IX", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mNotices.Clear();
        // Removing and recreating the Pregeo folder means each case sees only the ARCH folder and
        // ARCH2 file it describes.
        QDir(PregeoFolder()).removeRecursively();
        QDir(mFolder.Path()).mkpath(c.MakeFolder ? QStringLiteral("pregeo/ARCH") : QStringLiteral("pregeo"));
        if (c.Contents)
            mFolder.Write(QStringLiteral("pregeo/ARCH/ARCH2"), c.Contents);
        QFile::remove(OutFile());

        EXPECT_EQ(ExportPregeo(SurveySettings(OutFile())).Status, TPregeoExportStatus::Written);

        EXPECT_EQ(mFolder.Exists(QStringLiteral("pregeo/ARCH/ARCH2")), !c.Expected.isEmpty());
        if (!c.Expected.isEmpty()) {
            EXPECT_EQ(mFolder.Read(QStringLiteral("pregeo/ARCH/ARCH2")), c.Expected);
        }
        EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), c.Warnings);
    }
}

TEST(PregeoWriterTest, NumbersHaveFixedDecimalsAndAPoint)
{
    test::TScopedDefaultLocale comma(test::kCommaLocale);
    const struct
    {
        double Value;
        int Decimals;
        const char* Expected;
    } cases[] = {
        {12.34567, 4, "12.3457"}, {0.0, 3, "0.000"}, {-0.0001, 3, "0.000"}, {-1.5, 3, "-1.500"},
        {2312345.6, 0, "2312346"}, {std::nan(""), 3, "0.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPregeoNumber(c.Value, c.Decimals), c.Expected) << c.Expected;
}

TEST(PregeoSettingsTest, SheetRuleAppliesToNonEmptyTextOnly)
{
    const struct
    {
        const char* Typed;
        const char* Expected;
    } cases[] = {
        {"12", "0120"}, {"123", "1230"}, {"12A", "012A"}, {" 7 ", "0070"},
        {"1234", "1234"}, {"ABCDE", "ABCDE"}, {"", ""}, {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeSheet(QString::fromLatin1(c.Typed)), QString::fromLatin1(c.Expected)) << c.Typed;

    // SurveySettings fills every statistics field, so the page counts as complete until the sheet
    // is emptied.
    TPregeoExportSettings s = SurveySettings(QString());
    EXPECT_TRUE(StatisticsComplete(s));
    s.Sheet = NormalizeSheet(QString());
    EXPECT_FALSE(StatisticsComplete(s)) << "an empty sheet completes the page";
}

TEST(PregeoSettingsTest, RememberedValuesComeBackInTheirOrder)
{
    TPregeoExportSettings s = SurveySettings(QStringLiteral("/tmp/x.DAT"));
    s.Version = TPregeoVersion::V752;
    s.LocalSystem = true;
    // There are 18 values in a fixed order. Index 1 holds "-1" for LocalSystem true, index 6 the
    // date as day/month/four-digit year, index 15 the caption of UpdateType 1, and index 17 the
    // file name.
    const QStringList values = ToRememberedValues(s);
    ASSERT_EQ(values.size(), 18);
    EXPECT_EQ(values[0], QStringLiteral("Pregeo 7.52"));
    EXPECT_EQ(values[1], QStringLiteral("-1"));
    EXPECT_EQ(values[6], QStringLiteral("05/03/2026"));
    EXPECT_EQ(values[15], QStringLiteral("Mappale per nuova Costr. (MC)"));
    EXPECT_EQ(values[17], QStringLiteral("/tmp/x.DAT"));

    TPregeoExportSettings back;
    ASSERT_TRUE(FromRememberedValues(values, back));
    EXPECT_EQ(ToRememberedValues(back), values);
    // A list one value short (17 values) is refused.
    EXPECT_FALSE(FromRememberedValues(values.mid(1), back));
}

TEST(PregeoSettingsTest, DefaultFileNameTakesTheYearFromTheDate)
{
    test::TScopedDefaultLocale comma(test::kCommaLocale);
    test::TTempFolder folder;
    QDir(folder.Path()).mkpath(QStringLiteral("pregeo/dati"));
    const QString pregeo = folder.FilePath(QStringLiteral("pregeo"));
    TPregeoExportSettings s = SurveySettings(QStringLiteral("/remembered.DAT"));

    // The name is the two-digit year followed by the trimmed protocol and ".DAT", placed in the
    // existing "dati" folder. With 18 as the second argument, the remembered file name comes back
    // unchanged.
    EXPECT_EQ(DefaultPregeoFileName(s, 0, pregeo), pregeo + QStringLiteral("/dati/26123456.DAT"));
    EXPECT_EQ(DefaultPregeoFileName(s, 18, pregeo), QStringLiteral("/remembered.DAT"));
    s.Protocol = QStringLiteral("../12/3");
    // Worked case: in "../12/3" both dots and both slashes become underscores, giving "___12_3".
    EXPECT_EQ(DefaultPregeoFileName(s, 0, pregeo), pregeo + QStringLiteral("/dati/26___12_3.DAT"));
    s.PresentationDate = QDate(1999, 12, 31);
    EXPECT_EQ(PresentationYear(s.PresentationDate), QStringLiteral("99"));
}

// The Pregeo folder as the user wrote it, with a drive letter, is looked for in the Wine prefix; a
// folder that is not on this machine gives the user's documents folder (the home folder without one).
TEST(PregeoSettingsTest, DefaultFileNameIsInPregeosDataFolderOrTheUsersDocuments)
{
    test::TTempFolder root;
    const test::TScopedEnv prefix("WINEPREFIX", root.FilePath(QStringLiteral("wine")).toUtf8());
    const test::TScopedEnv home("HOME", root.FilePath(QStringLiteral("home")).toUtf8());
    const test::TScopedEnv config("XDG_CONFIG_HOME", root.FilePath(QStringLiteral("home/.config")).toUtf8());
    // The Pregeo folder on C: has a Dati folder, and the one on D: has none. The preferences below
    // differ in case from these folders, so drive and folder names are matched ignoring case.
    QDir(root.Path()).mkpath(QStringLiteral("wine/dosdevices/c:/Pregeo/Dati"));
    QDir(root.Path()).mkpath(QStringLiteral("wine/dosdevices/d:/Pregeo"));  // no DATI folder
    QDir(root.Path()).mkpath(QStringLiteral("home"));
    const TPregeoExportSettings s = SurveySettings(QStringLiteral("/remembered.DAT"));
    const struct
    {
        const char* Preference;
        bool WithDocuments;
        QString Expected;
    } cases[] = {
        {"C:\\PREGEO\\", true, root.FilePath(QStringLiteral("wine/dosdevices/c:/Pregeo/Dati/26123456.DAT"))},
        {"c:/pregeo", true, root.FilePath(QStringLiteral("wine/dosdevices/c:/Pregeo/Dati/26123456.DAT"))},
        {"D:\\PREGEO\\", true, root.FilePath(QStringLiteral("home/Documents/26123456.DAT"))},
        {"E:\\PREGEO\\", true, root.FilePath(QStringLiteral("home/Documents/26123456.DAT"))},
        {"", true, root.FilePath(QStringLiteral("home/Documents/26123456.DAT"))},
        {"E:\\PREGEO\\", false, root.FilePath(QStringLiteral("home/26123456.DAT"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Preference) + (c.WithDocuments ? " with" : " without") + " documents");
        // Documents is created or removed case by case. The last case removes it, so it must stay
        // last or the cases after it would lose their documents folder.
        if (c.WithDocuments)
            QDir(root.Path()).mkpath(QStringLiteral("home/Documents"));
        else
            QDir(root.FilePath(QStringLiteral("home/Documents"))).removeRecursively();
        EXPECT_EQ(DefaultPregeoFileName(s, 0, QString::fromLatin1(c.Preference)).toStdString(),
                  c.Expected.toStdString());
    }
}

}  // namespace
}  // namespace pelmora
