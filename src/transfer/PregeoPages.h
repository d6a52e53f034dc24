#pragma once

// The three pages of the Pregeo road of the export wizard: the statistical data, the notes and the
// file. Each shows the part of the export settings it edits and collects it back; captions are the
// wizard's (group 8502), translated with it.

#include "transfer/PregeoSettings.h"

#include <QWidget>

#include <array>
#include <utility>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace pelmora {

class TPregeoStatisticsPage final : public QWidget
{
    Q_OBJECT

public:
    explicit TPregeoStatisticsPage(QWidget* parent = nullptr);

    void Show(const TPregeoExportSettings& settings);
    void Collect(TPregeoExportSettings& settings) const;

signals:
    void Changed();

private:
    QLineEdit* MakeTextEdit(const char* name, bool upperCase);
    QLineEdit* MakeNumberEdit(const char* name);
    QComboBox* MakeList(const char* name, const QStringList& items, bool editable);
    // The plain text fields and the settings they edit.
    std::array<std::pair<QLineEdit*, QString TPregeoExportSettings::*>, 6> TextFields() const;

    QGroupBox* pnlStatistics = nullptr;
    QDateEdit* edtDataPres = nullptr;
    QLineEdit* edtCodComune = nullptr;
    QLineEdit* edtProtPres = nullptr;
    QLineEdit* edtFoglio = nullptr;
    QLineEdit* edtMappale = nullptr;
    QLineEdit* edtTecnico = nullptr;
    QComboBox* cbQualifica = nullptr;
    QLineEdit* edtProvincia = nullptr;
    QLineEdit* edtEstMEdia = nullptr;
    QComboBox* cbPreciAng = nullptr;
    QLineEdit* edtQtaMEdia = nullptr;
    QComboBox* cbPreciLin = nullptr;
    QComboBox* cbPregeo = nullptr;
    QCheckBox* cbLocalSist = nullptr;
};

class TPregeoNotesPage final : public QWidget
{
    Q_OBJECT

public:
    explicit TPregeoNotesPage(QWidget* parent = nullptr);

    void Show(const TPregeoExportSettings& settings);
    void Collect(TPregeoExportSettings& settings) const;
    // Record 9 and its update type exist only in some versions: the fields of the others are disabled.
    void SetVersion(TPregeoVersion version);

private:
    QPlainTextEdit* mmNote = nullptr;
    QGroupBox* pnlRecord9 = nullptr;
    QComboBox* cbAggType = nullptr;
    QLineEdit* edtNote = nullptr;
};

class TPregeoFilePage final : public QWidget
{
    Q_OBJECT

public:
    explicit TPregeoFilePage(QWidget* parent = nullptr);

    void Show(const TPregeoExportSettings& settings);
    void Collect(TPregeoExportSettings& settings) const;
    // The measures with heights are offered only by the versions that write them.
    void SetVersion(TPregeoVersion version);
    void SetFileName(const QString& fileName);
    // A full name whose folder exists, with a file name and an extension.
    bool FileNameComplete() const;

signals:
    void Changed();

private:
    void btnFileNamePregeoClick();

    QLineEdit* edtFileNamePregeo = nullptr;
    QToolButton* btnFileNamePregeo = nullptr;
    QCheckBox* cbMisure3D = nullptr;
};

}  // namespace pelmora
