// An editor that saves a file as UTF-8 may put a byte-order mark in front of it. Every text reader of
// the program besides the recorder-file formats (whose readers the outcome table checks on every kept
// file) reads such a file as it reads the same file without the mark: the mark is no part of the first
// name, code, key, group code or setting.

#include "exchange/AsciiImport.h"
#include "exchange/DxfImport.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Codes.h"
#include "model/IniFile.h"
#include "platform/CodePage.h"
#include "recorder/LayoutFiles.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestTables.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace pelmora {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

class TextReadersByteOrderMarkTest : public ::testing::Test
{
protected:
    test::TTempFolder mFolder;
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mFolder.FilePath(QStringLiteral("dati")).toUtf8()};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

// What each reader made of its file, as text.
std::string FirstPointOfTheCoordinateTable()
{
    TCoord& coord = *App().Coord;
    if (coord.Count() == 0)
        return "(no point)";
    const TCoordRec& row = coord.Row(0);
    return std::string(TrimBlanks(row.PointName.View())) + " " + std::to_string(row.Point.X) + " " +
           std::to_string(row.Point.Y);
}

std::string ReadAsciiFile(const QString& path)
{
    const TAsciiLayout layout{{kAsciiPointName, kAsciiEasting, kAsciiNorthing}, true, ',', {}};
    ImportAsciiFile(path, layout, false);
    return FirstPointOfTheCoordinateTable();
}

std::string ReadDxfFile(const QString& path)
{
    App().Coord->Items.clear();
    ImportDxfFile(path, TDxfImportOptions{true, true, 1});
    return FirstPointOfTheCoordinateTable();
}

std::string ReadCodeFile(const QString& path)
{
    const TCodes codes(path);
    return codes.Count() > 0 ? std::string(TrimBlanks(codes.Row(0).Code.View())) : "(no code)";
}

std::string ReadIniFile(const QString& path)
{
    TIniFile ini;
    ini.Load(path);
    return ini.ReadString("Export", "Cartella", "(no key)");
}

// The settings area reads its companion lists and the serial port map beside its settings file.
TCaddArea AreaReading(const QString& path, QString TCaddArea::*file)
{
    TCaddArea area(QStringLiteral("/nessuna/cartella/Pelmora"));
    area.*file = path;
    area.LoadCfg();
    return area;
}

std::string ReadCompanionList(const QString& path)
{
    const QStringList list = AreaReading(path, &TCaddArea::PgpFile).PgpList;
    return list.isEmpty() ? "(no entry)" : list.front().toStdString();
}

std::string ReadSerialPortMap(const QString& path)
{
    return AreaReading(path, &TCaddArea::SerialPortsFile).SerialDevicePath(1).toStdString();
}

// The bar layout file's first line may name the subtype.
std::string ReadBarLayoutFile(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    QFile::remove(folder + QStringLiteral("mm2.fmt"));
    QFile::copy(path, folder + QStringLiteral("mm2.fmt"));
    const std::optional<int> subtype = LoadBarSubtype(folder);
    return subtype ? std::to_string(*subtype) : "(no subtype)";
}

TEST_F(TextReadersByteOrderMarkTest, AMarkInFrontIsNoPartOfTheFirstLine)
{
    const struct
    {
        const char* Reader;
        QByteArray File;
        std::function<std::string(const QString&)> Read;
        std::string Gives;
    } cases[] = {
        {"ASCII coordinate import", "P1,1000.5,2000.25\r\nP2,1001,2001\r\n", ReadAsciiFile, "P1 1000.500000 2000.250000"},
        {"DXF import", "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nPOINT\r\n8\r\n0\r\n10\r\n1000.5\r\n20\r\n2000.25\r\n"
                       "0\r\nENDSEC\r\n0\r\nEOF\r\n",
         ReadDxfFile, "1 1000.500000 2000.250000"},
        {"code file", "PALO,palo di recinzione\r\nMURO,muro\r\n", ReadCodeFile, "PALO"},
        {"settings file", "[Export]\r\nCartella=/home/rilievi\r\n", ReadIniFile, "/home/rilievi"},
        {"companion list", "P1 100\r\nP2 200\r\n", ReadCompanionList, "P1 100"},
        {"serial port map", "[PORTS]\r\nCOM1=/dev/ttyUSB0\r\n", ReadSerialPortMap, "/dev/ttyUSB0"},
        {"bar layout file", "$SUBTYPE=1\r\n", ReadBarLayoutFile, "1"},
    };
    for (const auto& c : cases) {
        for (const bool marked : {false, true}) {
            SCOPED_TRACE(std::string(c.Reader) + (marked ? ", with the mark" : ", without the mark"));
            const QString path =
                mFolder.Write(QStringLiteral("file.txt"), (marked ? QByteArray(kByteOrderMark) : QByteArray()) + c.File);
            EXPECT_EQ(c.Read(path), c.Gives);
        }
    }
    EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 0) << mNotices.AllTexts();
    EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), 0) << mNotices.AllTexts();
}

}  // namespace
}  // namespace pelmora
