#include "model/Codes.h"

#include "platform/AtomicSave.h"
#include "platform/Notifier.h"
#include "platform/TextEncoding.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pelmora {

namespace {

constexpr char kSeparator = ',';
constexpr qint64 kLargestCodeFile = 16 << 20;

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Letters a to z in upper case; other bytes as they are.
char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// Calls `take` for each line of the text; lines end with CR LF, LF or CR.
template <typename F>
void ForEachLine(std::string_view text, F take)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        take(text.substr(start, end - start));
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

}  // namespace

TCodes::TCodes(const QString& fileName)
    : mFileName(fileName)
{
    Load();
}

void TCodes::Load()
{
    if (!QFileInfo::exists(mFileName)) {
        mLoadResult = TCodesLoadResult::Created;
        QString error;
        if (!SaveFileAtomically(mFileName, QByteArray(), &error))
            NotifyError(QStringLiteral("Impossibile creare il file dei codici \"%1\": %2.").arg(mFileName, error));
        return;
    }
    QFile file(mFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        mLoadResult = TCodesLoadResult::Unreadable;
        NotifyError(QStringLiteral("Impossibile leggere il file dei codici \"%1\": %2. I codici non sono "
                                   "disponibili e il file non verrà modificato.")
                        .arg(mFileName, file.errorString()));
        return;
    }
    // A code file holds some thousand lines at most; anything far larger is not one.
    const bool tooLarge = file.size() > kLargestCodeFile;
    const QByteArray image = tooLarge ? QByteArray() : file.readAll();
    if (tooLarge || file.error() != QFileDevice::NoError) {
        mLoadResult = TCodesLoadResult::Unreadable;
        const QString reason = tooLarge ? QStringLiteral("è di %1 byte, più di quanti ne abbia un file dei codici (%2 MB)")
                                              .arg(file.size())
                                              .arg(kLargestCodeFile >> 20)
                                        : file.errorString();
        NotifyError(QStringLiteral("Errore durante la lettura del file dei codici \"%1\": %2. Il file non "
                                   "verrà modificato.")
                        .arg(mFileName, reason));
        return;
    }
    mLoadResult = TCodesLoadResult::Loaded;
    ReadImage(image);
}

// A line without a comma is skipped. Otherwise the code is what comes before the first comma (leading
// blanks kept) and the description everything after it, further commas included; both are padded with
// blanks to their capacity. A file an editor saved as UTF-8 (with a byte-order mark or without) is read
// into the code page; the mark is no part of the first code.
void TCodes::ReadImage(const QByteArray& image)
{
    const std::string text =
        TextInCodePage(std::string_view(image.constData(), static_cast<std::size_t>(image.size())));
    ForEachLine(text, [this](std::string_view line) {
        const std::size_t comma = line.find(kSeparator);
        if (comma == std::string_view::npos)
            return;
        TCodeRec rec;
        InitCodeRec(rec);
        rec.Code = std::string(line.substr(0, std::min<std::size_t>(comma, TName::capacity())))
            + std::string(TName::capacity(), ' ');
        rec.Description = std::string(line.substr(comma + 1, TDescription::capacity()))
            + std::string(TDescription::capacity(), ' ');
        TRecordList::Add(rec);
    });
}

bool TCodes::IsStorableCode(std::string_view code)
{
    return code.find(kSeparator) == std::string_view::npos && !HasLineBreak(code);
}

bool TCodes::IsStorableDescription(std::string_view description)
{
    return !HasLineBreak(description);
}

bool TCodes::Add(const TCodeRec& rec)
{
    if (!IsStorableCode(rec.Code.View()) || !IsStorableDescription(rec.Description.View()))
        return false;
    TRecordList::Add(rec);
    return true;
}

bool TCodes::SetCode(int index, std::string_view code)
{
    if (index < 0 || index >= Count() || !IsStorableCode(code))
        return false;
    Row(index).Code = code;
    return true;
}

std::string_view TCodes::DescriptionOf(std::string_view code) const
{
    const std::string_view key = TrimBlanks(code);
    for (const auto& row : Items) {
        if (EqualIgnoringCase(TrimBlanks(row->Code.View()), key))
            return TrimBlanks(row->Description.View());
    }
    return {};
}

QByteArray TCodes::FileImage() const
{
    QByteArray image;
    for (const auto& row : Items) {
        const std::string_view code = TrimBlanks(row->Code.View());
        const std::string_view description = TrimBlanks(row->Description.View());
        image.append(code.data(), static_cast<qsizetype>(code.size()));
        image.append(kSeparator);
        image.append(description.data(), static_cast<qsizetype>(description.size()));
        image.append("\r\n");
    }
    return image;
}

bool TCodes::Save() const
{
    if (mLoadResult == TCodesLoadResult::Unreadable) {
        NotifyWarning(QStringLiteral("Il file dei codici \"%1\" non è stato salvato: non era stato possibile "
                                     "leggerlo all'avvio e i codici che contiene vengono conservati.")
                          .arg(mFileName));
        return false;
    }
    QString error;
    if (!SaveFileAtomically(mFileName, FileImage(), &error)) {
        NotifyError(QStringLiteral("Impossibile salvare il file dei codici \"%1\": %2.").arg(mFileName, error));
        return false;
    }
    return true;
}

}  // namespace pelmora
