#pragma once

// A page of the main window that shows a text file in an editable memo (fixed-pitch font), over a
// bottom bar with a command at the left (import or export) and Save at the right. The buttons run
// commands of the window (QActions) and follow their enabled state. Files are text in the code page
// of the message file; the memo saves its lines with CR LF.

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

    // Enables the memo and shows the file's lines; false (and the error's text) when it cannot be read.
    bool ShowFile(const QString& fileName, QString& error);
    // Writes the memo's lines to the file; false (and the error's text) when it cannot.
    bool SaveFile(const QString& fileName, QString& error) const;
    void Clear();

    QPlainTextEdit* Memo() const { return mMemo; }

signals:
    // The user changed the text.
    void Edited();

private:
    QPlainTextEdit* mMemo = nullptr;
    QWidget* mBar = nullptr;
    bool mLoading = false;
};

}  // namespace pelmora
