#pragma once

// The "recorder" panel of the download and upload dialogs: the active recorder's name, its serial
// parameters and its data format, read-only.

#include "model/RecorderRec.h"
#include "model/ZrPanel.h"

#include <QString>

class QLineEdit;

namespace pelmora {

// The captions of the panel, as the owning form's translation knows them ("#NNNN-text").
struct TRecorderPanelCaptions
{
    QString Panel;
    QString Recorder;
    QString SerialParameters;
    QString Format;
};

// No Q_OBJECT of its own: to form translation it is the caption panel it is, and its caption is translated.
class TRecorderPanel final : public TzrPanel
{
public:
    TRecorderPanel(const TRecorderPanelCaptions& captions, QWidget* parent);

    void Show(const TRecorderRec& recorder);

    QLineEdit* RecorderName() const { return mRecorderName; }
    QLineEdit* SerialText() const { return mSerialText; }
    QLineEdit* FormatName() const { return mFormatName; }

private:
    QLineEdit* mRecorderName = nullptr;
    QLineEdit* mSerialText = nullptr;
    QLineEdit* mFormatName = nullptr;
};

}  // namespace pelmora
