#pragma once

// Reading an instrument file chosen by the user into the field book and the coordinate table, with
// the data format of the active recorder, so that a failed read costs the user nothing.

#include "model/RecordSinks.h"
#include "model/RecorderRec.h"
#include "recorder/RegFile.h"

#include <QString>

namespace pelmora {

// As ImportRecorderFile, but the tables are emptied (with `clearFirst`) only once the file is open,
// and a failed read leaves them as they were before the call (the counters then say 0).
bool ImportInstrumentFile(const QString& fileName, const TRecorderArray& recorders, bool clearFirst, int& measureCount,
                          int& pointCount, TRecordStoredEvent onRecord = {},
                          const std::optional<TFormatKind>& kind = std::nullopt);

}  // namespace pelmora
