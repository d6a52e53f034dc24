/*
 * Builds the drawing view: a paint area, a vertical tool bar built from kToolRows, and a bottom
 * strip holding the read-out and the option buttons from kOptionRows. Mouse events from the paint
 * area go to mTools. React turns each tool reaction into a repaint, button states, a cursor, a
 * distance box or an info callback. The painted drawing is cached in mDrawing and rebuilt only
 * after PaintBoxChanged clears mDrawingValid or the size changes; the cross-hair is painted over
 * it on every paint. gActiveCaddy is shared by every view, so only one view's tools run at a time.
 * A 200 ms timer, restarted on each move, lets the tools snap the pointer once it rests.
 */
#include "shell/drawing/ZRCaddy.h"

#include "shell/drawing/CaddCursor.h"
#include "shell/drawing/CaddPainter.h"
#include "shell/drawing/ZRCaddyDst.h"

#include "model/ControlHint.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolBar>

#include <optional>

namespace pelmora {

namespace {

// Starting width and height in pixels, before any layout resizes the view.
constexpr int kDefaultSize = 400;
constexpr int kReadOutDecimals = 3;
// The pointer must rest this long, with no move, before the tools try to snap it.
constexpr int kSnapTimerMs = 200;

// The view whose tool buttons were pressed last: pressing those of another view ends its tools.
QPointer<TZRCaddy> gActiveCaddy;

bool IsPlainButton(TToolButton button)
{
    // These three act once per click, so they are never checkable and never stay down.
    return button == TToolButton::tbZoomIn || button == TToolButton::tbZoomOut || button == TToolButton::tbZoomAll;
}

// The group a separator closes, for the button it stands above: the separator shows while any button
// of that group does.
std::optional<TToolButtons> ToolGroupBefore(TToolButton button)
{
    // Each case gives the buttons that keep the separator above that button visible. With
    // CoordCad's set (Pan, the four zooms and Dist), the separators above Line, Delete and Pan
    // hide because Select and Delete are hidden, and the one above Dist shows.
    switch (button) {
    case TToolButton::tbLine: return TToolButtons(TToolButton::tbSelect);
    case TToolButton::tbDelete: return TToolButton::tbLine | TToolButton::tbArc | TToolButton::tbCircle;
    case TToolButton::tbPan: return TToolButtons(TToolButton::tbDelete);
    case TToolButton::tbDist: return TToolButton::tbDist | TToolButton::tbInfo;
    default: return std::nullopt;
    }
}

struct TToolRow
{
    TToolButton Button;
    const char* Name;
    const char* Label;  // the button's face
    // An index into mTexts.
    int Hint;           // text of the group
};

// The tool bar, top to bottom, in groups; a separator follows each group but the last.
constexpr TToolRow kToolRows[] = {
    {TToolButton::tbSelect, "btnSelect", "Sel", kHintSelect},
    {TToolButton::tbLine, "btnLine", "Lin", kHintLine},
    {TToolButton::tbArc, "btnArc", "Arc", kHintArc},
    {TToolButton::tbCircle, "btnCircle", "Cer", kHintCircle},
    {TToolButton::tbDelete, "btnDelete", "Canc", kHintDelete},
    {TToolButton::tbPan, "btnPan", "Pan", kHintPan},
    {TToolButton::tbZoomAll, "btnZoomAll", "Tutto", kHintZoomAll},
    {TToolButton::tbZoomWin, "btnZoomWin", "Fin", kHintZoomWindow},
    {TToolButton::tbZoomIn, "btnZoomIn", "Z+", kHintZoomIn},
    {TToolButton::tbZoomOut, "btnZoomOut", "Z-", kHintZoomOut},
    {TToolButton::tbDist, "btnDist", "Dist", kHintDistance},
    {TToolButton::tbInfo, "btnInfo", "Info", kHintInfo},
};

struct TOptionRow
{
    TOptionsButton Button;
    const char* Name;
    // An index into mTexts. obCoords has no row here because the read-out label stands for it.
    int Caption;
};

constexpr TOptionRow kOptionRows[] = {
    {TOptionsButton::obSnap, "btnSnap", kCaptionSnap},
    {TOptionsButton::obGrid, "btnGrid", kCaptionGrid},
    {TOptionsButton::obOrtho, "btnOrtho", kCaptionOrtho},
    {TOptionsButton::obAxis, "btnAxis", kCaptionAxis},
};

}  // namespace

// The paint area: shows the drawing with the cross-hair over it and hands the mouse to the view.
class TZRCaddy::TPaintBox : public QWidget
{
public:
    explicit TPaintBox(TZRCaddy* owner) : QWidget(owner), mOwner(owner)
    {
        setObjectName(QStringLiteral("pbCadd"));
        setMouseTracking(true);
        // The cached pixmap covers every pixel, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The system cursor is hidden because PaintCaddCursor draws the cross-hair.
        setCursor(Qt::BlankCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal ratio = devicePixelRatioF();
        // The pixmap is sized in device pixels and carries the ratio, so painting stays in widget
        // units: a 400×300 box at ratio 1.5 gets a 600×450 pixmap.
        const QSize pixels = size() * ratio;
        if (!mOwner->mDrawingValid || mOwner->mDrawing.size() != pixels) {
            QPixmap drawing(pixels);
            drawing.setDevicePixelRatio(ratio);
            QPainter drawingPainter(&drawing);
            mOwner->PaintInto(drawingPainter);
            mOwner->mDrawing = std::move(drawing);
            mOwner->mDrawingValid = true;
        }
        QPainter painter(this);
        painter.drawPixmap(0, 0, mOwner->mDrawing);
        // Drawn after the cached drawing on each paint, so a moving cross-hair only needs
        // update(), not a rebuild.
        PaintCaddCursor(painter, mOwner->mTools.Cursor());
    }
    void resizeEvent(QResizeEvent*) override
    {
        // The document learns the new box size before the drawing is invalidated, so the next
        // rebuild maps the world onto the new size.
        mOwner->mDocument.SetBoxSize(size());
        mOwner->PaintBoxChanged();
    }
    void mousePressEvent(QMouseEvent* event) override { mOwner->MousePressed(event); }
    void mouseMoveEvent(QMouseEvent* event) override { mOwner->MouseMoved(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { mOwner->MouseReleased(event); }
    void leaveEvent(QEvent*) override
    {
        mOwner->mTools.Leave();
        // Stops a pending snap from pulling the cursor back after it has left the area.
        mOwner->mSnapTimer->stop();
        update();
    }

private:
    TZRCaddy* mOwner;
};

TZRCaddy::TZRCaddy(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ZRCaddy"));
    setFrameShape(QFrame::Box);
    resize(kDefaultSize, kDefaultSize);
    // Set before any entity is added, so the document can measure text from the start.
    mDocument.SetTextMeasure(FontTextWidth);

    mPaintBox = new TPaintBox(this);
    BuildToolBar();
    // Both builders must run before ApplyTexts and the Set*Buttons calls below, which index
    // mToolActions and mOptionActions.
    BuildBottomStrip();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(mPaintBox, 0, 0);
    layout->addWidget(mCommands, 0, 1);
    // Created before SetOptionsButtons, which shows or hides it.
    mBottom = new QWidget(this);
    mBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* strip = new QHBoxLayout(mBottom);
    strip->setContentsMargins(2, 0, 2, 0);
    strip->addWidget(mReadOut, 1);
    strip->addWidget(mOptions);
    layout->addWidget(mBottom, 1, 0, 1, 2);

    mSnapTimer = new QTimer(this);
    mSnapTimer->setInterval(kSnapTimerMs);
    connect(mSnapTimer, &QTimer::timeout, this, &TZRCaddy::SnapTimerTick);
    // snap starts false, so with no OnSnapObject hooked the answer is always "no snap".
    mTools.SnapQuery = [this](std::int32_t id, double& x, double& y) {
        bool snap = false;
        if (OnSnapObject)
            OnSnapObject(this, id, x, y, snap);
        return snap;
    };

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
        // The separator goes in before its button, and is kept together with the buttons that keep
        // it visible.
        if (const std::optional<TToolButtons> before = ToolGroupBefore(row.Button))
            mSeparators.emplace_back(mCommands->addSeparator(), *before);
        QAction* action = mCommands->addAction(QString::fromLatin1(row.Label));
        action->setObjectName(QString::fromLatin1(row.Name));
        action->setCheckable(!IsPlainButton(row.Button));
        // The button is captured by value, so each action reports its own tool.
        connect(action, &QAction::triggered, this, [this, button = row.Button] { ToolClicked(button); });
        mToolActions[row.Button] = action;
    }
}

void TZRCaddy::BuildBottomStrip()
{
    mReadOut = new QLabel(this);
    mReadOut->setObjectName(QStringLiteral("lblCoords"));
    // Wide enough for two seven-digit values with three decimals, so the strip does not jump as
    // the numbers grow.
    mReadOut->setMinimumWidth(mReadOut->fontMetrics().horizontalAdvance(QStringLiteral("0000000.000 , 0000000.000")));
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
        // Only the on/off flag changes; the steps already set are kept.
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

// The translate hook is kept for the distance boxes opened later.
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
        SetControlHint(*mToolActions[row.Button], mTexts[row.Hint]);
    for (const TOptionRow& row : kOptionRows)
        mOptionActions[row.Button]->setText(mTexts[row.Caption]);
}

void TZRCaddy::SyncOptionButtons()
{
    const auto setDown = [this](TOptionsButton button, bool down) {
        QAction* action = mOptionActions[button];
        // Blocked so that setting the check state does not emit toggled and call the setter again.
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
    // Nothing is repainted when the document reports that the new entity is not to be shown now.
    if (drawNow)
        PaintBoxChanged();
}

void TZRCaddy::PaintBoxChanged()
{
    mDrawingValid = false;
    mPaintBox->update();
}

void TZRCaddy::Clear()
{
    mDocument.Clear();
    mReadOut->clear();  // it told a place in the drawing that is gone; the next move tells the new one
    RefreshView();
}

void TZRCaddy::RefreshView()
{
    PaintBoxChanged();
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
    // Goes through the tools, like a click on Zoom All, so a waiting tool is ended as well.
    React(mTools.Click(TToolButton::tbZoomAll));
}

void TZRCaddy::ToolClicked(TToolButton button)
{
    // Another view's tools are stopped first, so at most one view has a tool running.
    if (gActiveCaddy && gActiveCaddy != this)
        gActiveCaddy->StopTools();
    gActiveCaddy = this;
    React(mTools.Click(button));
}

void TZRCaddy::StopTools()
{
    mTools.Stop();
    mSnapTimer->stop();
    SyncToolButtons();
    mPaintBox->update();
    // When another view holds the tools it is stopped too. It finds itself in gActiveCaddy and
    // does not recurse further, and both views end up with none active.
    if (gActiveCaddy && gActiveCaddy != this)
        gActiveCaddy->StopTools();
    gActiveCaddy = nullptr;
}

void TZRCaddy::React(const TToolReaction& reaction)
{
    // A changed window needs a new drawing; otherwise only the cross-hair overlay is repainted.
    if (reaction.ViewChanged)
        PaintBoxChanged();
    else
        mPaintBox->update();  // the cross-hair
    SyncToolButtons();
    if (!mTools.WantsSnapTimer())
        mSnapTimer->stop();
    // The open hand shows only while the pan tool asks for it; otherwise the painted cross-hair
    // stands in for the cursor.
    mPaintBox->setCursor(mTools.PanCursor() ? Qt::OpenHandCursor : Qt::BlankCursor);
    if (reaction.Measured) {
        const TDistanceMeasure& m = *reaction.Measured;
        mSnapTimer->stop();
        // mDistanceForm is a QPointer: it becomes null once the box, deleted on close, is gone,
        // and that lets the mouse measure again.
        mDistanceForm = ShowDistance(this, mPaintBox->mapToGlobal(m.Pixel), mTranslateForm, m.Distance, m.DeltaX,
                                     m.DeltaY);
    }
    if (reaction.Info && OnInfoObject) {
        const QPoint screen = mPaintBox->mapToGlobal(reaction.Info->Pixel);
        // The info hook receives screen coordinates, not paint-box pixels.
        OnInfoObject(this, screen.x(), screen.y(), reaction.Info->Id);
    }
}

void TZRCaddy::SyncToolButtons()
{
    for (const auto& [button, action] : mToolActions) {
        const QSignalBlocker quiet(action);
        // Plain buttons are never checked, whatever the tools report.
        action->setChecked(action->isCheckable() && mTools.IsDown(button));
    }
}

void TZRCaddy::MousePressed(QMouseEvent* event)
{
    if (mDistanceForm)
        return;  // the next measurement waits until the distance box is closed
    React(mTools.Press(event->button(), event->position().toPoint()));
}

void TZRCaddy::MouseMoved(QMouseEvent* event)
{
    // The move goes to the tools first, so the read-out and the timer see the new pointer.
    const TToolReaction reaction = mTools.Move(event->position().toPoint(), event->buttons());
    mSnapTimer->stop();
    // The timer restarts on every move, so it fires only after kSnapTimerMs without movement.
    if (mTools.WantsSnapTimer())
        mSnapTimer->start();
    ShowCoordinates();
    React(reaction);
}

void TZRCaddy::MouseReleased(QMouseEvent* event)
{
    // Release changes nothing on screen, so no reaction is shown.
    mTools.Release(event->button());
}

void TZRCaddy::SnapTimerTick()
{
    const auto pixel = mTools.SnapTick();
    // With no snap point the timer keeps running and tries again after another interval.
    if (!pixel)
        return;
    mSnapTimer->stop();
    ShowCoordinates();
    mPaintBox->update();
    // The system cursor is moved only while it is still over the paint area.
    if (mPaintBox->underMouse())
        QCursor::setPos(mPaintBox->mapToGlobal(*pixel));
}

void TZRCaddy::hideEvent(QHideEvent* event)
{
    mSnapTimer->stop();
    QFrame::hideEvent(event);
}

void TZRCaddy::SetCartesianAxis(bool on)
{
    mDocument.CartesianAxis = on;
    SyncOptionButtons();
    // The axis is part of the cached drawing, so it is repainted; SetOrtho and SetSnapOptions
    // below ask for no repaint.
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
    // The strip hides only when no flag is set. CoordCad's obCoords alone shows the read-out and
    // hides the four option buttons.
    mBottom->setVisible(buttons.toInt() != 0);
}

void TZRCaddy::SetToolButtons(TToolButtons buttons)
{
    mToolButtons = buttons;
    mTools.SetVisibleButtons(buttons);
    for (const TToolRow& row : kToolRows)
        mToolActions[row.Button]->setVisible(buttons.testFlag(row.Button));
    for (const auto& [separator, group] : mSeparators)
        separator->setVisible((buttons & group).toInt() != 0);
    // With no buttons at all, the whole tool bar is hidden.
    mCommands->setVisible(buttons.toInt() != 0);
}

QWidget* TZRCaddy::PaintBox() const
{
    return mPaintBox;
}

QAction* TZRCaddy::ToolAction(TToolButton button) const
{
    const auto found = mToolActions.find(button);
    // Null for a button with no action.
    return found == mToolActions.end() ? nullptr : found->second;
}

std::vector<QAction*> TZRCaddy::ToolSeparators() const
{
    std::vector<QAction*> separators;
    for (const auto& [separator, group] : mSeparators)
        separators.push_back(separator);
    return separators;
}

void TZRCaddy::SetColor(const QColor& color)
{
    mColor = color;
    RefreshView();
}

void TZRCaddy::PaintInto(QPainter& painter)
{
    PaintView(painter, mDocument, mColor);
    // Runs after the view is painted, on each rebuild of the cached drawing and each grab.
    if (OnPaint)
        OnPaint(this);
}

void TZRCaddy::ShowCoordinates()
{
    const QPointF world = mTools.PointerWorld();
    // Uses the system locale without grouping: 1234.5 reads "1234.500" with a point locale and
    // "1234,500" with a comma locale, hence the spaced " , " between the values.
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    mReadOut->setText(locale.toString(world.x(), 'f', kReadOutDecimals) + QStringLiteral(" , ") +
                      locale.toString(world.y(), 'f', kReadOutDecimals));
}

QString TZRCaddy::ReadOutText() const
{
    return mReadOut->text();
}

}  // namespace pelmora
