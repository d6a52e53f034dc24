#pragma once

// The RTF output of the report: a document on the printer's paper with the bands as table rows. Each
// row writes the definitions of all its cells (borders, right edges) before their texts; texts keep
// every character (Unicode escapes) and their font, size, style and colour. The font table, written
// first, names the fonts the document will use (those of the report definition's items).

#include "platform/CodePage.h"
#include "report/FileTable.h"
#include "report/RtfFont.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelmora::report {

// Paper and margins of the document, in mm.
struct TYVPageSetup
{
    std::int32_t PaperWidth = 210;
    std::int32_t PaperHeight = 297;
    std::int32_t LeftMargin = 0;
    std::int32_t RightMargin = 0;
    std::int32_t TopMargin = 0;
    std::int32_t BottomMargin = 0;
    bool Landscape = false;
};

class TZRRtf final : public TTableDocument
{
public:
    // Begins the document with a font table of "Arial" (the work font) and `fonts`; 8-bit texts are in
    // the code page of font charset `charset`.
    TZRRtf(const TYVPageSetup& page, const std::vector<TFontSpec>& fonts, int charset);

    void BandSelected(double) override {}
    void Row(const TTableRow& cells) override;
    void PageBreak(bool formFeed) override;
    void Finish() override;

    const std::vector<TYVRtfFont>& Fonts() const { return mFonts; }

private:
    void AddFont(const TFontSpec& font);
    // The entry of a font of the table; the work font's for one that was not named at the start.
    const TYVRtfFont& FontEntry(const TFontSpec& font) const;
    std::string CellText(const TTableCell& cell) const;
    void WriteHead(const TYVPageSetup& page);

    std::uint8_t mCharset;
    TCodePage mCodePage;
    std::vector<TYVRtfFont> mFonts;  // entry n at n - 1
};

// Twips of a length in mm, through the screen's 3.78 pixels a millimetre as the document's readers
// place cell edges.
std::int32_t CellEdgeTwips(double mm);
// Twips of a length in whole mm.
std::int32_t Twips(std::int32_t mm);

}  // namespace pelmora::report
