// The ASCII and DXF writers of the export wizard: exact files under both locales, the DXF read back by
// GDAL and by our own DXF import, and failed writes that leave nothing behind.

#include "exchange/AsciiExport.h"
#include "exchange/DxfExport.h"
#include "exchange/DxfImport.h"
#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/ProgPref.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/ScriptedQuestion.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QProcess>

namespace pelmora {
namespace {

using test::TRecordingNotifier;

struct TTestPoint
{
    const char* Name;
    const char* Code;
    double X, Y;
    bool HasZ;
    double Z;
    const char* Description;
};

constexpr TTestPoint kPoints[] = {
    {"P1", "C1", 1000.5, 2000.25, true, 10.1, "muro"},
    {"P2  ", "", 1.0, -2.0, false, 0.0, ""},
    {"ABCDEFG", "X", 123456.789, 0.0004, true, -3.25, " spigolo "},
};

// Rows are added in the order of kPoints, and the DXF read-back test compares imported rows to
// kPoints by index, so this order is part of what is tested.
void AddPoints(TCoord& coord)
{
    for (const TTestPoint& p : kPoints) {
        TCoordRec rec;
        // Each row starts from InitCoordRec, so any field not set below keeps the value that
        // function gives it.
        InitCoordRec(rec);
        rec.PointName = p.Name;
        rec.Code = p.Code;
        rec.Point = {p.X, p.Y, p.HasZ, p.Z};
        rec.Description = p.Description;
        coord.Add(rec);
    }
}

// Adds two field-book rows for station S1. P1 has every value. P2 has none, so each of its value
// columns comes out as a single blank in the delimited export.
void AddMeasures(TFieldBook& book)
{
    TFieldBookRec rec;
    InitFieldBookRec(rec);
    rec.StationName = "S1";
    rec.InstrumentHeight = {true, 1.5};
    rec.PointName = "P1";
    rec.Code = "C1";
    rec.Hz = {true, 100.0};
    rec.V = {true, 99.5};
    rec.SlopeDist = {true, 25.1234};
    rec.TargetHeight = {true, 1.3};
    // Both distances round to 25.123 at three decimals. No height difference is set, so that
    // column is written as " " even for the full row.
    rec.HorizDist = {true, 25.1226};
    rec.Description = "muro";
    book.Add(rec);
    InitFieldBookRec(rec);  // a row without values: empty texts
    rec.StationName = "S1";
    rec.PointName = "P2";
    book.Add(rec);
}

class ExportFilesTest : public ::testing::Test
{
protected:
    // Installs the preferences into the shared App context before the tables are filled. The
    // destructor clears the pointer so that no later test reaches a destroyed mPref.
    ExportFilesTest()
    {
        test::EnsureTestApplication();
        App().ProgPref = &mPref;
        AddPoints(mTables.Coord());
        AddMeasures(mTables.FieldBook());
    }
    ~ExportFilesTest() override { App().ProgPref = nullptr; }

