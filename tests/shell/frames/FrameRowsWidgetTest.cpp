// How the table frames show their rows as a table grows or is replaced: the row numbers and the
// navigator's caption of a big table shown whole, "Ultima riga" on the last row, and no selection left
// over from a table that was replaced behind the grid.

#include "FramesFixture.h"

#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "shell/CodesFrame.h"
#include "shell/CoordFrame.h"
#include "shell/FieldBookFrame.h"
#include "shell/grid/ZRGrid.h"
#include "shell/grid/ZRNavigator.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace pelmora::test {
namespace {

enum class TFrameKind { FieldBook, Coordinates, Codes };

class FrameRowsWidgetTest : public TFramesFixture
{
protected:
    FrameRowsWidgetTest() { EnsureTestApplication(); }

    // Empties the frame's table and fills it with `rows` rows named R1, R2, ...
    void FillTable(TFrameKind kind, int rows)
    {
        switch (kind) {
        case TFrameKind::FieldBook: Fill(Tables().FieldBook(), rows, InitFieldBookRec, &TFieldBookRec::PointName); break;
        case TFrameKind::Coordinates: Fill(Tables().Coord(), rows, InitCoordRec, &TCoordRec::PointName); break;
        case TFrameKind::Codes: Fill(Tables().Codes(), rows, InitCodeRec, &TCodeRec::Code); break;
        }
    }

    template <typename Rec, typename Name>
    static void Fill(TRecordList<Rec>& table, int rows, void (*init)(Rec&), Name Rec::*name)
    {
        table.Items.clear();
        for (int row = 1; row <= rows; ++row) {
            Rec rec;
            init(rec);
            rec.*name = "R" + std::to_string(row);
            table.Add(rec);
        }
    }

    // The frame of that kind, shown, with the refresh the main window runs after a command.
    struct TShownFrame
    {
        std::unique_ptr<TTableFrame> Frame;
        std::function<void()> Refresh;
    };

    static TShownFrame ShowFrame(TFrameKind kind)
    {
        TShownFrame shown;
        switch (kind) {
        case TFrameKind::FieldBook: {
            auto* frame = new TfraTbLibretto;
            shown.Refresh = [frame] { frame->RefreshFieldBook(); };
            shown.Frame.reset(frame);
            break;
        }
        case TFrameKind::Coordinates: {
            auto* frame = new TfraTbCoord;
            shown.Refresh = [frame] { frame->RefreshCoordinates(); };
            shown.Frame.reset(frame);
            break;
        }
        case TFrameKind::Codes: {
            auto* frame = new TfraTbCodici;
            shown.Refresh = [frame] { frame->RefreshCodes(); };
            shown.Frame.reset(frame);
            break;
        }
        }
        shown.Frame->resize(800, 300);
        shown.Frame->show();
        shown.Refresh();
        return shown;
    }

    // The navigator's caption box; it shows its text whole.
    static QLabel* CaptionBox(TZRNavigator& navigator)
    {
        for (QLabel* label : navigator.findChildren<QLabel*>())
            if (label->isVisibleTo(&navigator))
                return label;
        return nullptr;
    }

    static bool ShowsWhole(const QLabel& box)
    {
        return box.fontMetrics().horizontalAdvance(box.text()) <= box.contentsRect().width();
    }
};

// From 1 000 rows on, the numbers of the row bar and the navigator's "Riga 100001 di 100000" need more
// room than the frames' design widths: both are as wide as the largest number needs, and stay so while
// the user moves. "Ultima riga" goes to the last row, not to the empty row after it.
TEST_F(FrameRowsWidgetTest, BigTablesShowTheirWholeRowNumbersAndLastGoesToTheLastRow)
{
    struct TCase
    {
        TFrameKind Kind;
        int Rows;
    };
    const TCase cases[] = {
        {TFrameKind::Coordinates, 10},   {TFrameKind::Coordinates, 999},     {TFrameKind::Coordinates, 1373},
        {TFrameKind::FieldBook, 1000},   {TFrameKind::Codes, 10'000},        {TFrameKind::Coordinates, 100'000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Kind)) + " with " + std::to_string(c.Rows) + " rows");
        FillTable(c.Kind, c.Rows);
        TShownFrame shown = ShowFrame(c.Kind);
        TZRGrid& grid = *shown.Frame->Grid();
        TZRNavigator& navigator = *shown.Frame->Navigator();
        QLabel* box = CaptionBox(navigator);
        ASSERT_NE(box, nullptr);
        const int boxWidth = box->width();

        QHeaderView& numbers = *grid.verticalHeader();
        EXPECT_GE(numbers.width(), numbers.sizeHint().width()) << "the row numbers, first and last, are whole";
        if (c.Rows < 100)
            EXPECT_EQ(numbers.width(), 30) << "the design width";

        navigator.ClickButton(nbLast);
        EXPECT_EQ(grid.CurrentDataRow(), c.Rows);
        const QString count = QString::number(c.Rows);
        EXPECT_EQ(navigator.CaptionText().toStdString(), QStringLiteral("Riga %1 di %1").arg(count).toStdString());
        EXPECT_FALSE(navigator.Button(nbLast)->isEnabled()) << "on the last row";
        EXPECT_TRUE(navigator.Button(nbNext)->isEnabled()) << "the empty row follows";
        navigator.ClickButton(nbNext);
        EXPECT_EQ(navigator.CaptionText().toStdString(), QStringLiteral("Riga %1 di %2").arg(c.Rows + 1).arg(count).toStdString());
        EXPECT_TRUE(ShowsWhole(*box)) << box->text().toStdString() << " in " << box->width() << " pixels";
        EXPECT_EQ(box->width(), boxWidth) << "the box kept its width";
        EXPECT_LE(box->geometry().right(), navigator.width()) << "the box lies within the navigator";
        EXPECT_LE(navigator.mapTo(shown.Frame.get(), QPoint(navigator.width(), 0)).x(), shown.Frame->width());
        navigator.ClickButton(nbFirst);
        EXPECT_EQ(navigator.CaptionText().toStdString(), QStringLiteral("Riga 1 di %1").arg(count).toStdString());
        EXPECT_EQ(box->width(), boxWidth);
    }
}

// After a download or an import replaced the table, the frame's refresh shows no row selected: rows
// selected before would mark other records, and "Cancella righe" would take them. Whether the new table
// has as many rows as the old one or more.
TEST_F(FrameRowsWidgetTest, ATableReplacedBehindTheGridShowsNoRowSelected)
{
    const TFrameKind kinds[] = {TFrameKind::FieldBook, TFrameKind::Coordinates, TFrameKind::Codes};
    for (TFrameKind kind : kinds) {
        for (const int newRows : {5, 8}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " replaced by " + std::to_string(newRows) + " rows");
            FillTable(kind, 5);
            TShownFrame shown = ShowFrame(kind);
            TZRGrid& grid = *shown.Frame->Grid();
            grid.PopUpMenuFunctions(kMenuSelectAll);
            ASSERT_EQ(grid.Core().SelectedCount(), 5);

            FillTable(kind, newRows);
            shown.Refresh();
            EXPECT_EQ(grid.Core().SelectedCount(), 0);
            EXPECT_FALSE(shown.Frame->Navigator()->Button(nbDelete)->isEnabled());
            grid.PopUpMenuFunctions(kMenuDelete);
            EXPECT_EQ(grid.Rows(), newRows) << "Cancella righe took nothing";
        }
    }
}

}  // namespace
}  // namespace pelmora::test
