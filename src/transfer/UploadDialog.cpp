/*
 * Dialog that sends the coordinate table to the active recorder. The constructor builds a TzrReg
 * engine over the given serial link, or over one it opens itself, and BuildForm wires the buttons
 * and the job combo box to the methods. SetForm must be called before the dialog is shown: it
 * copies the recorder configuration and shows the inputs that the chosen protocol needs. Upload
 * checks that there are coordinates and a sendable job name, sets the busy state and calls
 * SendPoints, which writes the points to a temporary file and passes it to the engine. The busy
 * flag blocks a second upload, closing and job edits until the transfer returns.
 */
#include "transfer/UploadDialog.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Coord.h"
#include "model/FormTranslation.h"
#include "model/HelpTopics.h"
#include "model/MessageText.h"
#include "model/RecordSinks.h"
#include "model/ZrPanel.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "platform/PrivateTempFile.h"
#include "platform/QtSerialLink.h"
#include "platform/WaitCursor.h"
#include "recorder/RegFile.h"
#include "transfer/DownloadTarget.h"
#include "transfer/RecorderPanel.h"
#include "transfer/TransferMessages.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora {
namespace {

// Upper limit of the three number inputs; their lower limit is 0.
constexpr int kValueMaximum = 1000000;
constexpr char kHelpTopic[] = "Reg/Upload_(Caricamento)_dati_nel_registratore.htm";

// The dialog's own messages (group 8509).
enum TUploadText : int {
    // Indices inside message group 8509, the dialog's Tag, not inside the transfer group 21.
    kTextNothingToSend = 20,
    kTextBadJobName = 21,    // %1: the job name
    kTextNoTempFile = 22,    // %1: the system's reason
};

constexpr TFallbackText kFallbackTexts[] = {
    {kTextNothingToSend, "La tabella delle coordinate è vuota: non c'è nulla da inviare."},
    {kTextBadJobName, "Il nome del lavoro \"%1\" contiene «**», caratteri di controllo o a capo: scegliere un altro nome."},
    {kTextNoTempFile, "Impossibile creare il file temporaneo da inviare: %1"},
};

QString UploadText(TUploadText index)
{
    // The dialog's Tag doubles as the message group, and kFallbackTexts is used when the message
    // file lacks an index.
    return MessageText(TfrmUpload::Tag, index, kFallbackTexts);
}

int CoordRows()
{
    // Gives 0 when no coordinate table is loaded, which Upload treats like an empty table.
    return App().Coord ? static_cast<int>(App().Coord->Count()) : 0;
}

// A job name that can go into the protocols' lines: no "**" (the handheld's size separator) and no
// control characters, line breaks among them.
bool IsSendableJobText(const QString& text)
{
    // For example "A**B", a tab (code 9) and DEL (127) are all rejected. An empty name passes,
    // which lets protocols without a job list send with no name.
    return !text.contains(QLatin1String("**")) &&
           std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
}

// The job name with its extension replaced by `extension` ("." and letters, or empty).
QString WithExtension(const QString& name, const QString& extension)
{
    // The last dot counts, so "a.b.c" with ".xyz" gives "a.b.xyz" and "Lavoro" gives "Lavoro.xyz".
    // An empty extension just strips it, so "Lavoro.old" gives "Lavoro".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot >= 0 ? name.left(dot) : name) + extension;
}

}  // namespace

TfrmUpload::TfrmUpload(QWidget* parent, TSerialLink* link, TClock* clock) : QDialog(parent)
{
    if (!link) {
        // mOwnLink is declared before mEngine, so a link the dialog owns is destroyed after the
        // engine that was given it by reference.
        mOwnLink = std::make_unique<TQtSerialLink>();
        link = mOwnLink.get();
    }
    // Without a given clock the engine runs on the system clock.
    mEngine = std::make_unique<TzrReg>(*link, clock ? *clock : SystemClock());
    // The handheld folder is read once, when the dialog is built; it is not updated later.
    if (App().CaddArea)
        mEngine->HandheldFolder = App().CaddArea->HandheldFolder;
    BuildForm();
    SetTag(this, Tag);
    QWidget* form = this;
    ChangeWord(form);
}

TfrmUpload::~TfrmUpload()
{
    const TWaitCursor wait;
    // The engine is reset here, inside the wait cursor's scope, so the cursor is shown while the
    // engine shuts down. Left to the member destructors, it would go after the cursor is restored.
    mEngine.reset();
}

