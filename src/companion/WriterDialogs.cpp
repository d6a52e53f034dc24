#include "companion/WriterDialogs.h"

#include "companion/DxfOptionsDlg.h"
#include "companion/MovrelDoc.h"
#include "companion/UnitsDlg.h"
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
    return TUnits{dialog.Length(), dialog.Angle()};
}

std::optional<TDxfOutSettings> AskDxfOptions(CMovrelDoc& doc)
{
    CDxfOptionsDlg dialog(doc.Settings().DxfOut, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    doc.Settings().DxfOut = dialog.Options();
    QString error;
    if (!doc.SaveSettings(&error))
        pelmora::NotifyWarning(error);
    return dialog.Options();
}

}  // namespace

TWriterQuestions DialogQuestions(CMovrelDoc& doc)
{
    TWriterQuestions questions;
    questions.Gts700Units = [] { return AskUnits<TGts700Units>(kGts700UnitsLayout); };
    questions.GsiUnits = [] { return AskUnits<TGsiUnits>(kGsiUnitsLayout); };
    questions.DxfOptions = [&doc] { return AskDxfOptions(doc); };
    return questions;
}

}  // namespace movrel
