#pragma once

#include "companion/ConvertNotices.h"
#include "companion/ConvertProgress.h"
#include "companion/SurveyData.h"
#include "companion/SurveyFields.h"
#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>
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
// file of ours holds one) or first lines that the reader does not take for its format make it a file
// of another format, refused once its first piece (kHeadSize) is loaded. Progress goes to the optional
// CConvertProgress, which can also stop the reading. Any of these ends ReadLine as at the end of the
// file, and Read then returns why it stopped.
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

    // Characters of a UTF-8 file that the code page lacks, each read as "?", and the line of the first
    // (see DecodeText); 0 when there were none.
    std::int64_t ReplacedCharacters() const { return mDecoder ? mDecoder->Replaced() : 0; }
    std::int64_t FirstReplacedLine() const { return mDecoder ? mDecoder->FirstReplacedLine() : 0; }
    // What the reading left out or could not read, one notice a line; empty when it took everything.
    QString NoticeText() const { return mNotices.Text(); }
    // A bound below kMaxRecords.
    void SetRecordLimit(int limit) { mRecordLimit = std::min(limit, kMaxRecords); }

    // Files above this size are refused.
    static constexpr qint64 kMaxInputSize = qint64{1} << 30;
    // No survey job comes near this many records: a file that holds more is not one.
    static constexpr int kMaxRecords = 1'000'000;
    // The first piece of a file, on whose lines a reader judges whether the file is of its format.
    static constexpr qint64 kHeadSize = qint64{1} << 20;

protected:
    // The reader's own work, from OpenInput to CloseInput.
    virtual int ReadRecords() = 0;
    // The result that says the file is not of the reader's format.
    virtual int WrongFormatResult() const = 0;
    // Whether the first lines of the file can begin a file of the reader's format: false refuses the file
    // before more than its first piece is loaded. `head` holds the whole lines of that piece, or the
    // whole file (without the NULs that pad its end) when `wholeFile`; a first line that runs on beyond
    // the piece leaves it empty. A reader whose format shows only further on takes every file.
    virtual bool HeadHasFormat(std::string_view /*head*/, bool /*wholeFile*/) const { return true; }

    int OpenInput();
    int CloseInput();
    // For a file a user may have made on a computer: once the file is open, its lines are given in the
    // code page of the program's texts (Windows-1252) when the file is UTF-8 (pelmora::TTextDecoder).
    void DecodeText();
    // The next line without its line end; the first without a byte-order mark in front. The view lasts
    // until the next line is read (a line converted from UTF-8 is held in one buffer).
    int ReadLine(std::string_view& line);
    // Hands a record to the container, within kMaxRecords.
    void AddRecord(const CSurveyRecord& record);
    // Sets the field from its text (SetFieldFromText); a number field whose text holds no number is
    // counted against the line last read.
    TFieldText SetField(CSurveyRecord& record, const TSurveyField& field, std::string_view text);
    // The line last read, from 1.
    std::int64_t LineNumber() const { return mLineNumber; }
    void Tell(const QString& notice) { mNotices.Add(notice); }
    // Ends the reading with this result: ReadLine reports the end of the file from now on.
    void Stop(int result);

    const QString& mInputPath;
    CSurveyData& mData;

private:
    // False (and the reading stopped) when the user asked to stop.
    bool ReportProgress(qint64 done);
    // Keeps why the file failed, as the message shows it; returns kReadOpenFailed.
    int FileFailure(const QFile& file);
    // Appends a piece read from the file, and judges the head once it is loaded: kReadOk, or why the
    // file is refused.
    int TakePiece(const QByteArray& piece);
    // The loaded contents up to the end of their last whole line, or all of them when they are the whole file.
    std::string_view Head(bool wholeFile) const;

    CConvertNotices mNotices;
    TCounted mLinesWithUnreadValues;  // the first by its number
    std::int64_t mLastUnreadValueLine = 0;
    QByteArray mContents;
    qint64 mInputSize = 0;    // 0 for a device that tells no size
    qsizetype mPosition = 0;
    std::int64_t mLineNumber = 0;
    qsizetype mReported = 0;  // the position of the last progress report
    std::optional<pelmora::TTextDecoder> mDecoder;
    bool mOpen = false;
    bool mHeadJudged = false;
    int mStopResult = kReadOk;
    int mRecordLimit = kMaxRecords;
    CConvertProgress* mProgress = nullptr;
    QString mFailureText;
};

}  // namespace movrel
