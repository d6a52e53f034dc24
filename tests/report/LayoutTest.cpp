/*
 * Checks how the report engine places band items on a page, refuses bad settings, fills and
 * translates texts, formats numbers, and breaks a table listing into pages. The Layout fixture
 * gives every test a fixed-resolution report opened from a definition written to a temporary
 * folder. Each test then follows the engine's call order: open the definition, BeginReport,
 * SelectBand, set fields, PrintBand, and at the end EndReport; the spooled records of a page are
 * read back afterwards. The Listing fixture adds a header, row and footer band and runs the
 * page-break loop that table printing uses.
 */
#include "ReportTestSupport.h"

#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelmora::test {
namespace {

using namespace report;

// Fixed pitch at 10 dots/mm, 10 points: a character is 21.17 dots wide, a line R(42.33) = 42 dots high.
constexpr int kLineHeight = 42;

class Layout : public ::testing::Test
{
protected:
    // Fixed layout must be prepared before the definition is opened; ASSERT_TRUE only ends this
    // helper, so a test that calls it goes on to its next step even when the open fails.
    void Open(const TReportDefinition& definition)
    {
        PrepareFixedLayout(mReport);
        ASSERT_TRUE(mReport.OpenDefinition(WriteDefinition(mFolder, definition)));
    }
    // Keeps only the text records of a page, so line records do not shift the indices the tests
    // compare.
    std::vector<TSpoolText> PageTexts(int page) const { return TextsOf(mReport.PageRecords(page)); }

    TTempFolder mFolder;
    TOrvaldeReport mReport;
};

TEST_F(Layout, PlacesTextsByAlignment)
{
    // Band 5 moves 10 mm right and 20 mm down; its text items are 40 mm wide and 10 mm high at (5, 2).
    const struct
    {
        const char* Row;
        TTextAlignment Alignment;
        const char* Text;
        int X;
        int Split;
    } rows[] = {
        // left: R(10 * (5 + 1)) + 100
        {"left", TTextAlignment::Left, "AB", 160, 0},
        // centred: R(50 + (400 - R(42.33)) / 2) + 100
        {"centred", TTextAlignment::Centred, "AB", 329, 0},
        // right: R(60 + (380 - 42)) + 100
        {"right", TTextAlignment::Right, "AB", 498, 0},
        {"split", TTextAlignment::Split, "Quota 12.5", 160, 6},
        {"split without blank", TTextAlignment::Split, "Quota", 160, 0},
    };
    TBand band = MakeBand(10, 10, 20, 100);
    // Every row adds its text item to the same band in table order, so the spooled texts come back
    // in the order of the rows and can be compared by index.
    for (const auto& row : rows)
        band.Items.emplace_back(MakeText(row.Text, 5, 2, 40, 10, 0, row.Alignment));
    // The line is added last, so it is the last spooled record on the page.
    band.Items.emplace_back(MakeLine(1, 2, 30, 0, 2));
    TReportDefinition definition;
    definition.SetBand(5, band);
    Open(definition);
    ASSERT_TRUE(mReport.BeginReport(0));
    mReport.SelectBand(5);
    mReport.PrintBand();
    const auto records = mReport.PageRecords(1);
    const auto texts = TextsOf(records);
    ASSERT_EQ(texts.size(), std::size(rows));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].X, rows[i].X) << rows[i].Row;
        // 200 from the band's offset, 20 from the item's 2 mm, and (100 - 42) / 2 = 29 to centre
        // one line in the 10 mm height: 249 for every alignment.
        EXPECT_EQ(texts[i].Y, 200 + 20 + (100 - kLineHeight) / 2) << rows[i].Row;  // centred in the height
        // The 40 mm item is 400 dots; the text area is 20 dots narrower, the same 380 the
        // right-alignment sum uses.
        EXPECT_EQ(texts[i].Width, 380) << rows[i].Row;
        EXPECT_EQ(texts[i].SplitPosition, rows[i].Split) << rows[i].Row;
    }
    const auto& line = std::get<TSpoolLine>(records.back());
    // The band's 100 plus the line's 1 mm gives 110; 220 comes from the band's 200 plus its 2 mm,
    // and its 30 mm adds 300 to give 410.
    EXPECT_EQ(line.X1, 110);
    EXPECT_EQ(line.Y1, 220);
    EXPECT_EQ(line.X2, 410);
    EXPECT_EQ(line.PenWidth, 3);
    EXPECT_EQ(mReport.CurrentY(), 300) << "the line step advances the current y";
}

