/*
 * Tests the grid's find and replace on a fixture whose core reads its cells from a fake owner's
 * records and whose finder works through a fake cell editor. Each test builds a fresh fixture,
 * sets the current cell, runs one or more actions through TGridFind with settings the fixture
 * fills in, and then checks the outcome's counts, the current cell, the editor's selection and the
 * stored records. A table drives the single-find cases. Further tests cover repeated matches in
 * one cell, hidden rows and columns, replace all through masks, read-only columns and a refusing
 * owner, and the helpers that keep a number's unshown digits.
 */
#include "shell/grid/GridFind.h"
#include "shell/grid/GridMasks.h"
#include "shell/grid/ZRGridCore.h"

#include "shell/grid/FakeCellEditor.h"
#include "shell/grid/FakeGridOwner.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using test::TFakeCellEditor;
using test::TFakeGridOwner;

// Three rows of four columns (the first the numbered row bar):
//            col 2   col 3   col 4
//   row 1    P1      ab      ABAB
//   row 2    Q2      AB C    (empty)
//   row 3    ab      CAB     P1
struct TFindFixture
{
    // Members are built in declaration order, so Owner and Core exist before Editor takes Core and
    // before Find takes both Core and Editor; reordering the fields below would hand them unbuilt
    // objects.
    TFindFixture() : Owner(3), Editor(Core), Find(Core, Editor)
    {
        // Records[r][c] holds row r + 1, column c + 1, and index 0 is the row bar column left
        // empty; for example Records[0][2] is the "ab" in row 1, column 3.
        Owner.Records = {{"", "P1", "ab", "ABAB"}, {"", "Q2", "AB C", ""}, {"", "ab", "CAB", "P1"}};
        // The core is wired to the owner before it is sized to the four columns and three rows
        // that the records fill.
        Core.SetOwner(&Owner);
        Core.SetColumnCount(4);
        Core.SetRows(3);
    }

    // Each call builds new settings from these defaults: search all, part of the field, case
    // ignored, every column, no replacement. Whatever carries from one run to the next lives in
    // Find and in the editor, not in the settings.
    TFindOutcome Run(TFindAction action, const QString& text, TFindDirection direction = TFindDirection::All,
                     TFindCompare compare = TFindCompare::PartOfField, bool matchCase = false,
                     bool currentColumnOnly = false, const QString& replacement = {})
    {
        TGridFindSettings settings;
        settings.Direction = direction;
        settings.Compare = compare;
        settings.MatchCase = matchCase;
        settings.CurrentColumnOnly = currentColumnOnly;
        settings.FindText = text;
        settings.ReplaceText = replacement;
        return Find.Run(action, settings);
    }

    TFakeGridOwner Owner;
    TZRGridCore Core;
    TFakeCellEditor Editor;
    TGridFind Find;
};

struct TFindCase
{
    const char* Name;
    TFindAction Action;
    TFindDirection Direction;
    TFindCompare Compare;
    bool MatchCase;
    bool CurrentColumnOnly;
    const char* Text;
    int StartCol, StartPos;  // the current cell before
    int FoundCol, FoundPos;  // 0: nothing found, the current cell stays
    // The index of the match inside the cell's text; the test expects the selection's length to be
    // the length of Text.
    int SelectionStart;
};

using enum TFindAction;
using enum TFindDirection;
using enum TFindCompare;

