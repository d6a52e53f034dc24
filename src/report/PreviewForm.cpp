/*
 * A top-level preview window for a report: a tool bar with page buttons and a zoom box, a scroll
 * area holding one or two page frames with shadows, and a status line with the page numbers. The
 * report drives each run through BeginRun, PageStarted and EndRun. LayoutPages is the hub: it
 * works out the zoom from the zoom mode, places the frames and paint boxes, sizes the canvas and
 * repaints, and most buttons and events end in it or in SetPage. Each paint box calls back
 * PaintPage, which draws margin guides and asks the report to render page mPage plus the box's
 * index.
 */
#include "report/PreviewForm.h"

#include "model/FormTranslation.h"
#include "report/OrvaldeReport.h"
#include "report/PageSetupForm.h"
#include "report/PreviewPage.h"
#include "report/PreviewZoom.h"
#include "report/ReportFont.h"
#include "report/ReportRounding.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora::report {
namespace {

using B = TPreviewButton;

// One tool-bar button: design caption and hint (group 1179), theme icon with a fall-back, key.
struct TButtonRow
{
    // Its numeric value is the action's slot in mButtons.
    B Id;
    const char* Name;
    const char* Caption;
    const char* Hint;
    const char* Icon;  // nullptr: the caption shows
    QStyle::StandardPixmap Fallback;  // SP_CustomBase: a picture of our own (PrinterPicture for Print)
    Qt::Key Key;  // 0: none
};

// clang-format off
const TButtonRow kButtonRows[] = {
    {B::Print,     "btnPrint",     "#0001-Stampa",            "#0001-Stampa",                 "document-print", QStyle::SP_CustomBase,         Qt::Key(0)},
    {B::OnePage,   "btnOnePage",   "#0002-Una pagina",        "#0002-Una pagina",             "zoom-fit-best",  QStyle::SP_FileIcon,           Qt::Key(0)},
    {B::TwoPages,  "btnTwoPages",  "#0003-Due pagine",        "#0003-Due pagine",             "view-dual",      QStyle::SP_FileDialogListView, Qt::Key(0)},
    {B::FirstPage, "btnFirstPage", "#0004-Prima pagina",      "#0004-Prima pagina",           "go-first",       QStyle::SP_MediaSkipBackward,  Qt::Key_Home},
    {B::PrevPage,  "btnPrevPage",  "#0005-Pagina precedente", "#0005-Pagina precedente",      "go-previous",    QStyle::SP_MediaSeekBackward,  Qt::Key_PageUp},
    {B::NextPage,  "btnNextPage",  "#0006-Pagina successiva", "#0006-Pagina successiva",      "go-next",        QStyle::SP_MediaSeekForward,   Qt::Key_PageDown},
    {B::LastPage,  "btnLastPage",  "#0007-Ultima pagina",     "#0007-Ultima pagina",          "go-last",        QStyle::SP_MediaSkipForward,   Qt::Key_End},
    {B::Margins,   "btnMargins",   "#0009-&Margini",          "#0010-Imposta margini foglio", nullptr,          QStyle::SP_CustomBase,         Qt::Key(0)},
    {B::Close,     "btnClose",     "#0011-&Chiudi",           "#0012-Uscita",                 nullptr,          QStyle::SP_CustomBase,         Qt::Key(0)},
};
// clang-format on

// The design items of the zoom list; the translation replaces them by group 3044.
const char* const kZoomItems[] = {"200%", "100%", "75%", "50%", "25%", "10%", "Larghezza", "Pagina Intera", "Due Pagine"};

// Texts of the status line (group 2179, from 0).
enum TStatusText : int { kPagesWord = 0, kAndWord = 1, kOfWord = 2, kPageWord = 3 };

constexpr int kPageGap = 20;           // pixels between the pages and around them
constexpr int kShadowWidth = 5;
constexpr int kScrollStepX = 200;
constexpr int kScrollStepY = 100;
// It is also the size of the printer picture.
constexpr int kCursorSize = 32;
constexpr int kInitialWidth = 900;
constexpr int kInitialHeight = 700;
constexpr double kLargestScreenShare = 0.9;  // of the screen's free area, so the title bar stays on it

// A printer with a sheet going in at the top and the printed sheet coming out at the front: the Print
// button's picture where the desktop's icon theme has none (the style offers no printer).
QIcon PrinterPicture()
{
    QPixmap picture(kCursorSize, kCursorSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(9.5, 2.5, 13, 10));                        // the sheet going in
    painter.setBrush(QColor(110, 110, 110));
    painter.drawRoundedRect(QRectF(2.5, 11.5, 27, 12), 3, 3);          // the printer
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8.5, 19.5, 15, 10));                       // the printed sheet
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.drawLine(QPointF(11, 23.5), QPointF(21, 23.5));            // its lines
    painter.drawLine(QPointF(11, 26.5), QPointF(19, 26.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 200, 60));
    painter.drawEllipse(QRectF(24, 14.5, 3, 3));                       // the lamp
    painter.end();
    return QIcon(picture);
}

