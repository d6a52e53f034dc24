// The SDR layout of the writer (format type 7): a header naming the job, then one "08KI" record per
// point. Even subtypes write SDR2x fields (names of 4 digits, values in 10 characters), odd ones SDR33
// and SC fields (16 characters); an even subtype becomes the next odd one when a name or a value does
// not fit SDR2x, as GSI moves to GSI-16: grid coordinates of seven digits before the point need more
// than 10 characters, and refusing the file for them would leave the surveyor no way to write it.
// Framed files, for the upload, go between start-of-text and end-of-text with a checksum.

#include "model/SurveyRecords.h"
#include "platform/CodePage.h"
#include "recorder/RecordFields.h"
#include "recorder/RecordWriter.h"
#include "recorder/RegFile.h"

#include <QFileInfo>

#include <string>
#include <utility>

namespace pelmora {
namespace {

constexpr int kScSubtype = 5;
constexpr int kLastFramedSubtype = 3;
constexpr int kNarrowNameWidth = 4;
constexpr int kNarrowValueWidth = 10;
constexpr int kWideValueWidth = 16;
constexpr int kValueDecimals = 4;
constexpr int kJobNameWidth = 16;
constexpr char kStartOfText = '\x02';
constexpr char kEndOfText = '\x03';

bool AllDigits(std::string_view text)
{
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool FitsNarrow(const TWritePoint& point)
{
    if (!AllDigits(point.Name) || point.Name.size() > kNarrowNameWidth)
        return false;
    const std::pair<double, TWriteField> values[] = {
        {point.East, TWriteField::East}, {point.North, TWriteField::North}, {point.Height, TWriteField::Height}};
    for (const auto& [value, field] : values)
        if (FixedText(value, kValueDecimals, field).size() > static_cast<std::size_t>(kNarrowValueWidth))
            return false;
    return true;
}

class TSdrLayout final : public TRecordLayout
{
public:
    explicit TSdrLayout(const TWriteSetup& setup)
        : mSubtype(setup.Subtype), mFramed(setup.Framed)
        , mJobName(ToCodePage(QFileInfo(setup.FileName).fileName()))
    {
    }

    bool SurveysPoints() const override { return true; }

    void Survey(const TWritePoint& point) override
    {
        if (mSubtype % 2 == 0 && !FitsNarrow(point))
            ++mSubtype;
    }

    void Header(TRecordText& text) override
    {
        if (Framed())
            text.Line(std::string(1, kStartOfText));
        if (mSubtype > kLastFramedSubtype)
            text.Line("00NMSC V10              00-000-00 00:00 211121");
        else if (Wide())
            text.Line("00NMSDR33 V04-04.02     00-000-00 00:00 211121");
        else
            text.Line("00NMSDR2x V01-000       00-000-00 00:00 211121");
        const std::string job(TrimBlanks(Padded(mJobName)));
        text.Line("10NM" + Padded(job) + (Wide() ? "121111" : ""));
    }

    void Point(const TWritePoint& point, TRecordText& text) override
    {
        const int width = Wide() ? kWideValueWidth : kNarrowValueWidth;
        std::string line = mSubtype == kScSubtype ? "69KI" : "08KI";
        line += Wide() ? RightIn(point.Name, 16, TWriteField::Name)
                       : ZeroPadded(point.Name, kNarrowNameWidth, TWriteField::Name);
        line += LeftIn(FixedText(point.East, kValueDecimals, TWriteField::East), width, TWriteField::East);
        line += LeftIn(FixedText(point.North, kValueDecimals, TWriteField::North), width, TWriteField::North);
        line += LeftIn(FixedText(point.Height, kValueDecimals, TWriteField::Height), width, TWriteField::Height);
        line += LeftIn(point.Code, 16, TWriteField::Code);
        if (mSubtype == kScSubtype)
            line += "11";
        TzrRegFile::AddChecksum(mChecksum, line);
        text.Line(line);
    }

    void Trailer(int, TRecordText& text) override
    {
        if (Framed())
            text.Line(kEndOfText + ZeroPadded(std::to_string(mChecksum), 5, TWriteField::Sequence));
    }

private:
    bool Wide() const { return mSubtype % 2 != 0; }
    bool Framed() const { return mFramed && mSubtype <= kLastFramedSubtype; }

    // The job name field: cut or padded with blanks to 16 characters.
    static std::string Padded(std::string_view name)
    {
        std::string field(name.substr(0, kJobNameWidth));
        field.resize(kJobNameWidth, ' ');
        return field;
    }

    int mSubtype;
    bool mFramed;
    std::string mJobName;
    int mChecksum = 0;
};

}  // namespace

void RegisterSdrWriters(std::vector<TRecordWriterEntry>& table)
{
    table.push_back({7, [](const TWriteSetup& setup) -> std::unique_ptr<TRecordLayout> {
                         return std::make_unique<TSdrLayout>(setup);
                     }});
}

}  // namespace pelmora