// Positions are rows. Example: "a match inside the text" starts on Q2 in row 2, column 2, and
// moves to "AB C" in column 3, where the c stands at index 3. Example: "up goes left in the
// current row first" starts on P1 in row 3, column 4, and finds "CAB" in column 3 of the same row,
// with "ab" at index 1.
const TFindCase kFindCases[] = {
    {"find first starts at the first row whatever the current cell", FindFirst, All, PartOfField, false, false, "ab", 3, 3, 3, 1, 0},
    {"find first with match case skips the lower-case cell", FindFirst, All, PartOfField, true, false, "AB", 2, 1, 4, 1, 0},
    {"find next goes on with the next column", FindNext, Down, PartOfField, false, false, "ab", 3, 1, 4, 1, 0},
    {"after the last column the next row starts at the first", FindNext, All, PartOfField, false, false, "Q", 4, 1, 2, 2, 0},
    {"a match inside the text selects it where it stands", FindNext, All, PartOfField, false, false, "c", 2, 2, 3, 2, 3},
    {"up searches the row above from its last column", FindNext, Up, PartOfField, false, false, "ab", 2, 3, 3, 2, 0},
    {"up goes left in the current row first", FindNext, Up, PartOfField, false, false, "ab", 4, 3, 3, 3, 1},
    {"up with the current column only", FindNext, Up, PartOfField, false, true, "AB", 4, 3, 4, 1, 0},
    {"down with the current column only", FindNext, Down, PartOfField, false, true, "ab", 2, 1, 2, 3, 0},
    {"the current column only from the last row finds nothing", FindNext, Down, PartOfField, false, true, "P1", 4, 3, 0, 0, 0},
    {"no wrap past the last row", FindNext, All, PartOfField, false, false, "P1", 4, 3, 0, 0, 0},
    {"no wrap past the first row", FindNext, Up, PartOfField, false, false, "ABAB", 2, 1, 0, 0, 0},
    {"whole field needs the whole text", FindFirst, All, WholeField, false, false, "AB", 2, 1, 3, 1, 0},
    {"whole field with a blank inside", FindFirst, All, WholeField, false, false, "ab c", 2, 1, 3, 2, 0},
    {"start of field", FindFirst, All, StartOfField, false, false, "C", 2, 1, 3, 3, 0},
    {"an empty text finds an empty cell in whole field mode", FindFirst, All, WholeField, false, false, "", 2, 1, 4, 2, 0},
    {"an empty text finds nothing in part mode", FindFirst, All, PartOfField, false, false, "", 2, 1, 0, 0, 0},
    {"an empty text finds nothing in start mode", FindFirst, All, StartOfField, false, false, "", 2, 1, 0, 0, 0},
    {"a text in no cell", FindFirst, All, PartOfField, false, false, "zz", 3, 2, 0, 0, 0},
};

TEST(GridFindTest, FindCases)
{
    // Every case gets a fresh fixture, so the finder and editor state of one case cannot leak into
    // the next.
    for (const TFindCase& c : kFindCases) {
        TFindFixture f;
        f.Core.SetCurrent(c.StartCol, c.StartPos);
        const TFindOutcome outcome =
            f.Run(c.Action, QString::fromUtf8(c.Text), c.Direction, c.Compare, c.MatchCase, c.CurrentColumnOnly);
        // When nothing is found, the current cell must stay where the case put it.
        if (c.FoundCol == 0) {
            EXPECT_EQ(outcome.Found, 0) << c.Name;
            EXPECT_EQ(f.Core.CurrentCol(), c.StartCol) << c.Name;
            EXPECT_EQ(f.Core.CurrentPosition(), c.StartPos) << c.Name;
            continue;
        }
        EXPECT_EQ(outcome.Found, 1) << c.Name;
        EXPECT_EQ(f.Core.CurrentCol(), c.FoundCol) << c.Name;
        EXPECT_EQ(f.Core.CurrentPosition(), c.FoundPos) << c.Name;
        // A found match leaves the editor open on its cell. Strlen gives the selection length
        // because every search text here is plain ASCII.
        EXPECT_TRUE(f.Editor.IsOpen()) << c.Name;
        EXPECT_EQ(f.Editor.SelectionStart, c.SelectionStart) << c.Name;
        EXPECT_EQ(f.Editor.SelectionLength, static_cast<int>(std::strlen(c.Text))) << c.Name;
    }
}

