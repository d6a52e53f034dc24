/*
 * Drives modal message boxes during a test. A 10 ms timer ticks inside whatever event loop the
 * box's exec() spins. On each tick it takes the active modal widget, records its icon, caption,
 * label text and text format, and then presses a button. The two CaptureMessageBoxes overloads
 * differ only in how that button is chosen: by standard button or by caption. Both reject the box
 * when the button is not there. CaptureMessageBox keeps only the first record.
 */
#include "support/ShownMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace pelmora::test {

QString MessageBoxText(const QMessageBox& box)
{
    // The label is looked up by Qt's internal object name for the message text; when it is not
    // found the text reads empty.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    return label ? label->text() : QString();
}

namespace {

// Runs `open`; each modal box it shows is noted, then closed by `press`.
std::vector<TShownMessageBox> WatchMessageBoxes(const std::function<void()>& open,
                                                const std::function<void(QMessageBox&)>& press)
{
    std::vector<TShownMessageBox> boxes;
    QTimer watch;
    watch.setInterval(10);
    // The timer only fires while an event loop runs inside open(), so this lambda sees a box only
    // after open() has made it modal.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box that exists but is not yet shown is skipped and looked for again on the next tick.
        if (!box || !box->isVisible())
            return;
        TShownMessageBox& shown = boxes.emplace_back();
        shown.Shown = true;
        shown.Icon = box->icon();
        shown.Caption = box->windowTitle();
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown.Text = label->text();
            shown.Format = label->textFormat();
        }
        // Pressing closes the box, so the next tick records a box only if open() shows another.
        press(*box);
    });
    watch.start();
    // The watch has to run before open() because the modal box blocks inside this call until it is
    // closed.
    open();
    watch.stop();
    return boxes;
}

}  // namespace

std::vector<TShownMessageBox> CaptureMessageBoxes(const std::function<void()>& open,
                                                  QMessageBox::StandardButton answer)
{
    return WatchMessageBoxes(open, [answer](QMessageBox& box) {
        // A box without the requested standard button is rejected, which acts like Escape.
        if (QAbstractButton* button = box.button(answer))
            button->click();
        else
            box.reject();
    });
}

std::vector<TShownMessageBox> CaptureMessageBoxes(const std::function<void()>& open, const QString& answer)
{
    // Capturing answer by reference holds because the lambda lives only within this call.
    return WatchMessageBoxes(open, [&answer](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == answer) {
                button->click();
                return;
            }
        box.reject();
    });
}

TShownMessageBox CaptureMessageBox(const std::function<void()>& open, QMessageBox::StandardButton answer)
{
    const std::vector<TShownMessageBox> boxes = CaptureMessageBoxes(open, answer);
    // A default record, with Shown false, stands for no box at all.
    return boxes.empty() ? TShownMessageBox{} : boxes.front();
}

}  // namespace pelmora::test
