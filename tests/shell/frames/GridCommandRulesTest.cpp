// Rules that the grid's commands keep on every table, in every unit the preferences offer: a replace or
// block change that leaves a cell's text as it was stores nothing, a shift by 0 changes no stored value,
// and rows copied and pasted into an empty table are the same rows, digit for digit.

#include "GridCommandsFixture.h"

#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "shell/CodesFrame.h"
#include "shell/CoordFrame.h"
#include "shell/FieldBookFrame.h"

#include <QClipboard>

#include <cmath>
#include <ostream>

namespace pelmora::test {
namespace {

enum class TTableKind { Coordinates, FieldBook, Codes };

// A table and the preferences it is shown with.
struct TRuleCase
{
    const char* Name;
    TTableKind Table;
    int DistUM;  // 0 metres, 1 feet
    int AngUM;   // 0 degrees, 1 degrees-minutes-seconds, 2 gon, 3 radians
    bool CoordEN;
    int Decimals;
};

std::ostream& operator<<(std::ostream& out, const TRuleCase& c)
{
    return out << c.Name;
}

const TRuleCase kRuleCases[] = {
    {"CoordinatesInMetres", TTableKind::Coordinates, 0, 2, true, 3},
    {"CoordinatesInFeetNorthFirst", TTableKind::Coordinates, 1, 2, false, 2},
    {"FieldBookInGon", TTableKind::FieldBook, 0, 2, true, 3},
    {"FieldBookInDegreesAndFeet", TTableKind::FieldBook, 1, 0, true, 4},
    {"FieldBookInDegreesMinutesSeconds", TTableKind::FieldBook, 0, 1, true, 3},
    {"FieldBookInRadians", TTableKind::FieldBook, 0, 3, true, 1},
    {"Codes", TTableKind::Codes, 0, 2, true, 3},
};

class GridCommandRulesTest : public TGridCommandsFixture, public ::testing::WithParamInterface<TRuleCase>
{
protected:
    GridCommandRulesTest()
    {
        const TRuleCase& c = GetParam();
        Pref().DistUM = static_cast<std::uint8_t>(c.DistUM);
        Pref().AngUM = static_cast<std::uint8_t>(c.AngUM);
        Pref().AngPrec = 4;
        Pref().CoordEN = c.CoordEN;
        Pref().NDecXY = Pref().NDecQt = Pref().NDecDist = Pref().NDecAngol = static_cast<std::uint8_t>(c.Decimals);
        FillTables();
    }

    // Rows whose values hold more digits than the cells show, names as long as the column takes.
    void FillTables()
    {
        AddCode("C1", "Codice con più parole");
        AddCode("LONGCODE_ABCDEF", "Un codice lungo quanto la colonna");
        const struct
        {
            const char* Name;
            const char* Code;
            double East, North;
            std::optional<double> Height;
            const char* Description;
        } points[] = {
            {"P1", "AL", 1000.12345, 5000.12345, 12.34567, "Albero di fico, lato nord"},
            {"P2", "MU", 35.7930012, 200.1234, std::nullopt, "Muro"},
            {"P3", "", -12.5, 0.000123, 0.1, ""},
            {"LONGNAME_ABCDEF", "C1", 0.1 + 0.2, 1e6 / 3, -0.0004, "x"},
        };
        for (const auto& p : points)
            AddCoordRow(p.Name, p.Code, p.East, p.North, p.Height, p.Description);
        const struct
        {
            const char* Point;
            double Hz, V, Slope;
        } measures[] = {
            {"101", 40.96655293982669, 99.12345678, 25.123456},
            {"102", 399.9996, 100.0, 0.0004},  // shown as 0: rounded to a whole turn
            {"LONGNAME_ABCDEF", 0.0000123, 0.3 - 0.1, 1e6 / 7},
        };
        for (const auto& m : measures)
            AddBookRow(m.Point, "AL", m.Hz, m.V, m.Slope);
    }

    TTableFrame& Frame()
    {
        switch (GetParam().Table) {
        case TTableKind::Coordinates: return mCoordinates;
        case TTableKind::FieldBook: return mFieldBook;
        case TTableKind::Codes: return mCodes;
        }
        return mCodes;
    }

