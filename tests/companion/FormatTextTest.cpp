#include "companion/FormatText.h"

#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <limits>

namespace movrel {
namespace {

// Each row is what the C library's printf writes for the same format and value.
TEST(FormatText, LaysOutValuesAsCFormatsDoUnderAnyLocale)
{
    struct TRow
    {
        const char* Format;
        TFormatArg Value;
        std::string Expected;
    };
    const std::string widest = std::string(399, ' ') + "1";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const TRow rows[] = {
        {"%d", 42, "42"},
        {"%d", -7, "-7"},
        {"%04d", 7, "0007"},
        {"%04d", 12345, "12345"},
        {"%04d", -7, "-007"},
        {"%4.4d ", 3, "0003 "},
        {"%15.15d", 12, "000000000000012"},
        {"%15.15d", -12, "-000000000000012"},
        {"%015.3d", 5, "            005"},  // a precision turns the zero flag off
        {"%-5d|", 42, "42   |"},
        {"%+d", 3, "+3"},
        {"% d", 3, " 3"},
        {"%.0d", 0, ""},
        {"%d", std::numeric_limits<long long>::min(), "-9223372036854775808"},
        {"%.4f", 1.5, "1.5000"},
        {"%.4f", -0.00001, "-0.0000"},
        {"%.3f", 2.0005, "2.001"},  // 2.0005 is stored a little above the half
        {"%.3f", 0.0625, "0.062"},   // an exact half goes to the even neighbour
        {"%f", 1.0, "1.000000"},
        {"%12.4f", -2000.25, "  -2000.2500"},
        {"%3.4f", 1.5, "1.5000"},
        {"%+011.3f", 12.5, "+000012.500"},
        {"%+011.3f", -0.5, "-000000.500"},
        {"%+011.3f", 123456789.5, "+123456789.500"},
        {"%-10.2f|", 3.14159, "3.14      |"},
        {"%.4f", 1e20, "100000000000000000000.0000"},
        {"%9.4f", inf, "      inf"},
        {"%09.4f", -inf, "     -inf"},
        {"%.4f", nan, "nan"},
        {"%15.15s", "ST5", "            ST5"},
        {"%15.15s", "A-VERY-LONG-POINT-NAME", "A-VERY-LONG-POI"},
        {"%-6s|", "ab", "ab    |"},
        {"%s", "", ""},
        {"100%% %d", 5, "100% 5"},
        {"%.2f", 3, "3.00"},        // a whole number where a real is asked
        {"%d", 3.99, "3"},          // a real where a whole number is asked
        {"%s", 5, ""},              // no text where a text is asked
        {"%d %d", 1, "1 "},         // a conversion without a value writes nothing
        {"%", 1, ""},
        {"%99999999999d", 1, widest},  // widths are bounded
    };
    for (const QLocale& locale : {pelmora::test::kPointLocale, pelmora::test::kCommaLocale}) {
        pelmora::test::TScopedDefaultLocale scoped(locale);
        for (const TRow& row : rows)
            EXPECT_EQ(FormatText(row.Format, {row.Value}), row.Expected)
                << row.Format << " under " << locale.name().toStdString();
    }
}

TEST(FormatText, TakesTheValuesInOrder)
{
    EXPECT_EQ(FormatText("#:u,MA=%s,AH=%.4f,AV=%.4f,HV=%d\r\n", {"P1", 1.5, 2.25, 3}),
              "#:u,MA=P1,AH=1.5000,AV=2.2500,HV=3\r\n");
    EXPECT_EQ(FormatText("no conversion", {}), "no conversion");
}

}  // namespace
}  // namespace movrel
