/*
 * Checks the settings area's binary settings file against an expected layout written here field by
 * field, then tests loading, saving and the companion files around it. A table of 87 blocks gives
 * each block's tag, size and default. Helpers turn that table into the bytes a default file must
 * hold, assemble block lists into whole files and split files back into blocks. The fixture points
 * the data folder at a temporary directory through an environment variable, uses another for the
 * program folder, and records the notices the area raises so tests can count warnings and errors.
 * Damaged and oversized files are built from the same block lists.
 */
#include "model/CaddArea.h"

#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelmora {
namespace {

using TBytes = std::vector<std::uint8_t>;

// Builds an expected byte image field by field, little-endian.
class TBytesBuilder
{
public:
    // Appends the value's raw bytes in the host's memory order, so Put<std::int32_t>(9600) adds
    // four bytes; callers name T explicitly wherever the width matters.
    template <typename T>
    TBytesBuilder& Put(T value)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
        mBytes.insert(mBytes.end(), bytes, bytes + sizeof value);
        return *this;
    }
    TBytesBuilder& Bytes(std::initializer_list<std::uint8_t> bytes)
    {
        mBytes.insert(mBytes.end(), bytes);
        return *this;
    }
    TBytesBuilder& Append(const TBytes& bytes)
    {
        mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    TBytesBuilder& Zeros(std::size_t count)
    {
        mBytes.insert(mBytes.end(), count, 0);
        return *this;
    }
    // Pads with zeros up to an absolute offset from the start of the image, e.g. ZerosTo(53) after
    // 13 bytes adds 40; the builder must not already be longer than size.
    TBytesBuilder& ZerosTo(std::size_t size) { return Zeros(size - mBytes.size()); }
    // A short string: length byte, characters, zeros up to the capacity.
    TBytesBuilder& Text(std::size_t capacity, std::string_view text)
    {
        Put(static_cast<std::uint8_t>(text.size()));
        mBytes.insert(mBytes.end(), text.begin(), text.end());
        // The field always takes capacity + 1 bytes whatever the text, e.g. Text(12, "RECORDER")
        // gives 1 + 8 + 4 = 13; capacity must not be smaller than the text, and the one-byte
        // length limits texts to 255 characters.
        return Zeros(capacity - text.size());
    }
    const TBytes& Get() const { return mBytes; }

private:
    // The image built so far; Get returns it by reference, and the helpers below copy it into a
    // returned TBytes before the temporary builder is destroyed.
    TBytes mBytes;
};

// The two folders the expected texts refer to, as std::string, so the "{P}" and "{D}" marks can be
// replaced by them.
struct TFolders
{
    std::string program;
    std::string data;
};

// ---- The expected settings file, written down independently of the program's own tables ----

TBytes ExpectedHeader()
{
    // The 23-character title is padded with spaces to 78 bytes; the zero byte and the byte 26 then
    // bring the header to 80 bytes, kHeaderSize.
    std::string text = "StrevoWin CFGFile v.7.0";
    text.append(78 - text.size(), ' ');
    return TBytesBuilder().Append(TBytes(text.begin(), text.end())).Bytes({0, 26}).Get();
}

// The fields in sequence give 4 + 4 + 16 + 41 + 41 + 4 + 13 + 1 + 4 + 7 + 4 + 4 + 256 = 399 bytes,
// the record size the packing test checks offsets against; the folder is the last 256 bytes.
TBytes RecorderRecordImage(const std::string& folder)
{
    return TBytesBuilder()
        .Put<std::int32_t>(0)                     // recorder id
        .Put<std::int32_t>(0)                     // format id
        .Zeros(16)                                // reserved
        .Text(40, "")                             // recorder name
        .Text(40, "")                             // format name
        .Bytes({0, 0, 0, 0})                      // flags of the recorder and format lines
        .Text(12, "RECORDER")
        .Bytes({1})                               // COM1
        .Put<std::int32_t>(9600)
        .Bytes({2, 7, 1, 1, 1, 0, 0})             // even parity, 7 data bits, 1 stop bit, DTR, RTS, no XON/XOFF
        .Put<std::int32_t>(17)
        .Put<std::int32_t>(19)
        .Text(255, folder)
        .Get();
}

// The default area fills all three records alike with the program folder, so the array is one
// 399-byte image three times: 1197 bytes, the size block 58 carries in kLayout.
TBytes RecorderArrayImage(const TFolders& f)
{
    const TBytes record = RecorderRecordImage(f.program);
    return TBytesBuilder().Append(record).Append(record).Append(record).Get();
}

// Sizes follow the offsets: 7 flag bytes, a 32-bit 2 at offset 7, two bytes to offset 13, zeros to
// 53, the 13-byte text to 66 and zeros to 94, the size of block 59. The folders are not used by
// this image.
TBytes ExportSettingsImage(const TFolders&)
{
    return TBytesBuilder()
        .Bytes({1, 1, 0, 0, 1, 1, 0})
        .Put<std::int32_t>(2)
        .Bytes({5, 0})
        .ZerosTo(53)
        .Text(12, "AutoCAD 2004")
        .ZerosTo(94)
        .Get();
}

// 256 × 3 × 2 = 1536 bytes, the size of block 70; with every byte 0xFF, each 16-bit value reads as
// -1.
TBytes UnsetEntriesImage(const TFolders&)
{
    return TBytes(256 * 3 * 2, 0xFF);  // 256 entries of three 16-bit -1
}

// Two 12-byte attribute groups (four 16-bit values and a float) give 24 bytes; the 32-bit 1 and
// four doubles reach 60, three bytes 63, two doubles 79, one byte 80 and the last double 88, the
// size of block 77.
TBytes DrawingDefaultsImage(const TFolders&)
{
    TBytesBuilder b;
    for (int attr = 0; attr < 2; ++attr)
        b.Put<std::int16_t>(1).Put<std::int16_t>(-1).Put<std::int16_t>(-1).Put<std::int16_t>(-1).Put(1.0f);
    b.Put<std::int32_t>(1).Put(1.0).Put(0.0).Put(0.3).Put(3.0);
    b.Bytes({1, 1, 0}).Put(1.0).Put(1.0).Bytes({0}).Put(1.0);
    return b.Get();
}

// Two bytes and five 32-bit values reach 22; one byte, three doubles, two 32-bit values and two
// bytes reach 57; the three font records then take 43, 43 and 41 bytes to 184, and 32 colour bytes
// plus 4 zeros end the block at 220.
TBytes PrintDefaultsImage(const TFolders&)
{
    TBytesBuilder b;
    b.Bytes({1, 1});
    for (std::int32_t value : {100, 8, 5, 40, 80})
        b.Put(value);
    b.Bytes({1}).Put(10.0).Put(0.0).Put(100.0).Put<std::int32_t>(3).Put<std::int32_t>(24).Bytes({0, 1});
    const std::int32_t fontSizes[] = {14, 10, 6};
    // Each font record is a flag byte, a 32-byte text, a 32-bit 255 and its size; only the first
    // two are followed by two zero bytes, so the second record's size sits at offset 137 and the
    // third's at 180.
    for (int font = 0; font < 3; ++font) {
        b.Bytes({1}).Text(31, "MS Sans Serif").Put<std::int32_t>(255).Put(fontSizes[font]);
        if (font < 2)
            b.Zeros(2);
    }
    b.Bytes({255, 0, 0, 0, 255, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0,     // red, yellow, green, white
             0, 255, 255, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0});       // cyan, blue, magenta, black
    return b.Zeros(4).Get();
}

// Says which field of TExpectedBlock holds the default; Zeros needs only the size.
enum class TKind { Integer, Real32, Text, Zeros, Image };

// One row of the layout: the tag and size written in the block head, and the default data. Only
// the field selected by kind is read; the others keep their initial values.
struct TExpectedBlock
{
    std::int16_t tag;
    std::int16_t size;
    TKind kind;
    std::int32_t integer = 0;
    float real = 0;
    const char* text = nullptr;  // "{P}" stands for the program folder, "{D}" for the data folder
    TBytes (*image)(const TFolders&) = nullptr;
};

// These helpers fill the aggregate in member order, so each passes just the leading members it
// needs and leaves the rest at their defaults.
constexpr TExpectedBlock Int(std::int16_t tag, std::int16_t size, std::int32_t value)
{
    return {tag, size, TKind::Integer, value};
}
// Text blocks are always 256 bytes: one length byte and 255 characters, matching the Text(255,
// ...) used to build their data.
constexpr TExpectedBlock Text(std::int16_t tag, const char* text)
{
    return {tag, 256, TKind::Text, 0, 0, text};
}
constexpr TExpectedBlock Zeros(std::int16_t tag, std::int16_t size)
{
    return {tag, size, TKind::Zeros};
}
constexpr TExpectedBlock Real(std::int16_t tag, float value)
{
    return {tag, 4, TKind::Real32, 0, value};
}
constexpr TExpectedBlock Image(std::int16_t tag, std::int16_t size, TBytes (*image)(const TFolders&))
{
    return {tag, size, TKind::Image, 0, 0, nullptr, image};
}

// The blocks in file order with their defaults.
constexpr std::array kLayout = {
    Int(1, 2, 80), Int(2, 2, 44), Int(3, 2, 5), Int(4, 2, 5), Int(5, 2, 5), Int(6, 2, 5),
    Int(7, 4, 4), Int(8, 4, 0), Int(9, 4, 6),
    Int(10, 1, 1), Int(11, 1, 1), Int(12, 1, 1), Int(13, 1, 2),
    Int(14, 4, 10),
    Int(15, 1, 0), Int(16, 1, 0), Int(17, 1, 0), Int(18, 1, 0), Int(19, 1, 1), Int(20, 1, 1),
    Int(21, 4, 7), Int(22, 4, 3), Int(23, 4, 3),
    Int(24, 1, 1), Int(25, 1, 1), Int(26, 1, 1), Int(27, 1, 1), Int(28, 1, 1), Int(29, 1, 0),
    Int(30, 4, 10000),
    Int(31, 1, 1), Int(32, 1, 0), Int(33, 1, 0), Int(34, 1, 1),
    Int(35, 2, 0),
    Int(36, 1, 1), Int(37, 1, 1),
    Int(38, 2, 30), Int(39, 2, 3), Int(40, 2, 256),
    Int(41, 1, 0), Int(42, 1, 1),
    Text(43, ""),
    Text(44, "{P}"), Text(45, "{D}"), Text(46, "/opt/PREGEO/"), Text(47, "{P}"), Text(48, "{P}FONTS/"),
    Text(49, "{P}"), Text(50, "{D}TEMPLATE/"), Text(51, "/opt/Korvain/Tralvi/"), Text(52, "/opt/Korvain/Fesko/"),
    Text(53, "/opt/Korvain/Ulmeco2000/"), Text(54, ""), Text(55, "{D}"),
    Text(79, "{P}"),
    Text(56, "Standard"),
    Int(57, 2, 0),
    Image(58, 1197, RecorderArrayImage),
    Image(59, 94, ExportSettingsImage),
    Int(60, 4, 0), Int(61, 4, 0), Int(62, 4, 0), Int(63, 4, 0),
    Int(64, 1, 0), Int(65, 1, 0), Int(66, 1, 0), Int(67, 1, 1), Int(68, 1, 0), Int(69, 1, 0),
    Image(70, 1536, UnsetEntriesImage),
    Int(71, 1, 0), Int(72, 1, 0),
    Int(73, 2, 150),
    Int(74, 1, 1), Int(75, 1, 0),
    Zeros(76, 16),
    Image(77, 88, DrawingDefaultsImage),
    Image(78, 220, PrintDefaultsImage),
    Zeros(79, 16),
    Real(80, 50.0f),
    Int(81, 1, 1),
    Int(82, 4, 100),
    Int(83, 1, 1),
    Text(84, ""),
    Int(85, 1, 0),
    Int(86, 2, 200),
};
// There are 87 blocks, though tag 79 appears twice (positions 55 and 79) and out of numeric order,
// so blocks are identified by their position, not their tag.
static_assert(kLayout.size() == 87);

// Positions (0-based, file order) the tests name.
constexpr int kProgramFolderPos = 43;
constexpr int kDataPathPos = 44;
constexpr int kFirstTag79Pos = 55;
constexpr int kRecorderArrayPos = 58;
constexpr int kSecondTag79Pos = 79;
constexpr int kEmptiedOnLoadPos = 84;
// These checks tie each named position to the tag the table holds there, so an edit to kLayout
// that shifts rows fails to compile instead of testing the wrong block.
static_assert(kLayout[kProgramFolderPos].tag == 44 && kLayout[kDataPathPos].tag == 45);
static_assert(kLayout[kFirstTag79Pos].tag == 79 && kLayout[kSecondTag79Pos].tag == 79);
static_assert(kLayout[kRecorderArrayPos].tag == 58 && kLayout[kEmptiedOnLoadPos].tag == 84);

// ExpectedHeader's 78 title bytes plus the zero and the 26.
constexpr std::size_t kHeaderSize = 80;
constexpr std::size_t kFileSize = 7810;  // header, 87 block heads of 4 bytes, 7382 bytes of data

// Replaces only the first "{P}" and the first "{D}" in the text, each three characters long;
// "{P}FONTS/" becomes the program folder directly followed by FONTS/.
std::string ExpandFolders(std::string text, const TFolders& f)
{
    for (const auto& [mark, folder] : {std::pair{"{P}", f.program}, std::pair{"{D}", f.data}})
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, 3, folder);
    return text;
}

