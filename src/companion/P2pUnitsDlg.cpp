/*
 * Builds the p2p units dialog as three radio groups side by side above OK and Cancel, and reads
 * the checked position of each group back as a TP2pUnits. Units passes those positions on
 * unchanged as indices into the header word tables. The label arrays here must therefore keep the
 * same order as those tables: adding, removing or reordering a label on one side alone would write
 * the wrong unit word.
 */
#include "companion/P2pUnitsDlg.h"

#include "companion/MovrelTexts.h"
#include "companion/RadioGroup.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace movrel {
namespace {

// In the order of the values the header words stand for (P2pUnits.h).
constexpr const char* kLengths[] = {texts::kUnitMeter, texts::kUnitIntFeet, texts::kUnitUsFeet};
// Example: checking the fourth angle button, "Rad", gives Angle 3, which the header writes as
// "RAD".
constexpr const char* kAngles[] = {texts::kUnitGoniometric, texts::kUnitDms, texts::kUnitDecimalDegrees,
                                   texts::kUnitRad, texts::kUnitMilShort};
constexpr const char* kDirections[] = {texts::kUnitClockwise, texts::kUnitCounterClockwise};

}  // namespace

CP2pUnitsDlg::CP2pUnitsDlg(QWidget* parent)
    : QDialog(parent),
      mLength(new CRadioGroup(texts::kUnitsLength, kLengths)),
      mAngle(new CRadioGroup(texts::kUnitsAngle, kAngles)),
      mDirection(new CRadioGroup(texts::kUnitsDirection, kDirections))
{
    setWindowTitle(texts::Text(texts::kUnitsCaption));
    auto* groups = new QHBoxLayout;
    // AlignTop lines up groups of different heights along their top edges.
    for (CRadioGroup* group : {mLength, mAngle, mDirection})
        groups->addWidget(group, 0, Qt::AlignTop);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(groups);
    column->addWidget(buttons);
}

TP2pUnits CP2pUnitsDlg::Units() const
{
    // The aggregate initialisation fills Length, Angle and Direction in declaration order,
    // matching the three groups.
    return {mLength->Checked(), mAngle->Checked(), mDirection->Checked()};
}

}  // namespace movrel
