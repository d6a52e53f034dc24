#pragma once

// What the three table frames have in common: a grid owner that shows one survey table through a
// table of columns. Each column row says where its heading comes from, which record field it shows and
// how (text, length, angle, code with its drop-down list), so the frames hold no per-column code.
// Data column 1 is the grid's numbered row bar; data column n (n >= 2) is column row n - 2.

#include "model/Angles.h"
#include "model/AppContext.h"
#include "model/Codes.h"
#include "model/ProgPref.h"
#include "model/RecordList.h"
#include "model/SurveyRecords.h"
#include "platform/CodePage.h"
#include "model/TableCellText.h"
#include "shell/grid/GridColumn.h"
#include "shell/grid/GridMasks.h"
#include "shell/grid/GridOwner.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

enum class TCellKind {
    Text,    // a record text
    Code,    // a survey code: drop-down list of the codes, fills the row's description
    Length,  // metres, shown in the user's length unit
    Angle,   // gon clockwise from north, shown in the user's angle unit
};

// Which decimals of the preferences a length column shows.
enum class TDecimalsOf { Coordinates, Heights, Distances };

// Which azimuth type an angle column reads and writes with.
enum class TAzimuthOf { Preference, Always };

template <typename Rec>
struct TTableColumn
{
    int Heading = -1;  // entry of the frame's heading list (0-based); -1: the owner names it
    TCellKind Kind = TCellKind::Text;
    int MaxLength = 0;  // what the cell editor takes, 0 no limit
    TTextTrim Trim = TTextTrim::Both;
    TDecimalsOf Decimals = TDecimalsOf::Distances;
    TAzimuthOf Azimuth = TAzimuthOf::Always;
    bool Required = false;  // a number that cannot be read is refused instead of stored as absent
    bool Needed = false;    // a pasted row without a value here is not added (its name, its position)

    // Text and code columns. SetText gets the typed text; false refuses it.
    std::string_view (*Text)(const Rec&) = nullptr;
    bool (*SetText)(Rec&, const QString&) = nullptr;
    // Length and angle columns.
    TOptReal (*Number)(const Rec&, const TProgPref&) = nullptr;
    void (*SetNumber)(Rec&, const TProgPref&, TOptReal) = nullptr;
};

// ---- Accessors for the column rows ----

template <typename Rec, auto Field>
std::string_view FieldText(const Rec& rec)
{
    return (rec.*Field).View();
}

// The field's whole width, the typed text cut and blank-filled.
template <typename Rec, auto Field>
bool SetFieldText(Rec& rec, const QString& text)
{
    rec.*Field = StoredCellText(text, (rec.*Field).capacity());
    return true;
}

template <typename Rec, TOptReal Rec::*Field>
TOptReal FieldNumber(const Rec& rec, const TProgPref&)
{
    return rec.*Field;
}

template <typename Rec, TOptReal Rec::*Field>
void SetFieldNumber(Rec& rec, const TProgPref&, TOptReal value)
{
    rec.*Field = value;
}

template <typename Rec, auto Field>
constexpr TTableColumn<Rec> TextColumn(int heading, int maxLength, TTextTrim trim = TTextTrim::Both)
{
    TTableColumn<Rec> column;
    column.Heading = heading;
    column.MaxLength = maxLength;
    column.Trim = trim;
    column.Text = &FieldText<Rec, Field>;
    column.SetText = &SetFieldText<Rec, Field>;
    return column;
}

// A column that a pasted row must fill to be added.
template <typename Rec>
constexpr TTableColumn<Rec> NeededColumn(TTableColumn<Rec> column)
{
    column.Needed = true;
    return column;
}

template <typename Rec, auto Field>
constexpr TTableColumn<Rec> CodeColumn(int heading)
{
    TTableColumn<Rec> column = TextColumn<Rec, Field>(heading, 15);
    column.Kind = TCellKind::Code;
    return column;
}

template <typename Rec, TOptReal Rec::*Field>
constexpr TTableColumn<Rec> LengthColumn(int heading, TDecimalsOf decimals)
{
    TTableColumn<Rec> column;
    column.Heading = heading;
    column.Kind = TCellKind::Length;
    column.Decimals = decimals;
    column.Number = &FieldNumber<Rec, Field>;
    column.SetNumber = &SetFieldNumber<Rec, Field>;
    return column;
}

template <typename Rec, TOptReal Rec::*Field>
constexpr TTableColumn<Rec> AngleColumn(int heading, TAzimuthOf azimuth)
{
    TTableColumn<Rec> column = LengthColumn<Rec, Field>(heading, TDecimalsOf::Distances);
    column.Kind = TCellKind::Angle;
    column.Azimuth = azimuth;
    return column;
}

// ---- The owner ----

