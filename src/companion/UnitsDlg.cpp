#include "companion/UnitsDlg.h"

#include "companion/MovrelTexts.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace movrel {
namespace {

constexpr const char* kMetricOrImperial[] = {texts::kUnitMeter, texts::kUnitFeet};
constexpr const char* kGts700Angles[] = {texts::kUnitDegree, texts::kUnitGoniometric};
constexpr const char* kGsiAngles[] = {texts::kUnitGoniometric, texts::kUnitDecimalDegree,
                                      texts::kUnitSexagesimalDegree, texts::kUnitMil};

// A group box of exclusive buttons, the first one checked.
QGroupBox* ButtonGroup(const char* title, std::span<const char* const> labels, std::vector<QRadioButton*>& buttons)
{
    auto* group = new QGroupBox(texts::Text(title));
    auto* column = new QVBoxLayout(group);
    for (const char* label : labels) {
        buttons.push_back(new QRadioButton(texts::Text(label)));
        column->addWidget(buttons.back());
    }
    if (!buttons.empty())
        buttons.front()->setChecked(true);
    return group;
}

int Checked(const std::vector<QRadioButton*>& buttons)
{
    const auto found = std::find_if(buttons.begin(), buttons.end(), [](QRadioButton* b) { return b->isChecked(); });
    return found == buttons.end() ? 0 : int(found - buttons.begin());
}

}  // namespace

const TUnitsLayout kGts700UnitsLayout{kMetricOrImperial, kGts700Angles};
const TUnitsLayout kGsiUnitsLayout{kMetricOrImperial, kGsiAngles};

CUnitsDlg::CUnitsDlg(const TUnitsLayout& layout, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(texts::Text(texts::kUnitsCaption));
    auto* groups = new QHBoxLayout;
    groups->addWidget(ButtonGroup(texts::kUnitsLength, layout.Lengths, mLengths));
    groups->addWidget(ButtonGroup(texts::kUnitsAngle, layout.Angles, mAngles));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(groups);
    column->addWidget(buttons);
}

int CUnitsDlg::Length() const { return Checked(mLengths); }
int CUnitsDlg::Angle() const { return Checked(mAngles); }

}  // namespace movrel
