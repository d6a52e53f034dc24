// The numbers of value fields: read with a decimal point whatever the locale, exactly as from_chars
// reads them (also where a faster way reads the plain digits most fields hold).

#include "recorder/FieldNumber.h"

#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <string_view>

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
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"9007199254740992", 9007199254740992},  // 2^53, the largest whole number read the quick way
        {"+12345678.12345678", 12345678.12345678},
        {"-1234567890123456.7", -1234567890123456.7},
        {"0000000000000000000000000001", 1},  // leading zeros do not count against the digits
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"1.2e", std::nullopt},
        {"12345678e2", 1234567800},
        {"12345678a", std::nullopt},
        {"1234567a9", std::nullopt},
        {"12345678.1234567.", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"+.", std::nullopt},
        {"-.", std::nullopt},
        {"-+1", std::nullopt},
        {"+e5", std::nullopt},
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

// What the reading must give: from_chars on the whole text, a plus sign allowed before a digit or
// the point, nothing for a text it cannot read whole or a value that is not finite.
TOptReal FromChars(std::string_view text)
{
    if (!text.empty() && text.front() == '+' && (text.size() == 1 || (text[1] >= '0' && text[1] <= '9') || text[1] == '.'))
        text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return {};
    return {true, value};
}

void ExpectSameAsFromChars(const std::string& text)
{
    const TOptReal expected = FromChars(text);
    const TOptReal number = FieldNumber(text);
    ASSERT_EQ(number.Valid, expected.Valid) << text;
    if (expected.Valid) {
        ASSERT_EQ(number.Value, expected.Value) << text;
        ASSERT_EQ(std::signbit(number.Value), std::signbit(expected.Value)) << text;
    }
}

// Runs of up to 25 digits (beyond what a double holds exactly), a point in every place, each sign:
// the very double from_chars gives, minus zero included.
TEST(FieldNumber, LongDigitRunsWithThePointAnywhereGiveWhatFromCharsGives)
{
    const std::string runs[] = {"0", "7", "12345678", "1234567890123456", "9007199254740993",
                                "00000000000000001", "99999999999999999", "1234567890123456789012345",
                                "0000000000000000000000000"};
    for (const std::string& run : runs) {
        for (const char* sign : {"", "+", "-"}) {
            ExpectSameAsFromChars(sign + run);
            for (std::size_t at = 0; at <= run.size(); ++at) {
                std::string text = run;
                text.insert(at, 1, '.');
                ExpectSameAsFromChars(sign + text);
            }
        }
    }
}

// A stray character anywhere in a number, in or beside a run of eight digits: read as from_chars
// reads the whole text (not at all, or with its exponent).
TEST(FieldNumber, StrayCharactersAnywhereGiveWhatFromCharsGives)
{
    const std::string numbers[] = {"+0000000012345678", "-1234567812345678", "12345.6789012", "1.5"};
    for (const std::string& number : numbers) {
        for (const char stray : std::string_view("eE.+- ,xin\x01")) {
            for (std::size_t at = 0; at <= number.size(); ++at) {
                std::string text = number;
                text.insert(at, 1, stray);
                ExpectSameAsFromChars(text);
                text[at] = '\xb0';  // a byte beyond ASCII
                ExpectSameAsFromChars(text);
            }
        }
    }
}

// Random numbers of every form: digits, a point, a sign, an exponent or a stray character.
TEST(FieldNumber, RandomTextsGiveWhatFromCharsGives)
{
    std::mt19937_64 random(20250301);
    constexpr std::string_view kCharacters = "0123456789012345678901234567890123456789.eE+- x";
    for (int i = 0; i < 50000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 28);
        for (int c = 0; c < length; ++c)
            text += kCharacters[random() % kCharacters.size()];
        ExpectSameAsFromChars(text);
    }
}

}  // namespace
}  // namespace pelmora
