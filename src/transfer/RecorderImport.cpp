/*
 * Helpers around reading a recorder file. They empty or test the coordinate table and the field
 * book. The import optionally clears them, zeroes the counters and keeps the record-stored handler
 * installed while ReadRecorderFile runs.
 */
#include "transfer/RecorderImport.h"

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"

namespace pelmora {

void ClearSurveyData()
{
    // Either table may be absent; an absent one is skipped.
    if (App().Coord)
        App().Coord->Items.clear();
    if (App().FieldBook)
        App().FieldBook->Items.clear();
}

bool HasSurveyData()
{
    return (App().Coord && App().Coord->Count() > 0) || (App().FieldBook && App().FieldBook->Count() > 0);
}

bool ImportRecorderFile(const QString& fileName, const TRecorderArray& recorders, bool clearFirst, int& measureCount,
                        int& pointCount, TRecordStoredEvent onRecord, const std::optional<TFormatKind>& kind)
{
    if (clearFirst)
        ClearSurveyData();
    measureCount = 0;
    pointCount = 0;
    // The scope lives until the return, so onRecord hears only the records stored by this read.
    const TRecordStoredScope scope(std::move(onRecord));
    return ReadRecorderFile(fileName, recorders, measureCount, pointCount, kind);
}

}  // namespace pelmora
