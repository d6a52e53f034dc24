#pragma once

#include "companion/FormatReader.h"

#include <string_view>

namespace movrel {

// The choice asked before a DXF import.
struct TDxfImportOptions
{
    bool InvertXY = false;  // exchange X and Y of every point
};

// Reads the POINT entities of a DXF file's ENTITIES section as points numbered from 1. A POINT without
// X or Y, and a section that the end of the file cuts (no ENDSEC), are told.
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
    // How a POINT ended: at the next entity with or without both X and Y, or at the end of the file.
    enum class TPointEnd { Complete, NoPosition, FileEnd };
    // Reads the groups of one POINT up to the next group 0.
    TPointEnd ReadPoint();
    // Tells the points left out and a section the end of the file cut.
    void TellWhatWasLeftOut(const TCounted& withoutPosition, bool sectionEnded, bool cutInsidePoint, int points);

    TDxfImportOptions mOptions;
    CSurveyRecord mRecord;
    TPair mPending;
    bool mHasPending = false;
};

}  // namespace movrel
