#include "exchange/DxfImport.h"

#include "exchange/ImportMessages.h"
#include "exchange/SurveyDataGuard.h"
#include "model/AppContext.h"
#include "model/Coord.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "recorder/LineFormat.h"
#include "recorder/LineSource.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace pelmora {
namespace {

std::optional<int> GroupCode(std::string_view text)
{
    int code = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, code);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return code;
}

// One pass over the group-code/value pairs. The pairs of a wanted entity are collected until the
// next entity starts; the attributes of a block (its ATTRIB entities) join the block's collection,
// but only the block's own pairs, before the first attribute, place the point.
class TDxfPointReader
{
public:
    explicit TDxfPointReader(const TDxfImportOptions& options) : mOptions(options), mNumber(options.StartNumber) {}

    // False with `problem` set when the file cannot be read on.
    bool Read(TLineSource& source, QString& problem)
    {
        std::string codeLine;
        std::string valueLine;
        while (source.ReadLine(codeLine)) {
            const int codeLineNumber = static_cast<int>(source.LineNumber());
            const std::optional<int> code = GroupCode(TrimBlanks(codeLine));
            if (!code) {
                problem = ImportText(kTextBadGroupCode).arg(codeLineNumber).arg(FromCodePage(TrimBlanks(codeLine)));
                return false;
            }
            if (!source.ReadLine(valueLine))
                break;  // a code without its value: the file was cut short
            const std::string_view value = TrimBlanks(valueLine);
            if (*code == 0 && value == "EOF") {
                mReachedEof = true;
                return Flush(problem);
            }
            if (!Take(*code, value, codeLineNumber, problem))
                return false;
        }
        return Flush(problem);  // a file without "EOF": what was read so far counts, with a warning
    }

    int Added() const { return mAdded; }
    // False when the file ended before its "EOF" line: it may have been cut short.
    bool ReachedEof() const { return mReachedEof; }

private:
    bool Take(int code, std::string_view value, int lineNumber, QString& problem)
    {
        const bool ends = value == "ENDSEC" || value == "ENDBLK";
        if ((code != 0 || value == "ATTRIB") && !ends) {
            if (Wanted()) {
                mPairs.push_back(std::to_string(code));
                mPairs.emplace_back(value);
            }
            return true;
        }
        if (code != 0)
            return true;
        if (!Flush(problem))
            return false;
        mType.assign(value);
        mEntityLine = lineNumber;
        if (value == "BLOCK")
            mInBlockDefinition = true;
        else if (value == "ENDBLK")
            mInBlockDefinition = false;
        return true;
    }

    bool Wanted() const
    {
        return !mInBlockDefinition && ((mType == "POINT" && mOptions.Points) || (mType == "INSERT" && mOptions.Blocks));
    }

    bool Flush(QString& problem)
    {
        if (!Wanted()) {
            mPairs.clear();
            return true;
        }
        std::size_t own = 0;  // the pairs before the first attribute
        while (own + 1 < mPairs.size() && mPairs[own] != "0")
            own += 2;
        mPairs.resize(own);
        const bool added = App().Coord->AddPointFromDxf(mNumber, mPairs);
        mPairs.clear();
        if (!added) {
            problem = ImportText(kTextBadEntity).arg(mEntityLine).arg(FromCodePage(mType));
            return false;
        }
        ++mNumber;
        ++mAdded;
        return true;
    }

    const TDxfImportOptions& mOptions;
    int mNumber;
    int mAdded = 0;
    std::string mType;
    int mEntityLine = 0;
    bool mInBlockDefinition = false;
    bool mReachedEof = false;
    std::vector<std::string> mPairs;
};

}  // namespace

TDxfImportResult ImportDxfFile(const QString& fileName, const TDxfImportOptions& options)
{
    if (!App().Coord)
        return {};
    try {
        TLineSource source(fileName);
        TSurveyDataGuard guard(false);
        TDxfPointReader reader(options);
        QString problem;
        if (!reader.Read(source, problem)) {
            NotifyImportFailed(fileName, problem);
            return {};
        }
        guard.Commit();
        if (!reader.ReachedEof())
            NotifyWarning(ImportText(kTextDxfWithoutEof).arg(fileName));
        return {true, reader.Added()};
    } catch (const TRecorderFileError& error) {
        NotifyImportFailed(fileName, QString::fromUtf8(error.what()));
        return {};
    }
}

}  // namespace pelmora
