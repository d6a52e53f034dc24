#pragma once

// Reading an instrument file chosen by the user into the field book and the coordinate table, with
// the data format of the active recorder, as the import wizard does.

#include "model/RecordSinks.h"
#include "model/RecorderRec.h"
#include "recorder/RegFile.h"

#include <QString>

namespace pelmora {

// As ImportRecorderFile, once the file is known to open (a file that does not is told to the user and
// leaves the tables as they were).
bool ImportInstrumentFile(const QString& fileName, const TRecorderArray& recorders, bool clearFirst, int& measureCount,
                          int& pointCount, TRecordStoredEvent onRecord = {},
                          const std::optional<TFormatKind>& kind = std::nullopt);

}  // namespace pelmora
