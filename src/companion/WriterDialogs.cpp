/*
 * Answers the writers' questions with modal dialogs over the active window; Cancel gives no value,
 * on which the user-defined writer cancels its output. The DXF options and the user-defined format
 * choice are written into the document's settings and saved at once, and a failed save only warns.
 * DialogQuestions captures the document by reference, so the document must outlive the questions
 * it returns.
 */
#include "companion/WriterDialogs.h"

#include "companion/DxfOptionsDlg.h"
#include "companion/MovrelDoc.h"
#include "companion/MovrelTexts.h"
#include "companion/P2pUnitsDlg.h"
#include "companion/PropSheetUserDef.h"
#include "companion/UnitsDlg.h"
#include "companion/UserFormatDlg.h"
#include "platform/Notifier.h"

#include <QApplication>

namespace movrel {
namespace {

template <class TUnits>
std::optional<TUnits> AskUnits(const TUnitsLayout& layout)
{
    CUnitsDlg dialog(layout, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog's length and angle fill the units in that order.
    return TUnits{dialog.Length(), dialog.Angle()};
}

std::optional<TDxfOutSettings> AskDxfOptions(CMovrelDoc& doc)
{
    CDxfOptionsDlg dialog(doc.Settings().DxfOut, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Stored before saving, so the next opening of the dialog starts from these options; a failed
    // save still returns them and the conversion goes on.
    doc.Settings().DxfOut = dialog.Options();
    QString error;
    if (!doc.SaveSettings(&error))
        pelmora::NotifyWarning(error);
    return dialog.Options();
}

std::optional<TP2pUnits> AskP2pUnits()
{
    CP2pUnitsDlg dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Units();
}

void SaveOrWarn(const CMovrelDoc& doc)
{
    QString error;
    if (!doc.SaveSettings(&error))
        pelmora::NotifyWarning(error);
}

// Which format, preselected with the one chosen last; then its definition for review. The pages
// store what the user applies, so the format comes back as stored.
std::optional<TUserFormat> AskUserFormat(CMovrelDoc& doc)
{
    CUserFormatDlg choice(doc.Settings().UserDefaultType, QApplication::activeWindow());
    if (choice.exec() != QDialog::Accepted)
        return std::nullopt;
    const int format = choice.Format();
    // The chosen format is saved even when the sheet that follows is cancelled.
    doc.Settings().UserDefaultType = format;
    SaveOrWarn(doc);

    CPropSheetUserDef sheet(texts::Text(texts::kUserDefExportCaption), format, doc, QApplication::activeWindow());
    if (sheet.exec() != QDialog::Accepted)
        return std::nullopt;
    // The pages apply their rows into the document's settings, so reading the stored format back
    // gives what the user applied; a page never shown leaves its line as it was stored.
    return doc.Settings().UserFormats[std::size_t(format)];
}

}  // namespace

TWriterQuestions DialogQuestions(CMovrelDoc& doc)
{
    TWriterQuestions questions;
    questions.Gts700Units = [] { return AskUnits<TGts700Units>(kGts700UnitsLayout); };
    questions.GsiUnits = [] { return AskUnits<TGsiUnits>(kGsiUnitsLayout); };
    // The document is captured by reference, not copied.
    questions.DxfOptions = [&doc] { return AskDxfOptions(doc); };
    questions.P2pUnits = [] { return AskP2pUnits(); };
    questions.UserFormat = [&doc] { return AskUserFormat(doc); };
    return questions;
}

}  // namespace movrel
