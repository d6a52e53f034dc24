/*
 * Runs Movrel's own reader and external programs on a file and turns what each finds into lines of
 * text that tests can compare. Run starts a program, waits for it and collects its output. It
 * reports a missing, hung, crashed or failing program as one error line beginning with "<". Each
 * reader then either returns that line or parses the program's output into one line per record,
 * point or feature.
 */
#include "PeerReaders.h"

#include "companion/FileConversion.h"
#include "companion/SurveyFields.h"
#include "platform/CodePage.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace movrel::test {
namespace {

// Each program gets one minute to end before it counts as not ending.
constexpr int kPeerTimeoutMs = 60000;

struct TRun
{
    bool Ran = false;
    QString Output;
    QString Errors;
};

// A program given with a '/' is used as is; a bare name is looked up on PATH. Ran is false in
// every early return, so callers can return Errors as their whole answer.
TRun Run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {})
{
    const QString found = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    TRun run;
    if (found.isEmpty()) {
        run.Errors = QStringLiteral("<%1 is missing: scripts/install-deps.sh --tests installs it>").arg(program);
        return run;
    }
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(found, arguments);
    if (!process.waitForFinished(kPeerTimeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        run.Errors = QStringLiteral("<%1 did not end: %2>").arg(program, process.errorString());
        return run;
    }
    // Only exit code 0 counts as a run; the output is still kept after a failure.
    run.Ran = process.exitCode() == 0;
    run.Output = QString::fromUtf8(process.readAllStandardOutput());
    run.Errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (!run.Ran)
        run.Errors = QStringLiteral("<%1 failed: %2>").arg(QFileInfo(program).fileName(), run.Errors);
    return run;
}

QString FieldText(const CSurveyRecord& record, const TSurveyField& field)
{
    // The field holds a pointer to a CSurveyRecord member. String members are converted from the
    // code page, and numbers are written with up to 15 significant digits, so 1234.5678 stays
    // "1234.5678".
    return std::visit(
        [&record](auto member) {
            using TValue = std::remove_cvref_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<TValue, std::string>)
                return pelmora::FromCodePage(record.*member);
            else
                return QString::number(record.*member, 'g', 15);
        },
        field.Member);
}

}  // namespace

QString RecordsText(const CSurveyData& data)
{
    QStringList lines;
    for (int i = 0; i < data.GetSize(); ++i) {
        const CSurveyRecord& record = data.GetAt(i);
        // Kind 0, 1 or 2 picks 'H', 'S' or 'P'; any other kind also shows as 'H'.
        QString line = QString(QLatin1Char("HSP"[record.Kind >= 0 && record.Kind <= 2 ? record.Kind : 0]));
        // Fields of the header word are listed only for the first record.
        for (const TSurveyField& field : SurveyFields())
            if (HasField(record, field) && (i == 0 || field.Word != TFlagWord::Header))
                line += QLatin1Char(' ') + QLatin1String(field.Id.data(), qsizetype(field.Id.size()))
                        + QLatin1Char('=') + FieldText(record, field);
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QString ReadWithMovrel(int inputType, const QString& path)
{
    TConvertOptions options;
    options.Csv = {",", false, 1};
    CSurveyData data;
    const TConvertResult result = ReadConversionInput(inputType, path, data, options);
    // The records are appended even when the reader refused the file, so anything it stored before
    // refusing shows up in the result.
    QString text = result.Status == TConvertStatus::Done ? QStringLiteral("read") : QStringLiteral("refused");
    if (!result.Message.isEmpty())
        text += QStringLiteral(": ") + result.Message;
    return text + QLatin1Char('\n') + RecordsText(data);
}

QString ReadWithRecorderFile(const QString& path, const char* formatId)
{
    const pelmora::test::TTempFolder dataFolder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the program's data folder at a new temporary folder for this run.
    environment.insert(QStringLiteral("PELMORA_DATA_DIR"), dataFolder.Path());
    const TRun run = Run(QStringLiteral(PELMORA_RUNTIME_DIR "/recorder-file"),
                         {QStringLiteral("read"), QStringLiteral("--format-id"), QLatin1String(formatId), path},
                         environment);
    QString text = run.Output.trimmed();
    // Notices and errors follow the output on their own line.
    if (!run.Errors.isEmpty())
        text += QStringLiteral("\n") + run.Errors;
    return text;
}

QString ReadWithTotalOpenStation(const QString& path, const char* format)
{
    const TRun run = Run(QStringLiteral("totalopenstation-cli-parser"),
                         {QStringLiteral("-i"), path, QStringLiteral("-f"), QLatin1String(format), QStringLiteral("-t"),
                          QStringLiteral("csv")});
    if (!run.Ran)
        return run.Errors;
    // "pid","type","point_name","x","y","z",...: the name, or the id where the format has none.
    QStringList points;
    const QStringList lines = run.Output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Starts at 1 to skip the CSV header line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].trimmed().split(QLatin1Char(','));
        if (fields.size() < 6)
            continue;
        // The line is split on every comma, then quotes are stripped. For example,
        // "1","pt","A12","10.5","20.25","3" becomes "A12 10.5 20.25 3", and the id is used when
        // the name field is empty.
        const auto text = [&fields](int field) { return QString(fields[field]).remove(QLatin1Char('"')).trimmed(); };
        points << QStringList{text(2).isEmpty() ? text(0) : text(2), text(3), text(4), text(5)}.join(QLatin1Char(' '));
    }
    return points.join(QLatin1Char('\n'));
}

