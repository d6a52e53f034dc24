/*
 * Sends the coordinate table to the configured recorder through a modal dialog, which
 * ExecuteUpload builds, prepares with SetForm and then runs. Upload checks that there are rows and
 * that the job name can be sent. Inside RunBusy, SendPoints writes the points into a temporary
 * file in the data format and hands it to the engine, which shows each line it sends or receives.
 * The job list is filled from the instrument only when it is about to pop up. JobChanged keeps the
 * Upload and Delete buttons in step with the job text whenever the dialog is not busy.
 */
#include "transfer/dialogs/UploadDialog.h"

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/MessageText.h"
#include "model/RecordSinks.h"
#include "model/ZrPanel.h"
#include "platform/CodePage.h"
#include "platform/HeldNotices.h"
#include "platform/Notifier.h"
#include "platform/PrivateTempFile.h"
#include "platform/SystemReasonText.h"
#include "platform/WaitCursor.h"
#include "recorder/RegFile.h"
#include "transfer/DownloadTarget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora {
namespace {

constexpr char kHelpTopic[] = "Reg/Upload_(Caricamento)_dati_nel_registratore.htm";

// The dialog's own messages (group 8509).
enum TUploadText : int {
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
    return MessageText(TfrmUpload::Tag, index, kFallbackTexts);
}

int CoordRows()
{
    // Zero when no coordinate table is loaded, so Upload warns instead of reaching through a null
    // table.
    return App().Coord ? static_cast<int>(App().Coord->Count()) : 0;
}

// A job name that can go into the protocols' lines: no "**" (the handheld's size separator) and no
// control characters, line breaks among them.
bool IsSendableJobText(const QString& text)
{
    // Codes below 32 and 127 are refused: "A**B" and "Job\tOne" fail. An empty name passes, which
    // is what JobNameToSend gives when no job list is shown.
    return !text.contains(QLatin1String("**")) &&
           std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
}

// The job name with its extension replaced by `extension` ("." and letters, or empty).
QString WithExtension(const QString& name, const QString& extension)
{
    // The last dot counts: "A.B.GSI" with ".XYZ" gives "A.B.XYZ", and "RILIEVO" gives
    // "RILIEVO.XYZ". An empty extension removes the old one.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot >= 0 ? name.left(dot) : name) + extension;
}

}  // namespace

TfrmUpload::TfrmUpload(QWidget* parent, TSerialLink* link, TClock* clock)
    : TTransferDialog(parent, link, clock,
                      {{QStringLiteral("#0013-Registratore dati"), QStringLiteral("#0004-Registratore"),
                        QStringLiteral("#0005-Parametri seriali"), QStringLiteral("#0006-Formato dati")},
                       QStringLiteral("#0014-Dati lavoro"), QStringLiteral("#0007-Cancella"),
                       QStringLiteral("#0002-Stop"), QStringLiteral("#0001-Esci")},
                      kHelpTopic)
{
    BuildForm();
}

void TfrmUpload::BuildForm()
{
    setWindowTitle(QStringLiteral("#0012-Upload su registratore"));
    // The user may type a new job name; NoInsert keeps typed text out of the list, so the list
    // holds only what FillJobs brought from the instrument.
    mJobs->setEditable(true);
    mJobs->setInsertPolicy(QComboBox::NoInsert);

    auto* state = new TzrPanel(QStringLiteral("#0015-Stato operazione"), this);
    auto* stateGrid = new QGridLayout(state);
    mPoints = new QLineEdit(QStringLiteral("0"), state);
    mPoints->setReadOnly(true);
    stateGrid->addWidget(new QLabel(QStringLiteral("#0011-Coordinate scritte:"), state), 0, 0);
    stateGrid->addWidget(mPoints, 0, 1);
    stateGrid->setColumnStretch(1, 1);
    AddLineAndProgress(stateGrid, 1, 2);
    FormLayout()->addWidget(state);

    mUpload = new QPushButton(QStringLiteral("#0003-Scarica"), this);
    FinishForm(mUpload, Tag);

    connect(mUpload, &QPushButton::clicked, this, &TfrmUpload::Upload);
    connect(mDeleteJob, &QPushButton::clicked, this, &TfrmUpload::DeleteJob);
    // The list is read from the instrument lazily, on the first popup after it was emptied.
    connect(mJobs, &TJobComboBox::AboutToPopup, this, &TfrmUpload::FillJobList);
    connect(mJobs, &QComboBox::currentTextChanged, this, &TfrmUpload::JobChanged);
    connect(mJobs, &TJobComboBox::Left, this, &TfrmUpload::JobChanged);
}

void TfrmUpload::SetForm()
{
    ReadConfiguration();
    const QString letters = MaskExtension(Facts().FormatMask);
    // Mask letters "ABC" give the extension ".ABC" and the temp prefix "ABC"; with no letters both
    // stay empty.
    mExtension = letters.isEmpty() ? QString() : QLatin1Char('.') + letters;
    mTempPrefix = letters;
    ShowProtocolInputs(kTextUploadJobNumber, kTextUploadArea);
    const int protocol = Facts().Selection.Protocol;
    // Only with this protocol does JobNameToSend put the data format's extension on the name.
    mHandheldJob = protocol == 46;
    if (protocol == 10 || protocol == 46) {
        // These two protocols start with a default job text, and JobChanged then sets the buttons
        // for it.
        mJobs->setEditText(TransferText(kTextTargetBase));
        JobChanged();
    }
}

