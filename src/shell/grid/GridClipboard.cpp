#include "GridClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace pelmora {

namespace
{

bool IsLineEndChar(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Runs the end hook when the paste leaves, also by an exception.
class TPasteEndGuard
{
public:
    explicit TPasteEndGuard(const std::function<void()>& onEnd) : mOnEnd(onEnd) {}
    ~TPasteEndGuard()
    {
        if (mOnEnd)
            mOnEnd();
    }
    TPasteEndGuard(const TPasteEndGuard&) = delete;
    TPasteEndGuard& operator=(const TPasteEndGuard&) = delete;

private:
    const std::function<void()>& mOnEnd;
};

// The row a line goes to: a new one at the write position, or the row already there.
int RowForLine(const TPasteHooks& hooks, int position, bool insert, int& added)
{
    if (!insert)
        return hooks.DataRowAt(position);
    ++added;
    if (hooks.Progress)
        hooks.Progress(added);
    return hooks.InsertRowAt(position);
}

struct TLineOutcome
{
    std::vector<int> Taken;        // the columns whose fields were taken, not empty
    std::vector<int> RefusedCols;  // the columns that refused their fields
    int Refused = 0;               // fields the columns refused, and texts beyond the last column
};

// Writes a line's fields into the row, one column each from the left.
TLineOutcome WriteLine(const std::vector<QString>& line, int dataRow, const std::vector<int>& columns,
                       std::size_t fieldLimit, const TPasteHooks& hooks)
{
    TLineOutcome outcome;
    for (std::size_t k = 0; k < line.size(); ++k) {
        if (k >= fieldLimit)
            outcome.Refused += line[k].isEmpty() ? 0 : 1;
        else if (!hooks.WriteCell(columns[k], dataRow, line[k])) {
            ++outcome.Refused;
            outcome.RefusedCols.push_back(columns[k]);
        }
        else if (!line[k].isEmpty() && (!hooks.ShowsText || hooks.ShowsText(columns[k], dataRow)))
            outcome.Taken.push_back(columns[k]);
    }
    return outcome;
}

}  // namespace

QString ComposeClipboardRows(std::span<const int> dataRows, std::span<const int> dataCols,
                             const TClipboardCellReader& cellText, const std::function<void(int n)>& progress)
{
    QString text;
    int n = 0;
    for (const int dataRow : dataRows) {
        if (progress)
            progress(++n);
        for (const int dataCol : dataCols) {
            text += cellText(dataCol, dataRow);
            text += kClipboardFieldEnd;
        }
        text += kClipboardLineEnd;
    }
    return text;
}

std::vector<std::vector<QString>> ParseClipboardRows(QStringView text)
{
    std::vector<std::vector<QString>> lines;
    std::vector<QString> line;
    const qsizetype length = text.size();
    qsizetype start = 0;
    while (start < length) {
        qsizetype end = start;
        while (end < length && text[end] != kClipboardFieldEnd && !IsLineEndChar(text[end]))
            ++end;
        if (end == length) {  // neither a TAB nor a line end follows: the last field
            line.push_back(text.mid(start, kPasteLastFieldMax).toString());
            break;
        }
        line.push_back(text.mid(start, end - start).toString());
        start = end + 1;
        if (text[end] == kClipboardFieldEnd)
            continue;
        if (text[end] == QLatin1Char('\r') && start < length && text[start] == QLatin1Char('\n'))
            ++start;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty())  // the text ended after a field's TAB, or with a last field
        lines.push_back(std::move(line));
    return lines;
}

TPasteResult PasteClipboardText(QStringView text, const TPasteTarget& target, const TPasteHooks& hooks)
{
    if (hooks.OnStart)
        hooks.OnStart();
    const TPasteEndGuard endGuard(hooks.OnEnd);
    const std::size_t fieldLimit =
        std::min(target.Columns.size(), static_cast<std::size_t>(std::max(target.MaxFields, 0)));
    TPasteResult result;
    int lines = 0;
    int position = target.StartPosition;
    bool insert = target.InsertFirst;
    for (const std::vector<QString>& line : ParseClipboardRows(text)) {
        const bool added = insert;
        insert = true;
        const int dataRow = RowForLine(hooks, position, added, lines);
        if (dataRow <= 0) {  // no row to take the line (no append row)
            ++result.RowsDropped;
            continue;
        }
        TLineOutcome outcome = WriteLine(line, dataRow, target.Columns, fieldLimit, hooks);
        result.FieldsRefused += outcome.Refused;
        if (added && hooks.RowComplete && !hooks.RowComplete(dataRow, outcome.Taken)) {
            // Had its columns taken what they refused, would the row have been whole?
            std::vector<int>& offered = outcome.Taken;
            offered.insert(offered.end(), outcome.RefusedCols.begin(), outcome.RefusedCols.end());
            if (!outcome.RefusedCols.empty() && hooks.RowComplete(dataRow, offered))
                ++result.RowsRefused;
            hooks.RemoveRow(dataRow);
            ++result.RowsDropped;
            continue;  // the next line goes where this one was
        }
        result.Inserted += added ? 1 : 0;
        ++position;
    }
    return result;
}

QString ClipboardText()
{
    const QClipboard* clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    return clipboard ? clipboard->text() : QString();
}

void SetClipboardText(const QString& text)
{
    QClipboard* clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (clipboard && !text.isEmpty())
        clipboard->setText(text);
}

}  // namespace pelmora
