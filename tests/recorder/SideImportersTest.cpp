// The side importers read through the recorder-file reader (format types 48 to 51): pen-map points and
// nodes with their descriptions, damaged pen-map sections that keep nothing, point groups and GPS
// point lists that the tables cannot keep, and GPS surveys; what each read counts and tells the user.

#include "recorder/RegFile.h"

#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include "RecorderTestSupport.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using test::Trimmed;

// The data directory comes from a compile-time macro, so fixture paths do not depend on the
// working directory.
QString Fixture(const char* name)
{
    return QStringLiteral(PELMORA_TEST_DATA_DIR "/sideimport/") + QLatin1String(name);
}

// One entry per side-importer type. TestFormatTable installs them as messages through mMessages,
// so a type's format can be found by that type.
constexpr test::TTestFormat kFormats[] = {{48, 48}, {49, 49}, {50, 50}, {51, 51}};

class SideImportersTest : public ::testing::Test
{
protected:
    // Reads the fixture with the data format of the type (its id is the type) as the program does; the
    // counters of the read, which the entry point does not return all of.
    TAssemblyCounts Read(int formatType, const char* fixture, bool expectDone)
    {
        return ReadFile(formatType, Fixture(fixture), expectDone);
    }

    TAssemblyCounts ReadFile(int formatType, const QString& path, bool expectDone)
    {
        // Only the active recorder is set, and its format id is the type. Every other recorder
        // stays value-initialised.
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = formatType;
        TzrRegFile regFile;
        // A direct read through TzrRegFile is the only way to reach the full counters. Its two
        // failure exceptions are swallowed because the damaged fixtures are expected to fail. The
        // counters stay readable afterwards.
        try {
            regFile.Read(recorders[kActiveRecorder], regFile.SpecialCodes(), path);
        } catch (const TRecorderFileError&) {
        } catch (const TNothingToKeep&) {
        }
        // Clears whatever the direct read left in the table and the notifier, so the checks below
        // see only the second read.
        mTables.Coord().Items.clear();
        mNotices.Clear();
        // Starting at -1 means a read that never sets them fails the checks below.
        int measures = -1;
        int points = -1;
        // The read through the program's entry point is the one whose result, rows and notices the
        // tests inspect.
        EXPECT_EQ(ReadRecorderFile(path, recorders, measures, points), expectDone) << path.toStdString();
        // Three counts must agree: the stored rows, the entry point's points, and the direct
        // read's Points. None of these types yields measures.
        EXPECT_EQ(points, mTables.Coord().Count());
        EXPECT_EQ(points, regFile.Counts().Points);
        EXPECT_EQ(measures, 0);
        // The counters come from the direct read.
        return regFile.Counts();
    }

    std::vector<std::string> CoordNames()
    {
        std::vector<std::string> names;
        // Items holds pointers to rows, in stored order.
        for (const auto& row : mTables.Coord().Items)
            names.push_back(Trimmed(row->PointName.View()));
        return names;
    }

    // Requires one notice, all of the given kind. On no notice it returns an empty string, so
    // callers' contains checks fail instead of indexing an empty list.
    QString OnlyNotice(TNoticeKind kind) const
    {
        EXPECT_EQ(mNotices.Notices().size(), 1u);
        EXPECT_EQ(mNotices.Count(kind), static_cast<int>(mNotices.Notices().size()));
        return mNotices.Notices().empty() ? QString() : mNotices.Notices().front().text;
    }