TEST_F(Layout, OffsetsAccumulateWidthsInheritAndBadNumbersAreRefused)
{
    TReportDefinition definition;
    definition.SetBand(1, MakeBand(5, 5, 0, 0));   // width 0 as the first band: 2 mm less 2
    definition.SetBand(2, MakeBand(5, 5, 0, 80));
    // 80 less the same 2 gives the 78 checked after selecting band 3.
    definition.SetBand(3, MakeBand(5, 0, 0, 0));   // inherits 80
    Open(definition);
    ASSERT_TRUE(mReport.BeginReport(0));
    mReport.SelectBand(1);
    // The reported width is 2 less than the band's, here 2 - 2 = 0.
    EXPECT_EQ(mReport.CurrentBandWidth(), 0);
    mReport.SelectBand(2);
    EXPECT_EQ(mReport.CurrentX(), 100) << "two bands 5 mm right: 10 mm from the margin";
    mReport.SelectBand(3);
    EXPECT_EQ(mReport.CurrentBandWidth(), 78);
    // 0, the negatives and 1001 are out of range, and 4 is a band this definition does not
    // contain; each is ignored, so band 3 and its x stay current.
    for (int bad : {0, -1, -999, 1001, 4})
        mReport.SelectBand(bad);
    EXPECT_EQ(mReport.CurrentBand(), 3);
    EXPECT_EQ(mReport.CurrentX(), 100);

    // Slot 0, a negative slot and one past kMaxFieldSlot are all dropped, so no slot list is
    // created.
    for (int bad : {0, -2, kMaxFieldSlot + 1})
        mReport.SetField(bad, "x");
    EXPECT_TRUE(mReport.Fields().empty());
    for (int bad : {0, -1, 1001, 9}) {
        mReport.SetFillerBand(bad);
        EXPECT_EQ(mReport.FillerBand(), kNoBand) << bad;
    }
    // A negative margin is clamped to 0 rather than refused.
    mReport.SetLeftMargin(-3);
    EXPECT_EQ(mReport.LeftMargin(), 0);
}

TEST_F(Layout, FieldsReplaceTextsAndOnlyTheDefinitionIsTranslated)
{
    // The texts are numbered from 1, so "#0002" selects "Due" and there is no text 0.
    SetReportTexts({"Uno", "Due", "Tre"});
    TBand band = MakeBand(5);
    band.Items.emplace_back(MakeText("#0002-Punto", 0, 0, 40, 5));         // translated
    // Only three texts exist, so 9 finds none and the item keeps its whole definition text.
    band.Items.emplace_back(MakeText("#0009-Oltre", 0, 0, 40, 5));         // group too short
    band.Items.emplace_back(MakeText("#0000-Zero", 0, 0, 40, 5));          // no text 0
    band.Items.emplace_back(MakeText("#00ab-Lettere", 0, 0, 40, 5));       // not a number
    band.Items.emplace_back(MakeText("stored", 0, 0, 40, 5, 3));           // slot 3 empty: own text
    band.Items.emplace_back(MakeText("#0001-Desc", 0, 0, 40, 5, 4));       // slot 4 holds a "#" value
    TReportDefinition definition;
    definition.SetBand(7, band);
    // Group 190 and the ReadReportTexts callback are what the "#nnnn" texts of the definition are
    // looked up in.
    mReport.TxgIndex = 190;
    mReport.SetCallbacks(nullptr, ReadReportTexts, 1);
    Open(definition);
    ASSERT_TRUE(mReport.BeginReport(0));
    mReport.SelectBand(7);
    // An empty field counts as unset: the item keeps its own text.
    mReport.SetField(3, "");
    // A field value is printed as it is even when it starts with "#"; only texts that come from
    // the definition are translated.
    mReport.SetField(4, "#0003 muro");
    mReport.PrintBand();
    EXPECT_TRUE(mReport.Fields().empty()) << "slots are cleared after each band";
    const std::vector<std::string> expected = {"Due", "#0009-Oltre", "#0000-Zero", "#00ab-Lettere", "stored",
                                               "#0003 muro"};
    const auto texts = PageTexts(1);
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].Text, expected[i]) << "item " << i;
}

