#include "shell/drawing/ZRCaddy.h"

#include "shell/drawing/CaddPainter.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>

namespace pelmora {

namespace {

constexpr int kDefaultSize = 400;
constexpr int kReadOutDecimals = 3;

struct TToolRow
{
    TToolButton Button;
    const char* Name;
    const char* Label;  // the button's face
    int Hint;           // text of the group
};

// The tool bar, top to bottom.
constexpr TToolRow kToolRows[] = {
    {TToolButton::tbSelect, "btnSelect", "Sel", kHintSelect},
    {TToolButton::tbLine, "btnLine", "Lin", kHintLine},
    {TToolButton::tbArc, "btnArc", "Arc", kHintArc},
    {TToolButton::tbCircle, "btnCircle", "Cer", kHintCircle},
    {TToolButton::tbDelete, "btnDelete", "Canc", kHintDelete},
    {TToolButton::tbPan, "btnPan", "Pan", kHintPan},
    {TToolButton::tbZoomIn, "btnZoomIn", "Z+", kHintZoomIn},
    {TToolButton::tbZoomOut, "btnZoomOut", "Z-", kHintZoomOut},
    {TToolButton::tbZoomAll, "btnZoomAll", "Tutto", kHintZoomAll},
    {TToolButton::tbZoomWin, "btnZoomWin", "Fin", kHintZoomWindow},
    {TToolButton::tbDist, "btnDist", "Dist", kHintDistance},
    {TToolButton::tbInfo, "btnInfo", "Info", kHintInfo},
};

struct TOptionRow
{
    TOptionsButton Button;
    const char* Name;
    int Caption;
};

constexpr TOptionRow kOptionRows[] = {
    {TOptionsButton::obSnap, "btnSnap", kCaptionSnap},
    {TOptionsButton::obGrid, "btnGrid", kCaptionGrid},
    {TOptionsButton::obOrtho, "btnOrtho", kCaptionOrtho},
    {TOptionsButton::obAxis, "btnAxis", kCaptionAxis},
};

}  // namespace

// The paint area: paints the view and follows the pointer with the read-out.
class TZRCaddy::TPaintBox : public QWidget
{
public:
    explicit TPaintBox(TZRCaddy* owner) : QWidget(owner), mOwner(owner)
    {
        setObjectName(QStringLiteral("pbCadd"));
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        mOwner->PaintInto(painter);
    }
    void resizeEvent(QResizeEvent*) override { mOwner->mDocument.SetBoxSize(size()); }
    void mouseMoveEvent(QMouseEvent* event) override { mOwner->ShowCoordinates(event->position().toPoint()); }

private:
    TZRCaddy* mOwner;
};

TZRCaddy::TZRCaddy(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ZRCaddy"));
    setFrameShape(QFrame::Box);
    resize(kDefaultSize, kDefaultSize);
    mDocument.SetTextMeasure(FontTextWidth);

    mPaintBox = new TPaintBox(this);
    BuildToolBar();
    BuildBottomStrip();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(mPaintBox, 0, 0);
    layout->addWidget(mCommands, 0, 1);
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* strip = new QHBoxLayout(bottom);
    strip->setContentsMargins(2, 0, 2, 0);
    strip->addWidget(mReadOut, 1);
    strip->addWidget(mOptions);
    layout->addWidget(bottom, 1, 0, 1, 2);

    ApplyTexts();
    SetToolButtons(mToolButtons);
    SetOptionsButtons(mOptionsButtons);
    SyncOptionButtons();
    mDocument.SetWindow(TWorldRect{});
    mDocument.ResetExtent();
}

void TZRCaddy::BuildToolBar()
{
    mCommands = new QToolBar(this);
    mCommands->setObjectName(QStringLiteral("tbCommands"));
    mCommands->setOrientation(Qt::Vertical);
    mCommands->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const TToolRow& row : kToolRows) {
        QAction* action = mCommands->addAction(QString::fromLatin1(row.Label));
        action->setObjectName(QString::fromLatin1(row.Name));
        mToolActions[row.Button] = action;
    }
    connect(ToolAction(TToolButton::tbZoomAll), &QAction::triggered, this, &TZRCaddy::ZoomToExtents);
}

void TZRCaddy::BuildBottomStrip()
{
    mReadOut = new QLabel(this);
    mReadOut->setObjectName(QStringLiteral("lblCoords"));
    mReadOut->setMinimumWidth(mReadOut->fontMetrics().horizontalAdvance(QStringLiteral("X 0000000.000  Y 0000000.000")));
    mOptions = new QToolBar(this);
    mOptions->setObjectName(QStringLiteral("tbOptions"));
    mOptions->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const TOptionRow& row : kOptionRows) {
        QAction* action = mOptions->addAction(QString());
        action->setObjectName(QString::fromLatin1(row.Name));
        action->setCheckable(true);
        mOptionActions[row.Button] = action;
    }
    connect(mOptionActions[TOptionsButton::obAxis], &QAction::toggled, this, &TZRCaddy::SetCartesianAxis);
    connect(mOptionActions[TOptionsButton::obOrtho], &QAction::toggled, this, &TZRCaddy::SetOrtho);
    connect(mOptionActions[TOptionsButton::obGrid], &QAction::toggled, this, [this](bool on) {
        TGridOptions grid = mDocument.GridOptions();
        grid.DrawGrid = on;
        SetGridOptions(grid);
    });
    connect(mOptionActions[TOptionsButton::obSnap], &QAction::toggled, this, [this](bool on) {
        TSnapOptions snap = mDocument.SnapOptions();
        snap.Snap = on;
        SetSnapOptions(snap);
    });
}

