/*
 * Stores laid-out report items as tagged little-endian records in an auto-removing temporary file,
 * page by page, keeping only each page's start and end offsets in memory. BeginRun resets the
 * counts; each StartPage rewrites the header at offset 0 and opens a page at the current write
 * position; Append encodes a record there and moves that page's end just past the new tag byte.
 * ReadPage seeks back to a page's start and decodes records until the page end or an unknown tag.
 * The first failed seek, write or flush stores an error string, and every later write is then
 * dropped.
 */
#include "report/SpoolFile.h"

#include "model/ByteImage.h"
#include "platform/AtomicSave.h"

#include <QDir>
#include <QTemporaryFile>

#include <algorithm>

namespace pelmora::report {
namespace {

// The decoder's offsets assume that a short text occupies one length byte plus its full capacity:
// Y, X and colour take 12 bytes, the font name 41 (offsets 12 to 52), size 4, style 1, split 4,
// width 4, and the length byte sits at offset 66.
inline constexpr int kTextBodyFixedSize = 67;  // up to and including the text's length byte
// Six 32-bit values: Y1, X1, Y2, X2, a zero and the pen width.
inline constexpr int kLineBodySize = 24;
// Y, X and height take 12 bytes, then a 255-character short text (length byte plus 255) for the
// name: 12 + 256 = 268. This is also the largest body, so ReadPage sizes its buffer with it.
inline constexpr int kBitmapBodySize = 268;
inline constexpr int kFontNameCapacity = 40;

std::string ToBytes(const std::vector<std::uint8_t>& image)
{
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

void EncodeText(TByteImageWriter& out, const TSpoolText& text)
{
    out.Byte(kSpoolTextTag);
    out.Int32(text.Y);
    out.Int32(text.X);
    out.Put<std::uint32_t>(text.Colour);
    out.ShortText(kFontNameCapacity, text.FontName);
    out.Int32(text.FontSize);
    out.Byte(text.Style);
    out.Int32(text.SplitPosition);
    out.Int32(text.Width);
    // Texts longer than 255 characters are cut here, because the count must fit the single length
    // byte that ReadPage uses to size the character read.
    const std::size_t length = std::min<std::size_t>(text.Text.size(), 255);
    out.Byte(static_cast<std::uint8_t>(length));  // only the used characters are stored
    out.Bytes(std::string_view(text.Text).substr(0, length));
}

void EncodeLine(TByteImageWriter& out, const TSpoolLine& line)
{
    out.Byte(kSpoolLineTag);
    out.Int32(line.Y1);
    out.Int32(line.X1);
    out.Int32(line.Y2);
    out.Int32(line.X2);
    // A fixed zero fills the fifth slot; DecodeLine skips it and reads the pen width at offset 20.
    out.Int32(0);
    out.Int32(line.PenWidth);
}

void EncodeBitmap(TByteImageWriter& out, const TSpoolBitmap& bitmap)
{
    out.Byte(kSpoolBitmapTag);
    out.Int32(bitmap.Y);
    out.Int32(bitmap.X);
    out.Int32(bitmap.Height);
    out.ShortText(255, bitmap.Name);
}

std::string ShortTextAt(const std::uint8_t* field, int capacity)
{
    // Clamping the stored length to the capacity keeps a bad length byte from reading past the
    // field into the next one.
    const int length = std::min<int>(field[0], capacity);
    return std::string(reinterpret_cast<const char*>(field + 1), static_cast<std::size_t>(length));
}

TSpoolText DecodeText(const std::uint8_t* p, const std::string& characters)
{
    TSpoolText text;
    text.Y = ReadLittleEndian<std::int32_t>(p);
    text.X = ReadLittleEndian<std::int32_t>(p + 4);
    text.Colour = ReadLittleEndian<std::uint32_t>(p + 8);
    text.FontName = ShortTextAt(p + 12, kFontNameCapacity);
    text.FontSize = ReadLittleEndian<std::int32_t>(p + 53);
    text.Style = p[57];
    text.SplitPosition = ReadLittleEndian<std::int32_t>(p + 58);
    text.Width = ReadLittleEndian<std::int32_t>(p + 62);
    text.Text = characters;
    return text;
}

TSpoolLine DecodeLine(const std::uint8_t* p)
{
    TSpoolLine line;
    line.Y1 = ReadLittleEndian<std::int32_t>(p);
    line.X1 = ReadLittleEndian<std::int32_t>(p + 4);
    line.Y2 = ReadLittleEndian<std::int32_t>(p + 8);
    line.X2 = ReadLittleEndian<std::int32_t>(p + 12);
    line.PenWidth = ReadLittleEndian<std::int32_t>(p + 20);
    return line;
}

TSpoolBitmap DecodeBitmap(const std::uint8_t* p)
{
    TSpoolBitmap bitmap;
    bitmap.Y = ReadLittleEndian<std::int32_t>(p);
    bitmap.X = ReadLittleEndian<std::int32_t>(p + 4);
    bitmap.Height = ReadLittleEndian<std::int32_t>(p + 8);
    bitmap.Name = ShortTextAt(p + 12, 255);
    return bitmap;
}

// Reads exactly `count` bytes; false on a short read.
bool ReadExactly(QTemporaryFile& file, std::uint8_t* data, qint64 count)
{
    return file.read(reinterpret_cast<char*>(data), count) == count;
}

}  // namespace

std::string EncodeSpoolRecord(const TSpoolRecord& record)
{
    std::vector<std::uint8_t> image;
    TByteImageWriter out(image);
    // The variant has three alternatives, so whatever is neither text nor line falls to the bitmap
    // branch.
    if (const auto* text = std::get_if<TSpoolText>(&record))
        EncodeText(out, *text);
    else if (const auto* line = std::get_if<TSpoolLine>(&record))
        EncodeLine(out, *line);
    else
        EncodeBitmap(out, std::get<TSpoolBitmap>(record));
    return ToBytes(image);
}

TSpoolFile::TSpoolFile() = default;
TSpoolFile::~TSpoolFile() = default;

bool TSpoolFile::Open()
{
    // Closing first discards any previous file, so a reopen always starts from an empty file.
    Close();
    // QTemporaryFile replaces the trailing XXXXXX with unique characters.
    mFile = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("PMKXXXXXX")));
    mFile->setAutoRemove(true);
    if (!mFile->open()) {
        // Resetting the pointer on failure keeps IsOpen false.
        mFile.reset();
        return false;
    }
    mPageCount = 0;
    mWritePosition = 0;
    mError.clear();
    return true;
}