// Turns a layout row into the block's expected data bytes, using the folders for text marks and
// for the image builders.
TBytes ExpectedDefault(const TExpectedBlock& row, const TFolders& f)
{
    switch (row.kind) {
    case TKind::Integer:
        // The integer is narrowed to the block's width: Int(40, 2, 256) gives the bytes 00 01 and
        // Int(1, 2, 80) gives 50 00; any size other than 1 or 2 is written as 32 bits.
        if (row.size == 1)
            return TBytesBuilder().Put(static_cast<std::uint8_t>(row.integer)).Get();
        if (row.size == 2)
            return TBytesBuilder().Put(static_cast<std::int16_t>(row.integer)).Get();
        return TBytesBuilder().Put(row.integer).Get();
    case TKind::Real32: return TBytesBuilder().Put(row.real).Get();
    case TKind::Text: return TBytesBuilder().Text(255, ExpandFolders(row.text, f)).Get();
    case TKind::Zeros: return TBytes(static_cast<std::size_t>(row.size), 0);
    case TKind::Image: return row.image(f);
    }
    return {};
}

// ---- Blocks of a file as they stand ----

struct TBlock
{
    std::int16_t tag;
    std::int16_t size;  // as written; may disagree with the data in a damaged file
    TBytes data;
};
using TBlocks = std::vector<TBlock>;

