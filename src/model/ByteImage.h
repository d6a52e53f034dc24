#pragma once

// Little-endian memory images of the binary files' fields.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace pelmora {

template <typename T>
T ReadLittleEndian(const std::uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);  // the host is little-endian (checked where records are laid out)
    return value;
}

// Appends fields to a byte image.
class TByteImageWriter
{
public:
    explicit TByteImageWriter(std::vector<std::uint8_t>& image) : mImage(image) {}

    template <typename T>
    void Put(T value)
    {
        const std::size_t at = mImage.size();
        mImage.resize(at + sizeof value);
        std::memcpy(mImage.data() + at, &value, sizeof value);
    }
    void Byte(std::uint8_t value) { Put(value); }
    void Int16(std::int16_t value) { Put(value); }
    void Int32(std::int32_t value) { Put(value); }
    void Real32(float value) { Put(value); }
    void Real64(double value) { Put(value); }
    void Bytes(std::string_view bytes) { mImage.insert(mImage.end(), bytes.begin(), bytes.end()); }
    void Zeros(std::size_t count) { mImage.insert(mImage.end(), count, 0); }
    void ZerosUpTo(std::size_t size)
    {
        if (mImage.size() < size)
            Zeros(size - mImage.size());
    }

    // A short string of the given capacity: length byte, characters, zeros up to the capacity.
    void ShortText(int capacity, std::string_view text);

    std::size_t Size() const { return mImage.size(); }

private:
    std::vector<std::uint8_t>& mImage;
};

inline void TByteImageWriter::ShortText(int capacity, std::string_view text)
{
    const std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity));
    Byte(static_cast<std::uint8_t>(length));
    Bytes(text.substr(0, length));
    Zeros(static_cast<std::size_t>(capacity) - length);
}

}  // namespace pelmora
