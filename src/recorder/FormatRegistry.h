#pragma once

// The table of recorder format types and the line readers that read them. Each format family (GSI,
// SDR, cards, Zeiss, keyword records, coordinate lists, ...) registers its types once, from its own
// source file; the reader frame looks types up here and knows no family by name.

#include "recorder/LineFormat.h"
#include "recorder/RecordAssembler.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pelmora {

class TReadNotes;

// A format read whole by a reader of its own instead of through data words: it stores its rows
// through the record sinks itself and keeps `counts` up to date as it goes, so they hold what was
// stored when it throws. Lines it cannot read whole go to `notes`. It calls `afterLine` after each
// line (the frame's progress, events and bounds).
using TWholeFileReader = void (*)(const TFormatSetup& setup, TLineSource& source, TAssemblyCounts& counts,
                                  TReadNotes& notes, const std::function<void()>& afterLine);

// A binary format read whole from its file by a reader of its own, which stores its rows through the
// record sinks and counts them in `counts`. It calls `progress` with the bytes done and the file's size.
using TBinaryFileReader = void (*)(const QString& fileName, TAssemblyCounts& counts,
                                   const std::function<void(std::int64_t done, std::int64_t size)>& progress);

// A format type and how it is read: line by line (MakeReader), whole as text (ReadWhole) or whole as
// bytes (ReadBinary).
struct TLineFormatEntry
{
    int FormatType = 0;
    TLineFormatFactory MakeReader = nullptr;
    TWholeFileReader ReadWhole = nullptr;
    TBinaryFileReader ReadBinary = nullptr;
};

// The entry of a format type, or nullptr when no family reads it.
const TLineFormatEntry* FindLineFormat(int formatType);

// Every registered entry, in order of format type.
const std::vector<TLineFormatEntry>& LineFormats();

// The registration functions of the families, one per family source file.
void RegisterGsiFormats(std::vector<TLineFormatEntry>& table);
void RegisterZeissFormats(std::vector<TLineFormatEntry>& table);
void RegisterSdrFormats(std::vector<TLineFormatEntry>& table);
void RegisterKeywordFormats(std::vector<TLineFormatEntry>& table);
void RegisterCardFormats(std::vector<TLineFormatEntry>& table);
void RegisterCoordinateListFormats(std::vector<TLineFormatEntry>& table);
void RegisterOtherLineFormatsB(std::vector<TLineFormatEntry>& table);
void RegisterOtherLineFormatsA(std::vector<TLineFormatEntry>& table);
void RegisterWendakJobFormat(std::vector<TLineFormatEntry>& table);
void RegisterSideImporters(std::vector<TLineFormatEntry>& table);

// For tests: puts an entry into the table (in place of the entry of the same format type, if any)
// while the guard lives, and puts the table back as it was afterwards.
class TScopedLineFormat
{
public:
    explicit TScopedLineFormat(const TLineFormatEntry& entry);
    ~TScopedLineFormat();
    TScopedLineFormat(const TScopedLineFormat&) = delete;
    TScopedLineFormat& operator=(const TScopedLineFormat&) = delete;

private:
    int mFormatType;
    std::optional<TLineFormatEntry> mReplaced;
};

}  // namespace pelmora
