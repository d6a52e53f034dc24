#pragma once

// The page of the instrument-file road of the export wizard: the data format of the active recorder,
// the file to write with the format's extension, and the counter of the points written. Captions are
// the wizard's (group 8502), translated with it.

#include "model/RecorderRec.h"

#include <QWidget>

class QLineEdit;

namespace pelmora {

class TExportFileField;

class TExportInstrumentPage final : public QWidget
{
    Q_OBJECT

public:
    explicit TExportInstrumentPage(QWidget* parent = nullptr);

    // Shows the data format of `recorder`; the file dialog offers the extension of its file mask.
    void ShowFormat(const TRecorderRec& recorder);

    bool Complete() const;
    QString FileName() const;
    QWidget* FileField() const;

    void SetWrittenCount(int points);
    void CountOneWritten();

signals:
    void Changed();

private:
    QLineEdit* edtFormato = nullptr;
    TExportFileField* mFile = nullptr;
    QLineEdit* edtNCoord = nullptr;
};

}  // namespace pelmora
