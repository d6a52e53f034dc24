/*
 * Checks TZRHtml, which writes arranged table rows as an HTML page. BandSelected, Row and
 * PageBreak add to the page; Finish closes it; TakeText hands over what has been written since the
 * last take. A table holds consecutive rows of one shape, and a band change, a new shape or a page
 * break closes it. Each cell's share of the band becomes a percentage width. Fonts, styles,
 * colour, borders and alignment become attributes and tags, and text is escaped. A last test has
 * xmllint read a page built from awkward input.
 */
#include "report/HtmlTableWriter.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

namespace pelmora::test {
namespace {

using namespace report;

// Each cell gets the same font, Liberation Sans at 8 points with no style, and all four borders
// on, so tests only set what they change.
TTableCell TextCell(double x, double width, const std::string& text, TTextAlignment alignment = TTextAlignment::Left)
{
    TTableCell cell;
    cell.X = x;
    cell.Width = width;
    cell.Text = text;
    cell.Font = {"Liberation Sans", 8, 0};
    cell.Borders = {1, 1, 1, 1};
    cell.Alignment = alignment;
    return cell;
}

// The whole page.
QString Page(TZRHtml& html)
{
    // Finish comes before the last TakeText; otherwise the closing tags are missing from the page.
    html.Finish();
    return QString::fromStdString(html.TakeText());
}

// The body of the page: what follows "<body>" up to "</body>".
QString Body(TZRHtml& html)
{
    // "<body>\n" is seven characters long, so start points at the first character after it.
    const QString text = Page(html);
    const qsizetype start = text.indexOf(QStringLiteral("<body>\n")) + 7;
    return text.mid(start, text.indexOf(QStringLiteral("</body>")) - start);
}

// The cells end at 50 and the band's width is 100, so ArrangeRow adds a 10% gap cell between 50
// and 60. The gap is written with no border, an Arial font and &nbsp;, and an empty text also
// becomes &nbsp;. The value 0x8000FF comes out as #ff0080 because the bytes are reversed. The
// zeros in the second and fourth places of Borders turn off the left and bottom borders. Split
// becomes justify, and the Windows-1252 bytes come out as à and °.
TEST(HtmlTableWriter, WritesACellWithItsShareFontStyleAndBorders)
{
    TTableCell styled = TextCell(0, 20, "x<y & \"z\"");
    styled.Font.Style = kStyleBold | kStyleItalic | kStyleUnderline;
    styled.Colour = 0x8000FF;  // Windows RGB: red 255, green 0, blue 128
    styled.Borders = {1, 0, 1, 0};  // no left and no bottom border
    TZRHtml html(QStringLiteral("Rilievo"), 1);
    html.BandSelected(100);
    html.Row(ArrangeRow({styled, TextCell(20, 30, "", TTextAlignment::Right),
                         TextCell(60, 40, "met\xE0 5\xB0", TTextAlignment::Split)},
                        100));
    EXPECT_EQ(Body(html),
              QStringLiteral("<table border=\"1\" cellspacing=\"0\" width=\"100%\">\n<tr>"
                             "<td width=\"20%\" style=\"border-left: none; border-bottom: none\">"
                             "<font face=\"Liberation Sans\" color=\"#ff0080\" style=\"font-size: 8pt\">"
                             "<i><b><u>x&lt;y &amp; &quot;z&quot;</u></b></i></font></td>"
                             "<td width=\"30%\" align=\"right\"><font face=\"Liberation Sans\" color=\"#000000\" "
                             "style=\"font-size: 8pt\">&nbsp;</font></td>"
                             "<td width=\"10%\" style=\"border: none\"><font face=\"Arial\" style=\"font-size: 8pt\">"
                             "&nbsp;</font></td>"
                             "<td width=\"40%\" align=\"justify\"><font face=\"Liberation Sans\" color=\"#000000\" "
                             "style=\"font-size: 8pt\">metà 5°</font></td>"
                             "</tr>\n</table>\n"));
}

// Three equal cells over a width of 3 cannot each get a whole share. Two get 33% and one gets 34%,
// so the shares still add up to 100.
TEST(HtmlTableWriter, SharesOfTheWidthAlwaysAddUpToTheWhole)
{
    TZRHtml html(QString(), 1);
    html.BandSelected(3);
    html.Row(ArrangeRow({TextCell(0, 1, "a"), TextCell(1, 1, "b"), TextCell(2, 1, "c")}, 3));
    const QString body = Body(html);
    EXPECT_EQ(body.count(QStringLiteral("width=\"33%\"")) + body.count(QStringLiteral("width=\"34%\"")), 3) << body.toStdString();
    EXPECT_EQ(body.count(QStringLiteral("width=\"34%\"")), 1) << body.toStdString();
}

// "break" calls PageBreak(false), which only closes the table. "feed" calls PageBreak(true), which
// also writes one page-break-after.
TEST(HtmlTableWriter, StartsATableForEachBandAndEachNewRowShape)
{
    const TTableRow wide = ArrangeRow({TextCell(0, 50, "a"), TextCell(50, 50, "b")}, 100);
    const TTableRow narrow = ArrangeRow({TextCell(0, 10, "c"), TextCell(10, 90, "d")}, 100);
    const struct
    {
        const char* Row;
        std::vector<const char*> Steps;  // "wide", "narrow", "band", "break", "feed"
        int Tables;
        int PageBreaks;
    } rows[] = {
        {"rows of one shape share a table", {"band", "wide", "wide", "wide"}, 1, 0},
        {"a new shape starts a table", {"band", "wide", "narrow", "narrow"}, 2, 0},
        {"a band selected ends the table", {"band", "wide", "band", "wide"}, 2, 0},
        {"a band without rows writes no table", {"band", "band", "wide"}, 1, 0},
        {"a page ends the table", {"band", "wide", "break", "wide"}, 2, 0},
        {"with page breaks a paragraph breaks the page", {"band", "wide", "feed", "wide"}, 2, 1},
    };
    for (const auto& row : rows) {
        TZRHtml html(QString(), 1);
        for (const std::string step : row.Steps) {
            if (step == "band")
                html.BandSelected(100);
            else if (step == "break" || step == "feed")
                html.PageBreak(step == "feed");
            else
                html.Row(step == "wide" ? wide : narrow);
        }
        const QString body = Body(html);
        EXPECT_EQ(body.count(QStringLiteral("<table ")), row.Tables) << row.Row;
        EXPECT_EQ(body.count(QStringLiteral("</table>")), row.Tables) << row.Row;
        EXPECT_EQ(body.count(QStringLiteral("page-break-after")), row.PageBreaks) << row.Row;
    }
}

// The page goes to its file as it grows: the pieces taken on the way make the whole page.
TEST(HtmlTableWriter, HandsOverThePageAsItGrows)
{
    // The first TakeText already holds the page's head up to <body>. Each later take returns only
    // what was added since the previous one, so a second take in a row is empty. Together the
    // pieces equal the page written whole.
    const TTableRow row = ArrangeRow({TextCell(0, 100, "a")}, 100);
    TZRHtml whole(QStringLiteral("t"), 1);
    TZRHtml pieces(QStringLiteral("t"), 1);
    std::string taken = pieces.TakeText();
    EXPECT_NE(taken.find("<body>"), std::string::npos);
    for (TZRHtml* html : {&whole, &pieces}) {
        html->BandSelected(100);
        html->Row(row);
    }
    const std::string rowText = pieces.TakeText();
    EXPECT_NE(rowText.find("<tr>"), std::string::npos);
    EXPECT_EQ(pieces.TakeText(), "");
    taken += rowText;
    pieces.Finish();
    taken += pieces.TakeText();
    EXPECT_EQ(QString::fromStdString(taken), Page(whole));
}

TEST(HtmlTableWriter, EscapesTheTitleAndDropsControlCharacters)
{
    // Markup characters are escaped, even an existing entity, so "&amp;" becomes "&amp;amp;". The
    // control characters \x01 and \t are dropped.
    EXPECT_EQ(HtmlEscape(QStringLiteral("<a href=\"x\">&amp;</a>\x01\t")),
              QStringLiteral("&lt;a href=&quot;x&quot;&gt;&amp;amp;&lt;/a&gt;"));
    TZRHtml html(QStringLiteral("Rilievo <A&B>"), 1);
    EXPECT_TRUE(Page(html).contains(QStringLiteral("<title>Rilievo &lt;A&amp;B&gt;</title>")));
}

// The HTML parser of libxml2 reads the page without a complaint.
TEST(HtmlTableWriter, WritesAPageThatXmllintReadsWithoutErrors)
{
    // The test is skipped, not failed, on a machine without xmllint.
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        GTEST_SKIP() << "xmllint is needed (scripts/install-deps.sh --tests)";
    // The page mixes an escaped title, Windows-1252 bytes, an empty centred cell, a page break, a
    // justified row and a band of zero width, so xmllint reads every kind of output.
    TZRHtml html(QStringLiteral("<Rilievo> & \"prove\""), 1);
    html.BandSelected(100);
    TTableCell bold = TextCell(0, 40, "{a} \\ <b> & \xE0\xB0");
    bold.Font.Style = kStyleBold | kStyleUnderline;
    html.Row(ArrangeRow({bold, TextCell(45, 20, "", TTextAlignment::Centred)}, 100));
    html.PageBreak(true);
    html.Row(ArrangeRow({TextCell(0, 100, "fine", TTextAlignment::Split)}, 100));
    html.BandSelected(0);
    html.Row(ArrangeRow({TextCell(0, 10, "senza larghezza")}, 0));
    TTempFolder folder;
    const QString file = folder.Write(QStringLiteral("pagina.html"), Page(html).toUtf8());
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), file});
    // xmllint gets up to 30 seconds. It must exit with code 0 and print nothing on standard error;
    // a warning on its own fails the test.
    ASSERT_TRUE(xmllint.waitForFinished(30000));
    EXPECT_EQ(xmllint.exitCode(), 0);
    EXPECT_EQ(xmllint.readAllStandardError(), QByteArray());
}

}  // namespace
}  // namespace pelmora::test
