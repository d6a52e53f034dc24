#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QIODevice;

namespace pelmora {

// The lines of a recorder file, read in large blocks. CR LF, LF and CR each end a line (so a file
// with CR-only line ends gives an empty line between two CRs). Counts the bytes consumed for progress.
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

    std::unique_ptr<QIODevice> mDevice;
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
