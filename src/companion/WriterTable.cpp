/*
 * Pairs each output type with a function that makes its factory, and RegisterWriters calls each of
 * them with the question set. A writer that asks a question gets its own copy of the one answer
 * function it needs, passed as the third constructor argument; the others are built from the path
 * and the data alone.
 */
#include "companion/WriterTable.h"

#include "companion/Cr5Writer.h"
#include "companion/CsvWriter.h"
#include "companion/Dc1zWriter.h"
#include "companion/JsInfoWriter.h"
#include "companion/P2pWriter.h"
#include "companion/Rec500Writer.h"
#include "companion/TabAsciiWriter.h"
#include "companion/UserDefWriter.h"
#include "companion/WriterRegistry.h"

#include <array>
#include <memory>

namespace movrel {
namespace {

using TWriterMaker = TWriterFactory (*)(const TWriterQuestions& questions);

// A writer that asks one question: the question is the third argument of its constructor.
template <class TWriter, auto TWriterQuestions::*Question>
TWriterFactory WithQuestion(const TWriterQuestions& questions)
{
    // The answer function is copied into the factory when it is made, so changing the questions
    // afterwards does not reach registered writers; an empty member gives the writer an empty
    // function, which for the user-defined writer means the empty format.
    return [ask = questions.*Question](const QString& path, const CSurveyData& data) {
        return std::make_unique<TWriter>(path, data, ask);
    };
}

// A writer that asks nothing.
template <class TWriter>
TWriterFactory WithoutQuestion(const TWriterQuestions&)
{
    return [](const QString& path, const CSurveyData& data) { return std::make_unique<TWriter>(path, data); };
}

struct TWriterEntry
{
    int OutputType;  // the save dialog's filter index
    TWriterMaker Make;
};

// The numbers are the save dialog's filter indices; Register refuses one the file-type table does
// not know.
constexpr std::array kWriterTable = {
    TWriterEntry{1, &WithoutQuestion<CJsInfoWriter>},
    TWriterEntry{2, &WithoutQuestion<CRec500Writer>},
    TWriterEntry{3, &WithoutQuestion<CTabAsciiWriter>},
    TWriterEntry{4, &WithQuestion<CGts700Writer, &TWriterQuestions::Gts700Units>},
    TWriterEntry{5, &WithQuestion<CGsiWriter, &TWriterQuestions::GsiUnits>},
    TWriterEntry{6, &WithQuestion<CDxfWriter, &TWriterQuestions::DxfOptions>},
    TWriterEntry{7, &WithoutQuestion<CDc1zWriter>},
    TWriterEntry{8, &WithoutQuestion<CCr5Writer>},
    TWriterEntry{9, &WithQuestion<CUserDefWriter, &TWriterQuestions::UserFormat>},
    TWriterEntry{10, &WithQuestion<CP2pWriter, &TWriterQuestions::P2pUnits>},
    TWriterEntry{11, &WithoutQuestion<CCsvWriter>},
};

}  // namespace

void RegisterWriters(CWriterRegistry& registry, const TWriterQuestions& questions)
{
    for (const TWriterEntry& entry : kWriterTable)
        registry.Register(entry.OutputType, entry.Make(questions));
}

}  // namespace movrel
