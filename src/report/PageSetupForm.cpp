/*
 * A modal page set-up dialog with two tabs: four margin spin boxes in millimetres beside a small
 * page picture, and the report's switches. The constructor builds both a portrait and a landscape
 * picture, and ShowOrientation hides the one that the printer's orientation does not use before
 * drawing the margin lines on the other. Each margin change erases the previous lines in white and
 * draws all four again in grey, scaled by the page geometry given at construction. Load fills the
 * controls before the dialog runs and Store reads them back afterwards; ExecutePageSetup and
 * RunPageSetup wrap that cycle.
 */
#include "report/PageSetupForm.h"

#include "report/OrvaldeReport.h"
#include "report/ReportRounding.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora::report {
namespace {

constexpr int kPictureLong = 148;  // pixels of the page picture's long side
constexpr int kPictureShort = 105;
constexpr int kShadow = 4;

enum TLine : int { kTopLine = 0, kBottomLine, kLeftLine, kRightLine };

QSpinBox* MakeMarginEdit(QWidget* parent, const char* name)
{
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setRange(0, TfrmSetPage::kMaxMargin);
    return edit;
}

QCheckBox* MakeSwitch(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

TfrmSetPage::TfrmSetPage(const TPageGeometry& page, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , mPage(page)
{
    setObjectName(QStringLiteral("frmSetPage"));
    SetTag(this, Tag);
    setWindowTitle(QStringLiteral("#0001-Imposta pagina"));
    auto* layout = new QVBoxLayout(this);
    pcMargins = new QTabWidget(this);
    pcMargins->setObjectName(QStringLiteral("pcMargins"));
    pcMargins->addTab(MakeMarginsTab(), QStringLiteral("#0002-Margini"));
    pcMargins->addTab(MakePreferenceTab(), QStringLiteral("#0009-Preferenze"));
    layout->addWidget(pcMargins);
    auto* buttons = new QDialogButtonBox(this);
    auto* btnOk = buttons->addButton(QStringLiteral("#0015-OK"), QDialogButtonBox::AcceptRole);
    auto* btnCancel = buttons->addButton(QStringLiteral("#0016-Annulla"), QDialogButtonBox::RejectRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    pcMargins->setCurrentIndex(0);
    // This runs after both tabs exist, since it reads the margin spin boxes. They still hold 0
    // here, so the first lines sit on the picture's edges until Load sets the values.
    ShowOrientation();
}

QWidget* TfrmSetPage::MakeMarginsTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabMargins"));
    auto* row = new QHBoxLayout(tab);
    auto* form = new QFormLayout;
    seTopMargin = MakeMarginEdit(tab, "seTopMargin");
    seBottomMargin = MakeMarginEdit(tab, "seBottomMargin");
    seLeftMargin = MakeMarginEdit(tab, "seLeftMargin");
    seRightMargin = MakeMarginEdit(tab, "seRightMargin");
    form->addRow(new QLabel(QStringLiteral("#0004-Superiore (mm)"), tab), seTopMargin);
    form->addRow(new QLabel(QStringLiteral("#0005-Inferiore (mm)"), tab), seBottomMargin);
    form->addRow(new QLabel(QStringLiteral("#0006-Sinistro (mm)"), tab), seLeftMargin);
    form->addRow(new QLabel(QStringLiteral("#0007-Destro (mm)"), tab), seRightMargin);
    row->addLayout(form);
    auto* pictureArea = new QWidget(tab);
    // The area must have its size before MakePicture, which centres each picture from the area's
    // width and height; with 148 and 4 the area is 156 pixels square.
    pictureArea->setFixedSize(kPictureLong + 2 * kShadow, kPictureLong + 2 * kShadow);
    mPortrait = MakePicture(pictureArea, "Portrait", kPictureShort, kPictureLong);
    mLandscape = MakePicture(pictureArea, "Landscape", kPictureLong, kPictureShort);
    row->addWidget(pictureArea);
    for (QSpinBox* edit : {seTopMargin, seBottomMargin, seLeftMargin, seRightMargin})
        connect(edit, &QSpinBox::valueChanged, this, [this] { seTopMarginChange(); });
    return tab;
}

QWidget* TfrmSetPage::MakePreferenceTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabPreference"));
    auto* column = new QVBoxLayout(tab);
    cbPrintDate = MakeSwitch(tab, "cbPrintDate", "#0012-Stampa la data corrente in alto a destra nel tabulato");
    cbPrintTime = MakeSwitch(tab, "cbPrintTime", "#0013-Stampa l'ora corrente in alto a destra nel tabulato");
    cbPrintPrjName = MakeSwitch(tab, "cbPrintPrjName", "#0017-Stampa il nome del progetto");
    cbPrintSubPrjName = MakeSwitch(tab, "cbPrintSubPrjName", "#0018-Stampa il nome del sottoprogetto");
    cbFillReport = MakeSwitch(tab, "cbFillReport", "#0014-Completa il tabulato fino al termine della pagina");
    cbNoFormFeed = MakeSwitch(tab, "cbNoFormFeed", "#0019-Nelle stampe su file non eseguire il salto pagina");
    for (QCheckBox* box : {cbPrintDate, cbPrintTime, cbPrintPrjName, cbPrintSubPrjName, cbFillReport, cbNoFormFeed})
        column->addWidget(box);
    column->addStretch();
    return tab;
}

// A white page with a black border over a shadow, centred in the picture area; the image fills the page
// less one pixel on each side.
TfrmSetPage::TPagePicture TfrmSetPage::MakePicture(QWidget* parent, const char* name, int width, int height)
{
    // The shadow is counted in the centring: a portrait picture of 105 by 148 in the 156 area gets
    // left (156 - 105 - 4) / 2 = 23 and top 2, and its image sits at 24, 3, sized 103 by 146.
    const int left = (parent->width() - width - kShadow) / 2;
    const int top = (parent->height() - height - kShadow) / 2;
    TPagePicture picture;
    picture.Back = new QFrame(parent);
    picture.Back->setObjectName(QStringLiteral("shpBack%1").arg(QLatin1String(name)));
    picture.Back->setStyleSheet(QStringLiteral("background: black"));
    // The black frame is offset by kShadow, so it shows beside and below the white page as its
    // shadow.
    picture.Back->setGeometry(left + kShadow, top + kShadow, width, height);
    picture.Top = new QFrame(parent);
    picture.Top->setObjectName(QStringLiteral("shpTop%1").arg(QLatin1String(name)));
    picture.Top->setStyleSheet(QStringLiteral("background: white; border: 1px solid black"));
    picture.Top->setGeometry(left, top, width, height);
    picture.Image = new QLabel(parent);
    picture.Image->setObjectName(QStringLiteral("imgPage%1").arg(QLatin1String(name)));
    picture.Image->setGeometry(left + 1, top + 1, width - 2, height - 2);
    return picture;
}

void TfrmSetPage::ShowOrientation()
{
    // Only this method reads the landscape flag; the unused picture's three widgets are hidden.
    const TPagePicture& shown = mPage.Landscape ? mLandscape : mPortrait;
    const TPagePicture& hidden = mPage.Landscape ? mPortrait : mLandscape;
    for (QWidget* part : {static_cast<QWidget*>(hidden.Back), static_cast<QWidget*>(hidden.Top),
                          static_cast<QWidget*>(hidden.Image)})
        part->hide();
    mImage = shown.Image;
    // The shown label starts as a white pixmap of its own size, and the lines are painted on it.
    QPixmap blank(mImage->size());
    blank.fill(Qt::white);
    mImage->setPixmap(blank);
    DrawMarginLines();
}

void TfrmSetPage::DrawMarginLines()
{
    const double width = mImage->width();
    const double height = mImage->height();
    // A page size below 1 dot is taken as 1, so there is no division by zero.
    const double pageWidth = std::max(1.0, mPage.PageWidth);
    const double pageHeight = std::max(1.0, mPage.PageHeight);
    // Millimetres times dots per millimetre give dots, divided by the page's dots give a share of
    // the page, and times the picture's pixels give the row: 146 × 10 mm × 11.81 / 3508 ≈ 4.9
    // gives row 5.
    mLines[kTopLine] = RoundEven(height * seTopMargin->value() * mPage.DotsPerMmY / pageHeight);
    // The bottom and right lines are measured back from the far edge.
    mLines[kBottomLine] = RoundEven(height - height * seBottomMargin->value() * mPage.DotsPerMmY / pageHeight);
    mLines[kLeftLine] = RoundEven(width * seLeftMargin->value() * mPage.DotsPerMmX / pageWidth);
    mLines[kRightLine] = RoundEven(width - width * seRightMargin->value() * mPage.DotsPerMmX / pageWidth);
    PaintLines(Qt::gray);
    // Before the first draw no lines are on the picture, so EraseMarginLines paints nothing until
    // this flag is set.
    mLinesDrawn = true;
}

void TfrmSetPage::EraseMarginLines()
{
    // White restores the all-white blank page; the crossing pixels of the lines are whitened too,
    // but the draw that follows paints them grey again.
    if (mLinesDrawn)
        PaintLines(Qt::white);
}

void TfrmSetPage::PaintLines(const QColor& colour)
{
    // The painting is done on a copy of the label's pixmap, and the copy is set back so the label
    // shows the change.
    QPixmap picture = mImage->pixmap();
    QPainter painter(&picture);
    painter.setPen(QPen(colour, 1));
    const int width = picture.width();
    const int height = picture.height();
    painter.drawLine(0, mLines[kTopLine], width, mLines[kTopLine]);
    painter.drawLine(0, mLines[kBottomLine], width, mLines[kBottomLine]);
    painter.drawLine(mLines[kLeftLine], 0, mLines[kLeftLine], height);
    painter.drawLine(mLines[kRightLine], 0, mLines[kRightLine], height);
    painter.end();
    mImage->setPixmap(picture);
}

void TfrmSetPage::seTopMarginChange()
{
    // The erase must come first, because it uses the positions of the last draw, which
    // DrawMarginLines then overwrites.
    EraseMarginLines();
    DrawMarginLines();
}

void TfrmSetPage::Load(const TPageSetupValues& values)
{
    seTopMargin->setValue(values.Top);
    seBottomMargin->setValue(values.Bottom);
    seLeftMargin->setValue(values.Left);
    seRightMargin->setValue(values.Right);
    cbPrintDate->setChecked(values.PrintDate);
    cbPrintTime->setChecked(values.PrintTime);
    cbPrintPrjName->setChecked(values.PrintProjectName);
    cbPrintSubPrjName->setChecked(values.PrintSubProjectName);
    cbFillReport->setChecked(values.FillReport);
    // The switch is shown the other way round: checked means no form feed, and Store inverts it
    // back.
    cbNoFormFeed->setChecked(!values.FormFeed);
}

void TfrmSetPage::Store(TPageSetupValues& values) const
{
    values.Top = seTopMargin->value();
    values.Bottom = seBottomMargin->value();
    values.Left = seLeftMargin->value();
    values.Right = seRightMargin->value();
    values.PrintDate = cbPrintDate->isChecked();
    values.PrintTime = cbPrintTime->isChecked();
    values.PrintProjectName = cbPrintPrjName->isChecked();
    values.PrintSubProjectName = cbPrintSubPrjName->isChecked();
    values.FillReport = cbFillReport->isChecked();
    values.FormFeed = !cbNoFormFeed->isChecked();
}

bool ExecutePageSetup(TPageSetupValues& values, const TPageGeometry& page, TTranslateFormProc translate,
                      QWidget* parent)
{
    TfrmSetPage dialog(page, parent);
    QWidget* form = &dialog;
    // When a translation is given, it changes the built dialog's texts before the values go in.
    if (translate)
        translate(form);
    dialog.Load(values);
    // Cancelling or closing returns before Store, so `values` keep what the caller passed.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Store(values);
    return true;
}

bool RunPageSetup(TOrvaldeReport& report, QWidget* parent)
{
    // The braces follow the field order of TPageSetupValues: the four margins, then date, time,
    // fill, project name, sub-project name and form feed.
    TPageSetupValues values{report.TopMargin(),  report.BottomMargin(),    report.LeftMargin(),
                            report.RightMargin(), report.PrintDate,        report.PrintTime,
                            report.FillReport,    report.PrintProjectName, report.PrintSubProjectName,
                            report.FormFeed};
    const QPrinter& printer = report.Printer();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    // This is the printer's logical resolution per millimetre (600 dpi / 25.4 ≈ 23.6). It is used
    // for each axis whose report value is zero or below.
    const double dotsPerMm = printer.logicalDpiX() / 25.4;
    // The page width and height are the paper's size in device pixels, the same dots that the
    // margins are scaled by.
    const TPageGeometry page{printer.pageLayout().orientation() == QPageLayout::Landscape,
                             report.DotsPerMmX() > 0 ? report.DotsPerMmX() : dotsPerMm,
                             report.DotsPerMmY() > 0 ? report.DotsPerMmY() : dotsPerMm, paper.width(), paper.height()};
    if (!ExecutePageSetup(values, page, report.Translator(), parent))
        return false;
    report.SetTopMargin(values.Top);
    report.SetBottomMargin(values.Bottom);
    report.SetLeftMargin(values.Left);
    report.SetRightMargin(values.Right);
    report.PrintDate = values.PrintDate;
    report.PrintTime = values.PrintTime;
    report.FillReport = values.FillReport;
    report.PrintProjectName = values.PrintProjectName;
    report.PrintSubProjectName = values.PrintSubProjectName;
    report.FormFeed = values.FormFeed;
    return true;
}

}  // namespace pelmora::report
