#include "companion/SurveyData.h"

#include "companion/SurveyFields.h"

namespace movrel {

void CSurveyData::Add(CSurveyRecord record)
{
    switch (record.Kind) {
    case kJobHeader: AddHeader(record); break;
    case kStation:
    case kPoint: AddStationOrPoint(record); break;
    default: break;
    }
}

// A header alone starts the list; a later one rewrites the header of every record.
void CSurveyData::AddHeader(const CSurveyRecord& header)
{
    if (Records.empty()) {
        Append(header);
        return;
    }
    for (CSurveyRecord& record : Records)
        CopyFlagWordFields(header, record, TFlagWord::Header);
}

// The first station or point joins a lone header; the others take the first record's header.
void CSurveyData::AddStationOrPoint(const CSurveyRecord& record)
{
    if (Records.empty()) {
        Append(record);
        return;
    }
    if (Records.back().Kind == kJobHeader) {
        CopyFlagWordFields(record, Records.back(), WordOfKind(record.Kind));
        Records.back().Kind = record.Kind;
        return;
    }
    const int index = Append(record);
    CopyFlagWordFields(Records.front(), Records[static_cast<std::size_t>(index)], TFlagWord::Header);
}

int CSurveyData::Append(const CSurveyRecord& record)
{
    Records.push_back(record);
    return GetSize() - 1;
}

}  // namespace movrel