QString ReadGsiAnglesWithTotalOpenStation(const QString& path)
{
    // The parser's module is found by the interpreter its command runs with.
    const QString command = QStandardPaths::findExecutable(QStringLiteral("totalopenstation-cli-parser"));
    QFile script(command);
    if (command.isEmpty() || !script.open(QIODevice::ReadOnly))
        return QStringLiteral("<totalopenstation-cli-parser is missing: scripts/install-deps.sh --tests installs it>");
    // The command's first line is its "#!" line; dropping the first two characters leaves the
    // interpreter's path.
    const QString interpreter = QString::fromUtf8(script.readLine()).trimmed().remove(0, 2);
    // For each row, the script rebuilds the parser's word table from that row's words. It prints
    // words 21 and 22 through the parser's own angle method, using the unit that the fourth info
    // character selects in its unit table.
    static const QString kAngles = QStringLiteral(
        "import sys\n"
        "from totalopenstation.formats.leica_gsi import FormatParser, UNITS\n"
        "parser = FormatParser(open(sys.argv[1]).read())\n"
        "for row in parser.rows:\n"
        "    parser.tdict = {}\n"
        "    for t in row.split():\n"
        "        t = t.lstrip('*')\n"
        "        parser.tdict[t[0:2]] = {'wordindex': t[0:2], 'info': t[2:6], 'sign': t[6], 'data': t[7:]}\n"
        "    for index in ('21', '22'):\n"
        "        if index in parser.tdict:\n"
        "            unit = UNITS[UNITS[parser.tdict[index]['info'][3]]]\n"
        "            print(index, parser._get_angle(index, unit))\n");
    // The path reaches the script as sys.argv[1].
    const TRun run = Run(interpreter, {QStringLiteral("-c"), kAngles, path});
    return run.Ran ? run.Output.trimmed() : run.Errors;
}

QString ReadWithOgrInfo(const QString& path)
{
    // -ro opens the file read-only, and -al lists every layer with its features.
    const TRun run = Run(QStringLiteral("ogrinfo"), {QStringLiteral("-ro"), QStringLiteral("-al"), path});
    if (!run.Ran)
        return run.Errors;
    QStringList features;
    QString layer, text;
    for (const QString& line : run.Output.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // A new feature clears the layer and text, so a feature without them does not inherit the
        // previous one's. Only POINT geometries produce a line.
        if (trimmed.startsWith(QLatin1String("OGRFeature(")))
            layer = text = QString();
        else if (trimmed.startsWith(QLatin1String("Layer (String) = ")))
            layer = trimmed.section(QLatin1String(" = "), 1);
        else if (trimmed.startsWith(QLatin1String("Text (String) = ")))
            text = trimmed.section(QLatin1String(" = "), 1);
        else if (trimmed.startsWith(QLatin1String("POINT")))
            features << layer + QLatin1Char('|') + text + QLatin1Char('|') + trimmed;
    }
    return features.join(QLatin1Char('\n'));
}

}  // namespace movrel::test
