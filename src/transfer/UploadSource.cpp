/*
 * Reads an upload file whole into memory as lines and hands them out in order. Load first clears,
 * so a failed load leaves no lines. Next moves an index that AtEnd and FirstTaken read.
 */
#include "transfer/UploadSource.h"

#include "recorder/LineFormat.h"
#include "recorder/LineSource.h"

#include <QFile>

namespace pelmora {

bool TUploadSource::Load(const QString& fileName, QString& error)
{
    Clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // The size is checked before reading: a 64 MB limit shows as 64 through the shift by 20.
    if (file.size() > kMaxFileSize) {
        error = QStringLiteral("il file supera %1 MB").arg(kMaxFileSize >> 20);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A short read fails even when the file reports no error.
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size()) {
        error = file.errorString();
        return false;
    }
    try {
        TLineSource lines = TLineSource::FromBytes(bytes);
        std::string line;
        while (lines.ReadLine(line))
            mLines.push_back(line);
    } catch (const TRecorderFileError& failure) {
        // Drops lines parsed before the error, so no part of the file is sent.
        Clear();
        error = QString::fromStdString(failure.what());
        return false;
    }
    mFileName = fileName;
    return true;
}

void TUploadSource::Clear()
{
    mFileName.clear();
    mLines.clear();
    mNext = 0;
}

bool TUploadSource::Next(std::string& line)
{
    if (AtEnd())
        return false;
    // After the first call mNext is 1, which FirstTaken reports.
    line = mLines[mNext++];
    return true;
}

}  // namespace pelmora