// "ABAB" in column 4 holds two matches of "ab". The first run selects the first of them and leaves
// a match position pending. The second run stays in the same cell and selects index 2, which
// clears that position. Only the third run moves on to "AB C" in row 2.
TEST(GridFindTest, RepeatedMatchesInOneCellAreSelectedInTurn)
{
    TFindFixture f;
    f.Core.SetCurrent(3, 1);
    ASSERT_EQ(f.Run(FindNext, "ab").Found, 1);
    EXPECT_EQ(f.Core.CurrentCol(), 4);
    EXPECT_EQ(f.Editor.SelectionStart, 0) << "the first AB of ABAB";
    EXPECT_EQ(f.Find.MatchPosition(), 3) << "a second match is pending";
    ASSERT_EQ(f.Run(FindNext, "ab").Found, 1);
    EXPECT_EQ(f.Core.CurrentCol(), 4);
    EXPECT_EQ(f.Editor.SelectionStart, 2) << "the second AB of the same cell";
    EXPECT_EQ(f.Find.MatchPosition(), 0);
    ASSERT_EQ(f.Run(FindNext, "ab").Found, 1);
    EXPECT_EQ(f.Core.CurrentCol(), 3) << "moves on to AB C";
    EXPECT_EQ(f.Core.CurrentPosition(), 2);
}

// With column 3 hidden, the first find skips row 1's "ab" and reaches "ABAB", and the next find
// takes its second AB. The only "ab" left outside column 3 is in row 3, column 2, and row 3 is
// hidden, so the third find finds nothing.
TEST(GridFindTest, HiddenRowsAndColumnsAreNotSearched)
{
    TFindFixture f;
    f.Core.Column(3).Visible = false;
    f.Core.SetRowVisible(3, false);
    f.Core.SetCurrent(2, 1);
    EXPECT_EQ(f.Run(FindFirst, "ab").Found, 1);
    EXPECT_EQ(f.Core.CurrentCol(), 4) << "column 3 is hidden";
    EXPECT_EQ(f.Core.CurrentPosition(), 1);
    EXPECT_EQ(f.Run(FindNext, "ab").Found, 1);
    EXPECT_EQ(f.Run(FindNext, "ab").Found, 0) << "row 3 is hidden";
}

struct TReplaceCase
{
    const char* Name;
    bool MatchCase;
    bool ReadOnlyCol3;
    bool OwnerRefuses;
    // When the name is given it is set on column 4 before the run.
    const char* MaskCol4;  // nullptr: none
    int Found;
    int Replaced;      // cells stored
    int Refused;       // cells
    int LastCol;       // of the last match, in row 3
    QStringList Col3;  // afterwards, rows 1 to 3
    QStringList Col4;
};

// Replace all stores each changed cell at once, through the column's mask and the owner as typing does,
// and counts the cells they refuse; no editor is left open, and the last cell met becomes current.
TEST(GridFindTest, ReplaceAllCounts)
{
    // Case-insensitive "ab" matches six times in five cells: row 1 has "ab" and "ABAB", row 2 has
    // "AB C", and row 3 has "ab" and "CAB"; the last of these, in row 3, column 3, becomes
    // current. With the read-only column 3 only "ABAB" and row 3's "ab" are stored. The integer
    // mask refuses "XX", so column 4 is the one refused cell.
    const TReplaceCase cases[] = {
        {"every match without case", false, false, false, nullptr, 6, 5, 0, 3, {"X", "X C", "CX"}, {"XX", "", "P1"}},
        {"with match case only the lower-case ones", true, false, false, nullptr, 2, 2, 0, 2, {"X", "AB C", "CAB"},
         {"ABAB", "", "P1"}},
        {"a read-only column is found but kept", false, true, false, nullptr, 6, 2, 0, 3, {"ab", "AB C", "CAB"},
         {"XX", "", "P1"}},
        {"the owner refuses: the cells keep their values", false, false, true, nullptr, 6, 0, 5, 3,
         {"ab", "AB C", "CAB"}, {"ABAB", "", "P1"}},
        {"a number column's mask refuses the letters", false, false, false, kMaskInteger, 6, 4, 1, 3,
         {"X", "X C", "CX"}, {"ABAB", "", "P1"}},
    };
    for (const TReplaceCase& c : cases) {
        TFindFixture f;
        f.Core.Column(3).ReadOnly = c.ReadOnlyCol3;
        if (c.MaskCol4)
            f.Core.Column(4).MaskName = QString::fromLatin1(c.MaskCol4);
        f.Owner.CancelEdits = c.OwnerRefuses;
        f.Core.SetCurrent(2, 1);
        // Every case starts in row 1, column 2, and replaces "ab" with "X" over the whole grid.
        const TFindOutcome outcome = f.Run(ReplaceAll, "ab", All, PartOfField, c.MatchCase, false, "X");
        EXPECT_FALSE(f.Editor.IsOpen()) << c.Name;
        EXPECT_EQ(outcome.Found, c.Found) << c.Name;
        EXPECT_EQ(outcome.Replaced, c.Replaced) << c.Name;
        EXPECT_EQ(outcome.Refused, c.Refused) << c.Name;
        EXPECT_EQ(f.Owner.Records[0][2] + "/" + f.Owner.Records[1][2] + "/" + f.Owner.Records[2][2], c.Col3.join("/"))
            << c.Name;
        EXPECT_EQ(f.Owner.Records[0][3] + "/" + f.Owner.Records[1][3] + "/" + f.Owner.Records[2][3], c.Col4.join("/"))
            << c.Name;
        EXPECT_EQ(f.Core.CurrentCol(), c.LastCol) << c.Name;
        // Row 3 holds the last match in every case.
        EXPECT_EQ(f.Core.CurrentPosition(), 3) << c.Name;
        EXPECT_EQ(f.Find.MatchPosition(), 0) << c.Name;
    }
}

