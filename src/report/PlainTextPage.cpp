/*
 * Lays a page's texts on lines of characters by position. Each distinct y gets one line, and the
 * lines are kept sorted by y. Each text overwrites its line from the column that its x falls in,
 * and Text joins the lines with CR LF.
 */
#include "report/PlainTextPage.h"

#include <algorithm>

namespace pelmora::report {
namespace {

// A text may not start further right than this: a damaged position cannot make a huge line.
constexpr std::int32_t kMaxColumn = 4096;

}  // namespace

// A width below 1 is taken as 1, so the column division is never by zero.
TPlainTextPage::TPlainTextPage(std::int32_t characterWidth) : mCharacterWidth(std::max(1, characterWidth)) {}

void TPlainTextPage::Put(const TSpoolText& text)
{
    auto line = std::lower_bound(mLines.begin(), mLines.end(), text.Y,
                                 [](const TLine& l, std::int32_t y) { return l.Y < y; });
    if (line == mLines.end() || line->Y != text.Y)
        line = mLines.insert(line, TLine{text.Y, std::string()});
    // With characters 10 dots wide, an x of 250 gives column 25; a line shorter than column plus
    // text is padded with spaces first.
    const auto column = static_cast<std::size_t>(std::clamp(text.X / mCharacterWidth, 0, kMaxColumn));
    std::string& characters = line->Characters;
    if (characters.size() < column + text.Text.size())
        characters.resize(column + text.Text.size(), ' ');
    characters.replace(column, text.Text.size(), text.Text);
}

std::string TPlainTextPage::Text() const
{
    std::string text;
    for (const TLine& line : mLines) {
        text += line.Characters;
        text += "\r\n";
    }
    return text;
}

std::string PlainTextOfPage(const std::vector<TSpoolRecord>& records, std::int32_t characterWidth)
{
    TPlainTextPage page(characterWidth);
    for (const TSpoolRecord& record : records)
        if (const auto* text = std::get_if<TSpoolText>(&record))
            page.Put(*text);
    return page.Text();
}

}  // namespace pelmora::report
