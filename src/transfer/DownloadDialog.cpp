/*
 * Runs the dialog that downloads a job from the active recorder into a file and then imports that
 * file. The constructor makes the transfer engine on a given serial link or on one of its own, and
 * BuildForm lays out the panels and wires the buttons. SetForm must be called next: it loads the
 * recorder settings, shows the job inputs that the recorder's protocol needs and proposes a free
 * target file. Load runs the transfer and the import, with mBusy set around them so that Load,
 * Exit, the job list and closing stay blocked meanwhile. Once a read succeeds, Exit and Escape
 * accept the dialog, so ExecuteDownload returns the written file.
 */
#include "transfer/DownloadDialog.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/FormTranslation.h"
#include "model/HelpTopics.h"
#include "model/ZrPanel.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/QtSerialLink.h"
#include "platform/Question.h"
#include "platform/WaitCursor.h"
#include "transfer/DownloadTarget.h"
#include "transfer/RecorderImport.h"
#include "transfer/RecorderPanel.h"
#include "transfer/TransferMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora {

namespace {

// Upper limit of the three value spin boxes, which would otherwise stop at QSpinBox's default
// maximum of 99.
constexpr int kValueMaximum = 1000000;
constexpr char kHelpTopic[] = "Reg/Download_(Scaricamento)_dati_dal_registratore.htm";


QLineEdit* ReadOnlyEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

TfrmDownload::TfrmDownload(QWidget* parent, TSerialLink* link, TClock* clock) : QDialog(parent)
{
    // mOwnLink is declared before mEngine, so a link made here is destroyed only after the engine
    // built on it.
    if (!link) {
        mOwnLink = std::make_unique<TQtSerialLink>();
        link = mOwnLink.get();
    }
    mEngine = std::make_unique<TzrReg>(*link, clock ? *clock : SystemClock());
    // Without a loaded area the engine's handheld folder is left as the engine set it.
    if (App().CaddArea)
        mEngine->HandheldFolder = App().CaddArea->HandheldFolder;
    BuildForm();
    SetTag(this, Tag);
    QWidget* form = this;
    // Runs after BuildForm, so every control that ChangeWord visits already exists.
    ChangeWord(form);
}

TfrmDownload::~TfrmDownload()
{
    // The engine is reset here, while the wait cursor is alive, rather than later by the member's
    // own destructor, so the cursor covers its teardown.
    const TWaitCursor wait;
    mEngine.reset();
}

void TfrmDownload::BuildForm()
{
    setWindowTitle(QStringLiteral("#0001-Download da registratore"));
    auto* layout = new QVBoxLayout(this);

    mRecorder = new TRecorderPanel({QStringLiteral("#0012-Registratore dati"), QStringLiteral("#0013-Registratore"),
                                    QStringLiteral("#0014-Parametri seriali"), QStringLiteral("#0015-Formato dati")},
                                   this);
    layout->addWidget(mRecorder);

    auto* job = new TzrPanel(QStringLiteral("#0007-Dati lavoro"), this);
    auto* jobGrid = new QGridLayout(job);
    // Three title and value pairs in rows 0 to 2. ApplyProtocolInputs decides which of them show
    // and what their titles say.
    for (int i = 0; i < 3; ++i) {
        mTitles[i] = new QLabel(job);
        mValues[i] = new QSpinBox(job);
        mValues[i]->setRange(0, kValueMaximum);
        jobGrid->addWidget(mTitles[i], i, 0);
        jobGrid->addWidget(mValues[i], i, 1);
    }
    mJobs = new TJobComboBox(job);
    mJobs->setMinimumContentsLength(30);
    mDeleteJob = new QPushButton(QStringLiteral("#0008-Cancella"), job);
    jobGrid->addWidget(mJobs, 3, 1);
    jobGrid->addWidget(mDeleteJob, 3, 2);
    jobGrid->setColumnStretch(1, 1);
    layout->addWidget(job);

    auto* options = new TzrPanel(QStringLiteral("#0005-Opzioni"), this);
    auto* optionsGrid = new QGridLayout(options);
    mFileName = new QLineEdit(options);
    mBrowse = new QToolButton(options);
    mBrowse->setText(QStringLiteral("..."));
    mAddToPrevious = new QCheckBox(QStringLiteral("#0019-Aggiungi alle misure precedenti"), options);
    optionsGrid->addWidget(new QLabel(QStringLiteral("#0006-File di destinazione"), options), 0, 0);
    optionsGrid->addWidget(mFileName, 0, 1);
    optionsGrid->addWidget(mBrowse, 0, 2);
    optionsGrid->addWidget(mAddToPrevious, 1, 1, 1, 2);
    layout->addWidget(options);

    auto* state = new TzrPanel(QStringLiteral("#0016-Stato operazione"), this);
    auto* stateGrid = new QGridLayout(state);
    // The counters start at "0" because the import callback in Load adds one to the number shown.
    mMeasures = ReadOnlyEdit(state);
    mPoints = ReadOnlyEdit(state);
    mMeasures->setText(QStringLiteral("0"));
    mPoints->setText(QStringLiteral("0"));
    mLastLine = ReadOnlyEdit(state);
    mProgress = new QProgressBar(state);
    mProgress->setRange(0, 100);
    stateGrid->addWidget(new QLabel(QStringLiteral("#0017-Misure lette"), state), 0, 0);
    stateGrid->addWidget(mMeasures, 0, 1);
    stateGrid->addWidget(new QLabel(QStringLiteral("#0018-Punti letti"), state), 0, 2);
    stateGrid->addWidget(mPoints, 0, 3);
    stateGrid->addWidget(mLastLine, 1, 0, 1, 4);
    stateGrid->addWidget(mProgress, 2, 0, 1, 4);
    layout->addWidget(state);

    auto* buttons = new QHBoxLayout;
    mStop = new QPushButton(QStringLiteral("#0004-Stop"), this);
    mLoad = new QPushButton(QStringLiteral("#0003-Carica"), this);
    mExit = new QPushButton(QStringLiteral("#0002-Esci"), this);
    mHelp = new QPushButton(QStringLiteral("?"), this);
    mHelp->setMaximumWidth(40);
    mLoad->setDefault(true);
    mStop->setEnabled(false);
    buttons->addStretch();
    for (QPushButton* button : {mStop, mLoad, mExit, mHelp})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    connect(mLoad, &QPushButton::clicked, this, &TfrmDownload::Load);
    connect(mStop, &QPushButton::clicked, this, &TfrmDownload::StopTransfer);
    // Exit first stops any transfer and then closes only when not busy, as Accepted if some Load
    // read its file.
    connect(mExit, &QPushButton::clicked, this, [this] {
        StopTransfer();
        if (!mBusy)
            done(mReadSucceeded ? QDialog::Accepted : QDialog::Rejected);
    });
    connect(mHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, QString::fromLatin1(kHelpTopic)); });
    connect(mDeleteJob, &QPushButton::clicked, this, &TfrmDownload::DeleteJob);
    // The job list is filled lazily, when the combo is about to pop up.
    connect(mJobs, &TJobComboBox::AboutToPopup, this, &TfrmDownload::FillJobList);
    connect(mJobs, &QComboBox::currentTextChanged, this, &TfrmDownload::JobChosen);
    connect(mFileName, &QLineEdit::textChanged, this, &TfrmDownload::CheckTargetName);
    connect(mBrowse, &QToolButton::clicked, this, &TfrmDownload::ChooseTargetFile);
    // Drives the progress bar, which is shown only for protocol 46.
    mEngine->OnProgress = [this](int percent) { mProgress->setValue(percent); };
}

