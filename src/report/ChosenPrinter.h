#pragma once

// The printer and page the user chose with the program's printer set-up command. Every report starts
// from it; until a choice is made, reports start from the system's default printer.

#include <QPageLayout>
#include <QString>

class QPrinter;
class QWidget;

namespace pelmora::report {

struct TPrinterChoice
{
    bool Chosen = false;
    QString PrinterName;  // empty: print to a PDF file
    QPageLayout Layout;   // paper size, orientation and margins
};

// The choice of this run of the program.
TPrinterChoice& ChosenPrinter();

// Puts the choice on a printer: the chosen printer when it still exists, and the chosen page.
void ApplyChosenPrinter(QPrinter& printer);

// Takes the printer's name and page as the new choice.
void RememberPrinter(const QPrinter& printer);

// The printer set-up dialog, started from the current choice; true when the user confirmed a new one.
bool RunPrinterSetup(QWidget* parent);

}  // namespace pelmora::report
