#include "shell/MainForm.h"

#include "model/AppContext.h"
#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/ProgPref.h"
#include "model/ZRUtils.h"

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

    const QString dataFolder = DataFolder();
    App().Coord = new TCoord;
    App().FieldBook = new TFieldBook;
    App().Codes = new TCodes(dataFolder + QStringLiteral("Codici.txt"));
    App().ProgPref = new TProgPref(dataFolder);
}

// The documents are freed in the order in which they were made.
TfrmMiravo::~TfrmMiravo()
{
    delete App().Coord;
    App().Coord = nullptr;
    delete App().FieldBook;
    App().FieldBook = nullptr;
    delete App().Codes;
    App().Codes = nullptr;
    delete App().ProgPref;
    App().ProgPref = nullptr;
}

void TfrmMiravo::SaveDocuments()
{
    App().Codes->Save();
    App().ProgPref->Save();
}

void TfrmMiravo::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit Closed();
}

}  // namespace pelmora
