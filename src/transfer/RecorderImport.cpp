#include "transfer/RecorderImport.h"

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "recorder/RegFile.h"

namespace pelmora {

void ClearSurveyData()
{
    App().Coord->Items.clear();
    App().FieldBook->Items.clear();
}

bool HasSurveyData()
{
    return App().Coord->Count() > 0 || App().FieldBook->Count() > 0;
}

bool ImportRecorderFile(const QString& fileName, const TRecorderArray& recorders, bool clearFirst, int& measureCount,
                        int& pointCount, TRecordStoredEvent onRecord)
{
    if (clearFirst)
        ClearSurveyData();
    measureCount = 0;
    pointCount = 0;
    const TRecordStoredScope scope(std::move(onRecord));
    return ReadRecorderFile(fileName, recorders, measureCount, pointCount);
}

}  // namespace pelmora