    TRecordingNotifier mNotices;
    test::TInstalledTables mTables;
    test::TTempFolder mFolder;
    // Declared after mFolder, so it is constructed once the temporary folder already exists,
    // because members are initialised in declaration order.
    TProgPref mPref{mFolder.Path()};
};

// Exports each layout under both locales and expects identical bytes. Numbers always use a point,
// lines end in CR LF, and a missing value is a single blank. Names and descriptions are trimmed:
// "P2  " becomes "P2" and " spigolo " becomes "spigolo".
TEST_F(ExportFilesTest, AsciiFilesAreTheSameUnderBothLocales)
{
    TAsciiLayout delimited;
    delimited.Fields = {kAsciiPointName, kAsciiEasting, kAsciiNorthing, kAsciiHeight, kAsciiDescription};
    delimited.Delimiter = ';';
    // Fixed columns are left-aligned and padded. ABCDEFG is cut to ABCDE, X is padded to "X  ",
    // and -3.250 to "-3.250 ". A row with no code or height is blank across all 15 characters.
    TAsciiLayout fixed;
    fixed.Fields = {kAsciiPointName, kAsciiCode, kAsciiHeight};
    fixed.Delimited = false;
    fixed.Widths = {5, 3, 7};  // texts are cut to their column, numbers never
    TAsciiLayout book;
    // Under the default preferences, angles carry a "c" after the value: Hz 100.0 prints as
    // "100.000c".
    book.Fields = {kBookStation, kBookInstrumentHeight, kBookPointName, kBookHz, kBookZenith, kBookSlopeDistance,
                   kBookTargetHeight, kBookHeightDifference, kBookHorizontalDistance, kBookDescription};
    book.Delimiter = ',';
    const struct
    {
        const char* Name;
        TAsciiExportSource Source;
        TAsciiLayout Layout;
        const char* Expected;
    } cases[] = {
        {"delimited points", TAsciiExportSource::Coordinates, delimited,
         "P1;1000.500;2000.250;10.100;muro\r\n"
         "P2;1.000;-2.000; ; \r\n"
         "ABCDEFG;123456.789;0.000;-3.250;spigolo\r\n"},
        {"fixed points", TAsciiExportSource::Coordinates, fixed,
         "P1   C1 10.100 \r\n"
         "P2             \r\n"
         "ABCDEX  -3.250 \r\n"},
        {"delimited field book", TAsciiExportSource::FieldBook, book,
         "S1,1.500,P1,100.000c,99.500c,25.123,1.300, ,25.123,muro\r\n"
         "S1, ,P2, , , , , , , \r\n"},
    };
    // The expected strings hold point decimals, so the comma-locale pass proves the writer ignores
    // the default locale.
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scoped(locale);
        for (const auto& c : cases) {
            const QString fileName = mFolder.FilePath(QStringLiteral("out.txt"));
            // The file is removed first because writing over an existing file raises a question to
            // the user.
            QFile::remove(fileName);
            ASSERT_TRUE(ExportAsciiFile(fileName, c.Source, c.Layout)) << c.Name;
            EXPECT_EQ(mFolder.Read(QStringLiteral("out.txt")).toStdString(), c.Expected)
                << c.Name << " under " << locale.name().toStdString();
        }
    }
    // The two locales times the three layouts give six successful writes.
    EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 6) << "a done notice per file";
}

// A number wider than its fixed column would be cut into another number: nothing is written, the
// message names the row, the value and the column, and an earlier file stays.
TEST_F(ExportFilesTest, NumbersWiderThanTheirColumnAreRefused)
{
    // Layouts whose Widths list can be shorter than Fields. In the first case the easting column
    // has no width of its own, and the notice reports it as 5 wide.
    const struct
    {
        const char* Name;
        TAsciiExportSource Source;
        std::vector<int> Fields;
        std::vector<int> Widths;
        const char* Notice;
    } cases[] = {
        {"the default width", TAsciiExportSource::Coordinates, {kAsciiPointName, kAsciiEasting}, {5},
         "Riga 1: il valore 1000.500 non entra nella colonna 2, larga 5"},
        {"a height", TAsciiExportSource::Coordinates, {kAsciiNorthing, kAsciiHeight}, {9, 5},
         "Riga 1: il valore 10.100 non entra nella colonna 2, larga 5"},
        {"a field-book distance", TAsciiExportSource::FieldBook, {kBookPointName, kBookSlopeDistance}, {4, 5},
         "Riga 1: il valore 25.123 non entra nella colonna 2, larga 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mNotices.Clear();
        TAsciiLayout layout;
        layout.Delimited = false;
        layout.Fields = c.Fields;
        layout.Widths = c.Widths;
        // Seeds the target with "earlier", so the check below proves that a refused export leaves
        // an existing file as it was.
        const QString fileName = mFolder.Write(QStringLiteral("out.txt"), "earlier");
        EXPECT_FALSE(ExportAsciiFile(fileName, c.Source, layout));
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Notice)));
        EXPECT_EQ(mFolder.Read(QStringLiteral("out.txt")), "earlier");
    }
}

