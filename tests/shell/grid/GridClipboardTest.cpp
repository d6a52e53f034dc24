/*
 * Tests the tab-and-line-end clipboard text that grid rows are copied to and pasted from.
 * ComposeClipboardRows builds that text from display-ordered data rows and columns, and
 * ParseClipboardRows splits it back into fields per line. PasteClipboardText is driven through
 * TPasteHooks backed by a fake grid that records every callback. From that record the tests check
 * where rows are inserted, which fields are written, refused or dropped, and that the start and
 * end events bracket every paste, even one that throws.
 */
#include "shell/grid/GridClipboard.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace pelmora;

using TLines = std::vector<std::vector<QString>>;

// Lines as one readable text: fields joined by '|', lines by '/'.
std::string Shown(const TLines& lines)
{
    // Joining into one string lets EXPECT_EQ print a readable difference instead of nested
    // containers.
    QStringList shown;
    for (const std::vector<QString>& line : lines)
        shown.append(QStringList(line.begin(), line.end()).join(QLatin1Char('|')));
    return shown.join(QLatin1Char('/')).toStdString();
}

// The same rendering for parse results, so parsed and expected lines compare as equal strings.
std::string Shown(const std::vector<QStringList>& lines)
{
    QStringList shown;
    for (const QStringList& line : lines)
        shown.append(line.join(QLatin1Char('|')));
    return shown.join(QLatin1Char('/')).toStdString();
}

// Arguments are (column, row) but the text puts the row first: CellName(2, 4) gives "r4c2".
QString CellName(int dataCol, int dataRow)
{
    // An empty column shows that an empty cell still gets its TAB, so fields keep their places.
    return dataCol == 3 ? QString() : QStringLiteral("r%1c%2").arg(dataRow).arg(dataCol);  // column 3 is empty
}

TEST(GridClipboardTest, CopyGivesTabEndedFieldsAndCrLfLines)
{
    // Rows are emitted in the order given, not sorted, so row 4 comes out before row 2.
    const std::vector<int> rows{4, 2};  // display order
    const std::vector<int> cols{2, 3, 4};
    std::vector<int> progress;
    // The progress callback receives the running count of rows written, one call per row.
    const QString text = ComposeClipboardRows(rows, cols, CellName, [&](int n) { progress.push_back(n); });
    // Every field, the last one included, ends in a TAB, and every line ends in CR LF; the empty
    // column 3 becomes two TABs in a row.
    EXPECT_EQ(text, QStringLiteral("r4c2\t\tr4c4\t\r\nr2c2\t\tr2c4\t\r\n"));
    EXPECT_EQ(progress, (std::vector<int>{1, 2}));
    // No rows give empty text even with columns, and the progress hook may be left out.
    EXPECT_TRUE(ComposeClipboardRows({}, cols, CellName).isEmpty());
}

// The TAB after each line's last cell parses back as one trailing empty field, so a round trip
// adds exactly one field per line.
TEST(GridClipboardTest, CopiedRowsParseBackWithOneEmptyFieldAfterTheirCells)
{
    const std::vector<int> rows{1, 2, 3};
    const std::vector<int> cols{2, 3, 4};
    std::vector<QStringList> expected;
    for (const int row : rows) {
        QStringList line;
        for (const int col : cols)
            line.append(CellName(col, row));
        line.append(QString());
        expected.push_back(line);
    }
    EXPECT_EQ(Shown(ParseClipboardRows(ComposeClipboardRows(rows, cols, CellName))), Shown(expected));
}

// One parse expectation: a label for the failure message, the input text and the expected fields
// per line.
struct ParseCase
{
    const char* Name;
    QString Text;
    std::vector<QStringList> Lines;
};

// Longer than the 255 characters at which an unterminated last field is cut.
const QString kLongField(300, QLatin1Char('x'));

