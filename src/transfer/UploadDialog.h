#pragma once

// The dialog in which the surveyor sends the coordinate table to the configured recorder: the points
// are written into a private temporary file in the recorder's data format, the file is sent, and it
// is removed afterwards whatever happened.

#include "model/RecorderRec.h"
#include "transfer/JobComboBox.h"
#include "transfer/JobList.h"
#include "transfer/TransferEngine.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace pelmora {

class TClock;
class TRecorderPanel;
class TSerialLink;

class TfrmUpload final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 8509;

    // With no link given, the dialog opens the serial port of the configuration.
    explicit TfrmUpload(QWidget* parent = nullptr, TSerialLink* link = nullptr, TClock* clock = nullptr);
    ~TfrmUpload() override;

    void SetForm();
    bool Busy() const { return mBusy; }
    TzrReg& Engine() { return *mEngine; }

    // The controls, for tests and for scripted use.
    QComboBox* JobList() const { return mJobs; }
    QSpinBox* Value(int i) const { return mValues[i]; }
    QLabel* ValueTitle(int i) const { return mTitles[i]; }
    QPushButton* UploadButton() const { return mUpload; }
    QPushButton* StopButton() const { return mStop; }
    QPushButton* ExitButton() const { return mExit; }
    QPushButton* HelpButton() const { return mHelp; }
    QPushButton* DeleteJobButton() const { return mDeleteJob; }
    QLineEdit* PointCounter() const { return mPoints; }
    QLineEdit* LastLine() const { return mLastLine; }
    QProgressBar* Progress() const { return mProgress; }
    TRecorderPanel* RecorderPanel() const { return mRecorder; }
    // The name the last upload sent the job as; empty before one.
    const std::string& LastJobName() const { return mLastJobName; }

    void Upload();
    void StopTransfer();
    void DeleteJob();
    void FillJobList();
    // The job text trimmed; an entry of the list loses the part from its "**" on.
    void JobChanged();

    // While a transfer runs the dialog does not close.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildForm();
    void ApplyProtocolInputs();
    void SetBusy(bool busy);
    int ChosenJobObject() const;
    // The job name to send, checked; nothing when the user was told why it cannot be sent.
    std::optional<std::string> JobNameToSend();
    void SendPoints(const std::string& jobName);

    std::unique_ptr<TSerialLink> mOwnLink;
    std::unique_ptr<TzrReg> mEngine;
    TRecorderArray mRecorders{};
    TProtocolSelection mSelection;
    QString mExtension;      // of the data format's file mask: "." and three letters, or empty
    QString mTempPrefix;     // the three letters of that extension, or empty
    bool mHandheldJob = false;
    TJobList mJobEntries;
    bool mBusy = false;
    std::string mLastJobName;

    TRecorderPanel* mRecorder = nullptr;
    QLabel* mTitles[3] = {};
    QSpinBox* mValues[3] = {};
    TJobComboBox* mJobs = nullptr;
    QPushButton* mDeleteJob = nullptr;
    QLineEdit* mPoints = nullptr;
    QLineEdit* mLastLine = nullptr;
    QProgressBar* mProgress = nullptr;
    QPushButton* mUpload = nullptr;
    QPushButton* mStop = nullptr;
    QPushButton* mExit = nullptr;
    QPushButton* mHelp = nullptr;
};

// Shows the upload dialog.
void ExecuteUpload(QWidget* parent = nullptr);

}  // namespace pelmora
