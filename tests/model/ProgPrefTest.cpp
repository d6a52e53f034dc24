/*
 * Tests the program preferences object: the defaults it holds when there is no INI file, and
 * saving all seventeen keys under a [SETTINGS] section with CRLF line ends and reading them back.
 * It also covers section and key names matched in any case with the rest of the file kept on save,
 * out-of-range values held to their ranges, and damaged or oversized files giving the defaults
 * with warnings. Fields and WithCrLf turn a preferences object and an expected file into text, so
 * a failed comparison shows a readable difference. Each test works in its own temporary folder,
 * and a notifier guard counts only the notices raised while it lives.
 */
#include "model/ProgPref.h"

#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pelmora {
namespace {

// The name the preferences use inside the folder given to the constructor, as FileName shows.
const QString kIniName = QStringLiteral("settings.ini");

// Makes a locale the default for the lifetime of the guard.
// Every field as text, one per line, so that two sets of preferences compare with a readable difference.
std::string Fields(const TProgPref& p)
{
    std::string text;
    // Appends one "name=value" line; the order of the calls below is the order Save writes the
    // keys in.
    auto add = [&](const char* name, const std::string& value) { text += std::string(name) + '=' + value + '\n'; };
    add("NDecXY", std::to_string(p.NDecXY));
    add("NDecQt", std::to_string(p.NDecQt));
    add("NDecAngol", std::to_string(p.NDecAngol));
    add("NDecDist", std::to_string(p.NDecDist));
    add("NDecSuper", std::to_string(p.NDecSuper));
    add("NDecVolu", std::to_string(p.NDecVolu));
    add("DimSimb", std::to_string(p.DimSimb));
    add("DimText", std::to_string(p.DimText));
    add("ViewText", std::to_string(p.ViewText));
    add("PregeoPath", p.PregeoPath.Str());
    add("CoordEN", std::to_string(p.CoordEN));
    add("DistUM", std::to_string(p.DistUM));
    add("AngUM", std::to_string(p.AngUM));
    add("AngPrec", std::to_string(p.AngPrec));
    add("AzimutType", std::to_string(p.AzimutType));
    // SymbOrd and SymbAsc are single characters, so they are shown as one-character text rather
    // than through to_string.
    add("SymbOrd", std::string(1, p.SymbOrd));
    add("SymbAsc", std::string(1, p.SymbAsc));
    return text;
}

// The file the defaults save to, written down apart from the program's own table.
const std::string kDefaultFields =
    "NDecXY=3\nNDecQt=3\nNDecAngol=3\nNDecDist=3\nNDecSuper=3\nNDecVolu=3\nDimSimb=1\nDimText=1\nViewText=1\n"
    "PregeoPath=C:\\PREGEO\\\nCoordEN=1\nDistUM=0\nAngUM=2\nAngPrec=0\nAzimutType=1\nSymbOrd=N\nSymbAsc=E\n";

// Puts '\r' before each '\n'. After an insert the '\n' sits at at+1, so the next search starts at
// at+2. For example "a\nb\n" becomes "a\r\nb\r\n". Searching from at+1 would find the same '\n'
// again and never stop.
std::string WithCrLf(std::string text)
{
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, 1, '\r');
    return text;
}

TEST(ProgPref, WithoutAFileTheDefaultsHoldAndNothingIsWritten)
{
    const test::TTempFolder folder;
    {
        const TProgPref pref(folder.Path());
        EXPECT_EQ(Fields(pref), kDefaultFields);
        EXPECT_EQ(pref.FileName(), folder.FilePath(kIniName));
    }
    // The inner braces end the object's life before this check, so a write made on destruction
    // would also be caught.
    EXPECT_FALSE(folder.Exists(kIniName)) << "only Save writes the file";
}

TEST(ProgPref, SaveWritesAllSeventeenKeysInOrderAndReadsThemBackEqual)
{
    // The same expectations under the C locale and the Italian one show that the written and read
    // text does not follow the default locale.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Italian)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const test::TScopedDefaultLocale scopedLocale(locale);
        const test::TTempFolder folder;
        const TProgPref defaults(folder.Path());
        ASSERT_TRUE(defaults.Save());
        // A file written from scratch is the header line followed by the keys in table order, each
        // line ending in CRLF.
        EXPECT_EQ(folder.Read(kIniName).toStdString(), WithCrLf("[SETTINGS]\n" + kDefaultFields));

        TProgPref changed(folder.Path());
        changed.NDecXY = 0;
        changed.NDecQt = 4;
        changed.NDecAngol = 5;
        changed.NDecDist = 1;
        changed.NDecSuper = 2;
        changed.NDecVolu = 9;
        changed.DimSimb = 100;
        changed.DimText = 12;
        changed.ViewText = false;
        // A path with blanks, backslashes and a byte above 127 must come back unchanged.
        changed.PregeoPath = "/home/geo/Pregeo 10\\dati\\Citt\xE0";
        changed.CoordEN = false;
        changed.DistUM = 1;
        changed.AngUM = 0;
        changed.AngPrec = 3;
        changed.AzimutType = 0;
        changed.SymbOrd = 'Y';
        changed.SymbAsc = 'X';
        ASSERT_TRUE(changed.Save());
        // A second object reads the file written by Save; the comparison covers every field.
        EXPECT_EQ(Fields(TProgPref(folder.Path())), Fields(changed));
    }
}

