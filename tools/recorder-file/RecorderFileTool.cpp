/*
 * Runs the recorder-file tool. After the arguments are parsed, a TToolContext installs an area,
 * coordinates, a field book and, when it opens, the message file into App() for the length of the
 * run. Read imports a file into the field book and coordinates and prints the tables as CSV on
 * standard output. Write loads coordinates from a CSV and writes a recorder file in the chosen
 * format. Notices and errors go to standard error, one line each.
 */
#include "recorder-file/RecorderFileTool.h"

#include "exchange/InstrumentFileImport.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "recorder-file/RecorderFileArguments.h"
#include "recorder-file/TableCsv.h"

#include <QFile>

#include <cstdio>
#include <string>

namespace pelmora::tool {
namespace {

// Every notice on a line of its own on standard error.
class TStandardErrorLines final : public TNotifier
{
public:
    void Notify(TNoticeKind kind, const QString& text) override
    {
        QString line = text.trimmed();
        // CR LF is replaced before lone CR and LF, so each line break becomes a single "; ".
        line.replace(QStringLiteral("\r\n"), QStringLiteral("; "));
        line.replace(QLatin1Char('\r'), QStringLiteral("; "));
        line.replace(QLatin1Char('\n'), QStringLiteral("; "));
        const char* prefix = kind == TNoticeKind::Error     ? "errore: "
                             : kind == TNoticeKind::Warning ? "attenzione: "
                                                            : "";
        std::fprintf(stderr, "%s%s\n", prefix, line.toUtf8().constData());
    }
};

void PrintError(const QString& text)
{
    std::fprintf(stderr, "recorder-file: %s\n", text.toUtf8().constData());
}

// The objects a read or write reaches through App(), installed while the run lasts.
class TToolContext
{
public:
    // mArea is built from the executable's path and gives the message file's name. The code page
    // follows the language's charset only when the message file opens.
    explicit TToolContext(const QString& executableFile) : mArea(executableFile)
    {
        App().CaddArea = &mArea;
        App().Coord = &mCoord;
        App().FieldBook = &mFieldBook;
        if (mMessages.Open(mArea.MessageFile) == kOvxReady) {
            App().OvxFiles = &mMessages;
            SetActiveCodePage(CodePageForCharset(GetLanguageCharset()));
        }
    }
    ~TToolContext()
    {
        // Resets every App() pointer so that none outlives the members it points to; copying is
        // deleted because those pointers refer to this object.
        App() = TAppContext();
    }
    TToolContext(const TToolContext&) = delete;
    TToolContext& operator=(const TToolContext&) = delete;

    bool HasMessages() const { return App().OvxFiles != nullptr; }
    QString MessageFile() const { return mArea.MessageFile; }
    TCoord& Coord() { return mCoord; }
    TFieldBook& FieldBook() { return mFieldBook; }

    TRecorderArray Recorders(const TToolArguments& arguments) const
    {
        TRecorderArray recorders = mArea.RecorderArray;
        // Only the active recorder's format id changes; it is 0 when --type is used instead.
        recorders[kActiveRecorder].FormatId = arguments.FormatId.value_or(0);
        return recorders;
    }

private:
    TCaddArea mArea;
    TOvxFiles mMessages;
    TCoord mCoord;
    TFieldBook mFieldBook;
};

int Read(TToolContext& context, const TToolArguments& arguments)
{
    int measures = 0;
    int points = 0;
    if (!ImportInstrumentFile(arguments.Input, context.Recorders(arguments), true, measures, points, {}, arguments.Kind))
        return kToolFailed;
    const std::string csv = TablesCsv(context.FieldBook(), context.Coord());
    // A short write or a failed flush counts as a failure.
    if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0) {
        PrintError(QStringLiteral("impossibile scrivere sullo standard output"));
        return kToolFailed;
    }
    return kToolDone;
}

int Write(TToolContext& context, const TToolArguments& arguments)
{
    QFile input(arguments.Input);
    if (!input.open(QIODevice::ReadOnly)) {
        PrintError(QStringLiteral("%1: %2").arg(arguments.Input, input.errorString()));
        return kToolFailed;
    }
    const QByteArray text = input.readAll();
    QString error;
    if (!ReadCoordinatesCsv(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), context.Coord(),
                            error)) {
        PrintError(QStringLiteral("%1, %2").arg(arguments.Input, error));
        return kToolFailed;
    }
    int points = 0;
    // With --type the format kind is passed directly; otherwise the recorders, which carry the
    // --format-id, give the format.
    const bool written = arguments.Kind ? WriteRecorderFile(arguments.Output, *arguments.Kind, points)
                                        : WriteRecorderFile(arguments.Output, context.Recorders(arguments), points);
    return written ? kToolDone : kToolFailed;
}

}  // namespace

int RunRecorderFileTool(const QString& executableFile, const QStringList& arguments)
{
    QString usageError;
    const std::optional<TToolArguments> parsed = ParseToolArguments(arguments, usageError);
    // A usage error prints the message and then the usage on standard error; --help prints the
    // usage on standard output.
    if (!parsed) {
        PrintError(usageError);
        std::fputs(ToolUsage().toUtf8().constData(), stderr);
        return kToolUsageError;
    }
    if (parsed->Action == TToolAction::Help) {
        std::fputs(ToolUsage().toUtf8().constData(), stdout);
        return kToolDone;
    }

    TStandardErrorLines notices;
    const TScopedNotifier noticeGuard(notices);
    TToolContext context(executableFile);
    // A format id is looked up in the data-format table, which needs the message file; --type does
    // not need it.
    if (parsed->FormatId && !context.HasMessages()) {
        PrintError(QStringLiteral("impossibile aprire il file dei messaggi %1, che contiene la tabella dei formati dati")
                       .arg(context.MessageFile()));
        return kToolFailed;
    }
    return parsed->Action == TToolAction::Read ? Read(context, *parsed) : Write(context, *parsed);
}

}  // namespace pelmora::tool