// Every block of a default file in layout order, each with the size given in its row.
TBlocks ExpectedDefaultBlocks(const TFolders& f)
{
    TBlocks blocks;
    for (const TExpectedBlock& row : kLayout)
        blocks.push_back({row.tag, row.size, ExpectedDefault(row, f)});
    return blocks;
}

// Writes the header, then for each block a 16-bit tag, a 16-bit size and the data. The size is
// written as stored even where it disagrees with the data length, which is how the damaged-file
// cases make bad heads.
TBytes FileOf(const TBlocks& blocks)
{
    TBytesBuilder file;
    file.Append(ExpectedHeader());
    for (const TBlock& block : blocks)
        file.Put(block.tag).Put(block.size).Append(block.data);
    return file.Get();
}

// The blocks after the header, read one after the other until something does not fit.
TBlocks SplitBlocks(const TBytes& image)
{
    TBlocks blocks;
    std::size_t at = kHeaderSize;
    // A block needs four head bytes; a file whose tail is shorter than that ends the split without
    // error.
    while (at + 4 <= image.size()) {
        TBlock block{};
        std::memcpy(&block.tag, &image[at], 2);
        std::memcpy(&block.size, &image[at + 2], 2);
        at += 4;
        // A negative size, or one that runs past the end, stops the split and the blocks read so
        // far are returned, so a damaged file yields fewer blocks rather than a failure.
        if (block.size < 0 || at + static_cast<std::size_t>(block.size) > image.size())
            break;
        block.data.assign(image.begin() + static_cast<std::ptrdiff_t>(at),
                          image.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(block.size)));
        at += static_cast<std::size_t>(block.size);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// Every data byte changed, so each block differs from its default.
TBlocks Patterned(TBlocks blocks)
{
    // XOR with the nonzero 0xA5 changes every byte and leaves sizes alone, so the result is still
    // a well-formed file whose every block can be told from its default.
    for (TBlock& block : blocks)
        for (std::uint8_t& byte : block.data)
            byte ^= 0xA5;
    return blocks;
}

// Drops bytes from the end to make a truncated file; dropped must not exceed the length.
TBytes Cut(TBytes bytes, std::size_t dropped)
{
    bytes.resize(bytes.size() - dropped);
    return bytes;
}

// Numbers blocks from 1 for messages: position 58 reads "block 59 (tag 58)".
std::string BlockName(std::size_t position)
{
    return "block " + std::to_string(position + 1) + " (tag " + std::to_string(kLayout[position].tag) + ")";
}

// Each test gets fresh program and data folders, and the constructor puts an empty Pelmora.OVS in
// the program folder.
class CaddAreaTest : public ::testing::Test
{
protected:
    CaddAreaTest() { mProgram.Write(QStringLiteral("Pelmora.OVS"), {}); }

    // The area is given the program folder's path plus the base name "Pelmora"; the tests expect
    // it to derive Pelmora.OVS beside it and Pelmora.CFG in the data folder.
    TCaddArea NewArea() const { return TCaddArea(mProgram.FilePath(QStringLiteral("Pelmora"))); }
    TFolders Folders() const { return {mProgram.Path().toStdString(), mData.Path().toStdString()}; }
    TBlocks DefaultBlocks() const { return ExpectedDefaultBlocks(Folders()); }

    void WriteCfg(const TBytes& bytes) const
    {
        mData.Write(QStringLiteral("Pelmora.CFG"),
                    QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
    TBytes ReadCfg() const
    {
        const QByteArray bytes = mData.Read(QStringLiteral("Pelmora.CFG"));
        return TBytes(bytes.begin(), bytes.end());
    }

    test::TTempFolder mData;
    // Declared after mData because its initialiser reads mData.Path(); members are built in
    // declaration order, so moving this above mData would read an unbuilt folder. The variable
    // points the area at the temporary data folder.
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mData.Path().toLocal8Bit()};
    test::TTempFolder mProgram;
    // Collects the notices the area raises during a test; tests count them by kind, and some clear
    // it between cases.
    test::TRecordingNotifier mNotices;
};

// A new area's folders come from this machine. Its saved file must match CfgImage, be 7810 bytes
// long and hold each block's tag, size and default as the layout gives them.
TEST_F(CaddAreaTest, DefaultFileFollowsTheLayoutByteForByte)
{
    TCaddArea area = NewArea();
    EXPECT_EQ(area.ProgramFolder, mProgram.Path());
    EXPECT_EQ(area.DataPath, mData.Path());
    EXPECT_EQ(area.MessageFile, mProgram.FilePath(QStringLiteral("Pelmora.OVS")));
    EXPECT_EQ(area.CfgFile, mData.FilePath(QStringLiteral("Pelmora.CFG")));

    ASSERT_TRUE(area.SaveCfg());
    const TBytes file = ReadCfg();
    EXPECT_EQ(file, area.CfgImage());
    ASSERT_EQ(file.size(), kFileSize);
    EXPECT_EQ(TBytes(file.begin(), file.begin() + kHeaderSize), ExpectedHeader());

    // Splitting the file back with the test's own reader checks the block heads independently of
    // the program's tables.
    const TBlocks blocks = SplitBlocks(file);
    ASSERT_EQ(blocks.size(), kLayout.size());
    const TFolders folders = Folders();
    for (std::size_t i = 0; i < kLayout.size(); ++i) {
        SCOPED_TRACE(BlockName(i));
        EXPECT_EQ(blocks[i].tag, kLayout[i].tag);
        EXPECT_EQ(blocks[i].size, kLayout[i].size);
        EXPECT_EQ(blocks[i].data, ExpectedDefault(kLayout[i], folders));
    }
    // Saving a default file raises no notice.
    EXPECT_TRUE(mNotices.Notices().empty());
}

// Checks the title's bytes, then spaces up to offset 77, a zero at 78 and 26 at 79.
TEST_F(CaddAreaTest, HeaderIsTheTitlePaddedThenZeroAndCtrlZ)
{
    const TBytes image = NewArea().CfgImage();
    ASSERT_GE(image.size(), kHeaderSize);
    const std::string_view title = "StrevoWin CFGFile v.7.0";
    EXPECT_EQ(std::string(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(title.size())), title);
    for (std::size_t i = title.size(); i < 78; ++i)
        EXPECT_EQ(image[i], ' ') << "byte " << i;
    EXPECT_EQ(image[78], 0);
    EXPECT_EQ(image[79], 26);
}

// The record's image: each field, set to a marker, is found at its offset in the 399 bytes.
TEST_F(CaddAreaTest, RecorderRecordImageIsPacked)
{
    // Each field gets a distinct marker, so a byte found at the wrong offset shows which field
    // slipped; multi-byte markers also show the byte order.
    TRecorderRec marked;
    marked.RecorderId = 0x01020304;
    marked.FormatId = 0x05060708;
    std::fill(std::begin(marked.Reserved), std::end(marked.Reserved), std::uint8_t{0xAB});
    marked.RecorderName = "R";
    marked.FormatName = "F";
    marked.TransferEnabled = 0x11;
    marked.RecorderFlag2 = 0x12;
    marked.FileEnabled = 0x13;
    marked.FormatFlag2 = 0x14;
    marked.DeviceText = "D";
    marked.ComPort = 0x15;
    marked.Baud = 0x16171819;
    marked.Parity = 0x1A;
    marked.DataBits = 0x1B;
    marked.StopBits = 0x1C;
    marked.DtrDsr = 0x1D;
    marked.RtsCts = 0x1E;
    marked.XonXoffTransmit = 0x1F;
    marked.XonXoffReceive = 0x20;
    marked.XonChar = 0x21222324;
    marked.XoffChar = 0x25262728;
    marked.Folder = "P";

    struct TField
    {
        const char* name;
        std::size_t offset;
        TBytes bytes;
    };
    // Offsets are within one 399-byte record. Each text field starts with its length byte, the
    // character and a zero from the padding; e.g. RecorderName at 24 takes 41 bytes, so FormatName
    // starts at 65.
    const TField fields[] = {
        {"RecorderId", 0, {0x04, 0x03, 0x02, 0x01}},  {"FormatId", 4, {0x08, 0x07, 0x06, 0x05}},
        {"Reserved", 8, TBytes(16, 0xAB)},           {"RecorderName", 24, {1, 'R', 0}},
        {"FormatName", 65, {1, 'F', 0}},             {"TransferEnabled", 106, {0x11}},
        {"RecorderFlag2", 107, {0x12}},              {"FileEnabled", 108, {0x13}},
        {"FormatFlag2", 109, {0x14}},                {"DeviceText", 110, {1, 'D', 0}},
        {"ComPort", 123, {0x15}},                    {"Baud", 124, {0x19, 0x18, 0x17, 0x16}},
        {"Parity", 128, {0x1A}},                     {"DataBits", 129, {0x1B}},
        {"StopBits", 130, {0x1C}},                   {"DtrDsr", 131, {0x1D}},
        {"RtsCts", 132, {0x1E}},                     {"XonXoffTransmit", 133, {0x1F}},
        {"XonXoffReceive", 134, {0x20}},             {"XonChar", 135, {0x24, 0x23, 0x22, 0x21}},
        {"XoffChar", 139, {0x28, 0x27, 0x26, 0x25}}, {"Folder", 143, {1, 'P', 0}},
    };
    TRecorderArray recorders{};
    recorders[1] = marked;
    // The buffer is one byte longer than the array image and filled with 0xEE, so a write past
    // 1197 bytes changes its last byte.
    TBytes image(kRecorderArrayImageSize + 1, 0xEE);  // one guard byte
    EncodeRecorderArray(recorders, image.data());
    EXPECT_EQ(image.back(), 0xEE) << "the image overruns its 1197 bytes";
    // The marked record is the second of three, so its image starts at 399; this also checks that
    // records follow one another without gaps.
    const TBytes second(image.begin() + kRecorderRecImageSize, image.begin() + 2 * kRecorderRecImageSize);
    for (const TField& field : fields) {
        SCOPED_TRACE(field.name);
        EXPECT_EQ(TBytes(second.begin() + static_cast<std::ptrdiff_t>(field.offset),
                         second.begin() + static_cast<std::ptrdiff_t>(field.offset + field.bytes.size())),
                  field.bytes);
    }
    // The last byte of the record is the last padding byte of the one-character Folder text.
    EXPECT_EQ(second[kRecorderRecImageSize - 1], 0) << "Folder ends the record";

    // Decoding and encoding again must give the same 1197 bytes, so no field is lost or moved on
    // the way through TRecorderArray.
    TRecorderArray decoded;
    DecodeRecorderArray(image.data(), decoded);
    TBytes again(kRecorderArrayImageSize);
    EncodeRecorderArray(decoded, again.data());
    EXPECT_TRUE(std::equal(again.begin(), again.end(), image.begin()));

    // A default-constructed array encodes with an empty folder, so the program folder seen in the
    // default file's block 58 is filled in by the area, not by the record type.
    TBytes fresh(kRecorderRecImageSize * 3);
    EncodeRecorderArray(TRecorderArray{}, fresh.data());
    EXPECT_EQ(TBytes(fresh.begin(), fresh.begin() + kRecorderRecImageSize), RecorderRecordImage(""));
}

// The composite defaults seen at their offsets in the block, a second view on the builders above.
TEST_F(CaddAreaTest, CompositeBlocksHoldTheirValuesAtTheirOffsets)
{
    struct TSpot
    {
        std::int16_t tag;
        std::size_t offset;
        TBytes bytes;
    };
    // Offsets come from the builders' layouts. In block 78 the second font's size (10) is at 137,
    // followed by its two zero bytes, the third font's flag and its text length 13. The third
    // font's size 6 at 180 is followed by the first colour, and the last 8 bytes are black and the
    // trailing zeros.
    const TSpot spots[] = {
        {59, 7, TBytesBuilder().Put<std::int32_t>(2).Bytes({5, 0}).Get()},
        {59, 53, TBytesBuilder().Text(12, "AutoCAD 2004").Get()},
        {70, 1530, TBytes(6, 0xFF)},
        {77, 12, TBytesBuilder().Put<std::int16_t>(1).Put<std::int16_t>(-1).Get()},
        {77, 44, TBytesBuilder().Put(0.3).Put(3.0).Bytes({1, 1, 0}).Get()},
        {77, 79, TBytesBuilder().Bytes({0}).Put(1.0).Get()},
        {78, 2, TBytesBuilder().Put<std::int32_t>(100).Get()},
        {78, 23, TBytesBuilder().Put(10.0).Get()},
        {78, 57, TBytesBuilder().Bytes({1}).Text(31, "MS Sans Serif").Put<std::int32_t>(255).Put<std::int32_t>(14).Get()},
        {78, 137, TBytesBuilder().Put<std::int32_t>(10).Bytes({0, 0, 1, 13}).Get()},
        {78, 180, TBytesBuilder().Put<std::int32_t>(6).Bytes({255, 0, 0, 0}).Get()},
        {78, 212, TBytes(8, 0)},
        {80, 0, TBytesBuilder().Put(50.0f).Get()},
    };
    // Blocks are found by tag; each tag checked here occurs once, so find_if picks the only one.
    const TBlocks blocks = SplitBlocks(NewArea().CfgImage());
    for (const TSpot& spot : spots) {
        SCOPED_TRACE("tag " + std::to_string(spot.tag) + " at " + std::to_string(spot.offset));
        const auto block = std::find_if(blocks.begin(), blocks.end(), [&](const TBlock& b) { return b.tag == spot.tag; });
        ASSERT_NE(block, blocks.end());
        ASSERT_LE(spot.offset + spot.bytes.size(), block->data.size());
        EXPECT_EQ(TBytes(block->data.begin() + static_cast<std::ptrdiff_t>(spot.offset),
                         block->data.begin() + static_cast<std::ptrdiff_t>(spot.offset + spot.bytes.size())),
                  spot.bytes);
    }
}

// Without a settings file, loading reports NoFile, leaves the image equal to the default file and
// both lists empty, and raises no notice.
TEST_F(CaddAreaTest, NoSettingsFileKeepsTheDefaultsSilently)
{
    TCaddArea area = NewArea();
    EXPECT_EQ(area.LoadCfg(), TCfgLoadResult::NoFile);
    EXPECT_EQ(area.CfgImage(), FileOf(DefaultBlocks()));
    EXPECT_TRUE(area.PgpList.isEmpty());
    EXPECT_TRUE(area.TncList.isEmpty());
    EXPECT_TRUE(mNotices.Notices().empty());
}

TEST_F(CaddAreaTest, SavedChangesLoadBack)
{
    TCaddArea saved = NewArea();
    // The folder has no trailing separator and contains a non-ASCII letter; both show up in what
    // loads back.
    saved.SetLastFolderPath(QStringLiteral("/srv/rilievi/città"));
    TRecorderRec& active = saved.RecorderArray[kActiveRecorder];
    active.RecorderId = 12;
    active.FormatId = 34;
    active.RecorderName = "Kalvix Demo";
    active.ComPort = 3;
    active.Baud = 4800;
    active.Folder = "/srv/rilievi/";
    ASSERT_TRUE(saved.SaveCfg());

    TCaddArea loaded = NewArea();
    EXPECT_EQ(loaded.LoadCfg(), TCfgLoadResult::Loaded);
    EXPECT_EQ(loaded.CfgImage(), saved.CfgImage());
    // The stored text is the folder in an 8-bit code page with a separator appended, the accented
    // letter as the one byte 0xE0; LastFolderPath turns it back into the Unicode path.
    EXPECT_EQ(loaded.LastFolder.Str(), "/srv/rilievi/citt\xE0/");  // stored in the 8-bit code page
    EXPECT_EQ(loaded.LastFolderPath(), QStringLiteral("/srv/rilievi/città/"));
    const TRecorderRec& restored = loaded.RecorderArray[kActiveRecorder];
    EXPECT_EQ(restored.RecorderId, 12);
    EXPECT_EQ(restored.FormatId, 34);
    EXPECT_EQ(restored.RecorderName, "Kalvix Demo");
    EXPECT_EQ(restored.ComPort, 3);
    EXPECT_EQ(restored.Baud, 4800);
    // Records other than the active one are compared with whatever the saved area held.
    EXPECT_EQ(loaded.RecorderArray[0].RecorderName, saved.RecorderArray[0].RecorderName);
    EXPECT_EQ(loaded.RecorderArray[0].Folder, saved.RecorderArray[0].Folder);
    EXPECT_TRUE(mNotices.Notices().empty());
}

// Loading a file whose every byte differs from the default shows, block by block, which data the
// area keeps; only the block with tag 84 comes back with its default.
TEST_F(CaddAreaTest, EveryBlockIsCarriedExceptBlock84WhichLoadsEmpty)
{
    const TBlocks defaults = DefaultBlocks();
    TBlocks expected = Patterned(defaults);
    WriteCfg(FileOf(expected));

    TCaddArea area = NewArea();
    EXPECT_EQ(area.LoadCfg(), TCfgLoadResult::Loaded);
    // Tag 84 is expected to read as its default after a load, so the expectation takes the default
    // for that position.
    expected[kEmptiedOnLoadPos] = defaults[kEmptiedOnLoadPos];
    const TBlocks loaded = SplitBlocks(area.CfgImage());
    ASSERT_EQ(loaded.size(), kLayout.size());
    for (std::size_t i = 0; i < kLayout.size(); ++i)
        EXPECT_EQ(loaded[i].data, expected[i].data) << BlockName(i);

    // Saving again must write exactly the loaded contents, so nothing else changes between load
    // and save.
    ASSERT_TRUE(area.SaveCfg());
    EXPECT_EQ(ReadCfg(), FileOf(expected));
    EXPECT_TRUE(mNotices.Notices().empty());
}

// Tag 79 occurs at two positions; distinct data in each shows the area keeps them apart rather
// than letting the second overwrite the first.
TEST_F(CaddAreaTest, BothTag79BlocksGoToTheirOwnFields)
{
    TBlocks blocks = DefaultBlocks();
    blocks[kFirstTag79Pos].data = TBytesBuilder().Text(255, "/first/").Get();
    // Sixteen distinct bytes fill the 16-byte second block, so any shift or mixing with the first
    // would show.
    blocks[kSecondTag79Pos].data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    WriteCfg(FileOf(blocks));

    TCaddArea area = NewArea();
    EXPECT_EQ(area.LoadCfg(), TCfgLoadResult::Loaded);
    EXPECT_EQ(area.BlockImage(kFirstTag79Pos), blocks[kFirstTag79Pos].data);
    EXPECT_EQ(area.BlockImage(kSecondTag79Pos), blocks[kSecondTag79Pos].data);
}

// A stored program folder from another machine is carried in the file, but the folders in use are
// those of this machine.
TEST_F(CaddAreaTest, StoredFoldersDoNotReplaceThisMachinesFolders)
{
    // Folders in Windows form in tags 44 and 45 make the stored values differ from this machine's
    // folders.
    TBlocks blocks = DefaultBlocks();
    blocks[kProgramFolderPos].data = TBytesBuilder().Text(255, "C:\\STREVO\\").Get();
    blocks[kDataPathPos].data = TBytesBuilder().Text(255, "D:\\DATI\\").Get();
    WriteCfg(FileOf(blocks));

    TCaddArea area = NewArea();
    EXPECT_EQ(area.LoadCfg(), TCfgLoadResult::Loaded);
    EXPECT_EQ(area.ProgramFolder, mProgram.Path());
    EXPECT_EQ(area.DataPath, mData.Path());
    EXPECT_EQ(area.MessageFile, mProgram.FilePath(QStringLiteral("Pelmora.OVS")));
    EXPECT_EQ(area.CfgFile, mData.FilePath(QStringLiteral("Pelmora.CFG")));

    // The stored texts are written back unchanged, while the folders in use stay this machine's.
    ASSERT_TRUE(area.SaveCfg());
    EXPECT_EQ(ReadCfg(), FileOf(blocks));
}

// Whatever is wrong with the file, the blocks read before the fault are kept, the rest keep their
// defaults, and the user is warned once.
TEST_F(CaddAreaTest, DamagedFilesKeepTheDefaultsOfUnreadBlocks)
{
    // Expectations are given by position: blocks before firstDefault must hold their patterned
    // data, while those from firstDefault on, the skipped one and tag 84 keep their defaults.
    struct TCase
    {
        const char* name;
        std::function<TBytes(TBlocks)> file;  // from the patterned blocks
        int firstDefault;                     // this block and all later ones keep their defaults
        int skipped = -1;                     // an earlier block that keeps its default
    };
    // Positions count from 0 while the names count from 1. Resizing to 60 keeps positions 0 to 59,
    // so "block 60" is tag 59 at position 59 with 94 data bytes. Cutting 50 bytes leaves part of
    // its data and cutting 96 leaves two bytes of its head; in both cases only positions 0 to 58
    // load.
    const TCase cases[] = {
        {"cut after the recorder array", [](TBlocks b) { b.resize(59); return FileOf(b); }, 59},
        {"cut inside the data of block 60", [](TBlocks b) { b.resize(60); return Cut(FileOf(b), 50); }, 59},
        {"cut inside the head of block 60", [](TBlocks b) { b.resize(60); return Cut(FileOf(b), 96); }, 59},
        {"block 58 of another size",
         [](TBlocks b) {
             // Block 58 written with 1000 bytes instead of 1197 keeps its default, yet the blocks
             // after it still load.
             b[kRecorderArrayPos] = TBlock{58, 1000, TBytes(1000, 7)};
             return FileOf(b);
         },
         87, kRecorderArrayPos},
        {"a block left out", [](TBlocks b) { b.erase(b.begin() + 29); return FileOf(b); }, 87, 29},
        {"unknown tag in the middle",
         [](TBlocks b) {
             // An unknown tag at position 29 stops loading there, so tags 1 to 29 are kept and
             // every later block keeps its default; leaving out tag 30 instead costs only that
             // block.
             b.insert(b.begin() + 29, TBlock{999, 4, {1, 2, 3, 4}});
             return FileOf(b);
         },
         29},
        {"negative size", [](TBlocks b) { b[9].size = -4; return FileOf(b); }, 9},
        {"size beyond the end", [](TBlocks b) { b[9].size = 32000; return FileOf(b); }, 9},
        {"header only", [](TBlocks) { return FileOf({}); }, 0},
        {"shorter than its header", [](TBlocks) { return Cut(FileOf({}), 40); }, 0},
        {"empty", [](TBlocks) { return TBytes(); }, 0},
    };
    const TBlocks defaults = DefaultBlocks();
    const TBlocks patterned = Patterned(defaults);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the recorder for each case makes the one-notice check apply to this file alone.
        mNotices.Clear();
        WriteCfg(c.file(patterned));
        TCaddArea area = NewArea();
        // Every case must report Damaged with exactly one notice, a warning.
        EXPECT_EQ(area.LoadCfg(), TCfgLoadResult::Damaged);
        EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), 1);
        EXPECT_EQ(mNotices.Notices().size(), 1u);

        // CfgImage always gives the full 87-block file, however much of the damaged file was read.
        const TBlocks loaded = SplitBlocks(area.CfgImage());
        ASSERT_EQ(loaded.size(), kLayout.size());
        for (int i = 0; i < static_cast<int>(kLayout.size()); ++i) {
            // Tag 84 keeps its default in every case, as it does after a clean load.
            const bool kept = i >= c.firstDefault || i == c.skipped || i == kEmptiedOnLoadPos;
            EXPECT_EQ(loaded[i].data, (kept ? defaults : patterned)[i].data)
                << BlockName(i) << (kept ? " should keep its default" : " should be loaded");
        }
    }
}

