/*
 * Wraps a QTemporaryDir with construction that throws and with whole-file write, read and exists
 * helpers. Also sets an environment variable for a scope and, on destruction, restores the old
 * value or removes the variable.
 */
#include "support/TempFolder.h"

#include <QFile>
#include <stdexcept>

namespace pelmora::test {

TTempFolder::TTempFolder()
{
    if (!mDir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TTempFolder::Path() const
{
    return mDir.path() + QLatin1Char('/');
}

QString TTempFolder::FilePath(const QString& name) const
{
    return Path() + name;
}

QString TTempFolder::Write(const QString& name, const QByteArray& contents) const
{
    QFile file(FilePath(name));
    // A short write counts as a failure, just like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw std::runtime_error("cannot write a test file");
    return file.fileName();
}

QByteArray TTempFolder::Read(const QString& name) const
{
    QFile file(FilePath(name));
    // A missing or unreadable file reads as an empty array rather than as an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TTempFolder::Exists(const QString& name) const
{
    return QFile::exists(FilePath(name));
}

// Whether the variable was set is kept apart from its value, because qgetenv reads an unset
// variable and an empty one both as empty.
TScopedEnv::TScopedEnv(const char* name, const QByteArray& value)
    : mName(name)
    , mHadValue(qEnvironmentVariableIsSet(name))
    , mOldValue(qgetenv(name))
{
    qputenv(name, value);
}

TScopedEnv::~TScopedEnv()
{
    if (mHadValue)
        qputenv(mName, mOldValue);
    else
        qunsetenv(mName);
}

}  // namespace pelmora::test