    test::TInstalledMessages mMessages{test::TestFormatTable(kFormats)};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

TEST_F(SideImportersTest, PenMapStoresPointsThenNodesWithTheirDescriptions)
{
    const TAssemblyCounts counts = Read(48, "penmap_points_node_on_two_lines.txt", true);
    // The node has two lines whose second field is 14: it is stored twice.
    EXPECT_EQ(CoordNames(), (std::vector<std::string>{"P1", "P2", "N1", "N1"}));
    // Two points plus the node twice give 4. Stations counts the node lines.
    EXPECT_EQ(counts.Points, 4);
    EXPECT_EQ(counts.Stations, 2);
    const TCoordRec& p1 = mTables.Coord().Row(0);
    // The values are compared exactly, so the reader must give these decimals as they are written.
    EXPECT_EQ(p1.Point.X, 1000.5);
    EXPECT_EQ(p1.Point.Y, 2000.25);
    EXPECT_EQ(p1.Point.Z, 100.0);
    EXPECT_TRUE(p1.Point.HasZ);
    EXPECT_EQ(Trimmed(p1.Description.View()), "Picchetto");
    // A point with no description keeps an empty one.
    EXPECT_EQ(Trimmed(mTables.Coord().Row(1).Description.View()), "");
    EXPECT_EQ(Trimmed(mTables.Coord().Row(3).Description.View()), "Caposaldo");
    // Row 2 is the node's first line.
    EXPECT_EQ(mTables.Coord().Row(2).Point.X, 1020.0);

    // A point whose easting is no number and a record of another type are named, not dropped in silence.
    const QString notice = OnlyNotice(TNoticeKind::Warning);
    // The warning begins with what was kept before naming what was left out: 2 points and 2 nodes.
    EXPECT_TRUE(notice.contains(QStringLiteral("letti 2 punti e 2 nodi"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("riga 10: il punto \"P3\" ha nel campo 5 \"abc\""))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("riga 11: tipo di record 5"))) << notice.toStdString();
}

TEST_F(SideImportersTest, ADamagedPenMapSectionKeepsNothingAndSaysWhatWasRead)
{
    const struct
    {
        const char* Fixture;
        const char* Reason;
    } cases[] = {
        {"penmap_header_without_h1.txt", "non ha la riga H1"},
        {"penmap_record_type_not_a_number.txt", "riga 3: il tipo di record \"uno\" (campo 4) non è un numero intero"},
        {"penmap_node_missing_field.txt", "riga 3: manca il campo 10"},
        {"penmap_no_points.txt", "il file non contiene punti né nodi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fixture);
        // A damaged section must make the read fail, store no row and give exactly one error.
        const TAssemblyCounts counts = Read(48, c.Fixture, false);
        EXPECT_EQ(mTables.Coord().Count(), 0);
        EXPECT_EQ(counts.Points, 0);
        const QString notice = OnlyNotice(TNoticeKind::Error);
        EXPECT_TRUE(notice.contains(QStringLiteral("Nessuna riga è stata aggiunta alle tabelle"))) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QString::fromUtf8(c.Reason))) << notice.toStdString();
        EXPECT_FALSE(notice.contains(QStringLiteral("Riga "))) << "the message names its own line";
    }
    // Read again to check that the error still reports what was parsed before the damage: one
    // point and no node.
    Read(48, "penmap_record_type_not_a_number.txt", false);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("letti 1 punto e 0 nodi")));
}

TEST_F(SideImportersTest, PenMapSectionsEndAtTheEndOfTheFileAndALateHeaderIsIgnored)
{
    // The read succeeds with one row. The late header and the unclosed section raise no notice.
    const TAssemblyCounts counts = Read(48, "penmap_late_header_open_graphics.txt", true);
    EXPECT_EQ(counts.Points, 1);
    ASSERT_EQ(mTables.Coord().Count(), 1);
    EXPECT_EQ(Trimmed(mTables.Coord().Row(0).Description.View()), "Senza fine");
    EXPECT_TRUE(mNotices.Notices().empty());
}

