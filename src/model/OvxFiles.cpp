#include "model/OvxFiles.h"

#include "model/AppContext.h"
#include "model/ByteImage.h"
#include "model/ZRUtils.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pelmora {


namespace {

constexpr std::int64_t kVersionOffset = 20;
constexpr std::int64_t kHeaderOffset = 80;
constexpr std::int64_t kHeaderSize = 10;  // ready word, key, stored group count, release stamp
constexpr std::int64_t kIndexOffset = 90;
constexpr std::int64_t kIndexRecordSize = 24;
constexpr int kLowestGroup = -TOvxFiles::GroupBias;

// The message shown when a message file exists but cannot be read; the message file itself cannot
// supply it then.
const char kOpenErrorText[] = "Impossibile leggere il file dei messaggi";

std::string TrimTrailingBlanks(const char* data, std::size_t length)
{
    while (length > 0 && data[length - 1] == ' ')
        --length;
    return std::string(data, length);
}

}  // namespace

TOvxFiles::TOvxFiles() = default;

TOvxFiles::~TOvxFiles()
{
    Close();
}

bool TOvxFiles::IsOpen() const
{
    return mFile != nullptr;
}

void TOvxFiles::Close()
{
    mFile.reset();
    mFileSize = 0;
    mGroupCount = 0;
}

void TOvxFiles::Fail(TOvxOpenFailure kind, const QString& reason)
{
    mLastOpenFailureKind = kind;
    mLastOpenFailure = reason;
    Close();
}

// A damaged file is told once, with the reason; the message file itself cannot supply the text.
std::int16_t TOvxFiles::FailDamaged(const QString& fileName, const QString& reason)
{
    Fail(TOvxOpenFailure::Damaged, reason);
    NotifyError(QStringLiteral("%1 %2: il file è danneggiato (%3). Reinstallare il programma.")
                    .arg(QLatin1String(kOpenErrorText), QDir::toNativeSeparators(fileName), reason));
    return kOvxFailed;
}

std::int16_t TOvxFiles::Open(const QString& fileName)
{
    Close();
    mLastOpenFailure.clear();
    mLastOpenFailureKind = TOvxOpenFailure::None;
    if (!QFileInfo(fileName).isFile()) {
        Fail(TOvxOpenFailure::Missing, QStringLiteral("il file non esiste"));
        return kOvxFailed;
    }

    mFile = std::make_unique<QFile>(fileName);
    if (!mFile->open(QIODevice::ReadOnly)) {
        Fail(TOvxOpenFailure::Unreadable, mFile->errorString());
        NotifyError(QLatin1String(kOpenErrorText) + QLatin1Char(' ') + QDir::toNativeSeparators(fileName));
        return kOvxFailed;
    }
    mFileSize = mFile->size();

    char version = 0;
    if (ReadAt(kVersionOffset, &version, 1) && version >= '0' && version <= '9' && version - '0' < FormatVersion)
        NotifyWarning(QStringLiteral("File messaggi non aggiornato con 7.0"));

    std::uint8_t header[kHeaderSize];
    if (!ReadAt(kHeaderOffset, reinterpret_cast<char*>(header), kHeaderSize))
        return FailDamaged(fileName, QStringLiteral("l'intestazione è incompleta"));
    const auto readyWord = ReadLittleEndian<std::int16_t>(header);
    const auto key = ReadLittleEndian<std::uint16_t>(header + 2);
    const auto storedGroupCount = ReadLittleEndian<std::uint16_t>(header + 4);
    const auto releaseStamp = ReadLittleEndian<std::int32_t>(header + 6);
    mGroupCount = static_cast<std::int16_t>(storedGroupCount ^ key);

    if (QFileInfo(fileName).suffix().toUpper() == QLatin1String("OVS") && ReleaseStamp > 0 && releaseStamp != ReleaseStamp)
        NotifyWarning(QStringLiteral("File messaggi appartenente ad un'altra release"));

    if (readyWord == 0) {
        Fail(TOvxOpenFailure::NotReady, QStringLiteral("il file non è pronto per l'uso"));
        return kOvxFailed;
    }
    if (const QString damage = IndexDamage(); !damage.isEmpty())
        return FailDamaged(fileName, damage);
    return kOvxReady;
}

