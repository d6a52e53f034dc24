/*
 * Keeps one table of record writers, filled on first use by each family's registration function,
 * and answers lookups by format type and the full list from it. The test guard puts entries into
 * the same table and hands back whatever it displaced when it goes out of scope.
 */
#include "recorder/RecordWriter.h"

#include "recorder/FormatTable.h"

namespace pelmora {
namespace {

TFormatTable<TRecordWriterEntry>& Table()
{
    // Built once, on the first call, from the registrations in this fixed order; later calls
    // return the same table.
    static TFormatTable<TRecordWriterEntry> table = [] {
        std::vector<TRecordWriterEntry> entries;
        RegisterGsiWriters(entries);
        RegisterSdrWriters(entries);
        RegisterZeissWriters(entries);
        RegisterKeywordWriters(entries);
        RegisterBarRecordWriters(entries);
        RegisterCoordinateListWriters(entries);
        RegisterOtherLineWriters(entries);
        RegisterWendakJobWriter(entries);
        return TFormatTable<TRecordWriterEntry>(std::move(entries));
    }();
    return table;
}

}  // namespace

// The message carries the refused text; callers pass width 0 when the problem is not length.
TFieldFitError::TFieldFitError(TWriteField field, std::string text, int width, TFitProblem problem)
    : std::runtime_error("field does not fit: " + text)
    , mField(field)
    , mProblem(problem)
    , mText(std::move(text))
    , mWidth(width)
{
}

const std::vector<TRecordWriterEntry>& RecordWriters()
{
    return Table().Entries();
}

const TRecordWriterEntry* FindRecordWriter(int formatType)
{
    return Table().Find(formatType);
}

// The value Put returns is kept so the destructor can hand it back to Restore for this format
// type.
TScopedRecordWriter::TScopedRecordWriter(const TRecordWriterEntry& entry)
    : mFormatType(entry.FormatType), mReplaced(Table().Put(entry))
{
}

TScopedRecordWriter::~TScopedRecordWriter()
{
    Table().Restore(mFormatType, mReplaced);
}

}  // namespace pelmora
