#pragma once

// Movrel's settings: every value the program keeps between runs, with its default, stored as one key
// each of an INI file in the user's config folder (company "VOSKARKALVIX", program "Movrel").

#include "companion/DeviceControl.h"

#include <QString>

#include <array>
#include <cstddef>

namespace movrel {

inline constexpr auto kDefaultDeviceType = "JVQ-520/K-180(JVQ)/K-580(WQN)";

// The port, the device and the serial settings.
struct TCommSettings
{
    QString PortName;  // empty: the caller takes the first port found
    QString DeviceType = QString::fromLatin1(kDefaultDeviceType);
    QString BaudText = QStringLiteral("9600");
    QString DataBitText = QStringLiteral("8");
    QString ParityText = QStringLiteral("None");
    QString StopBitText = QStringLiteral("1");
    TDeviceControl Block;

    bool operator==(const TCommSettings&) const = default;
};

struct TCsvImportSettings
{
    int InvertXY = 0;
    QString SepSign = QStringLiteral(",");
    int CvsType = 0;

    bool operator==(const TCsvImportSettings&) const = default;
};

struct TDxfOutSettings
{
    int SameLayer = 0;
    int ZeroHeight = 0;
    double CodeX = 0.0;
    double CodeY = 0.0;
    double HeightX = 0.0;
    double HeightY = 0.0;
    double NmbrX = 0.0;
    double NmbrY = 0.0;
    int CodeTextSize = 2;
    int HeightTextSize = 2;
    int NmbrTextSize = 2;

    bool operator==(const TDxfOutSettings&) const = default;
};

// The survey record's named fields, in the order of the field table.
inline constexpr std::size_t kUserFieldCount = 38;

// Where one field stands on a line of a user-defined format.
struct TFieldPlacement
{
    QString PreStr;
    int Pos = -1;  // 1-based; -1 when the field is not written
    QString Format;

    bool operator==(const TFieldPlacement&) const = default;
};

struct TLineDefinition
{
    std::array<TFieldPlacement, kUserFieldCount> Fields;
    QString EndString;

    bool operator==(const TLineDefinition&) const = default;
};

struct TUserFormat
{
    QString HeaderText;
    TLineDefinition Station;
    TLineDefinition Point;

    bool operator==(const TUserFormat&) const = default;
};

inline constexpr std::size_t kUserFormatCount = 3;

struct CMovrelSettings
{
    TCommSettings Comm;
    int DefaultFileTypeSend = 1;
    int DefaultFileTypeReceive = 1;
    int DefaultFileTypeFrom = 1;
    int DefaultFileTypeTo = 1;
    QString LastFolder;  // where the last file was chosen in a file dialog; empty: none yet
    TCsvImportSettings CsvImport;
    TDxfOutSettings DxfOut;
    std::array<TUserFormat, kUserFormatCount> UserFormats;
    int UserDefaultType = 0;
    std::array<QString, kUserFieldCount> FieldNames;  // empty: the field id is shown

    // Starts from the defaults and takes every value the file holds; values that are missing or not
    // readable keep their defaults. False when the file could not be read, is malformed or holds values
    // that do not read, with `problem` saying so for the user.
    bool Load(const QString& iniPath, QString* problem = nullptr);
    // Writes every value; false with `error` when the file could not be written.
    bool Save(const QString& iniPath, QString* error = nullptr) const;

    bool operator==(const CMovrelSettings&) const = default;
};

// The settings file of this user: <config folder>/VOSKARKALVIX/Movrel.ini.
QString MovrelSettingsPath();

}  // namespace movrel
