#include "companion/TransferCommands.h"

#include "companion/DeviceType.h"
#include "companion/FileDialog.h"
#include "companion/JvqLink.h"
#include "companion/ProtocolDlg.h"
#include "companion/SerialPorts.h"
#include "companion/TransferControl.h"
#include "companion/TransferTexts.h"
#include "companion/ZemLink.h"
#include "platform/Notifier.h"

#include <QDir>

#include <algorithm>

namespace movrel {
namespace {

// The one type both file dialogs offer.
constexpr TFileType kAllFiles{1, texts::kSendFileFilter, "*"};

// The path chosen in the open (Send) or save (Receive) dialog; empty when the user cancels.
QString AskDataFile(QWidget* parent, TTransferDirection direction, int& filterIndex, QString& lastFolder)
{
    const bool sending = direction == TTransferDirection::Send;
    QString path;
    if (!AskForFile(parent, sending ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave,
                    QString::fromUtf8(sending ? texts::kSendFileCaption : texts::kReceiveFileCaption), {kAllFiles},
                    filterIndex, lastFolder, path, filterIndex))
        return {};
    return path;
}

// What a receive left in its file that the progress dialog did not say: a file error that came after
// the dialog had closed (the user aborted), or a file put in place with what came before the transfer
// stopped.
void TellWhatTheFileHolds(const CTransferDlg& dialog, const CInstrumentLink& link)
{
    const bool errorShown = std::ranges::any_of(dialog.HandledCodes(), [](int code) {
        return code == kStatusFileError || code == kStatusFileNotOpened;
    });
    if (!link.FileErrorText().isEmpty() && !errorShown) {
        pelmora::NotifyWarning(link.FileErrorText());
        return;
    }
    if (!link.LeftIncompleteFile())
        return;
    const unsigned lines = link.ReceivedLines();
    const QString path = QDir::toNativeSeparators(link.DataFilePath());
    pelmora::NotifyWarning(lines == 1 ? QString::fromUtf8(texts::kIncompleteFileOneLine).arg(path)
                                      : QString::fromUtf8(texts::kIncompleteFileLines).arg(path).arg(lines));
}

QString PortOf(const TCommSettings& comm)
{
    return comm.PortName.isEmpty() ? AvailableSerialPorts().value(0) : comm.PortName;
}

void RunCommand(QWidget* parent, TTransferDirection direction, CMovrelSettings& settings)
{
    int& filterIndex = direction == TTransferDirection::Send ? settings.DefaultFileTypeSend
                                                              : settings.DefaultFileTypeReceive;
    const QString path = AskDataFile(parent, direction, filterIndex, settings.LastFolder);
    if (path.isEmpty())
        return;
    const std::unique_ptr<CInstrumentLink> link = MakeInstrumentLink(parent, settings.Comm, path);
    if (link)
        RunTransfer(parent, direction, *link);
}

}  // namespace

void RunSendCommand(QWidget* parent, CMovrelSettings& settings)
{
    RunCommand(parent, TTransferDirection::Send, settings);
}

void RunReceiveCommand(QWidget* parent, CMovrelSettings& settings)
{
    RunCommand(parent, TTransferDirection::Receive, settings);
}

std::unique_ptr<CInstrumentLink> MakeInstrumentLink(QWidget* parent, const TCommSettings& comm, const QString& path)
{
    if (DeviceClassOf(comm.DeviceType) == kZemLink)
        return std::make_unique<CZemLink>(path, PortOf(comm), comm.Block);
    CProtocolDlg protocol(parent);
    if (protocol.exec() != QDialog::Accepted)
        return nullptr;
    auto link = std::make_unique<CJvqLink>(path, PortOf(comm), comm.Block);
    link->NonProtocol = protocol.Protocol();
    return link;
}

int RunSendTransfer(QWidget* parent, CInstrumentLink& link)
{
    return RunTransfer(parent, TTransferDirection::Send, link);
}

int RunReceiveTransfer(QWidget* parent, CInstrumentLink& link)
{
    return RunTransfer(parent, TTransferDirection::Receive, link);
}

// The dialog is made first and goes last: the worker posts to it until it has ended.
int RunTransfer(QWidget* parent, TTransferDirection direction, CInstrumentLink& link)
{
    const bool sending = direction == TTransferDirection::Send;
    const std::unique_ptr<CTransferDlg> dialog = sending ? std::unique_ptr<CTransferDlg>(new CSendDlg(parent))
                                                         : std::unique_ptr<CTransferDlg>(new CReceiveDlg(parent));
    TransferParams params;
    params.Link = &link;
    params.Post = dialog->StatusPost();
    CTransferControl control(sending ? SendThreadProc : ReceiveThreadProc, std::move(params));
    dialog->SetControl(&control);
    const int result = dialog->exec();
    control.WaitDone();
    if (!sending)
        TellWhatTheFileHolds(*dialog, link);
    return result;
}

}  // namespace movrel
