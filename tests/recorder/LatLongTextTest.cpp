// Latitude and longitude texts of the GPS and group files: degrees-minutes-seconds with signs, the six
// styles both ways, hemisphere letters, carries, and the same results under a decimal-comma locale.

#include "recorder/DmsText.h"
#include "recorder/LatLongConversion.h"
#include "recorder/SideImportFields.h"

#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>

namespace pelmora {
namespace {

// The number cases run with the user's locale set to a decimal point and to a decimal comma, in Qt
// and in the C library.
template <typename Check>
void UnderBothLocales(const Check& check)
{
    // Each locale is set both for Qt, through the scoped default, and for the C library's
    // LC_NUMERIC, so a comma difference shows up whichever of the two the parsing or formatting
    // goes through.
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        SCOPED_TRACE(locale.name().toStdString());
        test::TScopedDefaultLocale scoped(locale);
        // The current C numeric locale is copied into a std::string before it is changed, because
        // the text setlocale returns can be overwritten by the next setlocale call. It is set back
        // after check so later tests start from the same locale.
        const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
        std::setlocale(LC_NUMERIC, (locale.name() + QStringLiteral(".UTF-8")).toLatin1().constData());
        check();
        std::setlocale(LC_NUMERIC, previous.c_str());
    }
}

// Only the three members the tests vary are set; every other member keeps the default of
// TLatLongConversion.
TLatLongConversion Conversion(int style, int letterPosition, bool symbols = true)
{
    TLatLongConversion conversion;
    conversion.Style = style;
    conversion.LetterPosition = letterPosition;
    conversion.Symbols = symbols;
    return conversion;
}

// Each case gives the input text, the value expected and the text DmsTextToDegrees leaves in its
// argument, which it rewrites in a fixed padded form. For example, "-10", sign, "15", sign reads
// 10 + 15/60 = 10.25, is negated, and is written back with the sign in the first column and zero
// seconds filled in. Text that is out of order, has seconds without minutes or has no signs gives
// 0 and the zero text.
TEST(DmsTextToDegrees, ReadsDegreesMinutesAndSecondsWithTheirSigns)
{
    const struct
    {
        const char* Text;
        double Degrees;
        const char* Rewritten;
    } cases[] = {
        {"45\xB0" "30'00\"", 45.5, "  45\xB0" "30'00\""},
        {"-10\xB0" "15'", -10.25, "- 10\xB0" "15'00\""},
        {"45\xB0", 45.0, "  45\xB0" "00'00\""},
        {"45\xB0\"", 45.0, "  45\xB0" "00'00\""},
        {"12\xB0" "30'15.25\"", 12.0 + 30 / 60.0 + 15.25 / 3600, "  12\xB0" "30'15.25\""},
        {" 1 \xB0 2 ' 3 \"", 1 + 2 / 60.0 + 3 / 3600.0, "   1\xB0" "02'03\""},
        {"10\xB0" "5-'", -(10 + 5 / 60.0), "- 10\xB0" "05'00\""},  // a "-" anywhere
        {"45'30\xB0", 0.0, "   0\xB0" "00'00\""},                    // out of order
        {"45\xB0" "30\"", 0.0, "   0\xB0" "00'00\""},                  // seconds without minutes
        {"45.5", 0.0, "   0\xB0" "00'00\""},                          // no signs at all
        {"", 0.0, "   0\xB0" "00'00\""},
        // more digits than any integer holds (a damaged file): read and written back, nothing undefined
        {"11111111111111111111111111\xB0" "30'15.5\"", 1.1111111111111111e25, " 11111111111111110924697600\xB0" "30'15.5\""},
    };
    UnderBothLocales([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Text);
            std::string text = c.Text;
            // The tolerance is relative with a floor of 1e-12, so the 1.1e25 case is compared
            // within about 1.1e13, a bound a double of that size can meet.
            EXPECT_NEAR(DmsTextToDegrees(text), c.Degrees, 1e-12 * std::max(1.0, std::abs(c.Degrees)));
            EXPECT_EQ(text, c.Rewritten);
        }
    });
}

// The style numbers read as follows: 3 reads three numbers split by blanks, colons or signs; 1
// reads degrees and decimal minutes; 0 reads decimal degrees; 5 reads a packed form whose decimals
// are minutes and then seconds, so 45.3015 is 45 + 30/60 + 15/3600. LetterPosition 2 takes a
// hemisphere letter after the number and 1 takes one before it. S and W negate the value, case is
// ignored, and a letter that does not fit the kind gives 0.
TEST(ParseLatLong, ReadsEachStyle)
{
    const struct
    {
        int Style;
        int LetterPosition;
        int Kind;
        const char* Text;
        double Degrees;
    } cases[] = {
        {3, 0, kLatitude, "45 30 0", 45.5},
        {3, 0, kLatitude, "-45 30 0", -45.5},
        {3, 0, kLatitude, "  -45 30 0  ", -45.5},
        {3, 0, kLatitude, "45\xB0 30' 15.5\"", 45 + 30 / 60.0 + 15.5 / 3600},
        {3, 0, kLongitude, "9:15:30", 9 + 15 / 60.0 + 30 / 3600.0},
        {3, 0, kLongitude, "9 15 30 40", 9 + 15 / 60.0 + 30 / 3600.0},  // a fourth number is left
        {1, 0, kLatitude, "45 30.5", 45 + 30.5 / 60},
        {0, 0, kLatitude, "45.125", 45.125},
        {5, 0, kLatitude, "45.3015", 45 + 30 / 60.0 + 15 / 3600.0},
        {5, 0, kLatitude, "45.301525", 45 + 30 / 60.0 + 15.25 / 3600},
        {5, 0, kLatitude, "-45.30", -45.5},
        {5, 0, kLatitude, "45", 45.0},
        {3, 2, kLatitude, "45 30 0 S", -45.5},
        {3, 2, kLatitude, "45 30 0 N", 45.5},
        {3, 1, kLongitude, "W 9 15 0", -9.25},
        {3, 1, kLongitude, "e 9 15 0", 9.25},
        {3, 2, kLatitude, "45 30 0 X", 0.0},
        {3, 2, kLatitude, "45 30 0 E", 0.0},  // E is no latitude letter
    };
    UnderBothLocales([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Text);
            std::string text = c.Text;
            // Only the value is checked here; the rewritten text is checked in
            // RewritesTheTextInItsStyle.
            EXPECT_NEAR(Conversion(c.Style, c.LetterPosition).ParseLatLong(text, c.Kind), c.Degrees, 1e-12);
        }
    });
}

