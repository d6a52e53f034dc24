#include "model/ZRUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <type_traits>
#include <utility>

namespace pelmora {

namespace {

// ---- Text scanning ----

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view s)
{
    std::size_t first = 0;
    while (first < s.size() && IsBlank(s[first]))
        ++first;
    std::size_t last = s.size();
    while (last > first && IsBlank(s[last - 1]))
        --last;
    return s.substr(first, last - first);
}

std::size_t SkipDigits(std::string_view s, std::size_t i)
{
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    return i;
}

std::size_t SkipSign(std::string_view s, std::size_t i)
{
    return i < s.size() && (s[i] == '+' || s[i] == '-') ? i + 1 : i;
}

int ToPosition(std::size_t index)
{
    return index < INT_MAX ? static_cast<int>(index) + 1 : INT_MAX;
}

// ---- The tolerant number parse ----

// How far the fixed-format reader got in a trimmed text: `fits` when the whole text is a number;
// otherwise `stop` is the index where it stalled (the end when a digit was still missing).
struct TFixedScan
{
    bool fits;
    std::size_t stop;
};

// Optional sign and at least one digit.
TFixedScan ScanFixedInteger(std::string_view t)
{
    const std::size_t digits = SkipSign(t, 0);
    const std::size_t end = SkipDigits(t, digits);
    if (end == digits)
        return {false, end};
    return {end == t.size(), end};
}

// Optional sign, digits with an optional point and decimals (one digit at least), optional exponent.
TFixedScan ScanFixedReal(std::string_view t)
{
    const std::size_t mantissa = SkipSign(t, 0);
    std::size_t i = SkipDigits(t, mantissa);
    std::size_t digitCount = i - mantissa;
    if (i < t.size() && t[i] == '.') {
        const std::size_t decimals = i + 1;
        i = SkipDigits(t, decimals);
        digitCount += i - decimals;
    }
    if (digitCount == 0)
        return {false, i};
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        const std::size_t exponent = SkipSign(t, i + 1);
        i = SkipDigits(t, exponent);
        if (i == exponent)
            return {false, i};
    }
    return {i == t.size(), i};
}

// Converts a number the fixed reader accepted; false when it does not fit the type or is not finite.
template <typename T>
bool ConvertFixed(std::string_view number, T& value)
{
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);  // from_chars takes no plus sign
    const char* last = number.data() + number.size();
    const auto [end, ec] = std::from_chars(number.data(), last, value);
    if (ec != std::errc() || end != last)
        return false;
    if constexpr (std::is_floating_point_v<T>)
        return std::isfinite(value);
    return true;
}

// Whether a text may still be a number in the user's locale once the fixed reader refused it: in
// ASCII a plain number of any locale is a sign, digits with one decimal separator (a comma where the
// fixed reader wants a point) and an exponent; bytes beyond ASCII may be a locale's own signs. Ids,
// codes and packed values such as "A012", "KERB" or "+0015+000" are refused here at once, without
// building a locale (which costs far more than reading the number).
bool CouldBeLocalNumber(std::string_view text)
{
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 128; }))
        return true;
    const std::size_t mantissa = SkipSign(text, 0);
    std::size_t i = SkipDigits(text, mantissa);
    std::size_t digitCount = i - mantissa;
    if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
        const std::size_t decimals = i + 1;
        i = SkipDigits(text, decimals);
        digitCount += i - decimals;
    }
    if (digitCount == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
        i = SkipDigits(text, SkipSign(text, i + 1));
    return i == text.size();
}

// Converts the number as the user writes it: the decimal separator of their locale, no group separators.
template <typename T>
bool ConvertLocal(std::string_view number, T& value)
{
    if (!CouldBeLocalNumber(number))
        return false;
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    const QString text = QString::fromLatin1(number.data(), static_cast<qsizetype>(number.size()));
    bool ok = false;
    if constexpr (std::is_floating_point_v<T>) {
        value = locale.toDouble(text, &ok);
        return ok && std::isfinite(value);
    } else {
        static_assert(sizeof(int) == sizeof(T));
        value = locale.toInt(text, &ok);
        return ok;
    }
}

