/*
 * Keeps one printer choice for the whole run in a function-local static. ApplyChosenPrinter puts
 * that choice on a printer, RememberPrinter replaces it, and RunPrinterSetup opens Qt's print
 * dialog from the current choice and stores the choice only when the user confirms.
 */
#include "report/ChosenPrinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace pelmora::report {

TPrinterChoice& ChosenPrinter()
{
    static TPrinterChoice choice;
    return choice;
}

void ApplyChosenPrinter(QPrinter& printer)
{
    const TPrinterChoice& choice = ChosenPrinter();
    if (!choice.Chosen)
        return;
    // A saved name that the system no longer lists is passed over, so the printer keeps its own
    // output; the chosen page layout is applied either way.
    if (!choice.PrinterName.isEmpty() && !QPrinterInfo::printerInfo(choice.PrinterName).isNull()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(choice.PrinterName);
    }
    printer.setPageLayout(choice.Layout);
}

void RememberPrinter(const QPrinter& printer)
{
    TPrinterChoice& choice = ChosenPrinter();
    choice.Chosen = true;
    // A non-native output, such as PDF, is stored as an empty name.
    choice.PrinterName = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    choice.Layout = printer.pageLayout();
}

bool RunPrinterSetup(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // With no printer installed, the dialog starts from a PDF on A4; a stored choice applied next
    // replaces this page.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    ApplyChosenPrinter(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    RememberPrinter(printer);
    return true;
}

}  // namespace pelmora::report
