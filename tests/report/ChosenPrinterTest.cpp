/*
 * Checks that a printer set-up passed to RememberPrinter becomes the starting page of every
 * TOrvaldeReport made afterwards, and that ApplyChosenPrinter leaves a printer untouched while
 * nothing is remembered. The remembered choice is shared through ChosenPrinter(), so the fixture
 * clears it after each test.
 */
#include "report/ChosenPrinter.h"
#include "report/OrvaldeReport.h"

#include "support/TestMessages.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace pelmora::report {
namespace {

class ChosenPrinterTest : public ::testing::Test
{
protected:
    // QPrinter and the report need an application object, created once for the whole suite.
    static void SetUpTestSuite() { test::EnsureTestApplication(); }
    // Clears the remembered choice so that no test starts with one left by another test.
    ~ChosenPrinterTest() override { ChosenPrinter() = {}; }
};

TEST_F(ChosenPrinterTest, ReportsStartFromThePageTheUserChose)
{
    TOrvaldeReport before;
    // Built before anything is remembered, so this orientation is the default one that the last
    // check compares.
    const QPageLayout::Orientation startOrientation = before.Printer().pageLayout().orientation();

    QPrinter chosen(QPrinter::HighResolution);
    chosen.setOutputFormat(QPrinter::PdfFormat);
    chosen.setPageSize(QPageSize(QPageSize::A3));
    chosen.setPageOrientation(QPageLayout::Landscape);
    // A PDF output is used so that no real printer is needed. The page size and orientation are
    // what the next report must start from.
    RememberPrinter(chosen);
    EXPECT_TRUE(ChosenPrinter().Chosen);
    EXPECT_TRUE(ChosenPrinter().PrinterName.isEmpty()) << "a PDF file names no printer";

    TOrvaldeReport report;
    EXPECT_EQ(report.Printer().pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(report.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(startOrientation, QPageLayout::Portrait) << "without a choice the default page is upright";
}

TEST_F(ChosenPrinterTest, WithoutAChoiceNothingChanges)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The fixture has cleared any choice, so applying must keep the A4 size and the PDF output set
    // here.
    ApplyChosenPrinter(printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
}

}  // namespace
}  // namespace pelmora::report
