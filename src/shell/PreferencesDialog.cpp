/*
 * Builds and runs the preferences dialog from four tabs of controls created in code, whose
 * "#NNNN-" captions ChangeWord translates once everything exists. The constructor builds the
 * controls and fills the fixed lists; SetForm then loads the current preferences into them. OK
 * reads the controls back through FormValues and StorePreferenceValues before accepting. The
 * coordinate-order letters, their axis picture and the two order captions are kept in step by
 * txtSymbAscPropertiesChange, and the seconds/minutes/degrees list is enabled only with the
 * degrees-minutes-seconds unit. ExecutePreferences runs these steps in order and centres the
 * dialog on the primary screen.
 */
#include "shell/PreferencesDialog.h"

#include "model/AppContext.h"
#include "model/FormTranslation.h"
#include "model/HelpTopics.h"
#include "model/MessageText.h"
#include "model/OvxFiles.h"
#include "model/ProgPref.h"
#include "model/ZrPanel.h"
#include "platform/HelpKey.h"
#include "shell/PregeoLauncher.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora {
namespace {

// Used only when the message file lacks the text; the same wording as resources/messages/8511-preferences.txt.
constexpr TFallbackText kFallbackTexts[] = {
    {kFolderInstructionText, "Scegliere la cartella in cui è installato Pregeo."},
    {kFolderTitleText, "Cartella Pregeo"},
    {3, "Metri"},
    {4, "Piedi"},
    {5, "Secondi interi"},
    {6, "Primi interi"},
    {7, "Gradi interi"},
    {8, "Azimut (da nord, orario)"},
    {9, "Angolo matematico (da est, antiorario)"},
    {kAxisOrderPrefixText, "Ordine"},
};

QString PreferenceText(int index)
{
    return MessageText(kPreferenceTextGroup, index, kFallbackTexts);
}

// A vertical and a horizontal rule meeting at the lower left, the ordinate letter above the one and
// the abscissa letter after the other.
class TAxisPicture final : public QWidget
{
public:
    // Both labels become children of the picture. The ordinate letter sits centred over the
    // vertical rule in the top-left 20 x 18 area; the abscissa letter takes the bottom-right 18 x
    // 18 square, from x 62 and y 46.
    TAxisPicture(QLabel* ordinate, QLabel* abscissa, QWidget* parent) : QWidget(parent)
    {
        setFixedSize(kWidth, kHeight);
        ordinate->setParent(this);
        ordinate->setGeometry(0, 0, 2 * kCorner, kLetterHeight);
        ordinate->setAlignment(Qt::AlignCenter);
        abscissa->setParent(this);
        abscissa->setGeometry(kWidth - kLetterHeight, kHeight - kLetterHeight, kLetterHeight, kLetterHeight);
        abscissa->setAlignment(Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
        // The baseline is 64 - 9 = 55, the middle of the abscissa label, so the horizontal rule
        // points at that letter and ends at x 62 where the label starts. The vertical rule runs at
        // x 10 from y 18, just under the ordinate label, down to the baseline.
        const int baseline = kHeight - kLetterHeight / 2;
        painter.drawLine(kCorner, kLetterHeight, kCorner, baseline);
        painter.drawLine(kCorner, baseline, kWidth - kLetterHeight, baseline);
    }

private:
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 64;
    static constexpr int kCorner = 10;
    static constexpr int kLetterHeight = 18;
};

QSpinBox* MakeSpin(QWidget* parent, const char* name, int minimum, int maximum)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    // Callers pass the same limits that StorePreferenceValues clamps to, so a value from the box
    // is stored unchanged.
    spin->setRange(minimum, maximum);
    spin->setAlignment(Qt::AlignRight);
    spin->setFixedWidth(64);
    return spin;
}

// A form whose fields keep their own width.
QFormLayout* MakeForm(QWidget* panel)
{
    auto* form = new QFormLayout(panel);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

QLineEdit* MakeLetterBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // A length of one keeps each box to a single character, the one that LetterOf stores.
    box->setMaxLength(1);
    box->setFixedWidth(32);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* caption)
{
    auto* radio = new QRadioButton(QString::fromUtf8(caption), parent);
    radio->setObjectName(QLatin1String(name));
    return radio;
}

QComboBox* MakeList(QWidget* parent, const char* name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

TzrPanel* MakePanel(QWidget* parent, const char* name, const char* caption)
{
    // Panels are created without a parent; MakePage reparents them onto their page.
    auto* panel = new TzrPanel(QString::fromUtf8(caption), parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A page whose panels stand one under the other at the top.
QWidget* MakePage(const char* name, std::initializer_list<QWidget*> panels)
{
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(page);
    for (QWidget* panel : panels) {
        // Each panel joins the page here, and the stretch added after the loop keeps the panels
        // packed at the top.
        panel->setParent(page);
        layout->addWidget(panel);
    }
    layout->addStretch();
    return page;
}

int ListValue(const QComboBox* list)
{
    // With no selection (index -1), for example after SelectValue found no entry for a stored
    // value, the list reads as 0.
    return list->currentIndex() >= 0 ? list->currentData().toInt() : 0;
}

}  // namespace

// SetTag and the "#0002-" title are among what ChangeWord translates in FormCreate. BuildControls
// has to run first, so that every captioned control exists when the form is translated.
TfrmPreference::TfrmPreference(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPreference"));
    SetTag(this, Tag);
    setWindowTitle(QStringLiteral("#0002-Preferenze"));
    dlgSelDir.SetOptions(bfFileSysDirsOnly | bfStatusText | bfShowPathInStatusArea | bfSyncCustomButton
                         | bfAlignCustomButton | bfScreenCenter);
    BuildControls();
    FormCreate();
}

void TfrmPreference::BuildControls()
{
    pcPreferences = new QTabWidget(this);
    pcPreferences->setObjectName(QStringLiteral("pcPreferences"));
    TabSheet1 = BuildGeneralPage();
    tabFormat = BuildFormatPage();
    tabUMis = BuildUnitsPage();
    tabGrafica = BuildGraphicsPage();
    pcPreferences->addTab(TabSheet1, QStringLiteral("#0003-Generale"));
    pcPreferences->addTab(tabFormat, QStringLiteral("#0017-Formato"));
    pcPreferences->addTab(tabUMis, QStringLiteral("#0018-Unità misura"));
    pcPreferences->addTab(tabGrafica, QStringLiteral("#0004-Grafica"));

    btnHelp = MakeButton(this, "btnHelp", QStringLiteral("?"));
    // The help button is made square by giving it a width equal to its own height.
    btnHelp->setFixedWidth(btnHelp->sizeHint().height());
    btnConferma = MakeButton(this, "btnConferma", QStringLiteral("#0001-OK"));
    // As the default button, OK is the one that Enter presses.
    btnConferma->setDefault(true);
    btnExit = MakeButton(this, "btnExit", QStringLiteral("#0016-Annulla"));
    connect(btnConferma, &QPushButton::clicked, this, &TfrmPreference::btnConfermaClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, &TfrmPreference::btnHelpClick);
    BindHelpKey(btnHelp);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnConferma);
    buttons->addWidget(btnExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPreferences, 1);
    layout->addLayout(buttons);
    setMinimumSize(346, 367);
}

QWidget* TfrmPreference::BuildGeneralPage()
{
    TzrPanel* gbPregeo = MakePanel(nullptr, "gbPregeo", "#0010-Cartella Pregeo");
    edtPathPregeo = new QLineEdit(gbPregeo);
    edtPathPregeo->setObjectName(QStringLiteral("edtPathPregeo"));
    btnPathPregeo = new QToolButton(gbPregeo);
    btnPathPregeo->setObjectName(QStringLiteral("btnPathPregeo"));
    btnPathPregeo->setText(QStringLiteral("..."));
    // The "..." button opens the folder chooser, seeded from the typed folder.
    connect(btnPathPregeo, &QToolButton::clicked, this, &TfrmPreference::cxButtonEdit1PropertiesButtonClick);
    auto* row = new QHBoxLayout(gbPregeo);
    row->addWidget(new QLabel(QStringLiteral("#0011-Pregeo:"), gbPregeo));
    row->addWidget(edtPathPregeo, 1);
    row->addWidget(btnPathPregeo);
    return MakePage("TabSheet1", {gbPregeo});
}

QWidget* TfrmPreference::BuildFormatPage()
{
    TzrPanel* decimals = MakePanel(nullptr, "YVGroupPanel1", "#0005-Decimali");
    edtDecimali = MakeSpin(decimals, "edtDecimali", kMinDecimals, kMaxDecimals);
    edtDecQt = MakeSpin(decimals, "edtDecQt", kMinDecimals, kMaxDecimals);
    edtdecAng = MakeSpin(decimals, "edtdecAng", kMinDecimals, kMaxDecimals);
    edtDecDist = MakeSpin(decimals, "edtDecDist", kMinDecimals, kMaxDecimals);
    auto* decimalsForm = MakeForm(decimals);
    decimalsForm->addRow(QStringLiteral("#0009-Coordinate:"), edtDecimali);
    decimalsForm->addRow(QStringLiteral("#0007-Quote:"), edtDecQt);
    decimalsForm->addRow(QStringLiteral("#0008-Angoli:"), edtdecAng);
    decimalsForm->addRow(QStringLiteral("#0006-Distanze:"), edtDecDist);

    TzrPanel* order = MakePanel(nullptr, "zrPanel2", "#0019-Ordine coordinate");
    txtSymbOrd = MakeLetterBox(order, "txtSymbOrd");
    txtSymbAsc = MakeLetterBox(order, "txtSymbAsc");
    lblSymbOrd = new QLabel;
    lblSymbOrd->setObjectName(QStringLiteral("lblSymbOrd"));
    lblSymbAsc = new QLabel;
    lblSymbAsc->setObjectName(QStringLiteral("lblSymbAsc"));
    // The picture reparents both letter labels, which is why they are created without a parent.
    auto* picture = new TAxisPicture(lblSymbOrd, lblSymbAsc, order);
    rbEN = MakeRadio(order, "rbEN", "");
    rbNE = MakeRadio(order, "rbNE", "");
    // EN starts checked, so one order is always selected before SetForm runs.
    rbEN->setChecked(true);
    // Both boxes refresh the labels and order captions on every change. When editing finishes with
    // a box left empty, txtSymbOrdPropertiesValidate refills it from the stored letter.
    for (QLineEdit* box : {txtSymbOrd, txtSymbAsc}) {
        connect(box, &QLineEdit::textChanged, this, &TfrmPreference::txtSymbAscPropertiesChange);
        connect(box, &QLineEdit::editingFinished, this, [this, box] { txtSymbOrdPropertiesValidate(box); });
    }
    auto* orderGrid = new QGridLayout(order);
    orderGrid->addWidget(new QLabel(QStringLiteral("#0020-Simbolo ordinate:"), order), 0, 0);
    orderGrid->addWidget(txtSymbOrd, 0, 1);
    orderGrid->addWidget(new QLabel(QStringLiteral("#0021-Simbolo ascisse:"), order), 1, 0);
    orderGrid->addWidget(txtSymbAsc, 1, 1);
    orderGrid->addWidget(rbEN, 2, 0);
    orderGrid->addWidget(rbNE, 3, 0);
    // The picture spans all four rows of the third column, the only column given stretch, and
    // stays aligned right.
    orderGrid->addWidget(picture, 0, 2, 4, 1, Qt::AlignRight | Qt::AlignVCenter);
    orderGrid->setColumnStretch(2, 1);
    return MakePage("tabFormat", {decimals, order});
}

QWidget* TfrmPreference::BuildUnitsPage()
{
    TzrPanel* distances = MakePanel(nullptr, "zrPanel3", "#0022-Distanze");
    cbUMDist = MakeList(distances, "cbUMDist");
    auto* distanceForm = MakeForm(distances);
    distanceForm->addRow(QStringLiteral("#0023-Unità di misura distanza:"), cbUMDist);

    TzrPanel* angles = MakePanel(nullptr, "zrPanel4", "#0024-Angoli");
    rbGC = MakeRadio(angles, "rbGC", "#0025-Gradi centesimali");
    rbGD = MakeRadio(angles, "rbGD", "#0026-Gradi decimali");
    rbGMS = MakeRadio(angles, "rbGMS", "#0027-Gradi/min/sec:");
    rgAngUM = new QButtonGroup(this);
    // The button ids are the AngUM values, so SetForm can select the stored unit with
    // button(values.AngUM). idToggled fires both for the button turning off and for the one
    // turning on; rbUMAngClick reads rbGMS itself, so either call leaves the list right.
    rgAngUM->addButton(rbGD, kAngUMDecimalDegrees);
    rgAngUM->addButton(rbGMS, kAngUMDegMinSec);
    rgAngUM->addButton(rbGC, kAngUMGon);
    connect(rgAngUM, &QButtonGroup::idToggled, this, &TfrmPreference::rbUMAngClick);
    cbUMAngGMS = MakeList(angles, "cbUMAngGMS");
    cbAzimutType = MakeList(angles, "cbAzimutType");
    auto* angleGrid = new QGridLayout(angles);
    angleGrid->addWidget(rbGC, 0, 0);
    angleGrid->addWidget(rbGD, 1, 0);
    angleGrid->addWidget(rbGMS, 2, 0);
    angleGrid->addWidget(cbUMAngGMS, 2, 1);
    angleGrid->addWidget(new QLabel(QStringLiteral("#0028-Tipo azimut:"), angles), 3, 0);
    angleGrid->addWidget(cbAzimutType, 3, 1);
    angleGrid->setColumnStretch(1, 1);
    return MakePage("tabUMis", {distances, angles});
}

QWidget* TfrmPreference::BuildGraphicsPage()
{
    TzrPanel* sizes = MakePanel(nullptr, "zrPanel1", "#0012-Dimensioni");
    edtDimSimb = MakeSpin(sizes, "edtDimSimb", kMinDrawingSize, kMaxDrawingSize);
    edtDimText = MakeSpin(sizes, "edtDimText", kMinDrawingSize, kMaxDrawingSize);
    cbViewTxt = new QCheckBox(QStringLiteral("#0015-Visualizza il nome del punto"), sizes);
    cbViewTxt->setObjectName(QStringLiteral("cbViewTxt"));
    auto* sizeForm = MakeForm(sizes);
    sizeForm->addRow(QStringLiteral("#0013-Dimensione simbolo:"), edtDimSimb);
    sizeForm->addRow(QStringLiteral("#0014-Dimensione testo:"), edtDimText);
    sizeForm->addRow(cbViewTxt);
    return MakePage("tabGrafica", {sizes});
}

void TfrmPreference::FormCreate()
{
    // Each item carries its preference value as item data, so the lists are selected and read by
    // value, not by row.
    FillList(cbUMDist, kDistanceUnitEntries);
    FillList(cbUMAngGMS, kAnglePrecisionEntries);
    FillList(cbAzimutType, kAzimuthTypeEntries);
    QWidget* form = this;
    // Translation runs last, once every control with a "#NNNN-" caption has been built.
    ChangeWord(form);
}

void TfrmPreference::FillList(QComboBox* list, std::span<const TPreferenceListEntry> entries)
{
    list->clear();
    for (const TPreferenceListEntry& entry : entries)
        list->addItem(PreferenceText(entry.TextIndex), entry.Value);
}

void TfrmPreference::SelectValue(QComboBox* list, int value)
{
    // A value with no matching entry gives index -1, which leaves the list with nothing selected.
    list->setCurrentIndex(list->findData(value));
}

void TfrmPreference::SetForm()
{
    // Without loaded preferences, the defaults of TPreferenceValues are shown.
    const TPreferenceValues values = App().ProgPref ? PreferenceValuesOf(*App().ProgPref) : TPreferenceValues{};
    // The General tab, which holds the Pregeo folder, is shown only for language number 0, and the
    // dialog opens on it then; for other languages it opens on the Format tab.
    const bool italian = GetLanguageNumber() == 0;
    pcPreferences->setTabVisible(pcPreferences->indexOf(TabSheet1), italian);
    pcPreferences->setCurrentWidget(italian ? TabSheet1 : tabFormat);

    edtDecimali->setValue(values.NDecXY);
    edtDecQt->setValue(values.NDecQt);
    edtdecAng->setValue(values.NDecAngol);
    edtDecDist->setValue(values.NDecDist);
    edtDimSimb->setValue(values.DimSimb);
    edtDimText->setValue(values.DimText);
    cbViewTxt->setChecked(values.ViewText);
    edtPathPregeo->setText(values.PregeoPath);

    (values.CoordEN ? rbEN : rbNE)->setChecked(true);
    {
        // Signals are blocked while both letters are set, so the refresh below runs once with both
        // new letters in place instead of once with one new and one old letter.
        const QSignalBlocker ordinate(txtSymbOrd);
        const QSignalBlocker abscissa(txtSymbAsc);
        txtSymbOrd->setText(values.SymbOrd);
        txtSymbAsc->setText(values.SymbAsc);
    }
    txtSymbAscPropertiesChange();

    SelectValue(cbUMDist, values.DistUM);
    SelectValue(cbUMAngGMS, values.AngPrec);
    SelectValue(cbAzimutType, values.AzimutType);
    // An AngUM outside 0 to 2 has no button. The unit radios start unchecked, so none is checked
    // then, and FormValues would read degrees, minutes and seconds.
    if (QAbstractButton* unit = rgAngUM->button(values.AngUM))
        unit->setChecked(true);
    // This call is explicit because setChecked fires no toggle when no button was found, and the
    // list starts enabled.
    rbUMAngClick();
}

TPreferenceValues TfrmPreference::FormValues() const
{
    TPreferenceValues values;
    values.NDecXY = edtDecimali->value();
    values.NDecQt = edtDecQt->value();
    values.NDecAngol = edtdecAng->value();
    values.NDecDist = edtDecDist->value();
    values.DimSimb = edtDimSimb->value();
    values.DimText = edtDimText->value();
    values.ViewText = cbViewTxt->isChecked();
    values.PregeoPath = edtPathPregeo->text();
    values.CoordEN = rbEN->isChecked();
    values.DistUM = ListValue(cbUMDist);
    // The order of the tests sends any state that is neither gon nor decimal degrees to degrees,
    // minutes and seconds, as StorePreferenceValues does.
    values.AngUM = rbGC->isChecked() ? kAngUMGon : rbGD->isChecked() ? kAngUMDecimalDegrees : kAngUMDegMinSec;
    values.AngPrec = ListValue(cbUMAngGMS);
    values.AzimutType = ListValue(cbAzimutType);
    values.SymbOrd = txtSymbOrd->text();
    values.SymbAsc = txtSymbAsc->text();
    return values;
}

void TfrmPreference::btnConfermaClick()
{
    // A spin box holds what is typed only once the typing is finished.
    for (QSpinBox* spin : findChildren<QSpinBox*>())
        spin->interpretText();
    const TPreferenceValues values = FormValues();
    // The box shows the folder upper-cased and trimmed; the stored form also gets the trailing
    // backslash that NormalizedPregeoPath adds.
    edtPathPregeo->setText(values.PregeoPath.toUpper().trimmed());
    // Without loaded preferences nothing is stored, but the dialog still closes as accepted.
    if (App().ProgPref)
        StorePreferenceValues(values, *App().ProgPref);
    accept();
}

// The help opens beside the dialog, which stays open with what the user has typed.
void TfrmPreference::btnHelpClick()
{
    ShowHelpTopic(this, QLatin1String(kHelpTopic));
}

void TfrmPreference::cxButtonEdit1PropertiesButtonClick()
{
    // The chooser's texts are read on each click, from the message group or its fallbacks.
    dlgSelDir.Text = PreferenceText(kFolderInstructionText);
    dlgSelDir.Title = PreferenceText(kFolderTitleText);
    // The folder may be written the Windows way, with a drive letter: the tree opens at the folder it names.
    const QString winePrefix = QProcessEnvironment::systemEnvironment().value(QStringLiteral("WINEPREFIX"));
    dlgSelDir.Directory = NativePregeoPath(edtPathPregeo->text().trimmed(), winePrefix);
    // Only a confirmed choice replaces the typed folder; cancelling leaves the box as it was.
    if (dlgSelDir.Execute(this))
        edtPathPregeo->setText(dlgSelDir.Directory);
}

void TfrmPreference::rbUMAngClick()
{
    // The precision list applies only to degrees, minutes and seconds, so it is disabled for the
    // other units.
    cbUMAngGMS->setEnabled(rbGMS->isChecked());
}

void TfrmPreference::txtSymbAscPropertiesChange()
{
    const QString ordinate = txtSymbOrd->text();
    const QString abscissa = txtSymbAsc->text();
    lblSymbOrd->setText(ordinate);
    lblSymbAsc->setText(abscissa);
    const QString prefix = PreferenceText(kAxisOrderPrefixText);
    // rbEN names the abscissa first and rbNE the ordinate first; for example, with the prefix
    // "Ordine", ordinate N and abscissa E, rbEN reads "Ordine E N" and rbNE "Ordine N E".
    rbEN->setText(AxisOrderCaption(prefix, abscissa, ordinate));
    rbNE->setText(AxisOrderCaption(prefix, ordinate, abscissa));
}

void TfrmPreference::txtSymbOrdPropertiesValidate(QLineEdit* box)
{
    // Only a box left empty is refilled. If no letter is stored either, the refill is empty and
    // the box stays blank.
    if (!box->text().isEmpty())
        return;
    // The refill comes from the preferences as stored, not from the form, so a letter typed
    // earlier but not yet confirmed is not restored.
    const TPreferenceValues stored = App().ProgPref ? PreferenceValuesOf(*App().ProgPref) : TPreferenceValues{};
    box->setText(box == txtSymbOrd ? stored.SymbOrd : stored.SymbAsc);
}

bool ExecutePreferences(QWidget* parent)
{
    // The dialog lives on the stack and is built, loaded, sized and centred before exec runs its
    // event loop.
    TfrmPreference form(parent);
    form.SetForm();
    if (const QScreen* screen = QApplication::primaryScreen()) {
        // adjustSize runs first so that rect() has the final size before the dialog's centre is
        // moved onto the centre of the screen's available area.
        form.adjustSize();
        form.move(screen->availableGeometry().center() - form.rect().center());
    }
    // True only when the user confirmed with OK, after the values were stored.
    return form.exec() == QDialog::Accepted;
}

}  // namespace pelmora
