/*
 * Tests the user-defined format in layers: the helpers that check numbering, build the example
 * text and expand escapes; CUserDefWriter, which writes a header and then one line per station and
 * point from the TUserFormat its question callback returns; the writer's place in the registry and
 * its cancel path; and CMovrelSettings, which saves the formats to an ini file and loads them
 * back. The local helpers find a field's index by its id, build a line from (id, position) pairs,
 * and wrap a fixed format into a writer maker whose question always answers with it.
 */
#include "companion/MovrelSettings.h"
#include "companion/UserDefWriter.h"
#include "companion/UserFormatDefinitions.h"
#include "companion/WriterRegistry.h"
#include "companion/WriterTable.h"
#include "support/TempFolder.h"
#include "WriterFixtures.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>

#include <functional>

namespace movrel {
namespace {

using pelmora::test::TTempFolder;
using namespace movrel::test;

std::size_t IndexOf(std::string_view id)
{
    // FindSurveyField points into the SurveyFields table, so the pointer difference is the field's
    // index, the same index TLineDefinition::Fields and FieldNames use.
    return std::size_t(FindSurveyField(id) - SurveyFields().data());
}

// A line with the named fields at the given positions (pre string and format empty).
TLineDefinition LineAt(std::initializer_list<std::pair<std::string_view, int>> positions)
{
    // Fields not named keep the defaults of TLineDefinition.
    TLineDefinition line;
    for (const auto& [id, position] : positions)
        line.Fields[IndexOf(id)].Pos = position;
    return line;
}

TMakeWriter UserDefMaker(const TUserFormat& format)
{
    // Captures the format by value, and the question always returns it, so these writers never see
    // a cancel (compare the empty optional used further down).
    return [format](const QString& path, const CSurveyData& data) {
        return std::make_unique<CUserDefWriter>(path, data, [format] { return std::optional<TUserFormat>(format); });
    };
}

TEST(UserFormatDefinitions, NumberingMustRunFromOneWithoutGapsOrRepeats)
{
    const struct
    {
        const char* Name;
        TLineDefinition Line;
        bool Consistent;
    } rows[] = {
        {"1, 2, 3", LineAt({{"PPT", 1}, {"PPC", 2}, {"RTX", 3}}), true},
        {"1, 3", LineAt({{"PPT", 1}, {"PPC", 3}}), false},
        {"2, 3", LineAt({{"PPT", 2}, {"PPC", 3}}), false},
        {"1, 1", LineAt({{"PPT", 1}, {"PPC", 1}}), false},
        {"no positions", TLineDefinition{}, true},
        {"0 and 39 are not positions", LineAt({{"PPT", 1}, {"PPC", 0}, {"RTX", 39}, {"RTY", -7}}), true},
        {"all 38 in reverse", [] {
             TLineDefinition line;
             // Field 0 gets 38 and field 37 gets 1, so every position is used once, in reverse
             // field order.
             for (std::size_t i = 0; i < kUserFieldCount; ++i)
                 line.Fields[i].Pos = int(kUserFieldCount - i);
             return line;
         }(), true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsNumberingConsistent(row.Line), row.Consistent) << row.Name;
}

TEST(UserFormatDefinitions, ExampleShowsDisplayNamesInPositionOrderWithEscapesAsTyped)
{
    std::array<QString, kUserFieldCount> names;
    names[IndexOf("RTX")] = QStringLiteral("Est");
    // RTX at 2 shows its display name Est after its pre string, PPT at 1 has no display name and
    // shows its id, PPC at 0 is left out, and the end string stays as typed.
    TLineDefinition line = LineAt({{"RTX", 2}, {"PPT", 1}, {"PPC", 0}});
    line.Fields[IndexOf("RTX")].PreStr = QStringLiteral(",");
    line.EndString = QStringLiteral("\\n");
    EXPECT_EQ(ExampleText(line, names), QStringLiteral("PPT,Est\\n"));
    EXPECT_EQ(ExampleText(TLineDefinition{}, names), QString());
}

TEST(UserFormatDefinitions, EscapesExpandTabsFirstThenLineFeeds)
{
    const struct
    {
        std::string_view Text;
        std::string_view Expanded;
    } rows[] = {
        {"", ""},          {"\\t", "\t"},       {"a\\nb", "a\nb"},  {"\\x\\", "\\x\\"},
        {"\\\\t", "\\\t"}, {"\\\\n", "\\\n"}, {"\\tn", "\tn"},    {"%s%n", "%s%n"},
    };
    // A doubled backslash is no escape of its own: in "\\\\t" the second backslash and the t still
    // become a tab after a kept backslash, while unknown escapes such as \x and a printf-like
    // "%s%n" pass through unchanged.
    for (const auto& row : rows)
        EXPECT_EQ(ExpandEscapes(row.Text), row.Expanded) << row.Text;
}

// A station line that carries a point field, and a point line with every kind of layout.
TUserFormat SampleFormat()
{
    // The station line needs RTX, which the station in the test job lacks, so only RTX's ";" is
    // written; the station end string of backslash-n adds an empty line.
    TUserFormat format;
    format.HeaderText = QStringLiteral("Job list\r\nsecond line");
    TLineDefinition& station = format.Station;
    station = LineAt({{"STA", 1}, {"STS", 2}, {"INH", 3}, {"RTX", 4}});
    station.Fields[IndexOf("STA")].Format = QStringLiteral("5");
    station.Fields[IndexOf("STS")].PreStr = QStringLiteral("\\t");
    station.Fields[IndexOf("INH")] = {QStringLiteral(" h="), 3, QStringLiteral("8.3")};
    station.Fields[IndexOf("RTX")].PreStr = QStringLiteral(";");
    station.EndString = QStringLiteral("\\n");
    TLineDefinition& point = format.Point;
    point = LineAt({{"PPT", 1}, {"PPC", 2}, {"PPH", 3}, {"RTX", 4}});
    point.Fields[IndexOf("PPT")].Format = QStringLiteral("5");
    point.Fields[IndexOf("PPC")] = {QStringLiteral(","), 2, QStringLiteral("-8")};
    point.Fields[IndexOf("PPH")].PreStr = QStringLiteral(",");
    // The letter in "x5" makes RTX fall back to the default real layout, so 1000.5 is written as
    // 1000.500.
    point.Fields[IndexOf("RTX")] = {QStringLiteral(","), 4, QStringLiteral("x5")};
    point.EndString = QStringLiteral("*");
    return format;
}

TEST(UserDefWriter, WritesTheHeaderAndOneLinePerStationAndPoint)
{
    const CSurveyData data = JobOf({
        MakeRecord(kJobHeader, {{"STL", "JOB1"}}),
        MakeRecord(kStation, {{"STA", "5"}, {"STS", "ST5"}, {"INH", "1.5"}}),
        MakeRecord(kPoint, {{"PPT", "42"}, {"PPC", "TREE"}, {"PPH", "1.5"}, {"RTX", "1000.5"}}),
        MakeRecord(kPoint, {{"PPT", "7"}, {"RTX", "-2.25"}}),
    });
    // The job header record writes no line; point 7 has neither PPC nor PPH, so only their "," pre
    // strings appear, giving "    7,,,-2.250*".
    EXPECT_EQ(WrittenBytes(UserDefMaker(SampleFormat()), data).toStdString(),
              "Job list\r\nsecond line\r\n"
              "    5\tST5 h=   1.500;\r\n\r\n"
              "   42,TREE    , 1.500,1000.500*\r\n"
              "    7,,,-2.250*\r\n");
}

TEST(UserDefWriter, LaysOutEachFieldByItsDefinition)
{
    struct TRow
    {
        const char* Name;
        std::function<void(TUserFormat&)> Define;
        // Every expected file starts with CR LF because the empty header still writes one line.
        QByteArray Expected;  // the whole file for one point: PPT 42, PPC "AB", PPH 1.5
    };
    const auto point = [](std::initializer_list<std::pair<std::string_view, TFieldPlacement>> fields,
                          const char* end = "") {
        return [fields = std::vector(fields), end](TUserFormat& format) {
            for (const auto& [id, placement] : fields)
                format.Point.Fields[IndexOf(id)] = placement;
            format.Point.EndString = QString::fromLatin1(end);
        };
    };
    // In the huge-width row the width is bounded at 400: 398 blanks and the two digits of 42.
    const TRow rows[] = {
        {"no positions: the end string alone", point({}, "END"), "\r\nEND\r\n"},
        {"format 5 right-aligns a number", point({{"PPT", {"", 1, "5"}}}), "\r\n   42\r\n"},
        {"format -8 left-aligns a text", point({{"PPC", {"", 1, "-8"}}}), "\r\nAB      \r\n"},
        {"format 8.3 for a real", point({{"PPH", {"", 1, "8.3"}}}), "\r\n   1.500\r\n"},
        {"the default real layout", point({{"PPH", {"", 1, ""}}}), "\r\n 1.500\r\n"},
        {"a letter takes the default", point({{"PPH", {"", 1, "8.3f"}}}), "\r\n 1.500\r\n"},
        {"a percent sign takes the default", point({{"PPT", {"", 1, "5%s"}}}), "\r\n42\r\n"},
        {"an end string of backslash-n adds an empty line", point({{"PPT", {"", 1, ""}}}, "\\n"), "\r\n42\r\n\r\n"},
        {"a pre string of backslash-t puts a tab first", point({{"PPT", {"\\t", 1, ""}}}), "\r\n\t42\r\n"},
        {"a pre string is text, not a layout", point({{"PPT", {"%s%n%d", 1, ""}}}), "\r\n%s%n%d42\r\n"},
        {"a missing field still writes its pre string", point({{"PPT", {"", 1, ""}}, {"RTZ", {";", 2, ""}}}),
         "\r\n42;\r\n"},
        {"positions outside the line are not written",
         point({{"PPT", {"a", 0, ""}}, {"PPC", {"b", 39, ""}}, {"PPH", {"c", -7, ""}}, {"RTZ", {"d", 1, ""}}}),
         "\r\nd\r\n"},
        {"of two fields at one position the later one is written",
         point({{"PPT", {"", 1, ""}}, {"PPC", {"", 1, ""}}}), "\r\nAB\r\n"},
        {"a huge width is bounded", point({{"PPT", {"", 1, "999999999"}}}),
         "\r\n" + QByteArray(398, ' ') + "42\r\n"},
        {"header lines end with CR LF however they were broken",
         [](TUserFormat& format) { format.HeaderText = QStringLiteral("A\r\nB\nC\rD"); }, "A\r\nB\r\nC\r\nD\r\n\r\n"},
        {"texts in the code page", [](TUserFormat& format) {
             // Each character is written as one byte of the code page, not as UTF-8.
             format.HeaderText = QStringLiteral("Città");
             format.Point.EndString = QStringLiteral("°");
         }, "Citt\xe0\r\n\xb0\r\n"},
    };
    const CSurveyData data = JobOf({MakeRecord(kPoint, {{"PPT", "42"}, {"PPC", "AB"}, {"PPH", "1.5"}})});
    for (const TRow& row : rows) {
        // A fresh format for each row, so one row's fields never reach the next.
        TUserFormat format;
        row.Define(format);
        EXPECT_EQ(WrittenBytes(UserDefMaker(format), data).toStdString(), row.Expected.toStdString()) << row.Name;
    }
}

TEST(UserDefWriter, IsOfferedByConvertAndStopsWhenTheQuestionIsCancelled)
{
    CWriterRegistry writers;
    // Registered with no questions, so writer 9 writes with an empty format instead of asking.
    RegisterWriters(writers, {});
    ASSERT_TRUE(writers.Has(9));
    TTempFolder folder;
    const QString path = folder.FilePath("out.txt");
    const CSurveyData data = SampleJob();
    // Without a question: the empty format, an empty header line and an empty line per station and point.
    ASSERT_EQ(writers.Create(9, path, data)->WriteFile(), 0);
    EXPECT_EQ(folder.Read("out.txt"), QByteArray("\r\n").repeated(7));

    // The question answers with an empty optional, which the writer takes as a cancel: WriteFile
    // returns -1 with no failure text and leaves the file written above untouched.
    CUserDefWriter writer(path, data, [] { return std::optional<TUserFormat>(); });
    EXPECT_EQ(writer.WriteFile(), -1);
    EXPECT_TRUE(writer.WasCancelled());
    EXPECT_TRUE(writer.FailureText().isEmpty());
    EXPECT_EQ(folder.Read("out.txt"), QByteArray("\r\n").repeated(7)) << "a cancel leaves the earlier file";
}

// Points the user's config folder at a temporary one while the guard lives.
class TScopedConfigFolder
{
public:
    // Members are built in declaration order, so mPrevious reads the old folder before mEnv
    // changes XDG_CONFIG_HOME.
    explicit TScopedConfigFolder(const QString& folder)
        : mPrevious(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)),
          mEnv("XDG_CONFIG_HOME", folder.toUtf8())
    {
        // Qt keeps the folder it found first; the path set here overrides it.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }
    // Puts QSettings back on the folder found before the guard.
    ~TScopedConfigFolder() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mPrevious); }
    TScopedConfigFolder(const TScopedConfigFolder&) = delete;
    TScopedConfigFolder& operator=(const TScopedConfigFolder&) = delete;

private:
    QString mPrevious;
    pelmora::test::TScopedEnv mEnv;
};

TEST(UserFormatSettings, DefinitionsRoundTripThroughTheUsersSettingsFile)
{
    const TTempFolder folder;
    const TScopedConfigFolder config(folder.Path());
    // The assertion proves that the settings path follows the temporary config folder, so the test
    // never touches the user's real file.
    const QString path = MovrelSettingsPath();
    ASSERT_TRUE(path.startsWith(folder.Path())) << path.toStdString();

    CMovrelSettings saved;
    saved.UserFormats[1] = SampleFormat();
    saved.UserDefaultType = 1;
    saved.FieldNames[IndexOf("PPT")] = QStringLiteral("Punto");
    ASSERT_TRUE(saved.Save(path));
    CMovrelSettings loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded, saved);

