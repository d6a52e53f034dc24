#pragma once

#include <QFrame>

#include <cstdint>

namespace pelmora {

class TZRCaddy;

// The drawing frame: the points of the coordinate table as a plan in one drawing view. Stations are
// white circles, other points red crosses, each with its name when the preferences ask for names.
// Every entity of a point carries the point's row index as its Id, so the snap answer finds the point.
class TfraCad : public QFrame
{
    Q_OBJECT

public:
    explicit TfraCad(QWidget* parent = nullptr);

    // Redraws the whole coordinate table (App().Coord) with the preferences of App().ProgPref and
    // fits the view to it.
    void RefreshDrawing();

    // The view's snap question: the exact coordinates of the point of row `id`, in drawing units.
    void cadCadSnapObject(QObject* sender, std::int32_t id, double& x, double& y, bool& snap);

    TZRCaddy* cadCad() const { return mCad; }

private:
    TZRCaddy* mCad = nullptr;
};

}  // namespace pelmora
