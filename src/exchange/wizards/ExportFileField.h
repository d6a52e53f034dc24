#pragma once

// The file name of an export page: a line edit with a "..." button that opens the save dialog in the
// folder of the name, and below them, while the name is not complete, why (so the user knows why
// "Fine" waits). The name is complete when it is a full path with a file name and an extension whose
// folder exists. The dialog does not ask before an existing file is chosen: the writer asks once,
// however the name was given.

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace pelmora {

// Why `fileName` (trimmed) cannot be written as it stands; empty when it is complete.
QString ExportFileNameProblem(const QString& fileName);

class TExportFileField final : public QWidget
{
    Q_OBJECT

public:
    // `editName` and `buttonName` are the object names of the edit and its button.
    TExportFileField(const char* editName, const char* buttonName, QString extension, QString filter,
                     QWidget* parent = nullptr);

    // The extension and filter the save dialog offers from now on.
    void SetFilter(QString extension, QString filter);

    QString FileName() const;  // trimmed
    void SetFileName(const QString& fileName);
    bool Complete() const;

    // Where an export starts: the last folder used, else the user's documents (TCaddArea::StartFolderPath).
    static QString StartFolder();

signals:
    void Changed();

private:
    void ChooseFile();
    void ShowProblem();

    QLineEdit* mEdit = nullptr;
    QToolButton* mButton = nullptr;
    QLabel* mProblem = nullptr;
    QString mExtension;
    QString mFilter;
};

}  // namespace pelmora
