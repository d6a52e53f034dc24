/*
 * Reads a table's heading list once, when the owner is built, and hands out single entries with
 * trailing blanks cut; an entry outside the list, such as -1, gives empty text.
 */
#include "shell/TableGridOwner.h"

#include "model/FormTranslation.h"

namespace pelmora {

TTableGridOwnerBase::TTableGridOwnerBase(int headingGroup)
{
    std::int32_t count = 0;
    ReadOvxTExt(headingGroup, count, mHeadings);
}

QString TTableGridOwnerBase::HeadingEntry(int entry) const
{
    if (entry < 0 || entry >= static_cast<int>(mHeadings.size()))
        return {};
    return RecordCellText(mHeadings[static_cast<std::size_t>(entry)], TTextTrim::Trailing);
}

}  // namespace pelmora
