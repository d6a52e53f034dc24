#pragma once

// The "recorder" panel of the download and upload dialogs: the active recorder's name, its serial
// parameters and its data format, read-only; and what the recorder and data-format tables say about them.

#include "model/RecorderRec.h"
#include "model/ZrPanel.h"
#include "transfer/TransferEngine.h"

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

// What the tables of the message file say about a recorder configuration.
struct TRecorderTableFacts
{
    TProtocolSelection Selection;  // zero where a line is missing or a column is not a number
    QString FormatMask;            // the data format's file mask ("*.gsi"), empty when its type is not above 0
    QString RecorderMask;          // the recorder's file mask, empty when its protocol is not above 0
};

TRecorderTableFacts ReadRecorderTableFacts(const TRecorderRec& recorder);

}  // namespace pelmora
