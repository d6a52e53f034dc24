/*
 * Prepares and commits the new text that many-cell commands write into cells, and works out
 * replacements in a cell's full value text. CellBefore captures a cell's shown and value text.
 * ChangeCell compares that against the new text with LeavesCellAsItWas, then stores it through
 * StoreCellText, EnterCellText and CommandCellText, counting each outcome. Separately,
 * SpansInValue maps the replaced spans of the shown text into the value text, and ReplacedInValue
 * and ReplaceSpans apply them there.
 */
#include "GridCellChange.h"

#include "GridMasks.h"
#include "GridSort.h"
#include "ZRGridCore.h"
#include "platform/CodePage.h"

#include <algorithm>

namespace pelmora {

namespace
{

bool IsNumberColumn(const TGridColumn& column)
{
    return column.MaskName == QLatin1String(kMaskDouble) || column.MaskName == QLatin1String(kMaskInteger);
}

// Both texts must parse, so two texts that are no number never match. "1.0" and "1" do match.
bool SameNumber(const QString& a, const QString& b)
{
    int errorA = 0;
    int errorB = 0;
    const double x = ParseNumberText(a, errorA);
    const double y = ParseNumberText(b, errorB);
    return errorA == 0 && errorB == 0 && x == y;
}

}  // namespace

std::optional<QString> CommandCellText(const QString& text, const TGridColumn& column)
{
    std::optional<QString> typed = TypedCellText(text, column.MaskName, column.MaxLength);
    // When TypedCellText gives nothing, lossless stays true but the empty optional is returned
    // anyway.
    bool lossless = true;
    if (typed)
        EncodeText(*typed, ActiveCodePage(), &lossless);
    return lossless ? typed : std::nullopt;
}

bool EnterCellText(TZRGridCore& core, int dataCol, int position, const QString& text)
{
    const std::optional<QString> typed = CommandCellText(text, core.Column(dataCol));
    // The owner is not called when the text was refused before reaching it.
    return typed && core.CommitCellText(dataCol, position, *typed);
}

TCellBefore CellBefore(const TZRGridCore& core, int dataCol, int position, const QString& shown)
{
    if (!MaskReadsValues(core.Column(dataCol).MaskName))
        return {shown, shown};
    return {shown, core.CellValueText(dataCol, position)};
}

bool LeavesCellAsItWas(const TZRGridCore& core, int dataCol, const TCellBefore& before, const QString& text)
{
    // Example: shown "1.23", value "1.2345", and text "1.23450" in a number column give the same
    // number, so nothing is stored.
    return text == before.Value || text == before.Shown ||
           (IsNumberColumn(core.Column(dataCol)) && SameNumber(before.Value, text));
}

void ChangeCell(TZRGridCore& core, int dataCol, int position, const TCellBefore& before, const QString& text,
                TCellChanges& changes)
{
    if (!LeavesCellAsItWas(core, dataCol, before, text))
        StoreCellText(core, dataCol, position, text, changes);
}

void StoreCellText(TZRGridCore& core, int dataCol, int position, const QString& text, TCellChanges& changes)
{
    if (EnterCellText(core, dataCol, position, text))
        ++changes.Changed;
    else
        ++changes.Refused;
}

QString ReplaceSpans(QString text, std::span<const TTextSpan> spans, const QString& replacement)
{
    // Replacing from the last span backwards keeps the earlier spans' starts valid when the
    // replacement has a different length.
    for (auto span = spans.rbegin(); span != spans.rend(); ++span)
        text.replace(span->Start, span->Length, replacement);
    return text;
}

std::optional<TTextSpans> SpansInValue(const QString& shown, const QString& value, std::span<const TTextSpan> spans)
{
    if (shown == value)
        return std::nullopt;
    const qsizetype shorter = std::min(shown.size(), value.size());
    qsizetype prefix = 0;
    while (prefix < shorter && shown[prefix] == value[prefix])
        ++prefix;
    // The suffix is bounded by shorter - prefix so that the common prefix and suffix never
    // overlap.
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && shown[shown.size() - 1 - suffix] == value[value.size() - 1 - suffix])
        ++suffix;
    const qsizetype shift = value.size() - shown.size();
    TTextSpans inValue;
    for (const TTextSpan& span : spans) {
        const qsizetype end = span.Start + span.Length;
        // Example: shown "1.23 m" and value "1.2345 m" give prefix 4, suffix 2 and shift 2. Span
        // {5,1} ("m") maps to {7,1}. Span {3,2} crosses the differing digits, so nothing is
        // returned.
        if (end <= prefix && end < shown.size())
            inValue.push_back(span);
        else if (span.Start >= shown.size() - suffix && span.Start > 0)
            inValue.push_back({static_cast<int>(span.Start + shift), span.Length});
        else
            return std::nullopt;
    }
    return inValue;
}

std::optional<QString> ReplacedInValue(const QString& shown, const QString& value, std::span<const TTextSpan> spans,
                                       const QString& replacement)
{
    const std::optional<TTextSpans> inValue = SpansInValue(shown, value, spans);
    if (!inValue)
        return std::nullopt;
    return ReplaceSpans(value, std::span<const TTextSpan>(inValue->data(), static_cast<std::size_t>(inValue->size())),
                        replacement);
}

}  // namespace pelmora
