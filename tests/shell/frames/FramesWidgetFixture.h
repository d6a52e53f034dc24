#pragma once

#include "FramesFixture.h"

#include "shell/TableFrame.h"
#include "shell/grid/ZRGrid.h"

#include <QApplication>
#include <QByteArray>
#include <QHeaderView>
#include <QTest>

#include <string_view>

namespace pelmora::test {

// The frames shown as a user sees them, with the keys and clicks a user gives them.
class TFramesWidgetFixture : public TFramesFixture
{
protected:
    TFramesWidgetFixture() { EnsureTestApplication(); }

    // Shows the frame as the active window, so that keys reach the grid.
    static void Show(QWidget& frame, int width)
    {
        frame.resize(width, 300);
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    static QString Cell(TTableFrame& frame, int dataCol, int dataRow)
    {
        return frame.Grid()->IndexAt(dataCol, dataRow).data().toString();
    }

    // Clicks the number of a shown row, as a user selects a row.
    static void ClickRowNumber(TTableFrame& frame, int position, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QHeaderView* numbers = frame.Grid()->verticalHeader();
        const int y = numbers->sectionViewportPosition(position - 1) + numbers->sectionSize(position - 1) / 2;
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, keys, QPoint(numbers->width() / 2, y));
    }

    // A key with Ctrl on the grid, as its menu's shortcuts are pressed.
    static void PressCtrl(TTableFrame& frame, Qt::Key key)
    {
        frame.Grid()->setFocus();
        QTest::keyClick(frame.Grid(), key, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    template <typename TRec>
    static QByteArray Bytes(const TRec& rec)
    {
        return QByteArray(reinterpret_cast<const char*>(&rec), sizeof rec);
    }

    void AddMeasure(std::string_view point, bool withSlopeDist)
    {
        TFieldBookRec rec;
        InitFieldBookRec(rec);
        rec.PointName = point;
        rec.V = {true, 100.0};
        rec.SlopeDist = {withSlopeDist, 10.0};
        Tables().FieldBook().Add(rec);
    }

    void AddPoint(std::string_view point, double x, double y)
    {
        TCoordRec rec;
        InitCoordRec(rec);
        rec.PointName = point;
        rec.Point.X = x;
        rec.Point.Y = y;
        Tables().Coord().Add(rec);
    }
};

}  // namespace pelmora::test
