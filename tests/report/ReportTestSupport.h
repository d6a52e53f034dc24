#pragma once

// Small definitions built in code, a printer at a fixed resolution and a scripted print dialog.

#include "report/OrvaldeReport.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"

#include <QPrinter>

#include <string>
#include <vector>

namespace pelmora::test {

// 254 dots per inch: 10 dots a millimetre, so the expected positions can be worked out by hand.
inline constexpr int kFixedDpi = 254;
inline constexpr double kDotsPerMm = 10.0;

// A PDF writer on A4 without margins at the fixed resolution: the printable area is 2100 x 2970 dots.
void UseFixedPrinter(QPrinter& printer, const QString& pdfFile = QString());

report::TBand MakeBand(double step, double offsetX = 0, double offsetY = 0, double width = 100);
report::TTextItem MakeText(const std::string& text, double x, double y, double w, double h, int slot = 0,
                           report::TTextAlignment alignment = report::TTextAlignment::Left);
report::TLineItem MakeLine(double x, double y, double dx, double dy, int thickness = 0);

// Writes the definition into the folder and returns the file name.
QString WriteDefinition(const TTempFolder& folder, const report::TReportDefinition& definition,
                        const QString& name = QStringLiteral("test.OVP"));

// A component laying out into the preview at the fixed resolution with fixed-pitch text widths.
void PrepareFixedLayout(report::TOrvaldeReport& report);

// The print dialog and save dialog, answered by the test.
class TScriptedChooser final : public report::TOutputChooser
{
public:
    QString PdfFile;
    report::TPageRangeChoice Range;
    bool Accept = true;
    int Calls = 0;

    bool ChoosePrinter(QPrinter& printer, report::TPageRangeChoice& range, int pageCount) override;
    bool ChooseFile(report::TOutputType type, QString& fileName) override;
};

// A progress dialog whose Abort button is pressed when page `AbortAtPage` is shown (0 = never).
class TScriptedProgress final : public report::TReportProgress
{
public:
    explicit TScriptedProgress(int abortAtPage, std::vector<int>* shownPages)
        : mAbortAtPage(abortAtPage), mShownPages(shownPages) {}
    void Show(const QString&, const QString&, const QString&) override {}
    void SetNumberPage(int page) override;
    bool IsAbort() const override { return mAborted; }

private:
    int mAbortAtPage;
    std::vector<int>* mShownPages;
    bool mAborted = false;
};

// The text records of a page, in order.
std::vector<report::TSpoolText> TextsOf(const std::vector<report::TSpoolRecord>& records);

// The texts a test hands to the report as its message group.
void SetReportTexts(std::vector<std::string> texts);
void ReadReportTexts(std::int32_t group, std::int32_t& count, std::vector<std::string>& list);

}  // namespace pelmora::test
