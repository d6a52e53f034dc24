/*
 * Builds the three pages of the Pregeo export wizard: statistical data, notes and the file to
 * create. Each page fills its controls from a TPregeoExportSettings with Show and writes them back
 * with Collect, so the settings pass through the controls and back unchanged except for the user's
 * edits. Edits raise TPregeoPage's Changed signal. SetVersion on the notes and file pages enables
 * or shows only the controls that the chosen version's table entry allows. UnreadableNumbers lets
 * a caller refuse to leave the statistics page while a mean field holds text that is no number.
 */
#include "exchange/wizards/PregeoPages.h"

#include "exchange/wizards/ExportFileField.h"
#include "model/ZrPanel.h"
#include "platform/DecimalEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pelmora {
namespace {

// Decimals shown and accepted in both mean fields, east and height.
constexpr int kMeanDecimals = 3;
const QString kDateDisplay = QStringLiteral("dd/MM/yyyy");
const QString kPregeoExtension = QStringLiteral("DAT");
const QString kPregeoFilter = QStringLiteral("Pregeo DAT (*.DAT)");

// Turns a fixed array of Latin-1 C strings into list items in array order. N is deduced from the
// array, so callers never pass a size.
template <std::size_t N>
QStringList ListOf(const char* const (&items)[N])
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromLatin1(item);
    return list;
}

// textEdited fires only for the user's typing, not for setText, so replacing the text here does
// not re-enter the handler. The early return leaves the cursor alone when the text is already
// upper case. Otherwise the position is restored, because setText puts the cursor at the end.
void ForceUpperCase(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int position = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(position);
    });
}

// What the user typed; an empty text counts as 0 (one that is no number is refused before the page
// is left).
double NumberOf(const QLineEdit* edit)
{
    return DecimalEditValue(edit).value_or(0.0);
}

// Selects an item only on an exact text match. With no match, an editable combo shows the stored
// text as it is (for example a qualification missing from the list), and a fixed list keeps its
// current item.
void SelectText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (combo->isEditable())
        combo->setEditText(text);
}

