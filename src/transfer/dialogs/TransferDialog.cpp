/*
 * Provides the common base of the download and upload dialogs: the recorder panel, a job panel
 * with three value boxes and a job list, the last-line and progress display, and the Stop, Exit
 * and Help buttons, all around one TzrReg engine on a serial link. A derived dialog builds its own
 * panels, calls AddLineAndProgress and FinishForm, then ReadConfiguration and ShowProtocolInputs
 * before exec. Work with the instrument runs through RunBusy. Its busy flag locks the controls, is
 * reported to the derived class through BusyChanged, and blocks closing until the work ends.
 * reject closes as accepted when ClosesAccepted says so.
 */
#include "transfer/dialogs/TransferDialog.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/FormTranslation.h"
#include "model/HelpTopics.h"
#include "model/ZrPanel.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/HelpKey.h"
#include "platform/Notifier.h"
#include "platform/QtSerialLink.h"
#include "platform/WaitCursor.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pelmora {
namespace {

constexpr int kValueMaximum = 1000000;

}  // namespace

TTransferDialog::TTransferDialog(QWidget* parent, TSerialLink* link, TClock* clock, const TTransferCaptions& captions,
                                 const char* helpTopic)
    : QDialog(parent)
    , mHelpTopic(QString::fromLatin1(helpTopic))
{
    // Without a link the dialog makes its own Qt serial link and keeps it in mOwnLink, since the
    // engine is given only a reference.
    if (!link) {
        mOwnLink = std::make_unique<TQtSerialLink>();
        link = mOwnLink.get();
    }
    // The system clock is used when no clock is given.
    mEngine = std::make_unique<TzrReg>(*link, clock ? *clock : SystemClock());
    if (App().CaddArea)
        mEngine->HandheldFolder = App().CaddArea->HandheldFolder;

    mLayout = new QVBoxLayout(this);
    mRecorder = new TRecorderPanel(captions.Recorder, this);
    mLayout->addWidget(mRecorder);

    auto* job = new TzrPanel(captions.JobPanel, this);
    auto* jobGrid = new QGridLayout(job);
    // Three title and value rows, shown or hidden later by ShowProtocolInputs; the job list sits
    // on row 3.
    for (int i = 0; i < 3; ++i) {
        mTitles[i] = new QLabel(job);
        mValues[i] = new QSpinBox(job);
        mValues[i]->setRange(0, kValueMaximum);
        jobGrid->addWidget(mTitles[i], i, 0);
        jobGrid->addWidget(mValues[i], i, 1);
    }
    mJobs = new TJobComboBox(job);
    mJobs->setMinimumContentsLength(30);
    mDeleteJob = new QPushButton(captions.DeleteJob, job);
    jobGrid->addWidget(mJobs, 3, 1);
    jobGrid->addWidget(mDeleteJob, 3, 2);
    jobGrid->setColumnStretch(1, 1);
    mLayout->addWidget(job);

    mLastLine = new QLineEdit(this);
    mLastLine->setReadOnly(true);
    mProgress = new QProgressBar(this);
    mProgress->setRange(0, 100);
    mStop = new QPushButton(captions.Stop, this);
    mStop->setEnabled(false);
    mExit = new QPushButton(captions.Exit, this);
    mHelp = new QPushButton(QStringLiteral("?"), this);
    mHelp->setMaximumWidth(40);
    setMinimumWidth(520);

    connect(mStop, &QPushButton::clicked, this, &TTransferDialog::StopTransfer);
    // Exit stops any transfer first, then goes through reject, which may close as accepted.
    connect(mExit, &QPushButton::clicked, this, [this] {
        StopTransfer();
        reject();
    });
    // Help shows the page and leaves the dialog open.
    connect(mHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, mHelpTopic); });
    BindHelpKey(mHelp);
    // The engine's progress callback drives the bar, which runs from 0 to 100.
    mEngine->OnProgress = [this](int percent) { mProgress->setValue(percent); };
}

TTransferDialog::~TTransferDialog()
{
    // The engine may still erase a record format it sent to the instrument.
    const TWaitCursor wait;
    // The engine is released here, under the wait cursor, rather than later with the other
    // members.
    mEngine.reset();
}

void TTransferDialog::AddLineAndProgress(QGridLayout* grid, int row, int columns)
{
    // The edit and the bar were created on the dialog; reparenting moves them into the derived
    // class's panel.
    mLastLine->setParent(grid->parentWidget());
    mProgress->setParent(grid->parentWidget());
    grid->addWidget(mLastLine, row, 0, 1, columns);
    grid->addWidget(mProgress, row + 1, 0, 1, columns);
}

void TTransferDialog::FinishForm(QPushButton* action, int tag)
{
    action->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The buttons run in this order: Stop, the derived action, Exit, Help.
    for (QPushButton* button : {mStop, action, mExit, mHelp})
        buttons->addWidget(button);
    mLayout->addLayout(buttons);
    SetTag(this, tag);
    QWidget* form = this;
    ChangeWord(form);
}

void TTransferDialog::ReadConfiguration()
{
    // Without a settings area the recorder array stays as it was.
    if (App().CaddArea)
        mRecorders = App().CaddArea->RecorderArray;
    mRecorder->Show(ActiveRecorder());
    // The facts, including the masks and the protocol selection, come from the active recorder.
    mFacts = ReadRecorderTableFacts(ActiveRecorder());
}