// A damaged file far larger than any settings file: only the part the blocks can reach is read, so
// loading neither runs out of memory nor reads for long.
TEST_F(CaddAreaTest, AHugeDamagedFileIsReadOnlyAsFarAsTheBlocksReach)
{
    // Saves a real file, then extends it far past the size of any settings file.
    TCaddArea saved = NewArea();
    saved.SetLastFolderPath(QStringLiteral("/srv/rilievi"));
    ASSERT_TRUE(saved.SaveCfg());
    QFile file(saved.CfgFile);
    ASSERT_TRUE(file.resize(qint64(64) << 30));  // sparse: 64 GiB of zeros after the blocks

    TCaddArea loaded = NewArea();
    // The zeros after the blocks are not taken as damage: loading still reports Loaded, and the
    // saved folder comes back with a separator appended.
    EXPECT_EQ(loaded.LoadCfg(), TCfgLoadResult::Loaded);
    EXPECT_EQ(loaded.LastFolderPath(), QStringLiteral("/srv/rilievi/"));
    // Shrinks the sparse file back to nothing before the temporary folder is removed.
    file.resize(0);
}

TEST_F(CaddAreaTest, SaveIntoAnImpossiblePlaceFailsWithOneErrorAndWritesNothing)
{
    // A regular file named blocker makes blocker/Pelmora.CFG a path whose parent cannot be a
    // folder.
    mData.Write(QStringLiteral("blocker"), "a regular file");
    TCaddArea area = NewArea();
    area.CfgFile = mData.FilePath(QStringLiteral("blocker/Pelmora.CFG"));

    EXPECT_FALSE(area.SaveCfg());
    EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    EXPECT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_FALSE(QFile::exists(area.CfgFile));
    // The listing includes hidden entries, so any file the failed save left behind would also fail
    // this check.
    EXPECT_EQ(QDir(mData.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("blocker")});
}

