#pragma once

// The HTML output of the report: a web page (HTML 4.01, UTF-8) with the bands as tables. Each band
// selected starts a new table, and so does a row whose cells differ from the row before; cells take
// their share of the band's width in per cent, their font, colour, style and borders from the items.

#include "report/FileTable.h"

#include <QString>

#include <vector>

namespace pelmora::report {

class TZRHtml final : public TTableDocument
{
public:
    // Opens the page: `title` heads it; 8-bit texts are in the code page of font charset `charset`.
    TZRHtml(const QString& title, int charset);

    void BandSelected(double width) override;
    void Row(const TTableRow& cells) override;
    void PageBreak(bool formFeed) override;
    void Finish() override;

private:
    void TableEnd();
    void Put(const QString& text);  // in UTF-8
    QString Cell(const TTableCell& cell, double tableWidth, double& runningWidth) const;
    QString CellText(const TTableCell& cell) const;

    int mCharset;
    bool mTableOpen = false;
    double mTableWidth = 0;            // mm
    std::vector<double> mColumnEdges;  // right edges of the open table's last row
};

// `text` with the characters that HTML reserves written as references; control characters dropped.
QString HtmlEscape(const QString& text);

}  // namespace pelmora::report
