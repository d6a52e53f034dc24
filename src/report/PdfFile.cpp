#include "report/PdfFile.h"

#include <QIODevice>
#include <QPdfWriter>
#include <QPrinter>

namespace pelmora::report {
namespace {

// The PDF engine's output: every byte goes to the atomic file, and a refused one is told as a failed
// write (which the engine ignores, but the atomic file remembers for the commit).
class TAtomicFileDevice final : public QIODevice
{
public:
    explicit TAtomicFileDevice(TAtomicFile& file) : mFile(file) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override { return mFile.Write(data, size) ? size : -1; }

private:
    TAtomicFile& mFile;
};

}  // namespace

TPdfFile::TPdfFile() = default;

TPdfFile::~TPdfFile()
{
    Discard();
}

bool TPdfFile::WritesAFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

bool TPdfFile::Open(const QPrinter& printer)
{
    Discard();
    mFile.SetFileName(printer.outputFileName());
    if (!mFile.Open())
        return false;
    mDevice = std::make_unique<TAtomicFileDevice>(mFile);
    mDevice->open(QIODevice::WriteOnly);
    mWriter = std::make_unique<QPdfWriter>(mDevice.get());
    mWriter->setPdfVersion(printer.pdfVersion());
    mWriter->setResolution(printer.resolution());
    QPageLayout layout = printer.pageLayout();
    layout.setMode(printer.fullPage() ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
    mWriter->setPageLayout(layout);
    mWriter->setTitle(printer.docName());
    mWriter->setCreator(printer.creator());
    return true;
}

QPagedPaintDevice& TPdfFile::Device()
{
    return *mWriter;
}

bool TPdfFile::Commit()
{
    mWriter.reset();
    mDevice.reset();
    return mFile.Commit();
}

void TPdfFile::Discard()
{
    mWriter.reset();
    mDevice.reset();
    mFile.Discard();
}

}  // namespace pelmora::report
