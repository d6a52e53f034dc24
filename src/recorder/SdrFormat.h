#pragma once

// The SDR recorder format (format type 7): one record per line, its type in the first two columns,
// its derivation code in columns 3-4 and its fields in fixed columns from column 5 on, without
// separators. Three versions are read: SDR2x (ids of 4 and values of 10 characters), SDR33 (16
// characters each) and SC (16 characters, with further record types). Values are taken as they
// stand (scale 1); the header record tells the angle unit (degrees or gon) and whether the file
// gives northing before easting.

#include "recorder/LineFormat.h"

#include <memory>
#include <string>
#include <string_view>

namespace pelmora {

class TSdrLineFormat : public TLineFormat
{
public:
    // Subtypes: even reads SDR2x widths, odd SDR33 widths; 5 is SC (odd, with the SC-only records).
    // The header record may correct the subtype. `settings` receives the angle unit and the axis
    // swap the header gives, and must outlive the line format.
    TSdrLineFormat(int subtype, TAssemblySettings& settings);

    static std::unique_ptr<TLineFormat> Make(const TFormatSetup& setup, TAssemblySettings& settings);

    bool ReadWords(TLineSource& source, TDataWords& words) override;

    // The words of one line given without its line end. A value field that holds something other
    // than a number gives a word whose number is not valid; a record that ends before its value
    // fields gives the fields it holds and is noted in `words`; the framing lines of a file sent over
    // a serial line give nothing.
    void ParseLine(std::string_view line, TDataWords& words);

    int Subtype() const { return mSubtype; }

private:
    void ReadHeader(std::string_view record);

    int mSubtype = 0;
    TAssemblySettings& mSettings;
    std::string mLine;  // reused from line to line
};

}  // namespace pelmora
