/*
 * Writes the report rows as HTML tables into the buffered text. The constructor writes the page
 * head with the escaped title. Row opens a new table whenever the right edges of the cells change,
 * and BandSelected, PageBreak and Finish each close any open table first. Every cell gets a
 * per-cent share of the table width. Text cells also carry alignment, borders, style tags, and a
 * font and colour, with 8-bit text decoded through the charset given at construction.
 */
#include "report/HtmlTableWriter.h"

#include "report/ReportFont.h"
#include "report/ReportRounding.h"

#include <QStringList>

namespace pelmora::report {
namespace {

// The stylesheet gives every td a border on all four sides; BorderAttribute removes the sides that
// a cell lacks.
constexpr char kHead[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">\n"
    "<html>\n"
    "<head>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
    "<title>%1</title>\n"
    "<style type=\"text/css\">\n"
    "table { border-collapse: collapse; }\n"
    "td { border: 1px solid #000000; padding: 1px 4px; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n";
constexpr char kTail[] = "</body>\n</html>\n";
constexpr char kTableStart[] = "<table border=\"1\" cellspacing=\"0\" width=\"100%\">\n";
constexpr char kPageBreak[] = "<p style=\"page-break-after: always\"><br></p>\n";
// A non-breaking space keeps the gap cell from being empty.
constexpr char kGapCellBody[] = "<font face=\"Arial\" style=\"font-size: 8pt\">&nbsp;</font>";

constexpr const char* kBorderSides[4] = {"right", "left", "top", "bottom"};  // the order of the item's bytes

QString ColourText(std::uint32_t rgb)
{
    const auto hex = [](std::uint32_t component) { return QStringLiteral("%1").arg(component & 0xFF, 2, 16, QLatin1Char('0')); };
    // Red sits in the low byte, so the bytes are emitted low to high to give #RRGGBB; for example
    // 0x0000FF gives "#ff0000".
    return QLatin1Char('#') + hex(rgb) + hex(rgb >> 8) + hex(rgb >> 16);
}

QString AlignmentAttribute(TTextAlignment alignment)
{
    switch (alignment) {
    case TTextAlignment::Centred:
        return QStringLiteral(" align=\"center\"");
    case TTextAlignment::Right:
        return QStringLiteral(" align=\"right\"");
    case TTextAlignment::Split:
        return QStringLiteral(" align=\"justify\"");
    case TTextAlignment::Left:
        break;
    }
    return QString();
}

// The sides without a border: the page's style gives every cell all four.
QString BorderAttribute(const TTableCell& cell)
{
    QStringList sides;
    for (std::size_t side = 0; side < cell.Borders.size(); ++side)
        if (cell.Gap || cell.Borders[side] == 0)
            sides << QStringLiteral("border-%1: none").arg(QLatin1String(kBorderSides[side]));
    // When all four sides are removed, one short "border: none" replaces the list.
    if (sides.size() == static_cast<qsizetype>(cell.Borders.size()))
        return QStringLiteral(" style=\"border: none\"");
    return sides.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(sides.join(QStringLiteral("; ")));
}

// Opening and closing tags of the style bits, closed in the reverse order.
struct TStyleTags
{
    QString Open;
    QString Close;
};

TStyleTags StyleTags(std::uint8_t style)
{
    TStyleTags tags;
    const struct
    {
        std::uint8_t Bit;
        char Tag;
    } kTags[] = {{kStyleItalic, 'i'}, {kStyleBold, 'b'}, {kStyleUnderline, 'u'}};
    for (const auto& tag : kTags) {
        if ((style & tag.Bit) == 0)
            continue;
        tags.Open += QStringLiteral("<%1>").arg(QLatin1Char(tag.Tag));
        // Closing tags are prepended so that they nest: italic and bold give "<i><b>" and
        // "</b></i>".
        tags.Close.prepend(QStringLiteral("</%1>").arg(QLatin1Char(tag.Tag)));
    }
    return tags;
}

}  // namespace

QString HtmlEscape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        default:
            // Every Other_Control character, including tabs and line breaks, is dropped; all other
            // characters pass through.
            if (c.category() != QChar::Other_Control)
                escaped += c;
        }
    }
    return escaped;
}

TZRHtml::TZRHtml(const QString& title, int charset) : mCharset(charset)
{
    Put(QString::fromLatin1(kHead).arg(HtmlEscape(title)));
}

void TZRHtml::Put(const QString& text)
{
    mText += text.toStdString();
}

void TZRHtml::BandSelected(double width)
{
    TableEnd();
    mTableWidth = width;
}

void TZRHtml::TableEnd()
{
    if (mTableOpen)
        mText += "</table>\n";
    mTableOpen = false;
    mColumnEdges.clear();
}

void TZRHtml::Row(const TTableRow& cells)
{
    std::vector<double> edges;
    for (const TTableCell& cell : cells)
        edges.push_back(cell.X + cell.Width);
    // An HTML table's columns must line up, so rows whose right edges match share a table and any
    // other row starts a new one.
    if (!mTableOpen || edges != mColumnEdges) {
        TableEnd();
        mText += kTableStart;
        mTableOpen = true;
    }
    mColumnEdges = edges;
    // A row may reach past the band, so the widest of the band and the row's last edge is taken as
    // 100%.
    const double width = edges.empty() ? mTableWidth : std::max(mTableWidth, edges.back());
    double runningWidth = 0;
    QString row = QStringLiteral("<tr>");
    for (const TTableCell& cell : cells)
        row += Cell(cell, width, runningWidth);
    Put(row + QStringLiteral("</tr>\n"));
}

QString TZRHtml::Cell(const TTableCell& cell, double tableWidth, double& runningWidth) const
{
    // With no usable width, cells are written bare, without a width or font.
    if (tableWidth <= 0)
        return QStringLiteral("<td>%1</td>").arg(cell.Gap ? QStringLiteral("&nbsp;") : CellText(cell));
    const double before = runningWidth;
    runningWidth += cell.Width;
    // Each share is the difference of the rounded running totals, so the shares always add up to
    // the rounded whole. For cells contiguous from 0, as ArrangeRow makes them, that whole is 100
    // when the row spans the table.
    const int share = RoundEven(runningWidth / tableWidth * 100) - RoundEven(before / tableWidth * 100);
    const QString start = QStringLiteral("<td width=\"%1%\"").arg(share);
    if (cell.Gap)
        return start + BorderAttribute(cell) + QLatin1Char('>') + QLatin1String(kGapCellBody) + QLatin1String("</td>");
    const TStyleTags tags = StyleTags(cell.Font.Style);
    return start + AlignmentAttribute(cell.Alignment) + BorderAttribute(cell) +
           QStringLiteral("><font face=\"%1\" color=\"%2\" style=\"font-size: %3pt\">")
               .arg(HtmlEscape(DecodeReportText(cell.Font.Name, mCharset)), ColourText(cell.Colour))
               .arg(cell.Font.Size) +
           tags.Open + CellText(cell) + tags.Close + QLatin1String("</font></td>");
}

QString TZRHtml::CellText(const TTableCell& cell) const
{
    const QString text = HtmlEscape(DecodeReportText(cell.Text, mCharset));
    // An empty text still gets a non-breaking space, so the cell is not empty.
    return text.isEmpty() ? QStringLiteral("&nbsp;") : text;
}

void TZRHtml::PageBreak(bool formFeed)
{
    // The open table is closed even without a form feed, so the next page's rows start a fresh
    // table.
    TableEnd();
    if (formFeed)
        mText += kPageBreak;
}

void TZRHtml::Finish()
{
    TableEnd();
    mText += kTail;
}

}  // namespace pelmora::report