QIcon ButtonIcon(const TButtonRow& row, const QStyle& style)
{
    // Only Print reaches this with SP_CustomBase, because Margins and Close have no icon name and
    // never call it. The fall-back is used when the theme has no icon of that name.
    const QIcon fallback = row.Fallback == QStyle::SP_CustomBase ? PrinterPicture() : style.standardIcon(row.Fallback);
    return QIcon::fromTheme(QString::fromLatin1(row.Icon), fallback);
}

// A magnifier with "+" (zoom in) or "-" (zoom out); the hot spot is the lens's centre.
QCursor MakeZoomCursor(bool zoomIn)
{
    QPixmap picture(kCursorSize, kCursorSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(255, 255, 255, 200));
    const QRectF lens(2, 2, 18, 18);
    painter.drawEllipse(lens);
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(18, 18), QPointF(28, 28));
    painter.setPen(QPen(Qt::black, 2));
    const QPointF centre = lens.center();
    painter.drawLine(centre + QPointF(-5, 0), centre + QPointF(5, 0));
    if (zoomIn)
        painter.drawLine(centre + QPointF(0, -5), centre + QPointF(0, 5));
    painter.end();
    // The hot spot is the lens centre, (11, 11), so the clicked point is under the lens.
    return QCursor(picture, RoundEven(centre.x()), RoundEven(centre.y()));
}

QFrame* MakeShape(QWidget* parent, const QColor& fill, bool border)
{
    auto* shape = new QFrame(parent);
    // The palette's Window colour fills the shape, and WindowText draws the box border.
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, fill);
    palette.setColor(QPalette::WindowText, Qt::black);
    shape->setPalette(palette);
    if (border) {
        shape->setFrameShape(QFrame::Box);
        shape->setLineWidth(1);
    }
    return shape;
}

}  // namespace