TEST_F(CaddAreaTest, CompanionListsLoadOneEntryPerLine)
{
    struct TCase
    {
        const char* name;
        QByteArray contents;
        QStringList entries;
    };
    // CR LF, LF and CR each end an entry. A final line end adds no empty entry but an empty line
    // in the middle does, and bytes are read in the 8-bit code page.
    const TCase cases[] = {
        {"CR LF", "P1 100\r\nP2 200\r\n", {"P1 100", "P2 200"}},
        {"LF, no final line end", "P1\nP2", {"P1", "P2"}},
        {"CR", "P1\rP2\r", {"P1", "P2"}},
        {"empty line kept", "P1\r\n\r\nP3\r\n", {"P1", "", "P3"}},
        {"8-bit code page", "citt\xE0\r\n", {QStringLiteral("città")}},
        {"empty file", "", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        mData.Write(QStringLiteral("Pelmora.PGP"), c.contents);
        mData.Write(QStringLiteral("Pelmora.TNC"), "T1\r\n");
        TCaddArea area = NewArea();
        // Lists are read even without a settings file, and the second list is unaffected by the
        // first one's contents.
        EXPECT_EQ(area.LoadCfg(), TCfgLoadResult::NoFile);  // the lists load without a settings file too
        EXPECT_EQ(area.PgpList, c.entries);
        EXPECT_EQ(area.TncList, QStringList{QStringLiteral("T1")});
    }
    EXPECT_TRUE(mNotices.Notices().empty());
}

// A companion list larger than any list of the program is not read, and the user is told; the file
// stays as it was and the other list still loads.
TEST_F(CaddAreaTest, OversizedCompanionListsAreNotRead)
{
    struct TCase
    {
        const char* name;
        qint64 size;
    };
    // One size is just over the 1 MB limit and one is far beyond it; both files are sparse, so the
    // test writes no real data.
    const TCase cases[] = {{"one byte over 1 MB", (qint64(1) << 20) + 1}, {"300 MB", qint64(300) << 20}};
    for (const char* list : {"Pelmora.PGP", "Pelmora.TNC"}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(list) + ", " + c.name);
            mNotices.Clear();
            mData.Write(QStringLiteral("Pelmora.PGP"), "P1\r\n");
            mData.Write(QStringLiteral("Pelmora.TNC"), "T1\r\n");
            // Each round makes one of the two lists oversized and leaves the other at one entry.
            QFile large(mData.FilePath(QLatin1String(list)));
            ASSERT_TRUE(large.resize(c.size));  // sparse
            TCaddArea area = NewArea();
            area.LoadCfg();
            const bool pgp = QLatin1String(list) == QLatin1String("Pelmora.PGP");
            EXPECT_EQ(area.PgpList, pgp ? QStringList() : QStringList{QStringLiteral("P1")});
            EXPECT_EQ(area.TncList, pgp ? QStringList{QStringLiteral("T1")} : QStringList());
            ASSERT_EQ(mNotices.Count(TNoticeKind::Warning), 1) << mNotices.AllTexts();
            // The warning names the file with native separators and gives its size in bytes.
            EXPECT_TRUE(mNotices.AnyContains(QDir::toNativeSeparators(large.fileName()))) << mNotices.AllTexts();
            EXPECT_TRUE(mNotices.AnyContains(QString::number(c.size))) << mNotices.AllTexts();
            // The oversized file keeps its size; the area does not truncate it.
            EXPECT_EQ(QFileInfo(large.fileName()).size(), c.size);
            large.resize(0);
        }
    }
}

