// The numbers of value fields: read with a decimal point whatever the locale, exactly as from_chars
// reads them (also where a faster way reads the plain digits most fields hold).

#include "recorder/FieldNumber.h"

#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <random>
#include <string>

namespace pelmora {
namespace {

TEST(FieldNumber, ReadsNumbersWithADecimalPointUnderEveryLocale)
{
    const struct
    {
        const char* text;
        std::optional<double> value;
    } rows[] = {
        {"+0000000012345678", 12345678},
        {"-00012346", -12346},
        {"123.4567", 123.4567},
        {"0.1", 0.1},
        {"-0.25", -0.25},
        {"1.", 1},
        {".5", 0.5},
        {"+.5", 0.5},
        {"-.25", -0.25},
        {"00000", 0},
        {"9007199254740993", 9007199254740992},  // beyond 2^53: rounded as from_chars rounds it
        {"12345678901234567890", 12345678901234567890.0},
        {"0.00000000000000000000001", 1e-23},
        {"1e3", 1000},
        {"-2.5E-2", -0.025},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"+0015+000", std::nullopt},
        {"12 3", std::nullopt},
        {"1e999", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        const test::TScopedDefaultLocale scoped(locale);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.text) + " under " + locale.name().toStdString());
            const TOptReal number = FieldNumber(row.text);
            EXPECT_EQ(number.Valid, row.value.has_value());
            if (row.value) {
                EXPECT_EQ(number.Value, *row.value);
            }
        }
    }
}

// Plain decimals of every length, read the fast way, give the very double from_chars gives.
TEST(FieldNumber, PlainDecimalsGiveWhatFromCharsGives)
{
    std::mt19937_64 random(20240615);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int digits = 1 + static_cast<int>(random() % 19);
        for (int d = 0; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        if (random() % 3 != 0)
            text.insert(random() % (text.size() + 1), 1, '.');
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const TOptReal number = FieldNumber(text);
        ASSERT_TRUE(number.Valid) << text;
        ASSERT_EQ(number.Value, expected) << text;
    }
}

}  // namespace
}  // namespace pelmora
