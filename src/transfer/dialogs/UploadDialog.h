#pragma once

// The dialog in which the surveyor sends the coordinate table to the configured recorder: the points
// are written into a private temporary file in the recorder's data format, the file is sent, and it
// is removed afterwards whatever happened.

#include "transfer/dialogs/TransferDialog.h"

#include <optional>
#include <string>

namespace pelmora {

class TfrmUpload final : public TTransferDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 8509;

    // With no link given, the dialog opens the serial port of the configuration.
    explicit TfrmUpload(QWidget* parent = nullptr, TSerialLink* link = nullptr, TClock* clock = nullptr);

    void SetForm();

    // The controls, for tests and for scripted use.
    QPushButton* UploadButton() const { return mUpload; }
    QLineEdit* PointCounter() const { return mPoints; }
    // The name the last upload sent the job as; empty before one.
    const std::string& LastJobName() const { return mLastJobName; }

    void Upload();
    void DeleteJob();
    void FillJobList();
    // The job text trimmed; an entry of the list loses the part from its "**" on.
    void JobChanged();

protected:
    void BusyChanged() override;

private:
    void BuildForm();
    // The job name to send, checked; nothing when the user was told why it cannot be sent.
    std::optional<std::string> JobNameToSend();
    void SendPoints(const std::string& jobName);

    QString mExtension;   // of the data format's file mask: "." and three letters, or empty
    QString mTempPrefix;  // the three letters of that extension, or empty
    bool mHandheldJob = false;
    std::string mLastJobName;

    QLineEdit* mPoints = nullptr;
    QPushButton* mUpload = nullptr;
};

// Shows the upload dialog.
void ExecuteUpload(QWidget* parent = nullptr);

}  // namespace pelmora
