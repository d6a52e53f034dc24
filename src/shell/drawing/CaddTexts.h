#pragma once

#include "model/FormTranslation.h"

#include <QString>

#include <array>

namespace pelmora {

// The message group of the drawing view's tool hints and option captions.
inline constexpr int kDrawingGroup = 2142;
inline constexpr int kDrawingTextCount = 16;

// The positions of the texts in the group (0 is its first text).
enum TDrawingText : int {
    kHintZoomAll = 0,
    kHintZoomOut = 1,
    kHintZoomIn = 2,
    kHintPan = 3,
    kHintDelete = 4,
    kHintCircle = 5,
    kHintArc = 6,
    kHintLine = 7,
    kCaptionAxis = 8,
    kCaptionOrtho = 9,
    kCaptionGrid = 10,
    kCaptionSnap = 11,
    kHintZoomWindow = 12,
    kHintSelect = 13,
    kHintDistance = 14,
    kHintInfo = 15,
};

using TDrawingTexts = std::array<QString, kDrawingTextCount>;

// The texts the view is designed with, used until it is translated.
const TDrawingTexts& DrawingDesignTexts();

// The texts of the group read through `readGroup`, decoded with the active code page. A group that
// is missing or holds fewer texts keeps the design texts where its own are lacking, so a short message
// file never stops the drawing page.
TDrawingTexts ReadDrawingTexts(TReadTextGroupProc readGroup);

}  // namespace pelmora