TfrmPreview::TfrmPreview(TOrvaldeReport& report, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , mReport(report)
{
    setObjectName(QStringLiteral("frmPreview"));
    SetTag(this, Tag);
    mCaption = QStringLiteral("#0013-Anteprima di stampa:");
    setWindowTitle(mCaption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(QStringLiteral("Standard"), this);
    BuildToolBar(bar);
    layout->addWidget(bar);
    sbxPage = new QScrollArea(this);
    sbxPage->setObjectName(QStringLiteral("sbxPage"));
    // The scroll area does not resize its widget: LayoutPages sizes the canvas itself, so the view
    // scrolls when the pages are larger than it.
    sbxPage->setWidgetResizable(false);
    sbxPage->setBackgroundRole(QPalette::Dark);
    sbxPage->horizontalScrollBar()->setSingleStep(kScrollStepX);
    sbxPage->verticalScrollBar()->setSingleStep(kScrollStepY);
    layout->addWidget(sbxPage, 1);
    // This runs after the scroll area exists, because it puts the canvas in it.
    BuildPages();
    auto* status = new QStatusBar(this);
    pnlStatusBar = new QLabel(status);
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    status->addWidget(pnlStatusBar, 1);
    layout->addWidget(status);
    // This runs after all widgets exist and are named, so the translation reaches them.
    Translate();
    resize(kInitialWidth, kInitialHeight);
    setFocusPolicy(Qt::StrongFocus);
    ReadPaperSize();
    // Its print and save dialogs and its progress dialog stand over the preview, which stays on top.
    report.SetDialogParent(this);
}

TfrmPreview::~TfrmPreview()
{
    // The zoom box's editor loses the focus while the children are destroyed; by then this form is
    // gone, so it must not hear of it.
    disconnect(cbZoom->lineEdit(), nullptr, this, nullptr);
}

void TfrmPreview::BuildToolBar(QToolBar* bar)
{
    bar->setObjectName(QStringLiteral("Standard"));
    bar->setMovable(false);
    auto* pageModes = new QActionGroup(this);
    for (const TButtonRow& row : kButtonRows) {
        auto* action = new QAction(QString::fromLatin1(row.Caption), this);
        action->setObjectName(QString::fromLatin1(row.Name));
        action->setToolTip(QString::fromLatin1(row.Hint));
        if (row.Icon)
            action->setIcon(ButtonIcon(row, *style()));
        if (row.Key != Qt::Key(0))
            action->setShortcut(QKeySequence(row.Key));
        mButtons[static_cast<std::size_t>(row.Id)] = action;
        // The zoom box is added to the bar before the Margins action, so it sits just before it.
        if (row.Id == B::Margins) {
            cbZoom = new QComboBox(bar);
            cbZoom->setObjectName(QStringLiteral("cbZoom"));
            cbZoom->setToolTip(QStringLiteral("#0008-Zoom"));
            SetTag(cbZoom, kZoomListTag);
            cbZoom->setEditable(true);
            // Nothing typed is added to the list, because cbZoomChoose takes a list index as the
            // zoom mode and the items must keep their places.
            cbZoom->setInsertPolicy(QComboBox::NoInsert);
            cbZoom->setCompleter(nullptr);  // a typed "1" is 1 %, not the "100%" of the list
            for (const char* item : kZoomItems)
                cbZoom->addItem(QString::fromLatin1(item));
            bar->addWidget(cbZoom);
        }
        bar->addAction(action);
        addAction(action);  // the keys work wherever the focus is in the window
    }
    // The exclusive group makes the two page-mode buttons behave as a pair of radio buttons.
    Button(B::OnePage)->setCheckable(true);
    Button(B::TwoPages)->setCheckable(true);
    pageModes->addAction(Button(B::OnePage));
    pageModes->addAction(Button(B::TwoPages));
    Button(B::OnePage)->setChecked(true);
    // Print stays off until a run ends; EndRun enables it.
    Button(B::Print)->setEnabled(false);

    connect(Button(B::Print), &QAction::triggered, this, [this] { btnPrintClick(); });
    connect(Button(B::OnePage), &QAction::triggered, this, [this] { PageModeClick(false); });
    connect(Button(B::TwoPages), &QAction::triggered, this, [this] { PageModeClick(true); });
    connect(Button(B::FirstPage), &QAction::triggered, this, [this] { btnFirstPageClick(); });
    connect(Button(B::PrevPage), &QAction::triggered, this, [this] { btnPrevPageClick(); });
    connect(Button(B::NextPage), &QAction::triggered, this, [this] { btnNextPageClick(); });
    connect(Button(B::LastPage), &QAction::triggered, this, [this] { btnLastPageClick(); });
    connect(Button(B::Margins), &QAction::triggered, this, [this] { btnMarginsClick(); });
    connect(Button(B::Close), &QAction::triggered, this, &QWidget::close);
    // activated comes only from the user's choice, not from ComputeZoom's setEditText.
    connect(cbZoom, &QComboBox::activated, this, [this](int index) { cbZoomChoose(index); });
    // editingFinished comes on Enter or when the editor loses the focus.
    connect(cbZoom->lineEdit(), &QLineEdit::editingFinished, this, [this] { cbZoomExit(); });
}

void TfrmPreview::BuildPages()
{
    mCanvas = new QWidget;
    mCanvas->setObjectName(QStringLiteral("pnlPages"));
    shpPage1 = MakeShape(mCanvas, Qt::white, true);
    shpPage2 = MakeShape(mCanvas, Qt::white, true);
    shpBackPageR = MakeShape(mCanvas, Qt::black, false);
    shpBackPageB = MakeShape(mCanvas, Qt::black, false);
    shpBackPage2R = MakeShape(mCanvas, Qt::black, false);
    shpBackPage2B = MakeShape(mCanvas, Qt::black, false);
    imgPage1 = new TPreviewPage(mCanvas);
    imgPage2 = new TPreviewPage(mCanvas);
    imgPage1->setObjectName(QStringLiteral("imgPage1"));
    imgPage2->setObjectName(QStringLiteral("imgPage2"));
    for (int index = 0; index < 2; ++index) {
        TPreviewPage* box = PageBox(index);
        // Each box carries its index: 0 for the left page, 1 for the right.
        box->SetPaintProc([this, index](QPainter& painter) { PaintPage(painter, index); });
        connect(box, &TPreviewPage::Clicked, this, [this, index](QPoint position) { imgPageMouseDown(index, position); });
    }
    mZoomInCursor = MakeZoomCursor(true);
    mZoomOutCursor = MakeZoomCursor(false);
    SetZoomingIn(true);
    sbxPage->setWidget(mCanvas);
}

// The captions from group 1179, the zoom list from group 3044, the status words from group 2179.
void TfrmPreview::Translate()
{
    QWidget* form = this;
    if (const TTranslateFormProc translate = mReport.Translator())
        translate(form);
    // The translated title is kept as the prefix that BeginRun puts before each run's title.
    mCaption = windowTitle();
    if (const TReadTextGroupProc readGroup = mReport.TextGroupReader()) {
        std::int32_t count = 0;
        // The status words are kept as read; DisplayNumPage decodes them with the report's
        // charset.
        readGroup(kStatusGroup, count, mStatusTexts);
    }
}

// ---- The component's calls ----

void TfrmPreview::BeginRun(const QString& title, double aspect)
{
    setWindowTitle(mCaption + QLatin1Char(' ') + title);
    // An aspect of zero or less is taken as 1.
    mAspect = aspect > 0 ? aspect : 1.0;
    Button(B::OnePage)->setChecked(true);
    PageModeClick(false);
    ReadPaperSize();
    LayoutPages();
}

void TfrmPreview::PageStarted(int page)
{
    // Of the page starts, only the second shows a hidden window or repaints a visible one; every
    // page start updates the count.
    if (page == 2) {
        if (isVisible())
            RepaintPages();
        else
            show();
    }
    DisplayNumPage();
}

void TfrmPreview::EndRun(bool aborted)
{
    // An aborted run leaves a hidden window hidden. The show must come before Print is enabled,
    // because showEvent disables Print.
    if (!aborted && !isVisible())
        show();
    Button(B::Print)->setEnabled(true);
    SetPage(mPage);  // a page beyond the new count goes back
    RepaintPages();
}

// ---- Events ----

void TfrmPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show from the window system, such as restoring a minimised window, keeps the current page
    // and zoom; only a show by the program resets them.
    if (event->spontaneous())
        return;
    sbxPage->setFocus();  // Home and End turn the pages; the zoom box has them once the user goes there
    mReport.PreviewShown();
    mPage = 1;
    Button(B::Print)->setEnabled(false);
    // Each show by the program starts at page 1, fitted to the whole page.
    mZoomMode = kZoomPage;
    ReadPaperSize();
    LayoutPages();
    PlaceOnScreen();
}

void TfrmPreview::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    mReport.PreviewClosed();
    emit Closed();
}

void TfrmPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPages();
}

// ---- Geometry ----

// Centred on its screen and no larger than it (unless its controls need more), so the whole window can
// be seen.
void TfrmPreview::PlaceOnScreen()
{
    // The window uses the screen of its owner's window when it has an owner, and its own screen
    // otherwise.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : this->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    layout()->activate();  // the least size its controls need becomes the window's minimum
    // The window is held to at most nine tenths of the free area. resize cannot go below the
    // minimum size, so a window whose controls need more stays larger.
    resize(size().boundedTo((QSizeF(free.size()) * kLargestScreenShare).toSize()));
    const QSize frame = frameGeometry().size();  // the window with its title bar and borders
    const QPoint centred = free.topLeft() + QPoint(free.width() - frame.width(), free.height() - frame.height()) / 2;
    // The max keeps the title bar on the screen when the window is larger than the free area: a
    // free area 1920 wide at x 0 and a frame 2000 wide give -40, which is moved to 0.
    move(std::max(centred.x(), free.left()), std::max(centred.y(), free.top()));
}

void TfrmPreview::ReadPaperSize()
{
    const QPrinter& printer = mReport.Printer();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    mPaperWidth = paper.width();
    mPaperHeight = paper.height();
    // The printable area is taken as centred on the paper, so each side's offset is half the
    // difference: paper 4961 dots wide with 4800 printable gives 80.
    mOffsetX = Truncate((paper.width() - printable.width()) / 2);
    mOffsetY = Truncate((paper.height() - printable.height()) / 2);
}

