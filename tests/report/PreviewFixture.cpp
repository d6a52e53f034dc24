/*
 * Builds the program's preview of a small report for the preview tests. Open makes a fresh report
 * at the fixed layout with the message callbacks, installs a preview factory that records the form
 * it creates, lays out one band per page with a field saying the page number, and ends the report.
 * The reference it returns is the form that EndReport made through the factory.
 */
#include "PreviewFixture.h"

#include "model/FormTranslation.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora::test {

using namespace report;

TfrmPreview& TPreviewOfPages::Open(int pages)
{
    mReport = std::make_unique<TOrvaldeReport>();
    PrepareFixedLayout(*mReport);
    mReport->SetCallbacks(ChangeWord, ReadTextGroup, 1);
    mReport->SetTitle(QStringLiteral("Prova"));
    // The factory keeps a raw pointer to the form while the report takes ownership of it; mPreview
    // is set only when EndReport calls the factory.
    mReport->SetPreviewFactory([this](TOrvaldeReport& report) -> std::unique_ptr<TReportPreview> {
        auto form = std::make_unique<TfrmPreview>(report);
        mPreview = form.get();
        return form;
    });
    TReportDefinition definition;
    TBand band = MakeBand(10, 10, 10);
    band.Items.emplace_back(MakeText("", 0, 0, 80, 8, 1));
    definition.SetBand(2, band);
    EXPECT_TRUE(mReport->OpenDefinition(WriteDefinition(mFolder, definition)));
    EXPECT_TRUE(mReport->BeginReport(0));
    for (int page = 1; page <= pages; ++page) {
        // BeginReport already opened page 1, so only later pages need a new spool page.
        if (page > 1)
            mReport->StartSpoolPage();
        mReport->SelectBand(2);
        mReport->SetField(1, "Pagina di prova " + std::to_string(page));
        mReport->PrintBand();
    }
    mReport->EndReport();
    return *mPreview;
}

}  // namespace pelmora::test