void TfrmUpload::BuildForm()
{
    setWindowTitle(QStringLiteral("#0012-Upload su registratore"));
    auto* layout = new QVBoxLayout(this);

    mRecorder = new TRecorderPanel({QStringLiteral("#0013-Registratore dati"), QStringLiteral("#0004-Registratore"),
                                    QStringLiteral("#0005-Parametri seriali"), QStringLiteral("#0006-Formato dati")},
                                   this);
    layout->addWidget(mRecorder);

    auto* job = new TzrPanel(QStringLiteral("#0014-Dati lavoro"), this);
    auto* jobGrid = new QGridLayout(job);
    // Three label and value rows, 0 to 2. ApplyProtocolInputs shows only those the protocol uses.
    for (int i = 0; i < 3; ++i) {
        mTitles[i] = new QLabel(job);
        mValues[i] = new QSpinBox(job);
        mValues[i]->setRange(0, kValueMaximum);
        jobGrid->addWidget(mTitles[i], i, 0);
        jobGrid->addWidget(mValues[i], i, 1);
    }
    mJobs = new TJobComboBox(job);
    mJobs->setEditable(true);
    // NoInsert keeps names the user types out of the list, so the list holds only what the
    // instrument reported.
    mJobs->setInsertPolicy(QComboBox::NoInsert);
    mJobs->setMinimumContentsLength(30);
    mDeleteJob = new QPushButton(QStringLiteral("#0007-Cancella"), job);
    jobGrid->addWidget(mJobs, 3, 1);
    jobGrid->addWidget(mDeleteJob, 3, 2);
    jobGrid->setColumnStretch(1, 1);
    layout->addWidget(job);

    auto* state = new TzrPanel(QStringLiteral("#0015-Stato operazione"), this);
    auto* stateGrid = new QGridLayout(state);
    mPoints = new QLineEdit(QStringLiteral("0"), state);
    mPoints->setReadOnly(true);
    mLastLine = new QLineEdit(state);
    mLastLine->setReadOnly(true);
    mProgress = new QProgressBar(state);
    mProgress->setRange(0, 100);
    stateGrid->addWidget(new QLabel(QStringLiteral("#0011-Coordinate scritte:"), state), 0, 0);
    stateGrid->addWidget(mPoints, 0, 1);
    stateGrid->addWidget(mLastLine, 1, 0, 1, 2);
    stateGrid->addWidget(mProgress, 2, 0, 1, 2);
    stateGrid->setColumnStretch(1, 1);
    layout->addWidget(state);

    auto* buttons = new QHBoxLayout;
    mUpload = new QPushButton(QStringLiteral("#0003-Scarica"), this);
    mStop = new QPushButton(QStringLiteral("#0002-Stop"), this);
    mExit = new QPushButton(QStringLiteral("#0001-Esci"), this);
    mHelp = new QPushButton(QStringLiteral("?"), this);
    mHelp->setMaximumWidth(40);
    mUpload->setDefault(true);
    // Stop is enabled only by SetBusy(true), while a transfer runs.
    mStop->setEnabled(false);
    buttons->addStretch();
    for (QPushButton* button : {mStop, mUpload, mExit, mHelp})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    connect(mUpload, &QPushButton::clicked, this, &TfrmUpload::Upload);
    connect(mStop, &QPushButton::clicked, this, &TfrmUpload::StopTransfer);
    connect(mExit, &QPushButton::clicked, this, [this] {
        StopTransfer();
        // StopTransfer runs first; the dialog closes only when no transfer is marked busy after
        // it.
        if (!mBusy)
            reject();
    });
    // Help shows the page and leaves the dialog open.
    connect(mHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, QString::fromLatin1(kHelpTopic)); });
    connect(mDeleteJob, &QPushButton::clicked, this, &TfrmUpload::DeleteJob);
    // The job list is queried from the instrument only when its popup is about to open, not when
    // the dialog opens.
    connect(mJobs, &TJobComboBox::AboutToPopup, this, &TfrmUpload::FillJobList);
    connect(mJobs, &QComboBox::currentTextChanged, this, &TfrmUpload::JobChanged);
    // Leaving the combo box also runs JobChanged, so a list entry's "**" part is cut even without
    // a text change.
    connect(mJobs, &TJobComboBox::Left, this, &TfrmUpload::JobChanged);
    mEngine->OnProgress = [this](int percent) { mProgress->setValue(percent); };
}

