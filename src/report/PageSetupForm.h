#pragma once

// The page set-up of a report: the four margins in millimetres and the switches of the listing (date,
// time, project names, filler rows to the end of the page, page breaks in file outputs). A small page
// picture shows where the margins fall.

#include "model/FormTranslation.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QSpinBox;
class QTabWidget;

namespace pelmora::report {

class TOrvaldeReport;

struct TPageSetupValues
{
    int Top = 0;  // mm
    int Bottom = 0;
    int Left = 0;
    int Right = 0;
    bool PrintDate = true;
    bool PrintTime = true;
    bool FillReport = false;
    bool PrintProjectName = false;
    bool PrintSubProjectName = false;
    bool FormFeed = false;
};

// The printer's page, for the picture.
struct TPageGeometry
{
    bool Landscape = false;
    double DotsPerMmX = 1;
    double DotsPerMmY = 1;
    double PageWidth = 210;  // dots
    double PageHeight = 297;
};

class TfrmSetPage final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 1196;
    static constexpr int kMaxMargin = 100;  // mm

    TfrmSetPage(const TPageGeometry& page, QWidget* parent = nullptr);

    void Load(const TPageSetupValues& values);
    void Store(TPageSetupValues& values) const;

    // Where the margin lines of the picture lie (pixels of the picture): top, bottom, left, right.
    std::array<int, 4> MarginLines() const { return mLines; }

private:
    struct TPagePicture
    {
        QFrame* Back = nullptr;
        QFrame* Top = nullptr;
        QLabel* Image = nullptr;
    };

    QWidget* MakeMarginsTab();
    QWidget* MakePreferenceTab();
    TPagePicture MakePicture(QWidget* parent, const char* name, int width, int height);
    void ShowOrientation();
    void DrawMarginLines();
    void EraseMarginLines();
    void PaintLines(const QColor& colour);
    void seTopMarginChange();

    TPageGeometry mPage;
    std::array<int, 4> mLines{};  // top, bottom, left, right, as last drawn
    bool mLinesDrawn = false;

    QTabWidget* pcMargins = nullptr;
    QSpinBox* seTopMargin = nullptr;
    QSpinBox* seBottomMargin = nullptr;
    QSpinBox* seLeftMargin = nullptr;
    QSpinBox* seRightMargin = nullptr;
    TPagePicture mPortrait;
    TPagePicture mLandscape;
    QLabel* mImage = nullptr;  // the picture shown
    QCheckBox* cbPrintDate = nullptr;
    QCheckBox* cbPrintTime = nullptr;
    QCheckBox* cbPrintPrjName = nullptr;
    QCheckBox* cbPrintSubPrjName = nullptr;
    QCheckBox* cbFillReport = nullptr;
    QCheckBox* cbNoFormFeed = nullptr;
};

// Shows the dialog with `values`; on OK writes the choices back and returns true, otherwise leaves
// `values` as they were.
bool ExecutePageSetup(TPageSetupValues& values, const TPageGeometry& page, TTranslateFormProc translate,
                      QWidget* parent = nullptr);

// The page set-up of a report component: its margins and switches, its printer's page.
bool RunPageSetup(TOrvaldeReport& report, QWidget* parent = nullptr);

}  // namespace pelmora::report
