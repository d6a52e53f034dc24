#pragma once

// The tables of the HTML and RTF outputs: every band printed becomes rows of cells, one cell per text
// item, with gap cells where the items leave room. The component hands the items over as it prints
// them; the documents (TZRHtml, TZRRtf) write the rows.

#include "report/ReportDefinition.h"
#include "report/TextMeasure.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelmora::report {

struct TTableCell
{
    double X = 0;      // mm from the band's left edge
    double Width = 0;  // mm
    bool Gap = false;  // fills the room between texts; has no text
    std::string Text;  // 8-bit, trimmed and fitted to the width
    TFontSpec Font;
    std::uint32_t Colour = 0;               // Windows RGB value: red in the low byte
    std::array<std::uint8_t, 4> Borders{};  // right, left, top, bottom; 0 = none
    TTextAlignment Alignment = TTextAlignment::Left;
};

// The cells of a row from the band's left edge, gaps included, none overlapping.
using TTableRow = std::vector<TTableCell>;

// The document of a table output. It is written as it grows: TakeText hands over what was written
// since the last call, for the output file.
class TTableDocument
{
public:
    virtual ~TTableDocument() = default;
    // A band is selected; its rows are `width` mm wide.
    virtual void BandSelected(double width) = 0;
    virtual void Row(const TTableRow& cells) = 0;
    // A new page of the report begins; `formFeed`: the page set-up asks for page breaks in files.
    virtual void PageBreak(bool formFeed) = 0;
    // Writes the document's end.
    virtual void Finish() = 0;

    std::string TakeText() { return std::exchange(mText, std::string()); }

protected:
    std::string mText;  // written and not taken yet
};

// Gathers the text items of the bands into rows: a row ends where an item's Y differs from the one
// before, and where the band ends.
class TTableRowBuilder
{
public:
    explicit TTableRowBuilder(TTableDocument& document) : mDocument(document) {}

    void BandSelected(double width);
    void Add(double y, TTableCell cell);
    void EndBand();

private:
    void EndRow();

    TTableDocument& mDocument;
    double mWidth = 0;
    std::optional<double> mRowY;
    TTableRow mCells;
};

// The row of `cells` (in any order) across a band `width` mm wide: cells sorted by X, a cell that
// overlaps the one before moved right of it, room of 1 mm or more filled with a gap cell (narrower
// room widens the cell that follows), the rest of the band's width with a last gap cell. A row may
// reach beyond the band's width: no text is dropped.
TTableRow ArrangeRow(TTableRow cells, double width);

// `text` without its leading and trailing blanks, shortened from its end until it is no wider than
// `widthDots` (down to the empty text).
std::string FitCellText(const std::string& text, double widthDots, const TFontSpec& font, const TTextMeasure& measure);

}  // namespace pelmora::report
