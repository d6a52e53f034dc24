#include "GridBlockChange.h"

#include "GridMasks.h"
#include "GridSort.h"
#include "ZRGridCore.h"

#include "model/ZRUtils.h"
#include "platform/CodePage.h"

#include <QLocale>

#include <optional>
#include <vector>

namespace pelmora {

namespace {

bool IsMask(const TGridColumn& column, const char* mask)
{
    return column.MaskName == QLatin1String(mask);
}

std::optional<double> ReadNumber(const QString& text)
{
    int error = 0;
    const double value = ParseNumberText(text, error);
    return error == 0 ? std::optional<double>(value) : std::nullopt;
}

// What becomes of one cell.
enum class TCellStep {
    Skip,     // the operation passes the cell by (an empty cell for an addition)
    New,      // the cell gets the new text, unless that leaves its value as it was
    Refused,  // no new value can be made of the cell
};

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
        if (Stepped() && !mAngle) {
            mStep = ReadNumber(mValue);
            mRunning = mStep.value_or(0.0);
        }
    }

    // An addition or increment needs a number to step by (an angle column's handler reads its own).
    bool ValueNotANumber() const { return Stepped() && !mAngle && !mStep; }

    // The cell's new text, made from its whole value text.
    TCellStep Change(int dataRow, QString& cell)
    {
        switch (mChange.Operation) {
        case TBlockOperation::Add: return Add(dataRow, cell);
        case TBlockOperation::Set:
            if (mValue.isEmpty() && !mChange.CheckBoxColumn)
                return TCellStep::Skip;
            cell = !mChange.CheckBoxColumn ? mValue : mValue.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
            return TCellStep::New;
        case TBlockOperation::Clear:
            cell = mChange.CheckBoxColumn ? QStringLiteral("0") : QString();
            return TCellStep::New;
        case TBlockOperation::Increment: return Increment(cell);
        case TBlockOperation::Prefix: cell = (mValue + cell).trimmed(); break;
        case TBlockOperation::Append: cell += mValue; break;
        }
        return cell.isEmpty() ? TCellStep::Skip : TCellStep::New;
    }

private:
    bool Stepped() const
    {
        return mChange.Operation == TBlockOperation::Add || mChange.Operation == TBlockOperation::Increment;
    }

    TCellStep Add(int dataRow, QString& cell)
    {
        if (cell.isEmpty())
            return TCellStep::Skip;
        if (mAngle) {
            if (mCore.Events.OnCalcCell)
                mCore.Events.OnCalcCell(mChange.DataCol, dataRow, mValue, cell);
            return cell.isEmpty() ? TCellStep::Skip : TCellStep::New;
        }
        return Shifted(cell, *mStep);
    }

    TCellStep Increment(QString& cell)
    {
        if (mAngle || cell.isEmpty())
            return TCellStep::Skip;
        TCellStep step = TCellStep::New;
        if (mNumeric)
            step = Shifted(cell, mRunning);
        else if (mRunning != 0)  // a name without a number would get a 0
            cell = FromCodePage(IncTrailingNumber(ToCodePage(cell), mRunning));
        mRunning += *mStep;
        return step;
    }

    // The number the cell holds, plus `by`; a shift by nothing leaves the cell as it was.
    static TCellStep Shifted(QString& cell, double by)
    {
        const std::optional<double> number = ReadNumber(cell);
        if (!number)
            return TCellStep::Refused;
        if (*number + by != *number)
            cell = NumberCellText(*number + by);
        return TCellStep::New;
    }

    TZRGridCore& mCore;
    const TBlockChange& mChange;
    QString mValue;
    bool mAngle = false;
    bool mNumeric = false;
    std::optional<double> mStep;
    double mRunning = 0;
};

}  // namespace

QString NumberCellText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

TBlockChangeOutcome ApplyBlockChange(TZRGridCore& core, const TBlockChange& change)
{
    TBlockChangeOutcome outcome;
    if (!core.IsColumn(change.DataCol))
        return outcome;
    TBlockChangeRun run(core, change);
    if (run.ValueNotANumber()) {
        outcome.ValueNotANumber = true;
        return outcome;
    }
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
    for (const int position : selectAgain.Positions) {
        core.SetCurrent(change.DataCol, position);
        const TCellBefore before = CellBefore(core, change.DataCol, position, core.CellText(change.DataCol, position));
        QString cell = before.Value;
        switch (run.Change(core.DataRowAt(position), cell)) {
        case TCellStep::Skip: break;
        case TCellStep::Refused: ++outcome.Cells.Refused; break;
        case TCellStep::New: ChangeCell(core, change.DataCol, position, before, cell, outcome.Cells); break;
        }
    }
    return outcome;
}

}  // namespace pelmora
