#pragma once

// A page of the main window that shows a text file in an editable memo (fixed-pitch font), over a
// bottom bar with a command at the left (import or export) and Save at the right. The buttons run
// commands of the window (QActions) and follow their enabled state. Files are text in the code page
// of the message file; the memo saves its lines with CR LF, back to the file it shows. Without a
// file (at start, after New, after a file that could not be read) the memo is empty and read-only,
// so no text can ever be saved under another file's name.

#include <QString>
#include <QWidget>

class QAction;
class QPlainTextEdit;
class QPushButton;

namespace pelmora {

class TMemoPage final : public QWidget
{
    Q_OBJECT

public:
    // Files larger than this are not shown.
    static constexpr qint64 kMaxFileSize = 32 * 1024 * 1024;

    TMemoPage(const QString& memoName, QWidget* parent = nullptr);

    // Adds a button to the bottom bar, left or right, with its design caption; it runs the action.
    QPushButton* AddButton(const QString& objectName, const QString& caption, QAction* action, bool right);

    enum class TLoad { Shown, Unreadable, TooLarge };

    // Enables the memo and shows the file's lines. A file that cannot be read, or is larger than
    // kMaxFileSize, leaves the memo empty and read-only; `reason` then holds the system's reason.
    TLoad ShowFile(const QString& fileName, QString& reason);
    // The file shown; empty when there is none.
    const QString& ShownFile() const { return mShownFile; }
    // Writes the memo's lines back to the file shown; false (and the error's text) when it cannot,
    // or when no file is shown.
    bool SaveFile(QString& error) const;
    // Empties the memo and makes it read-only: no file is shown.
    void Clear();

    QPlainTextEdit* Memo() const { return mMemo; }

signals:
    // The user changed the text.
    void Edited();

private:
    QPlainTextEdit* mMemo = nullptr;
    QWidget* mBar = nullptr;
    QString mShownFile;
    bool mLoading = false;
};

}  // namespace pelmora
