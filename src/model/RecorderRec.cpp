#include "model/RecorderRec.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace pelmora {
namespace {

// Walks the fields of a record in the order of its image; one list serves both directions.
template <typename Record, typename Field>
void VisitRecorderFields(Record& r, Field&& field)
{
    field(r.RecorderId);
    field(r.FormatId);
    field(r.Reserved);
    field(r.RecorderName);
    field(r.FormatName);
    field(r.TransferEnabled);
    field(r.RecorderFlag2);
    field(r.FileEnabled);
    field(r.FormatFlag2);
    field(r.DeviceText);
    field(r.ComPort);
    field(r.Baud);
    field(r.Parity);
    field(r.DataBits);
    field(r.StopBits);
    field(r.DtrDsr);
    field(r.RtsCts);
    field(r.XonXoffTransmit);
    field(r.XonXoffReceive);
    field(r.XonChar);
    field(r.XoffChar);
    field(r.Folder);
}

// Fields are numbers, byte arrays and short strings: their memory images are their file images
// on a little-endian host, with no padding inside them.
template <typename T>
constexpr bool kImageField = std::is_arithmetic_v<T> || (std::is_trivially_copyable_v<T> && alignof(T) == 1);

}  // namespace

void EncodeRecorderArray(const TRecorderArray& recorders, std::uint8_t* image)
{
    for (const TRecorderRec& recorder : recorders)
        VisitRecorderFields(recorder, [&image](const auto& field) {
            static_assert(kImageField<std::remove_cvref_t<decltype(field)>>);
            std::memcpy(image, &field, sizeof field);
            image += sizeof field;
        });
}

void DecodeRecorderArray(const std::uint8_t* image, TRecorderArray& recorders)
{
    for (TRecorderRec& recorder : recorders)
        VisitRecorderFields(recorder, [&image](auto& field) {
            std::memcpy(&field, image, sizeof field);
            image += sizeof field;
        });
}

static_assert(std::endian::native == std::endian::little, "the settings file holds little-endian numbers");

}  // namespace pelmora
