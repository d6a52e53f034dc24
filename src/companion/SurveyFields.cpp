/*
 * Holds the table of named survey fields, each tied to a flag word, a bit and a record member,
 * plus helpers that look fields up, build bit masks and read, set or copy values through the
 * member pointers. SetFieldFromText changes a field's value and its bit together, so HasField
 * tells whether the value is present. CopyFlagWordFields moves a whole word's fields between
 * records, which CSurveyData uses to spread the job header.
 */
#include "companion/SurveyFields.h"

#include "companion/NumberText.h"

#include <array>
#include <cassert>
#include <optional>

namespace movrel {

namespace {

using R = CSurveyRecord;
constexpr auto H = TFlagWord::Header;
constexpr auto S = TFlagWord::Station;
constexpr auto P = TFlagWord::Point;

// Order matters: IsDc1zTag treats the first kDc1zTagCount entries, header through RTZ, as DC1-Z
// tags. Point bits jump from 19 to 24 after RTZ, so bits 20 to 23 have no field.
const std::array<TSurveyField, 38> kFields{{
    {"STL", H, 0, &R::STL},   {"SOP", H, 1, &R::SOP},   {"DAT", H, 2, &R::DAT},   {"SIN", H, 3, &R::SIN},
    {"STA", S, 0, &R::STA},   {"STS", S, 1, &R::STS},   {"STC", S, 2, &R::STC},   {"INH", S, 3, &R::INH},
    {"TIM", S, 4, &R::TIM},   {"TMP", S, 5, &R::TMP},   {"PRS", S, 6, &R::PRS},   {"PSM", S, 7, &R::PSM},
    {"PPM", S, 8, &R::PPM},
    {"PPT", P, 0, &R::PPT},   {"PPD", P, 1, &R::PPD},   {"PPC", P, 2, &R::PPC},   {"PPH", P, 3, &R::PPH},
    {"RTH", P, 4, &R::RTH},   {"RTV", P, 5, &R::RTV},   {"RTD", P, 6, &R::RTD},   {"HAD", P, 7, &R::HAD},
    {"RNO", P, 8, &R::RNO},   {"ELN", P, 9, &R::ELN},   {"ECR", P, 10, &R::ECR},  {"MEM", P, 11, &R::MEM},
    {"OBB", P, 12, &R::OBB},  {"OBF", P, 13, &R::OBF},  {"OBS", P, 14, &R::OBS},  {"HOR", P, 15, &R::HOR},
    {"VER", P, 16, &R::VER},  {"RTX", P, 17, &R::RTX},  {"RTY", P, 18, &R::RTY},  {"RTZ", P, 19, &R::RTZ},
    {"SP", P, 24, &R::SP},    {"BSPN", P, 25, &R::BSPN}, {"BSHA", P, 26, &R::BSHA}, {"LN", P, 27, &R::LN},
    {"TYPE", P, 28, &R::TYPE},
}};

}  // namespace

std::span<const TSurveyField> SurveyFields() { return kFields; }

// This is a linear, case-sensitive search over all entries, and the first match wins.
const TSurveyField* FindSurveyField(std::string_view id)
{
    for (const TSurveyField& field : kFields)
        if (field.Id == id)
            return &field;
    return nullptr;
}

// This works by table position, so the field must be an entry of kFields itself, as SurveyFields
// and FindSurveyField return.
bool IsDc1zTag(const TSurveyField& field) { return &field < kFields.data() + kDc1zTagCount; }

// An unknown id asserts in debug builds and adds no bit otherwise. For example, {"PPT", "RTH"}
// gives bit 0 | bit 4 = 0x11.
std::uint32_t FieldMask(std::initializer_list<std::string_view> ids)
{
    std::uint32_t mask = 0;
    for (std::string_view id : ids) {
        const TSurveyField* field = FindSurveyField(id);
        assert(field);
        if (field)
            mask |= field->Mask();
    }
    return mask;
}

// Every kind other than header or station, an unknown one too, fills the point word.
TFlagWord WordOfKind(int kind)
{
    switch (kind) {
    case kJobHeader: return TFlagWord::Header;
    case kStation: return TFlagWord::Station;
    default: return TFlagWord::Point;
    }
}

// The Point case and any out-of-range value both reach the final return, which gives PointFlags.
std::uint32_t& FlagWord(CSurveyRecord& record, TFlagWord word)
{
    switch (word) {
    case TFlagWord::Header: return record.HeaderFlags;
    case TFlagWord::Station: return record.StationFlags;
    case TFlagWord::Point: break;
    }
    return record.PointFlags;
}

std::uint32_t FlagWord(const CSurveyRecord& record, TFlagWord word)
{
    return FlagWord(const_cast<CSurveyRecord&>(record), word);
}

bool HasField(const CSurveyRecord& record, const TSurveyField& field)
{
    return (FlagWord(record, field.Word) & field.Mask()) != 0;
}

TFieldText SetFieldFromText(CSurveyRecord& record, const TSurveyField& field, std::string_view text)
{
    // A string member takes the text verbatim, so only number members can fail.
    const bool taken = std::visit(
        [&](auto member) {
            using TValue = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<TValue, std::string>) {
                record.*member = std::string(text);
                return true;
            } else {
                std::optional<TValue> value;
                if constexpr (std::is_same_v<TValue, int>)
                    value = LeadingIntIfAny(text);
                else
                    value = LeadingRealIfAny(text);
                // On failure the member is reset to zero, so no earlier value lingers behind the
                // cleared bit.
                record.*member = value.value_or(TValue{});
                return value.has_value();
            }
        },
        field.Member);
    if (taken) {
        FlagWord(record, field.Word) |= field.Mask();
        return TFieldText::Taken;
    }
    FlagWord(record, field.Word) &= ~field.Mask();
    return Trimmed(text).empty() ? TFieldText::Empty : TFieldText::NoNumber;
}

void CopyFlagWordFields(const CSurveyRecord& from, CSurveyRecord& to, TFlagWord word)
{
    for (const TSurveyField& field : kFields)
        if (field.Word == word)
            std::visit([&](auto member) { to.*member = from.*member; }, field.Member);
    // The whole word is overwritten, so bits that `to` had and `from` lacks are cleared. Members
    // are copied even where `from` has no bit.
    FlagWord(to, word) = FlagWord(from, word);
}

}  // namespace movrel
