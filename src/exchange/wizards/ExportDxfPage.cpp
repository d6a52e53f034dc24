/*
 * Builds the DXF export page. It has a file field that starts at the start folder, four option
 * boxes that start checked, and a decimal edit for the text height. Flags turns the boxes into DXF
 * point flags. The text height is read through DecimalEditValue and clamped to 0 to
 * kLargestDxfTextHeight, and the shown value is corrected when editing finishes.
 * UnreadableTextHeight lets the road refuse a text that is not a number before anything is
 * written.
 */
#include "exchange/wizards/ExportDxfPage.h"

#include "exchange/DxfExport.h"
#include "exchange/ExportFileTexts.h"
#include "exchange/wizards/ExportFileField.h"
#include "model/Coord.h"
#include "model/ZrPanel.h"
#include "platform/DecimalEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora {
namespace {

// The number of decimals accepted and shown for the text height.
constexpr int kTextHeightDecimals = 3;

// Each option starts checked.
QCheckBox* CheckedBox(const char* name, const char* caption, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(true);
    return box;
}

}  // namespace

TExportDxfPage::TExportDxfPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabDXF"));
    mFile = new TExportFileField("edtFileNameDXF", "btnFileNameDXF", ExportFileText(kTextDxfExtension),
                                 ExportFileText(kTextDxfFilter), this);
    mFile->SetFileName(TExportFileField::StartFolder());

    auto* panel = new TzrPanel(QStringLiteral("#0041-Esporta"), this);
    panel->setObjectName(QStringLiteral("pnlDxfOptions"));
    cbPntName = CheckedBox("cbPntName", "#0043-Nome del punto", panel);
    cbPntCode = CheckedBox("cbPntCode", "#0044-Codice del punto", panel);
    cbPntElev = CheckedBox("cbPntElev", "#0045-Quota del punto", panel);
    cb3D = CheckedBox("cb3D", "#0053-3d dxf", panel);
    edtAText = new QLineEdit(panel);
    edtAText->setObjectName(QStringLiteral("edtAText"));
    MakeDecimalEdit(edtAText, kTextHeightDecimals);
    ShowDecimal(edtAText, kDefaultTextHeight, kTextHeightDecimals);
    lblAText = new QLabel(QStringLiteral("#0042-Altezza testo:"), panel);
    lblAText->setBuddy(edtAText);

    auto* options = new QGridLayout(panel);
    int row = 0;
    // Each box spans two columns, and the text height's caption and edit go on the row below them.
    for (QCheckBox* box : {cbPntName, cbPntCode, cbPntElev, cb3D})
        options->addWidget(box, row++, 0, 1, 2);
    options->addWidget(lblAText, row, 0);
    options->addWidget(edtAText, row, 1, Qt::AlignLeft);
    options->setColumnStretch(2, 1);

    auto* fileCaption = new QLabel(QStringLiteral("#0040-File DXF:"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileCaption);
    layout->addWidget(mFile);
    layout->addSpacing(12);
    layout->addWidget(panel);
    layout->addStretch();

    connect(mFile, &TExportFileField::Changed, this, &TExportDxfPage::Changed);
    connect(edtAText, &QLineEdit::editingFinished, this, &TExportDxfPage::CorrectTextHeight);
}

bool TExportDxfPage::Complete() const
{
    return mFile->Complete();
}

QString TExportDxfPage::FileName() const
{
    return mFile->FileName();
}

// Combines the flags of the checked boxes; for example, checking only name and 3D gives
// kDxfNameText | kDxfWithZ.
int TExportDxfPage::Flags() const
{
    return (cbPntElev->isChecked() ? kDxfHeightText : 0) | (cbPntName->isChecked() ? kDxfNameText : 0)
           | (cbPntCode->isChecked() ? kDxfCodeText : 0) | (cb3D->isChecked() ? kDxfWithZ : 0);
}

// What the user typed, within the range; an empty text is the minimum (one that is no number is
// refused before the file is written).
double TExportDxfPage::TextHeight() const
{
    return std::clamp(DecimalEditValue(edtAText).value_or(0.0), 0.0, kLargestDxfTextHeight);
}

// The text is trimmed first. Blank text counts as readable, so Finish goes ahead with the minimum.
// Otherwise the label's caption and the quoted text are returned for the kTextNotNumbers message.
QString TExportDxfPage::UnreadableTextHeight() const
{
    const QString text = edtAText->text().trimmed();
    if (text.isEmpty() || DecimalEditValue(edtAText))
        return {};
    return QStringLiteral("%1 \"%2\"").arg(lblAText->text(), text);
}

QWidget* TExportDxfPage::FileField() const
{
    return mFile;
}

QWidget* TExportDxfPage::TextHeightField() const
{
    return edtAText;
}

// A number out of range becomes the maximum when above it, else the minimum.
void TExportDxfPage::CorrectTextHeight()
{
    // The edit is rewritten only when a number was read and clamping changed it; for example, -2
    // becomes 0. Text that is not a number is left as typed, so UnreadableTextHeight can report
    // it.
    if (const std::optional<double> typed = DecimalEditValue(edtAText); typed && *typed != TextHeight())
        ShowDecimal(edtAText, TextHeight(), kTextHeightDecimals);
}

}  // namespace pelmora
