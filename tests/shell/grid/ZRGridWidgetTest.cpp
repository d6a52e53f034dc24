/*
 * Drives a shown TZRGrid and its TZRNavigator through real Qt events against the fake owner. It
 * covers typing into cells, the append row, loading only visible cells, the popup menu, translated
 * menu and status texts, and the navigator's buttons, hints, auto-repeat and keyboard focus.
 * Column fitting on resize and a large paste with progress on a status bar are checked too. Each
 * test builds a TGridFixture, which makes sure a QApplication exists before any widget. It then
 * waits with processEvents or QTest helpers so that layout, painting and timers have run before
 * the asserts.
 */
#include "model/FormTranslation.h"
#include "shell/grid/GridMasks.h"
#include "shell/grid/ZRGrid.h"
#include "shell/grid/ZRNavigator.h"

#include "shell/grid/FakeGridOwner.h"
#include "support/TestMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QStatusBar>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using test::TFakeGridOwner;

// Base classes are built before members, so deriving from this makes sure the test application
// exists before the fixture's grid widget is constructed.
struct TApplicationFirst
{
    TApplicationFirst() { test::EnsureTestApplication(); }
};

// A shown grid of four columns (row bar, name, code, a right-aligned number) over the fake owner.
struct TGridFixture : TApplicationFirst
{
    explicit TGridFixture(int rows) : Owner(rows)
    {
        Grid.SetOwner(&Owner);
        Grid.SetColumnCount(4);
        // Column 4 takes the double mask and right alignment, which the typing tests rely on.
        Grid.SetColumnMaskName(4, QString::fromLatin1(kMaskDouble));
        Grid.SetColumnAlignment(4, Qt::AlignRight);
        Grid.SetRows(rows);
        Grid.resize(400, 300);
        Grid.show();
        // Lets the show and layout settle so that indexes and visual rects are ready.
        QApplication::processEvents();
    }