// The index of every group lies whole in the file, and each group's slots lie behind the index and
// within the file; a group without slots is empty. Reads the index once, at most some 800 KB.
QString TOvxFiles::IndexDamage() const
{
    if (mGroupCount < kLowestGroup)
        return QStringLiteral("il numero dei gruppi (%1) non è valido").arg(mGroupCount);
    const std::int64_t recordCount = std::int64_t(mGroupCount) - kLowestGroup + 1;
    const std::int64_t indexEnd = kIndexOffset + recordCount * kIndexRecordSize;
    if (indexEnd > mFileSize)
        return QStringLiteral("l'indice dei %1 gruppi supera la fine del file, che è di %2 byte")
            .arg(recordCount)
            .arg(mFileSize);
    std::vector<char> index(static_cast<std::size_t>(indexEnd - kIndexOffset));
    if (!ReadAt(kIndexOffset, index.data(), static_cast<std::int64_t>(index.size())))
        return QStringLiteral("l'indice dei gruppi non si può leggere");
    for (std::int64_t record = 0; record < recordCount; ++record) {
        const auto* fields = reinterpret_cast<const std::uint8_t*>(index.data()) + record * kIndexRecordSize;
        const auto slotCount = ReadLittleEndian<std::int16_t>(fields + 4);
        if (slotCount == 0)
            continue;
        const auto slotLength = ReadLittleEndian<std::int16_t>(fields + 6);
        const std::int64_t firstSlot = std::int64_t(ReadLittleEndian<std::int32_t>(fields)) - 1;
        const std::int64_t group = record + kLowestGroup;
        if (slotCount < 0 || slotLength <= 0)
            return QStringLiteral("il gruppo %1 ha %2 testi lunghi %3 byte").arg(group).arg(slotCount).arg(slotLength);
        if (firstSlot < indexEnd || firstSlot + std::int64_t(slotCount) * slotLength > mFileSize)
            return QStringLiteral("i testi del gruppo %1 sono fuori dal file").arg(group);
    }
    return {};
}

bool TOvxFiles::ReadAt(std::int64_t offset, char* data, std::int64_t length) const
{
    return mFile && offset >= 0 && offset + length <= mFileSize && mFile->seek(offset) &&
           mFile->read(data, length) == length;
}

// The index record of a group, with its slot area bounded by the file: slots beyond the end of the
// file read as blanks, as a short read would leave them.
bool TOvxFiles::ReadGroupIndex(int group, TGroupIndex& index) const
{
    if (!mFile || mGroupCount <= 0 || group < kLowestGroup || group > mGroupCount)
        return false;
    std::uint8_t record[kIndexRecordSize];
    const std::int64_t offset = kIndexOffset + static_cast<std::int64_t>(group + GroupBias) * kIndexRecordSize;
    if (!ReadAt(offset, reinterpret_cast<char*>(record), kIndexRecordSize))
        return false;
    const auto start = ReadLittleEndian<std::int32_t>(record);
    index.SlotCount = ReadLittleEndian<std::int16_t>(record + 4);
    index.SlotLength = ReadLittleEndian<std::int16_t>(record + 6);
    index.FirstSlot = static_cast<std::int64_t>(start) - 1;
    // Storage forms 0 and 3 are both plain text; the files of this program use no other.
    return index.FirstSlot > 0 && index.SlotCount > 0 && index.SlotLength > 0;
}

std::string TOvxFiles::ReadText(int group, int index) const
{
    TGroupIndex groupIndex;
    if (!ReadGroupIndex(group, groupIndex) || index < 1 || index > groupIndex.SlotCount)
        return {};
    std::string slot(static_cast<std::size_t>(groupIndex.SlotLength), ' ');
    const std::int64_t offset = groupIndex.FirstSlot + static_cast<std::int64_t>(index - 1) * groupIndex.SlotLength;
    const std::int64_t available = std::clamp<std::int64_t>(mFileSize - offset, 0, groupIndex.SlotLength);
    if (available > 0 && !ReadAt(offset, slot.data(), available))
        return {};
    return TrimTrailingBlanks(slot.data(), slot.size());
}

