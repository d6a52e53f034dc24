#pragma once

// Reading a downloaded or chosen recorder file into the field book and the coordinate table, as the
// download dialog and the import wizard do.

#include "model/RecordSinks.h"
#include "model/RecorderRec.h"
#include "recorder/RegFile.h"

#include <QString>

namespace pelmora {

// Empties the coordinate table and the field book.
void ClearSurveyData();

// True when the coordinate table or the field book holds a row.
bool HasSurveyData();

// Reads the file with the active recorder (element 2 of `recorders`). With `clearFirst` the tables are
// emptied before. The counters start at 0 and count every measure and point stored; `onRecord` hears
// of each while the read runs. False when the read failed (the user has been told; the rows stored
// before the failure stay and are counted). With `kind` that format is read instead of the data
// format of the active recorder.
bool ImportRecorderFile(const QString& fileName, const TRecorderArray& recorders, bool clearFirst, int& measureCount,
                        int& pointCount, TRecordStoredEvent onRecord = {},
                        const std::optional<TFormatKind>& kind = std::nullopt);

}  // namespace pelmora
