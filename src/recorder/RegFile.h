#pragma once

// The recorder-file reader frame: reads a recorder or instrument data file into the field book and
// the coordinate table. The data format of the active recorder configuration gives the format type;
// the frame looks it up, lets the line format registered for it turn each line into data words, and
// the record assembly files the words into measures and points.

#include "model/RecorderRec.h"
#include "platform/TextEncoding.h"
#include "model/SurveyRecords.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineFormat.h"
#include "recorder/ReadNotes.h"
#include "recorder/RecordAssembler.h"
#include "recorder/RecordWriter.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class TLineSource;

// Progress of a long operation in per cent; 0 once it is over.
using TPercentEvent = std::function<void(int percent)>;

// A format type and its subtype, as a line of the data-format table names them.
struct TFormatKind
{
    int FormatType = 0;
    int Subtype = 0;
};

// How a read of a recorder file ended.
enum class TReadEnd {
    Whole,    // read to its end (lines that could not be read whole, if any, were told to the user)
    Broken,   // stopped at a line that cannot be read: the rows stored before it are the file's
    Refused,  // not read, or found not to be of the chosen format: the rows stored are not to be kept
};

struct TRecorderReadOutcome
{
    TReadEnd End = TReadEnd::Refused;
    int Measures = 0;
    int Points = 0;

    int Rows() const { return Measures + Points; }
};

// Reads `fileName` with the active configuration of `recorders` (element kActiveRecorder) and the
// default special codes, storing measures and points through the record sinks. Never throws: a
// failure is shown to the user (with the line number when it is known and that the rest of the file
// was not read); so are the lines that could not be read whole, and a file that gave nothing at all.
// The rows stored stay in the tables; the outcome says whether they are the file's. With `kind` that
// format is read instead of the data format of the configuration.
TRecorderReadOutcome ReadRecorderFileOutcome(const QString& fileName, const TRecorderArray& recorders,
                                             const std::optional<TFormatKind>& kind = std::nullopt);

// As ReadRecorderFileOutcome; true when the file was read to its end and gave a row, or holds
// nothing. The rows stored before a failure stay in the tables and are counted in `measureCount`
// and `pointCount`.
bool ReadRecorderFile(const QString& fileName, const TRecorderArray& recorders, int& measureCount, int& pointCount,
                      const std::optional<TFormatKind>& kind = std::nullopt);

// Writes every point of the coordinate table as a recorder file of the data format of the active
// configuration of `recorders` (element kActiveRecorder), or of `kind` when it is given. The file is
// made whole in memory and saved through the atomic save, so a failed write leaves an earlier file as
// it was. A format this program cannot write, a point that does not fit the format and a file that
// cannot be made are shown to the user before anything is written. Never throws; false on a failure.
// `pointCount` is the number of points written (0 unless the file was saved); gOnRecordStored hears of
// each point once, as it is written.
bool WriteRecorderFile(const QString& fileName, const TRecorderArray& recorders, int& pointCount);
bool WriteRecorderFile(const QString& fileName, const TFormatKind& kind, int& pointCount);

// The most rows (measures, points and set-up rows) one read may give: the tables hold no more. A file
// that gives more is too large.
constexpr int kMaxRowsOfARead = 4'000'000;

// For tests: lowers the bound on the rows of a read while the guard lives.
class TScopedRowBound
{
public:
    explicit TScopedRowBound(int rows);
    ~TScopedRowBound();
    TScopedRowBound(const TScopedRowBound&) = delete;
    TScopedRowBound& operator=(const TScopedRowBound&) = delete;

private:
    int mPrevious;
};

// One read or one write of one file: made, used once, dropped.
class TzrRegFile
{
public:
    TzrRegFile();

    // Reads the file with the format of `recorder` and the given special codes. A format type this
    // program cannot read is shown to the user and gives false before the file is opened. A file that
    // cannot be read to its end throws TRecorderFileError (or what a line format throws); what was
    // stored before stays, Counts() tells how much, FailedLine() where it stopped. A file found not to
    // be of the format throws TRecorderFileRefused; one whose contents the tables keep none of throws
    // TNothingToKeep. Lines read in part are gathered in Notes().
    bool Read(const TRecorderRec& recorder, const TSpecialCodes& codes, const QString& fileName,
              TPercentEvent onProgress = {});
    // The same with the format given directly instead of through the data-format table.
    bool Read(const TFormatKind& kind, const TSpecialCodes& codes, const QString& fileName,
              TPercentEvent onProgress = {});

