/*
 * Shows Qt's print and save dialogs for the report's output, parented to the window returned by
 * the chooser's callback, or to none when there is no callback. Each file output type takes its
 * filter and default suffix from a table row. Its dialog starts at the file last chosen for that
 * type, which is kept for the run in a static map.
 */
#include "report/DialogOutputChooser.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <climits>
#include <map>

namespace pelmora::report {
namespace {

struct TFileDialogRow
{
    TOutputType Type;
    const char* Filter;
    const char* Suffix;
};

constexpr TFileDialogRow kFileDialogs[] = {
    {TOutputType::otFileAscii, "File ASCII (*.TXT)", "TXT"},
    {TOutputType::otFileRTF, "Rich Text Format (*.rtf)", "rtf"},
    {TOutputType::otFileHTML, "Web page (*.htm *.html)", "html"},
    {TOutputType::otFilePDF, "Acrobat (*.pdf)", "pdf"},
};

// The file of the previous choice of each output, where the next dialog starts.
std::map<TOutputType, QString>& PreviousChoices()
{
    static std::map<TOutputType, QString> choices;
    return choices;
}

}  // namespace

bool TDialogOutputChooser::ChoosePrinter(QPrinter& printer, TPageRangeChoice& range, int pageCount)
{
    QPrintDialog dialog(&printer, Parent());
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile);
    // A page count of 0 or less means the count is unknown: any page number is accepted, and the
    // from/to fields start at 1 and 0.
    dialog.setMinMax(1, pageCount > 0 ? pageCount : INT_MAX);
    printer.setFromTo(1, pageCount > 0 ? pageCount : 0);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Any range other than an explicit page range counts as all pages; the from and to values are
    // copied either way.
    range.AllPages = printer.printRange() != QPrinter::PageRange;
    range.FromPage = printer.fromPage();
    range.ToPage = printer.toPage();
    return true;
}

bool TDialogOutputChooser::ChooseFile(TOutputType type, QString& fileName)
{
    for (const TFileDialogRow& row : kFileDialogs) {
        if (row.Type != type)
            continue;
        QFileDialog dialog(Parent());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QString::fromLatin1(row.Filter));
        dialog.setDefaultSuffix(QString::fromLatin1(row.Suffix));
        // The first use of operator[] adds an empty entry, which selects no file.
        QString& previous = PreviousChoices()[type];
        if (!previous.isEmpty())
            dialog.selectFile(previous);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        fileName = dialog.selectedFiles().first();
        // The file is stored only after the dialog is accepted, so a cancelled dialog leaves the
        // previous start file in place.
        previous = fileName;
        return true;
    }
    // A type without a row in the table opens no dialog and fails.
    return false;
}

}  // namespace pelmora::report