const ParseCase kParseCases[] = {
    {"CR LF lines", QStringLiteral("a\tb\r\nc\td\r\n"), {{"a", "b"}, {"c", "d"}}},
    {"LF lines", QStringLiteral("a\tb\nc\td\n"), {{"a", "b"}, {"c", "d"}}},
    {"CR lines", QStringLiteral("a\tb\rc\td\r"), {{"a", "b"}, {"c", "d"}}},
    {"mixed line ends", QStringLiteral("a\r\nb\nc\r"), {{"a"}, {"b"}, {"c"}}},
    {"a TAB before the line end adds an empty field", QStringLiteral("a\tb\t\r\n"), {{"a", "b", ""}}},
    {"empty fields", QStringLiteral("\t\tx\t\r\n"), {{"", "", "x", ""}}},
    {"an empty line is one empty field", QStringLiteral("a\r\n\r\nb\r\n"), {{"a"}, {""}, {"b"}}},
    {"a last line without an end", QStringLiteral("a\tb\r\nc\td"), {{"a", "b"}, {"c", "d"}}},
    {"no line end at all", QStringLiteral("a\tb\tc"), {{"a", "b", "c"}}},
    {"a TAB last ends the text", QStringLiteral("a\tb\t"), {{"a", "b"}}},
    {"empty text", QString(), {}},
    {"a long last field is cut", QStringLiteral("a\t") + kLongField, {{"a", kLongField.left(255)}}},
    {"a long field before a line end is kept", kLongField + QStringLiteral("\r\n"), {{kLongField}}},
};

// Each failure is labelled with the case name, so one failing case does not hide the others.
TEST(GridClipboardTest, ParseClipboardRows)
{
    for (const ParseCase& c : kParseCases)
        EXPECT_EQ(Shown(ParseClipboardRows(c.Text)), Shown(c.Lines)) << c.Name;
}

// A table of rows in display order; each new data row gets the next number.
struct TFakePasteGrid
{
    // Data row numbers in display order; a position p (from 1) reads Order[p - 1].
    std::vector<int> Order{1, 2, 3};
    // Only cells actually written appear here, so an absent key means the hook was never called
    // for it.
    std::map<std::pair<int, int>, std::string> Cells;  // (data row, data col) -> text
    std::vector<std::string> Log;

    TPasteHooks Hooks()
    {
        TPasteHooks hooks;
        hooks.OnStart = [this] { Log.push_back("start"); };
        hooks.OnEnd = [this] { Log.push_back("end"); };
        hooks.Progress = [this](int count) { Log.push_back("row " + std::to_string(count)); };
        // The new row takes number size + 1 and is placed so that it occupies the given position:
        // inserting at 2 into {1, 2, 3} gives row 4 and {1, 4, 2, 3}. After a removal the size
        // drops, so the next insert reuses the freed number.
        hooks.InsertRowAt = [this](int position) {
            const int dataRow = static_cast<int>(Order.size()) + 1;
            Order.insert(Order.begin() + (position - 1), dataRow);
            return dataRow;
        };
        hooks.DataRowAt = [this](int position) { return Order[static_cast<std::size_t>(position - 1)]; };
        hooks.WriteCell = [this](int dataCol, int dataRow, const QString& text) {
            if (text == QLatin1String("?"))  // what the owner refuses
                return false;
            Cells[{dataRow, dataCol}] = text.toStdString();
            return true;
        };
        // Removing a row erases its cells too, so cells of a dropped row never show up in the
        // expected map.
        hooks.RemoveRow = [this](int dataRow) {
            Log.push_back("remove " + std::to_string(dataRow));
            std::erase(Order, dataRow);
            std::erase_if(Cells, [dataRow](const auto& cell) { return cell.first.first == dataRow; });
        };
        return hooks;
    }
};

TEST(GridClipboardTest, PasteInsertsOneRowPerLineAtTheCurrentPosition)
{
    TFakePasteGrid grid;
    // Pasting at position 2 into visible columns 2 and 4; each line's fields fill those columns in
    // order.
    const TPasteTarget target{2, true, {2, 4}, 3, {}};  // column 3 hidden
    // The second line has three fields but only two visible columns, so its third field has
    // nowhere to go.
    const TPasteResult pasted = PasteClipboardText(QStringLiteral("a\tb\r\nc\td\te\n"), target, grid.Hooks());
    EXPECT_EQ(pasted.Inserted, 2);
    EXPECT_EQ(pasted.RowsDropped, 0);
    EXPECT_EQ(pasted.FieldsRefused, 1) << "e: no visible column left";
    // Both new rows go in at the current position and onward, data rows 4 and 5 at positions 2 and
    // 3.
    EXPECT_EQ(grid.Order, (std::vector<int>{1, 4, 5, 2, 3}));
    const std::map<std::pair<int, int>, std::string> expected{
        {{4, 2}, "a"}, {{4, 4}, "b"}, {{5, 2}, "c"}, {{5, 4}, "d"}};  // e: no visible column left
    EXPECT_EQ(grid.Cells, expected);
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"start", "row 1", "row 2", "end"}));
}