// "ZZ" is the only cell with a Z. Replace all runs while the editor is open on the first Z and
// turns "ZZ" into "XZXZ": each of the two original Zs is replaced once, and the Zs the replacement
// brings are not searched again.
TEST(GridFindTest, ReplacementTextIsNotReplacedAgain)
{
    TFindFixture f;
    f.Owner.Records[0][1] = "ZZ";
    f.Core.SetCurrent(2, 1);
    ASSERT_EQ(f.Run(FindFirst, "Z").Found, 1);
    EXPECT_EQ(f.Editor.SelectionStart, 0) << "the first Z";
    const TFindOutcome outcome = f.Run(ReplaceAll, "Z", All, PartOfField, false, false, "XZ");
    EXPECT_FALSE(f.Editor.IsOpen()) << "the editor's text went to the owner replaced";
    EXPECT_EQ(f.Owner.Records[0][1], "XZXZ");
    EXPECT_EQ(outcome.Found, 2);
    EXPECT_EQ(outcome.Replaced, 1) << "one cell";
}

// Going down from the match a find selected, the editor's match is replaced first and then those after
// it, each once; the match selected counts among those found.
TEST(GridFindTest, ReplaceAllDownBeginsWithTheSelectedMatch)
{
    TFindFixture f;
    f.Owner.Records[0][1] = "ZZ";
    f.Core.SetCurrent(2, 1);
    // Going down from a cell starts after that cell, so the Zs in the current cell are not met.
    ASSERT_EQ(f.Run(FindNext, "Z", Down).Found, 0) << "from the current cell on: nothing after it";
    ASSERT_EQ(f.Run(FindFirst, "Z").Found, 1);
    const TFindOutcome outcome = f.Run(ReplaceAll, "Z", Down, PartOfField, false, false, "XZ");
    EXPECT_EQ(f.Owner.Records[0][1], "XZXZ");
    EXPECT_EQ(outcome.Found, 2);
    EXPECT_EQ(outcome.Replaced, 1);
}

