/*
 * Runs the progress dialog of one transfer direction and turns the worker's statuses into row
 * texts or a closing box. A status goes from the StatusPost callback into Queue, which stores it
 * in the locked mailbox and schedules DeliverStatuses on the dialog's thread. DeliverStatuses
 * hands the statuses one by one to OnStatus, which either updates a row or calls End. End, reject
 * and done share mClosed, so once any of them closes the dialog, later statuses and abort requests
 * are ignored. mAsking and mPendingEnding hold an ending that arrives during the stop question
 * until that question returns.
 */
#include "companion/TransferDlg.h"

#include "companion/TransferControl.h"
#include "companion/TransferTexts.h"
#include "platform/Notifier.h"
#include "platform/Question.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <utility>

namespace movrel {
namespace {

QString Text(const char* text)
{
    return QString::fromUtf8(text);
}

// What differs between the two dialogs.
struct TDirectionTexts
{
    const char* Caption;
    const char* Start;
    const char* Abort;
    const char* Question;
    const char* Lines;  // the third status line
    // OnStatus compares each code with this to fill the lines row, so a send dialog ignores
    // kStatusLineReceived and a receive dialog ignores kStatusLineSent.
    int LineCode;       // the status that counts a line
};

constexpr TDirectionTexts kSendTexts{texts::kSendDlgCaption, texts::kStartSending, texts::kCancelSending,
                                     texts::kReallyQuitSending, texts::kLinesSent, kStatusLineSent};
constexpr TDirectionTexts kReceiveTexts{texts::kReceiveDlgCaption, texts::kStartReceiving, texts::kAbortReceiving,
                                        texts::kReallyAbortReceiving, texts::kLinesReceived, kStatusLineReceived};

const TDirectionTexts& TextsOf(TTransferDirection direction)
{
    return direction == TTransferDirection::Send ? kSendTexts : kReceiveTexts;
}

constexpr int kStatusRows = 4;
enum TStatusRow { kRowOpened = 0, kRowHandshake = 1, kRowLines = 2, kRowClosed = 3 };

// The statuses that end the transfer with a box, and which box.
struct TEnding
{
    int Code;
    pelmora::TNoticeKind Kind;
    const char* Message;
    int Result;
};

// EndingOf searches this table in order and the first match wins. Only kStatusEnded closes with
// Accepted. Codes that are not listed, such as kStatusPortOpen or kStatusFileOpen, never close the
// dialog, and kStatusFileError is handled before this table is consulted.
constexpr TEnding kEndings[] = {
    {kStatusEnded, pelmora::TNoticeKind::Information, texts::kEndedSuccessfully, QDialog::Accepted},
    {kStatusAborted, pelmora::TNoticeKind::Warning, texts::kAbortedByDevice, QDialog::Rejected},
    {2, pelmora::TNoticeKind::Warning, texts::kTimeOut, QDialog::Rejected},
    {kStatusHandshakeFailed, pelmora::TNoticeKind::Warning, texts::kTimeOut, QDialog::Rejected},
    {kStatusReceiveTimeOut, pelmora::TNoticeKind::Warning, texts::kTimeOut, QDialog::Rejected},
    {kStatusReplyTimeOut, pelmora::TNoticeKind::Warning, texts::kTimeOut, QDialog::Rejected},
    {16, pelmora::TNoticeKind::Warning, texts::kTimeOut, QDialog::Rejected},
    {kStatusPortNotOpened, pelmora::TNoticeKind::Warning, texts::kFailure, QDialog::Rejected},
    {kStatusPortNotSetUp, pelmora::TNoticeKind::Warning, texts::kFailure, QDialog::Rejected},
    {kStatusNotARequest, pelmora::TNoticeKind::Warning, texts::kFailure, QDialog::Rejected},
    {11, pelmora::TNoticeKind::Warning, texts::kFailure, QDialog::Rejected},
    {14, pelmora::TNoticeKind::Warning, texts::kFailure, QDialog::Rejected},
    {17, pelmora::TNoticeKind::Warning, texts::kFailure, QDialog::Rejected},
    {kStatusLineFailed, pelmora::TNoticeKind::Warning, texts::kFailure, QDialog::Rejected},
    {kStatusFileNotOpened, pelmora::TNoticeKind::Warning, texts::kFailure, QDialog::Rejected},
};

const TEnding* EndingOf(int code)
{
    for (const TEnding& ending : kEndings) {
        if (ending.Code == code)
            return &ending;
    }
    return nullptr;
}

}  // namespace

CTransferDlg::CTransferDlg(TTransferDirection direction, QWidget* parent) : QDialog(parent), mDirection(direction)
{
    const TDirectionTexts& words = TextsOf(direction);
    setWindowTitle(Text(words.Caption));
    mStart = new QPushButton(Text(words.Start), this);
    mAbort = new QPushButton(Text(words.Abort), this);
    mStart->setDefault(true);
    mAnimation = new QProgressBar(this);
    mAnimation->setTextVisible(false);
    // A 0..1 range draws a still bar; OnStart switches to 0..0, which Qt draws as a busy
    // indicator, and End switches back.
    mAnimation->setRange(0, 1);

    auto* group = new QGroupBox(Text(texts::kStatusGroup), this);
    auto* rows = new QVBoxLayout(group);
    for (int row = 0; row < kStatusRows; ++row) {
        mStatusLines.push_back(new QLabel(group));
        mStatusLines.back()->setMinimumWidth(220);
        rows->addWidget(mStatusLines.back());
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mStart);
    buttons->addWidget(mAbort);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(mAnimation);
    layout->addWidget(group);

    connect(mStart, &QPushButton::clicked, this, &CTransferDlg::OnStart);
    connect(mAbort, &QPushButton::clicked, this, &CTransferDlg::reject);
}

TStatusPost CTransferDlg::StatusPost()
{
    return [this](const TTransferStatus& status) { Queue(status); };
}

// On the worker: only the mailbox (under its lock) and a queued call that empties it on this thread.
void CTransferDlg::Queue(const TTransferStatus& status)
{
    {
        std::lock_guard lock(mMailboxLock);
        mMailbox.push_back(status);
    }
    // Each status schedules its own queued call; a call that finds the mailbox already emptied by
    // an earlier one just returns.
    QMetaObject::invokeMethod(this, "DeliverStatuses", Qt::QueuedConnection);
}

void CTransferDlg::DeliverStatuses()
{
    for (;;) {
        TTransferStatus status;
        {
            // The lock is held only to take one status and is released before OnStatus runs, so
            // the worker is not blocked while the status is handled.
            std::lock_guard lock(mMailboxLock);
            if (mMailbox.empty())
                return;
            status = std::move(mMailbox.front());
            mMailbox.pop_front();
        }
        OnStatus(status);
    }
}

void CTransferDlg::OnStatus(const TTransferStatus& status)
{
    // After End or done every status is dropped, without even being recorded in mHandled.
    if (mClosed)
        return;
    mHandled.push_back(status.Code);
    const TDirectionTexts& words = TextsOf(mDirection);
    if (status.Code == kStatusFileError) {  // the file's own message says it all
        End({pelmora::TNoticeKind::Warning, {}, Rejected, status.FileError});
        return;
    }
    if (const TEnding* ending = EndingOf(status.Code)) {
        // Only the file-not-opened ending carries the worker's file text; the other endings show
        // only their table message.
        const QString fileError = status.Code == kStatusFileNotOpened ? status.FileError : QString();
        End({ending->Kind, Text(ending->Message), ending->Result, fileError});
        return;
    }
    // For example, a receive dialog given kStatusLineReceived with LineCount 42 shows "42 Lines
    // received". A code that matches no branch changes nothing.
    if (status.Code == kStatusPortOpen)
        mStatusLines[kRowOpened]->setText(Text(texts::kCommOpened));
    else if (status.Code == kStatusHandshakeDone)
        mStatusLines[kRowHandshake]->setText(Text(texts::kHandshakingDone));
    else if (status.Code == words.LineCode)
        mStatusLines[kRowLines]->setText(Text(words.Lines).arg(status.LineCount));
    else if (status.Code == kStatusPortClosed)
        mStatusLines[kRowClosed]->setText(Text(texts::kPortClosed));
}

// Closed before the box shows, so statuses that arrive while it is up are dropped. An ending that
// comes while the user is asked whether to stop makes the question pointless: it is closed (as No)
// and reject() shows the ending once the question has gone.
void CTransferDlg::End(const TEndingBox& ending)
{
    // Set first, so OnStatus drops the statuses that follow and reject returns at once.
    mClosed = true;
    mAnimation->setRange(0, 1);
    if (mAsking) {
        mPendingEnding = ending;
        if (QWidget* question = QApplication::activeModalWidget(); question && question != this)
            question->close();
        return;
    }
    // The file text comes before the message, and either may be empty: kStatusFileError gives only
    // the first, kStatusEnded only the second.
    if (!ending.FileError.isEmpty())
        pelmora::NotifyWarning(ending.FileError);
    if (!ending.Message.isEmpty())
        pelmora::CurrentNotifier().Notify(ending.Kind, ending.Message);
    done(ending.Result);
}

void CTransferDlg::OnStart()
{
    if (mControl)
        mControl->Start();
    mStart->setEnabled(false);
    mAnimation->setRange(0, 0);  // runs without end until the transfer ends
}

void CTransferDlg::reject()
{
    // Returns once an ending has closed the dialog, or while the question is already up, so the
    // user is never asked twice.
    if (mClosed || mAsking)
        return;
    bool stop = false;
    {
        // The rollback resets mAsking to false when this block ends, before End is called below,
        // so End then shows its boxes instead of storing the ending again.
        const QScopedValueRollback asking(mAsking, true);
        stop = pelmora::AskYesNo(windowTitle(), Text(TextsOf(mDirection).Question));
    }
    if (mPendingEnding) {  // the transfer ended while the question was up
        End(*std::exchange(mPendingEnding, std::nullopt));
        return;
    }
    // Either the user said No, or the dialog was closed meanwhile with no ending to show.
    if (!stop || mClosed)
        return;
    // Asks the worker to stop and closes at once; its final statuses arrive after mClosed is set
    // and are dropped.
    if (mControl)
        mControl->Abort();
    done(Rejected);
}

void CTransferDlg::done(int result)
{
    // Accept, reject and End all close through here, so mClosed is set however the dialog closes.
    mClosed = true;
    QDialog::done(result);
}

QString CTransferDlg::StatusLine(int row) const
{
    return row >= 0 && row < kStatusRows ? mStatusLines[std::size_t(row)]->text() : QString();
}

}  // namespace movrel
