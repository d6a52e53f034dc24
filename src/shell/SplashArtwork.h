#pragma once

#include <QPixmap>

namespace pelmora {

// The pictures of the splash, painted by the program: the 400 by 280 background of this edition,
// a second background, and a 30 by 30 emblem.
QPixmap PaintSplashBackground();
QPixmap PaintSplashAlternateBackground();
QPixmap PaintSplashEmblem();

}  // namespace pelmora
