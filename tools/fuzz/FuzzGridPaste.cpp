// libFuzzer target: any text on the clipboard pasted into the grids of the coordinate table, the field
// book and the code table, through the Paste command of the grid's menu as the user gives it (the
// frames of the program, offscreen). Byte 0 chooses: bits 0-1 the table (the coordinates for 0 and 3,
// the field book, the codes), bits 2-4 the rows it holds before (0 to 7), bits 5-6 the current row
// (first, middle, last, the append row), bit 7 a sort by the second column first. Byte 1: bit 0 the
// field book's first row without a zenith angle (its other view), bit 1 lengths in feet, bits 2-3 the
// angle unit, bit 4 northing before easting. The rest is the clipboard's text, UTF-8. A crash, a hang,
// a leak or undefined behaviour is a finding; so are more rows added than the text has lines, an added
// row without a value where a row needs one, a code the code file could not give back, a row that
// was there before changed, and a grid that shows another number of rows than its table holds. And
// what the paste tells must be what it did: the text is cut into lines and fields here, apart from the
// grid, and each field that the paste says it took as given must be in its row's cell (a text as it
// stands, a number or an angle as the same value), each field cut must have been longer than its
// column, and the counts of the warning must be those of the fields and lines not taken.

#include "FuzzInput.h"
#include "model/Angles.h"
#include "model/AppContext.h"
#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/OvxFiles.h"
#include "model/ProgPref.h"
#include "model/TableCellText.h"
#include "shell/CodesFrame.h"
#include "shell/CoordFrame.h"
#include "shell/FieldBookFrame.h"
#include "shell/grid/GridClipboard.h"
#include "shell/grid/GridMasks.h"
#include "shell/grid/GridMenuItems.h"
#include "shell/grid/ZRGrid.h"
#include "shell/grid/ZRNavigator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace pelmora;
using namespace pelmora::fuzz;

