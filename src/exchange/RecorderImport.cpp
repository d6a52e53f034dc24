/*
 * Runs a recorder read inside a TSurveyDataGuard, so the tables change only when the read gives
 * rows. The two helpers test and empty the coordinate table and the field book, each skipping a
 * table the application context does not hold.
 */
#include "exchange/RecorderImport.h"

#include "exchange/SurveyDataGuard.h"
#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "recorder/RegFile.h"

namespace pelmora {

void ClearSurveyData()
{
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
    measureCount = 0;
    pointCount = 0;
    // The guard comes before the read, so with clearFirst the read fills empty tables. A return
    // without Commit brings the old rows back.
    TSurveyDataGuard guard(clearFirst);
    const TRecordStoredScope scope(std::move(onRecord));
    const TRecorderReadOutcome outcome = ReadRecorderFileOutcome(fileName, recorders, kind);
    if (outcome.End == TReadEnd::Refused || outcome.Rows() == 0)
        return outcome.End == TReadEnd::Whole;  // the tables stay as they were
    guard.Commit();
    measureCount = outcome.Measures;
    pointCount = outcome.Points;
    return true;
}

}  // namespace pelmora
