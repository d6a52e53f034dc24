#pragma once

// The dialog in which the surveyor downloads a job from the configured recorder into a file and has
// it read into the field book and the coordinate table.

#include "model/RecorderRec.h"
#include "transfer/JobComboBox.h"
#include "transfer/JobList.h"
#include "transfer/TransferEngine.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace pelmora {

class TSerialLink;
class TClock;
class TRecorderPanel;

class TfrmDownload final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 8513;

    // With no link given, the dialog opens the serial port of the configuration.
    explicit TfrmDownload(QWidget* parent = nullptr, TSerialLink* link = nullptr, TClock* clock = nullptr);
    ~TfrmDownload() override;

    void SetForm();
    // The file of the last successful Load, empty before one.
    QString FileWritten() const { return mFileWritten; }
    bool Busy() const { return mBusy; }
    TzrReg& Engine() { return *mEngine; }

    // The controls, for the main form's tests and for scripted use.
    QLineEdit* TargetEdit() const { return mFileName; }
    QComboBox* JobList() const { return mJobs; }
    QSpinBox* Value(int i) const { return mValues[i]; }
    QLabel* ValueTitle(int i) const { return mTitles[i]; }
    QPushButton* LoadButton() const { return mLoad; }
    QPushButton* StopButton() const { return mStop; }
    QPushButton* ExitButton() const { return mExit; }
    QPushButton* DeleteJobButton() const { return mDeleteJob; }
    QCheckBox* AddToPrevious() const { return mAddToPrevious; }
    QLineEdit* MeasureCounter() const { return mMeasures; }
    QLineEdit* PointCounter() const { return mPoints; }
    QLineEdit* LastLine() const { return mLastLine; }

    void Load();
    void StopTransfer();
    void DeleteJob();
    void FillJobList();

    // While a transfer runs the dialog does not close.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildForm();
    void ApplyProtocolInputs();
    void SetDefaultTarget();
    void JobChosen();
    void CheckTargetName();
    void ChooseTargetFile();
    void SetBusy(bool busy);
    int ChosenJobObject() const;

    std::unique_ptr<TSerialLink> mOwnLink;
    std::unique_ptr<TzrReg> mEngine;
    TRecorderArray mRecorders{};
    TProtocolSelection mSelection;
    QString mDefaultExtension;   // of the data format's file mask
    QString mRecorderMask;       // the recorder's file mask, for the save dialog
    QString mFileWritten;
    TJobList mJobEntries;
    bool mBusy = false;
    bool mReadSucceeded = false;

    TRecorderPanel* mRecorder = nullptr;
    QLabel* mTitles[3] = {};
    QSpinBox* mValues[3] = {};
    TJobComboBox* mJobs = nullptr;
    QPushButton* mDeleteJob = nullptr;
    QLineEdit* mFileName = nullptr;
    QToolButton* mBrowse = nullptr;
    QCheckBox* mAddToPrevious = nullptr;
    QLineEdit* mMeasures = nullptr;
    QLineEdit* mPoints = nullptr;
    QLineEdit* mLastLine = nullptr;
    QProgressBar* mProgress = nullptr;
    QPushButton* mStop = nullptr;
    QPushButton* mLoad = nullptr;
    QPushButton* mExit = nullptr;
    QPushButton* mHelp = nullptr;
};

// Shows the download dialog; the file read after a successful Load, empty otherwise.
QString ExecuteDownload(QWidget* parent = nullptr);

}  // namespace pelmora
