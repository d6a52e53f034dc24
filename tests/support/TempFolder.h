#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace pelmora::test {

// A private folder for one test, removed afterwards, with small file chores.
class TTempFolder
{
public:
    TTempFolder();

    // The folder with a trailing "/".
    QString Path() const;
    QString FilePath(const QString& name) const;

    QString Write(const QString& name, const QByteArray& contents) const;
    QByteArray Read(const QString& name) const;
    bool Exists(const QString& name) const;

private:
    QTemporaryDir mDir;
};

// Sets an environment variable for the lifetime of the guard.
class TScopedEnv
{
public:
    TScopedEnv(const char* name, const QByteArray& value);
    ~TScopedEnv();
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    const char* mName;
    bool mHadValue;
    QByteArray mOldValue;
};

}  // namespace pelmora::test