// Files start in the last folder used, else in the user's documents, never beside the program: the
// program folder is the last folder a new settings area (and every settings file of earlier runs) holds.
TEST_F(CaddAreaTest, FilesStartInTheLastFolderElseInTheUsersDocuments)
{
    // HOME and XDG_CONFIG_HOME point at a temporary home, so the documents folder is looked up
    // there.
    test::TTempFolder home;
    test::TScopedEnv homeEnv("HOME", home.Path().toLocal8Bit());
    test::TScopedEnv configEnv("XDG_CONFIG_HOME", home.FilePath(QStringLiteral("config")).toLocal8Bit());
    const QString documents = home.FilePath(QStringLiteral("Documents/"));
    const QString jobs = home.FilePath(QStringLiteral("rilievi/"));
    ASSERT_TRUE(QDir().mkpath(jobs));
    struct TCase
    {
        const char* name;
        QString lastFolder;  // empty: as a new settings area has it
        bool documentsExist;
        QString expected;
    };
    // A last folder equal to the program folder, or one that no longer exists, falls back to
    // Documents, and with no Documents folder the home folder itself is used; only an existing
    // folder the user chose is kept.
    const TCase cases[] = {
        {"new settings area", {}, true, documents},
        {"the program folder of an earlier run", mProgram.Path(), true, documents},
        {"a folder the user chose", jobs, true, jobs},
        {"a folder that is gone", home.FilePath(QStringLiteral("sparita")), true, documents},
        {"no documents folder", {}, false, home.Path()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.documentsExist)
            ASSERT_TRUE(QDir().mkpath(documents));
        else
            ASSERT_TRUE(QDir(documents).removeRecursively());
        // Each case builds a new area, so one case's last folder does not carry into the next.
        TCaddArea area = NewArea();
        if (!c.lastFolder.isEmpty())
            area.SetLastFolderPath(c.lastFolder);
        EXPECT_EQ(area.StartFolderPath().toStdString(), c.expected.toStdString());
    }
}

