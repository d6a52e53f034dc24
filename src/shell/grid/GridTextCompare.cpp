/*
 * Upper-cases only the ASCII letters and searches for a substring with 1-based positions, both by
 * plain character code.
 */
#include "GridTextCompare.h"

#include <algorithm>

namespace pelmora {

namespace {

bool IsLowerAZ(QChar c)
{
    return c.unicode() >= 'a' && c.unicode() <= 'z';
}

}  // namespace

QString UpperLettersAZ(const QString& text)
{
    if (std::none_of(text.begin(), text.end(), IsLowerAZ))
        return text;  // shares the data: no copy for numbers and upper-case names
    QString upper = text;
    for (QChar& c : upper)
        if (IsLowerAZ(c))
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

int PositionFrom(int from, const QString& sub, const QString& text)
{
    if (sub.isEmpty() || from > text.size())
        return 0;
    // A `from` of 0 or 1 searches from index 0. A `from` of 3 starts at index 2, and a hit at
    // index 4 returns 5.
    const qsizetype at = text.indexOf(sub, std::max(from - 1, 0), Qt::CaseSensitive);
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

}  // namespace pelmora
