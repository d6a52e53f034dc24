#pragma once

#include "companion/SurveyRecord.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace movrel {

// The three flag words of a record.
enum class TFlagWord { Header, Station, Point };

// Where a field lives in the record, by its value type.
using TFieldMember = std::variant<std::string CSurveyRecord::*, int CSurveyRecord::*, double CSurveyRecord::*>;

// One named field: its id text, its flag word and bit, and the record member that holds it.
struct TSurveyField
{
    std::string_view Id;
    TFlagWord Word;
    int Bit;
    TFieldMember Member;

    std::uint32_t Mask() const { return std::uint32_t{1} << Bit; }
};

// All 38 named fields in the order of the field-id table: header bits, station bits, then point bits.
std::span<const TSurveyField> SurveyFields();

// The first fields of the table are exactly the tags a DC1-Z file knows.
inline constexpr std::size_t kDc1zTagCount = 33;
bool IsDc1zTag(const TSurveyField& field);

// The field with this id, or nullptr.
const TSurveyField* FindSurveyField(std::string_view id);

// The mask of the named fields' bits; all names must share one flag word.
std::uint32_t FieldMask(std::initializer_list<std::string_view> ids);

// The flag word whose fields a record of this kind fills.
TFlagWord WordOfKind(int kind);

std::uint32_t& FlagWord(CSurveyRecord& record, TFlagWord word);
std::uint32_t FlagWord(const CSurveyRecord& record, TFlagWord word);

bool HasField(const CSurveyRecord& record, const TSurveyField& field);

// How a field's text was taken.
enum class TFieldText {
    Taken,     // the field holds the value, its bit set
    Empty,     // a number field whose text is blank: the field is absent
    NoNumber,  // a number field whose text begins with no number: the field is absent
};

// Converts the text by the field's type (locale-free) and stores it with its bit set. A number field
// takes the number the text begins with; a blank text or one without a number leaves the field absent
// (its bit cleared), never 0. A text field takes any text, an empty one too.
TFieldText SetFieldFromText(CSurveyRecord& record, const TSurveyField& field, std::string_view text);

// Copies every field of one flag word, and the word itself, from one record to another.
void CopyFlagWordFields(const CSurveyRecord& from, CSurveyRecord& to, TFlagWord word);

}  // namespace movrel