TEST_F(Layout, ItemKindsFollowTheirSwitches)
{
    TBand band = MakeBand(5);
    const TTextKind kinds[] = {TTextKind::Date, TTextKind::Time, TTextKind::ProjectName, TTextKind::PageNumber};
    for (TTextKind kind : kinds) {
        band.Items.emplace_back(MakeText("T", 0, 0, 40, 5));
        // The kind is set on the item just added, so the four items are date, time, project name
        // and page number in that order.
        std::get<TTextItem>(band.Items.back()).Kind = kind;
    }
    TReportDefinition definition;
    definition.SetBand(3, band);
    Open(definition);
    mReport.ProjectName = "Cantiere";
    const struct
    {
        const char* Row;
        bool Switches;
        std::size_t Texts;  // date, time, project name, page number
    } rows[] = {
        {"switches off: no date and no time, the item's own text for the project", false, 2},
        {"switches on", true, 4},
    };
    // The same report runs twice; BeginReport starts the spool again, so page 1 holds only the
    // texts of the current row.
    for (const auto& row : rows) {
        mReport.PrintDate = mReport.PrintTime = mReport.PrintProjectName = row.Switches;
        ASSERT_TRUE(mReport.BeginReport(0));
        mReport.SelectBand(3);
        mReport.PrintBand();
        mReport.EndReport();
        const auto texts = PageTexts(1);
        ASSERT_EQ(texts.size(), row.Texts) << row.Row;
        // The project-name item is always the second to last text: with the switch off it prints
        // its own "T".
        EXPECT_EQ(texts[row.Texts - 2].Text, row.Switches ? "Cantiere" : "T") << row.Row;
        // The page number is printed with either setting, as the item's text followed by the
        // number right-aligned in four characters.
        EXPECT_EQ(texts.back().Text, "T   1") << row.Row;
        if (row.Switches) {
            EXPECT_GT(texts[0].Text.size(), 1u) << row.Row << ": the date follows the item's text";
        }
    }
}

TEST_F(Layout, FieldSettersFormatNumbers)
{
    const struct
    {
        const char* Row;
        int Precision, Decimals;
        double Value;
        const char* Text;
    } rows[] = {
        {"rounds half away from zero", 15, 2, 2.675, "2.68"},
        {"negative", 15, 3, -1234.5, "-1234.500"},
        {"no decimals", 15, 0, 7.5, "8"},
        {"precision limits the places", 6, 3, 12345.678, "12345.700"},
        {"negative zero", 15, 2, -0.001, "0.00"},
    };
    // Each case runs under a locale with a decimal point and one with a decimal comma; the
    // expected text has its '.' replaced by the locale's separator.
    for (const QLocale& locale : {kPointLocale, kCommaLocale}) {
        const TScopedDefaultLocale scoped(locale);
        const char separator = locale.decimalPoint() == QStringLiteral(",") ? ',' : '.';
        for (const auto& row : rows) {
            std::string expected = row.Text;
            std::replace(expected.begin(), expected.end(), '.', separator);
            // Slot 1 is set again on every row, so the list keeps one entry holding the latest
            // value.
            mReport.SetFieldFloat(1, row.Precision, row.Decimals, row.Value);
            ASSERT_EQ(mReport.Fields().size(), 1u);
            EXPECT_EQ(mReport.Fields()[0], expected) << row.Row << " separator " << separator;
        }
    }
    mReport.SetFieldInt(3, -42);
    // Setting slot 3 grows the list to three entries; slot 2 is among them though it was never
    // set.
    EXPECT_EQ(mReport.Fields().size(), 3u);
    EXPECT_EQ(mReport.Fields()[2], "-42");
}

