/*
 * Implements a progress dialog that stays hidden until reports have come in for the show delay,
 * then handles pending events at most every 50 ms so that Cancel can be clicked while the
 * conversion runs. Report starts the running clock on its first call and relabels through
 * ShowPhase when the phase changes. It scales the bar and returns false once reject has set the
 * stop flag.
 */
#include "companion/ConvertProgressDlg.h"

#include "companion/MovrelTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace movrel {
namespace {

// The bar counts in thousandths of the total, so an int range holds any file size.
constexpr int kBarSteps = 1000;
constexpr qint64 kPumpIntervalMs = 50;

}  // namespace

CConvertProgressDlg::CConvertProgressDlg(const QString& inputPath, QWidget* parent,
                                         std::chrono::milliseconds showDelay)
    : QDialog(parent), mInputPath(inputPath), mShowDelay(showDelay)
{
    setWindowTitle(texts::Text(texts::kConvertProgressCaption));
    setWindowModality(Qt::ApplicationModal);
    mLabel = new QLabel(this);
    mLabel->setMinimumWidth(360);
    mBar = new QProgressBar(this);
    mBar->setRange(0, kBarSteps);
    mCancel = new QPushButton(texts::Text(texts::kConvertCancel), this);
    connect(mCancel, &QPushButton::clicked, this, &CConvertProgressDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mLabel);
    layout->addWidget(mBar);
    layout->addLayout(buttons);
}

// Cheap when called often: the clock is read on each call, the events handled at most every 50 ms.
bool CConvertProgressDlg::Report(TPhase phase, qint64 done, qint64 total)
{
    if (!mRunning.isValid())
        mRunning.start();
    // mPhase is empty before the first report, so the first call always sets the label and range.
    if (mPhase != phase)
        ShowPhase(phase);
    // std::min keeps the bar from passing kBarSteps; e.g. 32768 done of 65536 gives 32768 * 1000 /
    // 65536 = 500. A total of 0 leaves the bar as it was.
    if (total > 0)
        mBar->setValue(static_cast<int>(std::min(done, total) * kBarSteps / total));
    if (!isVisible() && mRunning.elapsed() >= mShowDelay.count()) {
        show();
        // The pump clock starts at showing, so the next processEvents call waits a full interval.
        mSincePump.start();
        QCoreApplication::processEvents();
    } else if (isVisible() && mSincePump.elapsed() >= kPumpIntervalMs) {
        mSincePump.restart();
        QCoreApplication::processEvents();
    }
    return !mStopAsked;
}

void CConvertProgressDlg::ShowPhase(TPhase phase)
{
    mPhase = phase;
    const bool reading = phase == TPhase::Reading;
    // The output path is empty until SetOutputPath is called, so a writing label shown before that
    // names no file.
    const QString& path = reading ? mInputPath : mOutputPath;
    mLabel->setText(texts::Text(reading ? texts::kConvertReading : texts::kConvertWriting)
                        .arg(QDir::toNativeSeparators(path)));
    // The size of the output is not known while it is written: the bar only shows that work goes on.
    if (reading)
        mBar->setRange(0, kBarSteps);
    else
        mBar->setRange(0, 0);
}

void CConvertProgressDlg::reject()
{
    mStopAsked = true;
    // The button stays disabled because the dialog is not closed here; the owner ends it after the
    // conversion returns.
    mCancel->setEnabled(false);
}

}  // namespace movrel
