// The GSI layout of the recorder-file writer (format type 4): one line of words per point. GSI-16
// (16-character values, lines led by "*") when a name or code is longer than 8 characters, when a
// value is larger than 99999 m, or for the subtypes that always write it: 6, and 1 and 5, the data
// formats named "GSI 16" (an instrument set to GSI-16 is to receive GSI-16 words); else GSI-8.

#include "model/SurveyRecords.h"
#include "recorder/RecordFields.h"
#include "recorder/RecordWriter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace pelmora {
namespace {

constexpr int kGsi8Width = 8;
constexpr int kGsi16Width = 16;
constexpr int kGsi16Subtypes[] = {1, 5, 6};
constexpr int kBlockDigits = 4;
constexpr double kMillimetres = 1000.0;
constexpr double kLargestGsi8Value = 99999.0;  // metres: a larger value needs more than 8 digits of mm

class TGsiLayout final : public TRecordLayout
{
public:
    explicit TGsiLayout(int subtype)
        : mWide(std::find(std::begin(kGsi16Subtypes), std::end(kGsi16Subtypes), subtype) != std::end(kGsi16Subtypes))
    {
    }

    bool SurveysPoints() const override { return true; }

    void Survey(const TWritePoint& point) override
    {
        // A value that is not a number is left to Point, which refuses it by name.
        const double largest = std::max({std::fabs(point.East), std::fabs(point.North),
                                         point.HasHeight ? std::fabs(point.Height) : 0.0});
        if (point.Name.size() > kGsi8Width || point.Code.size() > kGsi8Width || largest > kLargestGsi8Value)
            mWide = true;
    }

    void Point(const TWritePoint& point, TRecordText& text) override
    {
        const int width = mWide ? kGsi16Width : kGsi8Width;
        std::string line = mWide ? "*" : "";
        const auto word = [&line](std::string_view head, const std::string& value) {
            ((line += head) += value) += ' ';
        };
        word("11" + BlockNumber(point.Sequence, kBlockDigits) + "+", ZeroPadded(point.Name, width, TWriteField::Name));
        word("81..00", Value(point.East, width, TWriteField::East));
        word("82..00", Value(point.North, width, TWriteField::North));
        if (point.HasHeight)
            word("83..00", Value(point.Height, width, TWriteField::Height));
        if (!TrimBlanks(point.Code).empty())
            word("71....+", ZeroPadded(point.Code, width, TWriteField::Code));
        text.Line(line);
    }

private:
    static std::string Value(double value, int width, TWriteField field)
    {
        return SignedZeroPadded(value, kMillimetres, 0, width, field);
    }

    bool mWide;
};

std::unique_ptr<TRecordLayout> MakeGsiLayout(const TWriteSetup& setup)
{
    return std::make_unique<TGsiLayout>(setup.Subtype);
}

}  // namespace

void RegisterGsiWriters(std::vector<TRecordWriterEntry>& table)
{
    table.push_back({4, &MakeGsiLayout});
}

}  // namespace pelmora
