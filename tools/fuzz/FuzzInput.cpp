#include "FuzzInput.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace pelmora::fuzz {
namespace {

class TQuietNotifier final : public TNotifier
{
public:
    void Notify(TNoticeKind, const QString&) override {}
};

// In memory where the system offers it: the targets write and save files for every input, and a save
// waits for the disk.
QString TemporaryBase()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    return memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
}

}  // namespace

TFuzzFolder& TFuzzFolder::Get()
{
    static TFuzzFolder folder;
    return folder;
}

TFuzzFolder::TFuzzFolder()
{
    QByteArray pattern = TemporaryBase().toLocal8Bit() + "/pelmora-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder for the fuzz inputs");
    mPath = QString::fromLocal8Bit(pattern);
}

TFuzzFolder::~TFuzzFolder()
{
    QDir(mPath).removeRecursively();
}

QString TFuzzFolder::FilePath(const char* name) const
{
    return mPath + QLatin1Char('/') + QLatin1String(name);
}

// Plain system calls: the file is written once per input, many thousand times a second.
QString TFuzzFolder::Write(const char* name, TInput bytes) const
{
    const QString path = FilePath(name);
    const QByteArray encoded = path.toLocal8Bit();
    const int file = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0)
        std::abort();
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t done = ::write(file, bytes.data() + written, bytes.size() - written);
        if (done <= 0)
            std::abort();
        written += static_cast<std::size_t>(done);
    }
    ::close(file);
    return path;
}

void QuietNotices()
{
    static TQuietNotifier quiet;
    SetCurrentNotifier(&quiet);
}

}  // namespace pelmora::fuzz