void TfrmUpload::SetForm()
{
    if (App().CaddArea)
        mRecorders = App().CaddArea->RecorderArray;
    const TRecorderRec& active = mRecorders[kActiveRecorder];
    mRecorder->Show(active);
    const TRecorderTableFacts facts = ReadRecorderTableFacts(active);
    mSelection = facts.Selection;
    const QString letters = MaskExtension(facts.FormatMask);
    // For example the letters "abc" give mExtension ".abc" and mTempPrefix "abc". No letters leave
    // both empty.
    mExtension = letters.isEmpty() ? QString() : QLatin1Char('.') + letters;
    mTempPrefix = letters;
    ApplyProtocolInputs();
}

void TfrmUpload::ApplyProtocolInputs()
{
    // Everything is hidden and reset first, so a second call does not leave the inputs of an
    // earlier protocol visible.
    for (int i = 0; i < 3; ++i) {
        mTitles[i]->hide();
        mValues[i]->hide();
    }
    mJobs->hide();
    mDeleteJob->hide();
    mDeleteJob->setEnabled(false);
    mProgress->hide();
    mLastLine->show();
    mHandheldJob = false;
    const auto showValue = [this](int i, TTransferText text) {
        mTitles[i]->setText(TransferText(text));
        // Each shown number input starts at 1.
        mValues[i]->setValue(1);
        mTitles[i]->show();
        mValues[i]->show();
    };
    const auto showJobList = [this](TTransferText text) {
        mTitles[0]->setText(TransferText(text));
        mTitles[0]->show();
        mJobs->clear();
        mJobs->show();
    };
    // Protocol 1 shows a job number for sub-option 1, and an area list with Delete for sub-options
    // 2 and up. Protocols 4 and 5 show point or record ranges. Protocols 10 and 46 show the
    // instrument's job list, with Delete only for 10. Other protocols get no job inputs.
    switch (mSelection.Protocol) {
    case 1:
        if (mSelection.SubOption == 1) {
            showValue(0, kTextUploadJobNumber);
        } else if (mSelection.SubOption >= 2) {
            showJobList(kTextUploadArea);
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
        mJobs->setEditText(TransferText(kTextTargetBase));
        // Run explicitly so Upload and Delete are enabled to match the default job name that was
        // just set.
        JobChanged();
        mDeleteJob->setVisible(mSelection.Protocol == 10);
        if (mSelection.Protocol == 46) {
            mHandheldJob = true;
            // Protocol 46 shows a progress bar in place of the last line, and mHandheldJob makes
            // JobNameToSend add the data format's extension.
            mLastLine->hide();
            mProgress->show();
        }
        break;
    default:
        break;
    }
}

void TfrmUpload::JobChanged()
{
    // While a transfer runs the text is not rewritten and the buttons stay as SetBusy left them.
    if (mBusy)
        return;
    QString text = mJobs->currentText().trimmed();
    // An entry of the list carries more than its name after "**" (a handheld job's date).
    const qsizetype separator = text.indexOf(QLatin1String("**"));
    // The text is cut only when it exactly matches an entry of the list, so "A**x" taken from the
    // list becomes "A". A typed "**" stays and is rejected later by IsSendableJobText.
    if (separator >= 0 && mJobs->findText(mJobs->currentText()) >= 0) {
        text = text.left(separator).trimmed();
        // Without the blocker, setEditText would raise currentTextChanged and run JobChanged again
        // from inside itself.
        const QSignalBlocker blocker(mJobs);
        mJobs->setEditText(text);
    }
    mDeleteJob->setEnabled(!text.isEmpty());
    // An empty name still allows Upload when no job list is shown, or for protocol 1, whose area
    // list may be left empty.
    mUpload->setEnabled(!text.isEmpty() || !mJobs->isVisibleTo(this) || mSelection.Protocol == 1);
}

void TfrmUpload::FillJobList()
{
    mJobs->setEnabled(false);
    mUpload->setEnabled(false);
    // The instrument is queried only when the list is empty; DeleteJob clears it to force a new
    // query.
    if (mJobs->count() == 0) {
        const QString typed = mJobs->currentText();
        mJobEntries.clear();
        mEngine->ListJobs(mRecorders[kActiveRecorder], false, mJobEntries, false);
        const QSignalBlocker blocker(mJobs);
        for (const TJobEntry& entry : mJobEntries)
            mJobs->addItem(FromCodePage(entry.Text), entry.Object);
        mJobs->setCurrentIndex(-1);
        // No entry is selected and the text the user had typed is restored, not replaced by the
        // first job.
        mJobs->setEditText(typed);
    }
    mJobs->setEnabled(true);
    JobChanged();
}

int TfrmUpload::ChosenJobObject() const
{
    // A typed name that matches no entry gives object 0.
    const int index = mJobs->findText(mJobs->currentText());
    return index >= 0 ? mJobs->itemData(index).toInt() : 0;
}

void TfrmUpload::SetBusy(bool busy)
{
    mBusy = busy;
    mStop->setEnabled(busy);
    mExit->setEnabled(!busy);
    mJobs->setEnabled(!busy);
    mUpload->setEnabled(!busy);
    if (!busy)
        JobChanged();
}

std::optional<std::string> TfrmUpload::JobNameToSend()
{
    // When no job list is visible the name is empty, which IsSendableJobText accepts.
    QString name = mJobs->isVisibleTo(this) ? mJobs->currentText().trimmed() : QString();
    if (!IsSendableJobText(name)) {
        NotifyError(UploadText(kTextBadJobName).arg(name));
        return std::nullopt;
    }
    if (mHandheldJob)
        name = WithExtension(name, mExtension);
    // The name is converted to the instrument's code page only after the check, which runs on the
    // Unicode text.
    return ToCodePage(name);
}

void TfrmUpload::Upload()
{
    if (mBusy)
        return;
    // Checked before any temporary file is made.
    if (CoordRows() == 0) {
        NotifyWarning(UploadText(kTextNothingToSend));
        return;
    }
    const std::optional<std::string> jobName = JobNameToSend();
    if (!jobName)
        return;
    SetBusy(true);
    mPoints->setText(QStringLiteral("0"));
    // Any std::exception from writing or sending is reported to the user, and SetBusy(false) runs
    // in every case, so the dialog never stays locked.
    try {
        SendPoints(*jobName);
    } catch (const std::exception& error) {
        NotifyError(QString::fromLocal8Bit(error.what()));
    }
    SetBusy(false);
}

// The points go into a private temporary file in the data format, the file to the instrument; the
// file is gone afterwards however this ends.
void TfrmUpload::SendPoints(const std::string& jobName)
{
    const TWaitCursor wait;
    const TPrivateTempFile file(mTempPrefix, QStringLiteral(".tmp"));
    if (!file.IsValid()) {
        NotifyError(UploadText(kTextNoTempFile).arg(file.ErrorString()));
        return;
    }
    int points = 0;
    bool written = false;
    {
        // While the scope lives, each stored record that is not a measurement adds one to the
        // counter shown, giving live progress during writing.
        const TRecordStoredScope counting([this](bool isMeasure) {
            if (!isMeasure)
                mPoints->setText(QString::number(mPoints->text().toInt() + 1));
        });
        written = WriteRecorderFile(file.FileName(), mRecorders, points);
    }
    // The writer's final count replaces the live count.
    mPoints->setText(QString::number(points));
    if (!written)
        return;  // the writer has told why
    if (points == 0) {
        NotifyWarning(UploadText(kTextNothingToSend));
        return;
    }
    TUploadJob job;
    job.FileName = file.FileName();
    // Only the first number input goes to the engine, whichever protocol is selected.
    job.Value = mValues[0]->value();
    job.JobName = jobName;
    // Recorded before the engine runs, so it holds the name even when the upload then fails.
    mLastJobName = jobName;
    mEngine->Upload(mRecorders[kActiveRecorder], job, [this](const std::string& line) {
        mLastLine->setText(FromCodePage(line));
    });
}

void TfrmUpload::StopTransfer()
{
    mEngine->Stop(true);
}

void TfrmUpload::DeleteJob()
{
    const TWaitCursor wait;
    const QString name = mJobs->currentText().trimmed();
    // Nothing changes when the name is empty or the deletion fails.
    if (name.isEmpty() || !mEngine->DeleteJob(mRecorders[kActiveRecorder], ToCodePage(name), ChosenJobObject()))
        return;
    // Clearing the list makes FillJobList query the instrument again; the edit text is emptied
    // afterwards, which again disables Delete through JobChanged.
    mJobs->clear();
    FillJobList();
    mJobs->setEditText(QString());
}

// While a transfer runs the engine is in use: the dialog stays open until it ends.
void TfrmUpload::closeEvent(QCloseEvent* event)
{
    if (mBusy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmUpload::reject()
{
    // Escape and Exit, which both come here, are ignored while busy.
    if (!mBusy)
        QDialog::reject();
}

void ExecuteUpload(QWidget* parent)
{
    TfrmUpload dialog(parent);
    // SetForm must come before exec, because only it shows the protocol's inputs.
    dialog.SetForm();
    dialog.exec();
}

}  // namespace pelmora
