/*
 * Tests the angle helpers: rounding, signs, distances, vector angles, direction vectors, unit
 * conversions, normalisation, the degree-minute-second split, and the text forms made by
 * FormatAngle and read by ParseAngle. The unit codes are 0 for decimal degrees, 1 for
 * degrees-minutes-seconds, 2 for gon and 3 for radians, with the suffixes d, c and r. Azimuth type
 * 1 turns a mathematical angle into a clockwise bearing from north. The text tests run under a
 * point locale and a comma locale. The last test checks that every shown text reads back to its
 * angle and shows the same text again.
 */
#include "model/Angles.h"

#include <QLocale>

#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace pelmora {
namespace {

using test::kCommaLocale;
using test::kPointLocale;

constexpr double kPi = std::numbers::pi;
// Not-a-number and infinity feed the edge cases of normalising and formatting, which must give 0
// or an empty text.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Makes a locale the default one for the lifetime of the guard.
// The text cases run under a point locale and under a comma locale.

// A text written with the point, as the default locale writes it.
std::string Localised(std::string text)
{
    // This reads the default locale at call time, so inside a TScopedDefaultLocale it follows the
    // locale under test. For example, "12.346d" becomes "12,346d" under the comma locale. Every
    // point is replaced, so expected texts must hold no point other than the decimal one.
    if (QLocale().decimalPoint() == QStringLiteral(","))
        std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

double Deg(double d)
{
    // The helpers below build expected angles in radians, the unit every tested function takes and
    // returns.
    return d * kPi / 180.0;
}

double Gon(double g)
{
    return g * kPi / 200.0;
}

double Dms(double d, double m, double s)
{
    // For example, Dms(10, 30, 36) is Deg(10 + 0.5 + 0.01), that is Deg(10.51).
    return Deg(d + m / 60.0 + s / 3600.0);
}

// The difference of two directions, in (-pi, pi].
double TurnDifference(double a, double b)
{
    // std::remainder takes the nearest whole turn, so two directions either side of the full
    // circle differ by a little. For example, r = 0 and x = 2*pi - 1e-9 give 1e-9, not about
    // -2*pi.
    return std::remainder(a - b, 2 * kPi);
}

TEST(AnglesTest, RoundingSignAndDistances)
{
    struct TCase
    {
        int decimals;
        double x;
        double rounded;
    };
    // Halves round away from zero: -2.5 gives -3 and 2.5 gives 3. 2.675 gives 2.68 even though its
    // binary value lies just below. Negative decimals and 400 decimals leave the value as it is,
    // and 1e300 survives with 4 decimals.
    const TCase roundCases[] = {
        {2, 2.675, 2.68},   {0, -2.5, -3.0}, {0, 2.5, 3.0},         {-1, 1.23456, 1.23456},
        {3, -1.0005, -1.001}, {1, 0.04, 0.0}, {400, 1.25, 1.25},    {4, 1e300, 1e300},
    };
    for (const TCase& c : roundCases)
        EXPECT_DOUBLE_EQ(RoundDecimals(c.decimals, c.x), c.rounded) << c.decimals << " decimals of " << c.x;

    struct TStepCase
    {
        double x;
        double step;
        double rounded;
    };
    // RoundToStep also takes halves away from zero. A negative step acts like its magnitude, and a
    // zero step returns x unchanged.
    const TStepCase stepCases[] = {
        {7.5, 5.0, 10.0}, {-7.5, 5.0, -10.0}, {7.4, 5.0, 5.0}, {0.35, 0.1, 0.4}, {7.5, -5.0, 10.0}, {7.5, 0.0, 7.5},
    };
    for (const TStepCase& c : stepCases)
        EXPECT_DOUBLE_EQ(RoundToStep(c.x, c.step), c.rounded) << c.x << " to step " << c.step;

    EXPECT_EQ(SignOf(3.5), 1.0);
    EXPECT_EQ(SignOf(-0.1), -1.0);
    EXPECT_EQ(SignOf(0.0), 0.0);
    // SignOf gives 0, not a sign, for not-a-number.
    EXPECT_EQ(SignOf(kNaN), 0.0);
    EXPECT_DOUBLE_EQ(Dist2D(1, 2, 4, 6), 5.0);
    EXPECT_EQ(Dist2D(3, 3, 3, 3), 0.0);
    EXPECT_DOUBLE_EQ(Dist3D(1, 2, 3, 3, 5, 9), 7.0);
}

TEST(AnglesTest, VectorAnglesByQuadrant)
{
    struct TCase
    {
        double a;
        double b;
        double azimuth;      // VectorAngle(a, b)
        double mathematical;  // VectorAngleVU(a, b)
    };
    // VectorAngle measures clockwise from the b axis (b=1 gives 0, a=1 gives pi/2). VectorAngleVU
    // measures counterclockwise from the a axis. Both give 3*pi/2 for the zero vector. The last
    // row has a tiny negative a that would sit just under 2*pi, and it must come back as 0.
    const TCase cases[] = {
        {0, 0, 3 * kPi / 2, 3 * kPi / 2},
        {1, 0, kPi / 2, 0},
        {-1, 0, 3 * kPi / 2, kPi},
        {0, 1, 0, kPi / 2},
        {0, -1, kPi, 3 * kPi / 2},
        {1, -1, 3 * kPi / 4, 7 * kPi / 4},
        {-1, -1, 5 * kPi / 4, 5 * kPi / 4},
        {-1, 1, 7 * kPi / 4, 3 * kPi / 4},
        {-1e-300, 1, 0, kPi / 2},  // never 2*pi
    };
    for (const TCase& c : cases) {
        EXPECT_NEAR(VectorAngle(c.a, c.b), c.azimuth, 1e-15) << "VectorAngle(" << c.a << ", " << c.b << ")";
        EXPECT_NEAR(VectorAngleVU(c.a, c.b), c.mathematical, 1e-15) << "VectorAngleVU(" << c.a << ", " << c.b << ")";
    }
}

TEST(AnglesTest, DirectionSnapsNearAxisComponents)
{
    struct TCase
    {
        double x2;
        double y2;
        TDirection expected;
    };
    // Direction from the origin gives the unit vector (Dx, Dy) and its normal (Nx, Ny) = (-Dy,
    // Dx). For example, (3, 4) gives (0.6, 0.8), normal (-0.8, 0.6) and length 5. Equal points
    // give (1, 0) and length 0. The snapped components are compared exactly.
    const TCase cases[] = {
        {0, 0, {1, 0, 0, 1, 0}},                 // equal points
        {3, 4, {0.6, 0.8, -0.8, 0.6, 5}},
        {1e-6, -10, {0, -1, 1, 0, 10}},          // cosine below 0.00001: exactly vertical
        {-100, 5e-4, {-1, 0, 0, -1, std::hypot(100, 5e-4)}},  // sine below 0.00001: exactly horizontal
    };
    for (const TCase& c : cases) {
        const TDirection d = Direction(0, 0, c.x2, c.y2);
        EXPECT_EQ(d.Dx, c.expected.Dx) << "to " << c.x2 << ", " << c.y2;
        EXPECT_EQ(d.Dy, c.expected.Dy) << "to " << c.x2 << ", " << c.y2;
        EXPECT_EQ(d.Nx, c.expected.Nx) << "to " << c.x2 << ", " << c.y2;
        EXPECT_EQ(d.Ny, c.expected.Ny) << "to " << c.x2 << ", " << c.y2;
        EXPECT_NEAR(d.Length, c.expected.Length, 1e-9) << "to " << c.x2 << ", " << c.y2;
    }
}

TEST(AnglesTest, UnitConversions)
{
    EXPECT_DOUBLE_EQ(GonToRad(200), kPi);
    EXPECT_DOUBLE_EQ(RadToGon(kPi / 2), 100);
    EXPECT_DOUBLE_EQ(DegToRad(90), kPi / 2);
    EXPECT_DOUBLE_EQ(RadToDeg(kPi), 180);
    EXPECT_NEAR(DegToRadDMS(-12.345678), DegToRad(-12.345678), 1e-15);
    // Packed DMS writes degrees.mmss: 12d34'56.7" becomes 12.34567, and -0d30' becomes -0.30 with
    // its sign kept.
    EXPECT_NEAR(RadToPackedDMS(Dms(12, 34, 56.7)), 12.34567, 1e-12);
    EXPECT_NEAR(RadToPackedDMS(-Dms(0, 30, 0)), -0.30, 1e-12);
    // FromRad gives degrees for unit 0, packed DMS for unit 1 and gon for unit 2, and returns
    // radians unchanged for unit 3.
    EXPECT_NEAR(FromRad(0, kPi), 180, 1e-12);
    EXPECT_NEAR(FromRad(1, Dms(1, 2, 3)), 1.0203, 1e-12);
    EXPECT_NEAR(FromRad(2, kPi), 200, 1e-12);
    EXPECT_EQ(FromRad(3, 1.25), 1.25);
    // GonToMathRad takes a bearing in gon: north (0) gives pi/2, 100 gives 0 and 300 gives pi.
    // AzimuthToMath applied twice returns the input.
    EXPECT_NEAR(GonToMathRad(0), kPi / 2, 1e-15);
    EXPECT_NEAR(GonToMathRad(100), 0, 1e-15);
    EXPECT_NEAR(GonToMathRad(300), kPi, 1e-15);
    EXPECT_NEAR(AzimuthToMath(AzimuthToMath(1.0)), 1.0, 1e-15);
    // HalfCircle is 180 for both degree units, 200 for gon and pi for radians.
    EXPECT_EQ(HalfCircle(0), 180);
    EXPECT_EQ(HalfCircle(1), 180);
    EXPECT_EQ(HalfCircle(2), 200);
    EXPECT_EQ(HalfCircle(3), kPi);
    EXPECT_DOUBLE_EQ(ArcSinOf(1), kPi / 2);
    EXPECT_DOUBLE_EQ(ArcSinOf(0.5), kPi / 6);
    EXPECT_DOUBLE_EQ(ArcSinOf(-1), -kPi / 2);
    // Arguments above 1 are clamped, so 1.5 gives pi/2 instead of not-a-number.
    EXPECT_DOUBLE_EQ(ArcSinOf(1.5), kPi / 2);
}

// Huge, infinite and not-a-number values and unit 1 must return (never loop) with a sane value.
TEST(AnglesTest, NormalizeAngleIntoOneCircle)
{
    struct TCase
    {
        int unit;
        double x;
        double normalized;
    };
    // Results lie in [0, full circle) of the unit, and unit 1 wraps at 360 like unit 0. A value
    // 1e-8 below 2*pi comes back as 0. Infinite, not-a-number and ±1e20 inputs give 0.
    const TCase cases[] = {
        {2, 400, 0},          {2, -0.5, 399.5},     {3, 2 * kPi - 1e-8, 0}, {0, 725, 5},
        {0, -725, 355},       {0, -1e-12, 0},       {1, 370, 10},           {1, -10, 350},
        {2, 1e20, 0},         {2, -1e20, 0},        {3, kInf, 0},           {3, -kInf, 0},
        {3, kNaN, 0},         {0, 0, 0},            {3, -2 * kPi, 0},       {3, 7 * kPi, kPi},
    };
    for (const TCase& c : cases) {
        const double normalized = NormalizeAngle(c.unit, c.x);
        EXPECT_NEAR(normalized, c.normalized, 1e-9) << "unit " << c.unit << ", " << c.x;
        // signbit rules out -0, which could otherwise come from inputs such as -1e-12 or -2*pi.
        EXPECT_FALSE(std::signbit(normalized)) << "unit " << c.unit << ", " << c.x;
    }
    // For these magnitudes no exact value is expected, only a result inside one circle.
    for (const double huge : {1e300, -1e300, std::numeric_limits<double>::max()}) {
        const double normalized = NormalizeAngle(3, huge);
        EXPECT_TRUE(normalized >= 0 && normalized < 2 * kPi) << huge << " gave " << normalized;
    }
}

TEST(AnglesTest, RadToDmsKeepsTheSignAndCarriesSixty)
{
    struct TCase
    {
        double r;
        TDms expected;
    };
    // The sign is held apart in Negative, so -0d30' keeps it although Degrees is 0.
    // 29d59'59.9999999999 carries to 30d00'00 instead of showing 60 seconds.
    const TCase cases[] = {
        {Dms(29, 59, 59.9999999999), {false, 30, 0, 0}},
        {Dms(12, 34, 56.5), {false, 12, 34, 56.5}},
        {-Dms(0, 30, 0), {true, 0, 30, 0}},
        {-Dms(12, 3, 4.5), {true, 12, 3, 4.5}},
        {0, {false, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        const TDms dms = RadToDMS(c.r);
        EXPECT_EQ(dms.Negative, c.expected.Negative) << c.r;
        EXPECT_EQ(dms.Degrees, c.expected.Degrees) << c.r;
        EXPECT_EQ(dms.Minutes, c.expected.Minutes) << c.r;
        EXPECT_NEAR(dms.Seconds, c.expected.Seconds, 1e-8) << c.r;
    }
}

TEST(AnglesTest, FormatAngleTexts)
{
    struct TCase
    {
        int unit;
        int azimuthType;
        int decimals;
        double r;
        bool relative;
        std::string text;  // with the point; the comma locale shows a comma
    };
    // For unit 1, decimals 0 shows whole degrees, 1 minutes, 2 whole seconds, and each further
    // decimal adds a place to the seconds. For example, decimals 3 gives 10d30'40.4". Rounding
    // carries into minutes and degrees, and a bearing that rounds to the full circle shows 0. With
    // azimuth type 0, 2*pi in gon shows 400 unwrapped. Not-a-number, infinity and angles too large
    // for the unit give an empty text.
    const TCase cases[] = {
        {0, 0, 3, Deg(12.3456), false, "12.346d"},
        {0, 0, 3, Deg(-12.3456), false, "-12.346d"},
        {0, 0, 2, Deg(2.675), false, "2.68d"},
        {0, 0, 3, Deg(-0.0001), false, "0.000d"},  // no "-0.000"
        {0, 0, -1, Deg(12.6), false, "13d"},
        {0, 0, 1, Deg(1234.5), false, "1234.5d"},  // no group separator
        {0, 1, 2, kPi / 2, false, "0.00d"},        // north
        {0, 1, 2, 0, false, "90.00d"},             // east
        {0, 1, 3, kPi / 2 + Deg(0.0001), false, "0.000d"},  // 359.9999 shown as the full circle wraps to 0
        {0, 1, 4, kPi / 2 + Deg(0.0001), false, "359.9999d"},
        {2, 0, 4, kPi, false, "200.0000c"},
        {2, 0, 4, 2 * kPi, false, "400.0000c"},    // not a direction: no wrap
        {2, 1, 4, kPi, false, "300.0000c"},
        {2, 1, 4, Gon(10), true, "-10.0000c"},     // relative azimuths turn clockwise
        {2, 0, 4, Gon(10), true, "10.0000c"},
        {3, 0, 5, 1.234567, false, "1.23457r"},
        {3, 1, 3, 0.5, true, "-0.500r"},
        {1, 0, 0, Deg(29.7), false, "30d"},
        {1, 0, 1, Dms(10, 30, 40), false, "10d31'"},
        {1, 0, 2, Dms(10, 30, 40.4), false, "10d30'40\""},
        {1, 0, 3, Dms(10, 30, 40.44), false, "10d30'40.4\""},
        {1, 0, 5, Dms(10, 59, 59.9996), false, "11d00'00.000\""},  // never 60 seconds
        {1, 0, 4, Dms(10, 59, 59.996), false, "11d00'00.00\""},
        {1, 0, 1, Dms(10, 59, 45), false, "11d00'"},                // never 60 minutes
        {1, 0, 4, -Dms(0, 30, 0), false, "-0d30'00.00\""},          // small negative angles keep the sign
        {1, 0, 2, -Dms(0, 0, 5), false, "-0d00'05\""},
        {1, 0, 3, -Dms(12, 3, 4.5), false, "-12d03'04.5\""},
        {1, 0, 2, -Deg(1e-7), false, "0d00'00\""},
        {1, 0, 2, Dms(0, 0, 5), false, "0d00'05\""},
        {1, 1, 2, kPi / 2 - Dms(0, 0, 0.4), false, "0d00'00\""},
        {1, 1, 2, kPi / 2 + Dms(0, 0, 0.4), false, "0d00'00\""},    // 359d59'59.6" wraps to 0
        {1, 1, 3, kPi / 2 + Dms(0, 0, 0.4), false, "359d59'59.6\""},
        {1, 1, 3, Dms(0, 0, 1.5), true, "-0d00'01.5\""},
        {0, 0, 3, kNaN, false, ""},
        {1, 1, 3, kInf, false, ""},
        {0, 0, 3, 1e307, false, ""},               // beyond the largest number of degrees
        {1, 0, 8, 1e300, false, ""},
    };
    // Each row is run under both locales, and the expected point becomes a comma under the comma
    // locale.
    for (const QLocale& locale : {kPointLocale, kCommaLocale}) {
        const test::TScopedDefaultLocale scoped(locale);
        for (const TCase& c : cases) {
            EXPECT_EQ(FormatAngle(c.unit, c.azimuthType, c.decimals, c.r, c.relative), Localised(c.text))
                << "row " << c.text << ": unit " << c.unit << ", azimuth type " << c.azimuthType << ", decimals "
                << c.decimals << ", relative " << c.relative << ", " << locale.name().toStdString();
        }
    }
}

// An angle is shown while its text counts fewer than 10^14 steps of the last shown place (14 digits);
// beyond that its text is empty in every unit, instead of digits that are wrongly rounded or noise.
TEST(AnglesTest, FormatAngleLeavesAnglesTooLargeForTheirUnitEmpty)
{
    struct TCase
    {
        int unit;
        int decimals;
        double r;
        std::string text;
    };
    // The count of steps decides: 12345678901 degrees in whole seconds is about 4.4e13 steps,
    // under 10^14, so it is shown. In tenths of seconds it is about 4.4e14, so the text is empty.
    const double bigDms = Dms(12345678901.0, 15, 0);
    const TCase cases[] = {
        {0, 0, 1e300, ""},
        {0, 3, 1e300, ""},
        {2, 3, 1e300, ""},
        {3, 0, 1e300, ""},
        {1, 0, 1e300, ""},
        {1, 1, 1e300, ""},
        {1, 2, 1e300, ""},
        {3, 0, 99999999999999.0, "99999999999999r"},  // the largest text: 14 digits
        {3, 0, 1e14, ""},
        {3, 3, 12345678901.234, "12345678901.234r"},
        {3, 3, 123456789012.345, ""},
        {2, 0, Gon(1e13), "10000000000000c"},
        {2, 1, Gon(1e13), ""},
        // The degrees of a large angle do not change with the decimals, as long as it is shown.
        {1, 0, bigDms, "12345678901d"},
        {1, 1, bigDms, "12345678901d15'"},
        {1, 2, bigDms, "12345678901d15'00\""},
        {1, 3, bigDms, ""},
    };
    for (const TCase& c : cases) {
        for (const bool relative : {false, true}) {
            // The azimuth type is always 0 here, and then relative changes nothing, so both passes
            // expect the same text.
            EXPECT_EQ(FormatAngle(c.unit, 0, c.decimals, c.r, relative), c.text)
                << "row " << c.text << ": unit " << c.unit << ", decimals " << c.decimals << ", of " << c.r
                << ", relative " << relative;
        }
    }
}

TEST(AnglesTest, ParseAngleTexts)
{
    struct TCase
    {
        std::string text;  // with the point; also tried with the comma under the comma locale
        int unit;
        int azimuthType;
        bool relative;
        bool read;
        double r;
    };
    // A trailing d, c or r, in either case and with surrounding spaces, beats the unit argument.
    // Without a letter the unit argument applies, and unit 1 without "d" reads decimal degrees.
    // After "d" the minute and second marks may be left off. With azimuth type 1, "90d" reads as 0
    // and "270" as pi, and relative bearings turn sign. Malformed marks, stray letters or a second
    // point make the read fail.
    const TCase cases[] = {
        {"12.5", 0, 0, false, true, Deg(12.5)},
        {" 45.0D ", 2, 0, false, true, Deg(45)},  // the letter beats the unit argument
        {"50c", 0, 0, false, true, Gon(50)},
        {"50C", 1, 0, false, true, Gon(50)},
        {"1.5r", 0, 0, false, true, 1.5},
        {"100", 2, 0, false, true, Gon(100)},
        {"1.5", 3, 0, false, true, 1.5},
        {"10d30'", 1, 0, false, true, Deg(10.5)},
        {"10d30'36\"", 1, 0, false, true, Deg(10.51)},
        {"10d30'36", 1, 0, false, true, Deg(10.51)},
        {"10d30", 1, 0, false, true, Deg(10.5)},
        {"123d45'30.5", 1, 0, false, true, Dms(123, 45, 30.5)},
        {"-0d30'", 1, 0, false, true, Deg(-0.5)},  // small negative angles keep the sign
        {"-0d00'36\"", 1, 0, false, true, Deg(-0.01)},
        {"-12d30'", 1, 0, false, true, Deg(-12.5)},
        {"12.25", 1, 0, false, true, Deg(12.25)},  // no "d": decimal degrees
        {"90d", 0, 1, false, true, 0},             // azimuths
        {"0", 0, 1, false, true, kPi / 2},
        {"270", 0, 1, false, true, kPi},
        {"100c", 1, 1, false, true, 0},
        {"10", 0, 1, true, true, Deg(-10)},
        {"-0d30'", 1, 1, true, true, Deg(0.5)},
        {"", 0, 0, false, false, 0},
        {"abc", 0, 0, false, false, 0},
        {"12x", 0, 0, false, false, 0},
        {"d", 1, 0, false, false, 0},
        {"c", 2, 0, false, false, 0},
        {"1.5.2", 0, 0, false, false, 0},
        {"10d3x'", 1, 0, false, false, 0},
        {"d30'", 1, 0, false, false, 0},
        {"10d'30\"", 1, 0, false, false, 0},
        {"10d30'20\"x", 1, 0, false, false, 0},
        {"12'30\"", 1, 0, false, false, 0},
    };
    for (const QLocale& locale : {kPointLocale, kCommaLocale}) {
        const test::TScopedDefaultLocale scoped(locale);
        for (const TCase& c : cases) {
            // Under the point locale both spellings are the same text. Under the comma locale the
            // point and the comma must both be read.
            for (const std::string& typed : {c.text, Localised(c.text)}) {
                std::string text = typed;
                // The -99 sentinel shows that a failed read leaves r untouched.
                double r = -99.0;
                EXPECT_EQ(ParseAngle(text, r, c.unit, c.azimuthType, c.relative), c.read)
                    << "row \"" << typed << "\", unit " << c.unit << ", " << locale.name().toStdString();
                EXPECT_NEAR(r, c.read ? c.r : -99.0, 1e-12)
                    << "row \"" << typed << "\", unit " << c.unit << ", " << locale.name().toStdString();
            }
        }
    }
}

TEST(AnglesTest, ParseAngleRewritesTheTextInRadians)
{
    struct TCase
    {
        std::string typed;
        int azimuthType;
        std::string rewritten;  // with the point
    };
    // A read text is rewritten as its value in radians with the locale's decimal mark. For
    // example, 100 gon becomes 1.5707963267949. Radians with azimuth type 0 are kept as typed,
    // capital R included. As a bearing, 1.5r becomes pi/2 - 1.5. Unreadable text stays as it was.
    const TCase cases[] = {
        {"100c", 0, "1.5707963267949"},
        {"1.5R", 0, "1.5R"},              // radians typed: left as typed
        {"1.5r", 1, "0.0707963267948966"},  // unless they are azimuths
        {"0c", 0, "0"},
        {"not an angle", 0, "not an angle"},
    };
    for (const QLocale& locale : {kPointLocale, kCommaLocale}) {
        const test::TScopedDefaultLocale scoped(locale);
        for (const TCase& c : cases) {
            std::string text = c.typed;
            double r = 0.0;
            ParseAngle(text, r, 0, c.azimuthType, false);
            // A text left as typed keeps its point even under the comma locale, so only rewritten
            // values are localised.
            const std::string expected = c.rewritten == c.typed ? c.typed : Localised(c.rewritten);
            EXPECT_EQ(text, expected) << "row " << c.typed << ", " << locale.name().toStdString();
        }
    }
}

// Every shown text reads back to the angle within half a step of its last place, and shows the same
// text again. A direction within 10^-7 of the full circle reads as 0, which a fine last place can show.
TEST(AnglesTest, FormatThenParseRoundTrips)
{
    // The fixed angles sit on the edges: near zero, near the full circle, near north (pi/2),
    // half-minute negatives and a seconds carry. The loop adds 201 angles from -4*pi to 4*pi. The
    // growing offset keeps them off round values.
    std::vector<double> angles = {0.0,           1e-12,          -1e-12,         Deg(0.5),
                                  -Deg(0.5),     -Dms(0, 0, 30), -Dms(0, 30, 0), Dms(10, 59, 59.9996),
                                  2 * kPi,       2 * kPi - 1e-9, kPi / 2 + 1e-9, kPi / 2 - 1e-9,
                                  -2 * kPi,      kPi,            3 * kPi / 2};
    for (int k = 0; k <= 200; ++k)
        angles.push_back(-4 * kPi + k * (8 * kPi / 200) + 0.000123456789 * k);

    struct TUnitCase
    {
        int unit;
        std::vector<int> decimals;
    };
    const TUnitCase units[] = {
        {0, {0, 1, 3, 5, 8}},
        {1, {0, 1, 2, 3, 4, 6}},
        {2, {0, 1, 4, 6, 9}},
        {3, {0, 2, 5, 8, 12}},
    };
    // The size of the last shown place, in radians.
    const auto step = [](int unit, int decimals) {
        // For unit 1 the step follows the decimals: 1 degree, 1 minute, 1 second, then 0.1 second
        // and so on. For example, decimals 4 gives 10^-2 / 3600 degrees.
        if (unit == 1)
            return Deg(decimals == 0 ? 1.0 : decimals == 1 ? 1.0 / 60 : std::pow(10.0, 2 - decimals) / 3600);
        const double place = std::pow(10.0, -decimals);
        return unit == 0 ? Deg(place) : unit == 2 ? Gon(place) : place;
    };

    for (const QLocale& locale : {kPointLocale, kCommaLocale}) {
        const test::TScopedDefaultLocale scoped(locale);
        for (const TUnitCase& u : units) {
            for (const int decimals : u.decimals) {
                for (const int azimuthType : {0, 1}) {
                    for (const bool relative : {false, true}) {
                        for (const double x : angles) {
                            const std::string text = FormatAngle(u.unit, azimuthType, decimals, x, relative);
                            std::string parsedText = text;
                            double r = 0.0;
                            const bool read = ParseAngle(parsedText, r, u.unit, azimuthType, relative);
                            // Only absolute bearings wrap in their text, so only their error is
                            // taken modulo the full circle. The extra 1e-7 allows for a bearing
                            // near the full circle that reads as 0.
                            const bool direction = azimuthType == 1 && !relative;
                            const double error = direction ? TurnDifference(r, x) : r - x;
                            const auto row = [&] {
                                return text + " of " + std::to_string(x) + ": unit " + std::to_string(u.unit) +
                                       ", decimals " + std::to_string(decimals) + ", azimuth type " +
                                       std::to_string(azimuthType) + ", relative " + std::to_string(relative) +
                                       ", " + locale.name().toStdString();
                            };
                            // ASSERT ends the test at the first bad row, so one fault gives one
                            // message instead of one per remaining row.
                            ASSERT_TRUE(read) << row();
                            ASSERT_LE(std::abs(error), step(u.unit, decimals) / 2 + (direction ? 1e-7 : 1e-12))
                                << row();
                            // A bearing read as 0 may come from a text near the full circle, and
                            // formatting 0 would not give that text back.
                            if (!direction || r != 0) {
                                ASSERT_EQ(FormatAngle(u.unit, azimuthType, decimals, r, relative), text) << row();
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace pelmora
