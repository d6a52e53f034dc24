#pragma once

// Coordinate lists: files of finished points, one point per line, each line giving one point of the
// coordinate table (and no measure).
// - separated lists (format types 31, 32, 36, 37, 38, 41, 43, 44): point id, the two plane
//   coordinates, height and code, separated by commas (tabs in type 43; a type-44 line without commas
//   may use colons). Types 32, and 41 and 44 with a subtype other than 0, give the northing first;
// - the column list (type 33): code in columns 1-2, point id in 3-10, easting in 11-20, northing in
//   21-30 and height in 31-40; the "PUNTI" and "ENDDATA" lines around the points and lines shorter
//   than 32 characters give nothing.
// Point ids lose the zeros in front of them (an id of zeros is point 0). Values are metres as written
// (scale 1). A line whose plane coordinates are not numbers (a header row) is no point: it gives no
// word and is noted; a height that is not a number gives no height; a blank or missing value gives
// no value (no height, or 0 for a plane coordinate).

#include "recorder/LineFormat.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class TSeparatedListFormat : public TLineFormat
{
public:
    // The layout of `formatType`, or a TRecorderFileError when it is not a separated list.
    TSeparatedListFormat(int formatType, int subtype);

    static std::unique_ptr<TLineFormat> Make(const TFormatSetup& setup, TAssemblySettings& settings);

    bool ReadWords(TLineSource& source, TDataWords& words) override;

    // The words of one line given without its line end.
    void ParseLine(std::string_view line, TDataWords& words);

private:
    char mSeparator = ',';
    char mSecondSeparator = 0;  // tried when the first gives fewer than two fields; 0 for none
    bool mNorthingFirst = false;
    std::string mLine;                 // reused from line to line
    std::vector<std::string> mFields;  // the same
};

class TColumnListFormat : public TLineFormat
{
public:
    static std::unique_ptr<TLineFormat> Make(const TFormatSetup& setup, TAssemblySettings& settings);

    bool ReadWords(TLineSource& source, TDataWords& words) override;

    // The words of one line given without its line end.
    static void ParseLine(std::string_view line, TDataWords& words);

private:
    std::string mLine;  // reused from line to line
};

}  // namespace pelmora
