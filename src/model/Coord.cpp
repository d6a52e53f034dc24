/*
 * Turns one coordinate row into DXF group-code/value lines, and builds a row back from one
 * entity's lines. PointToDxf writes a POINT, then walks kDxfTexts in order, so the name, code and
 * height texts stack downwards below it. AddPointFromDxf reads code/value pairs until the first
 * unreadable one. Numbers go through std::to_chars, so the decimal separator never follows the
 * locale.
 */
#include "model/Coord.h"

#include "model/AppContext.h"
#include "model/ProgPref.h"
#include "model/ZRUtils.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace pelmora {

namespace {

constexpr int kCoordinateDecimals = 6;
constexpr int kTextHeightDecimals = 3;
constexpr int kDefaultHeightDecimals = 3;
constexpr int kMaxHeightDecimals = 12;
constexpr double kTextLeftShift = 0.5;
constexpr double kTextLineGap = 0.4;

// A number with a fixed count of decimals, the point as separator, whatever the locale.
std::string FixedNumber(double value, int decimals)
{
    char buffer[400];  // room for the largest double in fixed notation
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A failed conversion gives "0" rather than a partial number.
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

std::string Coordinate(double value)
{
    return FixedNumber(value, kCoordinateDecimals);
}

int HeightDecimals()
{
    const TProgPref* pref = App().ProgPref;
    // Height decimals follow the preferences, capped at 12; without preferences they are 3.
    return pref ? std::min<int>(pref->NDecQt, kMaxHeightDecimals) : kDefaultHeightDecimals;
}

struct TDxfText
{
    int flag;
    const char* layer;
};

// The texts below a point, top to bottom.
constexpr TDxfText kDxfTexts[] = {
    {kDxfNameText, "NOMEPUNTO"},
    {kDxfCodeText, "CODICEPUNTO"},
    {kDxfHeightText, "QUOTAPUNTO"},
};

std::string TextOf(const TCoordRec& rec, int flag)
{
    switch (flag) {
    case kDxfNameText: return std::string(TrimBlanks(rec.PointName.View()));
    case kDxfCodeText: return std::string(TrimBlanks(rec.Code.View()));
    // Every other flag means the height text: with NDecQt 2, a Z of 12.3456 gives "12.35".
    default: return FixedNumber(rec.Point.Z, HeightDecimals());
    }
}

}  // namespace

bool TCoord::PointToDxf(int index, int flags, double textHeight, std::vector<std::string>& lines) const
{
    lines.clear();
    if (index < 0 || index >= Count())
        return false;
    const TCoordRec& rec = Row(index);
    const TPointXYZ& p = rec.Point;
    // A point without a height stays 2D even when kDxfWithZ is asked for.
    const bool writeZ = (flags & kDxfWithZ) && p.HasZ;

    lines.insert(lines.end(), {"0", "POINT", "8", "PUNTI", "10", Coordinate(p.X), "20", Coordinate(p.Y)});
    if (writeZ)
        lines.insert(lines.end(), {"30", Coordinate(p.Z)});

    int written = 0;
    for (const TDxfText& text : kDxfTexts) {
        // The height text needs a Z of its own, even without kDxfWithZ.
        if (!(flags & text.flag) || (text.flag == kDxfHeightText && !p.HasZ))
            continue;
        const std::string value = TextOf(rec, text.flag);
        if (value.empty())
            continue;  // a point without a name or code gets no empty TEXT entity
        // Only texts actually written are counted, so a missing name moves the code text up a
        // line. With textHeight 1 the first text sits 1.4 below the point and the second 2.8 below
        // it.
        ++written;
        lines.insert(lines.end(), {"0", "TEXT", "8", text.layer, "10", Coordinate(p.X - kTextLeftShift), "20",
                                   Coordinate(p.Y - (textHeight + kTextLineGap) * written)});
        if (writeZ)
            lines.insert(lines.end(), {"30", Coordinate(p.Z)});
        // Group 40 is the text height, 41 the width factor, 1 the text itself, 7 the style and 50
        // the rotation.
        lines.insert(lines.end(), {"40", FixedNumber(textHeight, kTextHeightDecimals), "41", "1", "1",
                                   value, "7", "MONOTXT", "50", "0"});
    }
    return true;
}

bool TCoord::AddPointFromDxf(int number, const std::vector<std::string>& pairs)
{
    TCoordRec rec;
    InitCoordRec(rec);
    int error = 0;
    const std::size_t count = pairs.size();
    std::size_t next = 0;
    // Each pass takes a group-code line and the value line after it; the loop stops at the first
    // error.
    while (next < count && error == 0) {
        const int group = StrToIntSafe(pairs[next++], error);
        // A code without its value line reads as an empty value: an error for the coordinates.
        const std::string_view value = next < count ? std::string_view(pairs[next]) : std::string_view();
        ++next;
        if (error != 0)
            break;
        switch (group) {
        case 10: rec.Point.X = StrToFloatSafe(value, error); break;
        case 20: rec.Point.Y = StrToFloatSafe(value, error); break;
        case 30:
            rec.Point.Z = StrToFloatSafe(value, error);
            // Only a readable 30 group gives the point a height.
            rec.Point.HasZ = error == 0;
            break;
        default: break;
        }
    }
    // On any error nothing is appended; a missing 10 or 20 group keeps the default that
    // InitCoordRec set.
    if (error != 0)
        return false;
    // The name is the plain decimal number: 17 gives "17".
    rec.PointName = std::to_string(number);
    Add(rec);
    return true;
}

}  // namespace pelmora