// The fixed reader first (the common case, and fast), the user's locale when it fails. On failure the
// error is where the fixed reader stalled, skipping blanks to the next character that does not fit; a
// well-formed number out of range points at its first character.
template <typename T>
T ParseTolerant(std::string_view s, int& error, TFixedScan (*scan)(std::string_view))
{
    const std::string_view number = Trimmed(s);
    const TFixedScan fixed = scan(number);
    T value{};
    if ((fixed.fits && ConvertFixed(number, value)) || (!number.empty() && ConvertLocal(number, value))) {
        error = 0;
        return value;
    }
    if (number.empty()) {
        error = 1;
        return T{};
    }
    std::size_t bad = fixed.fits ? 0 : fixed.stop;
    while (bad < number.size() && IsBlank(number[bad]))
        ++bad;
    error = ToPosition(static_cast<std::size_t>(number.data() - s.data()) + bad);
    return T{};
}

// ---- Advancing trailing numbers ----

constexpr double kLongestWholeStep = 1e15;

// A run of decimal digits without its leading zeros ("0" for none).
std::string_view SignificantDigits(std::string_view digits)
{
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return digits.empty() ? std::string_view("0") : digits;
}

// True when the first run of digits (without leading zeros) is below the second.
bool DigitsBelow(std::string_view a, std::string_view b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The digit run plus a whole step, exactly, however long the run. A point name carries no minus
// sign, so a result below zero stays at zero.
std::string AddWholeStep(std::string_view digits, long long step)
{
    const std::string_view start = SignificantDigits(digits);
    const std::string amount = std::to_string(step < 0 ? -step : step);
    if (step < 0 && DigitsBelow(start, amount))
        return "0";
    // Schoolbook addition or subtraction, right to left, on a run one digit longer than either.
    const std::size_t width = std::max(start.size(), amount.size()) + 1;
    std::string value(width - start.size(), '0');
    value.append(start);
    const int sign = step < 0 ? -1 : 1;
    int carry = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t at = width - 1 - i;
        const int other = i < amount.size() ? amount[amount.size() - 1 - i] - '0' : 0;
        const int digit = value[at] - '0' + sign * other + carry;
        carry = digit < 0 ? -1 : digit / 10;
        value[at] = static_cast<char>('0' + (digit + 10) % 10);
    }
    return std::string(SignificantDigits(value));
}

// A fractional step: the run read as a number plus the step, in the shortest fixed form.
bool AddFractionalStep(std::string_view digits, double step, std::string& number)
{
    double value = 0;
    if (!digits.empty() && std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
        return false;  // a run too long for any number cannot be advanced
    const double next = std::max(value + step, 0.0);
    if (!std::isfinite(next))
        return false;
    char buffer[400];  // the longest fixed form of a double is some 330 characters
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, next, std::chars_format::fixed);
    if (ec != std::errc())
        return false;
    number.assign(buffer, end);
    return true;
}

// ---- The six-bit armour ----

constexpr std::string_view kArmourTable = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-";
static_assert(kArmourTable.size() == 64);
constexpr char kArmourEnd = '.';
static_assert(kArmourTable.find(kArmourEnd) == std::string_view::npos);

// Marks a character outside the table; its low six bits read as 0.
constexpr std::uint8_t kNotInTable = 0xC0;

constexpr std::array<std::uint8_t, 256> MakeArmourValues()
{
    std::array<std::uint8_t, 256> values{};
    values.fill(kNotInTable);
    for (std::size_t v = 0; v < kArmourTable.size(); ++v)
        values[static_cast<unsigned char>(kArmourTable[v])] = static_cast<std::uint8_t>(v);
    return values;
}

constexpr std::array<std::uint8_t, 256> kArmourValues = MakeArmourValues();

char ArmourChar(unsigned value)
{
    return kArmourTable[value & 63];
}

// Six-bit value of an armour character; `seen` gathers the raw values to spot characters outside the table.
unsigned ArmourValue(char c, unsigned& seen)
{
    const unsigned value = kArmourValues[static_cast<unsigned char>(c)];
    seen |= value;
    return value & 63;
}

// One group of one to three bytes: the character of their top two bits (first byte in bits 5-4,
// second in 3-2, third in 1-0), then one character per byte for its low six bits.
char* PackGroup(const unsigned char* in, std::size_t count, char* out)
{
    unsigned top = 0;
    for (std::size_t k = 0; k < count; ++k)
        top |= (in[k] >> 6u) << (4 - 2 * k);
    *out++ = ArmourChar(top);
    for (std::size_t k = 0; k < count; ++k)
        *out++ = ArmourChar(in[k]);
    return out;
}

