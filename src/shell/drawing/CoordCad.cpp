/*
 * Draws the coordinate table as a plan and answers the view's snap questions for it. The
 * constructor sets up a TZRCaddy with only the coordinate read-out and the zoom, pan and distance
 * buttons, and routes its OnSnapObject to cadCadSnapObject. RefreshDrawing empties the view and
 * then, when both the table and the preferences exist, adds one symbol and an optional label per
 * row, tagging each with the row index. cadCadSnapObject uses that index to return the row's exact
 * point, so snapping lands on the point rather than on a pixel of its symbol.
 */
#include "shell/drawing/CoordCad.h"

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FormTranslation.h"
#include "model/ProgPref.h"
#include "platform/CodePage.h"
#include "shell/drawing/ZRCaddy.h"

#include <QVBoxLayout>

#include <string_view>

namespace pelmora {

namespace {

// Used to divide metres, so one metre becomes about 3.2808 feet.
constexpr double kMetresPerFoot = 0.3048;
constexpr double kLabelGap = 0.2;  // the name starts this many symbol sizes east of the point
constexpr std::uint8_t kSolid = 0;

// A point is a station when it carries its own name as station name.
bool IsStation(const TCoordRec& row)
{
    // Both names are trimmed, so "P1 " with station name "P1" counts as a station; an empty point
    // name never does.
    const std::string_view name = TrimBlanks(row.PointName.View());
    return !name.empty() && TrimBlanks(row.StationName.View()) == name;
}

}  // namespace

TfraCad::TfraCad(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("fraCad"));
    mCad = new TZRCaddy(this);
    mCad->setObjectName(QStringLiteral("cadCad"));
    mCad->setMinimumSize(252, 71);
    mCad->SetColor(Qt::black);
    mCad->SetCartesianAxis(false);
    mCad->SetGridOptions({.DrawGrid = false, .GridStepX = 1.0F, .GridStepY = 1.0F});
    mCad->SetSnapOptions({.Snap = false, .SnapStepX = 1.0F, .SnapStepY = 1.0F});
    mCad->SetOrtho(false);
    mCad->SetOptionsButtons(TOptionsButton::obCoords);
    mCad->SetToolButtons(TToolButton::tbPan | TToolButton::tbZoomIn | TToolButton::tbZoomOut |
                         TToolButton::tbZoomAll | TToolButton::tbZoomWin | TToolButton::tbDist);
    mCad->OnSnapObject = [this](QObject* sender, std::int32_t id, double& x, double& y, bool& snap) {
        cadCadSnapObject(sender, id, x, y, snap);
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mCad);
}

void TfraCad::RefreshDrawing()
{
    // The view is translated, emptied and repainted before the null checks, so a missing table or
    // missing preferences leave a blank view instead of the last drawing.
    mCad->Translate(ChangeWord, ReadOvxTExt);
    mCad->Clear();
    mCad->RefreshView();
    const TCoord* coord = App().Coord;
    const TProgPref* pref = App().ProgPref;
    if (!coord || !pref)
        return;

    // DistUM 1 turns metres into feet: a point at X 100 m is drawn at about 328.084.
    const double unit = pref->DistUM == 1 ? 1.0 / kMetresPerFoot : 1.0;
    const double s = pref->DimSimb;
    const double textHeight = pref->DimText;
    // Skipped rows keep their place in the count, so `i` stays the row index that the snap answer
    // looks up.
    for (int i = 0; i < coord->Count(); ++i) {
        if (!coord->Items[static_cast<std::size_t>(i)])
            continue;
        const TCoordRec& row = coord->Row(i);
        const double e = row.Point.X * unit;
        const double n = row.Point.Y * unit;
        const bool station = IsStation(row);
        const std::int32_t colour = station ? kColourWhite : kColourRed;
        if (station) {
            // The second point lies `s` east of the centre, so the circle's radius is the symbol
            // size.
            mCad->AddCircle(colour, kSolid, e, n, e + s, n, true, true, i);
        } else {
            // Two strokes of length 2s cross at the point.
            mCad->AddLine(colour, kSolid, e, n + s, e, n - s, true, true, i);
            mCad->AddLine(colour, kSolid, e + s, n, e - s, n, true, true, i);
        }
        // The label starts kLabelGap symbol sizes east of the point: with DimSimb 2 it begins 0.4
        // units east.
        if (pref->ViewText)
            mCad->AddText(TTextAlignment::Left, FromCodePage(TrimBlanks(row.PointName.View())), e + kLabelGap * s, n,
                          textHeight, 0.0, colour, true, true, true, i);
    }
    // Fits the view to all the symbols and labels just added.
    mCad->ZoomToExtents();
}

void TfraCad::cadCadSnapObject(QObject* /*sender*/, std::int32_t id, double& x, double& y, bool& snap)
{
    const TCoord* coord = App().Coord;
    const TProgPref* pref = App().ProgPref;
    // On any failed check, x, y and snap are left as the caller set them, so the view keeps its
    // own position and no snap happens.
    if (!coord || !pref || id < 0 || id >= coord->Count() || !coord->Items[static_cast<std::size_t>(id)])
        return;
    const TCoordRec& row = coord->Row(id);
    // Converted with the preferences' own FromMetres, not with the factor used in RefreshDrawing.
    x = pref->FromMetres(row.Point.X);
    y = pref->FromMetres(row.Point.Y);
    snap = true;
}

}  // namespace pelmora
