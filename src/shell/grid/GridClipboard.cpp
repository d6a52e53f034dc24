#include "GridClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <unordered_map>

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

bool IsGiven(const QString& field)
{
    return !field.trimmed().isEmpty();
}

struct TLineOutcome
{
    std::vector<TFieldTake> Fields;
    std::vector<int> Taken;        // the columns whose fields went in and show
    std::vector<int> RefusedCols;  // the columns that refused a field given
};

// Writes a line's fields into the row, one column each from the left, and tells how each went in.
TLineOutcome WriteLine(const std::vector<QString>& line, int dataRow, const TPasteTarget& target,
                       std::size_t fieldLimit, const TPasteHooks& hooks)
{
    TLineOutcome outcome;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const QString& field = line[k];
        if (k >= fieldLimit) {
            outcome.Fields.push_back(IsGiven(field) ? TFieldTake::Beyond : TFieldTake::Blank);
            continue;
        }
        const int dataCol = target.Columns[k];
        const int maxLength = k < target.MaxLengths.size() ? target.MaxLengths[k] : 0;
        const bool cut = maxLength > 0 && field.size() > maxLength;
        const std::optional<QString> typed =
            hooks.TypedText ? hooks.TypedText(dataCol, cut ? field.left(maxLength) : field)
                            : std::optional<QString>(cut ? field.left(maxLength) : field);
        if (!IsGiven(field)) {
            if (typed)
                hooks.WriteCell(dataCol, dataRow, *typed);
            outcome.Fields.push_back(TFieldTake::Blank);
            continue;
        }
        if (!typed || !hooks.WriteCell(dataCol, dataRow, *typed)) {
            outcome.Fields.push_back(TFieldTake::Refused);
            outcome.RefusedCols.push_back(dataCol);
            continue;
        }
        const QString shown = hooks.CellText ? hooks.CellText(dataCol, dataRow) : *typed;
        if (!IsGiven(shown)) {
            outcome.Fields.push_back(TFieldTake::Refused);  // kept as nothing
            continue;
        }
        outcome.Taken.push_back(dataCol);
        const bool asWritten = !hooks.ShowsTextAsWritten || !hooks.ShowsTextAsWritten(dataCol) ||
                               shown.trimmed() == typed->trimmed();
        outcome.Fields.push_back(cut ? TFieldTake::Cut : asWritten ? TFieldTake::Taken : TFieldTake::Altered);
    }
    return outcome;
}

// The fields cut, by column, and two different fields that one cut made the same. Every field as long as
// its column or longer is noted: such a field meets the fields cut to it.
class TCutNotes
{
public:
    void Note(const TPasteTarget& target, std::size_t k, const QString& field, TFieldTake take, int lineNumber)
    {
        const int maxLength = k < target.MaxLengths.size() ? target.MaxLengths[k] : 0;
        const bool wentIn = take == TFieldTake::Taken || take == TFieldTake::Cut || take == TFieldTake::Altered;
        if (!wentIn || maxLength <= 0 || field.size() < maxLength)
            return;
        TColumnNotes& notes = Of(target.Columns[k], maxLength);
        TPasteCuts& cuts = notes.Cuts;
        if (take == TFieldTake::Cut && cuts.Count++ == 0) {
            cuts.FirstLine = lineNumber;
            cuts.FirstGiven = field;
            cuts.FirstKept = field.left(maxLength);
        }
        if (cuts.MergedLine > 0)
            return;
        const auto [entry, added] = notes.ByKeptPart.try_emplace(field.left(maxLength), field);
        if (added || entry->second == field)
            return;
        cuts.MergedLine = lineNumber;
        cuts.MergedFirst = entry->second;
        cuts.MergedSecond = field;
        notes.ByKeptPart = {};
    }

    // The columns that cut a field.
    std::vector<TPasteCuts> Cuts() const
    {
        std::vector<TPasteCuts> cuts;
        for (const TColumnNotes& notes : mColumns)
            if (notes.Cuts.Count > 0)
                cuts.push_back(notes.Cuts);
        return cuts;
    }

private:
    struct TColumnNotes
    {
        TPasteCuts Cuts;
        std::unordered_map<QString, QString> ByKeptPart;  // the first field with each kept text
    };

    TColumnNotes& Of(int dataCol, int maxLength)
    {
        for (TColumnNotes& notes : mColumns)
            if (notes.Cuts.DataCol == dataCol)
                return notes;
        mColumns.emplace_back();
        mColumns.back().Cuts.DataCol = dataCol;
        mColumns.back().Cuts.MaxLength = maxLength;
        return mColumns.back();
    }

    std::vector<TColumnNotes> mColumns;  // in the order of their first long field
};

// The fields of a line that a row holds, counted.
void CountFields(const std::vector<TFieldTake>& fields, TPasteResult& result)
{
    for (const TFieldTake take : fields) {
        result.FieldsRefused += take == TFieldTake::Refused || take == TFieldTake::Beyond ? 1 : 0;
        result.FieldsAltered += take == TFieldTake::Cut || take == TFieldTake::Altered ? 1 : 0;
    }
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
    TCutNotes cutNotes;
    int lines = 0;
    int position = target.StartPosition;
    bool insert = target.InsertFirst;
    const std::vector<std::vector<QString>> parsed = ParseClipboardRows(text);
    result.Lines.reserve(parsed.size());
    for (const std::vector<QString>& line : parsed) {
        const bool added = insert;
        insert = true;
        TPastedLine& pasted = result.Lines.emplace_back();
        const int dataRow = RowForLine(hooks, position, added, lines);
        if (dataRow <= 0) {  // no row to take the line (no append row)
            ++result.RowsDropped;
            continue;
        }
        TLineOutcome outcome = WriteLine(line, dataRow, target, fieldLimit, hooks);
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
        pasted.DataRow = dataRow;
        pasted.Fields = std::move(outcome.Fields);
        CountFields(pasted.Fields, result);
        for (std::size_t k = 0; k < pasted.Fields.size() && k < fieldLimit; ++k)
            cutNotes.Note(target, k, line[k], pasted.Fields[k], static_cast<int>(result.Lines.size()));
        result.Inserted += added ? 1 : 0;
        ++position;
    }
    result.Cuts = cutNotes.Cuts();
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
