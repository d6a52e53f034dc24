#pragma once

// The export wizard: a home page offers the kinds of file the caller allows, and each kind leads down
// its own road of pages (ExportRoad.h) to the file it writes. The main form receives the kind of
// file written and its name.

#include "exchange/wizards/ExportRoad.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace pelmora {

// The choices the caller offers, as bits of the `kind` argument.
enum TExportChoice : int {
    kExportInstrumentFile = 1,
    kExportDxf = 2,
    kExportAsciiCoordinates = 4,
    kExportPregeo = 8,
    kExportAsciiFieldBook = 16,
};

class TfrmExport final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 8502;
    static constexpr char kHomeHelpTopic[] = "Imp-Exp/Esportazione.htm";

    TfrmExport(TExportMemory& memory, QWidget* parent = nullptr);

    // Offers the choices of `kind`; with exactly one usable choice its road is entered at once.
    void SetForm(int kind);
    TExportResult Result() const { return mResult; }

    // Escape and the window's close button do nothing while a file is written.
    void reject() override;

private:
    struct TRoadEntry
    {
        int Bit = 0;
        int CaptionText = 0;
        TExportRoad* Road = nullptr;
        int FirstPage = 0;  // the stack index of the road's first page
        QRadioButton* Button = nullptr;  // made by SetForm when offered
    };

    void BuildControls();
    void MakeRoads(TExportMemory& memory);
    void ShowPage(TRoadEntry* road, int page);
    void UpdateButtons();
    void btnNextClick();
    void btnPrevClick();
    void btnHelpClick();
    TRoadEntry* CheckedRoad();

    QLabel* lblTitle = nullptr;
    QLabel* lblDescription = nullptr;
    QStackedWidget* pgExport = nullptr;
    QWidget* tabHome = nullptr;
    QWidget* pnlFormatType = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnExit = nullptr;

    std::vector<TRoadEntry> mRoads;
    TRoadEntry* mRoad = nullptr;  // the road shown; null on the home page
    int mPage = 0;                // the page of that road
    TExportResult mResult;
    bool mBusy = false;
};

// Shows the wizard modally with the choices of `kind`. `memory` carries what the main form keeps
// between exports (read and updated). Nothing written: kind Nothing and an empty name.
TExportResult ExecuteExport(QWidget* parent, int kind, TExportMemory& memory);

}  // namespace pelmora
