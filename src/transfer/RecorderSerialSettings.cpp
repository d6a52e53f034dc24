/*
 * Converts serial settings between a stored recorder record, the settings struct the dialog edits,
 * and the fixed columns of a recorder table line. Reading a record replaces each out-of-range
 * value with a fallback. In a line, bad baud, parity and bit columns also fall back. Only the flag
 * and character columns make SerialDefaultsOfLine fail, and the first one that is not a number is
 * named in the error.
 */
#include "transfer/RecorderSerialSettings.h"

#include "model/MessageTables.h"

#include <algorithm>

namespace pelmora {
namespace {

bool IsOfferedBaud(int baud)
{
    // A baud rate is accepted only when it is one of the offered rates in kBaudRates.
    return std::find(kBaudRates.begin(), kBaudRates.end(), baud) != kBaudRates.end();
}

std::uint8_t ParityOfLetter(char letter)
{
    // Any letter other than O or E, including a blank, means no parity.
    switch (letter) {
    case 'O': return kParityOdd;
    case 'E': return kParityEven;
    default: return kParityNone;
    }
}

// The single character of a column as a number in [low, high], else `fallback`.
int DigitInRange(std::string_view line, int column, int low, int high, int fallback)
{
    const std::string_view text = LineColumns(line, column, column);
    // Digit characters are contiguous, so comparing against '0' + low and '0' + high tests the
    // range. For example, data bits '7' gives 7, while '9' or a blank gives the fallback 8.
    if (text.size() != 1 || text.front() < '0' + low || text.front() > '0' + high)
        return fallback;
    return text.front() - '0';
}

// Reads the number columns of a line and remembers the first that is not a number.
class TNumberColumns
{
public:
    TNumberColumns(std::string_view line, std::string* error) : mLine(line), mError(error) {}

    int Number(int first, int last, const char* field)
    {
        const std::optional<int> value = ColumnNumber(mLine, first, last);
        // Only the first failure is recorded, so the error names the first bad column. Later bad
        // columns still return 0.
        if (!value && mOk) {
            mOk = false;
            if (mError)
                *mError = std::string(field) + " (colonne " + std::to_string(first) + "-" + std::to_string(last) + ")";
        }
        return value.value_or(0);
    }
    // Any nonzero number counts as on.
    bool Flag(int column, const char* field) { return Number(column, column, field) != 0; }
    bool Ok() const { return mOk; }

private:
    std::string_view mLine;
    std::string* mError;
    bool mOk = true;
};

}  // namespace

int ClampCharCode(int code)
{
    // For example, 300 becomes 255 and -1 becomes 0.
    return std::clamp(code, 0, 255);
}

TRecorderSerialSettings SerialSettingsOfRecord(const TRecorderRec& record)
{
    TRecorderSerialSettings settings;
    settings.Baud = IsOfferedBaud(record.Baud) ? record.Baud : kFallbackBaud;
    // A parity code above kParityEven becomes no parity.
    settings.Parity = record.Parity <= kParityEven ? record.Parity : std::uint8_t{kParityNone};
    settings.DataBits = record.DataBits >= 5 && record.DataBits <= 8 ? record.DataBits : 8;
    // Any value other than 2, including 0, becomes one stop bit.
    settings.StopBits = record.StopBits == 2 ? 2 : 1;
    settings.DtrDsr = record.DtrDsr != 0;
    settings.RtsCts = record.RtsCts != 0;
    settings.XonXoffTransmit = record.XonXoffTransmit != 0;
    settings.XonXoffReceive = record.XonXoffReceive != 0;
    settings.XonChar = ClampCharCode(record.XonChar);
    settings.XoffChar = ClampCharCode(record.XoffChar);
    return settings;
}

int ComPortOfRecord(const TRecorderRec& record)
{
    return record.ComPort >= kFirstComPort && record.ComPort <= kLastComPort ? record.ComPort : kFirstComPort;
}

void ApplySerialSettings(const TRecorderSerialSettings& settings, TRecorderRec& record)
{
    record.Baud = settings.Baud;
    record.Parity = settings.Parity;
    record.DataBits = static_cast<std::uint8_t>(settings.DataBits);
    record.StopBits = static_cast<std::uint8_t>(settings.StopBits);
    record.DtrDsr = settings.DtrDsr ? 1 : 0;
    record.RtsCts = settings.RtsCts ? 1 : 0;
    record.XonXoffTransmit = settings.XonXoffTransmit ? 1 : 0;
    record.XonXoffReceive = settings.XonXoffReceive ? 1 : 0;
    record.XonChar = settings.XonChar;
    record.XoffChar = settings.XoffChar;
}

int BaudOfLine(std::string_view line)
{
    const std::optional<int> baud = ColumnNumber(line, 51, 56);
    // A missing or unoffered baud falls back, so the baud column never makes a line fail.
    return baud && IsOfferedBaud(*baud) ? *baud : kFallbackBaud;
}

std::optional<TRecorderSerialSettings> SerialDefaultsOfLine(std::string_view line, std::string* error)
{
    TNumberColumns columns(line, error);
    TRecorderSerialSettings settings;
    settings.Baud = BaudOfLine(line);
    const std::string_view parity = LineColumns(line, 57, 57);
    // A line too short to reach column 57 reads as a blank, which means no parity.
    settings.Parity = ParityOfLetter(parity.empty() ? ' ' : parity.front());
    settings.DataBits = DigitInRange(line, 59, 5, 8, 8);
    settings.StopBits = DigitInRange(line, 61, 1, 2, 1);
    settings.DtrDsr = columns.Flag(63, "DTR/DSR");
    settings.RtsCts = columns.Flag(64, "RTS/CTS");
    settings.XonXoffTransmit = columns.Flag(65, "Software Transmit");
    settings.XonXoffReceive = columns.Flag(66, "Software Receive");
    settings.XonChar = ClampCharCode(columns.Number(68, 70, "Xon"));
    settings.XoffChar = ClampCharCode(columns.Number(72, 74, "Xoff"));
    // Every column is read before this check, so the error names the first failing one in column
    // order.
    if (!columns.Ok())
        return std::nullopt;
    return settings;
}

}  // namespace pelmora
