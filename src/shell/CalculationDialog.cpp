/*
 * Computes the field book into coordinates, either through the dialog or straight after a read.
 * ExecuteCalculation builds the dialog, then SetForm resets orientation, number formats, axis
 * letters and name lists from App()'s preferences and field book before exec. Calcola refuses any
 * visible edit whose text is no number, gathers a TSurveyStart in metres with names in the code
 * page, and hands it to ComputeAndReport, which runs ComputeSurvey and shows either the report or
 * a warning. AskComputeSurvey skips the dialog: it asks, takes the start from StartOfReadJob and
 * reports where that start came from.
 */
#include "shell/CalculationDialog.h"

#include "model/AppContext.h"
#include "model/Calculation.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/FormTranslation.h"
#include "model/HelpTopics.h"
#include "model/NameCollation.h"
#include "model/ProgPref.h"
#include "model/ReadJobStart.h"
#include "model/ZrPanel.h"
#include "shell/CalculationReport.h"
#include "platform/CodePage.h"
#include "platform/DecimalEdit.h"
#include "platform/HelpKey.h"
#include "platform/Notifier.h"
#include "platform/Question.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>
#include <vector>

namespace pelmora {
namespace {

// Runs the calculation and tells the user how it ended; a refusal that concerns the start names it.
TCalcStatus ComputeAndReport(const TSurveyStart& start, TStartSource source = TStartSource::Typed)
{
    // The status is returned so the dialog can decide whether to close; only Done shows the full
    // report.
    const TCalcOutcome outcome = ComputeSurvey(start);
    if (outcome.Status == TCalcStatus::Done) {
        NotifyInformation(CalculationReport(outcome, start, source));
        return outcome.Status;
    }
    // Any other status shows its own message text; only AzimuthPointOnStation fills %1 and %2,
    // with the trimmed station and azimuth point names.
    QString text = CalculationText(outcome.MessageText);
    if (outcome.Status == TCalcStatus::AzimuthPointOnStation)
        text = text.arg(FromCodePage(TrimBlanks(start.StationName)), FromCodePage(TrimBlanks(start.AzimuthPointName)));
    NotifyWarning(text);
    return outcome.Status;
}

// The distinct names, trimmed, in the fixed name order; names that differ only in case are one,
// spelled as first met.
QStringList SortedNames(const std::vector<std::string_view>& names)
{
    // A linear scan per name keeps the first spelling: "st1", "ST1", "A" keep "st1" and "A". Empty
    // names are dropped; the caller has already trimmed them.
    std::vector<std::string_view> distinct;
    for (const std::string_view name : names) {
        const auto same = [name](std::string_view listed) { return SameNameIgnoringCase(listed, name); };
        if (!name.empty() && std::none_of(distinct.begin(), distinct.end(), same))
            distinct.push_back(name);
    }
    // The stable sort keeps names that CompareNames calls equal in the order they were met.
    std::stable_sort(distinct.begin(), distinct.end(),
                     [](std::string_view a, std::string_view b) { return CompareNames(a, b) < 0; });
    QStringList sorted;
    for (const std::string_view name : distinct)
        sorted << FromCodePage(name);
    return sorted;
}

// The stations (observing names) or the observed points of the field book.
QStringList FieldBookNames(bool stations)
{
    std::vector<std::string_view> names;
    // With no field book the list is empty; `stations` picks the station column, else the point
    // column.
    if (const TFieldBook* book = App().FieldBook)
        for (int i = 0; i < book->Count(); ++i) {
            const TFieldBookRec& row = book->Row(i);
            names.push_back(TrimBlanks(stations ? row.StationName.View() : row.PointName.View()));
        }
    return SortedNames(names);
}

// Reads the given decimals member of the preferences; without preferences 3 decimals are used.
int DecimalsOf(std::uint8_t TProgPref::*decimals)
{
    return App().ProgPref ? App().ProgPref->*decimals : 3;
}

// Without preferences the given fallback letter is used ('E' and 'N' in SetForm).
char AxisLetter(char TProgPref::*letter, char fallback)
{
    return App().ProgPref ? App().ProgPref->*letter : fallback;
}

// Metres from what the user typed in the preferred unit; an empty text counts as 0 (one that is no
// number is refused before the calculation).
double MetresOf(const QLineEdit* edit)
{
    const double value = DecimalEditValue(edit).value_or(0.0);
    // The typed value is in the preferred unit, so ToMetres converts it; without preferences it is
    // taken as metres.
    return App().ProgPref ? App().ProgPref->ToMetres(value) : value;
}

QLineEdit* MakeLineEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QComboBox* MakeNameList(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    // Editable, but NoInsert keeps typed names out of the list; the typed text is read back
    // through currentText.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(160);
    return combo;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

TfrmCalculation::TfrmCalculation(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalculation"));
    SetTag(this, Tag);
    setWindowTitle(QStringLiteral("#0001-Calcolo libretto"));
    BuildControls();
    FormCreate();
}

void TfrmCalculation::BuildControls()
{
    pnlStation = new TzrPanel(QStringLiteral("#0014-Dati stazione di partenza "), this);
    pnlStation->setObjectName(QStringLiteral("pnlStation"));
    edtNomeStaz = MakeNameList(pnlStation, "edtNomeStaz");
    edtXStaz = MakeLineEdit(pnlStation, "edtXStaz");
    edtYStaz = MakeLineEdit(pnlStation, "edtYStaz");
    edtQtStaz = MakeLineEdit(pnlStation, "edtQtStaz");
    lblXStaz = new QLabel(pnlStation);
    lblYStaz = new QLabel(pnlStation);
    auto* stationForm = new QFormLayout(pnlStation);
    stationForm->addRow(QStringLiteral("#0008-Nome:"), edtNomeStaz);
    stationForm->addRow(lblXStaz, edtXStaz);
    stationForm->addRow(lblYStaz, edtYStaz);
    stationForm->addRow(QStringLiteral("#0009-Quota:"), edtQtStaz);

    pnlAzimuth = new TzrPanel(QStringLiteral("#0004-Azimut primo lato"), this);
    pnlAzimuth->setObjectName(QStringLiteral("pnlAzimuth"));
    cbAzimut = new QComboBox(pnlAzimuth);
    cbAzimut->setObjectName(QStringLiteral("cbAzimut"));
    cbAzimut->addItems({QStringLiteral("#0006-Nessuno"), QStringLiteral("#0007-Coordinate")});
    edtName = MakeNameList(pnlAzimuth, "edtName");
    edtXAzim = MakeLineEdit(pnlAzimuth, "edtXAzim");
    edtYAzim = MakeLineEdit(pnlAzimuth, "edtYAzim");
    lblName = new QLabel(QStringLiteral("#0010-Punto:"), pnlAzimuth);
    lblXAzim = new QLabel(pnlAzimuth);
    lblYAzim = new QLabel(pnlAzimuth);
    auto* azimuthForm = new QFormLayout(pnlAzimuth);
    azimuthForm->addRow(QStringLiteral("#0005-Orientamento:"), cbAzimut);
    azimuthForm->addRow(lblName, edtName);
    azimuthForm->addRow(lblXAzim, edtXAzim);
    azimuthForm->addRow(lblYAzim, edtYAzim);
    connect(cbAzimut, &QComboBox::currentIndexChanged, this, &TfrmCalculation::cbAzimutChange);

    btnCalcola = MakeButton(this, "btnCalcola", QStringLiteral("#0002-Calcola"));
    btnCalcola->setDefault(true);
    btnExit = MakeButton(this, "btnExit", QStringLiteral("#0003-Esci"));
    btnHelp = MakeButton(this, "btnHelp", QStringLiteral("?"));
    // The width equals the hint's height, so the "?" button is square.
    btnHelp->setFixedWidth(btnHelp->sizeHint().height());
    connect(btnCalcola, &QPushButton::clicked, this, &TfrmCalculation::btnCalcolaClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, &TfrmCalculation::btnHelpClick);
    BindHelpKey(btnHelp);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnCalcola);
    buttons->addWidget(btnExit);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog frame that follows what is shown
    layout->addWidget(pnlStation);
    layout->addWidget(pnlAzimuth);
    layout->addLayout(buttons);
}

void TfrmCalculation::FormCreate()
{
    QWidget* form = this;
    ChangeWord(form);
}

// Resets every field, so it can run again before each exec; clearing the combos first keeps names
// from doubling.
void TfrmCalculation::SetForm()
{
    // If the index was already 0 no currentIndexChanged is emitted, so cbAzimutChange is called
    // explicitly to match the azimuth rows' visibility.
    cbAzimut->setCurrentIndex(0);
    cbAzimutChange();
    const int decimalsXY = DecimalsOf(&TProgPref::NDecXY);
    for (QLineEdit* edit : {edtXStaz, edtYStaz, edtXAzim, edtYAzim}) {
        MakeDecimalEdit(edit, decimalsXY);
        ShowDecimal(edit, 0.0, decimalsXY);
    }
    MakeDecimalEdit(edtQtStaz, DecimalsOf(&TProgPref::NDecQt));
    edtQtStaz->clear();  // empty: no heights
    // The label is the axis letter and a colon, e.g. "E:" without preferences.
    const QString easting = QString(QLatin1Char(AxisLetter(&TProgPref::SymbAsc, 'E'))) + QLatin1Char(':');
    const QString northing = QString(QLatin1Char(AxisLetter(&TProgPref::SymbOrd, 'N'))) + QLatin1Char(':');
    lblXStaz->setText(easting);
    lblXAzim->setText(easting);
    lblYStaz->setText(northing);
    lblYAzim->setText(northing);
    edtNomeStaz->clear();
    edtNomeStaz->addItems(FieldBookNames(true));
    edtName->clear();
    edtName->addItems(FieldBookNames(false));
    // Index -1 leaves the azimuth point blank; the station combo keeps its first name as current.
    edtName->setCurrentIndex(-1);
}

void TfrmCalculation::cbAzimutChange()
{
    // The point's name and coordinates show only for the by-point orientation; all six widgets
    // switch together.
    const bool byPoint = cbAzimut->currentIndex() == static_cast<int>(TOrientationMode::ByAzimuthPoint);
    for (QWidget* widget : std::initializer_list<QWidget*>{lblName, edtName, lblXAzim, edtXAzim, lblYAzim, edtYAzim})
        widget->setVisible(byPoint);
}

void TfrmCalculation::btnCalcolaClick()
{
    // A text that is no number ("-", "1.000,5", a letter) would count as 0: the user mends it first.
    for (const QLineEdit* edit : {edtXStaz, edtYStaz, edtQtStaz, edtXAzim, edtYAzim}) {
        const QString text = edit->text().trimmed();
        // Hidden azimuth edits are skipped whatever they hold, and an empty edit passes; "1.000,5"
        // is refused with its own text as %1.
        if (edit->isVisibleTo(this) && !text.isEmpty() && !DecimalEditValue(edit)) {
            NotifyError(CalculationText(kCalcTextNotANumber).arg(text));
            return;
        }
    }
    TSurveyStart start;
    // Names are taken as typed in the combo, so they can differ from every listed name.
    start.StationName = ToCodePage(edtNomeStaz->currentText());
    start.AzimuthPointName = ToCodePage(edtName->currentText());
    // max() turns index -1 (no current item) into mode 0.
    start.Mode = static_cast<TOrientationMode>(std::max(0, cbAzimut->currentIndex()));
    start.Easting = MetresOf(edtXStaz);
    start.Northing = MetresOf(edtYStaz);
    start.Height = MetresOf(edtQtStaz);
    start.AzimuthEasting = MetresOf(edtXAzim);
    start.AzimuthNorthing = MetresOf(edtYAzim);
    // Heights are used whenever the height edit holds text, even when that text is 0.
    start.WithHeights = !edtQtStaz->text().trimmed().isEmpty();

    // Calcola and Esci are disabled while the calculation and its notice run, and enabled again
    // afterwards.
    btnCalcola->setEnabled(false);
    btnExit->setEnabled(false);
    const TCalcStatus status = ComputeAndReport(start);
    btnCalcola->setEnabled(true);
    btnExit->setEnabled(true);

    // A start that does not fit the field book keeps the dialog open, to be mended.
    const bool bookEmpty = !App().FieldBook || App().FieldBook->Count() == 0;
    if (bookEmpty || status == TCalcStatus::Done)
        reject();
}

// The help opens beside the dialog, which stays open with what the user has typed.
void TfrmCalculation::btnHelpClick()
{
    ShowHelpTopic(this, QLatin1String(kHelpTopic));
}

void ExecuteCalculation(QWidget* parent)
{
    // The dialog lives on the stack: SetForm must run before exec, and the dialog is destroyed on
    // return.
    TfrmCalculation form(parent);
    form.SetForm();
    if (const QScreen* screen = QApplication::primaryScreen()) {
        form.adjustSize();
        form.move(screen->availableGeometry().center() - form.rect().center());
    }
    form.exec();
}

void AskComputeSurvey()
{
    const TFieldBook* book = App().FieldBook;
    // With no field book rows there is nothing to ask, and the function returns silently.
    if (!book || book->Count() == 0)
        return;
    if (!AskYesNo(CalculationText(kCalcTextAskCaption), CalculationText(kCalcTextAskQuestion)))
        return;
    // The source starts as Local and goes through StartOfReadJob; its value after that call picks
    // the start line of the report.
    TStartSource source = TStartSource::Local;
    const TSurveyStart start = StartOfReadJob(*book, *App().Coord, source);
    // An empty station name means the field book gave no start: a warning is shown and nothing is
    // computed.
    if (start.StationName.empty()) {
        NotifyWarning(CalculationText(kCalcTextNoStationInFieldBook));
        return;
    }
    ComputeAndReport(start, source);
}

}  // namespace pelmora
