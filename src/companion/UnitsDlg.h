#pragma once

#include <QDialog>

#include <span>

class QRadioButton;

namespace movrel {

class CRadioGroup;

// The choices of a units dialog: the labels of its "Length" and "Angle" buttons, in code order.
struct TUnitsLayout
{
    std::span<const char* const> Lengths;
    std::span<const char* const> Angles;
};

// The GTS-700 writer's units (metre or feet; degree or gon) and the GSI writer's units (metre or
// feet; gon, decimal degrees, sexagesimal degrees or mil).
extern const TUnitsLayout kGts700UnitsLayout;
extern const TUnitsLayout kGsiUnitsLayout;

// "Select the used units": one group of buttons for the length and one for the angle unit, each
// starting on its first button whenever the dialog opens.
class CUnitsDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CUnitsDlg(const TUnitsLayout& layout, QWidget* parent = nullptr);

    // The chosen button of each group, counted from 0.
    int Length() const;
    int Angle() const;

    QRadioButton* LengthButton(int index) const;
    QRadioButton* AngleButton(int index) const;

private:
    CRadioGroup* mLengths = nullptr;
    CRadioGroup* mAngles = nullptr;
};

}  // namespace movrel
