#include "model/CaddArea.h"

#include "model/ByteImage.h"
#include "model/MessageText.h"
#include "model/OvxFiles.h"
#include "model/ZRUtils.h"
#include "platform/AtomicSave.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "platform/SettingsIni.h"
#include "platform/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <limits>

namespace pelmora {


namespace {

constexpr int kTextListTooLarge = 3;  // of the common messages (group 2160)

QString WithSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Read-only files lie beside the executable when the message file is there (a build tree or a
// portable copy), else in the installed share folder.
QString ResolveProgramFolder(const QString& executableFile)
{
    const QString besideExecutable = WithSlash(QFileInfo(executableFile).absolutePath());
    if (QFileInfo::exists(besideExecutable + QLatin1String(kProgramBaseName) + QLatin1String(".OVS")))
        return besideExecutable;
    return WithSlash(QStringLiteral(PELMORA_SHARE_DIR));
}

// The companion lists hold some lines each; a larger file is not one of them and is not read, so that
// a wrong or damaged file cannot hold up the start or fill the memory.
constexpr qint64 kLargestCompanionList = 1 << 20;

const TFallbackText kFallbackTexts[] = {
    {kTextListTooLarge, "Il file \"%1\" non viene letto: è di %2 byte, più di quanti ne abbia un elenco del "
                        "programma (%3 MB). Il file resta com'è."},
};

// One entry a line; lines end with CR LF, LF or CR, the last one may have no line end. A list an
// editor saved as UTF-8 is read as such, without its byte-order mark.
QStringList ReadLines(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(kLargestCompanionList + 1);
    if (bytes.size() > kLargestCompanionList) {
        NotifyWarning(MessageText(kGroupOpenError, kTextListTooLarge, kFallbackTexts)
                          .arg(QDir::toNativeSeparators(fileName))
                          .arg(std::max(file.size(), qint64(bytes.size())))
                          .arg(kLargestCompanionList >> 20));
        return {};
    }
    const std::string text =
        TextInCodePage(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QStringList lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines << FromCodePage(std::string_view(text).substr(start, end - start));
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

constexpr int kBlockHeaderSize = 4;

// No block the reader can reach lies beyond this: each of the expected blocks is at most a head and
// the largest size a 16-bit field gives. A longer (damaged) file is read only this far.
constexpr qint64 kLongestCfgFile =
    kCfgHeaderSize + qint64(kCfgBlockCount) * (kBlockHeaderSize + std::numeric_limits<std::int16_t>::max());

}  // namespace

TCaddArea::TCaddArea(const QString& executableFile)
{
    ProgramFolder = ResolveProgramFolder(executableFile);
    DataPath = DataFolder();

    const QString base = QLatin1String(kProgramBaseName);
    MessageFile = ProgramFolder + base + QLatin1String(".OVS");
    CfgFile = DataPath + base + QLatin1String(".CFG");
    FontFile = ProgramFolder + base + QLatin1String(".FNT");
    SymbolFile = ProgramFolder + base + QLatin1String(".SMB");
    ReportFile = ProgramFolder + QLatin1String("STREVO.OVP");
    LineFile = DataPath + QLatin1String("Support/") + base + QLatin1String(".LIN");
    PgpFile = DataPath + base + QLatin1String(".PGP");
    TncFile = DataPath + base + QLatin1String(".TNC");
    SerialPortsFile = DataPath + QLatin1String("serialports.ini");

    TCfgFolders folders;
    folders.ProgramFolder = ToCodePage(ProgramFolder);
    folders.DataPath = ToCodePage(DataPath);
    folders.PregeoFolder = "/opt/PREGEO/";
    folders.FontsFolder = folders.ProgramFolder + "FONTS/";
    folders.TemplateFolder = folders.DataPath + "TEMPLATE/";
    folders.ProgramFilesFolder = "/opt";
    for (int position = 0; position < kCfgBlockCount; ++position)
        mBlocks[position] = DefaultCfgBlockImage(position, folders);

    TakeTypedBlocks();
}

QString TCaddArea::LastFolderPath() const
{
    return FromCodePage(LastFolder.View());
}

void TCaddArea::SetLastFolderPath(const QString& folder)
{
    LastFolder = ToCodePage(WithSlash(folder));
}

QString TCaddArea::StartFolderPath() const
{
    const QString last = LastFolderPath();
    const QFileInfo lastFolder(last);
    if (!last.isEmpty() && lastFolder.isDir() &&
        lastFolder.canonicalFilePath() != QFileInfo(ProgramFolder).canonicalFilePath())
        return WithSlash(lastFolder.absoluteFilePath());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return WithSlash(!documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

// The blocks the program uses live in typed fields; their images are made when the file is written.
std::array<std::vector<std::uint8_t>, kCfgBlockCount> TCaddArea::CurrentBlockImages() const
{
    auto blocks = mBlocks;
    std::memcpy(blocks[kCfgLastFolderBlock].data(), &LastFolder, sizeof LastFolder);
    EncodeRecorderArray(RecorderArray, blocks[kCfgRecorderArrayBlock].data());
    return blocks;
}

void TCaddArea::TakeTypedBlocks()
{
    std::memcpy(&LastFolder, mBlocks[kCfgLastFolderBlock].data(), sizeof LastFolder);
    DecodeRecorderArray(mBlocks[kCfgRecorderArrayBlock].data(), RecorderArray);
}

std::vector<std::uint8_t> TCaddArea::CfgImage() const
{
    std::vector<std::uint8_t> image;
    TByteImageWriter writer(image);
    writer.Bytes(CfgHeader());
    const auto& layout = CfgBlockLayout();
    const auto blocks = CurrentBlockImages();
    for (int position = 0; position < kCfgBlockCount; ++position) {
        writer.Int16(layout[position].Tag);
        writer.Int16(layout[position].Size);
        writer.Bytes({reinterpret_cast<const char*>(blocks[position].data()), blocks[position].size()});
    }
    return image;
}

// Each expected block is matched by tag and then by size. A block of another tag is left in place
// for the next expected one; a block of another size is skipped and its field keeps its value.
// Sizes are bounded by what the file holds: a block that reaches beyond the end ends the reading.
TCfgLoadResult TCaddArea::ReadCfgImage(const std::vector<std::uint8_t>& image)
{
    const auto& layout = CfgBlockLayout();
    const std::size_t end = image.size();
    std::size_t position = kCfgHeaderSize;
    mBlocks = CurrentBlockImages();
    int blocksRead = 0;
    for (int block = 0; block < kCfgBlockCount; ++block) {
        if (position + kBlockHeaderSize > end)
            break;
        const auto tag = ReadLittleEndian<std::int16_t>(&image[position]);
        const auto size = ReadLittleEndian<std::int16_t>(&image[position + 2]);
        if (tag != layout[block].Tag)
            continue;
        if (size < 0 || position + kBlockHeaderSize + static_cast<std::size_t>(size) > end)
            break;
        position += kBlockHeaderSize;
        if (size == layout[block].Size) {
            std::memcpy(mBlocks[block].data(), &image[position], static_cast<std::size_t>(size));
            ++blocksRead;
        }
        position += static_cast<std::size_t>(size);
    }
    mBlocks[kCfgClearedOnLoadBlock].assign(mBlocks[kCfgClearedOnLoadBlock].size(), 0);
    TakeTypedBlocks();
    return blocksRead == kCfgBlockCount ? TCfgLoadResult::Loaded : TCfgLoadResult::Damaged;
}

TCfgLoadResult TCaddArea::LoadCfg()
{
    TCfgLoadResult result = TCfgLoadResult::NoFile;
    QFile file(CfgFile);
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.read(kLongestCfgFile);
        result = ReadCfgImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        if (result == TCfgLoadResult::Damaged)
            NotifyWarning(QStringLiteral("Il file delle impostazioni \"%1\" è danneggiato: le impostazioni "
                                         "che non si possono leggere tornano ai valori predefiniti.")
                              .arg(QDir::toNativeSeparators(CfgFile)));
    }
    LoadCompanionLists();
    LoadSerialPorts();
    return result;
}

bool TCaddArea::SaveCfg()
{
    const std::vector<std::uint8_t> image = CfgImage();
    QString error;
    if (!SaveFileAtomically(CfgFile, QByteArray(reinterpret_cast<const char*>(image.data()),
                                                static_cast<qsizetype>(image.size())),
                            &error)) {
        NotifyError(QStringLiteral("Impossibile salvare il file delle impostazioni \"%1\": %2").arg(CfgFile, error));
        return false;
    }
    return SaveSerialPorts();
}

void TCaddArea::LoadCompanionLists()
{
    PgpList = ReadLines(PgpFile);
    TncList = ReadLines(TncFile);
}

QString TCaddArea::SerialDevicePath(int comPort) const
{
    if (comPort >= 1 && comPort <= static_cast<int>(mSerialDevices.size()) && !mSerialDevices[comPort - 1].isEmpty())
        return mSerialDevices[comPort - 1];
    return QStringLiteral("/dev/ttyS%1").arg(std::max(comPort, 1) - 1);
}

void TCaddArea::SetSerialDevicePath(int comPort, const QString& devicePath)
{
    if (comPort >= 1 && comPort <= static_cast<int>(mSerialDevices.size()))
        mSerialDevices[comPort - 1] = devicePath;
}

void TCaddArea::LoadSerialPorts()
{
    if (!QFileInfo::exists(SerialPortsFile))
        return;
    QSettings ini(SerialPortsFile, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("PORTS"));
    for (int port = 1; port <= static_cast<int>(mSerialDevices.size()); ++port)
        mSerialDevices[port - 1] = ini.value(QStringLiteral("COM%1").arg(port)).toString().trimmed();
    ini.endGroup();
    HandheldFolder = ini.value(QStringLiteral("HANDHELD/Folder")).toString().trimmed();
}

// The port map is written in full so that the user finds every port in the file to edit; keys the
// user added stay.
bool TCaddArea::SaveSerialPorts()
{
    TSettingsValues values = ReadSettingsIni(SerialPortsFile);
    for (int port = 1; port <= static_cast<int>(mSerialDevices.size()); ++port)
        SetSettingsValue(values, QStringLiteral("PORTS/COM%1").arg(port), SerialDevicePath(port));
    SetSettingsValue(values, QStringLiteral("HANDHELD/Folder"), HandheldFolder);
    QString error;
    if (!SaveSettingsIni(SerialPortsFile, values, &error)) {
        NotifyError(QStringLiteral("Impossibile salvare il file delle porte seriali \"%1\": %2").arg(SerialPortsFile, error));
        return false;
    }
    return true;
}

}  // namespace pelmora
