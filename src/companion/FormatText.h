#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace movrel {

// One value for FormatText: a whole number, a real or a text.
class TFormatArg
{
public:
    enum class TType { Integer, Real, Text };

    TFormatArg(int value) : mType(TType::Integer), mInteger(value) {}
    TFormatArg(long value) : mType(TType::Integer), mInteger(value) {}
    TFormatArg(long long value) : mType(TType::Integer), mInteger(value) {}
    TFormatArg(double value) : mType(TType::Real), mReal(value) {}
    TFormatArg(std::string_view value) : mType(TType::Text), mText(value) {}
    TFormatArg(const std::string& value) : mType(TType::Text), mText(value) {}
    TFormatArg(const char* value) : mType(TType::Text), mText(value) {}

    TType Type() const { return mType; }
    long long Integer() const;
    double Real() const;
    std::string_view Text() const { return mText; }

private:
    TType mType;
    long long mInteger = 0;
    double mReal = 0;
    std::string_view mText;
};

// Lays out values by a C-style format, the way the file layouts are described: "%d", "%s" and
// "%f" conversions with the flags "-", "+", " " and "0", a width and a precision, and "%%".
// Numbers are written locale-free (a point as decimal separator, no group separators), so the
// text is the same under any locale. A conversion without a value writes nothing.
std::string FormatText(std::string_view format, std::initializer_list<TFormatArg> args);

}  // namespace movrel
