// The fields of the recorder-file writer: numbers in fixed notation whatever the locale, texts set in
// fixed widths, and every text that does not fit refused rather than cut.

#include "recorder/RecordFields.h"

#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace pelmora {
namespace {

// Each row is checked under a point locale and a comma locale, so the decimal separator must stay
// "." whatever the default locale is. Ties round away from zero (2.5 gives "3", -2.5 gives "-3"),
// and a negative value that rounds to zero loses its sign (-0.0004 at 3 decimals gives "0.000").
TEST(RecordFieldsTest, FixedTextRoundsToTheNearestAndHalvesAwayFromZero)
{
    const struct
    {
        double Value;
        int Decimals;
        const char* Text;
    } cases[] = {
        {1234.5678, 3, "1234.568"},
        {-12.3456, 4, "-12.3456"},
        {0.0, 3, "0.000"},
        {-0.0, 3, "0.000"},
        {-0.0004, 3, "0.000"},
        {0.5, 0, "1"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},
        {1.005, 2, "1.00"},  // 1.00499999999999989... in binary
        {4987654.321, 5, "4987654.32100"},
        {123456789012.3456, 4, "123456789012.3456"},
        {1e20, 0, "100000000000000000000"},
    };
    // Under the comma locale, locale-dependent formatting would turn "1234.568" into "1234,568",
    // so this pass catches any leak of the default locale.
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        const test::TScopedDefaultLocale scoped(locale);
        for (const auto& row : cases)
            EXPECT_EQ(FixedText(row.Value, row.Decimals, TWriteField::East), row.Text)
                << row.Value << " with " << row.Decimals << " under " << locale.name().toStdString();
    }
}

// RightIn pads with leading blanks, LeftIn with trailing blanks, and ZeroPadded with leading
// zeros. A text that exactly fills the width passes, and one character more throws TFieldFitError
// instead of being cut.
TEST(RecordFieldsTest, FieldsOfAFixedWidthRefuseWhatDoesNotFit)
{
    using TField = std::function<std::string()>;
    // NaN goes through the lambda's capture, while HUGE_VAL is a macro and needs none; both are
    // refused with width 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* Name;
        // The text is built lazily, so a writer that throws is called only inside the try below.
        TField Make;
        std::optional<std::string> Text;  // none: refused
        // SignedZeroPadded counts the sign on top of the width it is given: 4987654.321 at 1000
        // per unit is 4987654321, and asking for 9 digits reports 10. ZeroPaddedNumber's width
        // already includes the sign, since "-1234567890.12345" fills 17.
        int Width;                        // of the refusal
    } cases[] = {
        {"right", [] { return RightIn("P12", 5, TWriteField::Name); }, "  P12", 0},
        {"right full", [] { return RightIn("ABCDE", 5, TWriteField::Name); }, "ABCDE", 0},
        {"right too long", [] { return RightIn("ABCDEF", 5, TWriteField::Name); }, std::nullopt, 5},
        {"left", [] { return LeftIn("MURO", 6, TWriteField::Code); }, "MURO  ", 0},
        {"left too long", [] { return LeftIn("MURO-NORD", 6, TWriteField::Code); }, std::nullopt, 6},
        {"zeros", [] { return ZeroPadded("A1", 4, TWriteField::Name); }, "00A1", 0},
        {"zeros too long", [] { return ZeroPadded("987654.321", 8, TWriteField::North); }, std::nullopt, 8},
        {"signed millimetres", [] { return SignedZeroPadded(-12.3456, 1000, 0, 8, TWriteField::East); }, "-00012346",
         0},
        {"signed rounds to zero", [] { return SignedZeroPadded(-0.0004, 1000, 0, 8, TWriteField::East); },
         "+00000000", 0},
        {"signed with decimals", [] { return SignedZeroPadded(1234.5, 1, 3, 12, TWriteField::Height); },
         "+00001234.500", 0},
        {"signed too long", [] { return SignedZeroPadded(4987654.321, 1000, 0, 9, TWriteField::North); },
         std::nullopt, 10},
        {"number", [] { return ZeroPaddedNumber(12.345, 5, 17, TWriteField::North); }, "00000000012.34500", 0},
        {"negative number", [] { return ZeroPaddedNumber(-12.345, 5, 17, TWriteField::North); },
         "-0000000012.34500", 0},
        {"negative number full", [] { return ZeroPaddedNumber(-1234567890.12345, 5, 17, TWriteField::East); },
         "-1234567890.12345", 0},
        {"negative number too long", [] { return ZeroPaddedNumber(-12345678901.5, 5, 17, TWriteField::East); },
         std::nullopt, 17},
        {"not a number", [nan] { return FixedText(nan, 3, TWriteField::Height); }, std::nullopt, 0},
        {"infinite", [] { return SignedZeroPadded(HUGE_VAL, 1, 3, 12, TWriteField::East); }, std::nullopt, 0},
    };
    // Rows with a text compare the output. Rows without one must throw TFieldFitError, and any
    // other exception escapes the loop and fails the test.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        if (row.Text) {
            EXPECT_EQ(row.Make(), *row.Text);
            continue;
        }
        try {
            const std::string text = row.Make();
            // This is reached only when Make returns text instead of refusing it.
            ADD_FAILURE() << "written as " << text;
        } catch (const TFieldFitError& error) {
            EXPECT_EQ(error.Width(), row.Width);
        }
    }
}

// The number wraps to its last digits rather than being refused: 10001 in 4 gives "0001", 123456
// in 5 gives "23456", and 1 is zero-padded to "0001".
TEST(RecordFieldsTest, BlockNumbersKeepTheirLastDigits)
{
    EXPECT_EQ(BlockNumber(1, 4), "0001");
    EXPECT_EQ(BlockNumber(9999, 4), "9999");
    EXPECT_EQ(BlockNumber(10001, 4), "0001");
    EXPECT_EQ(BlockNumber(123456, 5), "23456");
}

}  // namespace
}  // namespace pelmora
