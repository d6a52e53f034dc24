#pragma once

#include "companion/P2pUnits.h"

#include <QDialog>

namespace movrel {

class CRadioGroup;

// "Select the used units" of the Pythagoras writer: length, angle and angle direction, each group
// starting on its first button whenever the dialog opens.
class CP2pUnitsDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CP2pUnitsDlg(QWidget* parent = nullptr);

    // The chosen buttons, as the p2p header states them.
    TP2pUnits Units() const;

    CRadioGroup* LengthGroup() const { return mLength; }
    CRadioGroup* AngleGroup() const { return mAngle; }
    CRadioGroup* DirectionGroup() const { return mDirection; }

private:
    CRadioGroup* mLength;
    CRadioGroup* mAngle;
    CRadioGroup* mDirection;
};

}  // namespace movrel
