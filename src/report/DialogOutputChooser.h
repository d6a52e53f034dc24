#pragma once

// The output choice of the program: Qt's print dialog with a page range, and a save dialog for the
// file outputs. Both belong to the window that `parent` names when they open.

#include "report/ReportHooks.h"

#include <functional>

class QWidget;

namespace pelmora::report {

class TDialogOutputChooser final : public TOutputChooser
{
public:
    explicit TDialogOutputChooser(std::function<QWidget*()> parent) : mParent(std::move(parent)) {}

    bool ChoosePrinter(QPrinter& printer, TPageRangeChoice& range, int pageCount) override;
    bool ChooseFile(TOutputType type, QString& fileName) override;

private:
    QWidget* Parent() const { return mParent ? mParent() : nullptr; }

    std::function<QWidget*()> mParent;
};

}  // namespace pelmora::report
