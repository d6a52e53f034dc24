#pragma once

#include "model/ShortString.h"

#include <array>
#include <bit>
#include <cstdint>

namespace pelmora {

static_assert(std::endian::native == std::endian::little,
              "records are stored in binary files as their little-endian memory image");

// Parity of a recorder configuration.
enum : std::uint8_t { kParityNone = 0, kParityOdd = 1, kParityEven = 2 };

#pragma pack(push, 1)
// One recorder configuration: which recorder and data format (lines of the recorder and data-format
// tables of the message file), the flags copied from those lines, and the serial settings.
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
#pragma pack(pop)

static_assert(sizeof(TRecorderRec) == 399, "the settings file stores recorder records of 399 bytes");

// Three configurations; the second (index kActiveRecorder) is the one every reader, writer and
// transfer uses. Dialogs and file operations take a copy of the whole array.
using TRecorderArray = std::array<TRecorderRec, 3>;
inline constexpr int kActiveRecorder = 1;

static_assert(sizeof(TRecorderArray) == 1197);

}  // namespace pelmora
