#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace movrel {

class CMovrelDoc;

// The "Header" page of a user-defined format: the text that opens every file, over several lines.
// The page reads the stored text when it is first shown; a page never shown reads and writes
// nothing.
class CDialogUsrDfHeaderPg final : public QWidget
{
    Q_OBJECT

public:
    explicit CDialogUsrDfHeaderPg(CMovrelDoc& doc, QWidget* parent = nullptr);

    // Which format the page edits, 0 to 2 (anything else: the first).
    void SetFormat(int format);
    QString SectionName() const;

    bool IsInitialised() const { return mInitialised; }
    // Takes the text into the document's settings (not yet into the file); lines end with CR LF.
    void Apply();
    // The text as the user saw it last (lines ending with CR LF).
    const QString& HeaderText() const { return mHeaderText; }

    QPlainTextEdit* TextEdit() const { return mEdit; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CMovrelDoc& mDoc;
    QPlainTextEdit* mEdit;
    int mFormat = 0;
    bool mInitialised = false;
    QString mHeaderText;
};

}  // namespace movrel
