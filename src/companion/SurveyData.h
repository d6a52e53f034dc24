#pragma once

#include "companion/SurveyRecord.h"

#include <vector>

namespace movrel {

// Which reader filled a container.
enum TInputKind : int { kInputCsv = 0, kInputDc1z = 1, kInputMeasureFile = 2, kInputDxf = 3 };

// The survey records of one conversion. Readers add records, which are merged here so that every
// station and point carries the job header of the first record; writers walk the list.
class CSurveyData
{
public:
    // Merges a header, station or point record into the list; other kinds are ignored.
    void Add(CSurveyRecord record);

    int GetSize() const { return static_cast<int>(Records.size()); }
    // The caller keeps the index within 0 to GetSize() - 1.
    CSurveyRecord& GetAt(int index) { return Records[static_cast<std::size_t>(index)]; }
    const CSurveyRecord& GetAt(int index) const { return Records[static_cast<std::size_t>(index)]; }

    int InputKind = kInputCsv;

private:
    void AddHeader(const CSurveyRecord& header);
    void AddStationOrPoint(const CSurveyRecord& record);
    int Append(const CSurveyRecord& record);

    std::vector<CSurveyRecord> Records;
};

}  // namespace movrel