// The buddy link is more than focus handling: UnreadableNumbers finds a field's caption by looking
// for the label whose buddy is that field.
QLabel* Caption(const char* text, QWidget* buddy)
{
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// --- Statistical data ----------------------------------------------------------------------------

TPregeoStatisticsPage::TPregeoStatisticsPage(QWidget* parent) : TPregeoPage(parent)
{
    setObjectName(QStringLiteral("tabPregeoStatistics"));
    pnlStatistics = new TzrPanel(QStringLiteral("Dati Statistici"), this);
    pnlStatistics->setObjectName(QStringLiteral("pnlStatistics"));

    // Starts at today's date; Show replaces it only with a valid stored date.
    edtDataPres = new QDateEdit(QDate::currentDate(), pnlStatistics);
    edtDataPres->setObjectName(QStringLiteral("edtDataPres"));
    edtDataPres->setDisplayFormat(kDateDisplay);
    edtDataPres->setCalendarPopup(true);
    connect(edtDataPres, &QDateEdit::dateChanged, this, &TPregeoPage::Changed);
    edtCodComune = MakeTextEdit("edtCodComune", true);
    edtProtPres = MakeTextEdit("edtProtPres", false);
    edtFoglio = MakeTextEdit("edtFoglio", true);
    // When the user leaves the sheet field, its text is replaced with NormalizeSheet's result.
    connect(edtFoglio, &QLineEdit::editingFinished, this, [this] { edtFoglio->setText(NormalizeSheet(edtFoglio->text())); });
    edtMappale = MakeTextEdit("edtMappale", true);
    edtTecnico = MakeTextEdit("edtTecnico", true);
    cbQualifica = MakeList("cbQualifica", ListOf(kPregeoQualifications), true);
    // The qualification list is editable, so its line edit gets the same typed-text upper-casing
    // as the upper-case text fields.
    ForceUpperCase(cbQualifica->lineEdit());
    edtProvincia = MakeTextEdit("edtProvincia", true);
    edtEstMEdia = MakeNumberEdit("edtEstMEdia");
    cbPreciAng = MakeList("cbPreciAng", ListOf(kPregeoAngularPrecisions), false);
    edtQtaMEdia = MakeNumberEdit("edtQtaMEdia");
    cbPreciLin = MakeList("cbPreciLin", ListOf(kPregeoLinearPrecisions), false);

    auto* grid = new QGridLayout(pnlStatistics);
    // Both arrays are indexed by the same row and the loop counts rows from `left`, so `right`
    // must have at least as many entries. Captions go in columns 0 and 2, fields in 1 and 3.
    const std::pair<const char*, QWidget*> left[] = {
        {"#0006-Data di presentazione:", edtDataPres}, {"#0007-Codice del comune:", edtCodComune},
        {"#0008-Protocollo di presentazione:", edtProtPres}, {"#0009-Foglio:", edtFoglio},
        {"#0010-Mappale:", edtMappale}, {"#0011-Tecnico:", edtTecnico}};
    const std::pair<const char*, QWidget*> right[] = {
        {"#0012-Qualifica:", cbQualifica}, {"#0013-Provincia:", edtProvincia},
        {"#0014-Est. media:", edtEstMEdia}, {"#0015-Precis.angolare(cc):", cbPreciAng},
        {"#0016-Quota media (m):", edtQtaMEdia}, {"#0017-Precis.lineare (mm):", cbPreciLin}};
    for (int row = 0; row < static_cast<int>(std::size(left)); ++row) {
        grid->addWidget(Caption(left[row].first, left[row].second), row, 0);
        grid->addWidget(left[row].second, row, 1);
        grid->addWidget(Caption(right[row].first, right[row].second), row, 2);
        grid->addWidget(right[row].second, row, 3);
    }
    grid->setColumnMinimumWidth(1, 120);
    grid->setColumnMinimumWidth(3, 150);
    grid->setHorizontalSpacing(10);

    // Items follow the order of kPregeoVersions, so Collect can map the combo index straight back
    // to a version.
    QStringList versions;
    for (const TPregeoVersionInfo& info : kPregeoVersions)
        versions << QString::fromLatin1(info.Caption);
    cbPregeo = MakeList("cbPregeo", versions, false);
    cbLocalSist = new QCheckBox(QStringLiteral("#0005-Elab. in sistema locale "), this);
    cbLocalSist->setObjectName(QStringLiteral("cbLocalSist"));
    auto* below = new QHBoxLayout;
    below->addWidget(cbPregeo);
    below->addSpacing(16);
    below->addWidget(cbLocalSist);
    below->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlStatistics);
    layout->addLayout(below);
    layout->addStretch();
}

// Every text change, typed or set by Show, emits Changed.
QLineEdit* TPregeoStatisticsPage::MakeTextEdit(const char* name, bool upperCase)
{
    auto* edit = new QLineEdit(pnlStatistics);
    edit->setObjectName(QLatin1String(name));
    if (upperCase)
        ForceUpperCase(edit);
    connect(edit, &QLineEdit::textChanged, this, &TPregeoPage::Changed);
    return edit;
}

QLineEdit* TPregeoStatisticsPage::MakeNumberEdit(const char* name)
{
    auto* edit = new QLineEdit(pnlStatistics);
    edit->setObjectName(QLatin1String(name));
    MakeDecimalEdit(edit, kMeanDecimals);
    return edit;
}

// With NoInsert, typed text never becomes a list item. Only editable lists report edits as
// Changed; fixed lists connect no signal here.
QComboBox* TPregeoStatisticsPage::MakeList(const char* name, const QStringList& items, bool editable)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    combo->setEditable(editable);
    if (editable) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        connect(combo, &QComboBox::editTextChanged, this, &TPregeoPage::Changed);
    }
    return combo;
}

