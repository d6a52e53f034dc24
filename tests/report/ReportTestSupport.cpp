/*
 * Sets up the fixed environment the report tests share: a PDF printer on A4 without margins at
 * kFixedDpi, band, text and line items with test defaults, a scripted output chooser and progress
 * dialog, and a process-wide list of report texts. PrepareFixedLayout combines the printer setup
 * with a fixed-pitch text measure at the same resolution and selects preview output. The chooser
 * and progress objects record how the report called them, so tests can check that afterwards.
 */
#include "ReportTestSupport.h"

#include "support/TestMessages.h"

#include <QFile>

namespace pelmora::test {

void UseFixedPrinter(QPrinter& printer, const QString& pdfFile)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
    // At 254 dpi a millimetre is ten dots, so A4 without margins is 2100 x 2970 dots.
    printer.setResolution(kFixedDpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

report::TBand MakeBand(double step, double offsetX, double offsetY, double width)
{
    report::TBand band;
    band.LineStep = step;
    band.OffsetX = offsetX;
    band.OffsetY = offsetY;
    band.Width = width;
    return band;
}

report::TTextItem MakeText(const std::string& text, double x, double y, double w, double h, int slot,
                           report::TTextAlignment alignment)
{
    report::TTextItem item;
    item.Text = text;
    item.X = x;
    item.Y = y;
    item.Width = w;
    item.Height = h;
    item.Slot = slot;
    item.Alignment = alignment;
    // Every text gets the same font and size, so only position, size, slot and alignment vary
    // between tests.
    item.FontName = "Liberation Sans";
    item.FontSize = 10;
    return item;
}

report::TLineItem MakeLine(double x, double y, double dx, double dy, int thickness)
{
    report::TLineItem item;
    item.X = x;
    item.Y = y;
    item.DX = dx;
    item.DY = dy;
    // Narrowed to one byte, so a thickness above 255 wraps.
    item.Thickness = static_cast<std::uint8_t>(thickness);
    return item;
}

QString WriteDefinition(const TTempFolder& folder, const report::TReportDefinition& definition, const QString& name)
{
    return folder.Write(name, definition.Serialize());
}

void PrepareFixedLayout(report::TOrvaldeReport& report)
{
    // Makes sure the application object exists before the printer and text measure are set up.
    EnsureTestApplication();
    UseFixedPrinter(report.Printer());
    report.SetTextMeasure(std::make_shared<report::TFixedPitchMeasure>(kFixedDpi, kFixedDpi));
    report.OutputType = report::TOutputType::otPreview;
}

bool TScriptedChooser::ChoosePrinter(QPrinter& printer, report::TPageRangeChoice& range, int)
{
    // Counts every call, accepted or refused.
    ++Calls;
    // On refusal the printer and the range are left untouched.
    if (!Accept)
        return false;
    UseFixedPrinter(printer, PdfFile);
    range = Range;
    return true;
}

bool TScriptedChooser::ChooseFile(report::TOutputType, QString& fileName)
{
    ++Calls;
    // The file name is written even when the chooser refuses.
    fileName = PdfFile;
    return Accept;
}

void TScriptedProgress::SetNumberPage(int page)
{
    // Pages are recorded only if the test passed a vector. The abort flag is set when the given
    // page is shown and stays set after that.
    if (mShownPages)
        mShownPages->push_back(page);
    if (page == mAbortAtPage)
        mAborted = true;
}

std::vector<report::TSpoolText> TextsOf(const std::vector<report::TSpoolRecord>& records)
{
    std::vector<report::TSpoolText> texts;
    // Lines, bitmaps and any other records are skipped, and the texts keep their page order.
    for (const report::TSpoolRecord& record : records)
        if (const auto* text = std::get_if<report::TSpoolText>(&record))
            texts.push_back(*text);
    return texts;
}

namespace {
// Shared by the whole process: a list stays in place until a test replaces it.
std::vector<std::string> gReportTexts;
}

void SetReportTexts(std::vector<std::string> texts)
{
    gReportTexts = std::move(texts);
}

// The group number is ignored, so every group gets the same list. count is set to the list's size.
void ReadReportTexts(std::int32_t, std::int32_t& count, std::vector<std::string>& list)
{
    list = gReportTexts;
    count = static_cast<std::int32_t>(list.size());
}

}  // namespace pelmora::test
