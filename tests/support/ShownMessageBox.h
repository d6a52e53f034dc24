#pragma once

// Catches the modal message boxes a call opens: what each shows, and how its text is read (plain or
// rich), then closes each with a chosen button.

#include <QMessageBox>
#include <QString>

#include <functional>
#include <vector>

namespace pelmora::test {

struct TShownMessageBox
{
    bool Shown = false;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString Caption;
    QString Text;                          // as the box's text label holds it
    Qt::TextFormat Format = Qt::AutoText;  // how the label reads it
};

// The text a message box shows, as its text label holds it.
QString MessageBoxText(const QMessageBox& box);

// Runs `open` and returns what each modal message box it opened showed before `answer` was pressed,
// in order.
std::vector<TShownMessageBox> CaptureMessageBoxes(const std::function<void()>& open,
                                                  QMessageBox::StandardButton answer = QMessageBox::Ok);

// The same for boxes of buttons of their own: each is closed with the button captioned `answer`, or
// rejected (Escape) when it has none.
std::vector<TShownMessageBox> CaptureMessageBoxes(const std::function<void()>& open, const QString& answer);

// The first box `open` opened; Shown false when it opened none.
TShownMessageBox CaptureMessageBox(const std::function<void()>& open,
                                   QMessageBox::StandardButton answer = QMessageBox::Ok);

}  // namespace pelmora::test
