#pragma once

// The view's Send and Receive commands: ask for the file, make the link the device type calls for
// (asking for the protocol of the JVQ family), and run the transfer with its worker and its modal
// progress dialog.

#include "companion/InstrumentLink.h"
#include "companion/MovrelSettings.h"
#include "companion/TransferDlg.h"

#include <memory>

class QWidget;

namespace movrel {

// The whole commands. The file dialog starts from the filter index kept in the settings
// (DefaultFileTypeSend / DefaultFileTypeReceive) and writes the confirmed one back; the caller
// saves the settings.
void RunSendCommand(QWidget* parent, CMovrelSettings& settings);
void RunReceiveCommand(QWidget* parent, CMovrelSettings& settings);

// The link for the device type of `comm` on the data file `path`; for the JVQ family the protocol
// dialog asks for the protocol first. nullptr when the user cancels it.
std::unique_ptr<CInstrumentLink> MakeInstrumentLink(QWidget* parent, const TCommSettings& comm, const QString& path);

// One transfer over a link that is ready (the file dialog and the link choice already done): starts
// the worker, runs the progress dialog modally and returns once the worker has ended, with the
// dialog's result (QDialog::Accepted when the transfer ended normally).
int RunSendTransfer(QWidget* parent, CInstrumentLink& link);
int RunReceiveTransfer(QWidget* parent, CInstrumentLink& link);
int RunTransfer(QWidget* parent, TTransferDirection direction, CInstrumentLink& link);

}  // namespace movrel
