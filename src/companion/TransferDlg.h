#pragma once

// The modal progress dialogs of Send ("Send File", CSendDlg) and Receive ("Receive File",
// CReceiveDlg). The user starts the transfer here and can abort it; the worker's statuses arrive
// through a mailbox that the worker fills and a queued call that empties it on this thread, so no
// widget is touched from the worker. Statuses that arrive after the dialog has closed are dropped.

#include "companion/TransferStatus.h"
#include "platform/Notifier.h"

#include <QDialog>

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace movrel {

class CTransferControl;

enum class TTransferDirection { Send, Receive };

class CTransferDlg : public QDialog
{
    Q_OBJECT
public:
    CTransferDlg(TTransferDirection direction, QWidget* parent);

    // The transfer the buttons drive; set before the dialog runs.
    void SetControl(CTransferControl* control) { mControl = control; }
    // For the worker: queues each status to this dialog. The dialog must outlive the worker.
    TStatusPost StatusPost();

    // Abort, Esc and the close box: asks, then aborts the transfer and closes.
    void reject() override;
    void done(int result) override;

    // What the dialog shows and has handled, for tests.
    QString StatusLine(int row) const;
    const std::vector<int>& HandledCodes() const { return mHandled; }
    QPushButton* StartButton() const { return mStart; }
    QPushButton* AbortButton() const { return mAbort; }

private:
    // How the transfer ended: the box to show and the dialog's result.
    struct TEndingBox
    {
        pelmora::TNoticeKind Kind;
        QString Message;
        int Result;
        QString FileError;  // shown first when not empty
    };

    Q_INVOKABLE void DeliverStatuses();
    void Queue(const TTransferStatus& status);
    void OnStatus(const TTransferStatus& status);
    void OnStart();
    // Shows how the transfer ended and closes the dialog; while the question is up, closes the
    // question first and leaves the rest to reject().
    void End(const TEndingBox& ending);

    TTransferDirection mDirection;
    CTransferControl* mControl = nullptr;
    QPushButton* mStart = nullptr;
    QPushButton* mAbort = nullptr;
    QProgressBar* mAnimation = nullptr;
    std::vector<QLabel*> mStatusLines;
    std::vector<int> mHandled;
    bool mClosed = false;
    bool mAsking = false;  // "Really quit...?" is up
    // An ending that came while the question was up: shown once the question has gone.
    std::optional<TEndingBox> mPendingEnding;

    std::mutex mMailboxLock;
    std::deque<TTransferStatus> mMailbox;  // filled by the worker, emptied here
};

// The dialogs by the names the view knows them.
class CSendDlg final : public CTransferDlg
{
    Q_OBJECT
public:
    explicit CSendDlg(QWidget* parent = nullptr) : CTransferDlg(TTransferDirection::Send, parent) {}
};

class CReceiveDlg final : public CTransferDlg
{
    Q_OBJECT
public:
    explicit CReceiveDlg(QWidget* parent = nullptr) : CTransferDlg(TTransferDirection::Receive, parent) {}
};

}  // namespace movrel
