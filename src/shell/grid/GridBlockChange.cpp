#include "GridBlockChange.h"

#include "GridMasks.h"
#include "GridSort.h"
#include "ZRGridCore.h"

#include "model/ZRUtils.h"
#include "platform/CodePage.h"

#include <QLocale>

#include <vector>

namespace pelmora {

namespace {

bool IsMask(const TGridColumn& column, const char* mask)
{
    return column.MaskName == QLatin1String(mask);
}

bool ReadNumber(const QString& text, double& value)
{
    int error = 0;
    value = ParseNumberText(text, error);
    return error == 0;
}

// The new value of one cell after another, in display order; the increment runs on from row to row.
class TBlockChangeRun
{
public:
    TBlockChangeRun(TZRGridCore& core, const TBlockChange& change) : mCore(core), mChange(change)
    {
        const TGridColumn& column = core.Column(change.DataCol);
        mAngle = IsMask(column, kMaskAngle);
        mNumeric = IsMask(column, kMaskDouble) || IsMask(column, kMaskInteger);
        switch (change.Operation) {
        case TBlockOperation::Set:
        case TBlockOperation::Append: mValue = change.ValueText.trimmed(); break;
        case TBlockOperation::Clear: break;
        default: mValue = change.ValueText; break;
        }
        const bool stepped = change.Operation == TBlockOperation::Add || change.Operation == TBlockOperation::Increment;
        if (stepped && !mAngle) {
            int error = 0;
            mStep = ParseNumberText(mValue, error);
            mRunning = mStep;
        }
    }

    // Whether the cell gets `cell` afterwards.
    bool Change(int dataRow, QString& cell)
    {
        switch (mChange.Operation) {
        case TBlockOperation::Add: return Add(dataRow, cell);
        case TBlockOperation::Set:
            cell = !mChange.CheckBoxColumn ? mValue : mValue.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
            break;
        case TBlockOperation::Clear:
            cell = mChange.CheckBoxColumn ? QStringLiteral("0") : QString();
            return true;
        case TBlockOperation::Increment: Increment(cell); break;
        case TBlockOperation::Prefix: cell = (mValue + cell).trimmed(); break;
        case TBlockOperation::Append: cell += mValue; break;
        }
        return !cell.isEmpty();
    }

private:
    bool Add(int dataRow, QString& cell)
    {
        if (cell.isEmpty())
            return false;
        double number = 0;
        if (mAngle) {
            if (mCore.Events.OnCalcCell)
                mCore.Events.OnCalcCell(mChange.DataCol, dataRow, mValue, cell);
        } else if (ReadNumber(cell, number)) {
            cell = NumberCellText(number + mStep);
        }
        return !cell.isEmpty();
    }

    void Increment(QString& cell)
    {
        double number = 0;
        if (mAngle)
            return;
        if (mNumeric) {
            if (ReadNumber(cell, number))
                cell = NumberCellText(number + mRunning);
        } else {
            cell = FromCodePage(IncTrailingNumber(ToCodePage(cell), mRunning));
        }
        if (!cell.isEmpty())
            mRunning += mStep;
    }

    TZRGridCore& mCore;
    const TBlockChange& mChange;
    QString mValue;
    bool mAngle = false;
    bool mNumeric = false;
    double mStep = 0;
    double mRunning = 0;
};

}  // namespace

QString NumberCellText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

bool EnterCellText(TZRGridCore& core, int dataCol, int position, const QString& text)
{
    const TGridColumn& column = core.Column(dataCol);
    const std::optional<QString> typed = TypedCellText(text, column.MaskName, column.MaxLength);
    return typed && core.CommitCellText(dataCol, position, *typed);
}

int ApplyBlockChange(TZRGridCore& core, const TBlockChange& change)
{
    if (!core.IsColumn(change.DataCol))
        return 0;
    // The rows are selected again afterwards, also when the owner throws.
    struct TSelectAgain
    {
        TZRGridCore& Core;
        const std::vector<int> Positions;
        ~TSelectAgain()
        {
            for (const int position : Positions)
                Core.SetSelected(Core.DataRowAt(position), true);
        }
    } selectAgain{core, core.SelectedPositions()};
    core.DeselectAll();
    TBlockChangeRun run(core, change);
    int stored = 0;
    for (const int position : selectAgain.Positions) {
        core.SetCurrent(change.DataCol, position);
        QString cell = core.CellText(change.DataCol, position);
        if (run.Change(core.DataRowAt(position), cell) && EnterCellText(core, change.DataCol, position, cell))
            ++stored;
    }
    return stored;
}

}  // namespace pelmora
