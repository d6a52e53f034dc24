#include "companion/FormatReader.h"

#include <QFile>

namespace movrel {

CFormatReader::CFormatReader(const QString& inputPath, CSurveyData& data)
    : mInputPath(inputPath), mData(data)
{
}

// The file is read at once: the readers then work on memory and a read error cannot
// strike in the middle of a record.
int CFormatReader::OpenInput()
{
    QFile file(mInputPath);
    if (!file.open(QIODevice::ReadOnly))
        return kReadOpenFailed;
    if (file.size() > kMaxInputSize)
        return kReadOpenFailed;
    mContents = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return kReadOpenFailed;
    mPosition = 0;
    mOpen = true;
    return kReadOk;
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
    if (mPosition >= size)
        return kLineEnd;
    const char* data = mContents.constData();
    qsizetype end = mPosition;
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    line = std::string_view(data + mPosition, static_cast<std::size_t>(end - mPosition));
    if (end < size)  // past the line end: CR LF, LF or CR
        end += (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? 2 : 1;
    mPosition = end;
    return kLineRead;
}

}  // namespace movrel