void TfrmDownload::SetForm()
{
    mAddToPrevious->setVisible(HasSurveyData());
    if (App().CaddArea)
        mRecorders = App().CaddArea->RecorderArray;
    // Without an area, mRecorders stays value-initialized and the active entry is an empty record.
    const TRecorderRec& active = mRecorders[kActiveRecorder];
    mRecorder->Show(active);
    const TRecorderTableFacts facts = ReadRecorderTableFacts(active);
    mSelection = facts.Selection;
    mDefaultExtension = MaskExtension(facts.FormatMask);
    mRecorderMask = facts.RecorderMask;
    // Order matters here. SetDefaultTarget needs mDefaultExtension, taken from facts above.
    // CheckTargetName runs last because it looks at whether ApplyProtocolInputs left the job list
    // visible.
    SetDefaultTarget();
    ApplyProtocolInputs();
    CheckTargetName();
}

void TfrmDownload::SetDefaultTarget()
{
    const QString lastFolder = App().CaddArea ? App().CaddArea->LastFolderPath() : QString();
    // The last folder is used if it still exists, otherwise the program folder, otherwise the
    // current directory.
    QString folder = !lastFolder.isEmpty() && QDir(lastFolder).exists() ? lastFolder
                     : App().CaddArea                                  ? App().CaddArea->ProgramFolder
                                                                       : QDir::currentPath();
    // Makes sure the folder ends with a separator before it goes to FreeTargetName, e.g.
    // "C:/Rilievi" becomes "C:/Rilievi/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString base = TransferText(kTextTargetBase);
    mFileName->setText(FreeTargetName(folder, base, mDefaultExtension, [](const QString& name) {
        return QFileInfo::exists(name);
    }));
}