    // Group names carry the format index (1 here) and keys join a field id with pos, preStr or
    // format; PPD was never placed, so its position is saved as -1 while its empty pre string and
    // format have no key at all.
    const struct
    {
        const char* Key;
        const char* Value;  // null: the key is not in the file
    } rows[] = {
        {"UsrHeader1/HeaderText", "Job list\r\nsecond line"},
        {"UsrStationDef1/STSpreStr", "\\t"},
        {"UsrStationDef1/INHformat", "8.3"},
        {"UsrPointDef1/RTXpos", "4"},
        {"UsrPointDef1/PPDpos", "-1"},
        {"UsrPointDef1/EndString", "*"},
        {"UsrPointDef1/PPDpreStr", nullptr},  // never given a pre string
        {"UsrPointDef1/PPDformat", nullptr},
        {"UsrDefault/type", "1"},
        {"fieldnames/PPT", "Punto"},
    };
    {
        // Scoped so the reader is gone before the file is saved again.
        const QSettings file(path, QSettings::IniFormat);
        for (const auto& row : rows) {
            EXPECT_EQ(file.contains(row.Key), row.Value != nullptr) << row.Key;
            if (row.Value) {
                EXPECT_EQ(file.value(row.Key).toString(), row.Value) << row.Key;
            }
        }
    }

