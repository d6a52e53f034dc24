#pragma once

// The RTF output of the report: a document on the printer's paper with the bands as table rows. Each
// row writes the definitions of all its cells (borders, right edges) before their texts; texts keep
// every character (Unicode escapes) and their font, size, style and colour.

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
    // Begins the document; 8-bit texts are in the code page of font charset `charset`.
    TZRRtf(const TYVPageSetup& page, int charset);

    void BandSelected(double) override {}
    void Row(const TTableRow& cells) override;
    void PageBreak(bool formFeed) override;
    QByteArray Finish() override;

    const std::vector<TYVRtfFont>& Fonts() const { return mFonts; }

private:
    const TYVRtfFont& FontEntry(const TFontSpec& font);
    std::string CellDefinition(const TTableCell& cell) const;
    std::string CellText(const TTableCell& cell);
    std::string Head() const;

    TYVPageSetup mPage;
    int mCharset;
    TCodePage mCodePage;
    std::vector<TYVRtfFont> mFonts;  // entry n at n - 1
    std::string mBody;
};

// Twips of a length in mm, through the screen's 3.78 pixels a millimetre as the document's readers
// place cell edges.
std::int32_t CellEdgeTwips(double mm);
// Twips of a length in whole mm.
std::int32_t Twips(std::int32_t mm);

}  // namespace pelmora::report
