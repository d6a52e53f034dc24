#pragma once

// The texts of the Pregeo export: those of the export wizard's group 8503 that the writer shows, and
// the writer's own notices (from index 60 on, after the wizard's texts).

#include <QString>

#include <cstdint>
#include <vector>

namespace pelmora {

inline constexpr int kGroupExport = 8503;

enum TPregeoText : int {
    kTextFileExists = 10,        // after the file name: the file exists
    kTextOverwrite = 11,         // the overwrite question
    kTextOverwriteCaption = 12,
    kTextExportDone = 13,
    kTextExportDoneCaption = 14,
    kTextFieldsWithSeparators = 60,  // %1: the fields holding "|" or a line break
    kTextBadDate = 61,               // the presentation date is not a date
    kTextWriteFailed = 62,           // %1: the file, %2: the reason
    kTextStationsLeftOut = 63,       // %1: how many stations, %2: their names, %3: how many rows
    kTextRowsWithoutHeight = 64,     // %1: how many rows
    kTextNamesCleaned = 65,          // %1: the points and stations whose texts held "|" or line breaks
    kTextArchiveNotRecords = 66,     // %1: the archive file
    kTextArchiveFailed = 67,         // %1: the archive file, %2: the reason
    kTextRowsWithoutStation = 76,    // %1: how many rows, %2: which (PregeoRowList)
    kTextNothingToWrite = 77,        // %1: the file not written
    // Texts 63, 64 and 76 for a count of one (of stations, of rows).
    kTextStationLeftOut = 78,
    kTextRowWithoutHeight = 79,
    kTextRowWithoutStation = 80,
};

// The text from the message file; a built-in Italian wording when the file lacks it.
QString PregeoText(TPregeoText index);
// The same, in the form that agrees with `count`.
QString PregeoText(TPregeoText index, std::int64_t count);

// Field-book rows (from 0, ascending) as the user counts them, runs of rows as "first-last":
// "2, 4-6". After ten runs the list ends with "...".
QString PregeoRowList(const std::vector<int>& rows);

}  // namespace pelmora