void TTransferDialog::HideJobInputs()
{
    for (int i = 0; i < 3; ++i) {
        mTitles[i]->hide();
        mValues[i]->hide();
    }
    mJobs->hide();
    mDeleteJob->hide();
    // Disabled as well as hidden; JobChosen enables it again once a job and a name are there.
    mDeleteJob->setEnabled(false);
    mProgress->hide();
    mLastLine->show();
}

void TTransferDialog::ShowValue(int i, TTransferText title)
{
    mTitles[i]->setText(TransferText(title));
    // Each shown value starts at 1.
    mValues[i]->setValue(1);
    mTitles[i]->show();
    mValues[i]->show();
}

void TTransferDialog::ShowJobList(TTransferText title)
{
    mTitles[0]->setText(TransferText(title));
    mTitles[0]->show();
    mJobs->clear();
    mJobs->show();
}

void TTransferDialog::ShowProtocolInputs(TTransferText protocolOneNumber, TTransferText protocolOneList)
{
    HideJobInputs();
    const TProtocolSelection& selection = mFacts.Selection;
    // The protocol number decides which inputs appear. For example, 5 shows all three values; 1
    // with sub-option 1 shows one value, and with 2 or more shows the list and Delete. Other
    // protocols show none.
    switch (selection.Protocol) {
    case 1:
        if (selection.SubOption == 1) {
            ShowValue(0, protocolOneNumber);
        } else if (selection.SubOption >= 2) {
            ShowJobList(protocolOneList);
            mDeleteJob->show();
        }
        break;
    case 4:
        ShowValue(0, kTextFromPoint);
        ShowValue(1, kTextToPoint);
        break;
    case 5:
        ShowValue(0, kTextJobOfRecords);
        ShowValue(1, kTextFromRecord);
        ShowValue(2, kTextToRecord);
        break;
    case 10:
    case 46:
        ShowJobList(kTextInstrumentJobs);
        // Delete is offered only for 10; 46 swaps the last line for the progress bar.
        mDeleteJob->setVisible(selection.Protocol == 10);
        if (selection.Protocol == 46) {
            mLastLine->hide();
            mProgress->show();
        }
        break;
    default:
        break;
    }
}

bool TTransferDialog::JobListShown() const
{
    // Uses isHidden rather than isVisible, so the answer holds before the dialog is shown.
    return !mJobs->isHidden();
}

void TTransferDialog::ShowLine(const std::string& line)
{
    mLastLine->setText(FromCodePage(line));
}

int TTransferDialog::ChosenJobObject() const
{
    const int current = mJobs->currentIndex();
    // The current index counts only while its text still matches the edit text; otherwise the
    // typed text is looked up. No match gives object 0.
    const int index = current >= 0 && mJobs->itemText(current) == mJobs->currentText() ? current
                                                                                     : mJobs->findText(mJobs->currentText());
    return index >= 0 ? mJobs->itemData(index).toInt() : 0;
}

void TTransferDialog::FillJobs(bool withJobs)
{
    // A filled list is kept. DeleteChosenJob clears it, so the next fill asks the instrument
    // again.
    if (mJobs->count() != 0)
        return;
    mJobEntries.clear();
    // Listing runs busy, so the controls are locked and errors are reported rather than thrown.
    RunBusy([&] { mEngine->ListJobs(ActiveRecorder(), withJobs, mJobEntries, false); });
    // Adding items quietly keeps currentTextChanged from firing for each item; afterwards no item
    // is chosen.
    const QSignalBlocker blocker(mJobs);
    for (const TJobEntry& entry : mJobEntries)
        mJobs->addItem(FromCodePage(entry.Text), entry.Object);
    mJobs->setCurrentIndex(-1);
}

bool TTransferDialog::DeleteChosenJob()
{
    const TWaitCursor wait;
    const QString name = mJobs->currentText().trimmed();
    // An empty name or a deletion the engine refuses leaves the list as it was.
    if (name.isEmpty() || !mEngine->DeleteJob(ActiveRecorder(), ToCodePage(name), ChosenJobObject()))
        return false;
    mJobs->clear();
    return true;
}

void TTransferDialog::SetBusy(bool busy)
{
    mBusy = busy;
    // Stop is active only while busy; Exit and the job list only while idle.
    mStop->setEnabled(busy);
    mExit->setEnabled(!busy);
    mJobs->setEnabled(!busy);
    if (busy)
        mDeleteJob->setEnabled(false);  // a deletion would talk to the instrument in the middle of the transfer
    BusyChanged();
}

void TTransferDialog::RunBusy(const std::function<void()>& work)
{
    SetBusy(true);
    // The guard clears busy even when the work throws something other than std::exception.
    const auto notBusy = qScopeGuard([this] { SetBusy(false); });
    try {
        work();
    } catch (const std::exception& error) {
        NotifyError(QString::fromLocal8Bit(error.what()));
    }
}

void TTransferDialog::StopTransfer()
{
    mEngine->Stop(true);
    // The bar is reset at once.
    mProgress->setValue(0);
}

// While a transfer runs the engine is in use: the dialog stays open until it ends.
void TTransferDialog::closeEvent(QCloseEvent* event)
{
    if (mBusy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TTransferDialog::reject()
{
    // A reject while busy, such as Escape during a transfer, is ignored.
    if (mBusy)
        return;
    // After a successful read the dialog reports Accepted even when it is closed with Exit.
    if (ClosesAccepted())
        accept();
    else
        QDialog::reject();
}

}  // namespace pelmora
