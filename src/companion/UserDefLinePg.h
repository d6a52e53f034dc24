#pragma once

#include "companion/MovrelSettings.h"

#include <QWidget>

class QLineEdit;
class QTreeWidget;

namespace movrel {

class CFullRowListCtrl;
class CMovrelDoc;

// Which line of a user-defined format a page edits.
enum class TUserLine { Station, Point };

// A "Station" or "Point" page of a user-defined format: one row per field with its display name,
// pre string, position and formatting; the end string; and an example of the line. The page reads
// the stored definition when it is first shown and from then on marks itself modified on every
// change; a page never shown reads and writes nothing.
class CUserDefLinePg : public QWidget
{
    Q_OBJECT

public:
    CUserDefLinePg(CMovrelDoc& doc, TUserLine line, QWidget* parent = nullptr);

    // Which format the page edits, 0 to 2 (anything else: the first).
    void SetFormat(int format);
    QString SectionName() const;

    bool IsInitialised() const { return mInitialised; }
    bool IsModified() const { return mModified; }
    // Whether the positions are exactly 1 to k; warns when not.
    bool CheckNumbering() const;
    // Takes the rows and the end string into the document's settings (not yet into the file) and
    // shows the example; refuses, with the warning, positions that are not exactly 1 to k.
    bool Apply();

    CFullRowListCtrl* FieldList() const { return mFields; }
    QTreeWidget* ExampleList() const { return mExample; }
    QLineEdit* EndStringEdit() const { return mEndString; }

signals:
    void Modified();

public slots:
    // Edits the first selected row in the "Point Format" dialog.
    void EditRow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Initialise();
    void MarkModified();
    TLineDefinition& StoredLine() const;
    // The definition as the rows and the end string show it now.
    TLineDefinition ShownLine() const;

    CMovrelDoc& mDoc;
    TUserLine mLine;
    CFullRowListCtrl* mFields;
    QTreeWidget* mExample;
    QLineEdit* mEndString;
    int mFormat = 0;
    bool mInitialised = false;
    bool mModified = false;
};

// The two pages by the names the property sheet knows them by.
class CDialogUsrDfStationPg final : public CUserDefLinePg
{
public:
    explicit CDialogUsrDfStationPg(CMovrelDoc& doc, QWidget* parent = nullptr)
        : CUserDefLinePg(doc, TUserLine::Station, parent)
    {
    }
};

class CDialogUsrDfPointPg final : public CUserDefLinePg
{
public:
    explicit CDialogUsrDfPointPg(CMovrelDoc& doc, QWidget* parent = nullptr)
        : CUserDefLinePg(doc, TUserLine::Point, parent)
    {
    }
};

}  // namespace movrel
