/*
 * Runs the export dialog: a home page with one radio button per kind of file the caller allows,
 * and behind it the pages of every road, all in one page stack. The constructor makes every road
 * in kChoices and stacks its pages, and SetForm then adds buttons only for the kinds in `kind`.
 * mRoad and mPage say what is shown; Next and Prev move through them, and UpdateButtons refreshes
 * the header and buttons from the road. Next on a road's last page calls Finish, whose result
 * either closes the dialog or leaves the user on the page.
 */
#include "exchange/wizards/ExportWizard.h"

#include "exchange/wizards/AsciiRoad.h"
#include "exchange/wizards/DxfRoad.h"
#include "exchange/wizards/ExportWizardTexts.h"
#include "exchange/wizards/InstrumentFileRoad.h"
#include "exchange/wizards/PregeoRoad.h"
#include "exchange/wizards/WizardChrome.h"
#include "model/FormTranslation.h"
#include "model/HelpTopics.h"
#include "model/OvxFiles.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>

namespace pelmora {
namespace {

// The choices in the order the home page lists them (instrument file, ASCII coordinates, ASCII field
// book, DXF, Pregeo), each with its button caption, whether it is offered at all, whether it can be
// chosen, and its road.
struct TChoiceRow
{
    // One of the TExportChoice bits; SetForm offers the row only when `kind` has it.
    int Bit;
    TExportWizardText Caption;
    // Offered decides whether a button is made at all, Enabled whether it can be checked. Of the
    // rows, only Pregeo's Offered depends on something (language number 0), and only the
    // instrument file's Enabled.
    bool (*Offered)();
    bool (*Enabled)();
    TExportRoad* (*MakeRoad)(TExportMemory& memory, QObject* parent);
};

bool Always() { return true; }

const TChoiceRow kChoices[] = {
    {kExportInstrumentFile, kTextChoiceInstrumentFile, Always, &TInstrumentFileRoad::Enabled,
     [](TExportMemory&, QObject* parent) -> TExportRoad* { return new TInstrumentFileRoad(parent); }},
    {kExportAsciiCoordinates, kTextChoiceAsciiCoordinates, Always, Always,
     [](TExportMemory&, QObject* parent) -> TExportRoad* { return new TAsciiRoad(TAsciiExportSource::Coordinates, parent); }},
    {kExportAsciiFieldBook, kTextChoiceAsciiFieldBook, Always, Always,
     [](TExportMemory&, QObject* parent) -> TExportRoad* { return new TAsciiRoad(TAsciiExportSource::FieldBook, parent); }},
    {kExportDxf, kTextChoiceDxf, Always, Always,
     [](TExportMemory&, QObject* parent) -> TExportRoad* { return new TDxfRoad(parent); }},
    {kExportPregeo, kTextChoicePregeo, [] { return GetLanguageNumber() == 0; }, Always,
     [](TExportMemory& memory, QObject* parent) -> TExportRoad* { return new TPregeoRoad(memory, parent); }},
};

// The home buttons are placed by hand: each offered button sits kChoiceStep below the one before,
// so the third one offered has its top at 24 + 2 × 50 = 124.
constexpr int kChoiceLeft = 24;
constexpr int kChoiceTop = 24;
constexpr int kChoiceStep = 50;
constexpr int kChoiceWidth = 250;

}  // namespace

TfrmExport::TfrmExport(TExportMemory& memory, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExport"));
    SetTag(this, Tag);
    setWindowTitle(QStringLiteral("#0001-Esportazione"));
    BuildControls();
    MakeRoads(memory);
    QWidget* form = this;
    ChangeWord(form);
    // The dialog is at least 600 by 440 pixels and cannot be resized, however wide the roads'
    // pages are.
    setFixedSize(sizeHint().expandedTo(QSize(600, 440)));
}

void TfrmExport::BuildControls()
{
    const TWizardChrome chrome = BuildWizardChrome(*this, "pgExport");
    lblTitle = chrome.Title;
    lblDescription = chrome.Description;
    pgExport = chrome.Pages;
    btnHelp = chrome.Help;
    btnPrev = chrome.Prev;
    btnNext = chrome.Next;
    btnExit = chrome.Exit;

    tabHome = new QWidget;
    tabHome->setObjectName(QStringLiteral("tabHome"));
    pnlFormatType = new QWidget(tabHome);
    pnlFormatType->setObjectName(QStringLiteral("pnlFormatType"));
    auto* home = new QVBoxLayout(tabHome);
    home->addWidget(pnlFormatType);
    // The home page is stacked first, so stack index 0 is home; ShowPage relies on that when no
    // road is shown.
    pgExport->addWidget(tabHome);

    connect(btnHelp, &QPushButton::clicked, this, &TfrmExport::btnHelpClick);
    connect(btnPrev, &QPushButton::clicked, this, &TfrmExport::btnPrevClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmExport::btnNextClick);
}

// Every road is made with the form, so its pages are translated with it; SetForm offers the choices.
void TfrmExport::MakeRoads(TExportMemory& memory)
{
    // mRoad points into mRoads, so the vector gets room for every row here and never grows after
    // this loop; a reallocation would leave that pointer dangling.
    mRoads.reserve(std::size(kChoices));
    for (const TChoiceRow& row : kChoices) {
        TRoadEntry entry;
        entry.Bit = row.Bit;
        entry.CaptionText = row.Caption;
        entry.Road = row.MakeRoad(memory, this);
        // A road's pages follow those already stacked. Home is 0, so with one page per road the
        // first road's page is at 1 and the next road starts at 2.
        entry.FirstPage = pgExport->count();
        for (int page = 0; page < entry.Road->PageCount(); ++page)
            pgExport->addWidget(entry.Road->Page(page));
        connect(entry.Road, &TExportRoad::Changed, this, &TfrmExport::UpdateButtons);
        mRoads.push_back(entry);
    }
}

// The first choice that can be chosen is checked.
void TfrmExport::SetForm(int kind)
{
    int offered = 0;
    bool checked = false;
    for (std::size_t i = 0; i < mRoads.size(); ++i) {
        TRoadEntry& entry = mRoads[i];
        // mRoads was filled in kChoices order, so index i names the same choice in both; rows that
        // are skipped keep a null Button.
        if (!(kind & entry.Bit) || !kChoices[i].Offered())
            continue;
        entry.Button = new QRadioButton(ExportWizardText(static_cast<TExportWizardText>(entry.CaptionText)), pnlFormatType);
        entry.Button->setGeometry(kChoiceLeft, kChoiceTop + kChoiceStep * offered, kChoiceWidth,
                                  entry.Button->sizeHint().height());
        entry.Button->setEnabled(kChoices[i].Enabled());
        // Only the first enabled button is checked. E.g. with the instrument file offered but
        // disabled, the next offered button is the one checked.
        entry.Button->setChecked(!checked && entry.Button->isEnabled());
        checked = checked || entry.Button->isChecked();
        connect(entry.Button, &QRadioButton::toggled, this, &TfrmExport::UpdateButtons);
        ++offered;
    }
    // This leaves room for the hand-placed buttons: three offered need 24 + 3 × 50 = 174 pixels.
    pnlFormatType->setMinimumHeight(kChoiceTop + kChoiceStep * offered);
    ShowPage(nullptr, 0);
    // A single offered button that is also enabled enters its road at once; a single disabled one
    // leaves the home page showing, with Next off.
    if (offered == 1 && CheckedRoad())
        btnNextClick();
}

TfrmExport::TRoadEntry* TfrmExport::CheckedRoad()
{
    for (TRoadEntry& entry : mRoads)
        if (entry.Button && entry.Button->isChecked() && entry.Button->isEnabled())
            return &entry;
    return nullptr;
}

void TfrmExport::ShowPage(TRoadEntry* road, int page)
{
    mRoad = road;
    mPage = page;
    // A road's pages start at FirstPage, so page 2 of a road whose FirstPage is 3 is stack index
    // 5.
    pgExport->setCurrentIndex(road ? road->FirstPage + page : 0);
    UpdateButtons();
}

void TfrmExport::UpdateButtons()
{
    if (!mRoad) {
        lblTitle->setText(ExportWizardText(kTextHomeTitle));
        lblDescription->setText(ExportWizardText(kTextHomeDescription));
        btnPrev->setEnabled(false);
        btnNext->setText(ExportWizardText(kTextNextCaption));
        // On the home page Next waits for a choice that is both checked and enabled.
        btnNext->setEnabled(CheckedRoad() != nullptr);
        return;
    }
    lblTitle->setText(mRoad->Road->Title());
    lblDescription->setText(mRoad->Road->Description(mPage));
    btnPrev->setEnabled(true);
    btnNext->setText(mRoad->Road->NextCaption(mPage));
    btnNext->setEnabled(mRoad->Road->CanGoNext(mPage));
}

void TfrmExport::btnNextClick()
{
    if (!mRoad) {
        TRoadEntry* chosen = CheckedRoad();
        if (!chosen)
            return;
        setWindowTitle(ExportWizardText(kTextWizardCaption));
        // Enter refills the road's pages and EnterPage prepares the first one before ShowPage, so
        // UpdateButtons asks CanGoNext about fresh fields.
        chosen->Road->Enter();
        chosen->Road->EnterPage(0);
        ShowPage(chosen, 0);
        return;
    }
    TExportRoad* road = mRoad->Road;
    // CanGoNext is asked again rather than taken from the button's state. AcceptPage may refuse,
    // and the user then stays on the page.
    if (!road->CanGoNext(mPage) || !road->AcceptPage(mPage))
        return;
    if (mPage + 1 < road->PageCount()) {
        road->EnterPage(mPage + 1);
        ShowPage(mRoad, mPage + 1);
        return;
    }
    // The file is written with every button off, and the wizard cannot be closed until it is done.
    const QPointer<QWidget> focused = QApplication::focusWidget();  // the buttons going off move it
    const std::array<QPushButton*, 4> buttons = {btnHelp, btnPrev, btnNext, btnExit};
    for (QPushButton* button : buttons)
        button->setEnabled(false);
    {
        // While mBusy is set, reject ignores Escape and the close button. The rollback puts the
        // old value back when the block ends, even if Finish throws.
        const QScopedValueRollback busy(mBusy, true);
        mResult = road->Finish();
    }
    if (mResult.Kind != TExportResultKind::Nothing) {
        accept();
        return;
    }
    // Every button is turned back on first; UpdateButtons then sets Prev and Next to what the page
    // allows.
    for (QPushButton* button : buttons)
        button->setEnabled(true);
    UpdateButtons();
    // Nothing was written: the keyboard goes to what the user changes next.
    QWidget* mend = road->FieldToMend(mPage);
    // When the road names no field, focus returns to the widget that had it. QPointer turns that
    // into null if the widget was deleted in the meantime.
    if (!mend)
        mend = focused;
    // Focus is moved only to an enabled widget inside this dialog.
    if (mend && mend->isEnabled() && mend->window() == this)
        mend->setFocus(Qt::OtherFocusReason);
}

void TfrmExport::reject()
{
    if (!mBusy)
        QDialog::reject();
}

void TfrmExport::btnPrevClick()
{
    // From a road's first page, Prev goes back to the home page; on the home page Prev is already
    // off.
    if (mRoad && mPage > 0)
        ShowPage(mRoad, mPage - 1);
    else
        ShowPage(nullptr, 0);
}

void TfrmExport::btnHelpClick()
{
    ShowHelpTopic(this, mRoad ? mRoad->Road->HelpTopic() : QLatin1String(kHomeHelpTopic));
}

TExportResult ExecuteExport(QWidget* parent, int kind, TExportMemory& memory)
{
    // The dialog lives for this call only; the roads were made with it as their parent and are
    // destroyed with it.
    TfrmExport form(memory, parent);
    form.SetForm(kind);
    if (const QScreen* screen = QApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.exec();
    // Only Finish sets mResult, so a dialog closed before a file was written returns the default
    // result.
    return form.Result();
}

}  // namespace pelmora
