#pragma once

#include <QMainWindow>

namespace pelmora {

// The program's main window. Closing it ends the message loop; the window object itself lives on
// until the end of the run, after the settings have been saved.
class TfrmMiravo final : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmMiravo(QWidget* parent = nullptr);

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace pelmora