void TfrmPreview::ComputeZoom()
{
    // The Two Pages zoom item switches to the two-page layout, checks its button and then goes on
    // as the whole-page fit.
    if (mZoomMode == kZoomTwoPages) {
        mTwoPages = true;
        Button(B::TwoPages)->setChecked(true);
        mZoomMode = kZoomPage;
    }
    const double printerDpi = mReport.Printer().logicalDpiX();
    const double screenDpi = imgPage1->logicalDpiX();
    // This gives screen pixels per printer dot: a 96 dpi screen and a 600 dpi printer give 0.16,
    // and a printer that reports no resolution gives 1.
    const double pixelsPerDot = printerDpi > 0 ? screenDpi / printerDpi : 1.0;
    const QSize view = sbxPage->viewport()->size();
    const TZoomFrame frame{view.width(), view.height(), mPaperWidth, mPaperHeight, pixelsPerDot, mTwoPages};
    mZoom = ZoomFactor(mZoomMode, frame, mTypedZoom);
    // mZoom is relative to the paper's real size, while mScale turns printer dots into screen
    // pixels: zoom 0.5 at 0.16 gives 0.08.
    mScale = mZoom * pixelsPerDot;
    // setEditText leaves the editor unmodified, so cbZoomExit ignores this text.
    cbZoom->setEditText(ZoomText(mZoom));
}

void TfrmPreview::LayoutPages()
{
    if (!sbxPage)
        return;
    ComputeZoom();
    const QSize view = sbxPage->viewport()->size();
    const int width = RoundEven(mPaperWidth * mScale);
    const int height = RoundEven(mPaperHeight * mScale * mAspect);
    // Each page is centred in the view but never nearer the edge than kPageGap. For a 900 by 600
    // view and one page of 400 by 566, this gives left 250 and top max(20, 17) = 20.
    const int top = std::max(kPageGap, (view.height() - height) / 2);
    const int left = mTwoPages ? std::max(kPageGap, (view.width() - 2 * width - kPageGap) / 2)
                               : std::max(kPageGap, (view.width() - width) / 2);
    PlacePage(0, left, top, width, height, true);
    // The second page sits one gap to the right and is hidden in one-page mode.
    PlacePage(1, left + width + kPageGap, top, width, height, mTwoPages);
    const int right = left + (mTwoPages ? 2 * width + kPageGap : width) + kShadowWidth + kPageGap;
    // The canvas is at least the view's size, so the scroll bars appear only when the pages and
    // shadows overrun it.
    mCanvas->resize(std::max(view.width(), right), std::max(view.height(), top + height + kShadowWidth + kPageGap));
    // Each layout scrolls back to the top left; imgPageMouseDown sets its own scroll after calling
    // this.
    sbxPage->horizontalScrollBar()->setValue(0);
    sbxPage->verticalScrollBar()->setValue(0);
    RepaintPages();
}

