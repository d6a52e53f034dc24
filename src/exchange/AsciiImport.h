#pragma once

// Reading an ASCII coordinate file into the coordinate table: one point a line, the fields the user
// chose in the order they stand in the line, either separated by a delimiter or in columns of fixed
// width. Numbers are read with a decimal point or a decimal comma whatever the user's locale; lengths
// are in the unit of the preferences.

#include "model/SurveyRecords.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class TShortenedNames;

// The fields a line can hold, numbered as the wizard's source list shows them.
enum TAsciiField : int {
    kAsciiPointName = 0,
    kAsciiCode = 1,
    kAsciiEasting = 2,
    kAsciiNorthing = 3,
    kAsciiHeight = 4,
    kAsciiDescription = 5,
    kAsciiFieldCount = 6,
};

inline constexpr int kDefaultColumnWidth = 5;
inline constexpr int kLongestColumnWidth = 100;

struct TAsciiLayout
{
    std::vector<int> Fields;  // TAsciiField values, in the order of the line
    bool Delimited = true;
    char Delimiter = '\t';    // a blank stands for any run of blanks
    std::vector<int> Widths;  // fixed columns: the width of each chosen field (missing: the default)
};

// The name of a field as the wizard lists it and the notices name it ("Coordinata E").
QString AsciiFieldCaption(int field);

// The texts of the chosen fields in one line, in the order of `layout.Fields`; a field the line
// does not reach is empty.
std::vector<std::string_view> SplitAsciiLine(std::string_view line, const TAsciiLayout& layout);

// Fills `rec` (already initialised) from one line. Easting and northing must be numbers, the height
// a number or blank; texts are trimmed and cut to their fields. False with `problem` (naming the line)
// otherwise. The point name of a line read is noted in `shortened` when it is given.
bool ReadAsciiPoint(std::string_view line, int lineNumber, const TAsciiLayout& layout,
                    const std::function<double(double)>& toMetres, TCoordRec& rec, QString& problem,
                    TShortenedNames* shortened = nullptr);

struct TAsciiImportResult
{
    bool Ok = false;
    int Points = 0;
};

// Reads the file into the coordinate table; unless `addToPrevious`, the coordinate table and the field
// book are emptied first, once the file is open. Blank lines are skipped; so are the lines in front
// of the first point that are not points (a header), which the user is told of at the end, as of names
// longer than the table holds, which are cut. On a bad
// line after the first point, or when no line is a point, the user is told (with the line's number)
// and the tables are left as they were before the call.
TAsciiImportResult ImportAsciiFile(const QString& fileName, const TAsciiLayout& layout, bool addToPrevious);

}  // namespace pelmora
