#pragma once

#include <QDialog>

namespace movrel {

class CFullRowListCtrl;
class CMovrelDoc;

// "Field Names": the name each of the 38 fields is shown under in the definition pages of the
// user-defined formats. Editing a row stores the new name in the settings file at once, so OK and
// Cancel both just close the dialog.
class CFieldNamesDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CFieldNamesDlg(CMovrelDoc& doc, QWidget* parent = nullptr);

    CFullRowListCtrl* List() const { return mList; }

public slots:
    // Edits the first selected row in the "New Field Name" dialog.
    void EditRow();

private:
    CMovrelDoc& mDoc;
    CFullRowListCtrl* mList;
};

}  // namespace movrel
