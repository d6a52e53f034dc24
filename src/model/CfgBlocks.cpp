/*
 * Builds the default contents of the binary settings file: a header and one byte image per tagged
 * block. MakeLayout lists every block in file order as a tag, a size and a fill function.
 * LayoutRows builds that list once and keeps it. CfgBlockLayout copies the tags and sizes from it
 * into an array. DefaultCfgBlockImage runs one row's fill function and pads the result with zeros
 * to the block's size. Fill functions receive the folders at call time, so one layout serves any
 * installation.
 */
#include "model/CfgBlocks.h"

#include "model/ByteImage.h"
#include "model/RecorderRec.h"

#include <functional>
#include <stdexcept>

namespace pelmora {
namespace {

using TFill = std::function<void(TByteImageWriter&, const TCfgFolders&)>;

// One block of the layout. Fill writes only the leading bytes of the default image;
// DefaultCfgBlockImage zero-pads whatever Fill leaves unwritten.
struct TCfgBlockRow
{
    std::int16_t Tag;
    std::int16_t Size;
    TFill Fill;
};

// An integer as wide as its block (1, 2 or 4 bytes).
struct TIntegerFill
{
    std::int32_t Value;
    std::int16_t Size;
    // Sizes 1 and 2 take Value by a narrowing cast; any other size writes all 32 bits.
    void operator()(TByteImageWriter& w, const TCfgFolders&) const
    {
        if (Size == 1)
            w.Byte(static_cast<std::uint8_t>(Value));
        else if (Size == 2)
            w.Int16(static_cast<std::int16_t>(Value));
        else
            w.Int32(Value);
    }
};

TCfgBlockRow Int(std::int16_t tag, std::int16_t size, std::int32_t value)
{
    return {tag, size, TIntegerFill{value, size}};
}

// A 256-byte text block read from the chosen member of the folders given at fill time, with 255
// passed to ShortText as its limit.
TCfgBlockRow Folder(std::int16_t tag, std::string TCfgFolders::*folder)
{
    return {tag, 256, [folder](TByteImageWriter& w, const TCfgFolders& f) { w.ShortText(255, f.*folder); }};
}

TCfgBlockRow Text(std::int16_t tag, std::string_view text)
{
    return {tag, 256, [text](TByteImageWriter& w, const TCfgFolders&) { w.ShortText(255, text); }};
}

TCfgBlockRow Zero(std::int16_t tag, std::int16_t size)
{
    return {tag, size, [](TByteImageWriter&, const TCfgFolders&) {}};  // the image is zero-filled to its size
}

// The path is the program-files folder, a fixed vendor folder, the product name and a trailing
// slash.
TCfgBlockRow SiblingFolder(std::int16_t tag, std::string_view product)
{
    return {tag, 256, [product](TByteImageWriter& w, const TCfgFolders& f) {
                w.ShortText(255, f.ProgramFilesFolder + "/Korvain/" + std::string(product) + "/");
            }};
}

// Every recorder of the value-initialised array gets the program folder. The encoded buffer is
// written whole, so it must fit the 1197-byte block or DefaultCfgBlockImage throws.
void FillRecorderArray(TByteImageWriter& w, const TCfgFolders& f)
{
    TRecorderArray recorders{};
    for (TRecorderRec& recorder : recorders)
        recorder.Folder = f.ProgramFolder;
    std::uint8_t image[kRecorderArrayImageSize];
    EncodeRecorderArray(recorders, image);
    w.Bytes({reinterpret_cast<const char*>(image), sizeof image});
}

// Export settings: flags, a count, and the name of the drawing format at byte 53.
void FillExportSettings(TByteImageWriter& w, const TCfgFolders&)
{
    for (std::uint8_t flag : {1, 1, 0, 0, 1, 1, 0})
        w.Byte(flag);
    w.Int32(2);
    w.Byte(5);
    w.Byte(0);
    // Seven flags, a 4-byte count and two bytes end at byte 13 (7 + 4 + 1 + 1). The zeros carry
    // the writer from there to byte 53.
    w.ZerosUpTo(53);
    w.ShortText(12, "AutoCAD 2004");
}

// Twelve bytes per call: four 16-bit values and one 32-bit real.
void FillGraphAttr(TByteImageWriter& w)
{
    for (std::int16_t value : {1, -1, -1, -1})
        w.Int16(value);
    w.Real32(1.0f);
}

// Two 12-byte groups, 4, 32, 3, 16, 1 and 8 bytes add up to 88, exactly the block's size.
void FillDrawingDefaults(TByteImageWriter& w, const TCfgFolders&)
{
    FillGraphAttr(w);
    FillGraphAttr(w);
    w.Int32(1);
    for (double value : {1.0, 0.0, 0.3, 3.0})
        w.Real64(value);
    for (std::uint8_t flag : {1, 1, 0})
        w.Byte(flag);
    w.Real64(1.0);
    w.Real64(1.0);
    w.Byte(0);
    w.Real64(1.0);
}

void FillPrintDefaults(TByteImageWriter& w, const TCfgFolders&)
{
    w.Byte(1);
    w.Byte(1);
    for (std::int32_t value : {100, 8, 5, 40, 80})
        w.Int32(value);
    w.Byte(1);
    for (double value : {10.0, 0.0, 100.0})
        w.Real64(value);
    w.Int32(3);
    w.Int32(24);
    w.Byte(0);
    w.Byte(1);
    const std::int32_t fontSizes[] = {14, 10, 6};
    for (int font = 0; font < 3; ++font) {
        w.Byte(1);
        w.ShortText(31, "MS Sans Serif");
        w.Int32(255);  // colour
        w.Int32(fontSizes[font]);
        // The third font record omits the two trailing zero bytes that the first two get.
        if (font < 2)
            w.Zeros(2);
    }
    // Red, yellow, green, white, cyan, blue, magenta, black as red, green, blue and a reserved byte.
    const std::uint8_t colours[8][3] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},   {255, 255, 255},
                                        {0, 255, 255}, {0, 0, 255},   {255, 0, 255}, {0, 0, 0}};
    // Four bytes per colour, 32 for the eight.
    for (const auto& rgb : colours) {
        w.Byte(rgb[0]);
        w.Byte(rgb[1]);
        w.Byte(rgb[2]);
        w.Byte(0);
    }
    w.Zeros(4);
}

