#pragma once

// The two pages of the ASCII road of the export wizard: the file and the fields of a line (in their
// order), then how the fields are separated (a delimiter or columns of fixed width). Captions are the
// wizard's (group 8502), translated with it.

#include "exchange/AsciiExport.h"

#include <QWidget>

#include <vector>

namespace pelmora {

class TAsciiFieldChooser;
class TAsciiSeparatorEditor;
class TExportFileField;

class TExportAsciiFieldsPage final : public QWidget
{
    Q_OBJECT

public:
    explicit TExportAsciiFieldsPage(TAsciiExportSource source, QWidget* parent = nullptr);

    // Fresh choices: every field of the source offered, none chosen.
    void Reset(const QString& fileName);
    bool Complete() const;
    QString FileName() const;
    std::vector<int> Fields() const;

signals:
    void Changed();

private:
    QString FieldCaption(int field) const;

    TAsciiExportSource mSource;
    TExportFileField* mFile = nullptr;
    TAsciiFieldChooser* mFields = nullptr;
};

class TExportAsciiSeparatorPage final : public QWidget
{
    Q_OBJECT

public:
    explicit TExportAsciiSeparatorPage(QWidget* parent = nullptr);

    // Delimited by tabulators, no other character.
    void Reset();
    // Entered with `columns` chosen fields: every column 5 characters wide.
    void SetColumnCount(int columns);
    bool Complete() const;
    // The separation; the fields are the fields page's.
    TAsciiLayout Layout() const;

signals:
    void Changed();

private:
    TAsciiSeparatorEditor* mSeparator = nullptr;
};

}  // namespace pelmora
