#include "shell/MainForm.h"

#include <QCloseEvent>
#include <QStatusBar>

namespace pelmora {

TfrmMiravo::TfrmMiravo(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMiravo"));
    setWindowTitle(QStringLiteral("Pelmora"));
    resize(1024, 700);
    statusBar();
}

void TfrmMiravo::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit Closed();
}

}  // namespace pelmora
