/*
 * Names the measured values a record holds but its output line does not write. A table ties each
 * value's field id to its member and to the words a message uses. A record is checked through its
 * PointFlags masks against the written members. Each record with something left out is counted,
 * and one notice tells the count and the first record.
 */
#include "companion/MeasuredValues.h"

#include "companion/SurveyFields.h"

#include <algorithm>
#include <array>

namespace movrel {
namespace {

// The measured values a record may hold, as messages name them.
struct TMeasuredValue
{
    const char* Id;
    double CSurveyRecord::*Member;
    const char* Name;
};

using R = CSurveyRecord;
const std::array<TMeasuredValue, 8> kMeasuredValues = {{
    {"RTX", &R::RTX, "X"},
    {"RTY", &R::RTY, "Y"},
    {"RTZ", &R::RTZ, "Z"},
    {"RTH", &R::RTH, "the horizontal angle"},
    {"RTV", &R::RTV, "the vertical angle"},
    {"RTD", &R::RTD, "the slope distance"},
    {"HOR", &R::HOR, "the horizontal distance"},
    {"VER", &R::VER, "the vertical distance"},
}};

// The measured values of a record that are not written, named and joined; empty when all are.
std::string ValuesLeftOut(const CSurveyRecord& record, const TWrittenValues& written)
{
    // Built once, on the first call, in table order, so kMasks[i] belongs to kMeasuredValues[i].
    static const auto kMasks = [] {
        std::array<std::uint32_t, kMeasuredValues.size()> masks{};
        for (std::size_t i = 0; i < masks.size(); ++i)
            masks[i] = FieldMask({kMeasuredValues[i].Id});
        return masks;
    }();
    std::string names;
    for (std::size_t i = 0; i < kMeasuredValues.size(); ++i) {
        const TMeasuredValue& value = kMeasuredValues[i];
        // A value counts only when its flag is set and its member is not written. Example: flags
        // for RTH, RTV and RTX with RTH and RTV written give "X".
        if ((record.PointFlags & kMasks[i])
            && std::find(written.begin(), written.end(), value.Member) == written.end())
            names.append(names.empty() ? "" : ", ").append(value.Name);
    }
    return names;
}

}  // namespace

void CountValuesLeftOut(const CSurveyRecord& record, const std::string& name, const TWrittenValues& written,
                        TCounted& leftOut)
{
    if (const std::string names = ValuesLeftOut(record, written); !names.empty())
        leftOut.Add(name + "\" (" + names);
}

QString ValuesLeftOutNotice(const TCounted& leftOut, const char* line, const char* lines)
{
    // No records counted gives an empty notice.
    if (leftOut.Count() == 0)
        return {};
    if (leftOut.Count() == 1)
        return QStringLiteral("1 point has values that its %1 cannot write together with the others; they were left "
                              "out: \"%2).")
            .arg(QString::fromLatin1(line), Shown(leftOut.First()));
    return QStringLiteral("%1 points have values that their %2 cannot write together with the others; they were "
                          "left out. The first: \"%3).")
        .arg(QString::number(leftOut.Count()), QString::fromLatin1(lines), Shown(leftOut.First()));
}

}  // namespace movrel