// Rows a reader could not take apart again are written as they are, and the user is told how many.
TEST_F(ExportFilesTest, RowsThatWouldNotReadBackAreCounted)
{
    // Only P2 (row 2) has an empty code or description. " spigolo " is trimmed and keeps no inner
    // blank, so at most one row is counted in each case.
    const struct
    {
        const char* Name;
        char Delimiter;
        std::vector<int> Fields;
        const char* Warning;  // none: no warning
    } cases[] = {
        // P2 has no code: with blanks its empty field would vanish into the run of blanks.
        {"blanks, an empty code", ' ', {kAsciiPointName, kAsciiCode, kAsciiEasting}, ": 1 (la prima è la riga 2)"},
        {"blanks, an empty field last", ' ', {kAsciiPointName, kAsciiEasting, kAsciiCode}, nullptr},
        // " spigolo " has no comma; "muro" and the empty description neither.
        {"commas in no text", ',', {kAsciiPointName, kAsciiDescription, kAsciiEasting}, nullptr},
        {"blanks, an empty description before the last field", ' ', {kAsciiPointName, kAsciiDescription, kAsciiEasting},
         ": 1 (la prima è la riga 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mNotices.Clear();
        TAsciiLayout layout;
        layout.Fields = c.Fields;
        layout.Delimiter = c.Delimiter;
        const QString fileName = mFolder.FilePath(QStringLiteral("out.txt"));
        QFile::remove(fileName);
        EXPECT_TRUE(ExportAsciiFile(fileName, TAsciiExportSource::Coordinates, layout));
        // The export still succeeds. Rows that would not read back only raise a warning.
        EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), c.Warning ? 1 : 0);
        if (c.Warning) {
            EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Warning)));
        }
    }

    // Row 0 of the table is reported as "riga 1". With the comma-bearing description in the last
    // field, that row is still counted.
    mTables.Coord().Row(0).Description = "recinto, lato nord";
    TAsciiLayout commas;
    commas.Fields = {kAsciiPointName, kAsciiEasting, kAsciiDescription};
    commas.Delimiter = ',';
    mNotices.Clear();
    EXPECT_TRUE(ExportAsciiFile(mFolder.FilePath(QStringLiteral("virgole.txt")), TAsciiExportSource::Coordinates, commas));
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral(": 1 (la prima è la riga 1)"))) << "the delimiter in the last text";
}

TEST_F(ExportFilesTest, AsciiAnglesFollowTheAngleUnitAndLengthsTheLengthUnit)
{
    // Hz 100.0 of the first book row becomes 90d00'00" with two places of seconds. The slope
    // distance 25.1234 m divided by 0.3048 gives 82.4258, printed as 82.426.
    mPref.AngUM = 1;  // degrees, minutes, seconds
    mPref.AngPrec = 2;
    mPref.DistUM = 1;  // feet
    const TProgPref& pref = mPref;
    const TFieldBookRec& row = mTables.FieldBook().Row(0);
    // Under the comma locale the distance text must still use a point decimal.
    test::TScopedDefaultLocale comma(test::kCommaLocale);
    EXPECT_EQ(FieldBookFieldText(row, kBookHz, pref), "90d00'00\"");
    EXPECT_EQ(FieldBookFieldText(row, kBookSlopeDistance, pref), "82.426") << "25.1234 m in feet";
}

// With no rows, only the ENTITIES section frame and EOF are written, whatever the flags.
TEST_F(ExportFilesTest, DxfOfAnEmptyTableIsTheSectionFrame)
{
    const TCoord empty;
    EXPECT_EQ(BuildDxfFile(empty, kDxfNameText | kDxfWithZ, 1.0), "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
}

TEST_F(ExportFilesTest, DxfIsTheSameUnderBothLocalesAndReadsBackAsTheSamePoints)
{
    const QString fileName = mFolder.FilePath(QStringLiteral("out.dxf"));
    const int flags = kDxfNameText | kDxfCodeText | kDxfHeightText | kDxfWithZ;
    QByteArray first;
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scoped(locale);
        // Answers yes because the second pass writes over the out.dxf left by the first.
        const test::TScriptedQuestion replace(true);
        ASSERT_TRUE(ExportDxfFile(fileName, flags, 0.5));
        const QByteArray written = mFolder.Read(QStringLiteral("out.dxf"));
        // The point-locale output is kept as the reference for the comma-locale pass.
        if (first.isEmpty())
            first = written;
        EXPECT_EQ(written, first) << locale.name().toStdString();
    }
    // A POINT entity on layer PUNTI with its X under group code 10, written with a point decimal.
    EXPECT_TRUE(first.contains("\r\nPOINT\r\n8\r\nPUNTI\r\n10\r\n1000.5"));
    // Every LF must follow a CR.
    EXPECT_EQ(first.count("\n"), first.count("\r\n")) << "CR LF line ends";

    TCoord readBack;
    // The DXF import writes into App().Coord, so it is pointed at a local table for the import. It
    // is restored before any ASSERT, so that a failed assertion cannot leave App pointing at a
    // destroyed local.
    App().Coord = &readBack;
    const TDxfImportResult imported = ImportDxfFile(fileName, {true, false, 1});
    App().Coord = &mTables.Coord();
    ASSERT_TRUE(imported.Ok);
    // Only coordinates and HasZ are compared. P2, which has no height, must come back without one.
    ASSERT_EQ(readBack.Count(), static_cast<int>(std::size(kPoints)));
    for (int i = 0; i < readBack.Count(); ++i) {
        const TPointXYZ& p = readBack.Row(i).Point;
        EXPECT_NEAR(p.X, kPoints[i].X, 1e-6) << "point " << i;
        EXPECT_NEAR(p.Y, kPoints[i].Y, 1e-6) << "point " << i;
        EXPECT_EQ(p.HasZ, kPoints[i].HasZ) << "point " << i;
        if (kPoints[i].HasZ) {
            EXPECT_NEAR(p.Z, kPoints[i].Z, 1e-6) << "point " << i;
        }
    }
}

