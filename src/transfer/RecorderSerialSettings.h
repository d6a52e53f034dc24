#pragma once

// The serial settings of a recorder configuration as the configuration dialog edits them: taken from
// the active record, from the defaults of a recorder table line, and written back to the record.

#include "model/RecorderRec.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// The rates offered, in the order of the dialog's buttons; any other rate reads as the first.
inline constexpr std::array<int, 10> kBaudRates = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr int kFallbackBaud = 300;

// Serial port numbers offered (COM1 to COM8).
inline constexpr int kFirstComPort = 1;
inline constexpr int kLastComPort = 8;

// The serial settings of a recorder configuration, everything but the port; default-constructed it is
// the program's default. (The line itself is opened with the platform's TSerialSettings.)
struct TRecorderSerialSettings
{
    int Baud = 115200;
    std::uint8_t Parity = kParityNone;
    int DataBits = 8;   // 5 to 8
    int StopBits = 1;   // 1 or 2
    bool DtrDsr = true;
    bool RtsCts = true;
    bool XonXoffTransmit = false;
    bool XonXoffReceive = false;
    int XonChar = 17;   // 0 to 255
    int XoffChar = 19;  // 0 to 255

    bool operator==(const TRecorderSerialSettings&) const = default;
};

// A character code as the dialog holds it: above 255 becomes 255, below 0 becomes 0.
int ClampCharCode(int code);

// The settings of a record; values the dialog does not offer become its defaults (300 baud, no
// parity, 8 data bits, 1 stop bit).
TRecorderSerialSettings SerialSettingsOfRecord(const TRecorderRec& record);
// The port of a record, COM1 when it is outside COM1 to COM8.
int ComPortOfRecord(const TRecorderRec& record);

void ApplySerialSettings(const TRecorderSerialSettings& settings, TRecorderRec& record);

// The rate written in a recorder line's baud columns (51-55, a six-digit rate runs on into 56);
// 300 when it is none of the ten rates.
int BaudOfLine(std::string_view line);

// The serial defaults of a recorder table line. Parity, data bits and stop bits that are not offered
// read as none, 8 and 1; a flag or character column that is not a number gives nothing and names
// the column in `error`.
std::optional<TRecorderSerialSettings> SerialDefaultsOfLine(std::string_view line, std::string* error = nullptr);

}  // namespace pelmora
