#pragma once

// A PDF file written whole or not at all. Qt's PDF engine takes a write that the disk refused (a full
// disk) as done and ends the document as if nothing happened, leaving a file cut short that no reader
// opens. Here the engine writes into an atomic file beside the target, which keeps the first failure
// with the system's reason; only a file written to its last byte takes the target's place, and until
// then an earlier file of that name stays as it was.

#include "platform/AtomicSave.h"

#include <QString>

#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace pelmora::report {

class TPdfFile
{
public:
    TPdfFile();
    ~TPdfFile();  // what was not committed is thrown away
    TPdfFile(const TPdfFile&) = delete;
    TPdfFile& operator=(const TPdfFile&) = delete;

    // True for a printer that writes a PDF file rather than printing on paper.
    static bool WritesAFile(const QPrinter& printer);

    // Starts the temporary file beside the file `printer` names, for pages of its layout, resolution
    // and title; false with the reason when it cannot be made.
    bool Open(const QPrinter& printer);
    const QString& FileName() const { return mFile.FileName(); }
    // The device to paint the pages on, once open.
    QPagedPaintDevice& Device();
    // Puts the file in the target's place; false, the target untouched, when any byte was refused.
    bool Commit();
    // Throws away what was written; the target stays as it was.
    void Discard();
    const QString& ErrorString() const { return mFile.ErrorString(); }

private:
    TAtomicFile mFile;
    std::unique_ptr<QIODevice> mDevice;
    std::unique_ptr<QPdfWriter> mWriter;
};

}  // namespace pelmora::report
