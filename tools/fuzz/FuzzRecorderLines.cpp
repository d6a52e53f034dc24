// libFuzzer target: any bytes read as a recorder file of one format type (PELMORA_FUZZ_FORMAT_TYPE)
// through its line reader and the record assembly into the tables. A refused file is fine; a crash,
// a hang, a leak or undefined behaviour is a finding. The first byte picks the format subtype.

#include "FuzzTables.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"
#include "recorder/RecordAssembler.h"

#include <cstddef>
#include <cstdint>

using namespace pelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TFuzzTables tables;
    tables.Clear();
    if (size == 0)
        return 0;

    const TLineFormatEntry* entry = FindLineFormat(PELMORA_FUZZ_FORMAT_TYPE);
    if (!entry)
        return 0;
    TFormatSetup setup;
    setup.FormatType = PELMORA_FUZZ_FORMAT_TYPE;
    setup.Subtype = data[0] % 8;
    TAssemblySettings settings;
    TSpecialCodes codes;
    InitSpecialCodes(codes);
    TrimSpecialCodes(codes);
    try {
        std::unique_ptr<TLineFormat> format = entry->MakeReader(setup, settings);
        TRecordAssembler assembler(codes, settings);
        TLineSource source = TLineSource::FromBytes(
            QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
        TDataWords words;
        const TLineScales scales{1000, 100000, 1000};
        while (true) {
            words.Clear();
            if (!format->ReadWords(source, words))
                break;
            assembler.Interpret(words, scales);
        }
        assembler.Finish();
    } catch (const TRecorderFileError&) {
        // a refused file: what was stored stays, nothing more to check
    }
    return 0;
}
