#pragma once

// The lines of the file an upload sends, read whole before the line is opened: the dialogues take them
// one by one, and some must know whether a line is the last.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace pelmora {

class TUploadSource
{
public:
    // The largest file an upload sends: far beyond any job an instrument holds, and small enough that
    // the file is read into memory whole.
    static constexpr std::int64_t kMaxFileSize = std::int64_t(64) << 20;

    // Reads the file; false with `error` (the system's reason) when it cannot be read whole or is
    // larger than kMaxFileSize. CR LF, LF and CR end a line.
    bool Load(const QString& fileName, QString& error);
    void Clear();

    // The next line without its line end; false at the end of the file.
    bool Next(std::string& line);
    bool AtEnd() const { return mNext >= mLines.size(); }
    // Whether the line last taken is the file's first.
    bool FirstTaken() const { return mNext == 1; }

    const QString& FileName() const { return mFileName; }

private:
    QString mFileName;
    std::vector<std::string> mLines;
    std::size_t mNext = 0;
};

}  // namespace pelmora