void TSpoolFile::Close()
{
    mFile.reset();  // the temporary file removes itself
    mPageCount = 0;
    mError.clear();
}

bool TSpoolFile::IsOpen() const
{
    return mFile != nullptr;
}

QString TSpoolFile::FileName() const
{
    return mFile ? mFile->fileName() : QString();
}

void TSpoolFile::BeginRun(const TSpoolMargins& margins)
{
    mMargins = margins;
    mPageCount = 0;
    mWritePosition = 0;
    mError.clear();
}

void TSpoolFile::WriteHeader()
{
    std::vector<std::uint8_t> image;
    TByteImageWriter out(image);
    // The header is 4 + 260 + 16 + 8 = 288 bytes, matching kSpoolHeaderSize. The count written is
    // the number of pages started before the current call.
    out.Int32(mPageCount);
    out.Zeros(260);
    out.Int32(mMargins.Top);
    out.Int32(mMargins.Left);
    out.Int32(mMargins.Bottom);
    out.Int32(mMargins.Right);
    out.Zeros(8);
    WriteAt(0, ToBytes(image));
    // Flushing at every header rewrite makes a full disk show up at each page start rather than
    // only when reading.
    Flush();
}

void TSpoolFile::StartPage()
{
    if (!mFile)
        return;
    WriteHeader();
    // The first page of a run starts right after the header; later pages continue where the last
    // record ended.
    mWritePosition = std::max<std::int64_t>(mWritePosition, kSpoolHeaderSize);
    ++mPageCount;
    if (static_cast<int>(mPageStart.size()) < mPageCount) {
        // The tables grow 100 slots beyond the need, so most pages do not resize them. BeginRun
        // leaves them as they are, and a new run overwrites the old entries.
        mPageStart.resize(static_cast<std::size_t>(mPageCount) + 100);
        mPageEnd.resize(mPageStart.size());
    }
    mPageStart[static_cast<std::size_t>(mPageCount - 1)] = mWritePosition;
    mPageEnd[static_cast<std::size_t>(mPageCount - 1)] = mWritePosition;
}