// Pairs each plain text field with the settings member it holds. Show and Collect walk the same
// six pairs in opposite directions, so adding a field here covers both.
std::array<std::pair<QLineEdit*, QString TPregeoExportSettings::*>, 6> TPregeoStatisticsPage::TextFields() const
{
    using S = TPregeoExportSettings;
    return {{{edtCodComune, &S::MunicipalityCode}, {edtProtPres, &S::Protocol}, {edtFoglio, &S::Sheet},
             {edtMappale, &S::Parcel}, {edtTecnico, &S::Technician}, {edtProvincia, &S::Province}}};
}

void TPregeoStatisticsPage::Show(const TPregeoExportSettings& settings)
{
    // An invalid stored date keeps whatever date the control already shows, today's date on a new
    // page.
    if (settings.PresentationDate.isValid())
        edtDataPres->setDate(settings.PresentationDate);
    for (const auto& [edit, value] : TextFields())
        edit->setText(settings.*value);
    SelectText(cbQualifica, settings.Qualification);
    ShowDecimal(edtEstMEdia, settings.MeanEast, kMeanDecimals);
    ShowDecimal(edtQtaMEdia, settings.MeanHeight, kMeanDecimals);
    SelectText(cbPreciAng, settings.AngularPrecision);
    SelectText(cbPreciLin, settings.LinearPrecision);
    // The version is shown by its caption, which SelectText then matches by text among the
    // cbPregeo items.
    SelectText(cbPregeo, QString::fromLatin1(PregeoVersionInfo(settings.Version).Caption));
    cbLocalSist->setChecked(settings.LocalSystem);
}

void TPregeoStatisticsPage::Collect(TPregeoExportSettings& settings) const
{
    settings.PresentationDate = edtDataPres->date();
    for (const auto& [edit, value] : TextFields())
        settings.*value = edit->text();
    settings.Qualification = cbQualifica->currentText();
    settings.MeanEast = NumberOf(edtEstMEdia);
    settings.MeanHeight = NumberOf(edtQtaMEdia);
    settings.AngularPrecision = cbPreciAng->currentText();
    settings.LinearPrecision = cbPreciLin->currentText();
    // currentIndex is -1 when nothing is selected; clamping to 0 picks the first version instead
    // of indexing before the table.
    settings.Version = kPregeoVersions[std::max(0, cbPregeo->currentIndex())].Version;
    settings.LocalSystem = cbLocalSist->isChecked();
}

// Returns "caption \"text\"" for each mean field whose trimmed text is not empty yet cannot be
// read, for example `#0014-Est. media: "12x"`. Empty fields are not listed because NumberOf counts
// them as 0.
QStringList TPregeoStatisticsPage::UnreadableNumbers() const
{
    QStringList unreadable;
    for (const QLineEdit* edit : {edtEstMEdia, edtQtaMEdia}) {
        const QString text = edit->text().trimmed();
        if (text.isEmpty() || DecimalEditValue(edit))
            continue;
        // A caption is found through its buddy link, so a field with no buddy label adds nothing
        // to the list even when its text cannot be read.
        for (const QLabel* label : findChildren<QLabel*>())
            if (label->buddy() == edit)
                unreadable << QStringLiteral("%1 \"%2\"").arg(label->text(), text);
    }
    return unreadable;
}

// --- Notes ---------------------------------------------------------------------------------------

TPregeoNotesPage::TPregeoNotesPage(QWidget* parent) : TPregeoPage(parent)
{
    setObjectName(QStringLiteral("tabPregeoNotes"));
    auto* notes = new TzrPanel(QStringLiteral("#0018-Note (riga 6)"), this);
    notes->setObjectName(QStringLiteral("pnlRecord6"));
    mmNote = new QPlainTextEdit(notes);
    mmNote->setObjectName(QStringLiteral("mmNote"));
    mmNote->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->addWidget(mmNote);

    pnlRecord9 = new TzrPanel(QStringLiteral("#0021-Note (riga 9)"), this);
    pnlRecord9->setObjectName(QStringLiteral("pnlRecord9"));
    cbAggType = new QComboBox(pnlRecord9);
    cbAggType->setObjectName(QStringLiteral("cbAggType"));
    for (const TPregeoUpdateType& type : kPregeoUpdateTypes)
        cbAggType->addItem(QString::fromLatin1(type.Caption));
    edtNote = new QLineEdit(pnlRecord9);
    edtNote->setObjectName(QStringLiteral("edtNote"));
    auto* record9 = new QFormLayout(pnlRecord9);
    record9->addRow(Caption("#0020-Tipo di aggiornamento:", cbAggType), cbAggType);
    record9->addRow(Caption("#0019-Nota:", edtNote), edtNote);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notes, 1);
    layout->addWidget(pnlRecord9);
}

