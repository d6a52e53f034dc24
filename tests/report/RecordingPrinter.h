#pragma once

// A printer for tests that stands for a real one: its print engine records the job (pages begun,
// texts drawn, the job ended or abandoned) as a print system would receive it, and writes no file.
// A4 at 254 dots per inch without margins, like the fixed PDF printer of the other tests.

#include <QPrinter>

#include <memory>

namespace pelmora::test {

class TRecordingPrintEngine;

class TRecordingPrinter final : public QPrinter
{
public:
    TRecordingPrinter();
    ~TRecordingPrinter() override;

    int PagesBegun() const;   // pages of the job, the first one included
    int TextsDrawn() const;
    bool Abandoned() const;   // the job was aborted
    bool Ended() const;       // the job was ended and goes to the printer

private:
    std::unique_ptr<TRecordingPrintEngine> mEngine;
};

}  // namespace pelmora::test
