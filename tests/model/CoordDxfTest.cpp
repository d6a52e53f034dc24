/*
 * Checks how TCoord turns one stored point into DXF group-code and value lines, and how it builds
 * a point back from such pairs. PointToDxf writes a POINT entity on the layer PUNTI, then a TEXT
 * entity for the name, the code and the height as its flags ask, stacked below the point. The
 * expected lines are built with PointLines and TextLines and joined in order. The output must not
 * depend on the default locale, and only the height decimals come from the preferences in App().
 * The last test writes a complete DXF file and reads it back through GDAL's ogrinfo, so the
 * entities are also checked by a separate reader.
 */
#include "model/Coord.h"

#include "model/AppContext.h"
#include "model/ProgPref.h"

#include "support/TempFolder.h"
#include "support/ScopedLocale.h"

#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace pelmora {
namespace {

using test::kCommaLocale;
using test::kPointLocale;

using TLines = std::vector<std::string>;

// Makes a locale the default one for the lifetime of the guard.

TCoordRec Point(const std::string& name, const std::string& code, double x, double y, std::optional<double> z)
{
    // A z of nullopt gives a 2D point, with HasZ false and Z left at 0.0.
    TCoordRec rec;
    InitCoordRec(rec);
    rec.PointName = name;
    rec.Code = code;
    rec.Point.X = x;
    rec.Point.Y = y;
    rec.Point.HasZ = z.has_value();
    rec.Point.Z = z.value_or(0.0);
    return rec;
}

TLines PointLines(const std::string& x, const std::string& y, const std::string& z)
{
    // Group 0 names the entity, 8 its layer, and 10 and 20 the X and Y. Group 30 for Z follows
    // only for a 3D point.
    TLines lines = {"0", "POINT", "8", "PUNTI", "10", x, "20", y};
    if (!z.empty())
        lines.insert(lines.end(), {"30", z});
    return lines;
}

TLines TextLines(const std::string& layer, const std::string& y, const std::string& z, const std::string& text)
{
    // The text X is the point X minus 0.5 (1234.25 gives 1233.75) and is the same for every text
    // of the point.
    TLines lines = {"0", "TEXT", "8", layer, "10", "1233.750000", "20", y};
    if (!z.empty())
        lines.insert(lines.end(), {"30", z});
    // Group 40 carries the text height (1.25 here, written with three decimals), 1 the text
    // itself, 7 the style name and 50 the rotation.
    lines.insert(lines.end(), {"40", "1.250", "41", "1", "1", text, "7", "MONOTXT", "50", "0"});
    return lines;
}

TLines Joined(std::initializer_list<TLines> parts)
{
    TLines all;
    for (const TLines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The rows below the point, one text height (1.25) plus 0.4 apart.
const std::string kStep1 = "5676.600000";
// Each further text sits 1.65 lower: 5678.25 - 1.65 = 5676.6, then 5674.95, then 5673.3.
const std::string kStep2 = "5674.950000";
const std::string kStep3 = "5673.300000";

TEST(CoordDxfTest, PointToDxfWritesPointAndTexts)
{
    TCoord coord;
    // Blanks around name and code are trimmed in the texts, and a code made only of blanks counts
    // as no code.
    coord.Add(Point(" P101 ", "PAL  ", 1234.25, 5678.25, 12.3456));
    coord.Add(Point("P102", "MU", 1234.25, 5678.25, std::nullopt));
    coord.Add(Point("P103", "   ", 1234.25, 5678.25, 12.3456));
    coord.Add(Point("", "", 1234.25, 5678.25, 12.3456));

    struct TCase
    {
        const char* what;
        int index;
        int flags;
        TLines lines;
    };
    const std::string z = "12.345600";
    // In these cases flag 1 adds the height text, 2 the name, 4 the code and 8 the Z values, so 7
    // is all texts in 2D and 15 the same in 3D. The remaining texts move up to fill the gaps, and
    // the first text written sits at kStep1 in each case. The height 12.3456 is rounded to
    // "12.346", while coordinates carry six decimals.
    const TCase cases[] = {
        {"all texts, 2D", 0, 7,
         Joined({PointLines("1234.250000", "5678.250000", ""), TextLines("NOMEPUNTO", kStep1, "", "P101"),
                 TextLines("CODICEPUNTO", kStep2, "", "PAL"), TextLines("QUOTAPUNTO", kStep3, "", "12.346")})},
        {"all texts, 3D", 0, 15,
         Joined({PointLines("1234.250000", "5678.250000", z), TextLines("NOMEPUNTO", kStep1, z, "P101"),
                 TextLines("CODICEPUNTO", kStep2, z, "PAL"), TextLines("QUOTAPUNTO", kStep3, z, "12.346")})},
        {"no name: code moves up", 0, 5,
         Joined({PointLines("1234.250000", "5678.250000", ""), TextLines("CODICEPUNTO", kStep1, "", "PAL"),
                 TextLines("QUOTAPUNTO", kStep2, "", "12.346")})},
        {"height only, 3D", 0, 9,
         Joined({PointLines("1234.250000", "5678.250000", z), TextLines("QUOTAPUNTO", kStep1, z, "12.346")})},
        {"point only", 0, 0, PointLines("1234.250000", "5678.250000", "")},
        {"no height: no Z and no height text", 1, 15,
         Joined({PointLines("1234.250000", "5678.250000", ""), TextLines("NOMEPUNTO", kStep1, "", "P102"),
                 TextLines("CODICEPUNTO", kStep2, "", "MU")})},
        {"no height, height text only", 1, 9, PointLines("1234.250000", "5678.250000", "")},
        {"no code: no code text, the height moves up", 2, 7,
         Joined({PointLines("1234.250000", "5678.250000", ""), TextLines("NOMEPUNTO", kStep1, "", "P103"),
                 TextLines("QUOTAPUNTO", kStep2, "", "12.346")})},
        {"neither name nor code: the height alone", 3, 7,
         Joined({PointLines("1234.250000", "5678.250000", ""), TextLines("QUOTAPUNTO", kStep1, "", "12.346")})},
    };
    // Each case runs under a locale with a decimal point and under one with a decimal comma; the
    // numbers must come out with a point either way.
    for (const QLocale& locale : {kPointLocale, kCommaLocale}) {
        const test::TScopedDefaultLocale scoped(locale);
        for (const TCase& c : cases) {
            // The old contents show that PointToDxf replaces the vector rather than appending to
            // it.
            TLines lines = {"old contents"};
            EXPECT_TRUE(coord.PointToDxf(c.index, c.flags, 1.25, lines));
            EXPECT_EQ(lines, c.lines) << c.what << " under " << locale.name().toStdString();
        }
    }

    // Outside the four rows the call fails, and it still leaves the vector empty.
    for (int badIndex : {-1, 4}) {
        TLines lines = {"old contents"};
        EXPECT_FALSE(coord.PointToDxf(badIndex, 15, 1.25, lines)) << "index " << badIndex;
        EXPECT_TRUE(lines.empty()) << "index " << badIndex;
    }
}

TEST(CoordDxfTest, HeightTextUsesHeightDecimals)
{
    test::TTempFolder folder;
    // The preferences are backed by the empty temporary folder. The test points App() at them and
    // puts the old pointer back at the end.
    TProgPref pref(folder.Path());
    TProgPref* const old = App().ProgPref;
    App().ProgPref = &pref;

    TCoord coord;
    coord.Add(Point("1", "", -0.5, 2.0, 12.3456));
    struct TCase
    {
        int decimals;
        const char* text;
    };
    // 200 decimals come out as 12, so the count is held to at most 12; 0 decimals gives a whole
    // number.
    const TCase cases[] = {{0, "12"}, {1, "12.3"}, {4, "12.3456"}, {200, "12.345600000000"}};
    for (const TCase& c : cases) {
        pref.NDecQt = static_cast<std::uint8_t>(c.decimals);
        TLines lines;
        coord.PointToDxf(0, kDxfHeightText, 1.0, lines);
        // Eight point lines without Z plus eighteen text lines make 26. The X value is at index 5
        // and the height text at 8 + 13 = 21.
        ASSERT_EQ(lines.size(), 26u);
        EXPECT_EQ(lines[5], "-0.500000");
        EXPECT_EQ(lines[21], c.text) << c.decimals << " decimals";
    }
    // With no preferences at all, the height text falls back to three decimals.
    App().ProgPref = nullptr;
    TLines lines;
    coord.PointToDxf(0, kDxfHeightText, 1.0, lines);
    EXPECT_EQ(lines.at(21), "12.346") << "without preferences";
    App().ProgPref = old;
}

TEST(CoordDxfTest, AddPointFromDxf)
{
    struct TCase
    {
        const char* what;
        TLines pairs;
        bool added;
        double x, y;
        bool hasZ;
        double z;
    };
    // Pairs are read two at a time as group code, then value, and blanks around both are ignored.
    // Groups other than 10, 20 and 30 are skipped, even when their value is no number, and no
    // pairs at all give a point at the origin. An unreadable coordinate or group code, or a
    // coordinate code with no value after it, rejects the whole point. A trailing code of another
    // group is ignored.
    const TCase cases[] = {
        {"2D point", {"10", "1.5", "20", "-2.25"}, true, 1.5, -2.25, false, 0.0},
        {"3D point, other groups skipped", {"8", "PUNTI", "  10", " 100.0 ", "20", "200", "30", "3.5", "62", "x"},
         true, 100.0, 200.0, true, 3.5},
        {"no pairs at all", {}, true, 0.0, 0.0, false, 0.0},
        {"unreadable coordinate", {"10", "1,2,3", "20", "5"}, false, 0, 0, false, 0},
        {"unreadable group code", {"10", "1", "X", "5"}, false, 0, 0, false, 0},
        {"unreadable height", {"10", "1", "20", "2", "30", "abc"}, false, 0, 0, false, 0},
        {"coordinate without its value", {"10", "1", "20"}, false, 0, 0, false, 0},
        {"other group without its value", {"10", "1", "20", "2", "8"}, true, 1.0, 2.0, false, 0.0},
    };
    for (const TCase& c : cases) {
        TCoord coord;
        // The number becomes the point name, and a rejected point adds no row.
        EXPECT_EQ(coord.AddPointFromDxf(123, c.pairs), c.added) << c.what;
        ASSERT_EQ(coord.Count(), c.added ? 1 : 0) << c.what;
        if (!c.added)
            continue;
        const TCoordRec& rec = coord.Row(0);
        EXPECT_EQ(rec.PointName.Str(), "123") << c.what;
        EXPECT_EQ(rec.Point.X, c.x) << c.what;
        EXPECT_EQ(rec.Point.Y, c.y) << c.what;
        EXPECT_EQ(rec.Point.HasZ, c.hasZ) << c.what;
        EXPECT_EQ(rec.Point.Z, c.z) << c.what;
        EXPECT_EQ(rec.Short14, -1) << c.what << ": the rest as InitCoordRec leaves it";
    }

    TCoord coord;
    // Written as -2147483647 - 1 because 2147483648 does not fit in an int. The name must hold the
    // full text of the lowest int.
    EXPECT_TRUE(coord.AddPointFromDxf(-2147483647 - 1, {}));
    EXPECT_EQ(coord.Row(0).PointName.Str(), "-2147483648");
}

// ---- The written entities as GDAL reads them ----

struct TOgrFeature
{
    QString layer;
    QString text;
    std::vector<double> coords;
    QString style;
};

// The features of "ogrinfo -al": a block per feature, with its layer, text, style and point.
std::vector<TOgrFeature> ParseOgrInfo(const QString& output)
{
    // Matches "POINT (x y)" and "POINT Z (x y z)" and captures the numbers inside the brackets.
    static const QRegularExpression point(QStringLiteral(R"(^\s*POINT(?: Z)? \(([^)]*)\))"));
    std::vector<TOgrFeature> features;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // Each "OGRFeature(" line opens a feature, and lines before the first one are skipped.
        if (trimmed.startsWith(QLatin1String("OGRFeature(")))
            features.emplace_back();
        if (features.empty())
            continue;
        TOgrFeature& f = features.back();
        if (trimmed.startsWith(QLatin1String("Layer (String) = ")))
            f.layer = trimmed.mid(17);
        else if (trimmed.startsWith(QLatin1String("Text (String) = ")))
            f.text = trimmed.mid(16);
        else if (trimmed.startsWith(QLatin1String("Style = ")))
            f.style = trimmed.mid(8);
        else if (const auto match = point.match(line); match.hasMatch()) {
            // The point line is matched untrimmed, since the pattern itself allows leading blanks.
            for (const QString& number : match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                f.coords.push_back(number.toDouble());
        }
    }
    return features;
}

QString RunOgrInfo(const QString& fileName)
{
    // A missing ogrinfo fails the test instead of skipping it. The empty string returned then
    // parses to no features, so the count check fails as well.
    const QString ogrinfo = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
    if (ogrinfo.isEmpty()) {
        ADD_FAILURE() << "ogrinfo (GDAL) is not installed: install the package gdal-bin to run this test";
        return {};
    }
    QProcess process;
    process.start(ogrinfo, {QStringLiteral("-al"), fileName});
    // Waits up to 60 seconds. A timeout or a non-zero exit code is reported as a failure with
    // ogrinfo's error output attached.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "ogrinfo failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(CoordDxfTest, GdalReadsTheWrittenEntities)
{
    const test::TScopedDefaultLocale scoped(kCommaLocale);  // the file must not follow the user's locale
    TCoord coord;
    coord.Add(Point("P101", "PAL", 1234.25, 5678.25, 12.3456));
    coord.Add(Point("P102", "MU", -10.5, 20.125, std::nullopt));
    coord.Add(Point("P103", "", 7.0, 8.0, std::nullopt));  // no code: no empty text

    // Builds a minimal DXF file: one ENTITIES section holding the lines of every point, each line
    // ended by CR LF, then EOF.
    QByteArray dxf = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    for (int i = 0; i < coord.Count(); ++i) {
        TLines lines;
        ASSERT_TRUE(coord.PointToDxf(i, 15, 1.25, lines));
        for (const std::string& line : lines)
            dxf += QByteArray::fromStdString(line) + "\r\n";
    }
    dxf += "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    test::TTempFolder folder;
    const QString fileName = folder.Write(QStringLiteral("punti.dxf"), dxf);

    const std::vector<TOgrFeature> features = ParseOgrInfo(RunOgrInfo(fileName));
    struct TExpected
    {
        const char* layer;
        const char* text;
        std::vector<double> coords;
    };
    // P102 has no height, so its entities have two coordinates and it gets no height text; its
    // texts sit at 20.125 - 1.65 = 18.475 and then 16.825. P103 has no code, so only its name text
    // follows the point.
    const TExpected expected[] = {
        {"PUNTI", "", {1234.25, 5678.25, 12.3456}},
        {"NOMEPUNTO", "P101", {1233.75, 5676.6, 12.3456}},
        {"CODICEPUNTO", "PAL", {1233.75, 5674.95, 12.3456}},
        {"QUOTAPUNTO", "12.346", {1233.75, 5673.3, 12.3456}},
        {"PUNTI", "", {-10.5, 20.125}},
        {"NOMEPUNTO", "P102", {-11.0, 18.475}},
        {"CODICEPUNTO", "MU", {-11.0, 16.825}},
        {"PUNTI", "", {7.0, 8.0}},
        {"NOMEPUNTO", "P103", {6.5, 6.35}},
    };
    ASSERT_EQ(features.size(), std::size(expected));
    for (std::size_t i = 0; i < features.size(); ++i) {
        const TOgrFeature& f = features[i];
        const TExpected& e = expected[i];
        SCOPED_TRACE("feature " + std::to_string(i) + " (" + e.layer + ")");
        EXPECT_EQ(f.layer.toStdString(), e.layer);
        EXPECT_EQ(f.text.toStdString(), e.text);
        ASSERT_EQ(f.coords.size(), e.coords.size());
        for (std::size_t k = 0; k < e.coords.size(); ++k)
            EXPECT_NEAR(f.coords[k], e.coords[k], 1e-9) << "coordinate " << k;
        // An empty expected text marks the POINT entity. GDAL reports a text's height in its style
        // string as "s:1.25g".
        if (*e.text) {  // the text height as GDAL read it from group 40
            EXPECT_TRUE(f.style.contains(QLatin1String("s:1.25g"))) << f.style.toStdString();
        }
    }
}

}  // namespace
}  // namespace pelmora