// Styles 2 and 4 join the parts with "-", and Symbols false drops the signs. A latitude past 90
// folds back over the pole, so 100 gives 80 and 350, taken as -10, gives -10. A longitude wraps
// into the range -180 to 180, so 190 gives -170. Rounding carries upward: 45.99999999 is 45 59'
// 59.99996", which rounds to 60.0000 at four decimals and becomes 46 00' 00. Longitude degrees get
// one more column than latitude degrees, which "-170" fills.
TEST(FormatLatLong, WritesEachStyle)
{
    const struct
    {
        int Style;
        int LetterPosition;
        bool Symbols;
        int Kind;
        double Degrees;
        const char* Text;
    } cases[] = {
        {0, 0, true, kLatitude, 45.5, " 45.5000\xB0"},
        {1, 0, true, kLatitude, 45.5, " 45\xB0 30.0000'"},
        {2, 0, true, kLatitude, 45.5, " 45\xB0-30.0000'"},
        {3, 0, true, kLatitude, 45.5, " 45\xB0 30' 00.0000\""},
        {4, 0, true, kLatitude, 45.5, " 45\xB0-30'-00.0000\""},
        {5, 0, true, kLatitude, 45.5, " 45.30000000"},
        {3, 0, false, kLatitude, 45.5, " 45 30 00.0000"},
        {3, 0, true, kLongitude, -9.25, "  -9\xB0 15' 00.0000\""},
        {3, 2, true, kLongitude, -9.25, "  9\xB0 15' 00.0000\" W"},
        {3, 1, true, kLatitude, 45.5, "N  45\xB0 30' 00.0000\""},
        {3, 0, true, kLatitude, 100.0, " 80\xB0 00' 00.0000\""},      // over the pole
        {3, 0, true, kLatitude, -100.0, " -80\xB0 00' 00.0000\""},
        {3, 0, true, kLatitude, 350.0, " -10\xB0 00' 00.0000\""},
        {3, 0, true, kLongitude, 190.0, "-170\xB0 00' 00.0000\""},   // 190 east is 170 west
        {3, 0, true, kLongitude, 370.0, " 10\xB0 00' 00.0000\""},
        {3, 0, true, kLatitude, 45.99999999, " 46\xB0 00' 00.0000\""},  // 59.99996" carries
        {1, 0, true, kLatitude, 12.9999999999, " 13\xB0 00.0000'"},
        {5, 0, true, kLatitude, 12.5 + 7.123456 / 3600, " 12.30071235"},
    };
    UnderBothLocales([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Text);
            std::string text;
            // The text starts empty and FormatLatLong writes the whole result into it.
            Conversion(c.Style, c.LetterPosition, c.Symbols).FormatLatLong(c.Kind, text, c.Degrees);
            EXPECT_EQ(text, c.Text);
        }
    });
}

// A default conversion reads and writes the three-number form with signs and no letter; with
// Decimals set to 6 the seconds get six decimals. The second parse shows that the rewritten text
// reads back to the same value.
TEST(ParseLatLong, RewritesTheTextInItsStyle)
{
    TLatLongConversion conversion;
    conversion.Decimals = 6;
    std::string text = "-45 30 7.5";
    EXPECT_NEAR(conversion.ParseLatLong(text, kLatitude), -(45 + 30 / 60.0 + 7.5 / 3600), 1e-12);
    EXPECT_EQ(text, " -45\xB0 30' 07.500000\"");
    EXPECT_NEAR(conversion.ParseLatLong(text, kLatitude), -(45 + 30 / 60.0 + 7.5 / 3600), 1e-12) << "and reads it back";
}

// Fields are split on the second argument. The third argument's character becomes a blank, and
// outer blanks are dropped after that, so "$c$" gives "c" and " a$b " gives "a b". Fields are
// numbered from 1, and an index past Count gives "". A later Split replaces the earlier fields.
TEST(SideImportFields, GiveTheBlankStandInBackAsABlank)
{
    TSideImportFields fields;
    fields.Split(" a$b ,  $c$ ,,d$", ',', '$');
    ASSERT_EQ(fields.Count(), 4);
    EXPECT_EQ(fields[1], "a b");
    EXPECT_EQ(fields[2], "c");
    EXPECT_EQ(fields[3], "");
    EXPECT_EQ(fields[4], "d");
    EXPECT_EQ(fields[5], "") << "a field the line lacks is empty";
    fields.Split("P#1|2", '|', '#');
    EXPECT_EQ(fields[1], "P 1");
}

}  // namespace
}  // namespace pelmora
