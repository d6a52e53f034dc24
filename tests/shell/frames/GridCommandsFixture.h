#pragma once

#include "FramesWidgetFixture.h"

#include "shell/grid/GridBlockChange.h"
#include "shell/grid/GridFind.h"
#include "shell/grid/ZRChGrid.h"
#include "shell/grid/ZRFind.h"
#include "support/RecordingNotifier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <optional>
#include <string_view>

namespace pelmora::test {

// The find dialog's choices for one press of a button.
struct TReplaceChoices
{
    QString Find;
    QString With;
    TFindDirection Direction = TFindDirection::All;
    TFindCompare Compare = TFindCompare::PartOfField;
    bool MatchCase = false;
    bool CurrentColumnOnly = false;
};

// The tables' grids and the dialogs of their commands, driven as a user drives them; the codes AL and MU
// in the code table; every notice recorded.
class TGridCommandsFixture : public TFramesWidgetFixture
{
protected:
    TGridCommandsFixture()
    {
        AddCode("AL", "Albero");
        AddCode("MU", "Muro");
    }

    // The find dialog of the frame's grid, translated as the grid hands it over and shown, its choices set.
    static std::unique_ptr<TfrmFind2> OpenFind(TTableFrame& frame, const TReplaceChoices& choices)
    {
        TZRGrid& grid = *frame.Grid();
        auto find = std::make_unique<TfrmFind2>(grid, &grid);
        QWidget* form = find.get();
        grid.TranslateHook()(form);
        find->show();
        QApplication::processEvents();
        Child<QComboBox>(*find, "cbFind")->setCurrentIndex(static_cast<int>(choices.Direction));
        Child<QComboBox>(*find, "cbCompare")->setCurrentIndex(static_cast<int>(choices.Compare));
        Child<QCheckBox>(*find, "cbMaiuscole")->setChecked(choices.MatchCase);
        Child<QCheckBox>(*find, "cbCurrField")->setChecked(choices.CurrentColumnOnly);
        Child<QLineEdit>(*find, "edtFind")->setText(choices.Find);
        Child<QLineEdit>(*find, "edtReplace")->setText(choices.With);
        return find;
    }

    static void Click(QWidget& dialog, const char* button)
    {
        QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
        QApplication::processEvents();
    }

    // "Sostituisci tutto" pressed once, from the current cell.
    static void ReplaceAll(TTableFrame& frame, const TReplaceChoices& choices)
    {
        const std::unique_ptr<TfrmFind2> find = OpenFind(frame, choices);
        Click(*find, "btnReplaceAll");
        find->reject();
    }

    // The block change dialog on the rows selected: the column, the operation and the value chosen, then
    // OK. A dialog that stays open (it refused the value) is closed.
    static void BlockChange(TTableFrame& frame, int dataCol, TBlockOperation operation, const QString& value)
    {
        TZRGrid& grid = *frame.Grid();
        TfrmChGrid2 change(grid, &grid);
        QWidget* form = &change;
        grid.TranslateHook()(form);
        change.show();
        QApplication::processEvents();
        auto* columns = Child<QComboBox>(change, "cbColonna");
        columns->setCurrentIndex(columns->findData(dataCol));
        ASSERT_EQ(columns->currentData().toInt(), dataCol);
        const QString radio = QStringLiteral("rbOperazione%1").arg(static_cast<int>(operation));
        Child<QRadioButton>(change, radio.toLatin1().constData())->click();
        Child<QLineEdit>(change, "edtValore")->setText(value);
        Click(change, "btnOK");
        if (change.isVisible())
            change.reject();
    }

    template <typename TWidget>
    static TWidget* Child(QWidget& dialog, const char* name)
    {
        auto* child = dialog.findChild<TWidget*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    void AddCoordRow(std::string_view name, std::string_view code, double east, double north,
                     std::optional<double> height = {}, std::string_view description = {})
    {
        TCoordRec rec = CoordRow(name, code, east, north, height);
        rec.Description = description;
        Tables().Coord().Add(rec);
    }

    void AddBookRow(std::string_view point, std::string_view code, double hz, double v, double slope)
    {
        TFieldBookRec rec;
        InitFieldBookRec(rec);
        rec.StationName = "S1";
        rec.InstrumentHeight = {true, 1.5432};
        rec.PointName = point;
        rec.Code = code;
        rec.Hz = {true, hz};
        rec.V = {true, v};
        rec.SlopeDist = {true, slope};
        rec.TargetHeight = {true, 1.6123};
        Tables().FieldBook().Add(rec);
    }

    // Every record of the three tables, byte for byte.
    QList<QByteArray> AllRecords()
    {
        QList<QByteArray> records;
        for (const auto& rec : Tables().Coord().Items)
            records << Bytes(*rec);
        for (const auto& rec : Tables().FieldBook().Items)
            records << Bytes(*rec);
        for (const auto& rec : Tables().Codes().Items)
            records << Bytes(*rec);
        return records;
    }

    QStringList PointNames()
    {
        QStringList names;
        for (const auto& rec : Tables().Coord().Items)
            names << QString::fromLatin1(rec->PointName.Str()).trimmed();
        return names;
    }

    TRecordingNotifier mNotices;
};

}  // namespace pelmora::test