// What differs from table to table besides the columns.
template <typename Rec>
struct TTableLayout
{
    int HeadingGroup = 0;                     // message group of the heading list
    std::span<const TTableColumn<Rec>> Columns;
    int DescriptionColumn = 0;                // data column a code fills; 0 none
    int ComboHeadings[2] = {-1, -1};          // heading entries of the code list's two columns
    TRecordList<Rec>* (*Table)() = nullptr;   // the table, read from App() at each use
    void (*InitRecord)(Rec&) = nullptr;
};

// The shared part of the three owners. Not a QObject: it needs no display. A refused edit only sets
// `cancel`: the grid keeps the old value and beeps. After every edit the grid repaints the whole row,
// so a description filled from a code shows at once.
class TTableGridOwnerBase : public TGridOwner
{
public:
    // The heading list, read from the message file.
    const std::vector<std::string>& Headings() const { return mHeadings; }

    // Data columns, the row bar included.
    virtual int ColumnCount() const = 0;
    // How the grid sets up a data column: heading, alignment, mask, length limit, drop-down list.
    virtual TGridColumn GridColumn(int dataCol) const = 0;
    // The heading of a data column; the row bar has none.
    virtual QString Heading(int dataCol) const = 0;

    // Entry n (0-based) of the heading list; empty when the list is shorter.
    QString HeadingEntry(int entry) const;

protected:
    explicit TTableGridOwnerBase(int headingGroup);

private:
    std::vector<std::string> mHeadings;
};

template <typename Rec>
class TTableGridOwner : public TTableGridOwnerBase
{
public:
    explicit TTableGridOwner(const TTableLayout<Rec>& layout)
        : TTableGridOwnerBase(layout.HeadingGroup), mLayout(layout)
    {
    }

    int ColumnCount() const override { return static_cast<int>(mLayout.Columns.size()) + 1; }

    TGridColumn GridColumn(int dataCol) const override
    {
        TGridColumn grid;
        const TTableColumn<Rec>* column = Column(dataCol);
        if (!column) {
            grid.Width = 30;
            grid.ReadOnly = true;
            grid.Is3D = true;
            return grid;
        }
        const bool number = column->Kind == TCellKind::Length || column->Kind == TCellKind::Angle;
        grid.Heading = Heading(dataCol);
        grid.Alignment = number ? Qt::AlignRight : Qt::AlignLeft;
        grid.MaskName = column->Kind == TCellKind::Angle ? kMaskAngle : number ? kMaskDouble : "";
        grid.MaxLength = column->MaxLength;
        grid.ComboList = column->Kind == TCellKind::Code;
        return grid;
    }

    QString Heading(int dataCol) const override
    {
        const TTableColumn<Rec>* column = Column(dataCol);
        return column ? HeadingEntry(column->Heading) : QString();
    }

    QString CellLoaded(int dataCol, int dataRow) override { return CellText(dataCol, dataRow, false); }

    // Lengths and angles with every digit they hold.
    QString CellValueText(int dataCol, int dataRow) override { return CellText(dataCol, dataRow, true); }

    // An edit of the insertion row (unless InsertRow already added its record) appends a record only
    // when the edit is accepted.
    void EndCellEdit(int dataCol, int dataRow, const QString& text, bool& cancel) override
    {
        const TTableColumn<Rec>* column = Column(dataCol);
        const TProgPref* pref = App().ProgPref;
        TRecordList<Rec>* table = mLayout.Table();
        if (!column || !pref || !table)
            return;
        if (dataRow - 1 != table->Count()) {
            if (Rec* rec = Record(dataRow))
                StoreCell(*rec, *column, *pref, text, cancel);
            return;
        }
        Rec appended;
        mLayout.InitRecord(appended);
        StoreCell(appended, *column, *pref, text, cancel);
        if (!cancel)
            table->Add(appended);
    }

    void InsertRow(int dataRow, bool /*byUser*/) override { AppendFor(dataRow); }

    void DeleteRow(int dataRow, bool /*byUser*/) override
    {
        if (TRecordList<Rec>* table = mLayout.Table())
            table->Delete(dataRow - 1);
    }

    bool NeededInNewRow(int dataCol) const override
    {
        const TTableColumn<Rec>* column = Column(dataCol);
        return column && column->Needed;
    }

    bool HasComboList(int dataCol) const override
    {
        const TTableColumn<Rec>* column = Column(dataCol);
        return column && column->Kind == TCellKind::Code;
    }

    int ComboRowCount(int dataCol) override
    {
        return HasComboList(dataCol) && App().Codes ? App().Codes->Count() : 0;
    }

    // List column 1 the code, 2 its description, both trimmed.
    QString ComboCellText(int dataCol, int listRow, int listCol) override
    {
        const TCodes* codes = App().Codes;
        if (!HasComboList(dataCol) || !codes || listRow < 1 || listRow > codes->Count())
            return {};
        const TCodeRec& code = codes->Row(listRow - 1);
        if (listCol == 1)
            return RecordCellText(code.Code.View(), TTextTrim::Both);
        return listCol == 2 ? RecordCellText(code.Description.View(), TTextTrim::Both) : QString();
    }