void TfrmDownload::ApplyProtocolInputs()
{
    // Every job input is hidden first, so that only those of the current protocol remain.
    for (int i = 0; i < 3; ++i) {
        mTitles[i]->hide();
        mValues[i]->hide();
    }
    mJobs->hide();
    mDeleteJob->hide();
    mDeleteJob->setEnabled(false);
    mProgress->hide();
    mLastLine->show();
    const auto showValue = [this](int i, TTransferText text) {
        mTitles[i]->setText(TransferText(text));
        mValues[i]->setValue(1);
        mTitles[i]->show();
        mValues[i]->show();
    };
    const auto showJobList = [this](TTransferText text) {
        mTitles[0]->setText(TransferText(text));
        mTitles[0]->show();
        mJobs->clear();
        mJobs->show();
        // Load stays off until a job is chosen from the list.
        mLoad->setEnabled(false);
    };
    // Protocol 1 with SubOption 1 asks for a job number, and with SubOption 2 or more offers a job
    // list with Delete. Protocol 4 asks for a from and a to point, and protocol 5 for a job, a
    // from record and a to record. Protocols 10 and 46 offer the instrument's jobs; only 10 offers
    // Delete, and 46 shows the progress bar in place of the last-line field. Any other protocol
    // shows no job inputs.
    switch (mSelection.Protocol) {
    case 1:
        if (mSelection.SubOption == 1) {
            showValue(0, kTextJobNumber);
        } else if (mSelection.SubOption >= 2) {
            showJobList(kTextJob);
            mDeleteJob->show();
        }
        break;
    case 4:
        showValue(0, kTextFromPoint);
        showValue(1, kTextToPoint);
        break;
    case 5:
        showValue(0, kTextJobOfRecords);
        showValue(1, kTextFromRecord);
        showValue(2, kTextToRecord);
        break;
    case 10:
    case 46:
        showJobList(kTextInstrumentJobs);
        mDeleteJob->setVisible(mSelection.Protocol == 10);
        if (mSelection.Protocol == 46) {
            mLastLine->hide();
            mProgress->show();
        }
        break;
    default:
        break;
    }
}

void TfrmDownload::CheckTargetName()
{
    // isVisibleTo(this) is used because it is already true before the dialog itself is shown, when
    // isVisible would still be false. A visible job list with no job chosen keeps Load off.
    if (!mBusy)
        mLoad->setEnabled(TargetNameUsable(mFileName->text()) && !(mJobs->isVisibleTo(this) && mJobs->currentText().isEmpty()));
}

void TfrmDownload::ChooseTargetFile()
{
    const QFileInfo current(mFileName->text().trimmed());
    // Without a recorder mask the save dialog gets no filter; otherwise it gets "name (mask)".
    const QString filter = mRecorderMask.isEmpty()
                               ? QString()
                               : QStringLiteral("%1 (%2)").arg(mRecorder->RecorderName()->text(), mRecorderMask);
    const QString chosen = QFileDialog::getSaveFileName(this, windowTitle(), current.filePath(), filter);
    if (!chosen.isEmpty())
        mFileName->setText(chosen);
}

void TfrmDownload::FillJobList()
{
    // The combo and Load are turned off while the engine talks to the recorder; Load gets back the
    // state it had.
    const bool loadWasEnabled = mLoad->isEnabled();
    mJobs->setEnabled(false);
    mLoad->setEnabled(false);
    // The recorder is queried only when the combo is empty, so reopening it reuses the list;
    // DeleteJob clears it to force a fresh query.
    if (mJobs->count() == 0) {
        mJobEntries.clear();
        mEngine->ListJobs(mRecorders[kActiveRecorder], true, mJobEntries, false);
        // The blocker is still alive through setCurrentIndex(-1), so neither the added items nor
        // the cleared choice trigger JobChosen.
        const QSignalBlocker blocker(mJobs);
        for (const TJobEntry& entry : mJobEntries)
            mJobs->addItem(FromCodePage(entry.Text), entry.Object);
        mJobs->setCurrentIndex(-1);
    }
    mJobs->setEnabled(true);
    mLoad->setEnabled(loadWasEnabled);
}

void TfrmDownload::JobChosen()
{
    const QString job = mJobs->currentText();
    const QString target = mFileName->text();
    // Delete needs both a chosen job and a target with a file-name part.
    mDeleteJob->setEnabled(!job.isEmpty() && !QFileInfo(target).fileName().isEmpty());
    const QString base = JobBaseName(job);
    // The target is renamed only when the job yields a base name.
    if (!base.isEmpty())
        mFileName->setText(TargetNameForJob(target, base, mDefaultExtension));
    CheckTargetName();
}

