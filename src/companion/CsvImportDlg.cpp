/*
 * Builds the CSV options dialog from stored settings: an invert check box, one radio button per
 * layout text and a separator field, each in a titled group. Options and Stored read the same
 * widgets through ChosenLayout, one for the reader and one for the settings file. OK goes through
 * OnOK, which refuses an empty separator; Cancel rejects at once.
 */
#include "companion/CsvImportDlg.h"

#include "companion/MovrelTexts.h"
#include "platform/Notifier.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace movrel {
namespace {

// The box has no parent until the caller adds it to a layout, which reparents it.
QGroupBox* Group(const char* title, QWidget* content)
{
    auto* group = new QGroupBox(texts::Text(title));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

}  // namespace

CCsvImportDlg::CCsvImportDlg(const TCsvImportSettings& stored, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(texts::Text(texts::kCsvCaption));
    mInvert = new QCheckBox(texts::Text(texts::kCsvInvertXY));
    mInvert->setChecked(stored.InvertXY != 0);

    // All radio buttons share this one parent, so Qt's auto-exclusivity lets only one be checked.
    auto* layouts = new QWidget;
    auto* layoutsColumn = new QVBoxLayout(layouts);
    layoutsColumn->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < mLayouts.size(); ++i) {
        mLayouts[i] = new QRadioButton(texts::Text(texts::kCsvLayouts[i]));
        layoutsColumn->addWidget(mLayouts[i]);
    }
    // A stored layout the dialog does not know shows as the first.
    const bool known = stored.CvsType >= 0 && stored.CvsType < int(mLayouts.size());
    // e.g. a stored CvsType of 4 or -1 checks button 0.
    mLayouts[known ? std::size_t(stored.CvsType) : 0]->setChecked(true);

    mSeparator = new QLineEdit(stored.SepSign);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCsvImportDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Group(texts::kCsvOrdering, mInvert));
    layout->addWidget(Group(texts::kCsvType, layouts));
    layout->addWidget(Group(texts::kCsvSeparation, mSeparator));
    layout->addWidget(buttons);
}

int CCsvImportDlg::ChosenLayout() const
{
    for (std::size_t i = 0; i < mLayouts.size(); ++i)
        if (mLayouts[i]->isChecked())
            return int(i);
    // Reached only when no button is checked; kCsvPnXYCode is 0, the same as the first button.
    return kCsvPnXYCode;
}

TCsvImportOptions CCsvImportDlg::Options() const
{
    // The separator goes out as typed; the reader turns backslash-t into a TAB.
    return {mSeparator->text().toStdString(), mInvert->isChecked(), ChosenLayout()};
}

TCsvImportSettings CCsvImportDlg::Stored() const
{
    return {mInvert->isChecked() ? 1 : 0, mSeparator->text(), ChosenLayout()};
}

void CCsvImportDlg::OnOK()
{
    // Only empty text is refused; a separator of spaces passes.
    if (mSeparator->text().isEmpty()) {
        pelmora::NotifyWarning(texts::Text(texts::kCsvSeparatorMissing));
        return;
    }
    accept();
}

}  // namespace movrel
