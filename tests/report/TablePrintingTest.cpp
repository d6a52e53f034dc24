/*
 * Prints the coordinate and field book listings through PrintTable into a PDF and checks the text,
 * page count and page size read back by pdftotext and pdfinfo. Other tests call the slot functions
 * directly and compare the field strings one row at a time. Several tests run steps inside the
 * preview's event loop with zero-delay timers, in the order the code queues them. They check that
 * the pages keep the rows their run began with, even when the tables are changed during the layout
 * or while the preview is open.
 */
#include "TablePrintSupport.h"

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/TableCellText.h"
#include "platform/EventPump.h"
#include "report/OrvaldeReport.h"
#include "report/PageSetupForm.h"
#include "report/PreviewForm.h"
#include "report/TableReport.h"
#include "report/TextMeasure.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>

#include <map>

#include <gtest/gtest.h>

namespace pelmora::test {
namespace {

using namespace report;

// A number as the user's locale writes it.
QString Num(const char* text)
{
    // Replaces every dot, so the expected values can be written with dots: "1001.123" becomes
    // "1001,123" under a comma locale.
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Row `number` of the listing: its number, then its point name (after the station for the field book).
bool HasRow(const QString& text, int number, bool fieldBook)
{
    // The whitespace after the name keeps P1 from matching the line of P10. In the field book,
    // exactly one token stands between S1 and the point.
    const QString pattern = fieldBook ? QStringLiteral("^\\s*%1\\s+S1\\s+\\S+\\s+P%1\\s") : QStringLiteral("^\\s*%1\\s+P%1\\s");
    return text.contains(QRegularExpression(pattern.arg(number), QRegularExpression::MultilineOption));
}

QString LineOf(const QString& text, const QString& pointName)
{
    // Returns an empty string when no line holds the name between spaces.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^.*\\s%1\\s.*$").arg(pointName), QRegularExpression::MultilineOption).match(text);
    return match.captured(0);
}

class TablePrinting : public ::testing::Test
{
protected:
    // A new context for each test, so the tables start empty.
    TTablePrintContext mContext;
};

TEST_F(TablePrinting, PrintsEveryTableWithItsHeaderOnEveryPage)
{
    if (!PopplerPresent())
        GTEST_SKIP() << "pdftotext and pdfinfo are needed (scripts/install-deps.sh --tests)";
    // 150 rows fill at least three pages in each listing.
    mContext.AddPoints(150);
    mContext.AddMeasures(150);
    const QString v = AngleCellText(99.5, 1, mContext.Pref());
    // V is formatted with angle type 1 and Hz with the preferences' azimuth type, matching how the
    // listings write them.
    const QString hz = AngleCellText(100.12345, mContext.Pref().AzimutType, mContext.Pref());
    const struct
    {
        int Kind;
        const char* Title;
        const char* PageSize;  // the coordinates on a portrait page, the wider field book on a landscape one
        QStringList Present;
        QStringList Absent;
    } cases[] = {
        {kCoordinateTable, "Elenco coordinate", "595 x 842 pts (A4)",
         {Num("1001.123"), Num("5002.568"), Num("101.250"), QStringLiteral("Descr 150")}, {}},
        {kFieldBookPolar, "Libretto di campagna", "842 x 595 pts (A4)",
         {QStringLiteral("Angolo zenit."), QStringLiteral("Stazione"), QStringLiteral("Punti collimati"), v, hz,
          Num("1.550"), Num("51.000"), Num("50.000"), Num("52.999"), Num("1.800"), QStringLiteral("Misura 150")},
         {QStringLiteral("Dislivello")}},
        {kFieldBookHeights, "Libretto di campagna", "842 x 595 pts (A4)", {QStringLiteral("Dislivello"), Num("1.234"), hz}, {v, QStringLiteral("Angolo zenit.")}},
    };
    for (const auto& c : cases) {
        // Each case writes to the same PdfFile, so the queries below read this case's document.
        PrintTable(c.Kind, false, nullptr, mContext.PdfHooks());
        const QString info = mContext.PdfInfo();
        EXPECT_TRUE(info.contains(QString::fromLatin1(c.PageSize))) << c.Kind << info.toStdString();
        const int pages = mContext.PdfPageCount();
        EXPECT_GE(pages, 3) << c.Kind;
        const QString text = mContext.PdfText();
        // The title appears once per page, which shows that the header repeats on every page.
        EXPECT_EQ(text.count(QString::fromLatin1(c.Title)), pages) << c.Kind << ": the header on every page";
        for (int page = 1; page <= pages; ++page)
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pagina\\s+%1\\n").arg(page)))) << c.Kind << " page " << page;
        for (int row = 1; row <= 150; ++row)
            EXPECT_TRUE(HasRow(text, row, c.Kind != kCoordinateTable)) << c.Kind << " row " << row;
        for (const QString& expected : c.Present)
            EXPECT_TRUE(text.contains(expected)) << c.Kind << ": " << expected.toStdString();
        for (const QString& unexpected : c.Absent)
            EXPECT_FALSE(text.contains(unexpected)) << c.Kind << ": " << unexpected.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("#00"))) << c.Kind;
        if (c.Kind == kCoordinateTable) {
            // P2 has an even index and no height, so its filled Z of 102.25 must not print.
            EXPECT_FALSE(LineOf(text, QStringLiteral("P2")).contains(Num("102.250"))) << "P2 has no height";
        }
        // PrintTable must have finished its run by the time it returns.
        EXPECT_FALSE(ReportRunning());
    }
}

TEST_F(TablePrinting, AnEmptyTablePrintsOnePage)
{
    if (!PopplerPresent())
        GTEST_SKIP() << "pdftotext and pdfinfo are needed";
    // The tables are empty: the header and footer alone still make one page.
    PrintTable(kCoordinateTable, false, nullptr, mContext.PdfHooks());
    EXPECT_EQ(mContext.PdfPageCount(), 1);
    const QString text = mContext.PdfText();
    for (const char* expected : {"Elenco coordinate", "Pagina", "Pelmora - rilievi topografici"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

// How long this takes is measured by bench_report.
TEST_F(TablePrinting, TenThousandRowsPrintWhole)
{
    if (!PopplerPresent())
        GTEST_SKIP() << "pdftotext and pdfinfo are needed";
    mContext.AddPoints(10000);
    PrintTable(kCoordinateTable, false, nullptr, mContext.PdfHooks());
    // Checks the first, middle and last rows, not every one.
    EXPECT_GT(mContext.PdfPageCount(), 150);
    const QString text = mContext.PdfText();
    for (const int row : {1, 5000, 10000})
        EXPECT_TRUE(HasRow(text, row, false)) << row;
}

TEST_F(TablePrinting, CoordinateSlotsFollowTheAxisOrderAndTheUnit)
{
    mContext.AddPoints(1);
    // Only the preferences change between rows; the point stays the same.
    const TCoordRec& point = mContext.Tables().Coord().Row(0);
    const struct
    {
        const char* Row;
        bool CoordEN;
        std::uint8_t DistUM;
        const char* First;
        const char* Second;
        const char* Height;
        // In feet each value is divided by 0.3048, e.g. 1001.1234 / 0.3048 = 3284.526.
        const char* FirstAxis;
    } rows[] = {
        {"easting first, metres", true, 0, "1001.123", "5002.568", "101.250", "E"},
        {"northing first, metres", false, 0, "5002.568", "1001.123", "101.250", "N"},
        {"easting first, feet", true, 1, "3284.526", "16412.624", "332.185", "E"},
    };
    for (const auto& row : rows) {
        mContext.Pref().CoordEN = row.CoordEN;
        mContext.Pref().DistUM = row.DistUM;
        // A new report for each row, so no fields carry over from the previous one.
        TOrvaldeReport report;
        SetHeaderSlots(report, kCoordinateTable, {}, mContext.Pref());
        // Header slot 3 names the first axis and slot 4 the other one.
        EXPECT_EQ(report.Fields()[3], row.FirstAxis) << row.Row;
        EXPECT_NE(report.Fields()[4], row.FirstAxis) << row.Row;
        SetCoordRowSlots(report, point, mContext.Pref());
        const std::vector<std::string>& fields = report.Fields();
        ASSERT_GE(fields.size(), 12u) << row.Row;
        EXPECT_EQ(fields[6], "P1") << row.Row;
        EXPECT_EQ(fields[7], "C1") << row.Row;
        EXPECT_EQ(QString::fromStdString(fields[8]), Num(row.First)) << row.Row;
        EXPECT_EQ(QString::fromStdString(fields[9]), Num(row.Second)) << row.Row;
        EXPECT_EQ(QString::fromStdString(fields[10]), Num(row.Height)) << row.Row;
        EXPECT_EQ(fields[11], "Descr 1") << row.Row;
    }
}

TEST_F(TablePrinting, FieldBookSlotsShowTheViewAndTheReducedDistance)
{
    const QString v = AngleCellText(99.5, 1, mContext.Pref());
    const struct
    {
        const char* Row;
        bool HeightView;
        bool HorizDist;
        bool SlopeDist;
        bool HeightDiff;
        // Slot 11 holds V in the polar view, or the height difference in the height view, and is
        // empty when that value is unset.
        QString Column12;
        // Slot 13 holds the horizontal distance; without one it is reduced from the slope distance
        // (51.000 gives 50.998), and with neither it is empty.
        QString Column14;
    } rows[] = {
        {"polar, horizontal distance given", false, true, true, true, v, Num("50.000")},
        {"polar, reduced from the slope distance", false, false, true, true, v, Num("50.998")},
        {"polar, no distance", false, false, false, true, v, QString()},
        {"height view", true, true, true, true, Num("1.234"), Num("50.000")},
        {"height view without a height difference", true, true, true, false, QString(), Num("50.000")},
    };
    for (const auto& row : rows) {
        TFieldBookRec rec;
        InitFieldBookRec(rec);
        rec.V = {true, 99.5};
        rec.HorizDist = {row.HorizDist, 50.0};
        rec.SlopeDist = {row.SlopeDist, 51.0};
        rec.HeightDiff = {row.HeightDiff, 1.234};
        TOrvaldeReport report;
        SetFieldBookRowSlots(report, rec, row.HeightView, mContext.Pref());
        std::vector<std::string> fields = report.Fields();
        // Missing trailing slots then read as empty strings instead of indexing past the end.
        fields.resize(16);
        EXPECT_EQ(QString::fromStdString(fields[11]), row.Column12) << row.Row;
        EXPECT_EQ(QString::fromStdString(fields[13]), row.Column14) << row.Row;
        // The record never sets an instrument height, so its slot stays empty in every case.
        EXPECT_EQ(fields[7], "") << row.Row << ": no instrument height";
    }
}

// A name holds 15 characters: of the widest letters or of digits, it prints whole in the name columns
// of every listing on paper; "PF01/0240/G535" was cut to "PF01/0240/G5". A text prints whole when the
// printer's font draws it within its box (the renderer clips it there).
TEST_F(TablePrinting, NamesOfFifteenCharactersPrintWhole)
{
    const std::string names[] = {"WWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMM", "000000000000000", "PF01/0240/G535"};
    for (const std::string& name : names)
        mContext.AddNamed(name);
    for (const int kind : {kCoordinateTable, kFieldBookPolar, kFieldBookHeights}) {
        TTablePrintHooks hooks = mContext.PdfHooks();
        TOrvaldeReport* running = nullptr;
        // Keeps the running report, so the preview step can reach its printer and pages.
        hooks.Configure = [&, configure = hooks.Configure](TOrvaldeReport& report) {
            configure(report);
            running = &report;
        };
        std::map<std::string, int> printed;  // each name: how many times it printed, and how many whole
        std::map<std::string, int> whole;
        hooks.PreviewMade = [&](TfrmPreview& preview) {
            // Deferred until the preview's event loop runs, by which time the report has laid out
            // its pages.
            QTimer::singleShot(0, &preview, [&] {
                const auto measure = MakeDeviceMeasure(running->Printer(), running->Charset());
                // The four named rows are the only rows, so they all fall on page 1.
                for (const TSpoolText& text : TextsOf(running->PageRecords(1))) {
                    ++printed[text.Text];
                    // A name counts as whole when the printer's font, measured at the device's
                    // resolution, fits it inside its box.
                    if (measure->TextWidth({text.FontName, text.FontSize, text.Style}, text.Text) <= text.Width)
                        ++whole[text.Text];
                }
                // Closing the preview lets PrintTable return.
                preview.close();
            });
        };
        PrintTable(kind, true, nullptr, hooks);
        for (const std::string& name : names) {
            // Once in the coordinates; twice (station and point) in each field book.
            EXPECT_EQ(printed[name], kind == kCoordinateTable ? 1 : 2) << kind << " " << name;
            EXPECT_EQ(whole[name], printed[name]) << kind << " " << name << " is cut";
        }
    }
}

// Clears the coordinate table and adds another point at its first call.
class TTableChangingPump final : public TEventPump
{
public:
    void ProcessEvents() override
    {
        // Acts on the first call only, so the table is changed once, in the middle of the run.
        if (++Calls != 1)
            return;
        App().Coord->Items.clear();
        TCoordRec rec;
        InitCoordRec(rec);
        rec.PointName = "X9";
        App().Coord->Add(rec);
    }
    int Calls = 0;
};

TEST_F(TablePrinting, TablesChangedDuringTheLayoutDoNotReachThePages)
{
    if (!PopplerPresent())
        GTEST_SKIP() << "pdftotext and pdfinfo are needed";
    mContext.AddPoints(120);
    TTableChangingPump pump;
    const TScopedEventPump pumpGuard(pump);
    PrintTable(kCoordinateTable, false, nullptr, mContext.PdfHooks());
    // Proves the pump ran during the run, after the table had been changed.
    ASSERT_GT(pump.Calls, 1);
    const QString text = mContext.PdfText();
    for (int row = 1; row <= 120; ++row)
        EXPECT_TRUE(HasRow(text, row, false)) << row;
    // The pages keep the 120 rows that existed when the run began; the point added later never
    // prints.
    EXPECT_FALSE(text.contains(QStringLiteral("X9")));
}

// The preview stays open inside PrintTable: the steps run from the call's own event loop.
TEST_F(TablePrinting, ThePreviewPrintsTheRowsOfItsRunWhateverTheTablesBecome)
{
    if (!PopplerPresent())
        GTEST_SKIP() << "pdftotext and pdfinfo are needed";
    mContext.AddPoints(120);
    TTablePrintHooks hooks = mContext.PdfHooks();
    bool runningInside = false;
    hooks.PreviewMade = [&](TfrmPreview& preview) {
        QTimer::singleShot(0, &preview, [&] {
            // The report is still running while the preview is open.
            runningInside = ReportRunning();
            App().Coord->Items.clear();  // the user frees the table while the preview is open
            // Prints from the preview after the table was emptied; the 3 pages of 120 rows show
            // that the run's own rows are printed.
            preview.Button(TPreviewButton::Print)->trigger();
            preview.close();
        });
    };
    PrintTable(kCoordinateTable, true, nullptr, hooks);
    EXPECT_TRUE(runningInside);
    EXPECT_FALSE(ReportRunning());
    const QString text = mContext.PdfText();
    EXPECT_EQ(mContext.PdfPageCount(), 3);
    for (int row = 1; row <= 120; ++row)
        EXPECT_TRUE(HasRow(text, row, false)) << row;
}

// New margins lay the pages out again from the tables as they are then, into the same preview.
TEST_F(TablePrinting, MarginsFromThePreviewLayThePagesOutAgain)
{
    mContext.AddPoints(120);
    TTablePrintHooks hooks = mContext.PdfHooks();
    TOrvaldeReport* running = nullptr;
    const auto configure = hooks.Configure;
    hooks.Configure = [&](TOrvaldeReport& report) {
        configure(report);
        running = &report;
    };
    int pagesBefore = 0;
    int pagesAfter = 0;
    int previewsMade = 0;
    hooks.PreviewMade = [&](TfrmPreview& preview) {
        ++previewsMade;
        QTimer::singleShot(0, &preview, [&] {
            pagesBefore = running->PageCount();
            // Keeps only the first 10 rows, which the new layout must pick up.
            App().Coord->Items.resize(10);
            // Queued before the Margins button fires, so it runs inside the page setup dialog's
            // modal loop, where that dialog is the active modal widget.
            QTimer::singleShot(0, [] {
                auto* dialog = qobject_cast<TfrmSetPage*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                dialog->findChild<QSpinBox*>(QStringLiteral("seTopMargin"))->setValue(30);
                dialog->accept();
            });
            preview.Button(TPreviewButton::Margins)->trigger();
            // Queued after the dialog has returned, so it reads the page count of the new layout.
            QTimer::singleShot(0, &preview, [&] {
                pagesAfter = running->PageCount();
                preview.close();
            });
        });
    };
    PrintTable(kCoordinateTable, true, nullptr, hooks);
    // The new layout reuses the open preview and does not make a second one.
    EXPECT_EQ(previewsMade, 1);
    EXPECT_EQ(pagesBefore, 3);
    EXPECT_EQ(pagesAfter, 1) << "the second run reads the ten rows left";
}

}  // namespace
}  // namespace pelmora::test
