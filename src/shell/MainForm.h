#pragma once

#include <QMainWindow>

namespace pelmora {

// The program's main window. It makes the four documents of the job when it is created (the coordinate
// table, the field book, the code table and the display preferences) and frees them when it is
// destroyed. Closing it ends the message loop; the window object itself lives on until the end of
// the run, after the settings have been saved.
class TfrmMiravo final : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmMiravo(QWidget* parent = nullptr);
    ~TfrmMiravo() override;

    // Writes the code file and the preferences back; called once at the end of the run, just before
    // the window is destroyed.
    void SaveDocuments();

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace pelmora