// A listing as the table printing makes it: header 10, rows 11, footer 12, band 1 after every footer.
class Listing : public Layout
{
protected:
    // The footer step is the only thing that varies, so its reserve decides where pages break.
    // Filler and footer bands are set after the open, as they must name bands of the opened
    // definition.
    void OpenListing(double footerStep)
    {
        TReportDefinition definition;
        TBand page = MakeBand(5);
        page.Items.emplace_back(MakeText("P", 0, 0, 40, 5, 0));
        std::get<TTextItem>(page.Items[0]).Kind = TTextKind::PageNumber;
        definition.SetBand(1, page);
        TBand header = MakeBand(20, 10, 10);
        header.Items.emplace_back(MakeText("Intestazione", 0, 0, 80, 10));
        definition.SetBand(10, header);
        TBand row = MakeBand(100);  // 10 cm a row
        // The row text takes its value from slot 7, which Run sets before each row.
        row.Items.emplace_back(MakeText("", 0, 0, 40, 10, 7));
        row.Items.emplace_back(MakeLine(0, 10, 100, 0));
        definition.SetBand(11, row);
        TBand footer = MakeBand(footerStep);
        footer.Items.emplace_back(MakeText("Fine", 0, 0, 40, 5));
        definition.SetBand(12, footer);
        Open(definition);
        mReport.SetFillerBand(11);
        mReport.SetFooterBand(12);
    }
    // Returns the number of pages laid out.
    int Run(int rows)
    {
        EXPECT_TRUE(mReport.BeginReport(0));
        PrintHeader();
        // Before each row, a row that does not fit gets the footer printed first, then a new page
        // and the header again; when StartSpoolPage fails the loop stops.
        for (int i = 1; i <= rows && !mReport.IsAborted(); ++i) {
            if (mReport.BandDoesNotFit(1)) {
                mReport.SelectBand(12);
                mReport.PrintBand();
                if (!mReport.StartSpoolPage())
                    break;
                PrintHeader();
            }
            mReport.SetField(7, "R" + std::to_string(i));
            mReport.PrintBand();
        }
        mReport.EndReport();
        return mReport.PageCount();
    }
    void PrintHeader()
    {
        mReport.SelectBand(10);
        mReport.PrintBand();
        // Reselects the row band, since the loop prints rows with whichever band is current.
        mReport.SelectBand(11);
    }
    int CountTexts(int page, const std::string& prefix) const
    {
        int count = 0;
        for (const TSpoolText& text : PageTexts(page))
            count += text.Text.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(Listing, BreaksPagesBeforeTheFooterReserve)
{
    // Page 2970 dots; the header leaves y at 100 + 200 = 300; rows of 1000 dots.
    const struct
    {
        const char* Row;
        double FooterStep;
        int Rows;
        int Pages;
        int RowsOnPage1;
    } rows[] = {
        // Without the 10 mm reserve of a 6 mm footer, two rows would fit (300 + 2000 + 1000 = 3300 > 2970).
        {"two rows a page", 6, 5, 3, 2},
        // A footer of 70 mm reserves 740 dots: the second row no longer fits (1300 + 1000 + 740 > 2970).
        {"one row earlier", 70, 3, 3, 1},
        {"empty table", 6, 0, 1, 0},
    };
    for (const auto& row : rows) {
        // Closes the previous row's definition before the next listing is opened on the same
        // report.
        mReport.CloseFiles();
        OpenListing(row.FooterStep);
        EXPECT_EQ(Run(row.Rows), row.Pages) << row.Row;
        // Each page carries exactly one header, one footer and its own page number, whatever the
        // number of rows.
        EXPECT_EQ(CountTexts(1, "R"), row.RowsOnPage1) << row.Row;
        for (int page = 1; page <= row.Pages; ++page) {
            EXPECT_EQ(CountTexts(page, "Intestazione"), 1) << row.Row << " page " << page;
            EXPECT_EQ(CountTexts(page, "Fine"), 1) << row.Row << " page " << page;
            const std::string number = "P   " + std::to_string(page);
            EXPECT_EQ(CountTexts(page, number), 1) << row.Row << " page " << page;
        }
    }
}

TEST_F(Listing, FillerRowsCompleteTheLastPage)
{
    OpenListing(6);
    mReport.FillReport = true;
    // Filling is done at EndReport, after the last real row, and does not add a page.
    EXPECT_EQ(Run(1), 1);
    // After one row y is 1300: one filler row fits (1300 + 1000 + 100 <= 2970), a second does not.
    int lines = 0;
    for (const TSpoolRecord& record : mReport.PageRecords(1))
        lines += std::holds_alternative<TSpoolLine>(record) ? 1 : 0;
    // One line comes from the real row and one from the single filler row that fits.
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(CountTexts(1, "R"), 1);
}

TEST_F(Listing, FillerWithAStepBelowOneDotEnds)
{
    TReportDefinition definition;
    definition.SetBand(11, MakeBand(0.01));  // R(0.1 dot) = 0: the filler loop must not spin
    Open(definition);
    mReport.SetFillerBand(11);
    mReport.FillReport = true;
    ASSERT_TRUE(mReport.BeginReport(0));
    mReport.EndReport();
    EXPECT_EQ(mReport.PageCount(), 1);
}

TEST_F(Listing, PageNumbersAreNotCut)
{
    OpenListing(6);
    ASSERT_TRUE(mReport.BeginReport(0));
    // BeginReport opens page 1, so each StartSpoolPage adds one page until the count reaches
    // 12345.
    while (mReport.PageCount() < 12345)
        mReport.StartSpoolPage();
    mReport.EndReport();
    // Five digits do not fit the four-character field and are printed whole, so the text is
    // "P12345".
    EXPECT_EQ(CountTexts(12345, "P12345"), 1);
}

}  // namespace
}  // namespace pelmora::test
