#pragma once

#include "companion/FormatReader.h"

#include <string_view>

namespace movrel {

// The choice asked before a DXF import.
struct TDxfImportOptions
{
    bool InvertXY = false;  // exchange X and Y of every point
};

// Reads the POINT entities of a DXF file's ENTITIES section as points numbered from 1.
class CDxfReader : public CFormatReader
{
public:
    CDxfReader(const QString& inputPath, CSurveyData& data, TDxfImportOptions options);

protected:
    int ReadRecords() override;
    int WrongFormatResult() const override { return kReadNoEntities; }

private:
    // A group code line and its value line.
    struct TPair
    {
        int Code = 0;
        std::string_view Value;
    };

    bool ReadPair(TPair& pair);
    // The pair read ahead while looking for the end of an entity, else the next pair.
    bool NextPair(TPair& pair);
    bool FindEntitiesSection();
    // Reads the groups of one POINT up to the next group 0; false when X or Y is missing.
    bool ReadPoint();

    TDxfImportOptions mOptions;
    CSurveyRecord mRecord;
    TPair mPending;
    bool mHasPending = false;
};

}  // namespace movrel
