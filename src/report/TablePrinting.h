#pragma once

// The printing of the job's tables: the coordinate table (kind 1) and the field book in its polar view
// (kind 2) or height view (kind 3), to the printer or into the preview. The main form's Print and
// Preview commands call PrintTable for the table of the page shown.
//
// PrintTable returns when the report has been printed or the preview closed; while the preview is open
// the call waits in a local event loop and the main window stays usable. Each run prints the rows
// copied when it begins; ReportRunning() tells the main form to hold back the commands that change the
// tables meanwhile.

#include <functional>

class QWidget;

namespace pelmora::report {

class TOrvaldeReport;
class TfrmPreview;

// What a test changes in the run: the output choice, the printer, the progress dialog; and a look at
// the preview once it is made.
struct TTablePrintHooks
{
    std::function<void(TOrvaldeReport& report)> Configure;  // after the program's own set-up
    std::function<void(TfrmPreview& preview)> PreviewMade;
};

void PrintTable(int kind, bool preview, QWidget* owner = nullptr, const TTablePrintHooks& hooks = {});

// True while a PrintTable call is running (laying out, printing or previewing).
bool ReportRunning();

}  // namespace pelmora::report
