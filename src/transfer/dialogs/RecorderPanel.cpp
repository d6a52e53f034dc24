/*
 * Lays out three read-only rows for the recorder's name, serial parameters and data format under
 * the owner's captions. Show fills them from one recorder record.
 */
#include "transfer/dialogs/RecorderPanel.h"

#include "platform/CodePage.h"
#include "transfer/DownloadTarget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace pelmora {
namespace {

// A display-only edit: the user cannot type into it, but Show sets its text.
QLineEdit* ReadOnlyEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

TRecorderPanel::TRecorderPanel(const TRecorderPanelCaptions& captions, QWidget* parent)
    : TzrPanel(captions.Panel, parent)
{
    auto* grid = new QGridLayout(this);
    mRecorderName = ReadOnlyEdit(this);
    mSerialText = ReadOnlyEdit(this);
    mFormatName = ReadOnlyEdit(this);
    grid->addWidget(new QLabel(captions.Recorder, this), 0, 0);
    grid->addWidget(mRecorderName, 0, 1);
    grid->addWidget(new QLabel(captions.SerialParameters, this), 1, 0);
    grid->addWidget(mSerialText, 1, 1);
    grid->addWidget(new QLabel(captions.Format, this), 2, 0);
    grid->addWidget(mFormatName, 2, 1);
}

void TRecorderPanel::Show(const TRecorderRec& recorder)
{
    // SerialParameterText builds this line from the whole record.
    mSerialText->setText(SerialParameterText(recorder));
    // Names are held in the code page and converted for display.
    mRecorderName->setText(FromCodePage(recorder.RecorderName.View()));
    mFormatName->setText(FromCodePage(recorder.FormatName.View()));
}

}  // namespace pelmora
