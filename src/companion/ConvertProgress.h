#pragma once

#include <QtGlobal>

namespace movrel {

// What a conversion reports while it reads and writes, and how the user stops it. Readers and
// writers call Report as they go; the view shows it in a progress dialog, tests record it.
class CConvertProgress
{
public:
    enum class TPhase { Reading, Writing };

    virtual ~CConvertProgress() = default;

    // `done` of `total` bytes; a total of 0 means it is not known. False once the user asked to
    // stop: the reader or writer then ends at once and leaves nothing behind.
    virtual bool Report(TPhase phase, qint64 done, qint64 total) = 0;
};

// How often readers and writers report: once every this many bytes read or written.
inline constexpr qint64 kProgressStride = 64 * 1024;

}  // namespace movrel
