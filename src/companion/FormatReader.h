#pragma once

#include "companion/SurveyData.h"

#include <QByteArray>
#include <QString>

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
};

// Results of reading one line.
enum TLineResult : int { kLineRead = 0, kLineEnd = -1, kLineError = 3 };

// Reads one input file into a survey data container. Lines may end in CR LF, LF or CR;
// the line end never reaches the reader's parsing.
class CFormatReader
{
public:
    CFormatReader(const QString& inputPath, CSurveyData& data);
    virtual ~CFormatReader() = default;
    CFormatReader(const CFormatReader&) = delete;
    CFormatReader& operator=(const CFormatReader&) = delete;

    // Reads the whole file into the container.
    virtual int Read() = 0;

    // Files above this size are refused as a file error.
    static constexpr qint64 kMaxInputSize = qint64{1} << 30;

protected:
    int OpenInput();
    int CloseInput();
    // The next line without its line end.
    int ReadLine(std::string_view& line);

    const QString& mInputPath;
    CSurveyData& mData;

private:
    QByteArray mContents;
    qsizetype mPosition = 0;
    bool mOpen = false;
};

}  // namespace movrel