// What GDAL's ogrinfo reads of a DXF file: its features, or why it could not be run.
struct TOgrInfo
{
    bool Started = false;
    QString Error;
    QString Output;
};

// Runs ogrinfo read-only on all layers in quiet mode. It allows 10 s to start and 60 s to finish.
// Started is false only when the program could not be launched. Error holds a timeout note or
// stderr on a nonzero exit. Standard output is read in every case that started.
TOgrInfo RunOgrInfo(const QString& fileName)
{
    TOgrInfo info;
    QProcess ogrinfo;
    ogrinfo.start(QStringLiteral("ogrinfo"),
                  {QStringLiteral("-ro"), QStringLiteral("-al"), QStringLiteral("-q"), fileName});
    info.Started = ogrinfo.waitForStarted(10000);
    if (!info.Started) {
        info.Error = ogrinfo.errorString();
        return info;
    }
    if (!ogrinfo.waitForFinished(60000))
        info.Error = QStringLiteral("ogrinfo did not finish");
    else if (ogrinfo.exitCode() != 0)
        info.Error = QString::fromUtf8(ogrinfo.readAllStandardError());
    info.Output = QString::fromUtf8(ogrinfo.readAllStandardOutput());
    return info;
}

// The point without a height reads as a 2-D POINT. The layer line PUNTI is counted exactly once
// per point, so the name texts do not add to that count.
TEST_F(ExportFilesTest, DxfReadsInGdal)
{
    const QString fileName = mFolder.FilePath(QStringLiteral("out.dxf"));
    ASSERT_TRUE(ExportDxfFile(fileName, kDxfNameText | kDxfWithZ, 1.0));
    const TOgrInfo ogrinfo = RunOgrInfo(fileName);
    // The test is skipped, not failed, on machines without GDAL's ogrinfo.
    if (!ogrinfo.Started)
        GTEST_SKIP() << "ogrinfo could not be started (install gdal-bin): " << ogrinfo.Error.toStdString();
    ASSERT_TRUE(ogrinfo.Error.isEmpty()) << ogrinfo.Error.toStdString();
    const QString& output = ogrinfo.Output;
    for (const char* expected : {"POINT Z (1000.5 2000.25 10.1)", "POINT (1 -2)", "POINT Z (123456.789 0.0004 -3.25)",
                                 "Text (String) = P1", "Text (String) = ABCDEFG"})
        EXPECT_TRUE(output.contains(QLatin1String(expected))) << expected << "\n" << output.toStdString();
    EXPECT_EQ(output.count(QStringLiteral("Layer (String) = PUNTI")), static_cast<int>(std::size(kPoints)));
}

