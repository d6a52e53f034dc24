#pragma once

// The fixed-size records of a survey job: points of the coordinate table, measures of the field book,
// survey codes, and the working records that the recorder-file readers fill and hand to the record
// sinks. Records are plain values, copied as a whole. Each has one initialiser that every producer of a
// record starts from. Fields the recorder formats carry without a meaning of their own here are named
// after their item number in the record (Flag5, Opt9, Shorts18, ...), so the formats can refer to them.
// Lengths are metres, angles gon clockwise from north.

#include "model/RowPool.h"
#include "model/ShortString.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace pelmora {

// An optional measured value. InitOptReal: not valid, 0.
struct TOptReal
{
    bool Valid = false;
    double Value = 0.0;
};

// A point: easting, northing and, when known, the height. ClearPointXYZ: all zero.
struct TPointXYZ
{
    double X = 0.0;
    double Y = 0.0;
    bool HasZ = false;
    double Z = 0.0;
};

// The graphic attributes that open every coordinate and field-book row. InitGraphAttr: 1, -1, -1, -1, 1.0.
// The handheld job file copies Attr2 and Scale of a coordinate row; nothing else reads them.
struct TGraphAttr
{
    std::int16_t Attr1 = 0;
    std::int16_t Attr2 = 0;
    std::int16_t Attr3 = 0;
    std::int16_t Attr4 = 0;
    float Scale = 0.0f;
};

using TName = TShortString<15>;
using TDescription = TShortString<70>;

// One point of the coordinate table. Items numbered as the recorder formats refer to them.
// A row whose StationName equals its PointName is drawn as a station.
struct TCoordRec
{
    // The tables hold their rows one by one in a pool of their own (RowPool.h).
    static void* operator new(std::size_t size) { return AllocateRow<TCoordRec>(size); }
    static void operator delete(void* row, std::size_t size) noexcept { FreeRow<TCoordRec>(row, size); }

    TGraphAttr GraphAttr;                         // 1
    TPointXYZ Point;                              // 2: X easting, Y northing, HasZ and Z the height
    std::array<std::int16_t, 2> Shorts3{};        // 3
    TOptReal Opt4;                                // 4
    std::uint8_t Flag5 = 0;                       // 5
    std::int32_t Long6 = 0;                       // 6
    std::int16_t Short7 = 0;                      // 7
    std::int16_t Short8 = 0;                      // 8
    TOptReal Opt9;                                // 9
    TName StationName;                            // 10: the station the point was measured from
    TName Name11;                                 // 11
    TName PointName;                              // 12: the point's name, its key everywhere
    TName Code;                                   // 13: the survey code
    std::int16_t Short14 = 0;                     // 14
    std::int16_t Short15 = 0;                     // 15
    std::array<std::int32_t, 2> Longs16{};        // 16
    std::int16_t Short17 = 0;                     // 17
    std::array<std::array<std::int16_t, 10>, 2> Shorts18{};  // 18: two arrays of ten
    std::array<std::int16_t, 2> Shorts19{};       // 19
    std::int32_t Long20 = 0;                      // 20
    double Real21 = 0.0;                          // 21
    std::int32_t Long22 = 0;                      // 22
    std::uint8_t Byte23 = 0;                      // 23: left alone by InitCoordRec
    TDescription Description;                     // 24
    TDescription Text25;                          // 25
    std::array<TOptReal, 2> Opts26{};             // 26
    std::array<double, 2> Reals27{};              // 27
    std::array<std::uint8_t, 16> Tail28{};        // 28: left alone by InitCoordRec
};

// Row kinds of the field book: only ordinary and marked measures are stored; readers build
// kVectorRow rows for GPS vectors and station set-ups (dX, dY, dZ in Hz, V and HorizDist).
enum : std::int16_t { kOrdinaryMeasure = 0, kMarkedMeasure = 1, kVectorRow = 2 };

// One measure of the field book. Items numbered as the recorder formats refer to them.
struct TFieldBookRec
{
    // The tables hold their rows one by one in a pool of their own (RowPool.h).
    static void* operator new(std::size_t size) { return AllocateRow<TFieldBookRec>(size); }
    static void operator delete(void* row, std::size_t size) noexcept { FreeRow<TFieldBookRec>(row, size); }

