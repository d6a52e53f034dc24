#pragma once

#include "companion/ConvertProgress.h"
#include "companion/SurveyData.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace movrel::test {

// The line ends every reader must accept.
struct TLineEnd
{
    const char* Name;
    QByteArray Bytes;
};

inline const TLineEnd kLineEnds[] = {{"LF", "\n"}, {"CRLF", "\r\n"}, {"CR", "\r"}};

// A fixture of tests/data/companion (stored with LF ends), copied with the given line ends.
inline QString FixtureWithLineEnds(const pelmora::test::TTempFolder& folder, const QString& name,
                                   const TLineEnd& lineEnd)
{
    QFile file(QStringLiteral(PELMORA_TEST_DATA_DIR "/companion/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray contents = file.readAll();
    contents.replace("\n", lineEnd.Bytes);
    return folder.Write(name, contents);
}

inline QString FixturePath(const QString& name)
{
    return QStringLiteral(PELMORA_TEST_DATA_DIR "/companion/") + name;
}

// Records what a conversion reports, and asks it to stop at the report numbered StopAt (from 1).
class TRecordingProgress final : public CConvertProgress
{
public:
    struct TReport
    {
        TPhase Phase;
        qint64 Done;
        qint64 Total;
    };

    bool Report(TPhase phase, qint64 done, qint64 total) override
    {
        Reports.push_back({phase, done, total});
        return StopAt == 0 || static_cast<int>(Reports.size()) < StopAt;
    }

    int StopAt = 0;  // 0: never
    std::vector<TReport> Reports;
};

// A folder in which no file can be made. Where the tests may mount (as root, whom permissions do not
// stop), a file system mounted read-only; elsewhere a folder without write permission. Reason() is
// what the system says when a file is to be made in it.
class TReadOnlyFolder
{
public:
    TReadOnlyFolder()
    {
        const QByteArray path = QFile::encodeName(mDir.path());
        constexpr unsigned long kReadOnly = MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC;
        if (::mount("tmpfs", path.constData(), "tmpfs", kReadOnly, "size=16k") == 0) {
            mMounted = true;
            mReason = QString::fromLocal8Bit(std::strerror(EROFS));
        } else if (::geteuid() != 0) {
            QFile::setPermissions(mDir.path(), QFile::ReadOwner | QFile::ExeOwner);
            mReason = QString::fromLocal8Bit(std::strerror(EACCES));
        }
    }
    ~TReadOnlyFolder()
    {
        if (mMounted)
            ::umount2(QFile::encodeName(mDir.path()).constData(), MNT_DETACH);
        else
            QFile::setPermissions(mDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

    // False for root on a machine that refuses the mount: no folder stops root there.
    bool Ready() const { return !mReason.isEmpty(); }
    QString FilePath(const QString& name) const { return mDir.filePath(name); }
    const QString& Reason() const { return mReason; }

private:
    QTemporaryDir mDir;
    bool mMounted = false;
    QString mReason;
};

}  // namespace movrel::test
