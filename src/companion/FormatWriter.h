#pragma once

#include "companion/ConvertNotices.h"
#include "companion/ConvertProgress.h"
#include "companion/FileError.h"
#include "companion/SurveyData.h"

#include "platform/AtomicSave.h"

#include <QString>

#include <string>
#include <string_view>

namespace movrel {

// Writes a survey data container to one output file. Output goes to a temporary file beside
// the target, which replaces the target only when the whole file was written: a writer that
// fails or stops leaves no partial file behind. An existing target in a folder where no file can
// be made is written over in place once the whole file was written and room for it was made (a
// full disk leaves it whole); a copy that still breaks off leaves it incomplete, as FailureText
// then says.
class CFormatWriter
{
public:
    CFormatWriter(const QString& outputPath, const CSurveyData& data);
    virtual ~CFormatWriter() = default;
    CFormatWriter(const CFormatWriter&) = delete;
    CFormatWriter& operator=(const CFormatWriter&) = delete;

    // Writes the file and puts it in place: 0 on success, -1 when the writer stopped.
    int WriteFile();

    // Why the writer stopped; empty after success or when the user cancelled.
    const QString& FailureText() const { return mFailureText; }
    bool WasCancelled() const { return mCancelled; }
    // What the file could not hold as the job has it (records left out, texts cut, values replaced),
    // one notice a line; empty when it holds everything the format has room for.
    QString NoticeText() const { return mNotices.Text(); }

    // Where the writing reports its progress; the user may stop it there.
    void SetProgress(CConvertProgress* progress) { mProgress = progress; }

protected:
    // Writes the whole container through OpenOutput, the line helpers and CloseOutput:
    // 0 on success, -1 when the writer stopped.
    virtual int Write() = 0;

    // Opens the output for writing (binary: line ends are written as spelled). Reports on failure.
    bool OpenOutput();
    // Puts the written file in place. Reports on failure.
    bool CloseOutput();

    // Writes the text as it stands; false after a write error (reported once).
    bool WriteText(std::string_view text);
    // Writes the text followed by CR LF.
    bool WriteLine(std::string_view text);

    // A stop the writer reports itself (a writer-specific condition).
    void Fail(const QString& text);
    // A stop the user asked for (a cancelled options dialog): no message.
    void Cancel() { mCancelled = true; }
    // Tells what the file could not hold; the file is still written.
    void Tell(const QString& notice) { mNotices.Add(notice); }
    // Tells the instrument heights of the job's stations and the target heights of its points, which a
    // format whose lines have no place for them (named in the notice) leaves out.
    void TellHeightsLeftOut(const char* format);

    // Numbers written locale-free: a point as decimal separator, no group separators.
    static std::string RealText(double value, int decimals);
    static std::string IntText(long long value);

    const QString& mOutputPath;
    const CSurveyData& mData;

private:
    void FailOnFileError();

    void ReportProgress();

    pelmora::TAtomicFile mOutput;
    CConvertNotices mNotices;
    QString mFailureText;
    bool mCancelled = false;
    bool mWriteFailed = false;
    CConvertProgress* mProgress = nullptr;
    qint64 mWritten = 0;
    qint64 mReported = 0;  // bytes written at the last progress report
};

}  // namespace movrel
