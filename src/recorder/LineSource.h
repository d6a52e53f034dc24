#pragma once

#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QIODevice;

namespace pelmora {

// The lines of a recorder file, read in large blocks. CR LF, LF and CR each end a line (so a file
// with CR-only line ends gives an empty line between two CRs). Counts the bytes consumed for progress.
// A file that begins with a byte-order mark is UTF-8 whatever is asked: its lines are decoded as below
// and the mark is dropped.
class TLineSource
{
public:
    // The size of the blocks a file is read in: small enough to stay in the cache while its lines
    // are cut.
    static constexpr qint64 kBlockSize = 1 << 18;

    // Reads a file; throws TRecorderFileError when it cannot be opened.
    explicit TLineSource(const QString& fileName);
    // Reads lines held in memory (tests, and data received by other means).
    static TLineSource FromBytes(const QByteArray& bytes);

    TLineSource(TLineSource&&) noexcept;
    TLineSource& operator=(TLineSource&&) noexcept;
    ~TLineSource();

    // For a text file a user may have made on a computer: the lines are given in the code page of the
    // message file, the byte-order mark in front of the first dropped (TTextDecoder), as though the
    // encoding of the whole file were known at once. The first call finds the encoding at the first
    // line that needs it, a byte-order mark or a byte beyond ASCII: the file is looked at from that line
    // on (the lines before it are ASCII) until its encoding shows, so a file of ASCII is never looked at
    // twice. The second takes the encoding known. Called before the first line is read; ReadLine throws
    // TRecorderFileError when the file cannot be looked at.
    void DecodeText();
    void DecodeText(TTextEncoding encoding);
    // The decoder of the lines once their encoding is known: the characters it replaced. Null before
    // (and for a file of ASCII, which needs none).
    const TTextDecoder* Decoder() const { return mDecoder ? &*mDecoder : nullptr; }

    // The next line without its line end; false at the end of the file.
    bool ReadLine(std::string& line);
    // The same without a copy: the view holds until the next read.
    bool ReadLine(std::string_view& line);

    std::int64_t Size() const { return mSize; }
    std::int64_t Consumed() const { return mConsumed; }
    // The number of the line last read, from 1.
    std::int64_t LineNumber() const { return mLineNumber; }
    // Whether a line read so far holds anything but blanks.
    bool HadText() const { return mHadText; }

private:
    TLineSource() = default;
    void Fill();

    std::string_view Decoded(std::string_view line, std::int64_t lineStart);
    TTextEncoding ScanEncoding(std::int64_t from) const;

    std::unique_ptr<QIODevice> mDevice;
    QString mFileName;
    bool mDecodes = false;
    std::optional<TTextDecoder> mDecoder;
    QByteArray mBuffer;
    qsizetype mPosition = 0;
    bool mEndOfDevice = false;
    bool mPendingCr = false;  // the last block ended with a CR whose LF may follow in the next one
    std::int64_t mSize = 0;
    std::int64_t mConsumed = 0;
    std::int64_t mLineNumber = 0;
    bool mHadText = false;
};

}  // namespace pelmora