// A point-group file and a GPS point list hold what the tables keep none of: the user is told what was
// read and why nothing is kept, as a note (a warning when lines were left out), not as an error.
TEST_F(SideImportersTest, PointGroupsAreCountedAndTheUserToldThatTheTablesKeepNone)
{
    // The read is reported as not done, yet its single notice is a warning. Stations is 4: 2
    // groups plus 2 points.
    const TAssemblyCounts counts = Read(49, "groups_two_groups_two_points.txt", false);
    EXPECT_EQ(counts.Stations, 4);
    EXPECT_EQ(counts.AuxiliaryRows, 2) << "a vector row for each point";
    EXPECT_EQ(mTables.Coord().Count(), 0);
    EXPECT_EQ(mTables.FieldBook().Count(), 0);
    const QString notice = OnlyNotice(TNoticeKind::Warning);
    EXPECT_FALSE(notice.contains(QStringLiteral("Errore"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("Le tabelle non ne tengono nulla"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("letti 2 gruppi e 2 punti"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("non tiene coordinate geografiche"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("riga 6: un punto ha 2 campi, ne servono 11"))) << notice.toStdString();
}

// Files of these importers are read whole before their rows are stored: a file longer than the lines
// the reader looks at before it judges whether the file is of the format is still read to its end.
QByteArray PenMapOfPoints(int count)
{
    // For count 2 the text is "NODES", "P1,0,0,1,1001,2001,100.5", "P2,0,0,1,1002,2002,100.5" and
    // "ENDNODES", each ending in CRLF.
    QByteArray text = "NODES\r\n";
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("P%1,0,0,1,%2,%3,100.5\r\n").arg(i).arg(1000 + i).arg(2000 + i).toLatin1();
    return text + "ENDNODES\r\n";
}

QByteArray GroupFileOfPoints(int count)
{
    // The literal is split after each \xB0 because a hex escape would otherwise take in the digits
    // "30" and "15" that follow it.
    QByteArray text = "GRUPPO\r\nG1,x,x,x,Gruppo,45\xB0" "30'00,9\xB0" "15'00,120.5\r\nPUNTI\r\n";
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("A%1,Punto,45\u00B030'10.5,9\u00B015'20,121,1.5,x,x,x,x,7\r\n").arg(i).toLatin1();
    return text;
}

TEST_F(SideImportersTest, LongPenMapAndPointGroupFilesAreReadToTheirEnd)
{
    test::TTempFolder folder;
    // Two lengths, both well past the lines the reader looks at while judging the format.
    for (const int count : {12'000, 200'000}) {
        SCOPED_TRACE(count);
        const TAssemblyCounts counts = ReadFile(48, folder.Write(QStringLiteral("penmap.txt"), PenMapOfPoints(count)), true);
        EXPECT_EQ(counts.Points, count);
        ASSERT_EQ(mTables.Coord().Count(), count);
        // The last row carries the last name, so the file was read to its end and in order.
        EXPECT_EQ(Trimmed(mTables.Coord().Row(count - 1).PointName.View()), "P" + std::to_string(count));
        EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    }
    const TAssemblyCounts groups = ReadFile(49, folder.Write(QStringLiteral("groups.txt"), GroupFileOfPoints(12'000)), false);
    // 12'001 is the one group plus the 12'000 points. The auxiliary rows are one per point.
    EXPECT_EQ(groups.Stations, 12'001);
    EXPECT_EQ(groups.AuxiliaryRows, 12'000);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("letti 1 gruppo e 12000 punti"))) << mNotices.AllTexts();
}

TEST_F(SideImportersTest, GpsSurveyStoresEveryPointAndCountsTheStations)
{
    // The expected values are the same under both default locales, so parsing must not follow the
    // default locale's decimal separator.
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        SCOPED_TRACE(locale.name().toStdString());
        test::TScopedDefaultLocale scoped(locale);
        mTables.Coord().Items.clear();
        const TAssemblyCounts counts = Read(50, "gps_survey_two_stations.txt", true);
        // The line before the survey is left alone; a line with 14 fields is a station too.
        EXPECT_EQ(CoordNames(), (std::vector<std::string>{"P1", "S1", "P2 B", "S2"}));
        EXPECT_EQ(counts.Points, 4);
        EXPECT_EQ(counts.Stations, 2);
        // Row 1 is S1, so stations are stored among the points in file order.
        const TCoordRec& s1 = mTables.Coord().Row(1);
        EXPECT_EQ(s1.Point.X, 1100.5);
        EXPECT_EQ(s1.Point.Y, 2100.5);
        EXPECT_EQ(s1.Point.Z, 110.25);
        const QString notice = OnlyNotice(TNoticeKind::Warning);
        // The point without numeric coordinates is named with its line, and the rest are kept.
        EXPECT_TRUE(notice.contains(QStringLiteral("riga 7: il punto \"Q\" non ha coordinate numeriche"))) << notice.toStdString();
    }
}

TEST_F(SideImportersTest, AGpsSurveyWithoutItsStartLineGivesNothing)
{
    // A survey without its start line stores nothing and gives a notice that names the missing
    // line.
    Read(50, "gps_survey_without_begin.txt", false);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("manca la riga !BEGINSURVEY")));
    EXPECT_EQ(mTables.Coord().Count(), 0);
}

TEST_F(SideImportersTest, AGpsPointListAddsNoRowAndSaysSo)
{
    // A GPS point list stores no point: its 2 points show up only in Stations.
    const TAssemblyCounts counts = Read(51, "gps_point_list_two_points.txt", false);
    EXPECT_EQ(counts.Points, 0);
    EXPECT_EQ(counts.Stations, 2);
    EXPECT_EQ(mTables.Coord().Count(), 0);
    const QString notice = OnlyNotice(TNoticeKind::Warning);
    EXPECT_FALSE(notice.contains(QStringLiteral("Errore"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("letti 2 punti con coordinate geografiche"))) << notice.toStdString();
    // A short line is reported, which makes the notice a warning rather than a note.
    EXPECT_TRUE(notice.contains(QStringLiteral("riga 3: ha 1 campi"))) << notice.toStdString();
}

TEST_F(SideImportersTest, WellFormedPointGroupsAndGpsPointListsAreToldWithoutAnError)
{
    const struct
    {
        int FormatType;
        const char* Fixture;
        const char* Read;
    } files[] = {
        {49, "groups_well_formed.txt", "File di gruppi di punti: letti 1 gruppo e 2 punti con coordinate geografiche."},
        {51, "gps_point_list_well_formed.csv", "File di punti GPS: letti 2 punti con coordinate geografiche."},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.Fixture);
        Read(file.FormatType, file.Fixture, false);
        EXPECT_EQ(mTables.Coord().Count(), 0);
        // Only the first two lines are compared: the sentence on what was read, and the reason
        // nothing is kept. Type 49 adds vectors to that reason.
        EXPECT_EQ(OnlyNotice(TNoticeKind::Information).section(QLatin1Char('\n'), 0, 1),
                  QString::fromUtf8(file.Read) + QStringLiteral("\nLe tabelle non ne tengono nulla: questo programma "
                                                                 "non tiene coordinate geografiche") +
                      (file.FormatType == 49 ? QStringLiteral(" né vettori tra i punti nelle sue tabelle.")
                                             : QStringLiteral(" nelle sue tabelle.")));
    }
}

TEST_F(SideImportersTest, AMissingFileIsAnError)
{
    // Each type must fail alone on a path that does not exist, with one error that names the file.
    for (const int formatType : {48, 49, 50, 51}) {
        SCOPED_TRACE(formatType);
        mNotices.Clear();
        // The entry point is called directly here, since there are no counters to compare.
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = formatType;
        int measures = -1;
        int points = -1;
        EXPECT_FALSE(ReadRecorderFile(Fixture("manca.txt"), recorders, measures, points));
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("manca.txt")));
    }
}

}  // namespace
}  // namespace pelmora