namespace {

enum class TTable { Coord, FieldBook, Codes };

constexpr int kFieldBookHzColumn = 6;  // read with the preferences' azimuth type; the other angle always as azimuths

// The program's stage, made once: the application offscreen, the build's message file (the headings),
// preferences and tables in the fuzz folder, a frame of each table.
// Counts the warnings, and drops them.
class TCountingNotifier : public TNotifier
{
public:
    void Notify(TNoticeKind kind, const QString&) override { Warnings += kind == TNoticeKind::Warning ? 1 : 0; }
    int Warnings = 0;
};

struct TStage
{
    TStage()
        : Pref(TFuzzFolder::Get().Path())
        , Codes(TFuzzFolder::Get().FilePath("Codici.txt"))
    {
        SetCurrentNotifier(&Notices);
        if (Messages.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")) != kOvxReady)
            std::abort();  // no build message file: the frames would have no headings
        App().OvxFiles = &Messages;
        App().ProgPref = &Pref;
        App().Coord = &Coord;
        App().FieldBook = &FieldBook;
        App().Codes = &Codes;
        CoordFrame = new TfraTbCoord;
        FieldBookFrame = new TfraTbLibretto;
        CodesFrame = new TfraTbCodici;
    }

    TCountingNotifier Notices;
    TOvxFiles Messages;
    TProgPref Pref;
    TCoord Coord;
    TFieldBook FieldBook;
    TCodes Codes;
    // Left for the process's end, as the application is.
    TfraTbCoord* CoordFrame = nullptr;
    TfraTbLibretto* FieldBookFrame = nullptr;
    TfraTbCodici* CodesFrame = nullptr;
};

TStage& Stage()
{
    static int argc = 1;
    static char name[] = "fuzz_grid_paste";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    static TStage* stage = new TStage;
    (void)application;
    return *stage;
}

// The rows a table holds before the paste: named, coded and placed.
void FillTables(TStage& stage, int rows, bool secondView)
{
    stage.Coord.Items.clear();
    stage.FieldBook.Items.clear();
    stage.Codes.Items.clear();
    for (int n = 1; n <= rows; ++n) {
        const std::string number = std::to_string(n);
        TCoordRec point;
        InitCoordRec(point);
        point.PointName = "P" + number;
        point.Code = n % 2 ? "AL" : "MU";
        point.Point.X = 1000.0 + n;
        point.Point.Y = 2000.0 - n;
        stage.Coord.Add(point);
        TFieldBookRec measure;
        InitFieldBookRec(measure);
        measure.StationName = "S1";
        measure.PointName = "P" + number;
        measure.Hz = {true, 10.0 * n};
        measure.V = {!(secondView && n == 1), 100.0};
        measure.SlopeDist = {true, 5.0 * n};
        stage.FieldBook.Add(measure);
        TCodeRec code;
        InitCodeRec(code);
        code.Code = "C" + number;
        code.Description = "Codice " + number;
        stage.Codes.Add(code);
    }
}

// The table's frame, showing the table as it is now (the rows from data row 1 on, unsorted).
TTableFrame& Refreshed(TStage& stage, TTable table)
{
    switch (table) {
    case TTable::Coord:
        stage.CoordFrame->Grid()->SetRows(0);  // no sort left from the last input
        stage.CoordFrame->RefreshCoordinates();
        return *stage.CoordFrame;
    case TTable::FieldBook:
        stage.FieldBookFrame->Grid()->SetRows(0);
        stage.FieldBookFrame->RefreshFieldBook();
        return *stage.FieldBookFrame;
    case TTable::Codes:
        stage.CodesFrame->Grid()->SetRows(0);
        stage.CodesFrame->RefreshCodes();
        return *stage.CodesFrame;
    }
    std::abort();
}

int RowCount(const TStage& stage, TTable table)
{
    switch (table) {
    case TTable::Coord: return stage.Coord.Count();
    case TTable::FieldBook: return stage.FieldBook.Count();
    case TTable::Codes: return stage.Codes.Count();
    }
    return 0;
}

// The text cut into lines of fields, as a paste cuts it: a line ends at CR LF, CR or LF, a field at a
// TAB; text after the last line end is one more line, whose last field is cut to 255 characters.
std::vector<std::vector<QString>> LinesOf(const QString& text)
{
    std::vector<std::vector<QString>> lines;
    std::vector<QString> line;
    QString field;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\t')) {
            line.push_back(field);
            field.clear();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            line.push_back(field);
            field.clear();
            lines.push_back(line);
            line.clear();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty())
        line.push_back(field.left(255));
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Every cell of the data rows as the grid shows them.
std::vector<QString> CellsOf(const TZRGrid& grid, int fromRow, int toRow)
{
    std::vector<QString> cells;
    for (int row = fromRow; row <= toRow; ++row)
        for (int col = grid.Core().FirstEditableCol(); col <= grid.Cols(); ++col)
            cells.push_back(grid.Core().CellTextOfDataRow(col, row));
    return cells;
}

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// A number as typed, the comma read as a decimal point; nothing unless the whole text is one.
std::optional<double> TypedNumber(const QString& text)
{
    const QByteArray bytes = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toLatin1();
    double value = 0;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    const bool whole = error == std::errc() && end == bytes.data() + bytes.size();
    return whole && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// A field taken as given is in its cell: a text as it stands (blanks around aside), a number or an angle
// as the same value (read from the cell's whole value text, so no rounding of the cell hides a change).
void CheckTaken(const TZRGrid& grid, const TProgPref& pref, int dataCol, int dataRow, const QString& field)
{
    const TZRGridCore& core = grid.Core();
    const QString& mask = core.Column(dataCol).MaskName;
    const QString value = core.CellValueText(dataCol, core.PositionOf(dataRow));
    if (mask == QLatin1String(kMaskDouble)) {
        const std::optional<double> given = TypedNumber(field);
        const std::optional<double> held = TypedNumber(value);
        Check(given && held && std::abs(*given - *held) <= 1e-9 * std::max(1.0, std::abs(*given)));
    } else if (mask == QLatin1String(kMaskAngle)) {
        const int azimuth = dataCol == kFieldBookHzColumn ? pref.AzimutType : kAzimuthAngles;
        double given = 0;
        double held = 0;
        Check(ReadAngleCell(field, azimuth, pref, given) == TAngleEntry::Angle);
        Check(ReadAngleCell(value, azimuth, pref, held) == TAngleEntry::Angle);
        const double apart = std::fmod(std::abs(given - held), 400.0);
        Check(std::min(apart, 400.0 - apart) <= 1e-6);
    } else {
        Check(core.CellTextOfDataRow(dataCol, dataRow).trimmed() == field.trimmed());
    }
}

// What the paste says of each line and field against the text as cut here and the rows the table holds.
void CheckReport(const TZRGrid& grid, const TProgPref& pref, const QString& text, int rowsBefore, int warnings)
{
    const TPasteResult& pasted = grid.LastPaste();
    const std::vector<std::vector<QString>> lines = LinesOf(text);
    Check(pasted.Lines.size() == lines.size());
    const std::vector<int> columns = grid.Core().VisibleDataCols();
    int dropped = 0;
    int refused = 0;
    int altered = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TPastedLine& line = pasted.Lines[i];
        if (line.DataRow == 0) {
            ++dropped;
            continue;
        }
        Check(line.DataRow > rowsBefore && line.Fields.size() == lines[i].size());
        for (std::size_t k = 0; k < line.Fields.size(); ++k) {
            const QString& field = lines[i][k];
            const TFieldTake take = line.Fields[k];
            Check((take == TFieldTake::Blank) == field.trimmed().isEmpty());
            Check((take == TFieldTake::Beyond || take == TFieldTake::Blank) || k < columns.size());
            refused += take == TFieldTake::Refused || take == TFieldTake::Beyond ? 1 : 0;
            altered += take == TFieldTake::Cut || take == TFieldTake::Altered ? 1 : 0;
            if (take == TFieldTake::Taken)
                CheckTaken(grid, pref, columns[k], line.DataRow, field);
            if (take == TFieldTake::Cut)
                Check(field.size() > grid.Core().Column(columns[k]).MaxLength);
        }
    }
    Check(pasted.RowsDropped == dropped && pasted.FieldsRefused == refused && pasted.FieldsAltered == altered);
    Check(pasted.Inserted == grid.Rows() - rowsBefore);
    Check(warnings == (dropped + refused + altered > 0 ? 1 : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    TStage& stage = Stage();
    const std::uint8_t choice = data[0];
    const std::uint8_t options = data[1];
    const TTable table = (choice & 3) == 1 ? TTable::FieldBook : (choice & 3) == 2 ? TTable::Codes : TTable::Coord;
    const int rowsBefore = (choice >> 2) & 7;
    stage.Pref.DistUM = (options & 2) ? 1 : 0;
    stage.Pref.AngUM = static_cast<std::uint8_t>((options >> 2) & 3);
    stage.Pref.CoordEN = (options & 16) == 0;
    FillTables(stage, rowsBefore, (options & 1) != 0);

    TZRGrid& grid = *Refreshed(stage, table).Grid();
    if (choice & 128)
        grid.OnHeadingClicked(grid.Core().FirstEditableCol());
    const int positions[] = {1, (rowsBefore + 1) / 2, rowsBefore, rowsBefore + 1};
    grid.Core().SetCurrent(grid.Core().FirstEditableCol(), std::max(1, positions[(choice >> 5) & 3]));

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    QGuiApplication::clipboard()->setText(text);
    const std::vector<QString> before = CellsOf(grid, 1, rowsBefore);
    grid.UpdateMenuItems(false);
    stage.Notices.Warnings = 0;
    grid.PopupMenu()->actions().at(kMenuPaste)->trigger();

    const int rows = RowCount(stage, table);
    Check(grid.Rows() == rows);
    Check(rows >= rowsBefore && rows - rowsBefore <= static_cast<int>(LinesOf(text).size()));
    CheckReport(grid, stage.Pref, text, rowsBefore, stage.Notices.Warnings);
    Check(CellsOf(grid, 1, rowsBefore) == before);
    for (int row = rowsBefore + 1; row <= rows; ++row)
        for (int col = 1; col <= grid.Cols(); ++col)
            if (grid.Owner()->NeededInNewRow(col))
                Check(!grid.Core().CellTextOfDataRow(col, row).isEmpty());
    for (const auto& code : stage.Codes.Items)
        Check(TCodes::IsStorableCode(code->Code.View()) && TCodes::IsStorableDescription(code->Description.View()));
    return 0;
}
