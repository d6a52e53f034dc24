/*
 * Tests the RTF table writer: escaping of text, the order and content of row and cell control
 * words, the font table, the paper setup, group balance, and the millimetre-to-twip conversions.
 * Each test builds a TZRRtf from a page setup, a font list and a number. It feeds in rows that
 * ArrangeRow makes from cells built with TextCell, then searches the finished document for exact
 * control-word sequences.
 */
#include "report/RtfTableWriter.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <string>

namespace pelmora::test {
namespace {

using namespace report;

// A cell from x to x + width in an 8-point regular font.
TTableCell TextCell(double x, double width, const std::string& text, const std::string& font = "Liberation Sans")
{
    TTableCell cell;
    cell.X = x;
    cell.Width = width;
    cell.Text = text;
    cell.Font = {font, 8, 0};
    return cell;
}

// Finish is called before TakeText, so the document's closing part is written before the text is
// taken.
std::string Document(TZRRtf& rtf)
{
    rtf.Finish();
    return rtf.TakeText();
}

TEST(RtfTableWriter, EscapesBracesBackslashesAndEveryNonAsciiCharacter)
{
    const struct
    {
        QString Text;
        const char* Rtf;
    } rows[] = {
        {QStringLiteral("{a} \\ b"), "\\{a\\} \\\\ b"},
        {QStringLiteral("à°"), "\\u224\\'e0\\u176\\'b0"},
        {QStringLiteral("€ Ω"), "\\u8364\\'80 \\u937?"},          // the euro is in the code page, omega is not
        {QStringLiteral("龍"), "\\u-24691?"},                      // beyond 32767: negative, as RTF counts
        {QStringLiteral("a\tb\nc"), "a b c"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(RtfText(row.Text, TCodePage::Windows1252), row.Rtf) << row.Text.toStdString();
}

TEST(RtfTableWriter, WritesEachRowsCellDefinitionsBeforeItsTexts)
{
    TZRRtf rtf(TYVPageSetup{}, {{"Liberation Sans", 8, 0}}, 1);
    TTableCell bold = TextCell(0, 20, "P{1}");
    bold.Font.Style = kStyleBold | kStyleUnderline;
    bold.Font.Size = 10;
    // In the expected output this colour is written as \cf6, while a cell left at the default
    // colour gets \cf1.
    bold.Colour = 0x0000FF;  // red
    bold.Alignment = TTextAlignment::Right;
    // With cells at 0 to 20 and 30 to 50 in a 60 mm row, the gaps 20 to 30 and 50 to 60 become
    // empty cells. This gives four edges, at 1140, 1695, 2835 and 3405, and two bare "\pard\intbl
    // \cell" entries.
    rtf.Row(ArrangeRow({bold, TextCell(30, 20, "\xE0")}, 60));
    const std::string document = Document(rtf);
    const std::string borders =
        "\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 ";
    // Font sizes are in half points: 10 points is \fs20 and 8 is \fs16. Each row's cell
    // definitions and \cellx edges come before any cell text.
    const std::string expected = "{\\trowd \\trgaph72\\trleft-72" + borders + "\\cellx1140" + "\\cellx1695" + borders +
                                 "\\cellx2835" + "\\cellx3405\r\n"
                                 "\\pard\\plain \\qr\\widctlpar\\intbl \\f2\\fs20\\b\\ul\\cf6 P\\{1\\}\\cell "
                                 "\\pard\\intbl \\cell "
                                 "\\pard\\plain \\ql\\widctlpar\\intbl \\f2\\fs16\\cf1 \\u224\\'e0\\cell "
                                 "\\pard\\intbl \\cell "
                                 "\\row}\r\n";
    EXPECT_NE(document.find(expected), std::string::npos) << document;
}

TEST(RtfTableWriter, NamesEveryFontItUsesInTheFontTable)
{
    // Two names differ only in case, and the expected table gives them one entry, \f2. Slot \f1 is
    // Arial, the work font, which takes the unnamed font Sconosciuto.
    TZRRtf rtf(TYVPageSetup{},
               {{"Liberation Mono", 8, 0}, {"liberation mono", 10, 1}, {"Times New Roman", 8, 0}, {"Fantasia", 8, 0}},
               1);
    rtf.Row(ArrangeRow({TextCell(0, 10, "a", "Liberation Mono"), TextCell(10, 10, "b", "liberation mono"),
                        TextCell(20, 10, "c", "Times New Roman"), TextCell(30, 10, "d", "Fantasia"),
                        TextCell(40, 10, "e", "Sconosciuto")},
                       50));
    const std::string document = Document(rtf);
    EXPECT_NE(document.find("{\\fonttbl{\\f1\\fswiss\\fcharset0\\fprq2 Arial;}{\\f2\\fmodern\\fcharset0\\fprq1 Liberation "
                            "Mono;}{\\f3\\froman\\fcharset0\\fprq2 Times New Roman;}{\\f4\\fnil\\fcharset0\\fprq0 "
                            "Fantasia;}}"),
              std::string::npos)
        << document;
    // A font the table does not name is written in the work font.
    for (const char* use : {"\\f2\\fs16\\cf1 a", "\\f2\\fs16\\cf1 b", "\\f3\\fs16\\cf1 c", "\\f4\\fs16\\cf1 d",
                            "\\f1\\fs16\\cf1 e"})
        EXPECT_NE(document.find(use), std::string::npos) << use;
    // Four entries: Arial plus the three distinct names from the five cells.
    EXPECT_EQ(rtf.Fonts().size(), 4u);
}

TEST(RtfTableWriter, SetsThePaperAndClosesEveryGroup)
{
    TYVPageSetup page;
    // Landscape 297 x 210 mm gives \paperw16838. The 10 mm left margin is 567 twips and the 5 mm
    // top margin is 283.
    page.PaperWidth = 297;
    page.PaperHeight = 210;
    page.LeftMargin = 10;
    page.TopMargin = 5;
    page.Landscape = true;
    TZRRtf rtf(page, {}, 1);
    rtf.Row(ArrangeRow({TextCell(0, 10, "a")}, 10));
    // Of the two page breaks requested, the expected output contains only one \page.
    rtf.PageBreak(false);
    rtf.Row(ArrangeRow({TextCell(0, 10, "b")}, 10));
    rtf.PageBreak(true);
    rtf.Row(ArrangeRow({TextCell(0, 10, "c")}, 10));
    const std::string document = Document(rtf);
    EXPECT_EQ(document.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff1\\uc1", 0), 0u);
    EXPECT_NE(document.find("\\paperw16838\\paperh11906\\margl567\\margr0\\margt283\\margb0\\landscape"),
              std::string::npos);
    EXPECT_EQ(QString::fromStdString(document).count(QStringLiteral("\\page")), 1);
    // Tracks brace depth, skipping the character after a backslash so escaped braces are not
    // counted. The depth may reach zero only within the last three characters, that is the final
    // brace and its trailing line end.
    int depth = 0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        if (document[i] == '\\') {
            ++i;  // an escaped brace is text
            continue;
        }
        depth += document[i] == '{' ? 1 : document[i] == '}' ? -1 : 0;
        ASSERT_TRUE(depth > 0 || i + 3 >= document.size()) << "the document's group closes only at its end";
    }
    EXPECT_EQ(depth, 0);
}

TEST(RtfTableWriter, PlacesCellEdgesAsTheReadersDo)
{
    // Twips are millimetres times 1440 / 25.4: 10 mm is 566.9, rounded to 567.
    EXPECT_EQ(Twips(10), 567);
    EXPECT_EQ(Twips(297), 16838);
    EXPECT_EQ(CellEdgeTwips(20), 1140);   // 76 screen pixels
    EXPECT_EQ(CellEdgeTwips(185), 10484);
    // 19.6 mm is first rounded to 20 mm, so it gives the same edge as 20.
    EXPECT_EQ(CellEdgeTwips(19.6), 1140);  // whole millimetres first
}

}  // namespace
}  // namespace pelmora::test