std::vector<TCfgBlockRow> MakeLayout()
{
    std::vector<TCfgBlockRow> rows = {
        Int(1, 2, 80), Int(2, 2, 44), Int(3, 2, 5), Int(4, 2, 5), Int(5, 2, 5), Int(6, 2, 5),
        Int(7, 4, 4), Int(8, 4, 0), Int(9, 4, 6),
        Int(10, 1, 1), Int(11, 1, 1), Int(12, 1, 1), Int(13, 1, 2),
        Int(14, 4, 10),
        Int(15, 1, 0), Int(16, 1, 0), Int(17, 1, 0), Int(18, 1, 0), Int(19, 1, 1), Int(20, 1, 1),
        Int(21, 4, 7), Int(22, 4, 3), Int(23, 4, 3),
        Int(24, 1, 1), Int(25, 1, 1), Int(26, 1, 1), Int(27, 1, 1), Int(28, 1, 1), Int(29, 1, 0),
        Int(30, 4, 10000),
        Int(31, 1, 1), Int(32, 1, 0), Int(33, 1, 0), Int(34, 1, 1),  // 33: dark drawing background
        Int(35, 2, 0),
        Int(36, 1, 1), Int(37, 1, 1),
        Int(38, 2, 30), Int(39, 2, 3), Int(40, 2, 256),
        Int(41, 1, 0), Int(42, 1, 1),
        Text(43, ""),
        Folder(44, &TCfgFolders::ProgramFolder),
        Folder(45, &TCfgFolders::DataPath),
        Folder(46, &TCfgFolders::PregeoFolder),
        Folder(47, &TCfgFolders::ProgramFolder),  // the last folder starts as the program folder
        Folder(48, &TCfgFolders::FontsFolder),
        Folder(49, &TCfgFolders::ProgramFolder),
        Folder(50, &TCfgFolders::TemplateFolder),
        SiblingFolder(51, "Tralvi"), SiblingFolder(52, "Fesko"), SiblingFolder(53, "Ulmeco2000"),
        Text(54, ""),
        Folder(55, &TCfgFolders::DataPath),
        Folder(79, &TCfgFolders::ProgramFolder),
        Text(56, "Standard"),
        Int(57, 2, 0),
        {58, 1197, FillRecorderArray},
        {59, 94, FillExportSettings},
        Int(60, 4, 0), Int(61, 4, 0), Int(62, 4, 0), Int(63, 4, 0),
        Int(64, 1, 0), Int(65, 1, 0), Int(66, 1, 0), Int(67, 1, 1), Int(68, 1, 0), Int(69, 1, 0),
        {70, 1536, [](TByteImageWriter& w, const TCfgFolders&) {
             // 256 × 3 = 768 values of 2 bytes each fill the 1536-byte block exactly.
             for (int i = 0; i < 256 * 3; ++i)
                 w.Int16(-1);
         }},
        Int(71, 1, 0), Int(72, 1, 0),
        Int(73, 2, 150),
        Int(74, 1, 1), Int(75, 1, 0),
        Zero(76, 16),
        {77, 88, FillDrawingDefaults},
        {78, 220, FillPrintDefaults},
        Zero(79, 16),
        {80, 4, [](TByteImageWriter& w, const TCfgFolders&) { w.Real32(50.0f); }},
        Int(81, 1, 1),
        Int(82, 4, 100),
        Int(83, 1, 1),
        Text(84, ""),
        Int(85, 1, 0),
        Int(86, 2, 200),
    };
    // Positions index this list, both in CfgBlockLayout and in the header's block constants. A row
    // added or dropped without updating kCfgBlockCount throws on first use rather than shifting
    // every later block.
    if (rows.size() != kCfgBlockCount)
        throw std::logic_error("settings file layout has the wrong number of blocks");
    return rows;
}

