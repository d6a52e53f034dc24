#pragma once

#include "model/CfgBlocks.h"
#include "model/RecorderRec.h"
#include "model/ShortString.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace pelmora {

// The fixed base name of the program's files ("Pelmora.OVS", "Pelmora.CFG", ...).
inline constexpr char kProgramBaseName[] = "Pelmora";

// What TCaddArea::LoadCfg found.
enum class TCfgLoadResult {
    NoFile,   // no settings file: every field keeps its default
    Loaded,   // every block read
    Damaged,  // some blocks could not be read: those fields keep their defaults (the user was warned)
};

// The program's settings area: its folders and file names, the three recorder configurations and
// the stored settings of the binary settings file. One instance, App().CaddArea, lives for the whole run.
class TCaddArea
{
public:
    // Works out the folders for the given executable and fills every field with its default;
    // creates the data folder when missing.
    explicit TCaddArea(const QString& executableFile);

    TCfgLoadResult LoadCfg();
    // Writes the settings file atomically; a failure is reported to the user and returns false.
    bool SaveCfg();

    // The file as SaveCfg writes it.
    std::vector<std::uint8_t> CfgImage() const;
    // Reads a settings image into the fields; the same rules as LoadCfg, without the file.
    TCfgLoadResult ReadCfgImage(const std::vector<std::uint8_t>& image);

    // Device path of a stored serial port number (1 = COM1), from "serialports.ini" in the data folder;
    // COMn defaults to /dev/ttyS(n-1).
    QString SerialDevicePath(int comPort) const;
    void SetSerialDevicePath(int comPort, const QString& devicePath);

    // The folder through which the handheld's files are reached (the device mounted on this machine,
    // or any folder the user chose); kept in "serialports.ini" too. Empty when none is set.
    QString HandheldFolder;

    // Folders end with "/". Read-only files lie in ProgramFolder, the files the program writes in DataPath.
    QString ProgramFolder;
    QString DataPath;
    QString MessageFile;  // ProgramFolder + "Pelmora.OVS"
    QString CfgFile;      // DataPath + "Pelmora.CFG"
    QString FontFile;
    QString SymbolFile;
    QString ReportFile;
    QString LineFile;
    QString PgpFile;
    QString TncFile;
    QString SerialPortsFile;

    // The folder where the download, import and export dialogs start; the download dialog stores the
    // folder of the file it wrote here. Stored in the settings file in the 8-bit code page.
    TShortString<255> LastFolder;
    QString LastFolderPath() const;
    void SetLastFolderPath(const QString& folder);
    // Where the download target and the file fields and dialogs start, with "/": the last folder used
    // when it still exists, else the user's documents folder (the home folder when there is none). The
    // program's own folder, the last folder a new settings area starts with, counts as none: the user's
    // data never lands beside the program.
    QString StartFolderPath() const;

    // Element kActiveRecorder is the active configuration.
    TRecorderArray RecorderArray;

    // Companion lists; nothing in the program reads them, they are kept for other tools. A file larger
    // than 1 MB is not read (the user is told) and its list stays empty.
    QStringList PgpList;
    QStringList TncList;

    // The stored image of a block that the program carries without reading (position in file order).
    const std::vector<std::uint8_t>& BlockImage(int position) const { return mBlocks.at(position); }

private:
    std::array<std::vector<std::uint8_t>, kCfgBlockCount> CurrentBlockImages() const;
    void TakeTypedBlocks();
    void LoadCompanionLists();
    void LoadSerialPorts();
    bool SaveSerialPorts();

    std::array<std::vector<std::uint8_t>, kCfgBlockCount> mBlocks;
    std::array<QString, 8> mSerialDevices;  // COM1 to COM8, the ports the configuration offers
};


}  // namespace pelmora
