#pragma once

#include "shell/grid/GridOwner.h"

#include <QStringList>

#include <vector>

namespace pelmora::test {

// A table of text records that logs what the grid asks of it. Record n - 1 is data row n; field c - 1
// is data column c.
class TFakeGridOwner : public TGridOwner
{
public:
    std::vector<QStringList> Records;
    int CellLoads = 0;
    int RowBarLoads = 0;       // loads of column 1, which the grid must never ask for
    std::vector<int> Inserted;  // data rows, in order
    std::vector<int> Deleted;   // data rows, in order
    std::vector<int> Edited;    // data rows of the edits, in order
    bool CancelEdits = false;
    int Fields = 4;

    // Records named "A", "B", ... in field 2.
    explicit TFakeGridOwner(int rows = 0)
    {
        for (int r = 0; r < rows; ++r)
            Records.push_back(NewRecord(QString(QChar('A' + r % 26)) + (r >= 26 ? QString::number(r) : QString())));
    }

    QStringList NewRecord(const QString& name = {}) const
    {
        QStringList record;
        for (int c = 0; c < Fields; ++c)
            record << QString();
        record[1] = name;
        return record;
    }

    QStringList Names() const
    {
        QStringList names;
        for (const QStringList& record : Records)
            names << record[1];
        return names;
    }

    QString CellLoaded(int dataCol, int dataRow) override
    {
        ++CellLoads;
        if (dataCol == 1)
            ++RowBarLoads;
        if (dataRow < 1 || dataRow > static_cast<int>(Records.size()) || dataCol < 1 || dataCol > Fields)
            return {};
        return Records[static_cast<std::size_t>(dataRow - 1)][dataCol - 1];
    }

    void EndCellEdit(int dataCol, int dataRow, const QString& text, bool& cancel) override
    {
        Edited.push_back(dataRow);
        if (CancelEdits) {
            cancel = true;
            return;
        }
        if (dataRow >= 1 && dataRow <= static_cast<int>(Records.size()) && dataCol >= 1 && dataCol <= Fields)
            Records[static_cast<std::size_t>(dataRow - 1)][dataCol - 1] = text;
    }

    void InsertRow(int dataRow, bool) override
    {
        Inserted.push_back(dataRow);
        Records.push_back(NewRecord());
    }

    void DeleteRow(int dataRow, bool) override
    {
        Deleted.push_back(dataRow);
        if (dataRow >= 1 && dataRow <= static_cast<int>(Records.size()))
            Records.erase(Records.begin() + (dataRow - 1));
    }

    bool HasComboList(int dataCol) const override { return dataCol == 3; }
    int ComboRowCount(int) override { return 3; }
    QString ComboCellText(int, int listRow, int listCol) override
    {
        return listCol == 1 ? QStringLiteral("C%1").arg(listRow) : QStringLiteral("Codice %1").arg(listRow);
    }
};

}  // namespace pelmora::test
