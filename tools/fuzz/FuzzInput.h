#pragma once

// What every fuzz target needs around its parser: the input as a file where the program reads one (in a
// private folder made once per process, rewritten in place for each input), and notices that go nowhere
// (a damaged file is reported, and the report is no finding).

#include "platform/Notifier.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace pelmora::fuzz {

using TInput = std::span<const std::uint8_t>;

// The bytes of a text, as an input.
inline TInput BytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class TFuzzFolder
{
public:
    // The process's folder, made at the first call in memory (/dev/shm) where the system offers it,
    // removed when the process ends normally.
    static TFuzzFolder& Get();
    ~TFuzzFolder();

    const QString& Path() const { return mPath; }
    QString FilePath(const char* name) const;
    // Writes the bytes as the file `name` in the folder, replacing it; returns its path.
    QString Write(const char* name, TInput bytes) const;

private:
    TFuzzFolder();
    QString mPath;
};

// Installs a notifier that drops every notice, once per process.
void QuietNotices();

}  // namespace pelmora::fuzz
