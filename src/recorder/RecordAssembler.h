#pragma once

#include "model/SurveyRecords.h"
#include "recorder/DataWord.h"
#include "recorder/LineFormat.h"

#include <cstdint>
#include <memory>

namespace pelmora {

class TReadNotes;

// The scales the values of a line are divided by.
struct TLineScales
{
    double Distance = 1.0;
    double Angle = 1.0;
    double Height = 1.0;
};

// Counters of one read.
struct TAssemblyCounts
{
    int Measures = 0;
    int Points = 0;
    int AuxiliaryRows = 0;
    int Stations = 0;
    // Sound rows: rows that name their point (a point numbered 0 included) and give its position or a
    // measured value, whatever value beside them did not read. A file of another format gives few of
    // them, whatever rows its lines happen to fill.
    int SoundRows = 0;
    // The sound rows of records filed from a line that was not read whole (a value that does not read,
    // a field cut short): a few in a file of this format, most of them in a file of another.
    int SoundRowsWithOddValues = 0;
    // Items gathered and not yet stored (by a reader that stores only at the end of its file, or
    // heights waiting for their point): the frame's bounds judge them as rows while the file is read.
    int Gathered = 0;
};

// Files the data words of each line into the pending record (the current observation, point,
// station and set-up) and hands every finished record to the record sinks: observations through
// StoreMeasure, points through StorePoint.
class TRecordAssembler
{
public:
    // `codes` are the special codes of the read, already trimmed; `settings` may change during the read.
    // Lines whose values never reach a stored row, point records without a position and rows stored
    // without a point name are reported to `notes` when it is given.
    TRecordAssembler(const TSpecialCodes& codes, const TAssemblySettings& settings, TReadNotes* notes = nullptr);
    ~TRecordAssembler();
    TRecordAssembler(const TRecordAssembler&) = delete;
    TRecordAssembler& operator=(const TRecordAssembler&) = delete;

    // SDR files (format type 7) hold an observation that comes with an orientation as the backsight
    // and store it only when the next record shows it was not measured again. Off unless set.
    void SetBacksightHold(bool on);

    // Interprets the words of one line in order; the words' numbers are divided by the scales in place.
    // `line` is the number of the line in the file (0 when not known).
    void Interpret(TDataWords& words, const TLineScales& scales, std::int64_t line = 0);

    // At the end of the file: flushes the record when one is pending; values that wait for a point id,
    // and heights that wait for their point, are lost then and reported.
    void Finish();

    const TAssemblyCounts& Counts() const;

private:
    struct TState;
    std::unique_ptr<TState> mState;
};

}  // namespace pelmora
