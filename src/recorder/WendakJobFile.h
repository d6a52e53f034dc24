#pragma once

// The binary job file of the handheld field software (format type 46): typed chunks holding the job's
// header, document information, line type and layer, points and measures (layout in JobFileLayout.h).
// Writing puts every row of the coordinate table into a new job file; reading turns its points into
// coordinate rows and its measures, reduced to field-book values, into field-book rows, through the
// record sinks.

#include "recorder/FormatRegistry.h"
#include "recorder/MeasureReduction.h"
#include "recorder/ShortenedNames.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pelmora {

// Called after each chunk with the bytes walked so far and the file's size.
using TJobProgress = std::function<void(std::int64_t done, std::int64_t size)>;

// What one read of a job found.
struct TJobReadReport
{
    int Chunks = 0;              // chunks walked, skipped ones included
    int Measures = 0;            // measures stored (those the file marks as not stored are not counted)
    int Points = 0;              // point chunks read
    std::uint32_t FormatVersion = 0;  // of the header chunk; 0 without one
    int DroppedChunks = 0;       // points and measures not stored because they were damaged or could not be reduced
    std::vector<std::string> Problems;  // what was wrong, where; at most kMaxListedProblems
    int ProblemCount = 0;        // all of them, listed or not
    TShortenedNames Names;       // of the rows stored, those longer than the tables hold

    static constexpr int kMaxListedProblems = 12;
};

// The largest job file read: far beyond what a handheld holds, small enough to read whole.
inline constexpr std::int64_t kMaxJobFileSize = std::int64_t(256) << 20;

// One read or one write of a job file.
class TReadWriteWendakCE
{
public:
    explicit TReadWriteWendakCE(QString fileName)
        : mFileName(std::move(fileName))
    {
    }

    // Reads the job file: its points and measures are stored and counted in `counts`. A file that
    // cannot be read, or that holds no chunk, throws TRecorderFileError. A newer format version, and
    // damage the read left out, are told to the user; what was read stays.
    void ReadWendakJob(TAssemblyCounts& counts, const TJobProgress& progress = {}) const;

    // Writes the coordinate table as a new job file (replacing one that exists) through the atomic
    // save. `count` is the number of points written: 0 when the file could not be written, which is
    // told to the user, and false is returned. `onProgress` hears the per cent of the points done.
    bool WriteWendakJob(int& count, const std::function<void(int)>& onProgress = {}) const;

    // Walks the chunks of a job held in memory and stores its points and measures through the record
    // sinks. Never throws and never reads outside `bytes`; what is damaged is left out and told in the
    // report, and the walk ends at a chunk header that cannot be (a size below 16 or past the end).
    static TJobReadReport ReadJobBytes(std::span<const std::uint8_t> bytes, const TJobProgress& progress = {});

    // The bytes of a job file holding every row of the coordinate table, in order, walked with
    // GetFirstPoint and GetNextPoint.
    static QByteArray JobFileBytes(int& pointCount, const std::function<void(int)>& onProgress = {});

private:
    QString mFileName;
};

// The entry points of the recorder-file frame: one object per call.
void ReadWendakJob(const QString& fileName, TAssemblyCounts& counts, const TJobProgress& progress = {});
bool WriteWendakJob(const QString& fileName, int& count, const std::function<void(int)>& onProgress = {});

}  // namespace pelmora