    void Refresh()
    {
        mCoordinates.RefreshCoordinates();
        mFieldBook.RefreshFieldBook();
        mCodes.RefreshCodes();
    }

    // Every cell of the grid as it shows it, row by row.
    QStringList ShownCells()
    {
        const TZRGridCore& core = Frame().Grid()->Core();
        QStringList cells;
        for (int position = 1; position <= core.Rows(); ++position)
            for (const int dataCol : core.VisibleDataCols())
                cells << core.CellText(dataCol, position);
        return cells;
    }

    // Every notice since the last look says that no cell changed.
    void ExpectNoCellChangedTold(const QString& step)
    {
        for (const auto& notice : mNotices.Notices())
            EXPECT_TRUE(notice.text.startsWith(QStringLiteral("Nessuna cella cambiata.")))
                << step.toStdString() << ": " << notice.text.toStdString();
        mNotices.Clear();
    }

    TfraTbCoord mCoordinates;
    TfraTbLibretto mFieldBook;
    TfraTbCodici mCodes;
};

// Each cell's text replaced by itself (the whole text, and its first character), and block changes that
// leave every cell as it was: adding and incrementing by 0, an empty prefix and suffix, each cell set to
// what it shows. No record changes by a byte.
TEST_P(GridCommandRulesTest, ACommandThatLeavesTheTextsAsTheyWereStoresNothing)
{
    Refresh();
    TTableFrame& frame = Frame();
    Show(frame, 1000);
    TZRGridCore& core = frame.Grid()->Core();
    const QList<QByteArray> before = AllRecords();
    ASSERT_GT(core.Rows(), 0);

    for (const int dataCol : core.VisibleDataCols()) {
        for (int position = 1; position <= core.Rows(); ++position) {
            const QString shown = core.CellText(dataCol, position);
            if (shown.isEmpty())
                continue;
            const QString step = QStringLiteral("column %1, row %2: %3").arg(dataCol).arg(position).arg(shown);
            ReplaceAll(frame, {shown, shown, TFindDirection::All, TFindCompare::WholeField, true});
            ReplaceAll(frame, {shown.left(1), shown.left(1), TFindDirection::All, TFindCompare::PartOfField, true});
            core.DeselectAll();
            core.SetSelected(core.DataRowAt(position), true);
            BlockChange(frame, dataCol, TBlockOperation::Set, shown);
            ASSERT_EQ(AllRecords(), before) << step.toStdString();
            ExpectNoCellChangedTold(step);
        }
        core.SelectAll();
        const std::pair<TBlockOperation, const char*> identities[] = {
            {TBlockOperation::Add, "0"},
            {TBlockOperation::Increment, "0"},
            {TBlockOperation::Prefix, ""},
            {TBlockOperation::Append, ""},
        };
        for (const auto& [operation, value] : identities) {
            BlockChange(frame, dataCol, operation, QString::fromLatin1(value));
            const QString step = QStringLiteral("column %1, operation %2").arg(dataCol).arg(static_cast<int>(operation));
            ASSERT_EQ(AllRecords(), before) << step.toStdString();
            ExpectNoCellChangedTold(step);
        }
    }
}

// Every row copied, the table emptied, the rows pasted back: the grid shows the same cells, and the
// records hold the same names and the same numbers (to the last digit in metres; lengths in feet and
// angles go through their unit and back).
TEST_P(GridCommandRulesTest, RowsCopiedAndPastedIntoAnEmptyTableAreTheSameRows)
{
    Refresh();
    TTableFrame& frame = Frame();
    Show(frame, 1000);
    const QStringList shownBefore = ShownCells();
    const auto coordBefore = Tables().Coord().Items.size();
    std::vector<TCoordRec> points;
    for (const auto& rec : Tables().Coord().Items)
        points.push_back(*rec);
    std::vector<TFieldBookRec> measures;
    for (const auto& rec : Tables().FieldBook().Items)
        measures.push_back(*rec);
    std::vector<TCodeRec> codes;
    for (const auto& rec : Tables().Codes().Items)
        codes.push_back(*rec);

    PressCtrl(frame, Qt::Key_A);
    PressCtrl(frame, Qt::Key_C);
    switch (GetParam().Table) {
    case TTableKind::Coordinates: Tables().Coord().Items.clear(); break;
    case TTableKind::FieldBook: Tables().FieldBook().Items.clear(); break;
    case TTableKind::Codes: Tables().Codes().Items.clear(); break;
    }
    Refresh();
    ASSERT_EQ(frame.Grid()->Rows(), 0);
    PressCtrl(frame, Qt::Key_V);

    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    EXPECT_EQ(ShownCells(), shownBefore);
    const bool metres = GetParam().DistUM == 0;
    const auto sameLength = [metres](double pasted, double copied) {
        return metres ? pasted == copied : std::abs(pasted - copied) <= 1e-12 * std::max(1.0, std::abs(copied));
    };
    const auto sameAngle = [](const TOptReal& pasted, const TOptReal& copied) {
        return pasted.Valid == copied.Valid && std::abs(pasted.Value - copied.Value) <= 1e-7;
    };
    const auto text = [](const auto& field) { return QString::fromLatin1(field.Str()).trimmed(); };
    switch (GetParam().Table) {
    case TTableKind::Coordinates:
        ASSERT_EQ(Tables().Coord().Items.size(), coordBefore);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TCoordRec& pasted = Tables().Coord().Row(static_cast<int>(i));
            const TCoordRec& copied = points[i];
            EXPECT_EQ(text(pasted.PointName), text(copied.PointName));
            EXPECT_EQ(text(pasted.Code), text(copied.Code));
            EXPECT_EQ(text(pasted.Description), text(copied.Description)) << "not the code table's";
            EXPECT_TRUE(sameLength(pasted.Point.X, copied.Point.X)) << pasted.Point.X << " " << copied.Point.X;
            EXPECT_TRUE(sameLength(pasted.Point.Y, copied.Point.Y)) << pasted.Point.Y << " " << copied.Point.Y;
            EXPECT_EQ(pasted.Point.HasZ, copied.Point.HasZ);
            EXPECT_TRUE(!copied.Point.HasZ || sameLength(pasted.Point.Z, copied.Point.Z)) << text(copied.PointName).toStdString();
        }
        break;
    case TTableKind::FieldBook:
        ASSERT_EQ(Tables().FieldBook().Items.size(), measures.size());
        for (std::size_t i = 0; i < measures.size(); ++i) {
            const TFieldBookRec& pasted = Tables().FieldBook().Row(static_cast<int>(i));
            const TFieldBookRec& copied = measures[i];
            EXPECT_EQ(text(pasted.StationName), text(copied.StationName));
            EXPECT_EQ(text(pasted.PointName), text(copied.PointName));
            EXPECT_EQ(text(pasted.Code), text(copied.Code));
            EXPECT_TRUE(sameLength(pasted.InstrumentHeight.Value, copied.InstrumentHeight.Value));
            EXPECT_TRUE(sameLength(pasted.SlopeDist.Value, copied.SlopeDist.Value)) << pasted.SlopeDist.Value;
            EXPECT_TRUE(sameLength(pasted.TargetHeight.Value, copied.TargetHeight.Value));
            EXPECT_TRUE(sameAngle(pasted.Hz, copied.Hz)) << pasted.Hz.Value << " " << copied.Hz.Value;
            EXPECT_TRUE(sameAngle(pasted.V, copied.V)) << pasted.V.Value << " " << copied.V.Value;
        }
        break;
    case TTableKind::Codes:
        ASSERT_EQ(Tables().Codes().Items.size(), codes.size());
        for (std::size_t i = 0; i < codes.size(); ++i) {
            EXPECT_EQ(text(Tables().Codes().Row(static_cast<int>(i)).Code), text(codes[i].Code));
            EXPECT_EQ(text(Tables().Codes().Row(static_cast<int>(i)).Description), text(codes[i].Description));
        }
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTable, GridCommandRulesTest, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<TRuleCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace pelmora::test