void TPregeoNotesPage::Show(const TPregeoExportSettings& settings)
{
    mmNote->setPlainText(settings.Notes.join(QLatin1Char('\n')));
    // An UpdateType outside 0..kPregeoUpdateTypeCount-1 shows the first update type instead of
    // leaving the combo without a selection.
    cbAggType->setCurrentIndex(settings.UpdateType >= 0 && settings.UpdateType < kPregeoUpdateTypeCount ? settings.UpdateType : 0);
    edtNote->setText(settings.Note);
}

void TPregeoNotesPage::Collect(TPregeoExportSettings& settings) const
{
    const QString text = mmNote->toPlainText();
    // An empty memo gives no notes rather than one empty note. Each line becomes one entry, and
    // Show joins the entries back with newlines, so the round trip keeps the lines.
    settings.Notes = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    // Clamps a missing selection (-1) to the first update type.
    settings.UpdateType = std::max(0, cbAggType->currentIndex());
    settings.Note = edtNote->text();
}

// Disabling pnlRecord9 also disables the controls inside it. The update-type combo can be disabled
// separately when record 9 exists but the version's entry has no update type.
void TPregeoNotesPage::SetVersion(TPregeoVersion version)
{
    const TPregeoVersionInfo& info = PregeoVersionInfo(version);
    pnlRecord9->setEnabled(info.HasRecord9);
    cbAggType->setEnabled(info.HasUpdateType);
}

// --- File ----------------------------------------------------------------------------------------

TPregeoFilePage::TPregeoFilePage(QWidget* parent) : TPregeoPage(parent)
{
    setObjectName(QStringLiteral("tabPregeoFile"));
    // The writer asks before it replaces a file, so the dialog does not.
    mFile = new TExportFileField("edtFileNamePregeo", "btnFileNamePregeo", kPregeoExtension, kPregeoFilter, this);
    connect(mFile, &TExportFileField::Changed, this, &TPregeoPage::Changed);
    cbMisure3D = new QCheckBox(QStringLiteral("Esporta misure plano-altimetriche"), this);
    cbMisure3D->setObjectName(QStringLiteral("cbMisure3D"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Caption("#0023-Nome libretto da creare:", mFile));
    layout->addWidget(mFile);
    layout->addSpacing(12);
    layout->addWidget(cbMisure3D);
    layout->addStretch();
}

void TPregeoFilePage::Show(const TPregeoExportSettings& settings)
{
    mFile->SetFileName(settings.FileName);
    cbMisure3D->setChecked(settings.Measures3D);
}

void TPregeoFilePage::Collect(TPregeoExportSettings& settings) const
{
    settings.FileName = mFile->FileName();
    settings.Measures3D = cbMisure3D->isChecked();
}

void TPregeoFilePage::SetVersion(TPregeoVersion version)
{
    // The 3D check box is hidden, not disabled, for versions without 3D. Collect still copies its
    // checked state into Measures3D.
    cbMisure3D->setVisible(PregeoVersionInfo(version).Offers3D);
}

void TPregeoFilePage::SetFileName(const QString& fileName)
{
    mFile->SetFileName(fileName);
}

// Whether the page may be left depends only on the file field; the 3D option never blocks it.
bool TPregeoFilePage::FileNameComplete() const
{
    return mFile->Complete();
}

}  // namespace pelmora
