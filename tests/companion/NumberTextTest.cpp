/*
 * Checks that LeadingReal and LeadingInt read only the number at the start of a text, with the
 * same results under a point and a comma default locale, and checks what IsNumber accepts. Each
 * table row gives the text and the expected results, and SCOPED_TRACE names the failing row.
 */
#include "companion/NumberText.h"

#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <clocale>

namespace movrel {
namespace {

TEST(NumberTextTest, ReadsLeadingNumbersWhateverTheLocale)
{
    struct TCase
    {
        const char* Text;
        double Real;
        int Integer;
    };
    // "1,5" reads as 1 even under the comma locale, so the decimal comma is never taken.
    // "99999999999" gives 0 as an integer because it does not fit an int, while its real value
    // stays whole.
    const TCase cases[] = {
        {"1.560", 1.56, 1}, {"  -20.25xyz", -20.25, -20}, {"+7", 7, 7},   {"1,5", 1, 1},
        {"abc", 0, 0},      {"", 0, 0},                   {".5", 0.5, 0}, {"99999999999", 99999999999.0, 0},
    };
    for (const QLocale& locale : {pelmora::test::kPointLocale, pelmora::test::kCommaLocale}) {
        pelmora::test::TScopedDefaultLocale scoped(locale);
        for (const TCase& row : cases) {
            SCOPED_TRACE(row.Text);
            EXPECT_DOUBLE_EQ(LeadingReal(row.Text), row.Real);
            EXPECT_EQ(LeadingInt(row.Text), row.Integer);
        }
    }
}

TEST(NumberTextTest, IsNumber)
{
    struct TCase
    {
        const char* Text;
        bool Number;
    };
    // An empty text, a bare trailing point ("1.") and a letter between digits ("1A2") count as
    // numbers. A leading letter, a second point, or a letter after a point do not.
    const TCase cases[] = {
        {"", true},     {"123", true},   {"-1.5", true}, {"+2", true},  {".5", true},  {"1A2", true},
        {"ST1", false}, {"1.2.3", false}, {"1.2A", false}, {"..", false}, {"1.", true},
    };
    for (const TCase& row : cases)
        EXPECT_EQ(IsNumber(row.Text), row.Number) << '"' << row.Text << '"';
}

}  // namespace
}  // namespace movrel
