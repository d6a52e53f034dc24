/*
 * A group box that builds one radio button per label key, in the labels' order. Checked and Check
 * map between a button's index and which button is checked.
 */
#include "companion/RadioGroup.h"

#include "companion/MovrelTexts.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace movrel {

CRadioGroup::CRadioGroup(const char* title, std::span<const char* const> labels, QWidget* parent)
    : QGroupBox(texts::Text(title), parent)
{
    auto* column = new QVBoxLayout(this);
    for (const char* label : labels) {
        mButtons.push_back(new QRadioButton(texts::Text(label)));
        // Added to the group's layout, each button takes the group as parent, so the buttons are
        // mutually exclusive.
        column->addWidget(mButtons.back());
    }
    Check(0);
}

int CRadioGroup::Checked() const
{
    const auto found = std::find_if(mButtons.begin(), mButtons.end(), [](QRadioButton* b) { return b->isChecked(); });
    // When no button is checked, this returns 0.
    return found == mButtons.end() ? 0 : int(found - mButtons.begin());
}

void CRadioGroup::Check(int index)
{
    if (mButtons.empty())
        return;
    // An index outside the group, such as 5 in a group of 3, checks button 0.
    mButtons[index >= 0 && index < Count() ? std::size_t(index) : 0]->setChecked(true);
}

}  // namespace movrel
