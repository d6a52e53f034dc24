#include "exchange/TextEncoding.h"

#include "platform/CodePage.h"
#include "recorder/LineFormat.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace pelmora {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr qint64 kBlockSize = 1 << 18;

// Checks UTF-8 a block at a time; a sequence may run across two blocks.
class TUtf8Check
{
public:
    void Feed(std::string_view bytes)
    {
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (mPending > 0) {
                if ((byte & 0xC0) != 0x80 || byte < mLow || byte > mHigh) {
                    mValid = false;
                    return;
                }
                mLow = 0x80;
                mHigh = 0xBF;
                --mPending;
                continue;
            }
            if (byte < 0x80)
                continue;
            mBeyondAscii = true;
            if (!Start(byte)) {
                mValid = false;
                return;
            }
        }
    }

    bool Valid() const { return mValid && mPending == 0; }
    bool BeyondAscii() const { return mBeyondAscii; }

private:
    // The lead byte of a sequence: how many bytes follow and the range of the first of them, which
    // keeps out overlong forms, surrogates and code points beyond U+10FFFF.
    bool Start(unsigned char byte)
    {
        mLow = 0x80;
        mHigh = 0xBF;
        if (byte >= 0xC2 && byte <= 0xDF) {
            mPending = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            mPending = 2;
            if (byte == 0xE0)
                mLow = 0xA0;
            else if (byte == 0xED)
                mHigh = 0x9F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            mPending = 3;
            if (byte == 0xF0)
                mLow = 0x90;
            else if (byte == 0xF4)
                mHigh = 0x8F;
        } else {
            return false;
        }
        return true;
    }

    bool mValid = true;
    bool mBeyondAscii = false;
    int mPending = 0;
    unsigned char mLow = 0x80;
    unsigned char mHigh = 0xBF;
};

}  // namespace

TTextEncoding DetectTextEncoding(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TRecorderFileError(QStringLiteral("Impossibile aprire il file \"%1\": %2")
                                     .arg(fileName, file.errorString())
                                     .toStdString());
    // A small file is read in a block of its size: a block is allocated whole before it is filled.
    const qint64 blockSize = std::clamp<qint64>(file.size(), 1, kBlockSize);
    TUtf8Check check;
    bool first = true;
    while (!file.atEnd() && check.Valid()) {
        const QByteArray block = file.read(blockSize);
        if (block.isEmpty())
            break;
        const std::string_view bytes(block.constData(), static_cast<std::size_t>(block.size()));
        if (std::exchange(first, false) && bytes.starts_with(kByteOrderMark))
            return TTextEncoding::Utf8;
        check.Feed(bytes);
    }
    if (file.error() != QFileDevice::NoError)
        throw TRecorderFileError(
            QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(fileName, file.errorString()).toStdString());
    return check.Valid() && check.BeyondAscii() ? TTextEncoding::Utf8 : TTextEncoding::CodePage;
}

std::string_view WithoutByteOrderMark(std::string_view line)
{
    if (line.starts_with(kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size());
    return line;
}

std::string_view TTextDecoder::ToCodePage(std::string_view text, std::int64_t line)
{
    if (mEncoding == TTextEncoding::CodePage || std::all_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
        }))
        return text;
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    mConverted = EncodeText(decoded, ActiveCodePage());
    // Every character the code page lacks became "?": the question marks beyond those of the line.
    const auto marks = static_cast<int>(std::count(mConverted.begin(), mConverted.end(), '?'));
    const auto given = static_cast<int>(decoded.count(QLatin1Char('?')));
    if (marks > given) {
        if (mReplaced == 0)
            mFirstReplacedLine = line;
        mReplaced += marks - given;
    }
    return mConverted;
}

}  // namespace pelmora
