#pragma once

// The report definition "Pelmora.OVP": numbered bands of text and line items placed in millimetres.
// The file is read whole and checked once; the layout then works on these values only.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pelmora::report {

inline constexpr int kBandCount = 1000;       // bands 1 to 1000
inline constexpr int kNoBand = -999;          // "none" for the current, filler and footer band
inline constexpr int kPageBand = 1;           // printed after every footer
inline constexpr int kFileHeaderSize = 80;
inline constexpr int kBandTableSize = 4 * kBandCount;
inline constexpr int kBandHeaderSize = 92;
inline constexpr int kTextItemSize = 349;
inline constexpr int kLineItemSize = 37;
inline constexpr std::int32_t kBandTag = 1;
inline constexpr std::int32_t kTextTag = 2;
inline constexpr std::int32_t kLineTag = 3;
inline constexpr int kMaxTextLength = 255;
inline constexpr int kMaxFontNameLength = 40;
inline constexpr qint64 kMaxDefinitionSize = 16 * 1024 * 1024;
inline constexpr double kLargestMillimetres = 10000.0;  // any position or size beyond this is damage

enum class TTextAlignment : std::uint8_t { Centred = 0, Left = 1, Right = 2, Split = 3 };
enum class TTextKind : std::uint8_t { Plain = 0, PageNumber = 1, Date = 2, Time = 3, Bitmap = 4, ProjectName = 5,
                                      SubProjectName = 6 };

// Font style bits of items and spool records.
inline constexpr std::uint8_t kStyleBold = 1;
inline constexpr std::uint8_t kStyleItalic = 2;
inline constexpr std::uint8_t kStyleUnderline = 4;
inline constexpr std::uint8_t kStyleStrikeOut = 8;

struct TTextItem
{
    std::int32_t Slot = 0;  // 1-based field slot; 0 or less = none
    double Y = 0, X = 0, Height = 0, Width = 0;  // mm from the current position
    std::string Text;       // 8-bit, at most 255 characters (a bitmap's name for kind Bitmap)
    std::string FontName;   // at most 40 characters
    std::int32_t FontSize = 10;  // points
    std::uint8_t Style = 0;
    std::uint32_t Colour = 0;    // Windows RGB value: red in the low byte
    std::array<std::uint8_t, 4> Borders{};  // right, left, top, bottom: for the HTML and RTF outputs
    TTextAlignment Alignment = TTextAlignment::Left;
    TTextKind Kind = TTextKind::Plain;
};

struct TLineItem
{
    double Y = 0, X = 0, DY = 0, DX = 0;  // mm; the end point is (X + DX, Y + DY)
    std::uint8_t Thickness = 0;           // 1 or 2 = thick, anything else thin
};

using TBandItem = std::variant<TTextItem, TLineItem>;

struct TBand
{
    double OffsetY = 0;  // mm added to the current y when the band is selected
    double OffsetX = 0;  // mm added to the current x when the band is selected
    double Width = 0;    // mm; 0 = as the band selected before
    double LineStep = 0; // mm the current y advances each time the band is printed; always above 0
    std::vector<TBandItem> Items;
};

class TReportDefinition
{
public:
    // Band n (1 to 1000) or null when it does not exist; numbers out of range give null.
    const TBand* Band(int number) const;
    // Sets or removes band n; numbers out of range are ignored.
    void SetBand(int number, std::optional<TBand> band);

    // Reads a definition image. Returns false and a reason (Italian, for the user) when it is damaged.
    static bool Parse(const QByteArray& image, TReportDefinition& definition, QString& reason);
    // The image of this definition: header zeros, band table, bands in number order.
    QByteArray Serialize() const;

private:
    std::array<std::optional<TBand>, kBandCount> mBands;
};

}  // namespace pelmora::report