    // Opens the editor on the cell, types the text and presses Enter.
    void TypeInto(int dataCol, int position, const QString& text)
    {
        const QModelIndex index = Grid.IndexAt(dataCol, position);
        ASSERT_TRUE(index.isValid());
        Grid.setCurrentIndex(index);
        // The qualified call opens the editor through QAbstractItemView's own edit(index)
        // overload.
        Grid.QAbstractItemView::edit(index);
        auto* editor = qobject_cast<QLineEdit*>(Grid.indexWidget(index));
        ASSERT_NE(editor, nullptr);
        // Even in the right-aligned column 4, the editor starts left-aligned.
        EXPECT_EQ(editor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << "edited from the left";
        editor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Enter commits the editor's text, and processEvents lets the commit and the editor's
        // closing finish.
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
    }

    QString Shown(int dataCol, int position) const
    {
        // Returns the text the model gives for the cell, which is what the view paints.
        return Grid.IndexAt(dataCol, position).data().toString();
    }

    TFakeGridOwner Owner;
    TZRGrid Grid;
};

TEST(ZRGridWidgetTest, TypedTextReachesTheOwnerUnlessMaskOrOwnerRefuse)
{
    TGridFixture f(3);
    f.TypeInto(2, 2, QStringLiteral("P7"));
    // Records is indexed from zero: data row 2, column 2 is Records[1][1].
    EXPECT_EQ(f.Owner.Records[1][1], QStringLiteral("P7"));
    EXPECT_EQ(f.Owner.Edited, std::vector<int>({2}));
    EXPECT_FALSE(f.Grid.IsEditing());

    f.TypeInto(4, 1, QStringLiteral("12,5"));
    EXPECT_EQ(f.Owner.Records[0][3], QStringLiteral("12,5"));
    // setData through the model returns false for text the double mask rejects, and the old value
    // stays.
    EXPECT_EQ(f.Grid.model()->setData(f.Grid.IndexAt(4, 1), QStringLiteral("12a"), Qt::EditRole), false)
        << "the mask refuses";
    EXPECT_EQ(f.Shown(4, 1), QStringLiteral("12,5"));

    // From here the owner cancels every edit, so the cell keeps A and no record is added.
    f.Owner.CancelEdits = true;
    f.TypeInto(2, 1, QStringLiteral("X"));
    EXPECT_EQ(f.Shown(2, 1), QStringLiteral("A")) << "a cancelled edit keeps the old value";
    EXPECT_EQ(f.Owner.Records.size(), 3u);
}

TEST(ZRGridWidgetTest, EditingTheAppendRowAddsOneRow)
{
    TGridFixture f(2);
    // Two data rows and the append row.
    ASSERT_EQ(f.Grid.model()->rowCount(), 3);
    f.TypeInto(2, 3, QStringLiteral("N"));
    EXPECT_EQ(f.Owner.Inserted, std::vector<int>({3}));
    EXPECT_EQ(f.Owner.Edited, std::vector<int>({3}));
    EXPECT_EQ(f.Owner.Names(), QStringList({"A", "B", "N"}));
    EXPECT_EQ(f.Grid.Rows(), 3);
    EXPECT_EQ(f.Grid.model()->rowCount(), 4);
    EXPECT_EQ(f.Grid.CurrentDataRow(), 3) << "the new row stays current";

    // Leaving the new append row without typing adds nothing.
    f.TypeInto(2, 4, QString());
    EXPECT_EQ(f.Owner.Inserted.size(), 1u);
    EXPECT_EQ(f.Grid.Rows(), 3);
}

TEST(ZRGridWidgetTest, OnlyCellsOnScreenAreAskedFor)
{
    TGridFixture f(0);
    // The records are replaced behind the grid's back, and SetRows then tells it the new count.
    f.Owner.Records.assign(100'000, f.Owner.NewRecord(QStringLiteral("P")));
    f.Grid.SetRows(100'000);
    // grab() paints the widget offscreen, so only the cells the viewport shows are fetched. The
    // bound of 3000 loads is far below 100,000 rows times the columns.
    f.Grid.grab();
    EXPECT_GT(f.Owner.CellLoads, 0);
    EXPECT_LT(f.Owner.CellLoads, 3000);
    f.Owner.CellLoads = 0;
    // Jumping to the last row and painting again still fetches only what is on screen.
    f.Grid.GoLastRow();
    f.Grid.grab();
    EXPECT_LT(f.Owner.CellLoads, 3000);
    EXPECT_EQ(f.Owner.RowBarLoads, 0);
    EXPECT_EQ(f.Grid.CurrentPosition(), 100'000) << "the last row, not the empty one after it";
    EXPECT_EQ(f.Grid.verticalHeader()->sectionSize(0), 16);
}

TEST(ZRGridWidgetTest, MenuDeletesTheSelectedRows)
{
    TGridFixture f(4);
    QMenu* menu = f.Grid.PopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("Prova"));
    // One action per menu position, separators included.
    EXPECT_EQ(menu->actions().size(), kGridMenuCount);
    QAction* del = menu->findChild<QAction*>(QStringLiteral("mnuZRDelete"));
    ASSERT_NE(del, nullptr);
    // Delete stays disabled while nothing is selected.
    EXPECT_FALSE(del->isEnabled());
    // Data row 3 (C) is hidden, so Select All takes A, B and D, and C is the one record left after
    // the delete.
    f.Grid.SetRowVisible(3, false);
    f.Grid.PopUpMenuFunctions(kMenuSelectAll);
    EXPECT_TRUE(del->isEnabled());
    f.Grid.PopUpMenuFunctions(kMenuDelete);
    EXPECT_EQ(f.Owner.Names(), QStringList({"C"})) << "the filtered-out row stays";
}

// The message file as the form translation reads it.
void ReadTestGroup(std::int32_t group, std::int32_t& count, std::vector<std::string>& list)
{
    list.clear();
    // Group 2181 gives sixteen texts, one more than the menu's fifteen positions, and group 2182
    // gives two status words. Any other group comes back empty with a zero count.
    if (group == 2181)
        for (int i = 0; i < 16; ++i)
            list.push_back("Voce " + std::to_string(i));
    if (group == 2182)
        list = {"Row", "of"};
    count = static_cast<std::int32_t>(list.size());
}

TEST(ZRGridWidgetTest, TranslatorsRetitleTheMenuAndStatusTexts)
{
    TGridFixture f(3);
    TZRNavigator navigator;
    navigator.SetCaption(true);
    navigator.SetZRGrid(&f.Grid);
    // The first translator is null. The group reader alone retitles the menu items by position and
    // gives the caption the words Row and of.
    f.Grid.SetTranslators(nullptr, &ReadTestGroup);
    const QList<QAction*> actions = f.Grid.PopupMenu()->actions();
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Voce 0"));
    // Position 5 stays a separator even though the group has a text for it.
    EXPECT_TRUE(actions[5]->isSeparator());
    EXPECT_EQ(actions[14]->text(), QStringLiteral("Voce 14"));
    f.Grid.SetCurrentCell(2, 1);
    EXPECT_EQ(navigator.CaptionText(), QStringLiteral("Row 1 of 3"));
}

// The local menu as the navigator's button opens it: its separators are plain lines, before and after
// the menu is translated, with no text beside them.
TEST(ZRGridWidgetTest, TheLocalMenusSeparatorsCarryNoText)
{
    TGridFixture f(3);
    TZRNavigator navigator;
    navigator.SetZRGrid(&f.Grid);
    navigator.show();
    // Collects the text of every separator action in the menu.
    const auto separatorTexts = [&f] {
        QStringList texts;
        for (const QAction* action : f.Grid.PopupMenu()->actions())
            if (action->isSeparator())
                texts << action->text();
        return texts;
    };
    for (const bool translated : {false, true}) {
        SCOPED_TRACE(translated ? "translated" : "as built");
        if (translated)
            f.Grid.SetTranslators(nullptr, &ReadTestGroup);
        // The click on the local-menu button pops the menu up, and qWaitForWindowExposed waits
        // until it is on screen.
        QTest::mouseClick(navigator.Button(nbLocalMenu), Qt::LeftButton);
        QMenu* menu = f.Grid.PopupMenu();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        EXPECT_EQ(separatorTexts(), QStringList({"", "", "", ""}));
        // When the environment variable names a folder, the shown menu is saved there as an image;
        // otherwise nothing is written.
        const QString folder = qEnvironmentVariable("PELMORA_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            menu->grab().save(folder + QStringLiteral("/grid-local-menu.png"));
        // Closing the menu before the next round lets the second click open it afresh.
        menu->close();
    }
    EXPECT_EQ(f.Grid.PopupMenu()->actions()[6]->text(), QStringLiteral("Voce 6")) << "the items are translated";
}

// A form's translation hands the grid its hooks, so the grid reads its menu and status groups.
TEST(ZRGridWidgetTest, FormTranslationGivesTheGridItsTexts)
{
    test::EnsureTestApplication();
    // Each entry gives a group, an item number and a text. As the asserts show, 2181 feeds the
    // menu and 2182 the two status words, and 8515 is the group set as the form's tag.
    test::TInstalledMessages messages({{2181, 1, QStringLiteral("Taglia"), {}}, {2182, 1, QStringLiteral("Riga"), {}},
                                       {2182, 2, QStringLiteral("su"), {}}, {8515, 1, QStringLiteral("x"), {}}});
    QWidget form;
    SetTag(&form, 8515);
    auto* grid = new TZRGrid(&form);
    grid->SetColumnCount(3);
    grid->SetRows(4);
    TZRNavigator navigator;
    navigator.SetCaption(true);
    navigator.SetZRGrid(grid);
    QWidget* translated = &form;
    // Translating the form reaches the child grid and installs its hooks, so the menu and the
    // caption read the installed groups.
    ChangeWord(translated);
    EXPECT_EQ(grid->PopupMenu()->actions()[0]->text(), QStringLiteral("Taglia"));
    grid->SetCurrentCell(2, 2);
    EXPECT_EQ(navigator.CaptionText(), QStringLiteral("Riga 2 su 4"));
}

TEST(ZRGridWidgetTest, NavigatorFollowsTheGridAndKeepsOneHintPerButton)
{
    TGridFixture f(3);
    TZRNavigator navigator;
    navigator.SetCaption(true);
    navigator.SetZRGrid(&f.Grid);
    // SetZRGrid links both ways, and the grid reports this navigator back.
    EXPECT_EQ(f.Grid.Navigator(), &navigator);
    EXPECT_EQ(navigator.width(), 11 * 20 + 100);
    // The help button is hidden by default, yet clicking it below still raises OnHelp.
    EXPECT_FALSE(navigator.Button(nbHelp)->isVisibleTo(&navigator));

    f.Grid.SetCurrentCell(2, 1);
    EXPECT_FALSE(navigator.Button(nbPrior)->isEnabled());
    EXPECT_TRUE(navigator.Button(nbNext)->isEnabled());
    EXPECT_FALSE(navigator.Button(nbDelete)->isEnabled());
    navigator.ClickButton(nbNext);
    EXPECT_EQ(f.Grid.CurrentPosition(), 2);
    EXPECT_EQ(navigator.CaptionText(), QStringLiteral("Riga 2 di 3"));
    navigator.ClickButton(nbLast);
    EXPECT_EQ(navigator.CaptionText(), QStringLiteral("Riga 3 di 3"));
    // On the last data row Last is off, but Next still leads on to the append row, row 4 of 3.
    EXPECT_FALSE(navigator.Button(nbLast)->isEnabled()) << "on the last row";
    navigator.ClickButton(nbNext);
    EXPECT_EQ(navigator.CaptionText(), QStringLiteral("Riga 4 di 3"));
    // On the append row nothing lies further on, so Next is off.
    EXPECT_FALSE(navigator.Button(nbNext)->isEnabled());
    f.Grid.PopUpMenuFunctions(kMenuSelectAll);
    EXPECT_TRUE(navigator.Button(nbDelete)->isEnabled());

    int helps = 0;
    f.Grid.Events().OnHelp = [&] { ++helps; };
    navigator.ClickButton(nbHelp);
    EXPECT_EQ(helps, 1);

    QStringList hints;
    for (int i = 0; i < kNavButtonCount; ++i)
        hints << navigator.Button(static_cast<TNavigateBtn>(i))->toolTip();
    // removeDuplicates returns how many entries it removed, so zero means all hints differ.
    EXPECT_EQ(hints.removeDuplicates(), 0) << "every button has its own hint";
    EXPECT_EQ(hints[nbFilter], QStringLiteral("Filtra records"));
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("H%1").arg(i);
    // Ten hints cover buttons 0 to 9 in order, so H9 lands on the filter button. The local-menu
    // and help buttons keep their own hints.
    navigator.SetHints(ten);
    EXPECT_EQ(navigator.Button(nbFilter)->toolTip(), QStringLiteral("H9"));
    EXPECT_EQ(navigator.Button(nbLocalMenu)->toolTip(), QStringLiteral("Menu locale"));
    EXPECT_EQ(navigator.Button(nbHelp)->toolTip(), QStringLiteral("Help"));

    // A hint in two parts: the short one under the mouse, the long one for the status bar.
    navigator.SetHints({QStringLiteral("Prima|Vai alla prima riga")});
    EXPECT_EQ(navigator.Button(nbFirst)->toolTip(), QStringLiteral("Prima"));
    EXPECT_EQ(navigator.Button(nbFirst)->statusTip(), QStringLiteral("Vai alla prima riga"));
    // Buttons past the end of the list keep their own hint. That hint has no '|', so it serves as
    // both tooltip and status tip.
    EXPECT_EQ(navigator.Button(nbHelp)->statusTip(), QStringLiteral("Help")) << "one text serves both";
}

// Holding the next-row button down moves once at once, again when its first pause (400 ms) ends and then
// at every shorter one (100 ms); letting it go moves no more. A plain click moves once.
TEST(ZRGridWidgetTest, AHeldNavigatorButtonMovesAtOnceThenRepeatsAndItsReleaseMovesNoMore)
{
    TGridFixture f(50);
    TZRNavigator navigator;
    navigator.SetZRGrid(&f.Grid);
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    f.Grid.SetCurrentCell(2, 1);
    QToolButton* next = navigator.Button(nbNext);

    // A click is a press and a release, so it moves one row. The processEvents call shows that no
    // delayed move follows.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(f.Grid.CurrentPosition(), 2) << "a click moves one row";
    QApplication::processEvents();
    EXPECT_EQ(f.Grid.CurrentPosition(), 2);

    QTest::mousePress(next, Qt::LeftButton);
    EXPECT_EQ(f.Grid.CurrentPosition(), 3) << "the press moves at once";
    // The auto-repeat timer is a child of the button, and the press starts it with the first
    // pause.
    auto* repeat = next->findChild<QTimer*>();
    ASSERT_NE(repeat, nullptr);
    EXPECT_TRUE(repeat->isActive());
    EXPECT_EQ(repeat->interval(), 400) << "the first pause";
    // Waits up to five seconds for the first repeat, after which the interval has dropped to the
    // shorter pause.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Grid.CurrentPosition() >= 4; }, 5000)) << "held, it moves again";
    EXPECT_EQ(repeat->interval(), 100) << "then the shorter pauses";
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Grid.CurrentPosition() >= 6; }, 5000));
    const int held = f.Grid.CurrentPosition();
    // Releasing stops the timer, and the position read before the release must not change.
    QTest::mouseRelease(next, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f.Grid.CurrentPosition(), held) << "the release moves no more";
    EXPECT_FALSE(repeat->isActive());
}

// A resize fits the columns twice: the remainder pixels that the first fit cannot place after the
// column that last took one go out in the second, so the columns fill the width at once.
TEST(ZRGridWidgetTest, AResizeFitsTheColumnsTwiceSoTheRemainderSettlesAtOnce)
{
    TGridFixture f(5);
    // Without scroll bars, the viewport width follows the widget width alone.
    f.Grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.Grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TZRResizeOptions& fit = f.Grid.ResizeOptions();
    fit.AllowResize = true;
    fit.OneColumn = false;
    // The row bar is data column 1; columns 2 to 4 fill the rest of the width, less its grid line.
    const auto filled = [&f] {
        // The row-bar column is left out of the sum, and the extra pixel is the grid line.
        return f.Grid.ColumnWidth(2) + f.Grid.ColumnWidth(3) + f.Grid.ColumnWidth(4) + 1 == f.Grid.viewport()->width();
    };
    f.Grid.resize(401, 300);
    QApplication::processEvents();
    ASSERT_TRUE(filled());

    struct TResize
    {
        int Width;
        int RotationBefore;
        int RotationAfter;
    };
    // Each resize starts from a set RotationIndex and checks where it ends once the leftover
    // pixels are handed out. At 403, for example, it starts at 2 and ends at 1.
    const TResize resizes[] = {{403, 2, 1}, {405, 1, 0}, {404, 0, 1}, {409, 2, 1}};
    for (const TResize& resize : resizes) {
        fit.RotationIndex = resize.RotationBefore;
        f.Grid.resize(resize.Width, 300);
        QApplication::processEvents();
        EXPECT_TRUE(filled()) << "width " << resize.Width;
        EXPECT_EQ(fit.RotationIndex, resize.RotationAfter) << "width " << resize.Width;
    }

    int handled = 0;
    // With a handler set, the grid calls it once instead of running its own second fit.
    f.Grid.Events().OnResize = [&handled] { ++handled; };
    f.Grid.resize(420, 300);
    QApplication::processEvents();
    EXPECT_EQ(handled, 1) << "a resize handler takes the place of the second fit";
}

// With the focus, the arrow keys move the focus mark over the shown buttons and Space clicks the marked
// one when it is enabled; a mouse press marks its button and, with TabStop, takes the focus.
TEST(ZRGridWidgetTest, NavigatorIsDrivenByTheKeyboard)
{
    TGridFixture f(5);
    QWidget window;
    // The strip and a line edit share one window, so the focus can move between them.
    auto* strip = new TZRNavigator(&window);
    auto* elsewhere = new QLineEdit(&window);
    elsewhere->move(0, 40);
    TZRNavigator& navigator = *strip;
    navigator.SetCaption(true);
    navigator.SetZRGrid(&f.Grid);
    // TabStop lets the strip take the focus, which the key steps need.
    navigator.SetTabStop(true);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    navigator.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(navigator.hasFocus());
    f.Grid.SetCurrentCell(2, 1);

    struct TKeyStep
    {
        const char* Name;
        Qt::Key Key;
        TNavigateBtn Marked;  // after the key
        int Position;         // the grid's current row after the key
    };
    // Space on a disabled button moves nothing. The arrows walk First, PagePrior, Prior, Next,
    // PageNext and Last in that order, and Last goes to row 5, the last data row, not the append
    // row.
    const TKeyStep steps[] = {
        {"Space on the first-row button, disabled on row 1", Qt::Key_Space, nbFirst, 1},
        {"left stops at the first button", Qt::Key_Left, nbFirst, 1},
        {"right", Qt::Key_Right, nbPagePrior, 1},
        {"right", Qt::Key_Right, nbPrior, 1},
        {"right", Qt::Key_Right, nbNext, 1},
        {"Space clicks the next-row button", Qt::Key_Space, nbNext, 2},
        {"and again", Qt::Key_Space, nbNext, 3},
        {"right", Qt::Key_Right, nbPageNext, 3},
        {"right", Qt::Key_Right, nbLast, 3},
        {"Space clicks the last-row button", Qt::Key_Space, nbLast, 5},
        {"left", Qt::Key_Left, nbPageNext, 5},
        {"left", Qt::Key_Left, nbNext, 5},
        {"left", Qt::Key_Left, nbPrior, 5},
        {"Space clicks the previous-row button", Qt::Key_Space, nbPrior, 4},
    };
    for (const TKeyStep& step : steps) {
        QTest::keyClick(&navigator, step.Key);
        EXPECT_EQ(navigator.FocusedButton(), step.Marked) << step.Name;
        EXPECT_EQ(f.Grid.CurrentPosition(), step.Position) << step.Name;
    }

    // The marked button shows a focus rectangle while the strip has the focus.
    QWidget* marked = navigator.Button(nbPrior);
    // A snapshot of the button showing the focus mark, compared against later snapshots.
    const QImage withMark = marked->grab().toImage();
    // Hiding the page buttons leaves First as Prior's visible left neighbour.
    navigator.SetVisibleButtons(kDefaultVisibleButtons & ~NavButtonBit(nbPagePrior) & ~NavButtonBit(nbPageNext));
    QTest::keyClick(&navigator, Qt::Key_Left);
    EXPECT_EQ(navigator.FocusedButton(), nbFirst) << "a hidden button is passed over";
    EXPECT_NE(marked->grab().toImage(), withMark) << "the mark has left the button";
    QTest::keyClick(&navigator, Qt::Key_Right);
    EXPECT_EQ(navigator.FocusedButton(), nbPrior);
    EXPECT_EQ(marked->grab().toImage(), withMark) << "and comes back";

    elsewhere->setFocus();
    ASSERT_FALSE(navigator.hasFocus());
    // Press and release on Last while the focus is elsewhere: the button takes the mark, and with
    // TabStop the strip takes the focus.
    QTest::mousePress(navigator.Button(nbLast), Qt::LeftButton);
    QTest::mouseRelease(navigator.Button(nbLast), Qt::LeftButton);
    EXPECT_EQ(navigator.FocusedButton(), nbLast);
    EXPECT_TRUE(navigator.hasFocus()) << "with TabStop a press takes the focus";
    // With TabStop off, a click still moves the mark but leaves the focus on the line edit.
    navigator.SetTabStop(false);
    elsewhere->setFocus();
    QTest::mouseClick(navigator.Button(nbFirst), Qt::LeftButton);
    EXPECT_EQ(navigator.FocusedButton(), nbFirst);
    EXPECT_FALSE(navigator.hasFocus()) << "without TabStop the focus stays where it was";
}

// The texts a label showed on the screen, one for each time it was painted.
class TPaintedTexts final : public QObject
{
public:
    // Holds a reference, so the label must outlive this filter. In the paste test the label is
    // declared first and so is destroyed last.
    explicit TPaintedTexts(QLabel& label) : mLabel(label) { label.installEventFilter(this); }
    QStringList Texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only paint events of the watched label are recorded.
        if (watched == &mLabel && event->type() == QEvent::Paint)
            Texts.append(mLabel.text());
        // Returning false lets every event through, so the label still paints.
        return false;
    }

private:
    QLabel& mLabel;
};

