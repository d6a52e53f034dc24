#pragma once

// The page of the DXF road of the export wizard: the file, the texts written beside each point, the
// 3D choice and the text height. Captions are the wizard's (group 8502), translated with it.

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pelmora {

class TExportFileField;

class TExportDxfPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kDefaultTextHeight = 1.0;

    explicit TExportDxfPage(QWidget* parent = nullptr);

    bool Complete() const;
    QString FileName() const;
    int Flags() const;  // TDxfPointFlags of the checked boxes
    double TextHeight() const;
    // The text height's caption and text when the text is no number; empty when it can be read.
    QString UnreadableTextHeight() const;
    QWidget* FileField() const;
    QWidget* TextHeightField() const;

signals:
    void Changed();

private:
    void CorrectTextHeight();

    TExportFileField* mFile = nullptr;
    QCheckBox* cbPntName = nullptr;
    QCheckBox* cbPntCode = nullptr;
    QCheckBox* cbPntElev = nullptr;
    QCheckBox* cb3D = nullptr;
    QLabel* lblAText = nullptr;
    QLineEdit* edtAText = nullptr;
};

}  // namespace pelmora
