#pragma once

#include "model/ShortString.h"

#include <array>
#include <cstdint>

namespace pelmora {

// Parity of a recorder configuration.
enum : std::uint8_t { kParityNone = 0, kParityOdd = 1, kParityEven = 2 };

// One recorder configuration: which recorder and data format (lines of the recorder and data-format
// tables of the message file), the flags copied from those lines, and the serial settings.
// In the settings file it is a packed little-endian image of 399 bytes, fields in this order.
struct TRecorderRec
{
    std::int32_t RecorderId = 0;
    std::int32_t FormatId = 0;
    std::uint8_t Reserved[16] = {};
    TShortString<40> RecorderName;
    TShortString<40> FormatName;
    std::uint8_t TransferEnabled = 0;  // non-zero enables Download and Upload
    std::uint8_t RecorderFlag2 = 0;
    std::uint8_t FileEnabled = 0;      // non-zero enables the instrument-file pages of the wizards
    std::uint8_t FormatFlag2 = 0;
    TShortString<12> DeviceText{"RECORDER"};
    std::uint8_t ComPort = 1;          // 1 = COM1; mapped to a device path by the settings area
    std::int32_t Baud = 9600;
    std::uint8_t Parity = kParityEven;
    std::uint8_t DataBits = 7;
    std::uint8_t StopBits = 1;
    std::uint8_t DtrDsr = 1;
    std::uint8_t RtsCts = 1;
    std::uint8_t XonXoffTransmit = 0;
    std::uint8_t XonXoffReceive = 0;
    std::int32_t XonChar = 17;
    std::int32_t XoffChar = 19;
    TShortString<255> Folder;
};

inline constexpr int kRecorderRecImageSize = 399;

// Three configurations; the second (index kActiveRecorder) is the one every reader, writer and
// transfer uses. Dialogs and file operations take a copy of the whole array.
using TRecorderArray = std::array<TRecorderRec, 3>;
inline constexpr int kActiveRecorder = 1;

inline constexpr int kRecorderArrayImageSize = 3 * kRecorderRecImageSize;

// The packed image of the three records as the settings file holds it, and back.
void EncodeRecorderArray(const TRecorderArray& recorders, std::uint8_t* image);
void DecodeRecorderArray(const std::uint8_t* image, TRecorderArray& recorders);

}  // namespace pelmora