TEST(GridClipboardTest, PasteWithoutAppendRowWritesTheFirstLineIntoTheCurrentRow)
{
    TFakePasteGrid grid;
    // With the append flag false the first line is written over the current row (data row 2), and
    // only later lines insert new rows after it.
    const TPasteTarget target{2, false, {2, 3, 4}, 3, {}};
    EXPECT_EQ(PasteClipboardText(QStringLiteral("a\r\nb"), target, grid.Hooks()).Inserted, 1);
    EXPECT_EQ(grid.Order, (std::vector<int>{1, 2, 4, 3}));
    const std::map<std::pair<int, int>, std::string> expected{{{2, 2}, "a"}, {{4, 2}, "b"}};
    EXPECT_EQ(grid.Cells, expected);
}

TEST(GridClipboardTest, PasteOfNothingStillFiresItsEvents)
{
    TFakePasteGrid grid;
    // Empty text inserts no row and reports no progress, yet start and end still fire as a pair.
    EXPECT_EQ(PasteClipboardText(QString(), TPasteTarget{1, true, {2}, 1, {}}, grid.Hooks()).Inserted, 0);
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(grid.Order.size(), 3u);
}

TEST(GridClipboardTest, PasteEndsItsEventsWhenTheOwnerThrows)
{
    TFakePasteGrid grid;
    TPasteHooks hooks = grid.Hooks();
    // The owner's write throws on the first field; the exception reaches the caller unchanged.
    hooks.WriteCell = [](int, int, const QString&) -> bool { throw std::runtime_error("refused"); };
    EXPECT_THROW(PasteClipboardText(QStringLiteral("a\r\n"), TPasteTarget{1, true, {2}, 1, {}}, hooks),
                 std::runtime_error);
    // The end event is still logged last, so an owner that opens something on start can close it
    // on a failure too.
    EXPECT_EQ(grid.Log.back(), "end");
}

// A row that lacks a value its owner needs (here column 2) is taken away again and the next line takes
// its place; a row that lacks it because its column refused it is told apart. Each line is counted once:
// a line taken away under its reason, and in the rows kept the fields the columns refuse and the texts
// beyond the last column, but not the empty field after a copied row's last cell.
TEST(GridClipboardTest, PasteKeepsOnlyCompleteRowsAndCountsWhatItCouldNotTake)
{
    TFakePasteGrid grid;
    TPasteHooks hooks = grid.Hooks();
    // A row counts as complete only when column 2 was taken exactly once; an empty field or a
    // refused one leaves it out of the list.
    hooks.RowComplete = [](int, const std::vector<int>& taken) { return std::ranges::count(taken, 2) == 1; };
    // Columns 2 and 3 are visible, so a third field on a line lies beyond the last column.
    const TPasteTarget target{2, true, {2, 3}, 2, {}};
    const QString text = QStringLiteral("a\t1\t\r\n"  // kept
                                        "\t2\t\r\n"   // no name: dropped
                                        "?\t3\r\n"     // the name refused: dropped
                                        "b\t?\tx\r\n"  // kept; one field refused, one beyond the columns
                                        "c\t4\t\r\n");  // kept
    const TPasteResult pasted = PasteClipboardText(text, target, hooks);
    EXPECT_EQ(pasted.Inserted, 3);
    EXPECT_EQ(pasted.RowsDropped, 2);
    EXPECT_EQ(pasted.RowsRefused, 1) << "the name refused";
    EXPECT_EQ(pasted.FieldsRefused, 2) << "two in a row kept; the refused name is the row's reason";
    // One entry per pasted line, kept or dropped, in text order.
    ASSERT_EQ(pasted.Lines.size(), 5u);
    // A dropped line reports data row 0, both for the empty name and for the refused one.
    EXPECT_EQ(pasted.Lines[2].DataRow, 0) << "the line that gave no row";
    EXPECT_EQ(pasted.Lines[3].Fields,
              (std::vector<TFieldTake>{TFieldTake::Taken, TFieldTake::Refused, TFieldTake::Beyond}));
    // A row taken away was the newest: the next one added takes its number again.
    EXPECT_EQ(grid.Order, (std::vector<int>{1, 4, 5, 6, 2, 3})) << "the kept rows one after another";
    const std::map<std::pair<int, int>, std::string> expected{
        {{4, 2}, "a"}, {{4, 3}, "1"}, {{5, 2}, "b"}, {{6, 2}, "c"}, {{6, 3}, "4"}};
    EXPECT_EQ(grid.Cells, expected);
    // Each dropped line first inserts data row 5 and then removes it, so the next line is inserted
    // as row 5 again; progress counts lines, not kept rows, up to 5.
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"start", "row 1", "row 2", "remove 5", "row 3", "remove 5", "row 4",
                                                  "row 5", "end"}));
}

}  // namespace
