/*
 * Checks the pieces that turn positioned report items into table rows and plain text. ArrangeRow
 * sorts a row's cells across a band's width, fills the spaces between them with gap cells, and
 * reports positions in millimetres, which Shape prints as tenths. TTableRowBuilder gathers added
 * cells into rows by Y and band and hands them to a TTableDocument. FitCellText trims a text and
 * cuts it to a width, using a TTextMeasure. PlainTextOfPage lays spool records out as CR LF lines
 * of characters.
 */
#include "report/FileTable.h"
#include "report/PlainTextPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora::test {
namespace {

using namespace report;

TTableCell Cell(double x, double width, const std::string& text = "t")
{
    TTableCell cell;
    cell.X = x;
    cell.Width = width;
    cell.Text = text;
    return cell;
}

// A row as "x:width" for texts and "[x:width]" for gaps.
std::string Shape(const TTableRow& row)
{
    std::string shape;
    for (const TTableCell& cell : row) {
        const std::string part = std::to_string(static_cast<int>(cell.X * 10)) + ":" +
                                 std::to_string(static_cast<int>(cell.Width * 10));
        shape += (shape.empty() ? "" : " ") + (cell.Gap ? "[" + part + "]" : part);
    }
    return shape;
}

TEST(FileTable, ArrangesTheCellsOfARowAcrossTheBand)
{
    const struct
    {
        const char* Row;
        TTableRow Cells;
        double Width;
        const char* Shape;  // tenths of mm
    } rows[] = {
        {"cells side by side fill the band", {Cell(0, 10), Cell(10, 90)}, 100, "0:100 100:900"},
        {"room before the first cell and after the last", {Cell(5, 10)}, 100, "[0:50] 50:100 [150:850]"},
        {"room between cells", {Cell(0, 10), Cell(30, 10)}, 40, "0:100 [100:200] 300:100"},
        {"room under 1 mm widens the next cell", {Cell(0.5, 10), Cell(10.75, 29.25)}, 40, "0:105 105:295"},
        {"items in any order", {Cell(30, 10), Cell(0, 10)}, 40, "0:100 [100:200] 300:100"},
        {"an overlapping cell moves right", {Cell(0, 20), Cell(10, 10)}, 40, "0:200 200:100 [300:100]"},
        {"a row wider than the band keeps every cell", {Cell(0, 30), Cell(30, 30)}, 40, "0:300 300:300"},
        {"a negative width counts as none", {Cell(0, -5), Cell(0, 10)}, 10, "0:0 0:100"},
    };
    // Under 1 mm of room is absorbed instead of becoming a gap. In the fourth row the 0.5 mm
    // before the first cell stretches it to 0:105, and the 0.25 mm between the cells moves the
    // second cell to start at 105 with width 295. An overlapping cell is pushed right to the
    // previous cell's end, and a negative width counts as zero.
    for (const auto& row : rows)
        EXPECT_EQ(Shape(ArrangeRow(row.Cells, row.Width)), row.Shape) << row.Row;
}

// Rows end where the items' Y changes and where a band ends; the band's width reaches the rows.
class TRecordingDocument final : public TTableDocument
{
public:
    // Records band widths and rows as text, writing each gap as "_", so the whole sequence of
    // calls can be compared at once.
    void BandSelected(double width) override { Events.push_back("band " + std::to_string(static_cast<int>(width))); }
    void Row(const TTableRow& cells) override
    {
        std::string texts;
        for (const TTableCell& cell : cells)
            texts += cell.Gap ? "_" : cell.Text;
        Events.push_back("row " + texts);
    }
    void PageBreak(bool) override {}
    void Finish() override {}
    std::vector<std::string> Events;
};

// Cells a and b share Y 0 and form one row. Band width 30 leaves a trailing gap after b and after
// c. Ending a band ends its row, so d at the same Y 4 starts a new row. The row is handed over
// before "band 10" is recorded. An empty band adds no event.
TEST(FileTable, GathersItemsIntoRowsByTheirY)
{
    TRecordingDocument document;
    TTableRowBuilder rows(document);
    rows.BandSelected(30);
    rows.Add(0, Cell(0, 10, "a"));
    rows.Add(0, Cell(10, 10, "b"));
    rows.Add(4, Cell(0, 10, "c"));
    rows.EndBand();
    rows.Add(4, Cell(20, 10, "d"));  // the same Y in the next band is another row
    rows.BandSelected(10);           // ends the row before the band changes
    rows.EndBand();                  // an empty band writes nothing
    EXPECT_EQ(document.Events, (std::vector<std::string>{"band 30", "row ab_", "row c_", "row _d", "band 10"}));
}

// Every character 1 dot wide: a text fits when its length does not pass the width.
class TOneDotMeasure final : public TTextMeasure
{
public:
    // Every character counts as one dot, so a width of 6 holds six characters.
    double TextHeight(const TFontSpec&) const override { return 1; }
    double TextWidth(const TFontSpec&, std::string_view text) const override { return static_cast<double>(text.size()); }
};

// Spaces are trimmed at both ends before fitting, so "  P12  " gives "P12". A width under one
// character, or a text that is all spaces, gives an empty string.
TEST(FileTable, FitsCellTextsToTheirWidth)
{
    const struct
    {
        const char* Text;
        double Width;
        const char* Fitted;
    } rows[] = {
        {"  P12  ", 10, "P12"}, {"Muro nord", 6, "Muro n"}, {"Muro nord", 9, "Muro nord"},
        {"abc", 0.5, ""},       {"   ", 10, ""},           {"", 10, ""},
    };
    const TOneDotMeasure measure;
    for (const auto& row : rows)
        EXPECT_EQ(FitCellText(row.Text, row.Width, {}, measure), row.Fitted) << row.Text << " in " << row.Width;
}

TSpoolText Text(std::int32_t y, std::int32_t x, const std::string& text)
{
    TSpoolText record;
    record.Y = y;
    record.X = x;
    record.Text = text;
    return record;
}

// With 10 dots per character, X 40 is column 4. On Y 100, "P1" fills columns 0 and 1 and "1000.5"
// fills columns 4 to 9. "XXXXXX", added later at column 2, overwrites columns 2 to 7 and leaves
// ".5" in place. Lines and bitmaps add nothing. A negative X starts at column 0. Distinct Ys give
// consecutive lines with no blank lines for the space between them, and each line, the last
// included, ends with CR LF.
TEST(PlainTextPage, PutsTextsOnLinesByTheirPosition)
{
    const std::vector<TSpoolRecord> records = {
        Text(200, 0, "P2"),     Text(100, 0, "P1"), Text(100, 40, "1000.5"), Text(200, 40, "2000.25"),
        Text(150, 20, "metà"),  TSpoolLine{150, 0, 150, 400, 1},             Text(100, 20, "XXXXXX"),
        TSpoolBitmap{0, 0, 10, "logo"}, Text(300, -30, "left"),
    };
    // 10 dots a character; a later text writes over an earlier one.
    EXPECT_EQ(PlainTextOfPage(records, 10), "P1XXXXXX.5\r\n"
                                            "  metà\r\n"
                                            "P2  2000.25\r\n"
                                            "left\r\n");
    // A page without records gives an empty string, not a lone line end.
    EXPECT_EQ(PlainTextOfPage({}, 10), "");
}

}  // namespace
}  // namespace pelmora::test
