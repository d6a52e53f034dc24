#pragma once

// The output choice of the program: Qt's print dialog with a page range, and a save dialog for the
// file outputs.

#include "report/ReportHooks.h"

namespace pelmora::report {

class TDialogOutputChooser final : public TOutputChooser
{
public:
    bool ChoosePrinter(QPrinter& printer, TPageRangeChoice& range, int pageCount) override;
    bool ChooseFile(TOutputType type, QString& fileName) override;
};

}  // namespace pelmora::report
