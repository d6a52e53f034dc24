/*
 * Mounts a tmpfs of a chosen size on a private temporary folder and fills it to the last byte, so
 * a test can see a save fail on a full disk. The constructor mounts, Fill writes a hidden filler
 * file into the mount, Free removes it, and the destructor detaches the mount.
 */
#include "support/FullFileSystem.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pelmora::test {
namespace {

const QString kFiller = QStringLiteral(".filler");

}  // namespace

bool FillFileSystemWith(const QString& filler)
{
    const int handle = ::open(QFile::encodeName(filler).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (handle < 0)
        return false;
    char page[4096] = {};
    // Whole pages first, then single bytes, so the space left after the last full page is taken
    // too; each loop ends when write returns 0 or -1.
    for (std::size_t chunk : {sizeof page, std::size_t(1)})
        while (::write(handle, page, chunk) > 0) {
        }
    ::close(handle);
    return true;
}

TFullFileSystem::TFullFileSystem(int kilobytes)
{
    if (!mDir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    const QByteArray target = QFile::encodeName(mDir.path());
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
    // When the mount fails, mMounted stays false and mWhyNot holds the errno text for the skip
    // message.
    if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, options.constData()) == 0)
        mMounted = true;
    else
        mWhyNot = QStringLiteral("mount: ") + QString::fromLocal8Bit(std::strerror(errno)) +
                  QStringLiteral(" (run the tests as root)");
}

TFullFileSystem::~TFullFileSystem()
{
    if (mMounted)
        ::umount2(QFile::encodeName(mDir.path()).constData(), MNT_DETACH);
}

QString TFullFileSystem::Path() const
{
    return mDir.path() + QLatin1Char('/');
}

QString TFullFileSystem::FilePath(const QString& name) const
{
    return Path() + name;
}

void TFullFileSystem::Fill()
{
    if (!FillFileSystemWith(FilePath(kFiller)))
        throw std::runtime_error("cannot create the filler of a full file system");
}

void TFullFileSystem::Free()
{
    QFile::remove(FilePath(kFiller));
}

}  // namespace pelmora::test
