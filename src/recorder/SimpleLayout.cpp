/*
 * Turns each row of a simple layout table into a record writer. The registered factory builds a
 * TSimpleLayoutWriter, which writes the row's header, then each point through the row's function,
 * then the trailer. With FramesPointsOnly the header waits for the point whose Sequence is 1, and
 * the trailer is left out when no point was written.
 */
#include "recorder/SimpleLayout.h"

namespace pelmora {
namespace {

class TSimpleLayoutWriter final : public TRecordLayout
{
public:
    TSimpleLayoutWriter(const TSimpleLayout& row, int subtype) : mRow(row), mSubtype(subtype) {}

    void Header(TRecordText& text) override
    {
        if (!mRow.FramesPointsOnly)
            Frame(mRow.Header, text);
    }

    void Point(const TWritePoint& point, TRecordText& text) override
    {
        if (mRow.FramesPointsOnly && point.Sequence == 1)
            Frame(mRow.Header, text);
        mRow.WritePoint(point, mSubtype, text);
    }

    void Trailer(int pointsWritten, TRecordText& text) override
    {
        if (!mRow.FramesPointsOnly || pointsWritten > 0)
            Frame(mRow.Trailer, text);
    }

private:
    static void Frame(std::string_view line, TRecordText& text)
    {
        // An empty header or trailer writes no line at all, not a blank one.
        if (!line.empty())
            text.Line(line);
    }

    const TSimpleLayout& mRow;
    int mSubtype;
};

}  // namespace

void RegisterSimpleLayouts(std::span<const TSimpleLayout> rows, std::vector<TRecordWriterEntry>& table)
{
    for (const TSimpleLayout& row : rows)
        table.push_back({row.FormatType, [&row](const TWriteSetup& setup) -> std::unique_ptr<TRecordLayout> {
                             return std::make_unique<TSimpleLayoutWriter>(row, setup.Subtype);
                         }});
}

}  // namespace pelmora
