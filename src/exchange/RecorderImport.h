#pragma once

// Reading a downloaded or chosen recorder file into the field book and the coordinate table, as the
// download dialog and the import wizard do.

#include "model/RecordSinks.h"
#include "model/RecorderRec.h"
#include "recorder/RegFile.h"

#include <QString>

#include <functional>

namespace pelmora {

// Empties the coordinate table and the field book.
void ClearSurveyData();

// Asked before a read replaces the rows of the field book and the coordinates (a download or an
// import that does not add to them): false keeps the tables and the read does not take place.
using TConfirmReplace = std::function<bool()>;

// True when the coordinate table or the field book holds a row.
bool HasSurveyData();

// Reads the file with the active recorder (element 2 of `recorders`). With `clearFirst` the rows of the
// tables are replaced by the file's, without it the file's are added; either way only when the file
// gave at least one row: a read that gives none, or finds the file not of the format, leaves the
// tables as they were. A read that stops at a damaged line keeps the rows read before it (the user is
// told where it stopped and that the rest was not read). The counters count the rows kept;
// `onRecord` hears of each row while the read runs. True when rows were kept or the file is empty.
// With `kind` that format is read instead of the data format of the active recorder.
bool ImportRecorderFile(const QString& fileName, const TRecorderArray& recorders, bool clearFirst, int& measureCount,
                        int& pointCount, TRecordStoredEvent onRecord = {},
                        const std::optional<TFormatKind>& kind = std::nullopt);

}  // namespace pelmora
