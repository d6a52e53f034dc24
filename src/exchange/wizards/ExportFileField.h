#pragma once

// The file name of an ASCII or DXF export page: a line edit with a "..." button that opens the save
// dialog in the folder of the name. The name is complete when it is a full path with a file name and
// an extension whose folder exists.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace pelmora {

class TExportFileField final : public QWidget
{
    Q_OBJECT

public:
    // `editName` and `buttonName` are the object names of the edit and its button. With
    // `dialogAsks` the save dialog asks before an existing file is chosen (the writer then does not).
    TExportFileField(const char* editName, const char* buttonName, QString extension, QString filter,
                     bool dialogAsks, QWidget* parent = nullptr);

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

    QLineEdit* mEdit = nullptr;
    QToolButton* mButton = nullptr;
    QString mExtension;
    QString mFilter;
    bool mDialogAsks = false;
};

}  // namespace pelmora
