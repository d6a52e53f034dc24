#include "shell/CodesGridOwner.h"

#include <array>

namespace pelmora {

namespace
{

using R = TCodeRec;

// The code file keeps one code a line, the code before a comma: texts it could not give back are refused.
bool SetCode(R& rec, const QString& text)
{
    const std::string stored = StoredCellText(text, TName::capacity());
    if (!TCodes::IsStorableCode(stored))
        return false;
    rec.Code = stored;
    return true;
}

bool SetDescription(R& rec, const QString& text)
{
    const std::string stored = StoredCellText(text, TDescription::capacity());
    if (!TCodes::IsStorableDescription(stored))
        return false;
    rec.Description = stored;
    return true;
}

TTableColumn<R> CheckedTextColumn(TTableColumn<R> column, bool (*set)(R&, const QString&))
{
    column.SetText = set;
    return column;
}

// Data columns 2 and 3.
const std::array<TTableColumn<R>, 2> kColumns = {
    CheckedTextColumn(NeededColumn(TextColumn<R, &R::Code>(0, 15)), &SetCode),
    CheckedTextColumn(TextColumn<R, &R::Description>(1, 70), &SetDescription),
};

const TTableLayout<R> kLayout = {
    .HeadingGroup = kCodesHeadingGroup,
    .Columns = kColumns,
    .Table = []() -> TRecordList<R>* { return App().Codes; },
    .InitRecord = &InitCodeRec,
};

}  // namespace

TCodesGridOwner::TCodesGridOwner()
    : TTableGridOwner<R>(kLayout)
{
}

}  // namespace pelmora
