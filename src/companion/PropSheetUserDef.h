#pragma once

#include <QDialog>

#include <array>

class QDialogButtonBox;
class QTabWidget;

namespace movrel {

class CDialogUsrDfHeaderPg;
class CDialogUsrDfPointPg;
class CDialogUsrDfStationPg;
class CMovrelDoc;
class CUserDefLinePg;

// The definition of one user-defined format on three pages, "Header", "Station" and "Point". OK and
// Apply take every page that has been shown into the settings and write the settings file; a page
// whose numbering is not consistent refuses, and OK then keeps the sheet open on that page.
class CPropSheetUserDef final : public QDialog
{
    Q_OBJECT

public:
    CPropSheetUserDef(const QString& caption, int format, CMovrelDoc& doc, QWidget* parent = nullptr,
                      int firstPage = 0);

    QTabWidget* Pages() const { return mPages; }
    CDialogUsrDfHeaderPg* HeaderPage() const { return mHeader; }
    CDialogUsrDfStationPg* StationPage() const { return mStation; }
    CDialogUsrDfPointPg* PointPage() const { return mPoint; }
    QDialogButtonBox* Buttons() const { return mButtons; }

public slots:
    void OnOK();
    // False when a page refused.
    bool OnApply();

private:
    std::array<CUserDefLinePg*, 2> LinePages() const;

    CMovrelDoc& mDoc;
    QTabWidget* mPages;
    CDialogUsrDfHeaderPg* mHeader;
    CDialogUsrDfStationPg* mStation;
    CDialogUsrDfPointPg* mPoint;
    QDialogButtonBox* mButtons;
};

}  // namespace movrel
