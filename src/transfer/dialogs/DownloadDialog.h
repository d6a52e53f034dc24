#pragma once

// The dialog in which the surveyor downloads a job from the configured recorder into a file and has
// it read into the field book and the coordinate table.

#include "exchange/RecorderImport.h"
#include "transfer/dialogs/TransferDialog.h"

class QCheckBox;
class QToolButton;

namespace pelmora {

class TfrmDownload final : public TTransferDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 8513;

    // With no link given, the dialog opens the serial port of the configuration.
    explicit TfrmDownload(QWidget* parent = nullptr, TSerialLink* link = nullptr, TClock* clock = nullptr);

    void SetForm();
    // Asked before a Load that replaces the rows of the tables, ahead of the transfer; none: they are
    // replaced without a question.
    void SetConfirmReplace(TConfirmReplace confirm) { mConfirmReplace = std::move(confirm); }
    // The file of the last successful Load, empty before one.
    QString FileWritten() const { return mFileWritten; }

    // The controls, for the main form's tests and for scripted use.
    QLineEdit* TargetEdit() const { return mFileName; }
    QPushButton* LoadButton() const { return mLoad; }
    QCheckBox* AddToPrevious() const { return mAddToPrevious; }
    QLineEdit* MeasureCounter() const { return mMeasures; }
    QLineEdit* PointCounter() const { return mPoints; }

    void Load();
    void DeleteJob();
    void FillJobList();

protected:
    void BusyChanged() override;
    bool ClosesAccepted() const override { return mReadSucceeded; }

private:
    void BuildForm();
    // Downloads the job and reads what came into the tables.
    void Receive(const TDownloadJob& job);
    void SetDefaultTarget();
    // The tables are emptied before the read: they hold rows and the user did not ask to add to them.
    bool ReplacesTables() const;
    void JobChosen();
    void CheckTargetName();
    void ChooseTargetFile();

    QString mDefaultExtension;   // of the data format's file mask
    QString mFileWritten;
    bool mReadSucceeded = false;
    TConfirmReplace mConfirmReplace;

    QLineEdit* mFileName = nullptr;
    QToolButton* mBrowse = nullptr;
    QCheckBox* mAddToPrevious = nullptr;
    QLineEdit* mMeasures = nullptr;
    QLineEdit* mPoints = nullptr;
    QPushButton* mLoad = nullptr;
};

// Shows the download dialog; the file read after a successful Load, empty otherwise. `confirmReplace`
// is asked before a Load that replaces the rows of the tables.
QString ExecuteDownload(QWidget* parent = nullptr, const TConfirmReplace& confirmReplace = {});

}  // namespace pelmora
