#pragma once

#include <QString>

namespace pelmora {

// Text comparison shared by the grid's sort and its find and filter dialogs.

// The letters a to z upper-cased; every other character stays.
QString UpperLettersAZ(const QString& text);

// The text as compared: upper-cased (a to z) unless case matters.
inline QString ComparedText(const QString& text, bool matchCase)
{
    return matchCase ? text : UpperLettersAZ(text);
}

// 1-based position of the first `sub` in `text` at or after `from` (0 or 1: from the start); 0 when
// absent or when `sub` is empty.
int PositionFrom(int from, const QString& sub, const QString& text);

}  // namespace pelmora