    // Writes the points of the coordinate table in the format of `recorder` (or `kind`). `framed` puts
    // an SDR file between start-of-text and end-of-text with its checksum. Shows why it fails and
    // gives false; throws only what the format look-up throws (TRecorderFileError).
    bool Write(const TRecorderRec& recorder, const QString& fileName, bool framed, TPercentEvent onProgress = {});
    bool Write(const TFormatKind& kind, const QString& fileName, bool framed, TPercentEvent onProgress = {});

    // The special codes of the object: their defaults, then the trimmed copy of a read.
    const TSpecialCodes& SpecialCodes() const { return mCodes; }
    // What a read stored, or (Points) the points a write wrote.
    const TAssemblyCounts& Counts() const { return mCounts; }
    int FormatType() const { return mFormatType; }
    int Subtype() const { return mSubtype; }
    // The number of the line being read when the read failed (from 1), 0 when it failed before a line.
    std::int64_t FailedLine() const { return mFailedLine; }
    // The lines of the last read that could not be read whole.
    const TReadNotes& Notes() const { return mNotes; }
    // Whether the file of the last read holds anything but blanks and line ends.
    bool FileHadText() const { return mFileHadText; }

    // The format type (columns 41-42) and subtype (columns 44-45) of the first line of the data-format
    // table (message group 10) whose id (columns 1-3) is the recorder's FormatId. Throws
    // TRecorderFileError when the table has no such line or a column read on the way is not a number.
    static void LookupFormat(const TRecorderRec& recorder, int& formatType, int& subtype);

    // Cuts `line` at each `separator` into trimmed fields (empty fields included; a separator at the
    // end gives one more empty field). Once `maxCount` fields are in `list`, the whole rest of the
    // line, trimmed, is one more field (empty when nothing is left). The strings of `list` are reused.
    static void Split(std::string_view line, char separator, std::vector<std::string>& list, int maxCount);

    // Adds the byte value of every character of `line` to `sum` and reduces it modulo 65536.
    static void AddChecksum(int& sum, std::string_view line);

    // What the values of a line of the format type are divided by: distance, angle, height.
    static TLineScales ScalesFor(int formatType);

private:
    bool ReadFormat(const std::function<TFormatKind()>& findFormat, const TSpecialCodes& codes,
                    const QString& fileName, TPercentEvent onProgress);
    bool WriteFormat(const std::function<TFormatKind()>& findFormat, const QString& fileName, bool framed,
                     TPercentEvent onProgress);
    bool WritePoints(const TRecordWriterEntry& entry, const TWriteSetup& setup);
    void Progress(int percent);
    void ReportConsumed(std::int64_t consumed, std::int64_t size);
    bool RefuseFormat();
    void ReadLines(const TLineFormatEntry& entry, const QString& fileName);
    void ReadWhole(const TLineFormatEntry& entry, const QString& fileName);
    enum class TBoundsCheck { WhileReading, AtEnd };
    void CheckBounds(const TLineSource& source, const TAssemblyCounts& counts, TBoundsCheck when);
    void ShowLinesOfRecords(const QString& fileName);
    // The lines of a format often made on a computer are decoded from UTF-8 when the file is UTF-8.
    void DecodeText(TLineSource& source);
    void KeepDecoding(const TLineSource& source);

    int mFormatType = 0;
    int mSubtype = 0;
    TSpecialCodes mCodes;
    TAssemblySettings mSettings;
    TAssemblyCounts mCounts;
    TPercentEvent mOnProgress;
    int mLastPercent = 0;
    std::int64_t mFailedLine = 0;
    TReadNotes mNotes;
    std::int64_t mTroublesBeforeLine = 0;  // the troubles noted before the line being read
    std::int64_t mTitleTroubles = -1;      // those of the lines before the first sound row, once it came
    bool mFileHadText = false;
    std::optional<TTextEncoding> mDecodedAs;  // the encoding of a file whose lines were decoded
};

}  // namespace pelmora
