#pragma once

// What a family of recorder formats gives the writer frame to write the coordinate table: a record
// layout made for one write, which turns each point into the lines of its format, with the header
// and trailer lines of the file. The frame owns the walk over the table, the progress, the point
// counter and the saving of the file; a layout knows only its own lines. Each family registers the
// format types it writes from its own source file; the frame looks types up here and knows no family
// by name.

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// One point as the layouts write it.
struct TWritePoint
{
    std::string_view Name;  // without its trailing blanks
    std::string_view Code;  // without its trailing blanks
    double East = 0.0;
    double North = 0.0;
    double Height = 0.0;  // 0 for a point without height
    bool HasHeight = false;
    int Sequence = 0;  // 1 for the first point of the file
};

// What a layout learns when a write starts.
struct TWriteSetup
{
    int FormatType = 0;
    int Subtype = 0;
    QString FileName;       // the file being written (the SDR header names it)
    bool Framed = false;    // the SDR file goes between start-of-text and end-of-text with a checksum
    QString ProgramFolder;  // where the optional layout-description files lie, with "/"
};

// The items of a point a layout writes, to name the one that does not fit.
enum class TWriteField { Name, Code, East, North, Height, Sequence };

// Why an item does not fit.
enum class TFitProblem { TooLong, NotANumber, HoldsSeparator };

// Thrown by a layout for a point it cannot write as it is: a name, code or value longer than its
// field, a value that is not a number, a text that holds the character that separates the fields.
// The frame names the point and writes no file: a value is never written cut or split.
class TFieldFitError : public std::runtime_error
{
public:
    TFieldFitError(TWriteField field, std::string text, int width, TFitProblem problem = TFitProblem::TooLong);
    TWriteField Field() const { return mField; }
    TFitProblem Problem() const { return mProblem; }
    const std::string& Text() const { return mText; }
    int Width() const { return mWidth; }  // of the field that is too short

private:
    TWriteField mField;
    TFitProblem mProblem;
    std::string mText;
    int mWidth;
};

// The bytes of the file being made; every line ends with CR LF.
class TRecordText
{
public:
    void Line(std::string_view line)
    {
        mBytes.append(line);
        mBytes.append("\r\n");
    }
    // Bytes without a line end (the end-of-text character of a framed SDR file).
    void Raw(std::string_view bytes) { mBytes.append(bytes); }
    const std::string& Bytes() const { return mBytes; }
    void Reserve(std::size_t bytes) { mBytes.reserve(bytes); }

private:
    std::string mBytes;
};

class TRecordLayout
{
public:
    virtual ~TRecordLayout() = default;

    // True when the layout must see every point (Survey) before anything is written.
    virtual bool SurveysPoints() const { return false; }
    virtual void Survey(const TWritePoint& /*point*/) {}

    virtual void Header(TRecordText& /*text*/) {}
    // The lines of one point; throws TFieldFitError when it does not fit the layout.
    virtual void Point(const TWritePoint& point, TRecordText& text) = 0;
    virtual void Trailer(int /*pointsWritten*/, TRecordText& /*text*/) {}
};

using TRecordLayoutFactory = std::function<std::unique_ptr<TRecordLayout>(const TWriteSetup& setup)>;

// A format written whole by a writer of its own (the handheld job file): it walks the coordinate table
// itself with GetFirstPoint and GetNextPoint, saves the file through the atomic save, reports progress
// through `onProgress`, sets `pointCount` to the points written and returns false once it has told
// the user why it failed.
using TWholeFileWriter = bool (*)(const TWriteSetup& setup, int& pointCount, const std::function<void(int)>& onProgress);

// A format type and how it is written: point by point through a layout, or whole.
struct TRecordWriterEntry
{
    int FormatType = 0;
    TRecordLayoutFactory MakeLayout = nullptr;
    TWholeFileWriter WriteWhole = nullptr;
};

// The entry of a format type, or nullptr when no family writes it.
const TRecordWriterEntry* FindRecordWriter(int formatType);

// Every registered entry, in order of format type.
const std::vector<TRecordWriterEntry>& RecordWriters();

// The registration functions of the families, one per family source file.
void RegisterGsiWriters(std::vector<TRecordWriterEntry>& table);
void RegisterSdrWriters(std::vector<TRecordWriterEntry>& table);
void RegisterZeissWriters(std::vector<TRecordWriterEntry>& table);
void RegisterKeywordWriters(std::vector<TRecordWriterEntry>& table);
void RegisterBarRecordWriters(std::vector<TRecordWriterEntry>& table);
void RegisterCoordinateListWriters(std::vector<TRecordWriterEntry>& table);
void RegisterOtherLineWriters(std::vector<TRecordWriterEntry>& table);
void RegisterWendakJobWriter(std::vector<TRecordWriterEntry>& table);

// For tests: puts an entry into the table (in place of the entry of the same format type, if any)
// while the guard lives, and puts the table back as it was afterwards.
class TScopedRecordWriter
{
public:
    explicit TScopedRecordWriter(const TRecordWriterEntry& entry);
    ~TScopedRecordWriter();
    TScopedRecordWriter(const TScopedRecordWriter&) = delete;
    TScopedRecordWriter& operator=(const TScopedRecordWriter&) = delete;

private:
    int mFormatType;
    std::optional<TRecordWriterEntry> mReplaced;
};

}  // namespace pelmora