TEST_F(CaddAreaTest, SerialDevicesDefaultToTtySAndComeFromTheIniFile)
{
    struct TCase
    {
        int comPort;
        QString device;
    };
    // Without an ini file, COMn maps to /dev/ttyS with the number n - 1, e.g. COM8 to /dev/ttyS7.
    const TCase defaults[] = {{1, "/dev/ttyS0"}, {2, "/dev/ttyS1"}, {8, "/dev/ttyS7"}};
    const TCase configured[] = {{1, "/dev/ttyUSB0"}, {2, "/dev/ttyS1"}, {3, "/dev/pts/7"}};

    TCaddArea area = NewArea();
    EXPECT_EQ(area.LoadCfg(), TCfgLoadResult::NoFile);
    for (const TCase& c : defaults)
        EXPECT_EQ(area.SerialDevicePath(c.comPort), c.device) << "COM" << c.comPort;

    // The PORTS section overrides COM1 and adds COM3; COM2, which is not listed, keeps its
    // default.
    mData.Write(QStringLiteral("serialports.ini"), "[PORTS]\nCOM1=/dev/ttyUSB0\nCOM3=/dev/pts/7\n");
    TCaddArea configuredArea = NewArea();
    configuredArea.LoadCfg();
    for (const TCase& c : configured)
        EXPECT_EQ(configuredArea.SerialDevicePath(c.comPort), c.device) << "COM" << c.comPort;

    // The changed device and the handheld folder must survive a save and reload, alongside the
    // COM1 entry read from the ini file.
    configuredArea.SetSerialDevicePath(2, QStringLiteral("/dev/ttyACM0"));
    EXPECT_TRUE(configuredArea.HandheldFolder.isEmpty());
    configuredArea.HandheldFolder = QStringLiteral("/media/palmare");
    ASSERT_TRUE(configuredArea.SaveCfg());
    TCaddArea reloaded = NewArea();
    EXPECT_EQ(reloaded.LoadCfg(), TCfgLoadResult::Loaded);
    EXPECT_EQ(reloaded.SerialDevicePath(1), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(reloaded.SerialDevicePath(2), QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(reloaded.HandheldFolder, QStringLiteral("/media/palmare"));
    EXPECT_TRUE(mNotices.Notices().empty());
}

}  // namespace
}  // namespace pelmora
