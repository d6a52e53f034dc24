/*
 * UTF-8 string constants for the transfer commands and dialogs; callers turn them into QString and
 * fill the %1 and %2 markers with QString::arg.
 */
#pragma once

// The captions and messages of the Send and Receive commands and their dialogs.

namespace movrel::texts {

inline constexpr char kSendFileFilter[] = "All Files (*)";
inline constexpr char kSendFileCaption[] = "Select the file you want to send, then press Open";
inline constexpr char kReceiveFileCaption[] = "Enter a file name to which you want to save the file";

inline constexpr char kProtocolCaption[] = "Choose a protocol";
inline constexpr char kProtocolGroup[] = "Protocol";
// The labels of the two protocol choices.
inline constexpr char kProtocolDc1z[] = "DC1-Z";
inline constexpr char kProtocolRaw[] = "Non-protocol (For SDR, CSV and AUX)";

// TransferDlg picks these per direction through TDirectionTexts: caption, start button and abort
// button.
inline constexpr char kSendDlgCaption[] = "Send File";
inline constexpr char kStartSending[] = "Start Sending";
inline constexpr char kCancelSending[] = "Cancel Sending";
inline constexpr char kReceiveDlgCaption[] = "Receive File";
inline constexpr char kStartReceiving[] = "Start Receiving";
inline constexpr char kAbortReceiving[] = "Abort Receiving";
inline constexpr char kStatusGroup[] = "Status";

inline constexpr char kCommOpened[] = "comm opened";
inline constexpr char kHandshakingDone[] = "handshaking done";
// %1 takes the line count, which OnStatus fills from the status; a count of 7 gives "7 Lines
// sent".
inline constexpr char kLinesSent[] = "%1 Lines sent";
inline constexpr char kLinesReceived[] = "%1 Lines received";
inline constexpr char kPortClosed[] = "port closed";

inline constexpr char kReallyQuitSending[] = "Really quit sending?";
inline constexpr char kReallyAbortReceiving[] = "Really abort receiving?";
// The ending boxes: several time-out endings share kTimeOut, and the failure endings in
// TransferDlg's table share kFailure.
inline constexpr char kEndedSuccessfully[] = "Communication ended succesfully.";
inline constexpr char kAbortedByDevice[] = "Communication was aborted by device";
inline constexpr char kTimeOut[] = "Communication Failure: Time Out.";
inline constexpr char kFailure[] = "Communication Failure.";
// After a receive that stopped before the instrument's end of data: the file with what came.
inline constexpr char kIncompleteFileLines[] =
    "The transfer is incomplete: the file %1 now holds only the %2 lines received before it stopped.";
// The variant for a single line, where only %1, the file name, is filled.
inline constexpr char kIncompleteFileOneLine[] =
    "The transfer is incomplete: the file %1 now holds only the one line received before it stopped.";

}  // namespace movrel::texts