    QString ComboHeading(int dataCol, int listCol) override
    {
        if (!HasComboList(dataCol) || listCol < 1 || listCol > 2)
            return {};
        return HeadingEntry(mLayout.ComboHeadings[listCol - 1]);
    }

protected:
    const TTableColumn<Rec>* Column(int dataCol) const
    {
        const int index = dataCol - 2;
        if (index < 0 || index >= static_cast<int>(mLayout.Columns.size()))
            return nullptr;
        return &mLayout.Columns[static_cast<std::size_t>(index)];
    }

    // Record dataRow - 1, or nullptr beyond the table.
    Rec* Record(int dataRow) const
    {
        TRecordList<Rec>* table = mLayout.Table();
        if (!table || dataRow < 1 || dataRow > table->Count())
            return nullptr;
        return &table->Row(dataRow - 1);
    }

private:
    // Appends one new record when dataRow is the row right after the table's last.
    void AppendFor(int dataRow)
    {
        TRecordList<Rec>* table = mLayout.Table();
        if (!table || dataRow - 1 != table->Count())
            return;
        Rec rec;
        mLayout.InitRecord(rec);
        table->Add(rec);
    }

    // The cell as shown, or (`whole`) with every digit of its number.
    QString CellText(int dataCol, int dataRow, bool whole) const
    {
        const TTableColumn<Rec>* column = Column(dataCol);
        const Rec* rec = Record(dataRow);
        const TProgPref* pref = App().ProgPref;
        if (!column || !rec || !pref)
            return {};
        switch (column->Kind) {
        case TCellKind::Text:
        case TCellKind::Code: return RecordCellText(column->Text(*rec), column->Trim);
        case TCellKind::Length: {
            const TOptReal value = column->Number(*rec, *pref);
            if (!value.Valid)
                return {};
            const int decimals = Decimals(*column, *pref);
            return whole ? LengthValueText(value.Value, decimals, *pref) : LengthCellText(value.Value, decimals, *pref);
        }
        case TCellKind::Angle: {
            const TOptReal value = column->Number(*rec, *pref);
            if (!value.Valid)
                return {};
            const int azimuth = AzimuthType(*column, *pref);
            return whole ? AngleValueText(value.Value, azimuth, *pref) : AngleCellText(value.Value, azimuth, *pref);
        }
        }
        return {};
    }

    void StoreCell(Rec& rec, const TTableColumn<Rec>& column, const TProgPref& pref, const QString& text,
                   bool& cancel) const
    {
        switch (column.Kind) {
        case TCellKind::Text:
            if (!column.SetText(rec, text))
                cancel = true;
            break;
        case TCellKind::Code:
            if (!column.SetText(rec, text))
                cancel = true;
            else
                FillDescription(rec, column);
            break;
        case TCellKind::Length: StoreLength(rec, column, pref, text, cancel); break;
        case TCellKind::Angle: StoreAngle(rec, column, pref, text, cancel); break;
        }
    }

    static int Decimals(const TTableColumn<Rec>& column, const TProgPref& pref)
    {
        switch (column.Decimals) {
        case TDecimalsOf::Coordinates: return pref.NDecXY;
        case TDecimalsOf::Heights: return pref.NDecQt;
        case TDecimalsOf::Distances: return pref.NDecDist;
        }
        return pref.NDecDist;
    }

    static int AzimuthType(const TTableColumn<Rec>& column, const TProgPref& pref)
    {
        return column.Azimuth == TAzimuthOf::Preference ? pref.AzimutType : kAzimuthAngles;
    }

    void StoreLength(Rec& rec, const TTableColumn<Rec>& column, const TProgPref& pref, const QString& text,
                     bool& cancel) const
    {
        const std::optional<double> metres = ReadLengthCell(text, pref);
        if (!metres && column.Required) {
            cancel = true;
            return;
        }
        column.SetNumber(rec, pref, TOptReal{metres.has_value(), metres.value_or(0.0)});
    }

    void StoreAngle(Rec& rec, const TTableColumn<Rec>& column, const TProgPref& pref, const QString& text,
                    bool& cancel) const
    {
        double gon = 0.0;
        switch (ReadAngleCell(text, AzimuthType(column, pref), pref, gon)) {
        case TAngleEntry::Refused: cancel = true; return;
        case TAngleEntry::Empty: column.SetNumber(rec, pref, TOptReal{}); return;
        case TAngleEntry::Angle: column.SetNumber(rec, pref, TOptReal{true, gon}); return;
        }
    }

    // A known code replaces the row's description with its own.
    void FillDescription(Rec& rec, const TTableColumn<Rec>& column) const
    {
        const TTableColumn<Rec>* description = Column(mLayout.DescriptionColumn);
        if (!description || !App().Codes)
            return;
        const std::string_view found = App().Codes->DescriptionOf(column.Text(rec));
        if (found.empty())
            return;
        description->SetText(rec, FromCodePage(found));
    }

    TTableLayout<Rec> mLayout;
};

}  // namespace pelmora
