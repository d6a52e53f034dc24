#pragma once

// What the download and upload dialogs share: the engine on the configured line, the copy of the
// recorder configuration and what the tables say of it, the recorder panel, the job inputs (three
// numbers and the job list with its delete button) that follow the protocol, the last line sent or
// received or a progress bar, the button row, and a dialog that does not close while a transfer runs.

#include "model/RecorderRec.h"
#include "transfer/JobList.h"
#include "transfer/RecorderTableFacts.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferMessages.h"
#include "transfer/dialogs/JobComboBox.h"
#include "transfer/dialogs/RecorderPanel.h"

#include <QDialog>

#include <functional>
#include <memory>

class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace pelmora {

class TClock;
class TSerialLink;

// The captions of a form's parts, as its translation knows them ("#NNNN-text").
struct TTransferCaptions
{
    TRecorderPanelCaptions Recorder;
    QString JobPanel;
    QString DeleteJob;
    QString Stop;
    QString Exit;
};

class TTransferDialog : public QDialog
{
    Q_OBJECT

public:
    ~TTransferDialog() override;

    bool Busy() const { return mBusy; }
    TzrReg& Engine() { return *mEngine; }

    // The controls, for tests and for scripted use.
    QComboBox* JobList() const { return mJobs; }
    QSpinBox* Value(int i) const { return mValues[i]; }
    QLabel* ValueTitle(int i) const { return mTitles[i]; }
    QPushButton* DeleteJobButton() const { return mDeleteJob; }
    QPushButton* StopButton() const { return mStop; }
    QPushButton* ExitButton() const { return mExit; }
    QPushButton* HelpButton() const { return mHelp; }
    QLineEdit* LastLine() const { return mLastLine; }
    QProgressBar* Progress() const { return mProgress; }
    TRecorderPanel* RecorderPanel() const { return mRecorder; }

    void StopTransfer();

    // While a transfer runs the dialog does not close; Exit and Escape close it, accepted when the
    // dialog says so.
    void reject() override;

protected:
    // With no link given, the dialog opens the serial port of the configuration. Makes the recorder
    // and job panels; the dialog adds its own parts, then the button row, then translates.
    TTransferDialog(QWidget* parent, TSerialLink* link, TClock* clock, const TTransferCaptions& captions,
                    const char* helpTopic);

    QVBoxLayout* FormLayout() const { return mLayout; }
    // Puts the last line and the progress bar into a grid of the dialog's state panel.
    void AddLineAndProgress(QGridLayout* grid, int row, int columns);
    // Stop, the dialog's action, Exit and help; then the form is translated with its tag.
    void FinishForm(QPushButton* action, int tag);

    // Copies the recorder configuration, shows it and reads what the tables say of it.
    void ReadConfiguration();
    const TRecorderArray& Recorders() const { return mRecorders; }
    const TRecorderRec& ActiveRecorder() const { return mRecorders[kActiveRecorder]; }
    const TRecorderTableFacts& Facts() const { return mFacts; }

    // The job inputs of the protocol: its numbers, or the job list (with the delete button for the
    // protocol 1 family and protocol 10); the handheld shows a progress bar instead of the last line.
    // The number and the list of the protocol 1 family carry this dialog's titles.
    void ShowProtocolInputs(TTransferText protocolOneNumber, TTransferText protocolOneList);
    bool JobListShown() const;
    // Shows a line sent or received.
    void ShowLine(const std::string& line);

    // The number of the list entry that the job text names, 0 when none.
    int ChosenJobObject() const;
    // Fills an empty job list from the instrument (jobs and areas, or areas only); no entry chosen.
    // Busy meanwhile: Stop ends the listing, the dialog stays open.
    void FillJobs(bool withJobs);
    // Deletes the job the text names from the instrument and empties the list; false when nothing was deleted.
    bool DeleteChosenJob();

    // Marks a transfer as running: Stop enabled, Exit, the job list and its delete button not; then
    // BusyChanged, which enables the dialog's own buttons again afterwards.
    void SetBusy(bool busy);
    // Runs `work` with the dialog busy, and no longer busy afterwards however it ends: an exception
    // (no memory left for a huge file) is shown instead of leaving a dialog that cannot close.
    void RunBusy(const std::function<void()>& work);
    virtual void BusyChanged() = 0;
    // Whether Exit closes the dialog as accepted.
    virtual bool ClosesAccepted() const { return false; }

    void closeEvent(QCloseEvent* event) override;

    TJobComboBox* mJobs = nullptr;
    QPushButton* mDeleteJob = nullptr;

private:
    std::unique_ptr<TSerialLink> mOwnLink;
    std::unique_ptr<TzrReg> mEngine;
    TRecorderArray mRecorders{};
    TRecorderTableFacts mFacts;
    TJobList mJobEntries;
    bool mBusy = false;
    QString mHelpTopic;

    void HideJobInputs();
    void ShowValue(int i, TTransferText title);
    void ShowJobList(TTransferText title);

    QVBoxLayout* mLayout = nullptr;
    TRecorderPanel* mRecorder = nullptr;
    QLabel* mTitles[3] = {};
    QSpinBox* mValues[3] = {};
    QLineEdit* mLastLine = nullptr;
    QProgressBar* mProgress = nullptr;
    QPushButton* mStop = nullptr;
    QPushButton* mExit = nullptr;
    QPushButton* mHelp = nullptr;
};

}  // namespace pelmora
