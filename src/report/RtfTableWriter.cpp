/*
 * Builds an RTF document as text in mText. The constructor registers the fonts and writes the head
 * with the font table, colour table and page measures. Each Row call then appends one table row,
 * PageBreak separates pages, and Finish closes the group the head opened. Fonts must be known
 * before the head, because the font table is written only there.
 */
#include "report/RtfTableWriter.h"

#include "report/ReportRounding.h"

#include <algorithm>
#include <array>

namespace pelmora::report {
namespace {

constexpr double kScreenPixelsPerMm = 3.78;
constexpr double kTwipsPerScreenPixel = 56.692913385826771654;
constexpr double kTwipsPerMm = 1440 / 25.4;
// Each row starts 72 twips left of the margin, with a 72-twip half gap inside each cell.
constexpr char kRowStart[] = "{\\trowd \\trgaph72\\trleft-72";
constexpr char kAllBorders[] =
    "\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 ";
const TFontSpec kWorkFont{"Arial", 8, 0};

struct TRgb
{
    int Red, Green, Blue;
};

// The colour table: black, blue, cyan, green, magenta, red, yellow, white, their dark shades, grey.
constexpr std::array<TRgb, 16> kColours = {{
    {0, 0, 0}, {0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 0, 255}, {255, 0, 0}, {255, 255, 0},
    {255, 255, 255}, {0, 0, 128}, {0, 128, 128}, {0, 128, 0}, {128, 0, 128}, {128, 0, 0}, {128, 128, 0},
    {128, 128, 128}, {192, 192, 192},
}};

// The colour-table entry (from 1) nearest to a Windows RGB value.
int ColourEntry(std::uint32_t rgb)
{
    // Red is the low byte. The entry at the least squared RGB distance wins, and a tie keeps the
    // earlier entry. The result is 1-based because the colour table opens with an empty entry, so
    // 0x0000FF (pure red) gives index 5, written as \cf6.
    const int red = static_cast<int>(rgb & 0xFF);
    const int green = static_cast<int>((rgb >> 8) & 0xFF);
    const int blue = static_cast<int>((rgb >> 16) & 0xFF);
    int best = 0;
    int bestDistance = -1;
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        const TRgb& c = kColours[i];
        const int distance = (c.Red - red) * (c.Red - red) + (c.Green - green) * (c.Green - green) +
                             (c.Blue - blue) * (c.Blue - blue);
        if (bestDistance < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best + 1;
}

const char* AlignmentControl(TTextAlignment alignment)
{
    switch (alignment) {
    case TTextAlignment::Centred:
        return "\\qc\\widctlpar";
    case TTextAlignment::Right:
        return "\\qr\\widctlpar";
    case TTextAlignment::Split:
        return "\\qj\\widctlpar";
    case TTextAlignment::Left:
        break;
    }
    return "\\ql\\widctlpar";
}

// The Windows code page number written after "\ansicpg".
int CodePageNumber(TCodePage page)
{
    // Code pages not listed here are written as 1252.
    switch (page) {
    case TCodePage::Windows1250:
        return 1250;
    case TCodePage::Windows1251:
        return 1251;
    case TCodePage::Windows1253:
        return 1253;
    case TCodePage::Windows1254:
        return 1254;
    case TCodePage::Windows1252:
        break;
    }
    return 1252;
}

std::string ColourTable()
{
    std::string table = "{\\colortbl;";
    for (const TRgb& c : kColours)
        table += "\\red" + std::to_string(c.Red) + "\\green" + std::to_string(c.Green) + "\\blue" +
                 std::to_string(c.Blue) + ';';
    return table + "}\r\n";
}

}  // namespace

std::int32_t CellEdgeTwips(double mm)
{
    // The value is rounded to whole mm, then to whole pixels, then to twips. For 10.5 mm: 10
    // (halves go to even), then 37.8 rounds to 38 pixels, then 38 / 3.78 × 56.69 ≈ 569.93 gives
    // 570 twips.
    const std::int32_t pixels = RoundEven(RoundEven(mm) * kScreenPixelsPerMm);
    return RoundEven(pixels / kScreenPixelsPerMm * kTwipsPerScreenPixel);
}

std::int32_t Twips(std::int32_t mm)
{
    // For 210 mm: 210 × 56.69 ≈ 11905.51, which gives 11906 twips.
    return RoundEven(mm * kTwipsPerMm);
}

TZRRtf::TZRRtf(const TYVPageSetup& page, const std::vector<TFontSpec>& fonts, int charset)
    : mCharset(static_cast<std::uint8_t>(charset)), mCodePage(CodePageForCharset(charset))
{
    // The work font goes first so it becomes entry 1, the \deff1 default of the head.
    AddFont(kWorkFont);
    for (const TFontSpec& font : fonts)
        AddFont(font);
    WriteHead(page);
}

void TZRRtf::AddFont(const TFontSpec& font)
{
    const auto known = std::find_if(mFonts.begin(), mFonts.end(),
                                    [&](const TYVRtfFont& entry) { return entry.SameFont(font, mCharset); });
    // A font matching an entry by face (any letter case), pitch, family and charset is not added
    // again; numbers follow the order of insertion.
    if (known == mFonts.end())
        mFonts.emplace_back(static_cast<int>(mFonts.size()) + 1, font, mCharset);
}

const TYVRtfFont& TZRRtf::FontEntry(const TFontSpec& font) const
{
    for (const TYVRtfFont& entry : mFonts)
        if (entry.SameFont(font, mCharset))
            return entry;
    // Falls back to entry 1, the work font, when no entry matches.
    return mFonts.front();
}

void TZRRtf::Row(const TTableRow& cells)
{
    std::string definitions;
    std::string texts;
    std::int32_t previousEdge = 0;
    for (const TTableCell& cell : cells) {
        // Right edges must strictly grow, so a cell ending at or before the previous edge is
        // pushed one twip past it: two cells both ending at 2835 get 2835 and 2836.
        const std::int32_t edge = std::max(CellEdgeTwips(cell.X + cell.Width), previousEdge + 1);
        previousEdge = edge;
        // Gap cells get no borders and an empty paragraph; every other cell gets all four borders.
        definitions += (cell.Gap ? std::string() : std::string(kAllBorders)) + "\\cellx" + std::to_string(edge);
        texts += cell.Gap ? std::string("\\pard\\intbl \\cell ") : CellText(cell);
    }
    mText += kRowStart + definitions + "\r\n" + texts + "\\row}\r\n";
}

std::string TZRRtf::CellText(const TTableCell& cell) const
{
    const TYVRtfFont& font = FontEntry(cell.Font);
    std::string text = "\\pard\\plain ";
    text += AlignmentControl(cell.Alignment);
    // \fs is in half-points, so an 8-point cell writes \fs16.
    text += "\\intbl \\f" + std::to_string(font.Number()) + "\\fs" + std::to_string(2 * cell.Font.Size);
    if (cell.Font.Style & kStyleBold)
        text += "\\b";
    if (cell.Font.Style & kStyleItalic)
        text += "\\i";
    if (cell.Font.Style & kStyleUnderline)
        text += "\\ul";
    text += "\\cf" + std::to_string(ColourEntry(cell.Colour)) + ' ';
    return text + RtfText(DecodeText(cell.Text, mCodePage), mCodePage) + "\\cell ";
}

void TZRRtf::PageBreak(bool formFeed)
{
    if (formFeed)
        mText += "\\pard\\page\\par\r\n";
}

void TZRRtf::WriteHead(const TYVPageSetup& page)
{
    mText += "{\\rtf1\\ansi\\ansicpg" + std::to_string(CodePageNumber(mCodePage)) + "\\deff1\\uc1\r\n{\\fonttbl";
    for (const TYVRtfFont& font : mFonts)
        mText += font.TableEntry();
    mText += "}\r\n" + ColourTable();
    const std::pair<const char*, std::int32_t> measures[] = {
        {"\\paperw", page.PaperWidth}, {"\\paperh", page.PaperHeight}, {"\\margl", page.LeftMargin},
        {"\\margr", page.RightMargin}, {"\\margt", page.TopMargin},    {"\\margb", page.BottomMargin},
    };
    for (const auto& [control, mm] : measures)
        mText += control + std::to_string(Twips(mm));
    if (page.Landscape)
        mText += "\\landscape";
    mText += "\r\n";
}

void TZRRtf::Finish()
{
    // An empty paragraph, then the brace that ends the \rtf1 group.
    mText += "\\pard\\par\r\n}\r\n";
}

}  // namespace pelmora::report