void TZRCaddy::Translate(TTranslateFormProc translateForm, TReadTextGroupProc readGroup)
{
    mTranslateForm = translateForm;
    mReadGroup = readGroup;
    mTexts = ReadDrawingTexts(readGroup);
    ApplyTexts();
}

void TZRCaddy::ApplyTexts()
{
    for (const TToolRow& row : kToolRows)
        mToolActions[row.Button]->setToolTip(mTexts[row.Hint]);
    for (const TOptionRow& row : kOptionRows)
        mOptionActions[row.Button]->setText(mTexts[row.Caption]);
}

void TZRCaddy::SyncOptionButtons()
{
    const auto setDown = [this](TOptionsButton button, bool down) {
        QAction* action = mOptionActions[button];
        const QSignalBlocker quiet(action);
        action->setChecked(down);
    };
    setDown(TOptionsButton::obAxis, mDocument.CartesianAxis);
    setDown(TOptionsButton::obOrtho, mDocument.Ortho);
    setDown(TOptionsButton::obGrid, mDocument.GridOptions().DrawGrid);
    setDown(TOptionsButton::obSnap, mDocument.SnapOptions().Snap);
}

void TZRCaddy::Shown(bool drawNow)
{
    if (drawNow)
        mPaintBox->update();
}

void TZRCaddy::Clear()
{
    mDocument.Clear();
    RefreshView();
}

void TZRCaddy::RefreshView()
{
    mPaintBox->update();
}

void TZRCaddy::AddLine(std::int32_t colour, std::uint8_t penStyle, double x1, double y1, double x2, double y2,
                       bool extend, bool store, std::int32_t id, const QString& label)
{
    Shown(mDocument.AddLine(colour, penStyle, x1, y1, x2, y2, extend, store, id, label));
}

void TZRCaddy::AddArc(std::int32_t colour, std::uint8_t penStyle, double x1, double y1, double x2, double y2,
                      double x3, double y3, bool extend, bool store, std::int32_t id)
{
    Shown(mDocument.AddArc(colour, penStyle, x1, y1, x2, y2, x3, y3, extend, store, id));
}

void TZRCaddy::AddCircle(std::int32_t colour, std::uint8_t penStyle, double cx, double cy, double px, double py,
                         bool extend, bool store, std::int32_t id)
{
    Shown(mDocument.AddCircle(colour, penStyle, cx, cy, px, py, extend, store, id));
}

void TZRCaddy::AddRect(std::int32_t colour, bool extend, double x1, double y1, double x2, double y2, bool store,
                       std::int32_t id)
{
    Shown(mDocument.AddRect(colour, extend, x1, y1, x2, y2, store, id));
}

void TZRCaddy::AddText(TTextAlignment alignment, const QString& text, double x, double y, double height, double angle,
                       std::int32_t colour, bool extend, bool store, bool worldHeight, std::int32_t id)
{
    Shown(mDocument.AddText(alignment, text, x, y, height, angle, colour, extend, store, worldHeight, id));
}

void TZRCaddy::ZoomToExtents()
{
    mDocument.ZoomToExtents();
    RefreshView();
}

void TZRCaddy::SetCartesianAxis(bool on)
{
    mDocument.CartesianAxis = on;
    SyncOptionButtons();
    RefreshView();
}

void TZRCaddy::SetOrtho(bool on)
{
    mDocument.Ortho = on;
    SyncOptionButtons();
}

void TZRCaddy::SetGridOptions(const TGridOptions& options)
{
    mDocument.SetGridOptions(options);
    SyncOptionButtons();
    RefreshView();
}

void TZRCaddy::SetSnapOptions(const TSnapOptions& options)
{
    mDocument.SetSnapOptions(options);
    SyncOptionButtons();
}

void TZRCaddy::SetOptionsButtons(TOptionsButtons buttons)
{
    mOptionsButtons = buttons;
    mReadOut->setVisible(buttons.testFlag(TOptionsButton::obCoords));
    for (const TOptionRow& row : kOptionRows)
        mOptionActions[row.Button]->setVisible(buttons.testFlag(row.Button));
}

void TZRCaddy::SetToolButtons(TToolButtons buttons)
{
    mToolButtons = buttons;
    for (const TToolRow& row : kToolRows)
        mToolActions[row.Button]->setVisible(buttons.testFlag(row.Button));
}

QWidget* TZRCaddy::PaintBox() const
{
    return mPaintBox;
}

QAction* TZRCaddy::ToolAction(TToolButton button) const
{
    const auto found = mToolActions.find(button);
    return found == mToolActions.end() ? nullptr : found->second;
}

void TZRCaddy::SetColor(const QColor& color)
{
    mColor = color;
    RefreshView();
}

void TZRCaddy::PaintInto(QPainter& painter)
{
    PaintView(painter, mDocument, mColor);
    if (OnPaint)
        OnPaint(this);
}

void TZRCaddy::ShowCoordinates(QPoint pixel)
{
    const QPointF world = ScreenToWorld(pixel.x(), pixel.y());
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    mReadOut->setText(QStringLiteral("X %1  Y %2")
                          .arg(locale.toString(world.x(), 'f', kReadOutDecimals),
                               locale.toString(world.y(), 'f', kReadOutDecimals)));
}

}  // namespace pelmora
