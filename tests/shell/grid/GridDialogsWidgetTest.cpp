/*
 * Widget tests that open the find and replace, block change and filter dialogs over a shown,
 * translated TZRGrid backed by a fake owner, and drive them with simulated clicks and typing.
 * After each action they check three things: the owner's records as the stored result, the grid's
 * model and current cell as what is shown, and the notices collected by a recording notifier as
 * what the user is told. The fixture loads the Italian message files, installs them and builds the
 * grid before any dialog is created. Every dialog must go through Open, so it is translated by the
 * grid's hook before it is shown. Some tests also check what a reopened dialog remembers, the
 * filter marks on the headers, and a navigator attached to the same grid.
 */
#include "shell/grid/GridDialogs.h"
#include "shell/grid/GridMasks.h"
#include "shell/grid/ZRChGrid.h"
#include "shell/grid/ZRFilter.h"
#include "shell/grid/ZRFind.h"
#include "shell/grid/ZRGrid.h"
#include "shell/grid/ZRNavigator.h"

#include "model/FormTranslation.h"
#include "ovscompile/MessageSource.h"
#include "shell/grid/FakeGridOwner.h"
#include "support/RecordingNotifier.h"
#include "support/TestMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace pelmora {
namespace {

using test::TFakeGridOwner;

// The dialogs' texts and the grid's own (menu, status texts, messages).
std::vector<ovs::TMessageEntry> DialogMessages()
{
    // Both message files are read into one list; any read error fails the test but still returns
    // the entries read so far.
    std::vector<ovs::TMessageEntry> entries;
    QStringList errors;
    for (const char* file : {"/1031-grid-dialogs.txt", "/2181-grid.txt"})
        ovs::ReadMessageSourceFile(QStringLiteral(PELMORA_MESSAGES_DIR) + QLatin1String(file), entries, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    return entries;
}

// As a base class this is constructed before any member of the fixture, so the application exists
// before the grid widget is created.
struct TApplicationFirst
{
    TApplicationFirst() { test::EnsureTestApplication(); }
};

// A shown, translated grid over the fake owner: names in column 2, codes in column 3, numbers in 4.
//            Nome    Codice  Quota
//   row 1    P1      ab      ABAB
//   row 2    Q2      AB C    1
//   row 3    ab      CAB     2
struct TDialogFixture : TApplicationFirst
{
    // Records[r - 1][c - 1] holds data column c of row r; the first field stays empty because only
    // columns 2 to 4 get headings.
    TDialogFixture() : Messages(DialogMessages())
    {
        Owner.Records = {{"", "P1", "ab", "ABAB"}, {"", "Q2", "AB C", "1"}, {"", "ab", "CAB", "2"}};
        Grid.SetOwner(&Owner);
        Grid.SetColumnCount(4);
        Grid.SetColumnHeading(2, QStringLiteral("Nome"));
        Grid.SetColumnHeading(3, QStringLiteral("Codice"));
        Grid.SetColumnHeading(4, QStringLiteral("Quota"));
        Grid.SetRows(3);
        Grid.SetTranslators(&ChangeWord, &ReadTextGroup);
        Grid.resize(400, 200);
        // Showing the grid and processing events gives it real geometry, which the visual-rect and
        // editor checks depend on.
        Grid.show();
        QApplication::processEvents();
    }

    // The dialog translated as the grid hands it over, and shown without blocking.
    template <typename TDialog>
    void Open(TDialog& dialog)
    {
        // The hook is applied to the dialog before show, so the dialog's first appearance already
        // carries the translated texts and item lists.
        QWidget* form = &dialog;
        Grid.TranslateHook()(form);
        dialog.show();
        QApplication::processEvents();
    }

    // Looks a child up by object name and reports a missing one with that name in the failure
    // message.
    template <typename TWidget>
    static TWidget* Child(QWidget& dialog, const char* name)
    {
        auto* child = dialog.findChild<TWidget*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // The find dialog's choices over the whole grid, the find text typed.
    static void SetFindChoices(QWidget& find, TFindDirection direction, bool matchCase, const char* findText)
    {
        // The combo index is taken straight from the enum value, so the enums' order must match
        // the order of the combo items.
        Child<QComboBox>(find, "cbFind")->setCurrentIndex(static_cast<int>(direction));
        Child<QComboBox>(find, "cbCompare")->setCurrentIndex(static_cast<int>(TFindCompare::PartOfField));
        Child<QCheckBox>(find, "cbMaiuscole")->setChecked(matchCase);
        // Unchecking the current-field box makes the search cover every column, not only the
        // current one.
        Child<QCheckBox>(find, "cbCurrField")->setChecked(false);
        Type(find, "edtFind", findText);
    }

    static void Click(QWidget& dialog, const char* button)
    {
        QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Clearing first makes the typed text replace the old contents; typing key by key emits the
    // same signals a user's typing would.
    static void Type(QWidget& dialog, const char* edit, const QString& text)
    {
        auto* line = Child<QLineEdit>(dialog, edit);
        line->clear();
        QTest::keyClicks(line, text);
    }

    // Reads the selection of the line editor open on the current cell, which is where a find shows
    // its match; the marker text tells the case of no open editor.
    QString EditorSelection() const
    {
        auto* editor = qobject_cast<QLineEdit*>(Grid.indexWidget(Grid.currentIndex()));
        return editor ? editor->selectedText() : QStringLiteral("<no editor>");
    }

    // The members are constructed in this order and destroyed in reverse, so the grid is destroyed
    // before the owner it was given.
    test::TInstalledMessages Messages;
    test::TRecordingNotifier Notices;
    TFakeGridOwner Owner;
    TZRGrid Grid;
};

TEST(GridDialogsWidgetTest, DialogsAreTranslatedFromTheirGroups)
{
    TDialogFixture f;
    TfrmFind2 find(f.Grid, &f.Grid);
    f.Open(find);
    EXPECT_EQ(find.windowTitle(), "Trova");
    EXPECT_EQ(f.Child<QPushButton>(find, "btnFindNext")->text(), "Tro&va successivo");
    auto* direction = f.Child<QComboBox>(find, "cbFind");
    EXPECT_EQ(direction->count(), 3);
    EXPECT_EQ(direction->itemText(1), "Giù");
    EXPECT_EQ(f.Child<QComboBox>(find, "cbCompare")->itemText(2), "Inizio campo");
    find.reject();

    // The block change dialog is opened with every row selected.
    f.Grid.Core().SelectAll();
    TfrmChGrid2 change(f.Grid, &f.Grid);
    f.Open(change);
    EXPECT_EQ(change.windowTitle(), "Modifica dati tabella");
    EXPECT_EQ(f.Child<QRadioButton>(change, "rbOperazione3")->text(), "Incrementare");
    change.reject();

    TfrmFilter filter(f.Grid, &f.Grid);
    f.Open(filter);
    EXPECT_EQ(filter.windowTitle(), "Filtro");
    auto* kinds = f.Child<QComboBox>(filter, "cbFilterType");
    // The kinds list has one entry per filter kind, indexed by the kind constants.
    EXPECT_EQ(kinds->count(), kFilterKindCount);
    EXPECT_EQ(kinds->itemText(kFilterEndsWith), "che finiscono con");
    filter.reject();
}

TEST(GridDialogsWidgetTest, FindNextMovesTheCurrentCellAndSelectsTheMatch)
{
    TDialogFixture f;
    f.Grid.SetCurrentCell(2, 1);
    TfrmFind2 find(f.Grid, &f.Grid);
    f.Open(find);
    // The search goes down, ignores case and looks for "ab" anywhere in a field, starting from
    // column 2 of row 1.
    f.SetFindChoices(find, TFindDirection::Down, false, "ab");

    f.Click(find, "btnFindNext");
    // "P1" in column 2 does not contain "ab", so the first match is "ab" in column 3 of the same
    // row.
    EXPECT_EQ(f.Grid.CurrentDataCol(), 3);
    EXPECT_EQ(f.Grid.CurrentPosition(), 1);
    EXPECT_EQ(f.EditorSelection(), "ab");

    f.Click(find, "btnFindNext");
    EXPECT_EQ(f.Grid.CurrentDataCol(), 4);
    EXPECT_EQ(f.EditorSelection(), "AB") << "the first AB of ABAB";
    // A second match inside the same cell is found before the search moves on to the next cell.
    f.Click(find, "btnFindNext");
    EXPECT_EQ(f.Grid.CurrentDataCol(), 4) << "the second AB of the same cell";
    EXPECT_EQ(f.Grid.CurrentPosition(), 1);

    f.Type(find, "edtFind", "zz");
    // Find first over the whole grid with a text that is nowhere gives exactly one information
    // notice and no other.
    f.Click(find, "btnFindFirst");
    ASSERT_EQ(f.Notices.Notices().size(), 1u);
    EXPECT_EQ(f.Notices.Notices()[0].kind, TNoticeKind::Information);
    EXPECT_EQ(f.Notices.Notices()[0].text, "Terminata la ricerca. Dato non trovato.");
    find.reject();
}

// Replace all hands every changed cell to the owner at once, as a finished edit, and shows them; a
// replaced text that its column refuses (letters in a number column) is told and not stored. The last
// cell replaced is current, no editor is left open, and the dialog finds on from there.
TEST(GridDialogsWidgetTest, ReplaceAllStoresEveryMatchAndTellsWhatTheColumnsRefused)
{
    TDialogFixture f;
    // Column 4 now takes only numbers, so a replacement that yields letters there is refused.
    f.Grid.SetColumnMaskName(4, QString::fromLatin1(kMaskDouble));
    f.Grid.SetCurrentCell(2, 1);
    TfrmFind2 find(f.Grid, &f.Grid);
    f.Open(find);
    // With case matched, "ab" in row 1 column 3 is no match. "ABAB" would become "xx" and is
    // refused; "AB C" and "CAB" become "x C" and "Cx", so 2 cells change and 1 is refused.
    f.SetFindChoices(find, TFindDirection::All, true, "AB");
    f.Type(find, "edtReplace", "x");
    f.Click(find, "btnReplaceAll");
    EXPECT_EQ(f.Owner.Records[0], QStringList({"", "P1", "ab", "ABAB"})) << "xx is no number: kept";
    EXPECT_EQ(f.Owner.Records[1], QStringList({"", "Q2", "x C", "1"}));
    EXPECT_EQ(f.Owner.Records[2], QStringList({"", "ab", "Cx", "2"}));
    EXPECT_EQ(f.Grid.IndexAt(3, 2).data().toString(), "x C") << "the grid shows the new values";
    EXPECT_EQ(f.Grid.IndexAt(3, 3).data().toString(), "Cx");
    EXPECT_FALSE(f.Grid.IsEditing());
    EXPECT_EQ(f.Grid.CurrentDataCol(), 3);
    EXPECT_EQ(f.Grid.CurrentPosition(), 3);
    EXPECT_EQ(f.Grid.currentIndex(), f.Grid.IndexAt(3, 3)) << "the view shows the last cell replaced as current";
    ASSERT_EQ(f.Notices.Notices().size(), 1u);
    EXPECT_EQ(f.Notices.Notices()[0].kind, TNoticeKind::Warning);
    EXPECT_EQ(f.Notices.Notices()[0].text,
              "2 celle cambiate. 1 cella lasciata come era: il nuovo valore non si può calcolare o la colonna non "
              "lo accetta (non è un numero, è più lungo di quanto la colonna tiene "
              "o ha caratteri che le tabelle non tengono).");

    f.Notices.Clear();
    f.Type(find, "edtFind", "x");
    // Find first starts at the top again and meets "x C" in row 2 before "Cx" in row 3.
    f.Click(find, "btnFindFirst");
    EXPECT_EQ(f.Grid.CurrentDataCol(), 3);
    EXPECT_EQ(f.Grid.CurrentPosition(), 2);
    EXPECT_EQ(f.EditorSelection(), "x") << "the find goes on over the new values";
    EXPECT_TRUE(f.Notices.Notices().empty());
    find.reject();
}

// A match that a find selected in a cell is where replace all begins: that cell's open editor gives
// the text, the A that a replacement brings in is not replaced again, and every later match follows.
TEST(GridDialogsWidgetTest, ReplaceAllBeginsAtTheMatchAFindSelected)
{
    TDialogFixture f;
    // Row 1 column 2 becomes "AA", so the cell the find stops on holds two matches.
    f.Owner.Records[0][1] = QStringLiteral("AA");
    f.Grid.SetCurrentCell(2, 1);
    TfrmFind2 find(f.Grid, &f.Grid);
    f.Open(find);
    f.SetFindChoices(find, TFindDirection::All, true, "A");
    f.Click(find, "btnFindFirst");
    ASSERT_EQ(f.EditorSelection(), "A");
    f.Type(find, "edtReplace", "XA");
    f.Click(find, "btnReplaceAll");
    // Each A is replaced once; the A inside each inserted "XA" is not matched again, so "AA"
    // becomes "XAXA" and "ABAB" becomes "XABXAB". Four cells change in all, and the lowercase
    // cells are left untouched because case is matched.
    EXPECT_EQ(f.Owner.Records[0], QStringList({"", "XAXA", "ab", "XABXAB"}));
    EXPECT_EQ(f.Owner.Records[1], QStringList({"", "Q2", "XAB C", "1"}));
    EXPECT_EQ(f.Owner.Records[2], QStringList({"", "ab", "CXAB", "2"}));
    EXPECT_EQ(f.Grid.IndexAt(2, 1).data().toString(), "XAXA") << "the cell that was being edited";
    EXPECT_FALSE(f.Grid.IsEditing());
    ASSERT_EQ(f.Notices.Notices().size(), 1u);
    EXPECT_EQ(f.Notices.Notices()[0].kind, TNoticeKind::Information);
    EXPECT_EQ(f.Notices.Notices()[0].text, "4 celle cambiate.");
    find.reject();
}

// The match a find selected is the only one left, in a number column: replace all refuses letters
// there, and says so although the walk after it found nothing; the cell keeps its number.
TEST(GridDialogsWidgetTest, ReplaceAllTellsTheRefusalOfTheOnlyMatchSelected)
{
    TDialogFixture f;
    f.Grid.SetColumnMaskName(4, QString::fromLatin1(kMaskDouble));
    // The search starts from column 4 of row 2, whose "1" holds no "2", so the only match is the
    // "2" in column 4 of row 3.
    f.Grid.SetCurrentCell(4, 2);
    TfrmFind2 find(f.Grid, &f.Grid);
    f.Open(find);
    f.SetFindChoices(find, TFindDirection::Down, true, "2");
    f.Click(find, "btnFindNext");
    ASSERT_EQ(f.Grid.CurrentPosition(), 3);
    ASSERT_EQ(f.EditorSelection(), "2") << "the last cell of the grid";
    f.Type(find, "edtReplace", "x");
    f.Click(find, "btnReplaceAll");
    EXPECT_EQ(f.Owner.Records[2][3], "2");
    EXPECT_EQ(f.Grid.IndexAt(4, 3).data().toString(), "2");
    EXPECT_FALSE(f.Grid.IsEditing());
    // Printing every notice text on failure shows which extra notice appeared.
    ASSERT_EQ(f.Notices.Notices().size(), 1u) << "no \"not found\" after it: " << f.Notices.AllTexts();
    EXPECT_EQ(f.Notices.Notices()[0].text,
              "Nessuna cella cambiata. 1 cella lasciata come era: il nuovo valore non si può calcolare o la colonna "
              "non lo accetta (non è un numero, è più lungo di quanto la colonna tiene "
              "o ha caratteri che le tabelle non tengono).");
    find.reject();
}

// Every row of a long table replaced with one press, in a grid on the screen; the view ends on the
// last row, and the rows then take typing as before.
TEST(GridDialogsWidgetTest, ReplaceAllReachesEveryRowOfALongTable)
{
    TDialogFixture f;
    constexpr int kRows = 5000;
    f.Owner.Records.clear();
    for (int r = 1; r <= kRows; ++r)
        f.Owner.Records.push_back({"", QStringLiteral("P%1").arg(r), QStringLiteral("AL"), QString()});
    f.Grid.SetRows(kRows);
    f.Grid.SetCurrentCell(2, 1);
    TfrmFind2 find(f.Grid, &f.Grid);
    f.Open(find);
    // The search ignores case, so "al" matches every "AL".
    f.SetFindChoices(find, TFindDirection::All, false, "al");
    f.Type(find, "edtReplace", "MU");
    f.Click(find, "btnReplaceAll");
    find.reject();
    EXPECT_EQ(std::count_if(f.Owner.Records.begin(), f.Owner.Records.end(),
                            [](const QStringList& record) { return record[2] == QLatin1String("MU"); }),
              kRows);
    EXPECT_EQ(f.Grid.CurrentPosition(), kRows);
    // The last row's cell lies inside the viewport only if the view scrolled to it.
    const QRect last = f.Grid.visualRect(f.Grid.IndexAt(3, kRows));
    EXPECT_TRUE(f.Grid.viewport()->rect().intersects(last)) << "scrolled to the last cell replaced";
    EXPECT_EQ(f.Grid.IndexAt(3, kRows).data().toString(), "MU");

    const QModelIndex cell = f.Grid.IndexAt(2, kRows);
    f.Grid.setCurrentIndex(cell);
    // Opening an editor directly and committing with Return checks that the grid still takes edits
    // after the bulk replacement.
    f.Grid.QAbstractItemView::edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(f.Grid.indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Z9"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.Owner.Records.back()[1], "Z9") << "the grid is edited as before";
}

TEST(GridDialogsWidgetTest, FindSettingsAreRememberedForTheNextShowing)
{
    TDialogFixture f;
    {
        // The inner scope destroys the first dialog before the second one is built, so the choices
        // seen again have outlived the dialog that set them.
        TfrmFind2 find(f.Grid, &f.Grid);
        f.Open(find);
        f.Child<QComboBox>(find, "cbCompare")->setCurrentIndex(static_cast<int>(TFindCompare::WholeField));
        f.Child<QCheckBox>(find, "cbCurrField")->setChecked(true);
        f.Type(find, "edtFind", "Q2");
        // Closing through the close button is how the choices are left to be remembered.
        f.Click(find, "btnClose");
    }
    TfrmFind2 again(f.Grid, &f.Grid);
    f.Open(again);
    EXPECT_EQ(f.Child<QComboBox>(again, "cbCompare")->currentIndex(), static_cast<int>(TFindCompare::WholeField));
    EXPECT_TRUE(f.Child<QCheckBox>(again, "cbCurrField")->isChecked());
    EXPECT_EQ(f.Child<QLineEdit>(again, "edtFind")->text(), "Q2");
    again.reject();
}

TEST(GridDialogsWidgetTest, BlockChangeIncrementsTheChosenColumnOfTheSelectedRows)
{
    TDialogFixture f;
    // Only positions 1 and 3 are selected, so row 2 must stay as it was.
    f.Grid.Core().SetSelected(1, true);
    f.Grid.Core().SetSelected(3, true);
    TfrmChGrid2 change(f.Grid, &f.Grid);
    f.Open(change);
    auto* columns = f.Child<QComboBox>(change, "cbColonna");
    // The column list offers the three headed columns, with list index 0 for data column 2.
    ASSERT_EQ(columns->count(), 3);
    EXPECT_EQ(columns->itemText(0), "Nome") << "the first column is chosen";
    columns->setCurrentIndex(0);
    f.Child<QRadioButton>(change, "rbOperazione3")->click();  // Incrementare
    f.Type(change, "edtValore", "10");
    f.Click(change, "btnOK");
    EXPECT_FALSE(change.isVisible()) << "OK closes";
    // Incrementing by 10 turns "P1" into "P11" and "ab" into "ab20", as the owner's stored records
    // show.
    EXPECT_EQ(f.Owner.Records[0][1], "P11");
    EXPECT_EQ(f.Owner.Records[1][1], "Q2") << "not selected";
    EXPECT_EQ(f.Owner.Records[2][1], "ab20");
    // The change leaves the selection as it was.
    EXPECT_EQ(f.Grid.Core().SelectedPositions(), std::vector<int>({1, 3}));
    EXPECT_EQ(f.Grid.IndexAt(2, 3).data().toString(), "ab20") << "the grid shows the new values";
    ASSERT_EQ(f.Notices.Notices().size(), 1u);
    EXPECT_EQ(f.Notices.Notices()[0].kind, TNoticeKind::Information);
    EXPECT_EQ(f.Notices.Notices()[0].text, "2 celle cambiate.");
}

TEST(GridDialogsWidgetTest, FilterHidesRowsUntilTheFiltersAreCancelled)
{
    TDialogFixture f;
    // The current cell is in column 3, so the filter dialog opens with Codice chosen and that
    // column's first value shown.
    f.Grid.SetCurrentCell(3, 1);
    {
        TfrmFilter filter(f.Grid, &f.Grid);
        f.Open(filter);
        auto* columns = f.Child<QComboBox>(filter, "cbFilterCols");
        EXPECT_EQ(columns->currentText(), "Codice") << "the current column";
        auto* values = f.Child<QComboBox>(filter, "edtValue");
        EXPECT_EQ(values->currentText(), "ab") << "the column's first value";
        // Index 2 is Quota; its values list holds that column's three texts.
        columns->setCurrentIndex(2);
        EXPECT_EQ(values->currentText(), "ABAB") << "another column, its values";
        EXPECT_EQ(values->count(), 3);
        columns->setCurrentIndex(1);
        // The value box stays disabled until a filter kind other than none is chosen.
        EXPECT_FALSE(values->isEnabled()) << "no condition yet";
        f.Child<QComboBox>(filter, "cbFilterType")->setCurrentIndex(kFilterEndsWith);
        EXPECT_TRUE(values->isEnabled());
        // Ending with "ab" ignores case here: "ab" and "CAB" pass, "AB C" does not.
        values->setEditText(QStringLiteral("ab"));
        f.Click(filter, "btnApplyFilter");
        EXPECT_TRUE(filter.isVisible()) << "apply keeps the dialog open";
        EXPECT_EQ(f.Grid.model()->rowCount(), 3) << "two rows and the append row";
        EXPECT_FALSE(f.Grid.Core().RowVisible(2)) << "AB C does not end with AB";
        filter.reject();
    }
    {
        TfrmFilter filter(f.Grid, &f.Grid);
        f.Open(filter);
        // A newly built dialog shows the filter that is in force, kind and value.
        EXPECT_EQ(f.Child<QComboBox>(filter, "cbFilterType")->currentIndex(), kFilterEndsWith) << "shown again";
        EXPECT_EQ(f.Child<QComboBox>(filter, "edtValue")->currentText(), "ab");
        // Cancelling every filter brings back all three rows and the append row and empties the
        // grid's filter list.
        f.Click(filter, "btnCancFilter");
        EXPECT_EQ(f.Grid.model()->rowCount(), 4);
        EXPECT_TRUE(f.Grid.Filters().IsEmpty());
        filter.reject();
    }
}

// A prefix typed into the value box stays the prefix: the box offers the column's values in its list but
// does not complete what is typed into one of them.
TEST(GridDialogsWidgetTest, FilterValueTypedIsTakenAsTyped)
{
    TDialogFixture f;
    f.Owner.Records = {{"", "P10", "", ""}, {"", "P11", "", ""}, {"", "P2", "", ""}, {"", "Q1", "", ""}};
    f.Grid.SetRows(4);
    f.Grid.SetCurrentCell(2, 1);
    TfrmFilter filter(f.Grid, &f.Grid);
    f.Open(filter);
    f.Child<QComboBox>(filter, "cbFilterType")->setCurrentIndex(kFilterBeginsWith);
    auto* values = f.Child<QComboBox>(filter, "edtValue");
    ASSERT_EQ(values->count(), 4) << "the column's values are offered";
    QLineEdit* typed = values->lineEdit();
    QTest::mouseClick(typed, Qt::LeftButton);
    // Ctrl+A selects what the box already shows, so the typed "P1" replaces it.
    QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(typed, QStringLiteral("P1"));
    // If the box completed "P1" to an offered value such as "P10", the filter would match one
    // name, not both.
    EXPECT_EQ(values->currentText(), "P1");
    f.Click(filter, "btnApplyFilter");
    EXPECT_EQ(f.Grid.Filters().Entries().at(0).Value, "P1");
    EXPECT_EQ(f.Grid.model()->rowCount(), 3) << "P10 and P11 begin with P1; and the append row";
    filter.reject();
}

// On a long table the value box offers each different text of the chosen column once, trimmed, in row
// order, and its drop-down lists them all; a value chosen from it filters as one typed.
TEST(GridDialogsWidgetTest, FilterOffersEveryValueOfALongColumn)
{
    TDialogFixture f;
    constexpr int kRows = 20000;
    f.Owner.Records.clear();
    for (int r = 1; r <= kRows; ++r)
        f.Owner.Records.push_back({"", QStringLiteral(" P%1").arg((r + 1) / 2), r % 3 == 0 ? "" : "AL", ""});
    f.Grid.SetRows(kRows);
    f.Grid.SetCurrentCell(2, 1);
    TfrmFilter filter(f.Grid, &f.Grid);
    f.Open(filter);
    auto* values = f.Child<QComboBox>(filter, "edtValue");
    // Twenty thousand rows hold ten thousand different names, each listed once.
    ASSERT_EQ(values->count(), kRows / 2) << "each name twice in the rows, once in the list";
    EXPECT_EQ(values->itemText(0), "P1") << "trimmed";
    EXPECT_EQ(values->itemText(kRows / 2 - 1), QStringLiteral("P%1").arg(kRows / 2));
    EXPECT_EQ(values->currentText(), "P1");
    values->showPopup();
    QApplication::processEvents();
    // The popup's model holds every value, not a truncated first part.
    EXPECT_EQ(values->view()->model()->rowCount(), kRows / 2);
    EXPECT_TRUE(values->view()->isVisible());
    values->hidePopup();

    f.Child<QComboBox>(filter, "cbFilterCols")->setCurrentIndex(1);
    // The empty cells are left out of the list, so the codes column offers "AL" alone.
    ASSERT_EQ(values->count(), 1) << "the codes: AL, the empty cells left out";
    f.Child<QComboBox>(filter, "cbFilterCols")->setCurrentIndex(0);
    f.Child<QComboBox>(filter, "cbFilterType")->setCurrentIndex(kFilterEndsWith);
    // Only the two rows named " P7" end with "P7"; " P17" ends in "17".
    values->setCurrentIndex(values->findText(QStringLiteral("P7")));
    f.Click(filter, "btnApplyFilter");
    EXPECT_EQ(f.Grid.model()->rowCount(), 3) << "rows 13 and 14, and the append row";
    filter.reject();
}

// A filter set through the dialog that hides the current row, the last one, puts the cursor on the
// last row still shown, and the navigator counts it among the rows shown; the empty row after it is
// one step on, as everywhere.
TEST(GridDialogsWidgetTest, AFilterThatHidesTheLastRowLeavesTheCursorOnTheLastRowShown)
{
    TDialogFixture f;
    TZRNavigator navigator;
    // With the caption shown, the navigator's caption text reports the current row and the count
    // of rows shown.
    navigator.SetCaption(true);
    navigator.SetZRGrid(&f.Grid);
    navigator.show();
    f.Grid.SetCurrentCell(3, 3);
    ASSERT_EQ(navigator.CaptionText(), "Riga 3 di 3");
    TfrmFilter filter(f.Grid, &f.Grid);
    f.Open(filter);
    f.Child<QComboBox>(filter, "cbFilterCols")->setCurrentIndex(0);
    // Not equal to "ab" hides row 3, the current one, whose name is "ab".
    f.Child<QComboBox>(filter, "cbFilterType")->setCurrentIndex(kFilterNotEqual);
    f.Child<QComboBox>(filter, "edtValue")->setEditText(QStringLiteral("ab"));
    f.Click(filter, "btnApplyFilter");
    f.Click(filter, "btnExit");
    ASSERT_FALSE(f.Grid.Core().RowVisible(3));
    // The cursor moves back to position 2, the last row still shown, and keeps its column.
    EXPECT_EQ(f.Grid.CurrentPosition(), 2);
    EXPECT_EQ(f.Grid.CurrentDataCol(), 3) << "in the same column";
    EXPECT_EQ(f.Grid.currentIndex(), f.Grid.IndexAt(3, 2));
    EXPECT_EQ(navigator.CaptionText(), "Riga 2 di 2");
    EXPECT_TRUE(navigator.Button(nbPrior)->isEnabled());
    // Next stays enabled while last is disabled, because the append row is one step beyond the
    // last shown row.
    EXPECT_TRUE(navigator.Button(nbNext)->isEnabled()) << "the empty row follows";
    EXPECT_FALSE(navigator.Button(nbLast)->isEnabled()) << "on the last row shown already";
    QTest::mouseClick(navigator.Button(nbNext), Qt::LeftButton);
    // On the append row the caption numbers one past the count of rows shown.
    EXPECT_EQ(navigator.CaptionText(), "Riga 3 di 2") << "on the empty row";
    EXPECT_FALSE(navigator.Button(nbNext)->isEnabled());
}

// What the grid shows as filtered: the marked headings (by data column) and the marked row numbers
// (by shown row, from 1), each blue and bold.
struct TFilterMarks
{
    std::vector<int> Headings;
    std::vector<int> Rows;
    bool operator==(const TFilterMarks&) const = default;
};

// Lets gtest print both marks in readable form when they differ.
std::ostream& operator<<(std::ostream& out, const TFilterMarks& marks)
{
    out << "headings";
    for (int c : marks.Headings)
        out << ' ' << c;
    out << ", rows";
    for (int r : marks.Rows)
        out << ' ' << r;
    return out;
}

// A header section counts as marked only when it is both bold and blue; a section with one of the
// two fails the test there.
bool HeaderMarked(const QAbstractItemModel& model, int section, Qt::Orientation orientation)
{
    const QVariant font = model.headerData(section, orientation, Qt::FontRole);
    const QVariant colour = model.headerData(section, orientation, Qt::ForegroundRole);
    const bool bold = font.isValid() && font.value<QFont>().bold();
    const bool blue = colour.isValid() && colour.value<QColor>() == QColor(Qt::blue);
    EXPECT_EQ(bold, blue) << "a mark is blue and bold together";
    return bold && blue;
}

// Model sections count from 0 and are reported from 1. Every row section of the model is checked,
// the append row included, so a marked append row would show up as an extra row number.
TFilterMarks MarksOf(const TZRGrid& grid)
{
    TFilterMarks marks;
    const QAbstractItemModel& model = *grid.model();
    for (int column = 0; column < model.columnCount(); ++column)
        if (HeaderMarked(model, column, Qt::Horizontal))
            marks.Headings.push_back(column + 1);
    for (int row = 0; row < model.rowCount(); ++row)
        if (HeaderMarked(model, row, Qt::Vertical))
            marks.Rows.push_back(row + 1);
    return marks;
}

// Conditions set and removed one after another through the dialog: after each step the filtered
// columns' headings and the numbers of the rows shown are marked, and nothing else.
TEST(GridDialogsWidgetTest, FilterMarksTheFilteredColumnsAndTheRowsThatPass)
{
    TDialogFixture f;
    struct TStep
    {
        const char* Name;
        // Data column = list index + 2, which is how the condition is looked up in the grid's
        // filters below.
        int Column;  // index in the column list: 0 Nome, 1 Codice, 2 Quota
        int Kind;    // kFilterNone removes the column's condition; -1 cancels every condition
        const char* Value;
        TFilterMarks Marks;
        int ShownRows;
    };
    // Codes ending in "ab" keep rows 1 and 3, shown as rows 1 and 2. Adding names beginning with
    // "p" leaves only "P1". Dropping the code condition keeps "P1" alone as well, since only it
    // begins with "p".
    const TStep steps[] = {
        {"no filter yet", 0, kFilterNone, "", {{}, {}}, 3},
        {"codes ending in AB", 1, kFilterEndsWith, "ab", {{3}, {1, 2}}, 2},
        {"and names beginning with P", 0, kFilterBeginsWith, "p", {{2, 3}, {1}}, 1},
        {"the code condition removed", 1, kFilterNone, "", {{2}, {1}}, 1},
        {"every condition cancelled", 0, -1, "", {{}, {}}, 3},
    };
    TfrmFilter filter(f.Grid, &f.Grid);
    f.Open(filter);
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        if (step.Kind < 0) {
            f.Click(filter, "btnCancFilter");
        } else if (step.Kind != kFilterNone || f.Grid.Filters().FindColumnFilter(step.Column + 2) >= 0) {
            f.Child<QComboBox>(filter, "cbFilterCols")->setCurrentIndex(step.Column);
            f.Child<QComboBox>(filter, "cbFilterType")->setCurrentIndex(step.Kind);
            f.Child<QComboBox>(filter, "edtValue")->setEditText(QString::fromLatin1(step.Value));
            f.Click(filter, "btnApplyFilter");
        }
        EXPECT_EQ(MarksOf(f.Grid), step.Marks);
        EXPECT_EQ(f.Grid.model()->rowCount(), step.ShownRows + 1) << "with the append row";
        // The screenshot is taken only on the step with two marked headings, and only when the
        // folder variable is set.
        if (step.Marks.Headings.size() == 2) {
            const QString folder = qEnvironmentVariable("PELMORA_SCREENSHOT_DIR");
            if (!folder.isEmpty())
                f.Grid.grab().save(folder + QStringLiteral("/grid-filter-marks.png"));
        }
    }
    filter.reject();
}

// The owner's rows change under a filter: the conditions hold on what the rows hold now; an emptied
// grid drops them.
TEST(GridDialogsWidgetTest, FilterFollowsTheRowsWhenTheyChange)
{
    TDialogFixture f;
    f.Grid.Filters().SetColumnFilter(2, kFilterBeginsWith, QStringLiteral("P"));
    // The condition is set on data column 2 and applied directly, without the dialog.
    f.Grid.ApplyFilters(false);
    EXPECT_EQ(MarksOf(f.Grid), (TFilterMarks{{2}, {1}}));

    f.Owner.Records[1][1] = QStringLiteral("P7");  // Q2 renamed behind the grid
    f.Owner.Records.push_back({"", "P8", "", ""});
    f.Owner.Records.push_back({"", "R9", "", ""});
    // Setting the row count again reapplies the condition to the changed rows. "P1", "P7" and "P8"
    // pass and show as rows 1 to 3, while "ab" and "R9" are hidden.
    f.Grid.SetRows(5);
    EXPECT_EQ(MarksOf(f.Grid), (TFilterMarks{{2}, {1, 2, 3}}));
    EXPECT_FALSE(f.Grid.Core().RowVisible(3));
    EXPECT_TRUE(f.Grid.Core().RowVisible(4)) << "a new row that passes shows";
    EXPECT_FALSE(f.Grid.Core().RowVisible(5)) << "a new row that fails is hidden";

    f.Owner.Records.clear();
    // Emptying the table clears every condition, so the next rows load without a filter.
    f.Grid.SetRows(0);
    EXPECT_TRUE(f.Grid.Filters().IsEmpty()) << "an emptied table keeps no filter";
    EXPECT_EQ(MarksOf(f.Grid), TFilterMarks());
    f.Owner.Records = {{"", "Q1", "", ""}};
    f.Grid.SetRows(1);
    EXPECT_TRUE(f.Grid.Core().RowVisible(1)) << "the next job shows whole";
}

TEST(GridDialogsWidgetTest, TheGridOpensTheInstalledDialogsModally)
{
    TDialogFixture f;
    InstallGridDialogs();
    QString title;
    // A zero-time single shot runs inside the modal dialog's own event loop, reads its title and
    // rejects it, which lets the blocking call below return.
    QTimer::singleShot(0, [&title] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            title = modal->windowTitle();
            static_cast<QDialog*>(modal)->reject();
        }
    });
    f.Grid.ShowFindDialog();
    EXPECT_EQ(title, "Trova");
    // Clearing the installed dialogs keeps later tests in the same process from opening them.
    TZRGrid::SetDialogs(nullptr, nullptr, nullptr);
}

}  // namespace
}  // namespace pelmora
