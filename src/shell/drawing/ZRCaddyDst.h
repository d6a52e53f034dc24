#pragma once

#include "model/FormTranslation.h"

#include <QDialog>

class QLabel;
class QToolButton;

namespace pelmora {

// The small borderless box that shows a measured distance and its two components. It closes with
// its close picture or Escape.
class TfrmShowDist : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kTag = 2191;

    explicit TfrmShowDist(QWidget* parent = nullptr);

    // Each value in fixed notation with three decimals and one blank after it.
    void SetValues(double distance, double deltaX, double deltaY);

    QLabel* stDist = nullptr;
    QLabel* stDistX = nullptr;
    QLabel* stDistY = nullptr;
    QToolButton* imgClose = nullptr;
};

// Opens the distance box with its top-left corner at `screenPoint`, translated through `translate`
// when given. It blocks the rest of the program until closed, then deletes itself; the call returns at
// once with the box.
TfrmShowDist* ShowDistance(QWidget* parent, QPoint screenPoint, TTranslateFormProc translate, double distance,
                           double deltaX, double deltaY);

}  // namespace pelmora
