#pragma once

#include "model/FormTranslation.h"
#include "shell/drawing/CaddDocument.h"
#include "shell/drawing/CaddOptions.h"
#include "shell/drawing/CaddTexts.h"
#include "shell/drawing/CaddTools.h"
#include "shell/drawing/ZRCaddyDst.h"

#include <QFrame>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QTimer;
class QToolBar;

namespace pelmora {

// The owner's answer to "which exact point is this entity?": it may replace the position and set
// `snap`. The entity is named by its Id.
using TSnapObjectEvent = std::function<void(QObject* sender, std::int32_t id, double& x, double& y, bool& snap)>;
using TInfoObjectEvent = std::function<void(QObject* sender, int x, int y, std::int32_t id)>;

// The drawing view: a black paint area showing the drawing, a vertical tool bar on the right and a
// bottom strip with the coordinate read-out and the option buttons. The drawing and its view maths
// live in TCaddDocument; painting is PaintView. The tools behind the buttons are TCaddTools: the view
// hands them the mouse and shows their buttons, cross-hair, read-out and measured distances.
// One view at a time owns the tools: pressing a tool button of another view ends the tools of the last.
class TZRCaddy : public QFrame
{
    Q_OBJECT

public:
    explicit TZRCaddy(QWidget* parent = nullptr);

    // Keeps both hooks and takes the hints and captions from message group 2142.
    void Translate(TTranslateFormProc translateForm, TReadTextGroupProc readGroup);
    TTranslateFormProc TranslateHook() const { return mTranslateForm; }
    const TDrawingTexts& Texts() const { return mTexts; }

    // Removes every entity, resets the extent and empties the coordinate read-out.
    void Clear();
    void RefreshView();

    // As the document's, and shown at once when the colour is not negative.
    void AddLine(std::int32_t colour, std::uint8_t penStyle, double x1, double y1, double x2, double y2, bool extend,
                 bool store, std::int32_t id, const QString& label = {});
    void AddArc(std::int32_t colour, std::uint8_t penStyle, double x1, double y1, double x2, double y2, double x3,
                double y3, bool extend, bool store, std::int32_t id);
    void AddCircle(std::int32_t colour, std::uint8_t penStyle, double cx, double cy, double px, double py, bool extend,
                   bool store, std::int32_t id);
    void AddRect(std::int32_t colour, bool extend, double x1, double y1, double x2, double y2, bool store,
                 std::int32_t id);
    void AddText(TTextAlignment alignment, const QString& text, double x, double y, double height, double angle,
                 std::int32_t colour, bool extend, bool store, bool worldHeight, std::int32_t id);

    // As the Zoom All button: ends a waiting tool and fits the view to the drawing.
    void ZoomToExtents();
    // Ends every tool of this view and of the view that owns the tools; the main window calls it before
    // it closes.
    void StopTools();
    // False while the distance tool measures.
    bool Available() const { return mTools.Available(); }
    // True while the Select button is down.
    bool SelectedMode() const { return mTools.SelectedMode(); }
    const TCaddTools& Tools() const { return mTools; }
    // The last distance box, while it is open.
    TfrmShowDist* DistanceForm() const { return mDistanceForm; }
    QString ReadOutText() const;

    QPoint WorldToScreen(double x, double y) const { return mDocument.WorldToScreen(x, y); }
    QPointF ScreenToWorld(double px, double py) const { return mDocument.ScreenToWorld(px, py); }

    const TCaddDocument& Document() const { return mDocument; }
    TCaddDocument& Document() { return mDocument; }
    QWidget* PaintBox() const;

    bool CartesianAxis() const { return mDocument.CartesianAxis; }
    void SetCartesianAxis(bool on);
    bool Ortho() const { return mDocument.Ortho; }
    void SetOrtho(bool on);
    void SetGridOptions(const TGridOptions& options);
    void SetSnapOptions(const TSnapOptions& options);
    TOptionsButtons OptionsButtons() const { return mOptionsButtons; }
    void SetOptionsButtons(TOptionsButtons buttons);
    TToolButtons ToolButtons() const { return mToolButtons; }
    void SetToolButtons(TToolButtons buttons);
    QAction* ToolAction(TToolButton button) const;
    // The tool bar's separators, top to bottom.
    std::vector<QAction*> ToolSeparators() const;

    // The background of the paint area.
    QColor Color() const { return mColor; }
    void SetColor(const QColor& color);

    TSnapObjectEvent OnSnapObject;
    TInfoObjectEvent OnInfoObject;
    std::function<void(QObject* sender)> OnPaint;

    // Paints the view as the paint box shows it: used by the paint box and to grab pictures.
    void PaintInto(QPainter& painter);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    class TPaintBox;

    void BuildToolBar();
    void BuildBottomStrip();
    void ApplyTexts();
    void SyncOptionButtons();
    void Shown(bool drawNow);
    void ShowCoordinates();
    void ToolClicked(TToolButton button);
    // Shows what a step of the tools asks for and the buttons, cursor and read-out they leave.
    void React(const TToolReaction& reaction);
    void SyncToolButtons();
    void MousePressed(QMouseEvent* event);
    void MouseMoved(QMouseEvent* event);
    void MouseReleased(QMouseEvent* event);
    void SnapTimerTick();
    void PaintBoxChanged();

    TCaddDocument mDocument;
    TDrawingTexts mTexts = DrawingDesignTexts();
    TTranslateFormProc mTranslateForm = nullptr;
    TReadTextGroupProc mReadGroup = nullptr;
    TOptionsButtons mOptionsButtons = kAllOptionsButtons;
    TToolButtons mToolButtons = kDefaultToolButtons;
    QColor mColor = Qt::black;

    TPaintBox* mPaintBox = nullptr;
    QToolBar* mCommands = nullptr;
    QToolBar* mOptions = nullptr;
    QLabel* mReadOut = nullptr;
    std::map<TToolButton, QAction*> mToolActions;
    std::vector<std::pair<QAction*, TToolButtons>> mSeparators;  // each with the buttons that keep it
    QWidget* mBottom = nullptr;
    std::map<TOptionsButton, QAction*> mOptionActions;

    TCaddTools mTools{mDocument};
    QTimer* mSnapTimer = nullptr;
    QPointer<TfrmShowDist> mDistanceForm;
    QPixmap mDrawing;  // the painted drawing, kept while the view stays as it is
    bool mDrawingValid = false;
};

}  // namespace pelmora
