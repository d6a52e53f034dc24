#pragma once

// The one mapping between the texts of the settings dialog, the stored device-control block and the
// line settings the serial link opens with. The dialog, start-up and the status line all use it.

#include "companion/DeviceControl.h"
#include "platform/SerialLink.h"

#include <QString>

namespace movrel {

// The parity code of a dialog text: "None"/"0" none, "Odd"/"1" odd, anything else even.
int ParityCodeOfText(const QString& text);
// The dialog text of a parity code ("None" for codes the dialog does not offer: mark 3, space 4).
QString ParityTextOfCode(int code);

// "1200", "2400", "4800"; anything else 9600.
int BaudRateOfText(const QString& text);
// "7" gives 7, anything else 8.
int ByteSizeOfText(const QString& text);
// "1" gives one stop bit (0), anything else two (2).
int StopBitsCodeOfText(const QString& text);

// The dialog's texts as they are chosen.
struct TCommChoice
{
    QString Baud;
    QString DataBits;
    QString Parity;
    QString StopBits;
};

// Puts the chosen baud rate, data bits, stop bits and parity (with its checking flag) into the block.
void ApplyChoice(const TCommChoice& choice, TDeviceControl& block);

enum class TFlowControl { None, XonXoff, Hardware, Mixed };
TFlowControl FlowControlOf(const TDeviceControl& block);

// The settings the link opens the device with: every parity (mark and space too) and the RTS/CTS
// flow control of the block reach the line.
pelmora::TSerialSettings LineSettingsOf(const TDeviceControl& block, const QString& device);

// The status-line text, for example "9600 8N1, flowcontrol: None".
QString SettingsText(const TDeviceControl& block);

}  // namespace movrel
