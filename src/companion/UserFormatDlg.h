#pragma once

#include <QDialog>

namespace movrel {

class CRadioGroup;

// "Select which user-defined format": the buttons "1", "2" and "3" for the formats 0, 1 and 2.
class CUserFormatDlg final : public QDialog
{
    Q_OBJECT

public:
    // Opens on the format given; a number outside 0 to 2 opens on the first.
    explicit CUserFormatDlg(int format, QWidget* parent = nullptr);

    // The chosen format, 0 to 2.
    int Format() const;

    CRadioGroup* FormatGroup() const { return mFormats; }

private:
    CRadioGroup* mFormats;
};

}  // namespace movrel