// The first find opens the editor on "ab" in row 1, column 3. Replace changes the selected text
// and finds the next match in "ABAB". The second Replace turns its first AB into "yz" and selects
// the AB that follows it in the same editor.
TEST(GridFindTest, ReplaceChangesTheSelectedMatchAndFindsTheNext)
{
    TFindFixture f;
    f.Core.SetCurrent(2, 1);
    ASSERT_EQ(f.Run(FindNext, "ab").Found, 1);  // "ab" in column 3
    TFindOutcome outcome = f.Run(Replace, "ab", All, PartOfField, false, false, "yz");
    EXPECT_EQ(outcome.Replaced, 1);
    EXPECT_EQ(outcome.Found, 1);
    EXPECT_EQ(f.Core.CurrentCol(), 4) << "on to the next match";
    EXPECT_EQ(f.Owner.Records[0][2], "yz") << "stored when the editor moved on";
    outcome = f.Run(Replace, "ab", All, PartOfField, false, false, "yz");
    EXPECT_EQ(outcome.Replaced, 1);
    EXPECT_EQ(f.Core.CurrentCol(), 4) << "the second AB of the same cell is next";
    EXPECT_EQ(f.Editor.Text(), "yzAB");
    EXPECT_EQ(f.Editor.SelectedText, "AB");
}

// No find has run, so no editor is open. The current cell's "ab" still counts as found, but
// nothing is stored.
TEST(GridFindTest, ReplaceWithoutAnOpenEditorChangesNothing)
{
    TFindFixture f;
    f.Core.SetCurrent(3, 1);
    const TFindOutcome outcome = f.Run(Replace, "ab", All, PartOfField, false, false, "X");
    EXPECT_EQ(outcome.Replaced, 0) << "the current cell matches but no editor is open";
    EXPECT_EQ(outcome.Found, 1);
    EXPECT_EQ(f.Owner.Records[0][2], "ab");
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// A replacement in a cell's shown text is made in its whole value text where the two agree, so that the
// digits the cell rounds away stay; one that reaches the rounded last digit is made in the shown text.
TEST(GridFindTest, ReplacementsInANumberKeepTheDigitsTheCellDoesNotShow)
{
    // Each span is a start and a length in the shown text. Example: in "a rounded-up digit
    // differs", span {4, 2} covers "12", which the shown 200.124 and the value 200.1236 share, so
    // "99" goes into the value and gives 200.9936. Span {5, 2} covers the shown 4, which differs
    // from the value's 3, so the shown text is used instead.
    const struct
    {
        const char* Name;
        const char* Shown;
        const char* Value;
        std::vector<TTextSpan> Spans;
        const char* Replacement;
        const char* Expected;  // nullptr: the shown text replaced
    } cases[] = {
        {"the integer digits", "200.123", "200.1234", {{0, 3}}, "300", "300.1234"},
        {"the text is its value", "P1", "P1", {{0, 1}}, "Q", nullptr},
        {"a span that ends on the last shown digit", "200.123", "200.1234", {{4, 3}}, "456", nullptr},
        {"the whole field", "200.123", "200.1234", {{0, 7}}, "7", nullptr},
        {"a rounded-up digit differs", "200.124", "200.1236", {{4, 2}}, "99", "200.9936"},
        {"a span over the rounded digit", "200.124", "200.1236", {{5, 2}}, "99", nullptr},
        {"the unit after the number", "40.967c", "40.9665529398c", {{6, 1}}, "g", "40.9665529398g"},
        {"two spans in the digits shown alike", "100.123", "100.12345", {{0, 1}, {2, 1}}, "9", "909.12345"},
    };
    for (const auto& c : cases) {
        const std::optional<QString> inValue = ReplacedInValue(QString::fromLatin1(c.Shown), QString::fromLatin1(c.Value),
                                                               c.Spans, QString::fromLatin1(c.Replacement));
        // A null result means the caller replaces in the shown text; value_or turns an unexpected
        // null into a readable placeholder in the failure message.
        if (c.Expected)
            EXPECT_EQ(inValue.value_or(QStringLiteral("<shown>")), QString::fromLatin1(c.Expected)) << c.Name;
        else
            EXPECT_FALSE(inValue.has_value()) << c.Name << ": " << inValue->toStdString();
    }
    // Both spans are replaced in one pass, so "ABAB" becomes "xx" and no span's offset is shifted
    // by the replacement before it.
    EXPECT_EQ(ReplaceSpans(QStringLiteral("ABAB"), std::vector<TTextSpan>{{0, 2}, {2, 2}}, QStringLiteral("x")), "xx");
}

}  // namespace
}  // namespace pelmora
