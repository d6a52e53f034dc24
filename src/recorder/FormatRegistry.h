#pragma once

// The table of recorder format types and the line readers that read them. Each format family (GSI,
// SDR, cards, Zeiss, keyword records, coordinate lists, ...) registers its types once, from its own
// source file; the reader frame looks types up here and knows no family by name.

#include "recorder/LineFormat.h"

#include <optional>
#include <vector>

namespace pelmora {

struct TLineFormatEntry
{
    int FormatType = 0;
    TLineFormatFactory MakeReader = nullptr;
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
