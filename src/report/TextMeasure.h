#pragma once

// How the layout measures texts: the height of a line and the width of a text, in device dots.
// The printer's font metrics in the program; a fixed-pitch model in tests, so positions can be
// computed by hand and no font or screen is needed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QPaintDevice;

namespace pelmora::report {

struct TFontSpec
{
    std::string Name;
    std::int32_t Size = 10;  // points
    std::uint8_t Style = 0;  // kStyle... bits
};

class TTextMeasure
{
public:
    virtual ~TTextMeasure() = default;
    // Height of a line of the font (the text height of "A"), in dots.
    virtual double TextHeight(const TFontSpec& font) const = 0;
    // Width of an 8-bit text, in dots.
    virtual double TextWidth(const TFontSpec& font, std::string_view text) const = 0;
};

// Every character is 0.6 of the point size wide and a line is 1.2 of it high, at the given resolution.
class TFixedPitchMeasure final : public TTextMeasure
{
public:
    TFixedPitchMeasure(double dotsPerInchX, double dotsPerInchY) : mDpiX(dotsPerInchX), mDpiY(dotsPerInchY) {}
    double TextHeight(const TFontSpec& font) const override;
    double TextWidth(const TFontSpec& font, std::string_view text) const override;

private:
    double mDpiX;
    double mDpiY;
};

// The plain-text output lays every text out in "Courier New" of 8 points, whatever the item's font:
// fixed pitch at the given resolution.
class TPlainTextMeasure final : public TTextMeasure
{
public:
    static constexpr std::int32_t kFontSize = 8;

    TPlainTextMeasure(double dotsPerInchX, double dotsPerInchY) : mFixed(dotsPerInchX, dotsPerInchY) {}
    double TextHeight(const TFontSpec& font) const override;
    double TextWidth(const TFontSpec& font, std::string_view text) const override;
    // Dots of one character: the text columns of the output.
    std::int32_t CharacterWidth() const;

private:
    TFixedPitchMeasure mFixed;
};

// The real font's metrics on a paint device (the printer); needs the application object.
// Texts are decoded with the code page of the font charset.
std::unique_ptr<TTextMeasure> MakeDeviceMeasure(const QPaintDevice& device, int charset);

}  // namespace pelmora::report