void TSpoolFile::Append(const TSpoolRecord& record)
{
    if (!mFile || mPageCount == 0)
        return;
    const std::string bytes = EncodeSpoolRecord(record);
    const std::int64_t tagPosition = mWritePosition;
    WriteAt(tagPosition, bytes);
    // The end points just after the tag byte, not after the whole record, so ReadPage's test
    // position < end still admits a record that starts at end - 1.
    mPageEnd[static_cast<std::size_t>(mPageCount - 1)] = tagPosition + 1;
    mWritePosition = tagPosition + static_cast<std::int64_t>(bytes.size());
}

void TSpoolFile::WriteAt(std::int64_t position, const std::string& bytes)
{
    // After the first failure nothing more is written, so mError keeps the reason of that first
    // failure.
    if (!mFile || Failed())
        return;
    if (!mFile->seek(position) || !WriteWholly(*mFile, bytes.data(), static_cast<qint64>(bytes.size())))
        Fail();
}

// Buffered writes fail only when the buffer reaches the disk: every page end checks.
void TSpoolFile::Flush() const
{
    if (mFile && !Failed() && !mFile->flush())
        Fail();
}

void TSpoolFile::Fail() const
{
    // A write that the disk cut short leaves no reason; writing the rest meets the full disk itself.
    mFile->flush();
    mError = mFile->errorString();
    if (mError.isEmpty())
        mError = QStringLiteral("errore di scrittura");
}

std::vector<TSpoolRecord> TSpoolFile::ReadPage(int page) const
{
    std::vector<TSpoolRecord> records;
    if (!mFile || page < 1 || page > mPageCount)
        return records;
    const std::int64_t end = mPageEnd[static_cast<std::size_t>(page - 1)];
    std::int64_t position = mPageStart[static_cast<std::size_t>(page - 1)];
    // Flushing before reading makes records still held in the write buffer visible to reads
    // through the same file.
    Flush();
    std::uint8_t body[kBitmapBodySize];
    while (position < end && mFile->seek(position)) {  // an empty page has no record to read
        std::uint8_t tag = 0;
        if (!ReadExactly(*mFile, &tag, 1))
            break;
        if (tag == kSpoolTextTag) {
            if (!ReadExactly(*mFile, body, kTextBodyFixedSize))
                break;
            // The length byte is the last byte of the fixed body, at index 66. For example, a
            // 5-character text advances the position by 1 + 67 + 5 = 73.
            std::string characters(body[kTextBodyFixedSize - 1], '\0');
            if (!ReadExactly(*mFile, reinterpret_cast<std::uint8_t*>(characters.data()),
                             static_cast<qint64>(characters.size())))
                break;
            records.emplace_back(DecodeText(body, characters));
            position += 1 + kTextBodyFixedSize + static_cast<std::int64_t>(characters.size());
        } else if (tag == kSpoolLineTag) {
            if (!ReadExactly(*mFile, body, kLineBodySize))
                break;
            records.emplace_back(DecodeLine(body));
            position += 1 + kLineBodySize;
        } else if (tag == kSpoolBitmapTag || tag == kSpoolBitmapTagAlias) {
            if (!ReadExactly(*mFile, body, kBitmapBodySize))
                break;
            records.emplace_back(DecodeBitmap(body));
            position += 1 + kBitmapBodySize;
        } else {
            break;  // not a record of ours: the page ends here
        }
    }
    return records;
}

}  // namespace pelmora::report
