#include "companion/FormatReader.h"

#include "companion/FileError.h"
#include "companion/TextLines.h"

#include <cstring>
#include <string>

namespace movrel {
namespace {

constexpr qint64 kReadPiece = qint64{1} << 20;
// NUL bytes pad the end of some received files to a whole block; a longer run is no padding.
constexpr qsizetype kMaxNulPadding = 64 * 1024;

// Watches the pieces of a file for NUL bytes: a NUL followed by any other byte, or a run of NULs
// longer than any padding, makes the file binary. No text file holds one.
class TNulWatch
{
public:
    // False once the pieces so far are binary.
    bool Feed(const QByteArray& piece)
    {
        const char* data = piece.constData();
        const auto size = static_cast<std::size_t>(piece.size());
        std::size_t at = 0;
        if (mTrailingNuls == 0) {
            const void* nul = std::memchr(data, '\0', size);
            if (!nul)
                return true;
            at = static_cast<std::size_t>(static_cast<const char*>(nul) - data);
        }
        const std::size_t runStart = at;
        while (at < size && data[at] == '\0')
            ++at;
        mTrailingNuls += static_cast<qsizetype>(at - runStart);
        return at == size && mTrailingNuls <= kMaxNulPadding;
    }

private:
    qsizetype mTrailingNuls = 0;  // the NULs that end the pieces so far
};

// The text without the NUL bytes that pad its end.
std::string_view WithoutPadding(std::string_view text)
{
    const std::size_t end = text.find_last_not_of('\0');
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

}  // namespace

CFormatReader::CFormatReader(const QString& inputPath, CSurveyData& data)
    : mInputPath(inputPath), mData(data)
{
}

int CFormatReader::Read()
{
    const int result = ReadRecords();
    CloseInput();
    Tell(CountedSentence(mLinesWithUnreadValues.Count(), "A value that is no number was left out on line %1.",
                         "Values that are no numbers were left out on %1 lines; the first is line %2.",
                         QString::fromLatin1(mLinesWithUnreadValues.First())));
    return mStopResult != kReadOk ? mStopResult : result;
}

// The file is read at once: the readers then work on memory and a read error cannot strike in
// the middle of a record. It is read in pieces, at most one piece beyond the limit, so that a device
// or pipe without a size cannot fill the memory, and binary data or first lines of another format end
// the reading at its first pieces. NUL bytes that only pad the end of the file are dropped.
int CFormatReader::OpenInput()
{
    QFile file(mInputPath);
    if (!file.open(QIODevice::ReadOnly))
        return FileFailure(file);
    if (file.size() > kMaxInputSize) {
        Stop(kReadTooLarge);
        return kReadOpenFailed;
    }
    mInputSize = file.size();
    mContents.clear();
    mHeadJudged = false;
    mContents.reserve(static_cast<qsizetype>(mInputSize));
    TNulWatch nuls;
    for (;;) {
        // No more than the file has left and a byte to see its end, so a small file costs no large
        // buffer; whole pieces when the size is not known or the file grew.
        const qint64 left = mInputSize - file.pos();
        const QByteArray piece = file.read(mInputSize > 0 && left >= 0 && left < kReadPiece ? left + 1 : kReadPiece);
        int refused = kReadOk;
        if (file.error() != QFileDevice::NoError)
            refused = FileFailure(file);
        else if (!nuls.Feed(piece))
            refused = WrongFormatResult();
        else if (mContents.size() + piece.size() > kMaxInputSize)
            refused = kReadTooLarge;
        else
            refused = TakePiece(piece);
        if (refused != kReadOk) {
            Stop(refused);
            mContents.clear();
            return kReadOpenFailed;
        }
        if (piece.isEmpty())
            break;
        if (!ReportProgress(mContents.size() / 2)) {
            mContents.clear();
            return kReadOpenFailed;
        }
    }
    mContents.truncate(static_cast<qsizetype>(Head(true).size()));  // without the padding NULs
    mPosition = 0;
    mLineNumber = 0;
    mDecoder.reset();
    mReported = 0;
    mOpen = true;
    return kReadOk;
}

int CFormatReader::TakePiece(const QByteArray& piece)
{
    mContents.append(piece);
    const bool wholeFile = piece.isEmpty() || (mInputSize > 0 && mContents.size() >= mInputSize);
    if (mHeadJudged || (!wholeFile && mContents.size() < kHeadSize))
        return kReadOk;
    mHeadJudged = true;
    // The first line is judged as the reader will see it: without a byte-order mark in front.
    return HeadHasFormat(pelmora::WithoutByteOrderMark(Head(wholeFile)), wholeFile) ? kReadOk : WrongFormatResult();
}

std::string_view CFormatReader::Head(bool wholeFile) const
{
    const std::string_view contents(mContents.constData(), static_cast<std::size_t>(mContents.size()));
    if (wholeFile)
        return WithoutPadding(contents);
    std::size_t end = contents.size();
    while (end > 0 && contents[end - 1] != '\n' && contents[end - 1] != '\r')
        --end;
    return contents.substr(0, end);
}

void CFormatReader::DecodeText()
{
    mDecoder.emplace(pelmora::DetectTextEncoding(std::string_view(mContents.constData(),
                                                                  static_cast<std::size_t>(mContents.size()))));
}

int CFormatReader::CloseInput()
{
    mOpen = false;
    mContents.clear();
    return kReadOk;
}

int CFormatReader::ReadLine(std::string_view& line)
{
    if (!mOpen)
        return kLineError;
    const qsizetype size = mContents.size();
    if (mPosition >= size || mStopResult != kReadOk)
        return kLineEnd;
    std::string_view rest(mContents.constData() + mPosition, static_cast<std::size_t>(size - mPosition));
    TakeLine(rest, line);
    mPosition = size - static_cast<qsizetype>(rest.size());
    ++mLineNumber;
    if (mLineNumber == 1)
        line = pelmora::WithoutByteOrderMark(line);  // never part of a name or a tag
    if (mDecoder)
        line = mDecoder->ToCodePage(line, mLineNumber);
    if (mPosition - mReported >= kProgressStride) {
        mReported = mPosition;
        ReportProgress((mInputSize + mPosition) / 2);
    }
    return kLineRead;
}

// Loading the file is the first half of the work, reading its lines the second.
bool CFormatReader::ReportProgress(qint64 done)
{
    if (!mProgress || mProgress->Report(CConvertProgress::TPhase::Reading, done, mInputSize))
        return true;
    Stop(kReadCancelled);
    return false;
}

int CFormatReader::FileFailure(const QFile& file)
{
    const int cause = FileErrorCause(file.error(), mInputPath, TFileAccess::Reading);
    mFailureText = ReportFileException({cause, mInputPath}, file.errorString());
    return kReadOpenFailed;
}

void CFormatReader::AddRecord(const CSurveyRecord& record)
{
    if (mData.GetSize() >= mRecordLimit) {
        Stop(kReadTooManyRecords);
        return;
    }
    mData.Add(record);
}

TFieldText CFormatReader::SetField(CSurveyRecord& record, const TSurveyField& field, std::string_view text)
{
    const TFieldText taken = SetFieldFromText(record, field, text);
    if (taken == TFieldText::NoNumber && mLastUnreadValueLine != mLineNumber) {
        mLastUnreadValueLine = mLineNumber;
        mLinesWithUnreadValues.Add(std::to_string(mLineNumber));
    }
    return taken;
}

void CFormatReader::Stop(int result)
{
    if (mStopResult == kReadOk)
        mStopResult = result;
}

}  // namespace movrel