// One group of one to four characters back into one byte per character after the first.
unsigned char* UnpackGroup(const char* in, std::size_t count, unsigned char* out, unsigned& seen)
{
    const unsigned top = ArmourValue(in[0], seen);
    for (std::size_t k = 1; k < count; ++k)
        *out++ = static_cast<unsigned char>(ArmourValue(in[k], seen) | ((top << (2 * k)) & 0xC0u));
    return out;
}

// The sleep of a huge request is cut to one day.
constexpr double kLongestSleepSeconds = 24.0 * 60 * 60;

}  // namespace

std::string LeftFixed(std::string_view s, int n)
{
    if (n <= 0)
        return {};
    return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string RightFixed(std::string_view s, int n)
{
    if (n <= 0)
        return {};
    return std::string(s.substr(s.size() - std::min(s.size(), static_cast<std::size_t>(n))));
}

int PosFrom(int start, std::string_view sub, std::string_view s)
{
    const std::size_t from = start > 1 ? static_cast<std::size_t>(start) - 1 : 0;
    if (sub.empty() || from >= s.size())
        return 0;
    const std::size_t found = s.find(sub, from);
    return found == std::string_view::npos ? 0 : ToPosition(found);
}

std::string Blanks(int n)
{
    return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string();
}

double StrToFloatSafe(std::string_view s, int& error)
{
    return ParseTolerant<double>(s, error, ScanFixedReal);
}

std::int32_t StrToIntSafe(std::string_view s, int& error)
{
    return ParseTolerant<std::int32_t>(s, error, ScanFixedInteger);
}

void SwapDouble(double& a, double& b)
{
    std::swap(a, b);
}

std::int64_t FileSizeOf(const QString& fileName)
{
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return 0;
    return file.size();
}

bool NoWildcards(std::string_view fileName)
{
    return fileName.find_first_of("*?") == std::string_view::npos;
}

void SleepSeconds(double seconds, TClock& clock)
{
    if (!(seconds > 0))  // also not-a-number
        return;
    const long long milliseconds = std::llround(std::min(seconds, kLongestSleepSeconds) * 1000);
    clock.Sleep(std::chrono::milliseconds(milliseconds));
}

std::string IncTrailingNumber(std::string_view s, double step)
{
    const std::string_view text = Trimmed(s);
    std::size_t digitsAt = text.size();
    while (digitsAt > 0 && IsDigit(text[digitsAt - 1]))
        --digitsAt;
    const std::string_view prefix = text.substr(0, digitsAt);
    const std::string_view digits = text.substr(digitsAt);

    std::string number;
    if (std::isfinite(step) && step == std::trunc(step) && std::fabs(step) <= kLongestWholeStep)
        number = AddWholeStep(digits, static_cast<long long>(step));
    else if (!AddFractionalStep(digits, step, number))
        return std::string(text);

    std::string result;
    result.reserve(prefix.size() + std::max(digits.size(), number.size()));
    result.append(prefix);
    if (digits.size() > number.size())
        result.append(digits.size() - number.size(), '0');
    result.append(number);
    return result;
}

std::string Pack6(std::string_view bytes)
{
    const std::size_t whole = bytes.size() / 3;
    const std::size_t rest = bytes.size() % 3;
    std::string line(whole * 4 + (rest > 0 ? rest + 1 : 0) + 1, kArmourEnd);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* out = line.data();
    for (std::size_t g = 0; g < whole; ++g, in += 3)
        out = PackGroup(in, 3, out);
    if (rest > 0)
        PackGroup(in, rest, out);
    return line;  // the last character is still the closing point
}

bool Unpack6(std::string_view text, std::string& bytes)
{
    text = text.substr(0, text.find(kArmourEnd));
    const std::size_t whole = text.size() / 4;
    const std::size_t rest = text.size() % 4;
    bytes.resize(whole * 3 + (rest > 0 ? rest - 1 : 0));
    const char* in = text.data();
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    unsigned seen = 0;
    for (std::size_t g = 0; g < whole; ++g, in += 4)
        out = UnpackGroup(in, 4, out, seen);
    if (rest > 0)
        UnpackGroup(in, rest, out, seen);
    return (seen & kNotInTable) == 0;
}

QString DataFolder()
{
    QString folder = qEnvironmentVariable("PELMORA_DATA_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Pelmora");
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    ForceFolder(folder);
    return folder;
}

bool ForceFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    QDir().mkpath(folder);
    return QFileInfo(folder).isDir();
}

}  // namespace pelmora
