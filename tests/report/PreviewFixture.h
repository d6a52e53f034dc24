#pragma once

// A report of a few pages, each saying its number, laid out at the fixed resolution into the program's
// preview, with the built message file.

#include "TablePrintSupport.h"

#include "report/OrvaldeReport.h"
#include "report/PreviewForm.h"

#include <memory>

namespace pelmora::test {

class TPreviewOfPages
{
public:
    // Runs the report of `pages` pages titled "Prova"; its end shows the preview. The printer is a PDF
    // writer without a file, as on a machine without printers.
    report::TfrmPreview& Open(int pages);

    report::TOrvaldeReport& Report() { return *mReport; }
    TTablePrintContext& Context() { return mContext; }

private:
    TTablePrintContext mContext;
    TTempFolder mFolder;
    std::unique_ptr<report::TOrvaldeReport> mReport;
    report::TfrmPreview* mPreview = nullptr;
};

}  // namespace pelmora::test