    TGraphAttr GraphAttr;                         // 1
    TPointXYZ FirstPoint;                         // 2
    TPointXYZ SecondPoint;                        // 3
    std::uint8_t Flag4 = 0;                       // 4
    std::int32_t Long5 = 0;                       // 5
    std::array<std::int16_t, 3> Shorts6{};        // 6
    std::int16_t Kind = kOrdinaryMeasure;         // 7
    TName StationName;                            // 8
    TName PointName;                              // 9: the observed point, key of TFieldBook::DescriptionOf
    TName Code;                                   // 10
    TName Name11;                                 // 11
    std::uint8_t Byte12 = 0;                      // 12
    // 13: sixteen optional values, in this order.
    TOptReal InstrumentHeight;                    // 13.1
    TOptReal Hz;                                  // 13.2: horizontal circle reading
    TOptReal V;                                   // 13.3: zenith angle
    TOptReal HorizDist;                           // 13.4
    TOptReal SlopeDist;                           // 13.5
    TOptReal HeightDiff;                          // 13.6: from the instrument axis to the target
    TOptReal TargetHeight;                        // 13.7
    TOptReal Opt13_8;                             // 13.8
    TOptReal Opt13_9;                             // 13.9
    TOptReal Opt13_10;                            // 13.10
    TOptReal TargetZ;                             // 13.11: absolute height of the target point
    TOptReal Opt13_12;                            // 13.12
    TOptReal Opt13_13;                            // 13.13
    TOptReal Opt13_14;                            // 13.14
    TOptReal Opt13_15;                            // 13.15
    TOptReal SlopeDist2;                          // 13.16: preferred over SlopeDist for the horizontal distance
    TDescription Description;                     // 14
    TDescription Text15;                          // 15
};

// One survey code. Only Code and Description are read or written anywhere (and kept in the code
// file); the rest are drawing defaults.
struct TCodeRec
{
    std::int16_t Short1 = 0;                      // 1
    TName Code;                                   // 2
    TDescription Description;                     // 3
    std::array<std::int16_t, 4> Shorts4{};        // 4
    double Real5 = 0.0;                           // 5
    std::int16_t Short6 = 0;                      // 6
    std::uint8_t Byte7 = 0;                       // 7
    std::array<std::int16_t, 7> Shorts8{};        // 8
    std::int32_t Long9 = 0;                       // 9
    TShortString<255> Text10;                     // 10
    std::array<std::int16_t, 2> Shorts11{};       // 11
    std::array<float, 2> Singles12{};             // 12
    std::uint8_t Byte13 = 0;                      // 13
    std::array<std::int16_t, 3> Shorts14{};       // 14
    float Single15 = 0.0f;                        // 15
};

// A station or geodetic position gathered by a reader and handed to StoreStation.
struct TStationRec
{
    std::int16_t Short1 = 0;                      // 1
    double Longitude = 0.0;                       // 2: radians
    double Latitude = 0.0;                        // 3: radians
    TPointXYZ StationPoint;                       // 4
    std::array<TOptReal, 2> Heights5{};           // 5
    std::int32_t Long6 = 0;                       // 6
    std::int16_t Short7 = 0;                      // 7
    TName StationName;                            // 8
    TName PointName;                              // 9
    TName Code;                                   // 10
    TDescription Description;                     // 11
    std::array<TOptReal, 6> Opts12{};             // 12
    std::array<TOptReal, 2> Opts13{};             // 13
};

// The backsight set-up of a station gathered by a reader and handed to StoreSetup.
struct TSetupRec
{
    std::array<TOptReal, 4> Opts1{};              // 1
    TName PointName;                              // 2
    TName Code;                                   // 3
    std::array<TOptReal, 4> Opts4{};              // 4
    std::int32_t Long5 = 0;                       // 5
    TDescription Text6;                           // 6
};

// The special codes of recorder files (line work, joins, figures, numeric codes), up to five
// characters each; what each does belongs to the recorder-file reader.
inline constexpr int kSpecialCodeCount = 31;
struct TSpecialCodes
{
    std::uint8_t Flag = 0;
    std::array<TShortString<5>, kSpecialCodeCount> Codes{};
};

// The initialisers. Each sets every field to its default (InitCoordRec leaves Byte23 and Tail28 as
// they were, so a record made from zeroed memory has zeros there).
inline void InitOptReal(TOptReal& value)
{
    value.Valid = false;
    value.Value = 0.0;
}
void ClearPointXYZ(TPointXYZ& point);
void InitGraphAttr(TGraphAttr& attr);
void InitCoordRec(TCoordRec& rec);
void InitFieldBookRec(TFieldBookRec& rec);
void InitCodeRec(TCodeRec& rec);
void InitStationRec(TStationRec& rec);
void InitSetupRec(TSetupRec& rec);
// Each code is its default padded with blanks to five characters (". " + three blanks, "ST" + three, ...).
void InitSpecialCodes(TSpecialCodes& codes);
// Takes each code back to its bare form (no blanks at either end); an empty first code becomes one blank.
void TrimSpecialCodes(TSpecialCodes& codes);

// S without the blanks (and other control characters) at both ends: the trim every table uses.
// Inline: readers trim every field of every line.
inline std::string_view TrimBlanks(std::string_view s)
{
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace pelmora