// A paste of many lines into a shown grid tells the progress of every row, and the status bar shows it
// from the first row on; afterwards the view shows the new rows, with the last row pasted current.
TEST(ZRGridWidgetTest, APasteShowsItsProgressAndEndsOnTheLastRowPasted)
{
    constexpr int kLines = 300;
    TGridFixture f(50);
    QStatusBar bar;
    QLabel position;
    QLabel progress;
    bar.addWidget(&position);
    bar.addWidget(&progress);
    bar.show();
    // The grid writes its texts to this status bar, and the second label is the one watched for
    // paints.
    f.Grid.SetStatusBar(&bar);
    const TPaintedTexts painted(progress);
    QStringList told;
    // Records every text the grid reports, in order.
    f.Grid.Events().OnUpdateStatusBar = [&told](const QString& text) { told.append(text); };
    QString text;
    for (int k = 1; k <= kLines; ++k)
        text += QStringLiteral("N%1\tC%1\t%1\r\n").arg(k);
    QApplication::clipboard()->setText(text);
    f.Grid.SetCurrentCell(2, 10);
    // The paste inserts its rows at current position 10, pushing the row that stood there down.
    f.Grid.PopUpMenuFunctions(kMenuPaste);

    QStringList expected;
    for (int k = 1; k <= kLines; ++k)
        expected.append(QStringLiteral("Incolla riga %1").arg(k));
    // The first 300 reports are the per-row progress; any later reports are not checked.
    EXPECT_EQ(told.mid(0, kLines), expected) << "every row told, in order";
    // The label must have been painted with the first progress text, so the bar updates while the
    // paste runs.
    EXPECT_TRUE(painted.Texts.contains(QStringLiteral("Incolla riga 1"))) << painted.Texts.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(f.Grid.Rows(), 50 + kLines);
    EXPECT_EQ(f.Grid.model()->rowCount(), 50 + kLines + 1) << "the view has every row, and the append row";
    EXPECT_EQ(f.Shown(2, 10), "N1");
    EXPECT_EQ(f.Shown(4, 10 + kLines - 1), QString::number(kLines));
    // J, data row 10 before the paste, now stands right after the pasted block, at 310.
    EXPECT_EQ(f.Shown(2, 10 + kLines), "J") << "the current row before moved down";
    EXPECT_EQ(f.Grid.CurrentPosition(), 10 + kLines - 1);
    EXPECT_EQ(f.Grid.currentIndex(), f.Grid.IndexAt(2, 10 + kLines - 1));
    const QRect last = f.Grid.visualRect(f.Grid.currentIndex());
    // The view has scrolled so that the current row is at least partly visible.
    EXPECT_TRUE(f.Grid.viewport()->rect().intersects(last)) << "the last row pasted is in view";
    // The grid is no longer busy once the paste returns.
    EXPECT_FALSE(f.Grid.IsBusy());
}

}  // namespace
}  // namespace pelmora
