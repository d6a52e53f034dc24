#pragma once

// The three pages of the Pregeo road of the export wizard: the statistical data, the notes and the
// file. Each shows the part of the export settings it edits and collects it back; captions are the
// wizard's (group 8502), translated with it.

#include "exchange/PregeoSettings.h"

#include <QWidget>

#include <array>
#include <utility>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace pelmora {

class TExportFileField;
class TzrPanel;

// What the road asks of each of its pages.
class TPregeoPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Fills the page's fields from the settings.
    virtual void Show(const TPregeoExportSettings& settings) = 0;
    // Writes the page's fields into the settings; the settings of the other pages stay.
    virtual void Collect(TPregeoExportSettings& settings) const = 0;
    // Fields that only some Pregeo versions write are disabled for the others.
    virtual void SetVersion(TPregeoVersion) {}
    // The number fields whose text is no number, each as its caption and the text typed.
    virtual QStringList UnreadableNumbers() const { return {}; }

signals:
    // A field that decides whether the page may be left has changed.
    void Changed();
};

class TPregeoStatisticsPage final : public TPregeoPage
{
    Q_OBJECT

public:
    explicit TPregeoStatisticsPage(QWidget* parent = nullptr);

    void Show(const TPregeoExportSettings& settings) override;
    void Collect(TPregeoExportSettings& settings) const override;
    QStringList UnreadableNumbers() const override;

private:
    QLineEdit* MakeTextEdit(const char* name, bool upperCase);
    QLineEdit* MakeNumberEdit(const char* name);
    QComboBox* MakeList(const char* name, const QStringList& items, bool editable);
    // The plain text fields and the settings they edit.
    std::array<std::pair<QLineEdit*, QString TPregeoExportSettings::*>, 6> TextFields() const;

    TzrPanel* pnlStatistics = nullptr;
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

class TPregeoNotesPage final : public TPregeoPage
{
    Q_OBJECT

public:
    explicit TPregeoNotesPage(QWidget* parent = nullptr);

    void Show(const TPregeoExportSettings& settings) override;
    void Collect(TPregeoExportSettings& settings) const override;
    // Record 9 and its update type exist only in some versions.
    void SetVersion(TPregeoVersion version) override;

private:
    QPlainTextEdit* mmNote = nullptr;
    TzrPanel* pnlRecord9 = nullptr;
    QComboBox* cbAggType = nullptr;
    QLineEdit* edtNote = nullptr;
};

class TPregeoFilePage final : public TPregeoPage
{
    Q_OBJECT

public:
    explicit TPregeoFilePage(QWidget* parent = nullptr);

    void Show(const TPregeoExportSettings& settings) override;
    void Collect(TPregeoExportSettings& settings) const override;
    // The measures with heights are offered only by the versions that write them.
    void SetVersion(TPregeoVersion version) override;
    void SetFileName(const QString& fileName);
    // A full name whose folder exists, with a file name and an extension; the page says why not.
    bool FileNameComplete() const;

private:
    TExportFileField* mFile = nullptr;
    QCheckBox* cbMisure3D = nullptr;
};

}  // namespace pelmora
