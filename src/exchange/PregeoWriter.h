#pragma once

// The Pregeo measurement file ("libretto"): a text file of records, one a line ended by CR LF, whose
// fields are each followed by "|". Record 0 the statistical data, record 9 the survey's data (from
// 7.01 on), records 6 the notes, then per station a record 1 and a record 2 for each of its
// observations. Numbers have fixed decimals and "." whatever the locale; texts are in the code page.
// The field book is only read.

#include "exchange/PregeoSettings.h"

#include <string>
#include <vector>

namespace pelmora {

class TFieldBook;

// What the file could not hold as the field book has it, for the user to be told.
struct TPregeoLeftOut
{
    std::vector<std::string> Stations;  // stations beyond the 500th, left out with their rows
    int StationRows = 0;                // the rows of those stations
    int RowsWithoutHeight = 0;          // 3D: rows of a station with a height that have none
    std::vector<std::string> CleanedNames;  // points and stations whose texts held "|" or line breaks,
                                            // written with blanks in their place
    std::vector<int> RowsWithoutStation;    // field-book rows (from 0) whose station has no name

    bool Empty() const
    {
        return Stations.empty() && RowsWithoutHeight == 0 && CleanedNames.empty() && RowsWithoutStation.empty();
    }
};

struct TPregeoFile
{
    std::string Contents;
    int Measures = 0;  // the observation records written: none, and the file holds its header only
    TPregeoLeftOut LeftOut;
};

// The file for the settings and the field book. The settings must have a valid presentation date
// and no separators in their fields (FieldsWithSeparators); the caller checks both first.
TPregeoFile BuildPregeoFile(const TPregeoExportSettings& settings, const TFieldBook& fieldBook);

// A number with a fixed count of decimals and "." as decimal point.
std::string FormatPregeoNumber(double value, int decimals);

}  // namespace pelmora
