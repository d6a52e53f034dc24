#pragma once

#include <QString>
#include <QTemporaryDir>

namespace pelmora::test {

// A small file system of a test's own (a tmpfs mounted on a private folder) that can be filled to the
// last byte, to see what a full disk does to a save. Mounting needs the right to mount (root, as in
// CI); where the machine refuses, Mounted() is false and WhyNot() says why, for the skip message.
class TFullFileSystem
{
public:
    explicit TFullFileSystem(int kilobytes = 256);
    ~TFullFileSystem();
    TFullFileSystem(const TFullFileSystem&) = delete;
    TFullFileSystem& operator=(const TFullFileSystem&) = delete;

    bool Mounted() const { return mMounted; }
    const QString& WhyNot() const { return mWhyNot; }

    // The folder with a trailing "/", and a file in it.
    QString Path() const;
    QString FilePath(const QString& name) const;

    // Takes every byte still free, so that the next write of a new block fails.
    void Fill();
    // Gives the space taken by Fill back.
    void Free();

private:
    QTemporaryDir mDir;
    bool mMounted = false;
    QString mWhyNot;
};

// Writes the file `filler` until its file system refuses a byte more (in pages first, then byte by
// byte to the last one). False when the filler cannot be made.
bool FillFileSystemWith(const QString& filler);

}  // namespace pelmora::test

// Skips the test, with the reason, on a machine where no file system can be mounted.
#define PELMORA_SKIP_WITHOUT_MOUNT(fileSystem)                                                  \
    if (!(fileSystem).Mounted())                                                                \
    GTEST_SKIP() << "a full file system cannot be made here: " << (fileSystem).WhyNot().toStdString()
