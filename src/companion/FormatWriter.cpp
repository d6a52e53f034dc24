/*
 * Base for writers that emit the survey data as one output file. A subclass's Write calls
 * OpenOutput, writes through WriteLine and WriteText, and calls CloseOutput. WriteFile then
 * commits output that was left open, turns any write error, failure text or cancellation into -1,
 * and discards the output. After the first file error mWriteFailed turns every later write into a
 * no-op, and Fail keeps only the first message. Bytes written are counted so that progress is
 * reported every kProgressStride bytes.
 */
#include "companion/FormatWriter.h"

#include "companion/SurveyFields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace movrel {

CFormatWriter::CFormatWriter(const QString& outputPath, const CSurveyData& data)
    : mOutputPath(outputPath), mData(data)
{
}

int CFormatWriter::WriteFile()
{
    int result = Write();
    // Write may already have called CloseOutput; only output still open is committed here.
    if (result == 0 && mOutput.IsOpen() && !CloseOutput())
        result = -1;
    // A subclass that returned 0 after a write error or a Fail call still fails.
    if (result == 0 && (mWriteFailed || !mFailureText.isEmpty()))
        result = -1;
    if (result != 0) {
        mOutput.Discard();
        // The generic message is used only when no reason was recorded and the user did not stop
        // the writer; a cancel leaves the text empty.
        if (mFailureText.isEmpty() && !mCancelled)
            mFailureText = ReportFileException({kFileErrorGeneric, mOutputPath});
    }
    return result;
}

bool CFormatWriter::OpenOutput()
{
    mOutput.SetFileName(mOutputPath);
    // Lets a locked folder fall back to overwriting the existing target.
    mOutput.SetWriteInPlaceWhenFolderIsLocked(true);
    if (mOutput.Open())
        return true;
    FailOnFileError();
    return false;
}

bool CFormatWriter::CloseOutput()
{
    // Output that had a write error is never committed; WriteFile then discards it.
    if (!mOutput.IsOpen() || mWriteFailed)
        return false;
    if (mOutput.Commit())
        return true;
    FailOnFileError();
    return false;
}

bool CFormatWriter::WriteText(std::string_view text)
{
    if (mWriteFailed || !mOutput.IsOpen())
        return false;
    if (!mOutput.Write(text)) {
        FailOnFileError();
        return false;
    }
    mWritten += static_cast<qint64>(text.size());
    // Reports once a stride of bytes has gathered, not on every call.
    if (mWritten - mReported >= kProgressStride)
        ReportProgress();
    // Returns false after a stop, so the subclass's write loops end.
    return !mCancelled;
}

// The whole size is not known while writing: the bytes written are reported alone. A stop asked
// for there ends the writer as a cancelled options dialog does: no file and no message.
void CFormatWriter::ReportProgress()
{
    mReported = mWritten;
    // A total of 0 is passed because the final size is unknown.
    if (mProgress && !mProgress->Report(CConvertProgress::TPhase::Writing, mWritten, 0)) {
        mCancelled = true;
        // mWriteFailed blocks further writes, and mCancelled keeps WriteFile from adding a
        // message.
        mWriteFailed = true;
    }
}

bool CFormatWriter::WriteLine(std::string_view text)
{
    // The CR LF is skipped when the text failed or the writer was stopped.
    return WriteText(text) && WriteText("\r\n");
}

void CFormatWriter::Fail(const QString& text)
{
    if (mFailureText.isEmpty())
        mFailureText = text;
}

void CFormatWriter::FailOnFileError()
{
    mWriteFailed = true;
    Fail(WrittenFileFailure(mOutput, mOutputPath));
}

void CFormatWriter::TellHeightsLeftOut(const char* format)
{
    static const std::uint32_t kInstrumentHeight = FieldMask({"INH"});
    static const std::uint32_t kTargetHeight = FieldMask({"PPH"});
    TCounted heights;  // by their station or point
    for (int i = 0; i < mData.GetSize(); ++i) {
        const CSurveyRecord& record = mData.GetAt(i);
        // A station or point is named by its number when that is nonzero, else by its text name.
        if (record.Kind == kStation && (record.StationFlags & kInstrumentHeight))
            heights.Add("station " + (record.STA != 0 ? IntText(record.STA) : record.STS));
        else if (record.Kind == kPoint && (record.PointFlags & kTargetHeight))
            heights.Add("point " + (record.PPT != 0 ? IntText(record.PPT) : record.PPD));
    }
    if (heights.Count() == 0)
        return;
    const QString first = Shown(heights.First());
    const QString lines = QString::fromLatin1(format);
    // The singular or plural message; the notice names only the first height found.
    Tell(heights.Count() == 1
             ? QStringLiteral("1 instrument or target height was left out: the %1 lines written have no place for "
                              "it. It is that of %2.")
                   .arg(lines, first)
             : QStringLiteral("%1 instrument and target heights were left out: the %2 lines written have no place "
                              "for them. The first is that of %3.")
                   .arg(heights.Count())
                   .arg(lines, first));
}

std::string CFormatWriter::RealText(double value, int decimals)
{
    // Decimals outside 0 to 15 are clamped, and NaN or infinity is written as 0.
    decimals = std::clamp(decimals, 0, 15);
    if (!std::isfinite(value))
        value = 0;
    std::array<char, 400> buffer{};  // room for the widest double in fixed notation
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc())
        return "0";
    return std::string(buffer.data(), end);
}

std::string CFormatWriter::IntText(long long value)
{
    // 24 chars hold the 19 digits and sign of any long long.
    std::array<char, 24> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

}  // namespace movrel