int TfrmDownload::ChosenJobObject() const
{
    // Each item's data holds the job's object number; 0 means that no job is chosen.
    return mJobs->currentIndex() >= 0 ? mJobs->currentData().toInt() : 0;
}

void TfrmDownload::SetBusy(bool busy)
{
    mBusy = busy;
    mStop->setEnabled(busy);
    mExit->setEnabled(!busy);
    mJobs->setEnabled(!busy);
    // Delete is never turned on here: going busy turns it off, and it stays off after the transfer
    // until a job is chosen again.
    mDeleteJob->setEnabled(!busy && mDeleteJob->isEnabled());
    // mBusy is set above first, because CheckTargetName does nothing while it is true.
    if (busy)
        mLoad->setEnabled(false);
    else
        CheckTargetName();
}

void TfrmDownload::Load()
{
    const QString target = mFileName->text().trimmed();
    if (QFileInfo::exists(target) && !AskYesNo(windowTitle(), TransferText(kTextOverwrite)))
        return;
    // The folder is remembered before the transfer, so it is kept even if the transfer fails.
    if (App().CaddArea)
        App().CaddArea->SetLastFolderPath(QFileInfo(target).path());

    TDownloadJob job;
    job.FileName = target;
    // All three values are sent, including those of hidden spin boxes, which ApplyProtocolInputs
    // does not reset.
    job.Value1 = mValues[0]->value();
    job.Value2 = mValues[1]->value();
    job.Value3 = mValues[2]->value();
    job.JobName = ToCodePage(mJobs->currentText());
    job.JobObject = ChosenJobObject();

    SetBusy(true);
    // The wait cursor lives only inside the lambda, so it is gone before the import starts. Each
    // line received is shown in the last-line field.
    const bool transferred = [&] {
        const TWaitCursor wait;
        return mEngine->Download(mRecorders[kActiveRecorder], job, [this](const std::string& line) {
            mLastLine->setText(FromCodePage(line));
        });
    }();
    // Only a finished transfer is read: a stopped or failed one leaves the tables as they were.
    if (transferred && QFileInfo::exists(target)) {
        int measures = 0;
        int points = 0;
        // The earlier tables are cleared only when the box is shown and unchecked. When it is
        // hidden there is no survey data to keep, so nothing is cleared.
        const bool clearFirst = mAddToPrevious->isVisible() && !mAddToPrevious->isChecked();
        // Each record read adds one to its counter as live feedback; the totals returned by the
        // import then replace both counters.
        const bool read = ImportRecorderFile(target, mRecorders, clearFirst, measures, points, [this](bool isMeasure) {
            QLineEdit* counter = isMeasure ? mMeasures : mPoints;
            counter->setText(QString::number(counter->text().toInt() + 1));
        });
        mMeasures->setText(QString::number(measures));
        mPoints->setText(QString::number(points));
        // Shown again only if the import has now left survey data.
        mAddToPrevious->setVisible(HasSurveyData());
        if (read) {
            // mReadSucceeded is never reset once true, so a later failed Load still closes the
            // dialog as Accepted with this file.
            mFileWritten = target;
            mReadSucceeded = true;
        }
    }
    SetBusy(false);
}

void TfrmDownload::StopTransfer()
{
    mEngine->Stop(true);
    // Puts the progress bar back to 0 on stop.
    mProgress->setValue(0);
}

void TfrmDownload::DeleteJob()
{
    const TWaitCursor wait;
    const QString name = mJobs->currentText().trimmed();
    // An empty name or a failed delete leaves the list as it is. On success the list is cleared so
    // that FillJobList queries the recorder again, and it is left with no job chosen.
    if (name.isEmpty() || !mEngine->DeleteJob(mRecorders[kActiveRecorder], ToCodePage(name), ChosenJobObject()))
        return;
    mJobs->clear();
    FillJobList();
    mJobs->setCurrentIndex(-1);
}

// While a transfer runs the engine is in use: the dialog stays open until it ends.
void TfrmDownload::closeEvent(QCloseEvent* event)
{
    if (mBusy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmDownload::reject()
{
    // Escape is ignored while busy. After a successful read, reject still accepts, so the caller
    // gets the file.
    if (mBusy)
        return;
    if (mReadSucceeded)
        accept();
    else
        QDialog::reject();
}

QString ExecuteDownload(QWidget* parent)
{
    TfrmDownload dialog(parent);
    // SetForm must come before exec, since the constructor does not load the recorder settings.
    dialog.SetForm();
    // The dialog is Accepted only after a successful read, so an empty string means that nothing
    // was imported.
    return dialog.exec() == QDialog::Accepted ? dialog.FileWritten() : QString();
}

}  // namespace pelmora
