/*
 * Builds a units dialog from a TUnitsLayout: two radio groups side by side above OK and Cancel,
 * with Length and Angle reading the checked index of each group.
 */
#include "companion/UnitsDlg.h"

#include "companion/MovrelTexts.h"
#include "companion/RadioGroup.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace movrel {
namespace {

// The array order is the index that Length and Angle return: in the GSI layout mil is 3, and in
// the GTS-700 layout degree is 0 and gon is 1.
constexpr const char* kMetricOrImperial[] = {texts::kUnitMeter, texts::kUnitFeet};
constexpr const char* kGts700Angles[] = {texts::kUnitDegree, texts::kUnitGoniometric};
constexpr const char* kGsiAngles[] = {texts::kUnitGoniometric, texts::kUnitDecimalDegree,
                                      texts::kUnitSexagesimalDegree, texts::kUnitMil};

}  // namespace

// The spans point at the namespace-scope arrays above, so they stay valid for the whole run; both
// layouts share the length list.
const TUnitsLayout kGts700UnitsLayout{kMetricOrImperial, kGts700Angles};
const TUnitsLayout kGsiUnitsLayout{kMetricOrImperial, kGsiAngles};

CUnitsDlg::CUnitsDlg(const TUnitsLayout& layout, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(texts::Text(texts::kUnitsCaption));
    auto* groups = new QHBoxLayout;
    mLengths = new CRadioGroup(texts::kUnitsLength, layout.Lengths);
    mAngles = new CRadioGroup(texts::kUnitsAngle, layout.Angles);
    groups->addWidget(mLengths);
    groups->addWidget(mAngles);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(groups);
    column->addWidget(buttons);
}

int CUnitsDlg::Length() const { return mLengths->Checked(); }
int CUnitsDlg::Angle() const { return mAngles->Checked(); }
QRadioButton* CUnitsDlg::LengthButton(int index) const { return mLengths->Button(index); }
QRadioButton* CUnitsDlg::AngleButton(int index) const { return mAngles->Button(index); }

}  // namespace movrel
