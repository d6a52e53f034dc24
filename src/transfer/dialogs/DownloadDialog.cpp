/*
 * Builds the download dialog on top of the shared transfer dialog, adding a target-file row, an
 * add-to-previous check box and measure and point counters, then runs one download per Load.
 * SetForm must run before exec: it reads the recorder configuration, derives the default extension
 * and a free target name, and shows the job inputs the protocol needs. Load asks about overwriting
 * and replacing, fills a TDownloadJob from the value boxes and the job list, and runs Receive
 * under RunBusy, which downloads through the engine and imports the file into the tables.
 * CheckTargetName recomputes the Load button whenever the name, the job or the busy state changes.
 * A successful read makes the dialog close as accepted, and ExecuteDownload then returns the file.
 */
#include "transfer/dialogs/DownloadDialog.h"

#include "exchange/RecorderImport.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/ZrPanel.h"
#include "platform/CodePage.h"
#include "platform/Question.h"
#include "platform/WaitCursor.h"
#include "transfer/DownloadTarget.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora {

namespace {

// Help page handed to the base dialog, which shows it from its help button.
constexpr char kHelpTopic[] = "Reg/Download_(Scaricamento)_dati_dal_registratore.htm";

// A display-only edit for the counters: the user cannot type into it, but code still sets its
// text.
QLineEdit* ReadOnlyEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

// The link and clock pass through to the base, which opens its own serial link when none is given.
// The captions keep the "#NNNN-text" form the form translation works with.
TfrmDownload::TfrmDownload(QWidget* parent, TSerialLink* link, TClock* clock)
    : TTransferDialog(parent, link, clock,
                      {{QStringLiteral("#0012-Registratore dati"), QStringLiteral("#0013-Registratore"),
                        QStringLiteral("#0014-Parametri seriali"), QStringLiteral("#0015-Formato dati")},
                       QStringLiteral("#0007-Dati lavoro"), QStringLiteral("#0008-Cancella"),
                       QStringLiteral("#0004-Stop"), QStringLiteral("#0002-Esci")},
                      kHelpTopic)
{
    // Only builds the controls; filling them from the configuration waits for SetForm.
    BuildForm();
}

void TfrmDownload::BuildForm()
{
    setWindowTitle(QStringLiteral("#0001-Download da registratore"));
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
    FormLayout()->addWidget(options);

    auto* state = new TzrPanel(QStringLiteral("#0016-Stato operazione"), this);
    auto* stateGrid = new QGridLayout(state);
    mMeasures = ReadOnlyEdit(state);
    mPoints = ReadOnlyEdit(state);
    mMeasures->setText(QStringLiteral("0"));
    mPoints->setText(QStringLiteral("0"));
    stateGrid->addWidget(new QLabel(QStringLiteral("#0017-Misure lette"), state), 0, 0);
    stateGrid->addWidget(mMeasures, 0, 1);
    stateGrid->addWidget(new QLabel(QStringLiteral("#0018-Punti letti"), state), 0, 2);
    stateGrid->addWidget(mPoints, 0, 3);
    // Moves the base dialog's last-line edit and progress bar into this panel, below the counters,
    // spanning all four columns.
    AddLineAndProgress(stateGrid, 1, 4);
    FormLayout()->addWidget(state);

    mLoad = new QPushButton(QStringLiteral("#0003-Carica"), this);
    // FinishForm adds the button row, sets the tag and passes the form through ChangeWord, so
    // every captioned control must exist before this call.
    FinishForm(mLoad, Tag);

    connect(mLoad, &QPushButton::clicked, this, &TfrmDownload::Load);
    connect(mDeleteJob, &QPushButton::clicked, this, &TfrmDownload::DeleteJob);
    // The job list is filled only when it is about to drop down, because listing goes through the
    // engine to the instrument.
    connect(mJobs, &TJobComboBox::AboutToPopup, this, &TfrmDownload::FillJobList);
    // Choosing a job can rename the target after it and rechecks Load.
    connect(mJobs, &QComboBox::currentTextChanged, this, &TfrmDownload::JobChosen);
    connect(mFileName, &QLineEdit::textChanged, this, &TfrmDownload::CheckTargetName);
    connect(mBrowse, &QToolButton::clicked, this, &TfrmDownload::ChooseTargetFile);
}

void TfrmDownload::SetForm()
{
    // The add-to-previous option appears only when the tables already hold survey data, and its
    // visibility also decides ReplacesTables.
    mAddToPrevious->setVisible(HasSurveyData());
    // Must come before the next lines: it loads the recorder array and the facts whose format mask
    // gives the default extension.
    ReadConfiguration();
    mDefaultExtension = MaskExtension(Facts().FormatMask);
    SetDefaultTarget();
    ShowProtocolInputs(kTextJobNumber, kTextJob);
    if (JobListShown())
        mLoad->setEnabled(false);  // until a job is chosen
    // Sets Load from the name; it also keeps Load off while the job list shows with no job text.
    CheckTargetName();
}

void TfrmDownload::SetDefaultTarget()
{
    // Takes the start folder from the settings area, or the home folder when no area is loaded. A
    // trailing slash is added so the base name can be appended directly.
    QString folder = App().CaddArea ? App().CaddArea->StartFolderPath() : QDir::homePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString base = TransferText(kTextTargetBase);
    // The lambda lets FreeTargetName test candidate names against the file system.
    mFileName->setText(FreeTargetName(folder, base, mDefaultExtension, [](const QString& name) {
        return QFileInfo::exists(name);
    }));
}

void TfrmDownload::CheckTargetName()
{
    // While busy, Load is left to BusyChanged, which holds it off. Otherwise Load needs a usable
    // name and, when the job list shows, a non-empty job text.
    if (!Busy())
        mLoad->setEnabled(TargetNameUsable(mFileName->text()) && !(JobListShown() && mJobs->currentText().isEmpty()));
}

void TfrmDownload::ChooseTargetFile()
{
    const QFileInfo current(mFileName->text().trimmed());
    // With no recorder mask the file dialog gets no filter; otherwise it gets one entry of the
    // form "recorder name (mask)".
    const QString filter = Facts().RecorderMask.isEmpty()
                               ? QString()
                               : QStringLiteral("%1 (%2)").arg(RecorderPanel()->RecorderName()->text(), Facts().RecorderMask);
    const QString chosen = QFileDialog::getSaveFileName(this, windowTitle(), current.filePath(), filter);
    // An empty result means the user cancelled, and the name is kept.
    if (!chosen.isEmpty())
        mFileName->setText(chosen);
}

void TfrmDownload::FillJobList()
{
    // Both controls are disabled during the fill so nothing can be picked or loaded meanwhile.
    // Load's earlier state is restored afterwards, not recomputed.
    const bool loadWasEnabled = mLoad->isEnabled();
    mJobs->setEnabled(false);
    mLoad->setEnabled(false);
    // FillJobs returns at once when the list already has items, so the instrument is asked again
    // only after the list was cleared.
    FillJobs(true);
    mJobs->setEnabled(true);
    mLoad->setEnabled(loadWasEnabled);
}

void TfrmDownload::JobChosen()
{
    const QString job = mJobs->currentText();
    const QString target = mFileName->text();
    // Deleting needs both a job and a file-name part in the target path.
    mDeleteJob->setEnabled(!job.isEmpty() && !QFileInfo(target).fileName().isEmpty());
    // A job with a base name renames the target after it, keeping the default extension. An empty
    // base leaves the name as typed.
    const QString base = JobBaseName(job);
    if (!base.isEmpty())
        mFileName->setText(TargetNameForJob(target, base, mDefaultExtension));
    CheckTargetName();
}

void TfrmDownload::BusyChanged()
{
    // SetBusy calls this on every change: Load is off during a transfer and recomputed afterwards.
    if (Busy())
        mLoad->setEnabled(false);
    else
        CheckTargetName();
}

// The user is asked before the transfer, so that a job that would replace work in no file is not
// transferred for nothing.
void TfrmDownload::Load()
{
    // Trimmed so blanks around the typed name do not end up in the file name.
    const QString target = mFileName->text().trimmed();
    // Answering no to the overwrite question cancels before anything is sent.
    if (QFileInfo::exists(target) && !AskYesNo(windowTitle(), TransferText(kTextOverwrite)))
        return;
    // When the tables would be replaced, a set confirmation that returns false also cancels.
    if (ReplacesTables() && mConfirmReplace && !mConfirmReplace())
        return;
    // The target's folder becomes the area's last folder even if the transfer later fails.
    if (App().CaddArea)
        App().CaddArea->SetLastFolderPath(QFileInfo(target).path());

    TDownloadJob job;
    job.FileName = target;
    job.Value1 = Value(0)->value();
    job.Value2 = Value(1)->value();
    job.Value3 = Value(2)->value();
    // The job name is sent to the instrument in the code page, not as Qt text.
    job.JobName = ToCodePage(mJobs->currentText());
    // The object of the item whose text matches the combo's text, or 0 when none matches.
    job.JobObject = ChosenJobObject();

    // RunBusy marks the dialog busy, reports exceptions and clears the busy state on every exit.
    // Capturing job by reference holds because RunBusy returns before job goes out of scope.
    RunBusy([&] { Receive(job); });
}

void TfrmDownload::Receive(const TDownloadJob& job)
{
    const QString& target = job.FileName;
    const bool transferred = [&] {
        // The wait cursor lasts only for the engine call, not for the import.
        const TWaitCursor wait;
        // Each line the engine reports is shown in the last-line edit as it arrives.
        return Engine().Download(ActiveRecorder(), job, [this](const std::string& line) { ShowLine(line); });
    }();
    // What the instrument sent is read: the whole job, or what came before Stop or a fault (the
    // engine has told the user that it may be incomplete). A transfer that put nothing in place
    // leaves the tables as they were, also when an older file of that name is there.
    if ((transferred || Engine().TargetSaved) && QFileInfo::exists(target)) {
        // The per-record callback adds to what the edits already show, so the final counts
        // overwrite the edits after the import.
        int measures = 0;
        int points = 0;
        // Taken before the import, because the import changes what the tables hold.
        const bool clearFirst = ReplacesTables();
        const bool read = ImportRecorderFile(target, Recorders(), clearFirst, measures, points, [this](bool isMeasure) {
            QLineEdit* counter = isMeasure ? mMeasures : mPoints;
            counter->setText(QString::number(counter->text().toInt() + 1));
        });
        mMeasures->setText(QString::number(measures));
        mPoints->setText(QString::number(points));
        // The tables may now hold data for the first time, so the add option may appear.
        mAddToPrevious->setVisible(HasSurveyData());
        // Only a successful read records the file and makes the dialog close as accepted. A failed
        // read leaves the earlier file and flag as they were.
        if (read) {
            mFileWritten = target;
            mReadSucceeded = true;
        }
    }
}

bool TfrmDownload::ReplacesTables() const
{
    // Example: visible and unchecked gives true; a hidden box means the tables were empty, so
    // nothing is replaced.
    return mAddToPrevious->isVisible() && !mAddToPrevious->isChecked();
}

void TfrmDownload::DeleteJob()
{
    // Nothing changes when no job is chosen or the engine does not delete it.
    if (!DeleteChosenJob())
        return;
    // DeleteChosenJob emptied the list, so this reads it again from the instrument.
    FillJobList();
    // No item is left chosen after the refill.
    mJobs->setCurrentIndex(-1);
}

QString ExecuteDownload(QWidget* parent, const TConfirmReplace& confirmReplace)
{
    TfrmDownload dialog(parent);
    // Set before SetForm and exec, because Load reads it.
    dialog.SetConfirmReplace(confirmReplace);
    dialog.SetForm();
    // Returns the file only when the dialog closed as accepted, which reject also does after a
    // successful read.
    return dialog.exec() == QDialog::Accepted ? dialog.FileWritten() : QString();
}

}  // namespace pelmora