const std::vector<TCfgBlockRow>& LayoutRows()
{
    // Built on the first call and shared by every later one.
    static const std::vector<TCfgBlockRow> rows = MakeLayout();
    return rows;
}

}  // namespace

const std::array<TCfgBlockShape, kCfgBlockCount>& CfgBlockLayout()
{
    // Filled once from LayoutRows, in the same position order.
    static const std::array<TCfgBlockShape, kCfgBlockCount> layout = [] {
        std::array<TCfgBlockShape, kCfgBlockCount> shapes{};
        for (int i = 0; i < kCfgBlockCount; ++i)
            shapes[i] = {LayoutRows()[i].Tag, LayoutRows()[i].Size};
        return shapes;
    }();
    return layout;
}

std::vector<std::uint8_t> DefaultCfgBlockImage(int position, const TCfgFolders& folders)
{
    // at() throws std::out_of_range for any position outside the layout.
    const TCfgBlockRow& row = LayoutRows().at(static_cast<std::size_t>(position));
    std::vector<std::uint8_t> image;
    image.reserve(static_cast<std::size_t>(row.Size));
    TByteImageWriter writer(image);
    row.Fill(writer, folders);
    // Checked before padding, because ZerosUpTo cannot shrink an image that is already too long.
    if (image.size() > static_cast<std::size_t>(row.Size))
        throw std::logic_error("a settings block default overflows its size");
    // Brings the image to exactly Size bytes. Zero rows write nothing and rely on this step
    // entirely.
    writer.ZerosUpTo(static_cast<std::size_t>(row.Size));
    return image;
}

std::string CfgHeader()
{
    std::string header = "StrevoWin CFGFile v.7.0";
    // Blanks up to 78 characters, then the 0 and the Ctrl-Z, make 80 bytes, which is
    // kCfgHeaderSize.
    header.resize(78, ' ');
    header += '\0';
    header += '\x1A';
    return header;
}

}  // namespace pelmora