// The whole group is read at once. Only what the file holds is read: slots past its end are blank,
// so a damaged index record cannot make the reader allocate more than the file's size.
void TOvxFiles::ReadGroup(int group, int& count, std::vector<std::string>& list) const
{
    list.clear();
    count = 0;
    TGroupIndex index;
    if (!ReadGroupIndex(group, index))
        return;
    const std::int64_t areaSize = static_cast<std::int64_t>(index.SlotCount) * index.SlotLength;
    const std::int64_t available = std::clamp<std::int64_t>(mFileSize - index.FirstSlot, 0, areaSize);
    std::string area(static_cast<std::size_t>(available), ' ');
    if (available > 0 && !ReadAt(index.FirstSlot, area.data(), available))
        return;
    list.reserve(static_cast<std::size_t>(index.SlotCount));
    for (std::int64_t slot = 0; slot < index.SlotCount; ++slot) {
        const std::int64_t begin = std::min(slot * index.SlotLength, available);
        const std::int64_t end = std::min(begin + index.SlotLength, available);
        list.push_back(TrimTrailingBlanks(area.data() + begin, static_cast<std::size_t>(end - begin)));
    }
    count = index.SlotCount;
}

std::vector<std::string> TOvxFiles::ReadGroup(int group) const
{
    std::vector<std::string> list;
    int count = 0;
    ReadGroup(group, count, list);
    return list;
}

int GetLanguageNumber()
{
    if (!App().OvxFiles)
        return 0;
    int error = 0;
    const int language = StrToIntSafe(App().OvxFiles->ReadText(kGroupLanguage, 2), error);
    return error == 0 ? language : 0;
}

int CharsetForLanguage(int language)
{
    switch (language) {
    case 6: return 161;  // Greek
    case 7: return 238;  // Eastern Europe
    case 8: return 162;  // Turkish
    case 9: return 204;  // Russian
    default: return 1;   // the default character set
    }
}

int GetLanguageCharset()
{
    return CharsetForLanguage(GetLanguageNumber());
}

QLocale LocaleForLanguage(const QString& name, int language)
{
    const QString wanted = name.trimmed();
    if (!wanted.isEmpty()) {
        for (int value = QLocale::AnyLanguage + 1; value <= QLocale::LastLanguage; ++value) {
            const auto candidate = static_cast<QLocale::Language>(value);
            const QLocale locale(candidate);
            if (locale.language() != candidate)
                continue;  // Qt has no data for it
            if (wanted.compare(locale.nativeLanguageName(), Qt::CaseInsensitive) == 0 ||
                wanted.compare(QLocale::languageToString(candidate), Qt::CaseInsensitive) == 0)
                return locale;
        }
    }
    switch (language) {
    case 0: return QLocale(QLocale::Italian, QLocale::Italy);
    case 6: return QLocale(QLocale::Greek, QLocale::Greece);
    case 8: return QLocale(QLocale::Turkish, QLocale::Turkey);
    case 9: return QLocale(QLocale::Russian, QLocale::Russia);
    default: return QLocale::system();
    }
}

// Asked for every date shown or printed: the last answer is kept while the language stays the same.
QLocale GetLanguageLocale()
{
    struct TLastAnswer
    {
        QString Name;
        int Language = -1;
        QLocale Locale;
    };
    static TLastAnswer last;
    const std::string name = App().OvxFiles ? App().OvxFiles->ReadText(kGroupLanguage, 1) : std::string();
    const QString decoded = FromCodePage(name);
    const int language = GetLanguageNumber();
    if (language != last.Language || decoded != last.Name)
        last = {decoded, language, LocaleForLanguage(decoded, language)};
    return last.Locale;
}

}  // namespace pelmora
