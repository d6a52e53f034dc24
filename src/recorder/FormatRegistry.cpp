#include "recorder/FormatRegistry.h"

#include <algorithm>

namespace pelmora {
namespace {

bool ByFormatType(const TLineFormatEntry& a, const TLineFormatEntry& b)
{
    return a.FormatType < b.FormatType;
}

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
    std::sort(table.begin(), table.end(), ByFormatType);
    return table;
}

std::vector<TLineFormatEntry>& Table()
{
    static std::vector<TLineFormatEntry> table = MakeTable();
    return table;
}

std::vector<TLineFormatEntry>::iterator Position(int formatType)
{
    std::vector<TLineFormatEntry>& table = Table();
    return std::find_if(table.begin(), table.end(),
                        [formatType](const TLineFormatEntry& entry) { return entry.FormatType == formatType; });
}

}  // namespace

const std::vector<TLineFormatEntry>& LineFormats()
{
    return Table();
}

const TLineFormatEntry* FindLineFormat(int formatType)
{
    const auto position = Position(formatType);
    return position == Table().end() ? nullptr : &*position;
}

TScopedLineFormat::TScopedLineFormat(const TLineFormatEntry& entry)
    : mFormatType(entry.FormatType)
{
    std::vector<TLineFormatEntry>& table = Table();
    if (const auto position = Position(entry.FormatType); position != table.end()) {
        mReplaced = *position;
        *position = entry;
        return;
    }
    table.insert(std::upper_bound(table.begin(), table.end(), entry, ByFormatType), entry);
}

TScopedLineFormat::~TScopedLineFormat()
{
    const auto position = Position(mFormatType);
    if (position == Table().end())
        return;
    if (mReplaced)
        *position = *mReplaced;
    else
        Table().erase(position);
}

}  // namespace pelmora
