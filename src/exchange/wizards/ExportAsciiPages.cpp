/*
 * Wraps the shared ASCII editors into the two export pages. The fields page pairs a file field
 * with a field chooser and gives each field index a caption based on the source. The separator
 * page only forwards calls to its editor. Both pages pass Changed upward so the road can check
 * Next again.
 */
#include "exchange/wizards/ExportAsciiPages.h"

#include "exchange/ExportFileTexts.h"
#include "exchange/wizards/AsciiLayoutEditors.h"
#include "exchange/wizards/ExportFileField.h"
#include "model/AppContext.h"
#include "model/ProgPref.h"
#include "platform/CodePage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelmora {
namespace {

// The captions are in "#NNNN-text" form and are translated together with the wizard.
constexpr TAsciiFieldChooserCaptions kFieldCaptions{"#0025-Campi disponibili", "#0026-Campi nel file, in ordine"};

constexpr TAsciiSeparatorCaptions kSeparatorCaptions{
    "#0027-Campi separati da un delimitatore",
    "#0033-Delimitatore",
    {"#0028-Tabulatore", "#0029-Spazio", "#0030-Punto e virgola", "#0032-Virgola", "#0031-Altro:"},
    "#0034-Campi in colonne di larghezza fissa",
    "#0035-Larghezza dei campi",
    "#0036-Colonna:",
    "#0037-Larghezza:",
};

// Joins the coordinate caption and the axis letter, read as one code-page character. For example,
// 'E' gives the caption followed by " E".
QString AxisCaption(char letter)
{
    return ExportFileText(kTextPointCoordinate) + QLatin1Char(' ') + FromCodePage({&letter, 1});
}

}  // namespace

TExportAsciiFieldsPage::TExportAsciiFieldsPage(TAsciiExportSource source, QWidget* parent)
    : QWidget(parent), mSource(source)
{
    setObjectName(QStringLiteral("tabSetField"));
    mFile = new TExportFileField("edtFileNameASCII", "btnFileNameASCII", ExportFileText(kTextAsciiExtension),
                                 ExportFileText(kTextAsciiFilter), this);
    mFields = new TAsciiFieldChooser(kFieldCaptions, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("#0024-File ASCII:"), this));
    layout->addWidget(mFile);
    layout->addWidget(mFields, 1);

    connect(mFile, &TExportFileField::Changed, this, &TExportAsciiFieldsPage::Changed);
    connect(mFields, &TAsciiFieldChooser::Changed, this, &TExportAsciiFieldsPage::Changed);
}

// Field-book captions are consecutive texts, so field n uses kTextFirstFieldBookField + n. For
// coordinates, the axis letters come from the preferences, or 'E' and 'N' when there are none. An
// unknown index gets an empty caption.
QString TExportAsciiFieldsPage::FieldCaption(int field) const
{
    if (mSource == TAsciiExportSource::FieldBook)
        return ExportFileText(kTextFirstFieldBookField + field);
    const TProgPref* pref = App().ProgPref;
    switch (field) {
    case kAsciiPointName: return ExportFileText(kTextPointName);
    case kAsciiCode: return ExportFileText(kTextPointCode);
    case kAsciiEasting: return AxisCaption(pref ? pref->SymbAsc : 'E');
    case kAsciiNorthing: return AxisCaption(pref ? pref->SymbOrd : 'N');
    case kAsciiHeight: return ExportFileText(kTextPointHeight);
    case kAsciiDescription: return ExportFileText(kTextPointDescription);
    default: return {};
    }
}

void TExportAsciiFieldsPage::Reset(const QString& fileName)
{
    mFile->SetFileName(fileName);
    // The lambda captures this. The chooser is a child of this page, so it never outlives the page
    // it calls back into.
    mFields->Reset(AsciiExportFieldCount(mSource), [this](int field) { return FieldCaption(field); });
}

// Needs a file name with no problem and at least one chosen field.
bool TExportAsciiFieldsPage::Complete() const
{
    return mFile->Complete() && !mFields->Fields().empty();
}

QString TExportAsciiFieldsPage::FileName() const
{
    return mFile->FileName();
}

std::vector<int> TExportAsciiFieldsPage::Fields() const
{
    return mFields->Fields();
}

TExportAsciiSeparatorPage::TExportAsciiSeparatorPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabSetDelim"));
    mSeparator = new TAsciiSeparatorEditor(kSeparatorCaptions, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mSeparator);
    layout->addStretch(1);
    connect(mSeparator, &TAsciiSeparatorEditor::Changed, this, &TExportAsciiSeparatorPage::Changed);
}

void TExportAsciiSeparatorPage::Reset()
{
    mSeparator->Reset();
}

void TExportAsciiSeparatorPage::SetColumnCount(int columns)
{
    mSeparator->SetColumnCount(columns);
}

bool TExportAsciiSeparatorPage::Complete() const
{
    return mSeparator->Complete();
}

TAsciiLayout TExportAsciiSeparatorPage::Layout() const
{
    return mSeparator->Layout();
}

}  // namespace pelmora