void TfrmUpload::JobChanged()
{
    // While busy, SetBusy owns the buttons; BusyChanged calls this again once the transfer ends.
    if (Busy())
        return;
    QString text = mJobs->currentText().trimmed();
    // An entry of the list carries more than its name after "**" (a handheld job's date).
    const qsizetype separator = text.indexOf(QLatin1String("**"));
    // The "**" tail is cut only when the whole text is a list entry, e.g. "LAV1 ** date" becomes
    // "LAV1". A typed "**" stays, and JobNameToSend then refuses it. The blocker keeps setEditText
    // from re-entering this method.
    if (separator >= 0 && mJobs->findText(mJobs->currentText()) >= 0) {
        text = text.left(separator).trimmed();
        const QSignalBlocker blocker(mJobs);
        mJobs->setEditText(text);
    }
    mDeleteJob->setEnabled(!text.isEmpty());
    // Upload is allowed with a job name, with only the number inputs shown, or under protocol 1,
    // which sends an empty name.
    mUpload->setEnabled(!text.isEmpty() || !JobListShown() || Facts().Selection.Protocol == 1);
}

void TfrmUpload::FillJobList()
{
    // Both controls are off while the instrument is read, so nothing is typed or sent during the
    // listing.
    mJobs->setEnabled(false);
    mUpload->setEnabled(false);
    const QString typed = mJobs->currentText();
    if (mJobs->count() == 0) {
        FillJobs(false);
        const QSignalBlocker blocker(mJobs);
        // FillJobs leaves no entry chosen, so the text the user typed is put back, silently.
        mJobs->setEditText(typed);
    }
    mJobs->setEnabled(true);
    JobChanged();
}

void TfrmUpload::BusyChanged()
{
    mUpload->setEnabled(!Busy());
    if (!Busy())
        JobChanged();
}

std::optional<std::string> TfrmUpload::JobNameToSend()
{
    // With the list hidden, the name is empty and only the number inputs matter.
    QString name = JobListShown() ? mJobs->currentText().trimmed() : QString();
    if (!IsSendableJobText(name)) {
        NotifyError(UploadText(kTextBadJobName).arg(name));
        return std::nullopt;
    }
    if (mHandheldJob)
        name = WithExtension(name, mExtension);
    return ToCodePage(name);
}

void TfrmUpload::Upload()
{
    if (Busy())
        return;
    if (CoordRows() == 0) {
        NotifyWarning(UploadText(kTextNothingToSend));
        return;
    }
    const std::optional<std::string> jobName = JobNameToSend();
    if (!jobName)
        return;
    // RunBusy clears the busy state even if SendPoints throws, so the dialog can still close.
    RunBusy([&] {
        mPoints->setText(QStringLiteral("0"));
        SendPoints(*jobName);
    });
}

// The points go into a private temporary file in the data format, the file to the instrument; the
// file is gone afterwards however this ends.
void TfrmUpload::SendPoints(const std::string& jobName)
{
    const TWaitCursor wait;
    const TPrivateTempFile file(mTempPrefix, QStringLiteral(".tmp"));
    if (!file.IsValid()) {
        NotifyError(UploadText(kTextNoTempFile).arg(SystemReasonText(file.ErrorString())));
        return;
    }
    int points = 0;
    bool written = false;
    Engine().Stopped = false;  // Stop is pressed from here on: while the points are written, or sent
    THeldNotices held;  // what the writer says waits until the counter says what was written
    {
        const TScopedNotifier holding(held);
        // Each stored record that is not a measure adds one to the counter while writing runs.
        // Afterwards the writer's own count replaces it.
        const TRecordStoredScope counting([this](bool isMeasure) {
            if (!isMeasure)
                mPoints->setText(QString::number(mPoints->text().toInt() + 1));
        });
        written = WriteRecorderFile(file.FileName(), Recorders(), points);
    }
    mPoints->setText(QString::number(points));
    // The writer's messages appear only now, after the counter shows the final number.
    held.Release();
    if (!written)
        return;  // the writer has told why
    if (Engine().Stopped) {  // pressed while the points were written: nothing goes out
        Engine().Stopped = false;
        NotifyError(TransferText(kTextUploadInterrupted));
        return;
    }
    // Rows in the table can still yield no written points; then nothing goes to the instrument.
    if (points == 0) {
        NotifyWarning(UploadText(kTextNothingToSend));
        return;
    }
    TUploadJob job;
    job.FileName = file.FileName();
    job.Value = Value(0)->value();
    job.JobName = jobName;
    // Set before the engine runs, so it keeps the name even if that transfer then fails or is
    // stopped.
    mLastJobName = jobName;
    Engine().Upload(ActiveRecorder(), job, [this](const std::string& line) { ShowLine(line); });
}

void TfrmUpload::DeleteJob()
{
    if (!DeleteChosenJob())
        return;
    // DeleteChosenJob emptied the list, so this reads it again from the instrument. Clearing the
    // text then disables Delete through JobChanged.
    FillJobList();
    mJobs->setEditText(QString());
}

void ExecuteUpload(QWidget* parent)
{
    TfrmUpload dialog(parent);
    // SetForm must come before exec: it reads the configuration that the protocol inputs and
    // extension depend on.
    dialog.SetForm();
    dialog.exec();
}

}  // namespace pelmora
