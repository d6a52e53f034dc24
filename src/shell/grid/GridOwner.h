#pragma once

#include <QString>

namespace pelmora {

// What a grid asks of the table it shows. The grid keeps no cell values of its own: it asks its
// owner for a cell's text when it paints one and hands every finished edit back. Rows and columns
// are data rows and data columns, counted from 1 (data row n is the owner's record n - 1).
class TGridOwner
{
public:
    virtual ~TGridOwner() = default;

    // The text of a cell. Never asked for the numbered row-bar column.
    virtual QString CellLoaded(int dataCol, int dataRow) = 0;

    // The cell's value written out whole: the text of the cell, but a number with every digit it holds
    // where the cell shows it rounded. A command that computes with a value, replaces part of it or
    // copies it starts from this text, so that it keeps the digits it does not change.
    virtual QString CellValueText(int dataCol, int dataRow) { return CellLoaded(dataCol, dataRow); }

    // A finished edit. Setting cancel keeps the old value in the cell (the owner refused it).
    virtual void EndCellEdit(int dataCol, int dataRow, const QString& text, bool& cancel) = 0;

    // A row was added as data row dataRow (always the new last data row) or removed.
    virtual void InsertRow(int dataRow, bool byUser) = 0;
    virtual void DeleteRow(int dataRow, bool byUser) = 0;

    // A row that a paste adds is kept only when it got a value in each column that a new row needs
    // (its name, its position); the others are taken away again.
    virtual bool NeededInNewRow(int /*dataCol*/) const { return false; }

    // A column with a drop-down list of two columns (value, description); the value is list column 1.
    virtual bool HasComboList(int /*dataCol*/) const { return false; }
    virtual int ComboRowCount(int /*dataCol*/) { return 0; }
    virtual QString ComboCellText(int /*dataCol*/, int /*listRow*/, int /*listCol*/) { return {}; }
    virtual QString ComboHeading(int /*dataCol*/, int /*listCol*/) { return {}; }
};

}  // namespace pelmora
