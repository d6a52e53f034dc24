#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace pelmora {

// The splash form: shown first, it creates the main form while it is shown and closes itself after
// two seconds or at a click on its picture. Closing only hides it: its owner destroys it, so a close
// that comes inside a nested loop (a notice shown while the main form is built) frees nothing that
// the start-up still uses. Its tag is 8510: its captions come from that message group.
class TfrmPresentation final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Tag = 8510;
    static constexpr int DisplayMilliseconds = 2000;

    // `createMainForm` makes the program's main window; the splash calls it once it is painted.
    explicit TfrmPresentation(std::function<void()> createMainForm);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FormCreate(const std::function<void()>& createMainForm);
    void Timer1Timer();
    void imgbgroundClick();

    QWidget* Panel1 = nullptr;
    QLabel* imgBackgroundMV02 = nullptr;
    QLabel* imgbground = nullptr;
    QLabel* lblSysOp = nullptr;
    QLabel* lblInfoMV02 = nullptr;
    QLabel* lblinfo = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* shpLine = nullptr;
    QTimer* Timer1 = nullptr;
};

}  // namespace pelmora