// Only a section named settings, in any case, is read: NDecXY=7 under [Other] is ignored and the
// lowercase ndecqt=5 is taken.
TEST(ProgPref, MissingKeysTakeTheirDefaultsAndOtherContentsSurviveASave)
{
    const test::TTempFolder folder;
    const QByteArray original =
        "; written by hand\r\n"
        "[Other]\r\n"
        "NDecXY=7\r\n"
        "\r\n"
        "[settings]\r\n"
        "ndecqt=5\r\n"
        "Future=keep me\r\n"
        "; a comment\r\n"
        "\r\n"
        "[Last]\r\n"
        "X=\\\\server\\share\\\r\n";
    folder.Write(kIniName, original);

    TProgPref pref(folder.Path());
    std::string expected = kDefaultFields;
    // "NDecQt=3" is eight characters; only this line differs from the defaults.
    expected.replace(expected.find("NDecQt=3"), 8, "NDecQt=5");
    EXPECT_EQ(Fields(pref), expected) << "only NDecQt is in the file's own section";

    pref.NDecQt = 6;
    ASSERT_TRUE(pref.Save());
    std::string otherKeys = kDefaultFields;
    // Nine characters take the line with its newline, since NDecQt is rewritten in place and not
    // appended.
    otherKeys.erase(otherKeys.find("NDecQt=3\n"), 9);
    const std::string head =
        "; written by hand\r\n"
        "[Other]\r\n"
        "NDecXY=7\r\n"
        "\r\n"
        "[settings]\r\n"
        "ndecqt=6\r\n"
        "Future=keep me\r\n"
        "; a comment\r\n";
    const std::string tail =
        "\r\n"
        "[Last]\r\n"
        "X=\\\\server\\share\\\r\n";
    // The key already in the file keeps its lowercase spelling with the new value. The other
    // sixteen go after "; a comment", the section's last non-blank line, and before the blank line
    // and [Last], which stay byte for byte.
    EXPECT_EQ(folder.Read(kIniName).toStdString(), head + WithCrLf(otherKeys) + tail)
        << "the new keys go after the section's last line, the rest stays";
}

// Each row writes a file with one key and looks for that field's line. A number outside its range
// is held to the nearest end: for instance 259 gives 9, not the low byte 3. Text that is not a
// 32-bit integer gives the default instead.
TEST(ProgPref, ValuesOutOfRangeAreHeldToTheirRange)
{
    struct Row
    {
        const char* line;
        const char* expected;  // the field's line in Fields()
    };
    const Row rows[] = {
        {"NDecXY=-1", "NDecXY=0"},
        {"NDecXY=12", "NDecXY=9"},
        {"NDecQt=259", "NDecQt=9"},  // not the low byte (3)
        {"NDecAngol=2147483647", "NDecAngol=9"},
        {"NDecDist=99999999999", "NDecDist=3"},  // not a 32-bit number: the default
        {"NDecSuper=abc", "NDecSuper=3"},
        {"NDecVolu=", "NDecVolu=3"},
        {"DimSimb=0", "DimSimb=1"},
        {"DimSimb=-5", "DimSimb=1"},
        {"DimText=100000", "DimText=100"},
        {"ViewText=0", "ViewText=0"},
        {"ViewText=-3", "ViewText=1"},
        {"CoordEN=no", "CoordEN=1"},
        {"DistUM=5", "DistUM=1"},
        {"DistUM=-1", "DistUM=0"},
        {"AngUM=7", "AngUM=3"},
        {"AngUM=-2", "AngUM=0"},
        {"AngPrec=50", "AngPrec=9"},
        {"AzimutType=2", "AzimutType=1"},
        {"AzimutType=-1", "AzimutType=0"},
        {"SymbOrd=", "SymbOrd=N"},
        {"SymbOrd=Yaxis", "SymbOrd=Y"},
        {"SymbAsc=\x01X", "SymbAsc=E"},
        {"PregeoPath=", "PregeoPath="},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const test::TTempFolder folder;
        folder.Write(kIniName, QByteArray("[SETTINGS]\n") + row.line + "\n");
        const std::string fields = Fields(TProgPref(folder.Path()));
        // The trailing newline is part of the search, so "DimText=100" cannot match a line such as
        // "DimText=1000".
        EXPECT_NE(fields.find(std::string(row.expected) + '\n'), std::string::npos) << fields;
    }
}

