#pragma once

// The layout-description files (".fmt") that may lie in the program folder and describe four families
// of recorder formats: the card layout of format type 2, the code-block table of the GSI format
// ("wild.fmt"), the subtype line of the bar formats ("mm2.fmt") and the column layout of the Zeiss
// formats. Every file is optional: without it a built-in layout applies. Fields are separated by
// commas and numbers are strict integers; a file that does not convert, or that asks for more than
// the tables hold, is refused with a TRecorderFileError naming the file, the line and the field.

#include "recorder/LineFormat.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// Word indices a layout file may give (the GSI numbering and the program's own three-digit ones).
inline constexpr int kMaxLayoutWordIndex = 999;

// The file of that name in the program folder, its case ignored (an exact match wins); empty when
// there is none or the folder is not given.
QString FindLayoutFile(const QString& programFolder, const QString& fileName);

// The fields of a layout line split at commas and trimmed: a, b, c gives exactly a, b, c; empty fields
// stay; after 99 fields the rest of the line, trimmed, is one more field.
std::vector<std::string> SplitLayoutFields(std::string_view line);

// ---- Card layout, format type 2 ----

inline constexpr int kMaxCardRecordTypes = 999;
inline constexpr int kMaxCardFields = 22;
inline constexpr int kMaxCardFieldWidth = 999;

struct TCardField
{
    int Code = 0;  // what the field holds: CardFieldWordIndex gives its data word
    int Width = 0;  // characters
};

struct TCardRecordType
{
    int Kind = 0;  // 0: records of this type are not read
    std::vector<TCardField> Fields;
};

struct TCardLayout
{
    std::vector<TCardRecordType> RecordTypes;  // element k - 1 describes record type k

    // The description of a record type, nullptr when the layout has none for it.
    const TCardRecordType* RecordType(int type) const;
};

// "psionkrn.fmt" when the subtype is not 0, "alphacrd.fmt" when it is; the built-in lines of that
// name when the file is missing or empty.
TCardLayout LoadCardLayout(const QString& programFolder, int subtype);

// The data word a card field gives, 0 for a field that is read and dropped.
int CardFieldWordIndex(int fieldCode);

// ---- Code-block table of the GSI format, "wild.fmt" ----

inline constexpr int kMaxCodeKey = 999;
inline constexpr int kMaxCodeBlockWords = 39;

struct TCodeBlockEntry
{
    std::vector<std::int16_t> WordIndices;  // the indices of the words after the code word, at most 39
    bool NewRecord = false;  // an end-of-record word goes in front of the line
    std::int16_t CodeWordIndex = 0;  // the index the code word itself receives
};

struct TCodeBlockTable
{
    TCodeBlockTable();  // key 0: 42, 43, 44, 45 after the code word; every other key empty

    // The entry of a key 0 to 999.
    const TCodeBlockEntry& Entry(int key) const { return Entries[static_cast<std::size_t>(key)]; }

    std::vector<TCodeBlockEntry> Entries;  // keys 0 to 999
    bool RepeatCode = true;  // blank code words keep the code of the previous record
    std::optional<int> Subtype;  // "$SUBTYPE=" overrides the data-format table
};

// The built-in table, changed by the lines of "wild.fmt" when the file exists. Keys of 1000 or more
// are skipped (no GSI code block reaches them); a negative key, a negative count or more than 39
// following words are refused.
TCodeBlockTable LoadCodeBlockTable(const QString& programFolder);

// ---- Bar formats, "mm2.fmt" ----

// The subtype its first line gives with "$SUBTYPE=", none without the file or the setting.
std::optional<int> LoadBarSubtype(const QString& programFolder);

// ---- Zeiss formats, types 21 to 23 ----

inline constexpr int kMaxZeissFields = 32;
inline constexpr int kMaxZeissColumn = 999;

struct TZeissField
{
    int WordIndex = 0;  // 0 or less: a column that must be blank
    int Start = 0;  // column in the address block of the line, from 1
    int Width = 0;
};

struct TZeissLayout
{
    std::vector<TZeissField> Fields;
    std::string StationMarker;  // when not empty, a 998 field holding it makes a station line
    bool FlagsGiven = false;  // the file has a third line; without it the flags keep their values
    bool AxisSwap = false;
    bool ZeissFlag2 = false;

    void ApplyFlags(TAssemblySettings& settings) const;
};

// The layout file name of a Zeiss format type and subtype ("CarlZeiss.fmt" for any other).
QString ZeissLayoutFileName(int formatType, int subtype);

// The built-in address fields, replaced by the file's first line when it has more than one field.
TZeissLayout LoadZeissLayout(const QString& programFolder, int formatType, int subtype);

}  // namespace pelmora