    // A cleared pre string is gone from the file and from the next writing.
    saved.UserFormats[1].Station.Fields[IndexOf("STS")].PreStr.clear();
    // Saving again must remove the key of the cleared pre string, not keep its old value.
    ASSERT_TRUE(saved.Save(path));
    EXPECT_FALSE(QSettings(path, QSettings::IniFormat).contains("UsrStationDef1/STSpreStr"));
    loaded.Load(path);
    EXPECT_EQ(loaded, saved);
}

TEST(UserFormatSettings, AHandEditedFileLoadsWhatItCanAndWritesSafely)
{
    const TTempFolder folder;
    // Holds out-of-range and unreadable positions, keys in the wrong case or unknown, an unclosed
    // section name, a type past the formats and an unterminated quote.
    const QString path = folder.Write("Movrel.ini",
                                      "[UsrPointDef0]\n"
                                      "PPTpos=99999\nPPCpos=-7\nPPHpos=abc\nRTXpos=1\nPPDpos=1\n"
                                      "XYZpos=2\nRTXPOS=3\npos=4\n=5\n"
                                      "RTXformat=99999999999\nRTXpreStr=%n%s%d\nPPDformat=%s%s%s%s\n"
                                      "EndString=END\n"
                                      "[UsrStationDef0\nSTApos=1\n"
                                      "[UsrDefault]\ntype=17\n"
                                      "[UsrHeader0]\nHeaderText=\"unterminated\n");
    CMovrelSettings loaded;
    loaded.Load(path);
    const TLineDefinition& point = loaded.UserFormats[0].Point;
    // Out-of-range positions are loaded as written; only a value that is not a number keeps the
    // default -1, and RTXPOS in the wrong case does not replace RTXpos=1.
    EXPECT_EQ(point.Fields[IndexOf("PPT")].Pos, 99999);
    EXPECT_EQ(point.Fields[IndexOf("PPC")].Pos, -7);
    EXPECT_EQ(point.Fields[IndexOf("PPH")].Pos, -1) << "an unreadable position keeps its default";
    EXPECT_EQ(point.Fields[IndexOf("RTX")].Pos, 1);
    EXPECT_EQ(loaded.UserDefaultType, 17);
    // RTX and PPD both claim position 1, so the loaded numbering is refused.
    EXPECT_FALSE(IsNumberingConsistent(point));
    CMovrelSettings defaults;
    EXPECT_EQ(loaded.UserFormats[1], defaults.UserFormats[1]);

    // Only the later of the two fields at position 1 is written; the huge width is bounded.
    const CSurveyData data = JobOf({MakeRecord(kPoint, {{"PPT", "1"}, {"PPD", "X"}, {"RTX", "2.5"}})});
    // RTX is the later of the two fields at position 1, so its pre string is written as text and
    // its value fills the bounded width: 392 blanks and "2.500000" make 400 characters, followed
    // by the end string.
    const QByteArray written = WrittenBytes(UserDefMaker(loaded.UserFormats[0]), data);
    const QByteArray line = "%n%s%d" + QByteArray(392, ' ') + "2.500000END\r\n";
    EXPECT_TRUE(written.endsWith(line)) << written.toStdString();

    // Even out-of-range values survive a save and a reload unchanged.
    const CMovrelSettings saved = loaded;
    ASSERT_TRUE(saved.Save(path));
    loaded.Load(path);
    EXPECT_EQ(loaded, saved) << "what was loaded is saved again unchanged";
}

}  // namespace
}  // namespace movrel