TEST(ProgPref, ALongPregeoFolderIsCutTo255Characters)
{
    const test::TTempFolder folder;
    folder.Write(kIniName, "[SETTINGS]\nPregeoPath=" + QByteArray(300, 'p') + "\n");
    // 300 characters in the file give the first 255.
    EXPECT_EQ(TProgPref(folder.Path()).PregeoPath.Str(), std::string(255, 'p'));
}

TEST(ProgPref, ADamagedOrUnreadableFileGivesTheDefaults)
{
    // Holds a NUL, a 0xFF byte, an unclosed header, empty keys and a key with no '='; none of it
    // is a usable value.
    static constexpr char kRubbish[] = "\0\xFF[SETTINGS\x1A\r\r\n=\n==\nNDecXY\n[\n]\n\xEF\xBB";
    struct Row
    {
        const char* name;
        QByteArray contents;  // empty: "settings.ini" is a folder
        bool warned;
    };
    const Row rows[] = {
        {"binary rubbish", QByteArray(kRubbish, sizeof kRubbish - 1), false},
        {"a folder", {}, true},
        {"larger than an INI file can be", "[SETTINGS]\nNDecXY=1\n" + QByteArray(2 << 20, '\n'), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const test::TTempFolder folder;
        // An empty contents field stands for a folder named like the INI file, which cannot be
        // read as a file.
        if (row.contents.isEmpty())
            ASSERT_TRUE(QDir(folder.Path()).mkdir(kIniName));
        else
            folder.Write(kIniName, row.contents);
        const test::TRecordingNotifier notifier;
        const TProgPref pref(folder.Path());
        EXPECT_EQ(Fields(pref), kDefaultFields);
        // Rubbish is read without a warning, while a folder or an oversized file raises exactly
        // one.
        EXPECT_EQ(notifier.Count(TNoticeKind::Warning), row.warned ? 1 : 0);
    }
}

TEST(ProgPref, AFailedSaveIsReported)
{
    const test::TTempFolder folder;
    // The folder "missing/" does not exist, so the constructor reads nothing and Save cannot
    // create the file.
    const TProgPref pref(folder.FilePath(QStringLiteral("missing/")));
    // Made after the constructor, the notifier counts only what Save reports.
    const test::TRecordingNotifier notifier;
    EXPECT_FALSE(pref.Save());
    EXPECT_EQ(notifier.Count(TNoticeKind::Error), 1);
    EXPECT_TRUE(notifier.AnyContains(kIniName));
}

// A file that could not be read is not replaced by the preferences alone: what it holds stays.
TEST(ProgPref, AnUnreadableFileIsNotOverwritten)
{
    const test::TTempFolder folder;
    const QByteArray large(2 << 20, 'x');
    folder.Write(kIniName, large);
    const test::TRecordingNotifier notifier;
    const TProgPref pref(folder.Path());
    // Save refuses to write because the read failed, so the 2 MiB of 'x' survive.
    EXPECT_FALSE(pref.Save());
    EXPECT_EQ(notifier.Count(TNoticeKind::Warning), 2) << "once when read, once when not saved";
    EXPECT_EQ(folder.Read(kIniName), large);
}

TEST(ProgPref, LengthsConvertBetweenMetresAndTheUsersUnit)
{
    const test::TTempFolder folder;
    TProgPref pref(folder.Path());
    const double lengths[] = {0.0, 1.0, -12.5, 0.3048, 1234567.891, 1e-9};
    for (const double x : lengths) {
        SCOPED_TRACE(x);
        // With DistUM 0 both conversions return their input exactly.
        pref.DistUM = 0;
        EXPECT_EQ(pref.ToMetres(x), x);
        EXPECT_EQ(pref.FromMetres(x), x);
        // With DistUM 1, ToMetres multiplies by 0.3048 and FromMetres divides by it; the round
        // trips agree to within EXPECT_DOUBLE_EQ's tolerance.
        pref.DistUM = 1;
        EXPECT_DOUBLE_EQ(pref.ToMetres(x), x * 0.3048);
        EXPECT_DOUBLE_EQ(pref.FromMetres(pref.ToMetres(x)), x);
        EXPECT_DOUBLE_EQ(pref.ToMetres(pref.FromMetres(x)), x);
    }
    pref.DistUM = 1;
    // One unit gives exactly 0.3048 and back, with no rounding left over.
    EXPECT_EQ(pref.ToMetres(1.0), 0.3048);
    EXPECT_EQ(pref.FromMetres(0.3048), 1.0);
}

}  // namespace
}  // namespace pelmora
