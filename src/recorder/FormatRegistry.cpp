/*
 * Builds the format table once, on first use, from each family's registration function. Lookups
 * and the test guard all share that single static table.
 */
#include "recorder/FormatRegistry.h"

#include "recorder/FormatTable.h"

namespace pelmora {
namespace {

std::vector<TLineFormatEntry> MakeTable()
{
    std::vector<TLineFormatEntry> table;
    RegisterGsiFormats(table);
    RegisterZeissFormats(table);
    RegisterSdrFormats(table);
    RegisterKeywordFormats(table);
    RegisterCardFormats(table);
    RegisterCoordinateListFormats(table);
    RegisterOtherLineFormatsB(table);
    RegisterOtherLineFormatsA(table);
    RegisterWendakJobFormat(table);
    RegisterSideImporters(table);
    return table;
}

TFormatTable<TLineFormatEntry>& Table()
{
    // A function-local static is built on the first call, and the language makes that thread-safe.
    static TFormatTable<TLineFormatEntry> table(MakeTable());
    return table;
}

}  // namespace

const std::vector<TLineFormatEntry>& LineFormats()
{
    return Table().Entries();
}

const TLineFormatEntry* FindLineFormat(int formatType)
{
    return Table().Find(formatType);
}

// The guard keeps the entry it replaced, or none, so the destructor can restore the table.
TScopedLineFormat::TScopedLineFormat(const TLineFormatEntry& entry)
    : mFormatType(entry.FormatType), mReplaced(Table().Put(entry))
{
}

TScopedLineFormat::~TScopedLineFormat()
{
    Table().Restore(mFormatType, mReplaced);
}

}  // namespace pelmora
