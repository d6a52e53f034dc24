#pragma once

#include "companion/ConvertProgress.h"
#include "companion/SurveyData.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <string_view>

namespace movrel {

// Result codes of a reader; the Convert command turns each into its warning.
enum TReadResult : int {
    kReadOk = 0,
    kReadOpenFailed = 1,
    kReadCloseFailed = 2,
    kReadFileError = 3,
    kReadEmptyFile = 4,
    kReadNotDc1z = -2,
    kReadNotMeasureFile = -3,
    kReadNotCsv = -4,
    kReadNoEntities = -5,
    kReadCancelled = 6,
    kReadTooLarge = 7,
    kReadTooManyRecords = 8,
};

// Results of reading one line.
enum TLineResult : int { kLineRead = 0, kLineEnd = -1, kLineError = 3 };

// Reads one input file into a survey data container. Lines may end in CR LF, LF or CR;
// the line end never reaches the reader's parsing.
//
// The work stays bounded whatever the file holds: a file larger than kMaxInputSize is refused, a
// file with more than kMaxRecords records ends the reading, and a NUL byte before the end (no text
// file of ours holds one) or a first line longer than the format's makes it a file of another
// format. Progress goes to the optional CConvertProgress, which can also stop the reading. Any of
// these ends ReadLine as at the end of the file, and Read then returns why it stopped.
class CFormatReader
{
public:
    CFormatReader(const QString& inputPath, CSurveyData& data);
    virtual ~CFormatReader() = default;
    CFormatReader(const CFormatReader&) = delete;
    CFormatReader& operator=(const CFormatReader&) = delete;

    // Reads the whole file into the container: one of the result codes above.
    int Read();

    // Why the file could not be read, with the system's reason ("File ... not found", "... : Input/output
    // error"); empty when it was read or refused for its contents.
    const QString& FailureText() const { return mFailureText; }

    void SetProgress(CConvertProgress* progress) { mProgress = progress; }
    // A bound below kMaxRecords.
    void SetRecordLimit(int limit) { mRecordLimit = std::min(limit, kMaxRecords); }

    // Files above this size are refused.
    static constexpr qint64 kMaxInputSize = qint64{1} << 30;
    // No survey job comes near this many records: a file that holds more is not one.
    static constexpr int kMaxRecords = 1'000'000;

protected:
    // The reader's own work, from OpenInput to CloseInput.
    virtual int ReadRecords() = 0;
    // The result that says the file is not of the reader's format.
    virtual int WrongFormatResult() const = 0;
    // The longest first line of the reader's format, for a reader whose first line decides the format;
    // 0 when there is no such bound. A file whose first line runs on beyond it is of another format,
    // refused before more of it is read.
    virtual qsizetype MaxFirstLineLength() const { return 0; }

    int OpenInput();
    int CloseInput();
    // The next line without its line end.
    int ReadLine(std::string_view& line);
    // Hands a record to the container, within kMaxRecords.
    void AddRecord(const CSurveyRecord& record);
    // Ends the reading with this result: ReadLine reports the end of the file from now on.
    void Stop(int result);

    const QString& mInputPath;
    CSurveyData& mData;

private:
    // False (and the reading stopped) when the user asked to stop.
    bool ReportProgress(qint64 done);
    // Keeps why the file failed, as the message shows it; returns kReadOpenFailed.
    int FileFailure(const QFile& file);
    // False once the contents loaded so far are longer than MaxFirstLineLength and no line has ended.
    bool FirstLineFits();

    QByteArray mContents;
    qint64 mInputSize = 0;    // 0 for a device that tells no size
    qsizetype mPosition = 0;
    qsizetype mReported = 0;  // the position of the last progress report
    bool mOpen = false;
    bool mFirstLineEnded = false;
    int mStopResult = kReadOk;
    int mRecordLimit = kMaxRecords;
    CConvertProgress* mProgress = nullptr;
    QString mFailureText;
};

}  // namespace movrel