// A point without a code gets no code text: GDAL reads a code text for each point that has a code and
// no text without words.
TEST_F(ExportFilesTest, DxfGivesNoEmptyCodeText)
{
    const QString fileName = mFolder.FilePath(QStringLiteral("out.dxf"));
    // Height texts are asked for without kDxfWithZ, and the heights still appear as "10.100" and
    // "-3.250".
    ASSERT_TRUE(ExportDxfFile(fileName, kDxfNameText | kDxfCodeText | kDxfHeightText, 1.0));
    const TOgrInfo ogrinfo = RunOgrInfo(fileName);
    if (!ogrinfo.Started)
        GTEST_SKIP() << "ogrinfo could not be started (install gdal-bin): " << ogrinfo.Error.toStdString();
    ASSERT_TRUE(ogrinfo.Error.isEmpty()) << ogrinfo.Error.toStdString();
    const QStringList lines = ogrinfo.Output.split(QLatin1Char('\n'));
    QStringList texts;
    for (const QString& line : lines)
        if (line.trimmed().startsWith(QLatin1String("Text (String) =")))
            texts.push_back(line.trimmed().mid(15).trimmed());
    EXPECT_EQ(texts.join(QLatin1Char('|')).toStdString(), "P1|C1|10.100|P2|ABCDEFG|X|-3.250")
        << ogrinfo.Output.toStdString();
    // Only C1 and X exist as codes, so exactly two code texts are expected. P2 gets neither a code
    // text nor a height text.
    EXPECT_EQ(ogrinfo.Output.count(QStringLiteral("Layer (String) = CODICEPUNTO")), 2);
}

TEST_F(ExportFilesTest, FailedWritesShowTheErrorAndLeaveNoFile)
{
    // A folder under the target name makes the first write fail. "missing/out.txt" fails because
    // its parent folder does not exist.
    QDir(mFolder.Path()).mkpath(QStringLiteral("taken"));  // a folder where the file should go
    const QString taken = mFolder.FilePath(QStringLiteral("taken"));
    // The yes answer gets past the replace question that the existing "taken" path may raise, so
    // the write itself is what fails.
    const test::TScriptedQuestion replace(true);
    const struct
    {
        const char* Name;
        // A plain function pointer works here because both lambdas capture nothing.
        bool (*Write)(const QString&);
    } cases[] = {
        {"ascii", [](const QString& name) {
             TAsciiLayout layout;
             layout.Fields = {kAsciiPointName};
             return ExportAsciiFile(name, TAsciiExportSource::Coordinates, layout);
         }},
        {"dxf", [](const QString& name) { return ExportDxfFile(name, 0, 1.0); }},
    };
    for (const auto& c : cases) {
        mNotices.Clear();
        EXPECT_FALSE(c.Write(taken)) << c.Name;
        EXPECT_FALSE(c.Write(mFolder.FilePath(QStringLiteral("missing/out.txt")))) << c.Name;
        // One error notice per failed write, two per writer.
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 2) << c.Name;
        EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 0) << c.Name << ": no done notice";
        // Only the "taken" folder may remain: neither a temporary nor a partial file is left
        // behind.
        EXPECT_EQ(QDir(mFolder.Path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList{QStringLiteral("taken")})
            << c.Name << ": no partial file";
    }
}

TEST_F(ExportFilesTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    TAsciiLayout layout;
    layout.Fields = {0};
    // std::function is needed because the ASCII lambda captures layout and so cannot become a
    // function pointer.
    const std::pair<const char*, std::function<bool(const QString&)>> exports[] = {
        {"out.dxf", [](const QString& name) { return ExportDxfFile(name, 0, 1.0); }},
        {"out.txt", [&layout](const QString& name) { return ExportAsciiFile(name, TAsciiExportSource::Coordinates, layout); }},
    };
    for (const auto& [file, write] : exports) {
        // Refusing comes first, then agreeing. The file is rewritten with "old" before each
        // attempt.
        for (const bool agree : {false, true}) {
            const QString name = QString::fromLatin1(file);
            mFolder.Write(name, "old");
            const test::TScriptedQuestion question(agree);
            EXPECT_EQ(write(mFolder.FilePath(name)), agree) << file;
            // Exactly one question is asked, and its text begins with the full path of the file.
            ASSERT_EQ(question.Questions().size(), 1u) << file;
            EXPECT_TRUE(question.Questions()[0].Text.startsWith(mFolder.FilePath(name))) << file;
            // The file still holds "old" exactly when the user refused.
            EXPECT_EQ(mFolder.Read(name) == "old", !agree) << file;
        }
    }
}

}  // namespace
}  // namespace pelmora
