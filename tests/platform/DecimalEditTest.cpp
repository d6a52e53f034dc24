// What a number edit reads from the text typed: a point or a comma as the decimal separator, nothing
// else; and what it shows once the user leaves it.

#include "platform/DecimalEdit.h"

#include "support/ScopedLocale.h"
#include "support/TestMessages.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pelmora {
namespace {

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

TEST(DecimalEditTest, APointOrACommaIsTheDecimalSeparatorAndNothingElseIsRead)
{
    const struct
    {
        const char* Text;
        double Value;  // NaN: no number
    } cases[] = {
        {"1000.5", 1000.5},  {"1000,5", 1000.5}, {"-0,25", -0.25}, {"+3", 3.0},    {" 42 ", 42.0},
        {"7.", 7.0},         {",5", 0.5},        {"", kNoNumber},  {" ", kNoNumber}, {"-", kNoNumber},
        {",", kNoNumber},    {"1.000,5", kNoNumber}, {"1,000.5", kNoNumber}, {"1 000", kNoNumber},
        {"1e3", kNoNumber},  {"12a", kNoNumber}, {"0x10", kNoNumber}, {"\u0661\u0662", kNoNumber},
    };
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale})
        for (const auto& c : cases) {
            const test::TScopedDefaultLocale scoped(locale);
            const std::optional<double> read = ReadTypedNumber(QString::fromUtf8(c.Text));
            EXPECT_EQ(read.has_value(), !std::isnan(c.Value)) << c.Text << " under " << locale.name().toStdString();
            if (read && !std::isnan(c.Value)) {
                EXPECT_DOUBLE_EQ(*read, c.Value) << c.Text;
            }
        }
}

// Leaving the edit adds zeros up to the decimals asked and writes the locale's separator; it keeps
// every digit typed, also beyond the 17 that a number holds, and leaves a text that is no number as it
// is.
TEST(DecimalEditTest, LeavingTheEditShowsTheDecimalsWithoutRounding)
{
    test::EnsureTestApplication();
    const struct
    {
        const char* Typed;
        const char* ShownPoint;
        const char* ShownComma;
    } cases[] = {
        {"1000.5", "1000.500", "1000,500"},
        {"1000,5", "1000.500", "1000,500"},
        {"2.12345", "2.12345", "2,12345"},
        {"-0,5", "-0.500", "-0,500"},
        {"1.000,5", "1.000,5", "1.000,5"},
        {"0.1234567890123456789", "0.1234567890123456789", "0,1234567890123456789"},
        {"12345678901234567890", "12345678901234567890.000", "12345678901234567890,000"},
        {"-9007199254740993,1", "-9007199254740993.100", "-9007199254740993,100"},
        {"+3", "3.000", "3,000"},
        {"007.5", "7.500", "7,500"},
        {".5", "0.500", "0,500"},
    };
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale})
        for (const auto& c : cases) {
            const test::TScopedDefaultLocale scoped(locale);
            QLineEdit edit;
            MakeDecimalEdit(&edit, 3);
            QTest::keyClicks(&edit, QString::fromUtf8(c.Typed));
            EXPECT_EQ(edit.text(), QString::fromUtf8(c.Typed)) << "no keystroke dropped";
            QTest::keyClick(&edit, Qt::Key_Return);
            const char* shown = locale.decimalPoint() == QStringLiteral(",") ? c.ShownComma : c.ShownPoint;
            EXPECT_EQ(edit.text().toStdString(), shown) << c.Typed << " under " << locale.name().toStdString();
        }
}

}  // namespace
}  // namespace pelmora
