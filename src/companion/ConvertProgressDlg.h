#pragma once

// The progress of a long conversion: which file is read or written, how far it has come, and a
// Cancel button. The dialog appears only once the conversion has run for the show delay, so a
// short one shows nothing; until then no other event is handled either, so nothing can start a
// second conversion or close the window under a running one. Cancel, Esc and the close box ask
// the conversion to stop; the dialog stays until the conversion has ended and its owner frees it.

#include "companion/ConvertProgress.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include <chrono>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace movrel {

class CConvertProgressDlg final : public QDialog, public CConvertProgress
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kShowDelay{500};

    CConvertProgressDlg(const QString& inputPath, QWidget* parent = nullptr,
                        std::chrono::milliseconds showDelay = kShowDelay);

    // Where the writing goes; known once the user has chosen it.
    void SetOutputPath(const QString& outputPath) { mOutputPath = outputPath; }

    bool Report(TPhase phase, qint64 done, qint64 total) override;

    // Asks the conversion to stop; the dialog itself stays open.
    void reject() override;

    bool StopAsked() const { return mStopAsked; }
    QLabel* Label() const { return mLabel; }
    QProgressBar* Bar() const { return mBar; }
    QPushButton* CancelButton() const { return mCancel; }

private:
    void ShowPhase(TPhase phase);

    QString mInputPath;
    QString mOutputPath;
    QLabel* mLabel = nullptr;
    QProgressBar* mBar = nullptr;
    QPushButton* mCancel = nullptr;
    std::chrono::milliseconds mShowDelay;
    QElapsedTimer mRunning;   // since the first report
    QElapsedTimer mSincePump;
    std::optional<TPhase> mPhase;
    bool mStopAsked = false;
};

}  // namespace movrel
