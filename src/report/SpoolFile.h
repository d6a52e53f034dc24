#pragma once

// The spool file: every item the report lays out, as device-unit records, page by page, in a private
// temporary file ("PMK..." in the temporary folder). Pages are drawn from it on the printer, on a PDF
// and in the preview at any zoom. Only the two page tables live in memory.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class QTemporaryFile;

namespace pelmora::report {

inline constexpr int kSpoolHeaderSize = 288;
inline constexpr std::uint8_t kSpoolTextTag = 0;
inline constexpr std::uint8_t kSpoolLineTag = 1;
inline constexpr std::uint8_t kSpoolBitmapTag = 2;
inline constexpr std::uint8_t kSpoolBitmapTagAlias = 3;  // read like tag 2, never written

struct TSpoolText
{
    std::int32_t Y = 0;       // top of the text
    std::int32_t X = 0;       // left of the text
    std::uint32_t Colour = 0; // Windows RGB value
    std::string FontName;     // at most 40 characters
    std::int32_t FontSize = 10;
    std::uint8_t Style = 0;
    std::int32_t SplitPosition = 0;  // 1-based position of the blank between the two parts; 0 = none
    std::int32_t Width = 0;          // width of the text's box
    std::string Text;                // 8-bit, at most 255 characters
};

struct TSpoolLine
{
    std::int32_t Y1 = 0, X1 = 0, Y2 = 0, X2 = 0;
    std::int32_t PenWidth = 1;
};

struct TSpoolBitmap
{
    std::int32_t Y = 0, X = 0, Height = 0;
    std::string Name;
};

using TSpoolRecord = std::variant<TSpoolText, TSpoolLine, TSpoolBitmap>;

// Margins in dots as the header keeps them.
struct TSpoolMargins
{
    std::int32_t Top = 0, Left = 0, Bottom = 0, Right = 0;
};

class TSpoolFile
{
public:
    TSpoolFile();
    ~TSpoolFile();
    TSpoolFile(const TSpoolFile&) = delete;
    TSpoolFile& operator=(const TSpoolFile&) = delete;

    // Creates the empty temporary file; false when it cannot be made.
    bool Open();
    // Closes and deletes the file.
    void Close();
    bool IsOpen() const;
    QString FileName() const;

    // A new run writes the file again from its start: no pages, these margins in the header.
    void BeginRun(const TSpoolMargins& margins);
    // Writes the header (page count = pages started so far) and opens the next page.
    void StartPage();
    // Appends a record to the current page; nothing happens before the first StartPage.
    void Append(const TSpoolRecord& record);
    // Rewrites the header at the file's start.
    void WriteHeader();

    // A write failed (a full temporary folder): the pages are incomplete. Later writes are dropped.
    bool Failed() const { return !mError.isEmpty(); }
    // The system's reason of the first failed write.
    QString ErrorString() const { return mError; }

    int PageCount() const { return mPageCount; }
    // The records of page n (1-based), read from the file; empty for a page that does not exist.
    std::vector<TSpoolRecord> ReadPage(int page) const;

private:
    void WriteAt(std::int64_t position, const std::string& bytes);
    void Flush() const;  // reading flushes too, so a failure may show up there
    void Fail() const;

    std::unique_ptr<QTemporaryFile> mFile;
    TSpoolMargins mMargins;
    int mPageCount = 0;
    std::int64_t mWritePosition = 0;
    std::vector<std::int64_t> mPageStart;  // index page - 1: the first record's tag byte
    std::vector<std::int64_t> mPageEnd;    // just after the last record's tag byte; = start while empty
    mutable QString mError;
};

// The body images of the records as the file holds them (tag byte first), for the file and its tests.
std::string EncodeSpoolRecord(const TSpoolRecord& record);

}  // namespace pelmora::report
