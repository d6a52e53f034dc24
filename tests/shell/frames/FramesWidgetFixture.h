#pragma once

#include "FramesFixture.h"

#include "shell/TableFrame.h"
#include "shell/grid/ZRGrid.h"
#include "support/RecordingNotifier.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>

#include <span>
#include <string_view>

namespace pelmora::test {

// What a paste tells when it did not take every line and field as given.
inline QString PasteNotTaken(int withoutName, int refusedRows, int refusedFields, int changedFields)
{
    return QStringLiteral("Non tutto il testo incollato è entrato nella tabella così come era. Righe non aggiunte "
                          "perché senza nome o posizione: %1. Righe non aggiunte perché il nome o la posizione non "
                          "sono stati accettati: %2. Campi non accettati dalle colonne: %3. Campi entrati accorciati "
                          "o con caratteri cambiati: %4.")
        .arg(withoutName)
        .arg(refusedRows)
        .arg(refusedFields)
        .arg(changedFields);
}

// A text pasted into a frame's grid with Ctrl+V, and what it must give.
struct TPasteCase
{
    const char* Name;
    TTableFrame& Frame;
    QString Text;
    int RowsAdded;
    QString Notice;  // none when empty
};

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

    // Each case pasted in turn into its frame, shown as the active window: the rows it adds and the one
    // notice it gives, or none.
    static void PasteEach(std::span<const TPasteCase> cases, TRecordingNotifier& notices)
    {
        for (const TPasteCase& test : cases) {
            Show(test.Frame, 900);
            notices.Clear();
            const int rowsBefore = test.Frame.Grid()->Rows();
            QApplication::clipboard()->setText(test.Text);
            PressCtrl(test.Frame, Qt::Key_V);
            EXPECT_EQ(test.Frame.Grid()->Rows(), rowsBefore + test.RowsAdded) << test.Name;
            if (test.Notice.isEmpty()) {
                EXPECT_TRUE(notices.Notices().empty()) << test.Name << ": " << notices.AllTexts();
                continue;
            }
            ASSERT_EQ(notices.Notices().size(), 1u) << test.Name;
            EXPECT_EQ(notices.Notices()[0].text, test.Notice) << test.Name;
        }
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
