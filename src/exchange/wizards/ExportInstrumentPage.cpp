/*
 * Builds the export wizard's instrument-file page: a read-only format name, a TExportFileField for
 * the file to write, and a read-only counter of the points written. ShowFormat looks the
 * recorder's format up in the data-format table and gives the file field that format's extension
 * and dialog filter. Complete, FileName, FileField and the Changed signal pass the file field's
 * state on to the road. The written count is kept only as the counter edit's text.
 */
#include "exchange/wizards/ExportInstrumentPage.h"

#include "exchange/wizards/ExportFileField.h"
#include "exchange/wizards/FileDialogFilter.h"
#include "model/AppContext.h"
#include "model/MessageTables.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace pelmora {
namespace {

// Makes a named edit the user cannot type into; the page shows the format name and the written
// count in such edits.
QLineEdit* ReadOnlyEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

TExportInstrumentPage::TExportInstrumentPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabFileStrumento"));
    edtFormato = ReadOnlyEdit("edtFormato", this);
    mFile = new TExportFileField("edtFileNameFileStrum", "btnFileNameFileStrum", QString(), QString(), this);
    // The field starts on the folder StartFolder gives, so its save dialog opens there; the user
    // still has to supply the file name.
    mFile->SetFileName(TExportFileField::StartFolder());
    edtNCoord = ReadOnlyEdit("edtNCoord", this);
    edtNCoord->setText(QStringLiteral("0"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("#0050-Formato dati:"), this), 0, 0);
    grid->addWidget(edtFormato, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("#0051-File:"), this), 1, 0);
    grid->addWidget(mFile, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("#0052-Coordinate scritte:"), this), 2, 0);
    grid->addWidget(edtNCoord, 2, 1, Qt::AlignLeft);
    grid->setRowStretch(3, 1);

    connect(mFile, &TExportFileField::Changed, this, &TExportInstrumentPage::Changed);
}

void TExportInstrumentPage::ShowFormat(const TRecorderRec& recorder)
{
    edtFormato->setText(FromCodePage(recorder.FormatName.View()));
    const std::vector<std::string> formats =
        App().OvxFiles ? App().OvxFiles->ReadGroup(kGroupDataFormats) : std::vector<std::string>();
    const std::string* line = FindTableLine(formats, recorder.FormatId);
    const std::optional<TDataFormatLine> format = line ? ParseDataFormatLine(*line) : std::nullopt;
    // With no table line, a line that does not parse, or a format type of zero or less, the file
    // field keeps whatever extension and filter it already had, which is empty until a format has
    // been shown.
    if (!format || format->FormatType <= 0)
        return;
    const QString mask = FromCodePage(format->FileMask).trimmed();
    // E.g. a format shown as "GSI" with the mask "*.gsi" gives the filter "GSI (*.gsi)" followed
    // by the all-files entry, and the extension the format line names.
    mFile->SetFilter(FromCodePage(format->DefaultExtension()),
                     WithAllFiles(QStringLiteral("%1 (%2)").arg(edtFormato->text(), mask)));
}

bool TExportInstrumentPage::Complete() const
{
    return mFile->Complete();
}

QString TExportInstrumentPage::FileName() const
{
    return mFile->FileName();
}

QWidget* TExportInstrumentPage::FileField() const
{
    return mFile;
}

void TExportInstrumentPage::SetWrittenCount(int points)
{
    edtNCoord->setText(QString::number(points));
}

void TExportInstrumentPage::CountOneWritten()
{
    // The count is stored nowhere but in the edit's text, so it is read back and raised by one; a
    // text that is not a number reads as 0 and becomes 1.
    SetWrittenCount(edtNCoord->text().toInt() + 1);
}

}  // namespace pelmora
