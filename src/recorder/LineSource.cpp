#include "recorder/LineSource.h"

#include "recorder/LineFormat.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <string>

namespace pelmora {
namespace {

// No recorder writes lines of this length; a longer one is a file without line ends (binary data),
// which would otherwise be read whole into memory.
constexpr qsizetype kLongestLine = 4 << 20;

// The first CR or LF in [begin, end), else end. Two memchr passes over a short window beat a loop over
// both characters; the window keeps a file with only one kind of line end from being searched to its
// end for the other kind at every line.
const char* FindLineEnd(const char* begin, const char* end)
{
    constexpr std::ptrdiff_t kWindow = 256;
    for (const char* window = begin; window < end;) {
        const char* windowEnd = end - window > kWindow ? window + kWindow : end;
        const auto size = static_cast<std::size_t>(windowEnd - window);
        const auto* lf = static_cast<const char*>(std::memchr(window, '\n', size));
        const char* limit = lf ? lf : windowEnd;
        const auto* cr = static_cast<const char*>(std::memchr(window, '\r', static_cast<std::size_t>(limit - window)));
        if (cr)
            return cr;
        if (lf)
            return lf;
        window = windowEnd;
    }
    return end;
}

}  // namespace

TLineSource::TLineSource(const QString& fileName)
{
    auto file = std::make_unique<QFile>(fileName);
    // Unbuffered: the blocks go straight into our buffer, without a copy through the device's own.
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw TRecorderFileError(QStringLiteral("Impossibile aprire il file \"%1\": %2")
                                     .arg(fileName, file->errorString())
                                     .toStdString());
    mSize = file->size();
    mDevice = std::move(file);
    mFileName = fileName;
}

TLineSource TLineSource::FromBytes(const QByteArray& bytes)
{
    TLineSource source;
    source.mBuffer = bytes;
    source.mSize = bytes.size();
    source.mEndOfDevice = true;
    return source;
}

void TLineSource::DecodeText()
{
    mDecodes = true;
}

void TLineSource::DecodeText(TTextEncoding encoding)
{
    mDecodes = true;
    mDecoder.emplace(encoding);
}

// The line read, in the code page. `lineStart`: its offset in the file.
std::string_view TLineSource::Decoded(std::string_view line, std::int64_t lineStart)
{
    const bool first = mLineNumber == 1;
    if (!mDecoder) {
        if (first && WithoutByteOrderMark(line).size() < line.size())
            mDecoder.emplace(TTextEncoding::Utf8);
        else if (IsAsciiText(line))
            return line;
        else
            mDecoder.emplace(ScanEncoding(lineStart));
    }
    return mDecoder->ToCodePage(first ? WithoutByteOrderMark(line) : line, mLineNumber);
}

// The encoding of the file from `from` on, every byte before it being ASCII. The file is read once
// more on its own, in blocks, until its encoding shows: a byte that is no UTF-8 tells at once, a file
// of UTF-8 is read to its end.
TTextEncoding TLineSource::ScanEncoding(std::int64_t from) const
{
    TTextEncodingScan scan(TTextEncodingScan::TFrom::Middle);
    if (!mDevice) {
        const std::string_view bytes(mBuffer.constData(), static_cast<std::size_t>(mBuffer.size()));
        scan.Feed(bytes.substr(static_cast<std::size_t>(std::min<std::int64_t>(from, mBuffer.size()))));
        return scan.Encoding();
    }
    QFile file(mFileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !file.seek(from))
        throw TRecorderFileError(QStringLiteral("Impossibile aprire il file \"%1\": %2")
                                     .arg(mFileName, file.errorString())
                                     .toStdString());
    QByteArray block(static_cast<qsizetype>(std::clamp<qint64>(mSize - from, 1, kBlockSize)), Qt::Uninitialized);
    while (!scan.Decided()) {
        const qint64 read = file.read(block.data(), block.size());
        if (read < 0)
            throw TRecorderFileError(QStringLiteral("Impossibile leggere il file \"%1\": %2")
                                         .arg(mFileName, file.errorString())
                                         .toStdString());
        if (read == 0)
            break;
        scan.Feed(std::string_view(block.constData(), static_cast<std::size_t>(read)));
    }
    return scan.Encoding();
}

TLineSource::TLineSource(TLineSource&&) noexcept = default;
TLineSource& TLineSource::operator=(TLineSource&&) noexcept = default;
TLineSource::~TLineSource() = default;

// Keeps the unread rest of the buffer and appends the next block of the device, or marks its end.
// The buffer may move: pointers into it do not survive a fill.
void TLineSource::Fill()
{
    // The unread rest moves to the front of the same storage: a buffer of fresh memory at every block
    // would cost the pages of the whole file once more.
    const qsizetype kept = mBuffer.size() - mPosition;
    if (mPosition > 0 && kept > 0)
        std::memmove(mBuffer.data(), mBuffer.constData() + mPosition, static_cast<std::size_t>(kept));
    mPosition = 0;
    // No more than the file has left and a byte to see its end, so a small file costs no large buffer;
    // whole blocks when the size is not known or the file grew.
    const qint64 left = mSize - mDevice->pos();
    const qint64 block = mSize > 0 && left >= 0 && left < kBlockSize ? left + 1 : kBlockSize;
    if (mBuffer.capacity() < kept + block)
        mBuffer.reserve(kept + 2 * block);
    mBuffer.resize(kept + block);
    const qint64 read = mDevice->read(mBuffer.data() + kept, block);
    mBuffer.resize(kept + std::max<qint64>(read, 0));
    if (read < 0)
        throw TRecorderFileError(QStringLiteral("Impossibile leggere il file: %1")
                                     .arg(mDevice->errorString())
                                     .toStdString());
    if (read == 0)
        mEndOfDevice = true;
}

bool TLineSource::ReadLine(std::string& line)
{
    std::string_view view;
    if (!ReadLine(view))
        return false;
    line.assign(view);
    return true;
}

bool TLineSource::ReadLine(std::string_view& line)
{
    qsizetype scanned = 0;  // characters of this line already known to hold no line end
    for (;;) {
        if (mPendingCr && mPosition < mBuffer.size()) {
            // The LF of a CR LF pair split between two blocks.
            if (mBuffer[mPosition] == '\n') {
                ++mPosition;
                ++mConsumed;
            }
            mPendingCr = false;
        }
        const char* begin = mBuffer.constData() + mPosition;
        const char* end = mBuffer.constData() + mBuffer.size();
        const char* stop = FindLineEnd(begin + scanned, end);
        if (stop == end) {
            scanned = stop - begin;  // a long line is not scanned again from its start
            if (scanned > kLongestLine)
                throw TRecorderFileError("La riga " + std::to_string(mLineNumber + 1) +
                                         " è più lunga di " + std::to_string(kLongestLine) +
                                         " caratteri: il file non è un file di testo del registratore");
            if (!mEndOfDevice && mDevice) {
                Fill();
                continue;  // the line goes on in the next block, if there is one
            }
            if (begin == end)
                return false;
        }

        line = {begin, static_cast<std::size_t>(stop - begin)};
        qsizetype next = mPosition + (stop - begin);
        if (stop < end) {
            ++next;
            if (*stop == '\r') {
                if (stop + 1 < end) {
                    if (stop[1] == '\n')
                        ++next;
                } else {
                    mPendingCr = true;
                }
            }
        }
        const std::int64_t lineStart = mConsumed;
        mConsumed += next - mPosition;
        mPosition = next;
        ++mLineNumber;
        // A byte-order mark says the file is UTF-8, whatever its format: no reader takes it for text.
        if (mLineNumber == 1 && WithoutByteOrderMark(line).size() < line.size())
            mDecodes = true;
        if (mDecodes)
            line = Decoded(line, lineStart);
        if (!mHadText)
            mHadText = std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
        return true;
    }
}

}  // namespace pelmora