// A page frame with its shadows on the right and at the bottom, and its paint box over the printable area.
void TfrmPreview::PlacePage(int index, int left, int top, int width, int height, bool visible)
{
    QFrame* frame = index == 0 ? shpPage1 : shpPage2;
    QFrame* right = index == 0 ? shpBackPageR : shpBackPage2R;
    QFrame* bottom = index == 0 ? shpBackPageB : shpBackPage2B;
    TPreviewPage* box = PageBox(index);
    frame->setGeometry(left, top, width, height);
    // The shadows start one shadow width down and right of the frame's corner, along its right and
    // bottom edges.
    right->setGeometry(left + width, top + kShadowWidth, kShadowWidth, height);
    bottom->setGeometry(left + kShadowWidth, top + height, width, kShadowWidth);
    const int offsetX = RoundEven(mOffsetX * mScale);
    const int offsetY = RoundEven(mOffsetY * mScale * mAspect);
    // The paint box covers the printable area, inset on each side by the paper-to-printable offset
    // at the current scale, so the report paints from that corner.
    box->setGeometry(left + offsetX, top + offsetY, width - RoundEven(2 * mOffsetX * mScale),
                     height - RoundEven(2 * mOffsetY * mScale * mAspect));
    for (QWidget* part : {static_cast<QWidget*>(frame), static_cast<QWidget*>(right), static_cast<QWidget*>(bottom),
                          static_cast<QWidget*>(box)})
        part->setVisible(visible);
}

// ---- Painting ----

void TfrmPreview::PaintPage(QPainter& painter, int index)
{
    // The count is refreshed on every paint, so it follows page changes and runs.
    DisplayNumPage();
    PaintMarginGuides(painter, PageBox(index)->size());
    const int page = mPage + index;
    // The second box on the last page, or any box before pages exist, shows only the guides.
    if (page <= mReport.PageCount())
        mReport.RenderPage(painter, page, mZoom, mScale);
}

// A grey frame round the printable area and green dotted lines at the four margins.
void TfrmPreview::PaintMarginGuides(QPainter& painter, const QSize& box) const
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::gray, 1));
    // Drawing one pixel less each way keeps the frame inside the box.
    painter.drawRect(0, 0, box.width() - 1, box.height() - 1);
    painter.setPen(QPen(Qt::darkGreen, 1, Qt::DotLine));
    const TSpoolMargins margins = mReport.MarginDots();
    const int top = RoundEven(margins.Top * mScale * mAspect);
    const int left = RoundEven(margins.Left * mScale);
    // The bottom and right margins are measured back from the box's far edges.
    const int bottom = RoundEven(box.height() - margins.Bottom * mScale * mAspect);
    const int right = box.width() - RoundEven(margins.Right * mScale);
    painter.drawLine(0, top, box.width(), top);
    painter.drawLine(left, 0, left, box.height());
    painter.drawLine(0, bottom, box.width(), bottom);
    painter.drawLine(right, 0, right, box.height());
    painter.restore();
}

void TfrmPreview::RepaintPages()
{
    imgPage1->update();
    imgPage2->update();
    DisplayNumPage();
}

void TfrmPreview::DisplayNumPage()
{
    const auto word = [this](int entry) {
        // An entry that the group did not supply shows as an empty word.
        return entry < static_cast<int>(mStatusTexts.size())
                   ? DecodeReportText(mStatusTexts[static_cast<std::size_t>(entry)], mReport.Charset()).trimmed()
                   : QString();
    };
    const QString count = QString::number(mReport.PageCount());
    // In two-page mode on page 3 of 10, the numbers 3, 4 and 10 stand between the words; in
    // one-page mode it is 3 and 10.
    const QStringList parts =
        mTwoPages ? QStringList{word(kPagesWord), QString::number(mPage), word(kAndWord), QString::number(mPage + 1),
                                word(kOfWord), count}
                  : QStringList{word(kPageWord), QString::number(mPage), word(kOfWord), count};
    const QString text = parts.join(QLatin1Char(' '));
    // The label is set only when its text changes, since this runs on every paint.
    if (pnlStatusBar->text() != text)
        pnlStatusBar->setText(text);
}

QString TfrmPreview::StatusText() const
{
    return pnlStatusBar->text();
}

// ---- Buttons ----

void TfrmPreview::SetPage(int page)
{
    // The page is clamped to the range 1 through the page count, and to 1 when there are no pages:
    // page 12 of 10 becomes 10.
    mPage = std::max(1, std::min(page, std::max(1, mReport.PageCount())));
    RepaintPages();
}

void TfrmPreview::btnPrintClick()
{
    // Print is enabled only from the end of a run until the next re-paging or show by the program.
    mReport.PrintSpooledPages();
}

