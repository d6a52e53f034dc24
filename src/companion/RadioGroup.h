#pragma once

#include <QGroupBox>

#include <span>
#include <vector>

class QRadioButton;

namespace movrel {

// A titled group of exclusive buttons, one above the other; the first is checked until another is.
class CRadioGroup final : public QGroupBox
{
    Q_OBJECT

public:
    CRadioGroup(const char* title, std::span<const char* const> labels, QWidget* parent = nullptr);

    // The checked button, counted from 0.
    int Checked() const;
    // Checks the button; an index outside the group checks the first.
    void Check(int index);

    int Count() const { return int(mButtons.size()); }
    QRadioButton* Button(int index) const { return mButtons[std::size_t(index)]; }

private:
    std::vector<QRadioButton*> mButtons;
};

}  // namespace movrel
