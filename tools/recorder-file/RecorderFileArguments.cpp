/*
 * Parses the recorder-file command line into a TToolArguments. The first word picks read or write,
 * the options after it pick a data format either by table identifier or by type and subtype, and
 * the remaining words are the files. Any problem stops parsing at once and puts its message in
 * error. Help is returned only for --help or -h as the first word.
 */
#include "recorder-file/RecorderFileArguments.h"

namespace pelmora::tool {
namespace {

constexpr int kLargestFormatId = 999;
constexpr int kLargestFormatType = 99;
constexpr int kLargestSubtype = 99;

// A whole number of at most three digits, as the columns of the data-format table hold them.
std::optional<int> SmallNumber(const QString& text, int largest)
{
    // Only digits are accepted, one to three of them, so signs, blanks and "1000" are refused;
    // "007" gives 7, and 0 passes.
    if (text.isEmpty() || text.size() > 3)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int value = text.toInt();
    return value <= largest ? std::optional<int>(value) : std::nullopt;
}

// One option's name, its largest value, and the value given, if any.
struct TOption
{
    const char* Name;
    int Largest;
    std::optional<int> Value;
};

}  // namespace

QString ToolUsage()
{
    return QStringLiteral(
        "uso: recorder-file read (--format-id N | --type T [--subtype S]) FILE\n"
        "     recorder-file write (--format-id N | --type T [--subtype S]) COORDINATE.csv OUT\n"
        "N: l'identificativo a tre cifre di una riga della tabella dei formati dati;\n"
        "T, S: un tipo di formato (1-99) e il suo sottotipo (0-99, 0 se non dato).\n"
        "read stampa il libretto e le coordinate lette come CSV; write scrive i punti del CSV\n"
        "(colonne point,code,east,north,height,description) nel formato dato.\n");
}

std::optional<TToolArguments> ParseToolArguments(const QStringList& arguments, QString& error)
{
    TToolArguments parsed;
    if (arguments.isEmpty()) {
        error = QStringLiteral("manca il comando (read o write)");
        return std::nullopt;
    }
    const QString& command = arguments.front();
    if (command == QLatin1String("--help") || command == QLatin1String("-h"))
        return parsed;
    if (command == QLatin1String("read"))
        parsed.Action = TToolAction::Read;
    else if (command == QLatin1String("write"))
        parsed.Action = TToolAction::Write;
    else {
        error = QStringLiteral("comando sconosciuto: %1").arg(command);
        return std::nullopt;
    }

    TOption options[] = {{"--format-id", kLargestFormatId, {}}, {"--type", kLargestFormatType, {}},
                         {"--subtype", kLargestSubtype, {}}};
    QStringList files;
    // Words that match no option and do not begin with "--" are files, kept in order, so options
    // and files can be mixed.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        TOption* option = nullptr;
        for (TOption& candidate : options)
            if (argument == QLatin1String(candidate.Name))
                option = &candidate;
        if (!option) {
            if (argument.startsWith(QLatin1String("--"))) {
                error = QStringLiteral("opzione sconosciuta: %1").arg(argument);
                return std::nullopt;
            }
            files << argument;
            continue;
        }
        // An option given twice, or given last with no word after it, is refused.
        if (option->Value || i + 1 >= arguments.size()) {
            error = QStringLiteral("%1 va dato una volta, con un numero").arg(QLatin1String(option->Name));
            return std::nullopt;
        }
        // The next word is always taken as the number, so "--type --subtype" fails here rather
        // than as an unknown option.
        option->Value = SmallNumber(arguments[++i], option->Largest);
        if (!option->Value) {
            error = QStringLiteral("%1: numero non valido (0-%2): %3")
                        .arg(QLatin1String(option->Name))
                        .arg(option->Largest)
                        .arg(arguments[i]);
            return std::nullopt;
        }
    }

    // Binds by position, so the order of the options array matters.
    const auto& [formatId, formatType, subtype] = options;
    if (formatId.Value.has_value() == formatType.Value.has_value()) {
        error = QStringLiteral("va data una sola tra --format-id e --type");
        return std::nullopt;
    }
    if (subtype.Value && !formatType.Value) {
        error = QStringLiteral("--subtype va dato con --type");
        return std::nullopt;
    }
    parsed.FormatId = formatId.Value;
    if (formatType.Value)
        parsed.Kind = TFormatKind{*formatType.Value, subtype.Value.value_or(0)};

    // read takes one file; write takes the CSV and then the output file.
    const int wanted = parsed.Action == TToolAction::Read ? 1 : 2;
    if (files.size() != wanted) {
        error = parsed.Action == TToolAction::Read ? QStringLiteral("read vuole un file da leggere")
                                                   : QStringLiteral("write vuole il CSV delle coordinate e il file da scrivere");
        return std::nullopt;
    }
    parsed.Input = files[0];
    if (wanted == 2)
        parsed.Output = files[1];
    return parsed;
}

}  // namespace pelmora::tool