// On the last page a switch of mode steps back one page, so that two pages show the last two.
void TfrmPreview::PageModeClick(bool twoPages)
{
    mTwoPages = twoPages;
    // This applies to either switch: with 5 pages on page 5, two pages then show 4 and 5.
    if (mPage == mReport.PageCount() && mPage > 1)
        --mPage;
    LayoutPages();
}

void TfrmPreview::btnFirstPageClick()
{
    SetPage(1);
}

void TfrmPreview::btnPrevPageClick()
{
    if (mPage >= 2)
        SetPage(mPage - (mTwoPages ? 2 : 1));
}

void TfrmPreview::btnNextPageClick()
{
    // The view moves on only while a page after the last shown one exists: in two-page mode on
    // page 3 of 5 the last shown is 4, so it goes to 5.
    const int lastShown = mTwoPages ? mPage + 1 : mPage;
    if (lastShown < mReport.PageCount())
        SetPage(lastShown + 1);
}

void TfrmPreview::btnLastPageClick()
{
    const int count = mReport.PageCount();
    // Two-page mode ends on count - 1 so that the last two pages show; with one page that is 0,
    // which is clamped to 1.
    if (count != mPage)
        SetPage(mTwoPages ? count - 1 : count);
}

void TfrmPreview::btnMarginsClick()
{
    if (!RunPageSetup(mReport, this))
        return;
    // After OK the report is paged again with the new margins. Print waits for that run's end, and
    // the view restarts at page 1 on the new paper size.
    mReport.RequestRePaging();
    Button(B::Print)->setEnabled(false);
    mPage = 1;
    ReadPaperSize();
    LayoutPages();
    emit RePagingRequested();
}

void TfrmPreview::cbZoomChoose(int index)
{
    // Indices outside the zoom items, such as -1, change nothing.
    if (index < kZoom200 || index > kZoomTwoPages)
        return;
    mZoomMode = index;
    LayoutPages();
}

// A typed zoom counts when the user leaves the box or presses Enter.
void TfrmPreview::cbZoomExit()
{
    QLineEdit* edit = cbZoom->lineEdit();
    // Only the user's typing sets the modified flag, so texts written by ComputeZoom are not read
    // back.
    if (!edit->isModified())
        return;
    edit->setModified(false);
    double factor = 0;
    // Unreadable text keeps the previous zoom; LayoutPages still rewrites the box with it.
    if (ReadTypedZoom(edit->text(), factor)) {
        mZoomMode = kZoomTyped;
        mTypedZoom = factor;
    }
    LayoutPages();
}

// A click zooms in to 50 % round the clicked point; the next click fits the page again.
void TfrmPreview::imgPageMouseDown(int index, QPoint position)
{
    const TPreviewPage* clicked = PageBox(index);
    // The click is taken as a share of the box before LayoutPages changes the box's size; an empty
    // box counts as its centre.
    const double fx = clicked->width() > 0 ? static_cast<double>(position.x()) / clicked->width() : 0.5;
    const double fy = clicked->height() > 0 ? static_cast<double>(position.y()) / clicked->height() : 0.5;
    const bool zoomIn = mZoomingIn;
    SetZoomingIn(!zoomIn);
    // Clicks alternate: a zoom-in click goes to 50 %, and the next goes back to the whole-page
    // fit.
    mZoomMode = zoomIn ? kZoom50 : kZoomPage;
    LayoutPages();
    if (!zoomIn)
        return;
    const QSize view = sbxPage->viewport()->size();
    // The same share of the enlarged box scrolls to the view's centre. The scroll bar clamps
    // values outside its range, so a point near a page corner scrolls only as far as it can.
    sbxPage->horizontalScrollBar()->setValue(clicked->x() + Truncate(fx * clicked->width()) - view.width() / 2);
    sbxPage->verticalScrollBar()->setValue(clicked->y() + Truncate(fy * clicked->height()) - view.height() / 2);
}

void TfrmPreview::SetZoomingIn(bool zoomingIn)
{
    mZoomingIn = zoomingIn;
    // The cursor shows what the next click will do.
    imgPage1->setCursor(zoomingIn ? mZoomInCursor : mZoomOutCursor);
    imgPage2->setCursor(zoomingIn ? mZoomInCursor : mZoomOutCursor);
}

}  // namespace pelmora::report
