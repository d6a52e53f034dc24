/*
 * Reads and writes Movrel's INI settings through one table: StoredValuesOf lists each setting's
 * key with a pointer to its member, and Load and Save both walk that list, so they use the same
 * keys. Load fills a fresh default object through QSettings, notes values that do not parse, and
 * scans the raw file for lines QSettings skips. It turns both into one message for the user. Save
 * turns each member into C-locale text and hands the list to SaveSettingsIni.
 */
#include "companion/MovrelSettings.h"

#include "companion/ConvertNotices.h"
#include "companion/SurveyFields.h"
#include "platform/SettingsIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <variant>
#include <vector>

namespace movrel {

namespace {

// One stored value: its key ("Section/Name") and the member that holds it. An optional text is
// left out of the file while it is empty.
struct TStoredValue
{
    // The key in "Section/Name" form, e.g. "CommSettings/BaudRate", which QSettings' INI format
    // stores as BaudRate under [CommSettings].
    QString Key;
    // Points into the settings object the table was built from, so the table must not outlive that
    // object.
    std::variant<int*, double*, QString*> Member;
    bool Optional = false;

    bool IsLeftOut() const
    {
        const QString* const* text = std::get_if<QString*>(&Member);
        // Only an optional text can be left out; an empty preStr gets no line, and on load its
        // missing key leaves the default empty text.
        return Optional && text && (*text)->isEmpty();
    }
};

class TStoredValues
{
public:
    void Add(const QString& section, const QString& name, int& member) { Put(section, name, &member); }
    void Add(const QString& section, const QString& name, double& member) { Put(section, name, &member); }
    void Add(const QString& section, const QString& name, QString& member) { Put(section, name, &member); }
    // Relies on Put having just appended, so back() is the entry for this member.
    void AddOptional(const QString& section, const QString& name, QString& member)
    {
        Put(section, name, &member);
        mValues.back().Optional = true;
    }
    const std::vector<TStoredValue>& All() const { return mValues; }

private:
    template <class T>
    void Put(const QString& section, const QString& name, T* member)
    {
        // Entries keep the order of the Add calls, and Save passes them on in that order.
        mValues.push_back({section + QLatin1Char('/') + name, member});
    }
    std::vector<TStoredValue> mValues;
};

void AddComm(TStoredValues& values, TCommSettings& comm)
{
    const QString s = QStringLiteral("CommSettings");
    values.Add(s, QStringLiteral("CommPortNr"), comm.PortName);
    values.Add(s, QStringLiteral("DeviceType"), comm.DeviceType);
    values.Add(s, QStringLiteral("BoudRate"), comm.BaudText);
    values.Add(s, QStringLiteral("DataBit"), comm.DataBitText);
    values.Add(s, QStringLiteral("Parity"), comm.ParityText);
    values.Add(s, QStringLiteral("StopBit"), comm.StopBitText);

    TDeviceControl& b = comm.Block;
    // Every field of the device control block is stored in this same section, next to the text
    // forms above.
    values.Add(s, QStringLiteral("sizeof(DCB)"), b.DcbLength);
    values.Add(s, QStringLiteral("BaudRate"), b.BaudRate);
    values.Add(s, QStringLiteral("Binary"), b.Binary);
    values.Add(s, QStringLiteral("fParity"), b.ParityCheck);
    values.Add(s, QStringLiteral("OutxCtsFlow"), b.OutxCtsFlow);
    values.Add(s, QStringLiteral("OutxDsrFlow"), b.OutxDsrFlow);
    values.Add(s, QStringLiteral("DtrControl"), b.DtrControl);
    values.Add(s, QStringLiteral("DsrSensitivity"), b.DsrSensitivity);
    values.Add(s, QStringLiteral("TXContinueOnXoff"), b.TxContinueOnXoff);
    values.Add(s, QStringLiteral("OutX"), b.OutX);
    values.Add(s, QStringLiteral("InX"), b.InX);
    values.Add(s, QStringLiteral("fErrorChar"), b.ErrorReplace);
    values.Add(s, QStringLiteral("Null"), b.Null);
    values.Add(s, QStringLiteral("RtsControl"), b.RtsControl);
    values.Add(s, QStringLiteral("AbortOnError"), b.AbortOnError);
    values.Add(s, QStringLiteral("XonLim"), b.XonLim);
    values.Add(s, QStringLiteral("XoffLim"), b.XoffLim);
    values.Add(s, QStringLiteral("ByteSize"), b.ByteSize);
    values.Add(s, QStringLiteral("ParityCode"), b.Parity);
    values.Add(s, QStringLiteral("StopBits"), b.StopBits);
    values.Add(s, QStringLiteral("XonChar"), b.XonChar);
    values.Add(s, QStringLiteral("XoffChar"), b.XoffChar);
    values.Add(s, QStringLiteral("ErrorChar"), b.ErrorChar);
    values.Add(s, QStringLiteral("EofChar"), b.EofChar);
    values.Add(s, QStringLiteral("EvtChar"), b.EvtChar);
}

void AddDxfOut(TStoredValues& values, TDxfOutSettings& dxf)
{
    const QString s = QStringLiteral("DXFout");
    values.Add(s, QStringLiteral("SameLayer"), dxf.SameLayer);
    values.Add(s, QStringLiteral("ZeroHeight"), dxf.ZeroHeight);
    values.Add(s, QStringLiteral("CodeX"), dxf.CodeX);
    values.Add(s, QStringLiteral("CodeY"), dxf.CodeY);
    values.Add(s, QStringLiteral("HeightX"), dxf.HeightX);
    values.Add(s, QStringLiteral("HeightY"), dxf.HeightY);
    values.Add(s, QStringLiteral("NmbrX"), dxf.NmbrX);
    values.Add(s, QStringLiteral("NmbrY"), dxf.NmbrY);
    values.Add(s, QStringLiteral("CodeTextSize"), dxf.CodeTextSize);
    values.Add(s, QStringLiteral("HeightTextSize"), dxf.HeightTextSize);
    values.Add(s, QStringLiteral("NmbrTextSize"), dxf.NmbrTextSize);
}

QString FieldId(std::size_t index)
{
    const auto fields = SurveyFields();
    // Uses the field table's id when the index falls inside the table; past its end the id is
    // "Field" plus the index, e.g. "Field40".
    return index < fields.size() ? QString::fromLatin1(fields[index].Id.data(), qsizetype(fields[index].Id.size()))
                                 : QStringLiteral("Field%1").arg(index);
}

void AddLine(TStoredValues& values, const QString& section, TLineDefinition& line)
{
    // Each field gives three keys, "<id>preStr", "<id>pos" and "<id>format"; with 38 fields that
    // is 114 keys, plus EndString for each line.
    for (std::size_t i = 0; i < kUserFieldCount; ++i) {
        const QString id = FieldId(i);
        values.AddOptional(section, id + QLatin1String("preStr"), line.Fields[i].PreStr);
        values.Add(section, id + QLatin1String("pos"), line.Fields[i].Pos);
        values.AddOptional(section, id + QLatin1String("format"), line.Fields[i].Format);
    }
    values.Add(section, QStringLiteral("EndString"), line.EndString);
}

void AddUserFormats(TStoredValues& values, CMovrelSettings& settings)
{
    // n runs from 0 to 2 and names the sections UsrHeader0, UsrStationDef0, UsrPointDef0 and so
    // on.
    for (std::size_t n = 0; n < kUserFormatCount; ++n) {
        TUserFormat& format = settings.UserFormats[n];
        values.Add(QStringLiteral("UsrHeader%1").arg(n), QStringLiteral("HeaderText"), format.HeaderText);
        AddLine(values, QStringLiteral("UsrStationDef%1").arg(n), format.Station);
        AddLine(values, QStringLiteral("UsrPointDef%1").arg(n), format.Point);
    }
    values.Add(QStringLiteral("UsrDefault"), QStringLiteral("type"), settings.UserDefaultType);
    for (std::size_t i = 0; i < kUserFieldCount; ++i)
        values.Add(QStringLiteral("fieldnames"), FieldId(i), settings.FieldNames[i]);
}

// Takes a non-const reference because the table holds writable pointers; Load fills through them,
// while Save builds the table over a copy.
TStoredValues StoredValuesOf(CMovrelSettings& settings)
{
    TStoredValues values;
    AddComm(values, settings.Comm);
    values.Add(QStringLiteral("General"), QStringLiteral("DefaultFileTypeSend"), settings.DefaultFileTypeSend);
    values.Add(QStringLiteral("General"), QStringLiteral("DefaultFileTypeReceive"), settings.DefaultFileTypeReceive);
    values.AddOptional(QStringLiteral("General"), QStringLiteral("LastFolder"), settings.LastFolder);
    values.Add(QStringLiteral("Convert"), QStringLiteral("DefaultFileTypeFrom"), settings.DefaultFileTypeFrom);
    values.Add(QStringLiteral("Convert"), QStringLiteral("DefaultFileTypeTo"), settings.DefaultFileTypeTo);
    values.Add(QStringLiteral("CVSimport"), QStringLiteral("invertXY"), settings.CsvImport.InvertXY);
    values.Add(QStringLiteral("CVSimport"), QStringLiteral("sepSign"), settings.CsvImport.SepSign);
    values.Add(QStringLiteral("CVSimport"), QStringLiteral("cvsType"), settings.CsvImport.CvsType);
    AddDxfOut(values, settings.DxfOut);
    AddUserFormats(values, settings);
    return values;
}

// Numbers are kept as text, written and read the same way whatever the user's locale. False when the
// stored value does not read: the member keeps its default.
bool ReadInto(const QVariant& stored, int* member)
{
    bool ok = false;
    // Surrounding spaces are trimmed: " 42 " reads as 42, while "2.5" or "abc" fail and leave the
    // member unchanged.
    const int value = QLocale::c().toInt(stored.toString().trimmed(), &ok);
    if (ok)
        *member = value;
    return ok;
}

bool ReadInto(const QVariant& stored, double* member)
{
    bool ok = false;
    // The C locale's decimal point is '.', the same one TextOf writes.
    const double value = QLocale::c().toDouble(stored.toString().trimmed(), &ok);
    if (ok)
        *member = value;
    return ok;
}

bool ReadInto(const QVariant& stored, QString* member)
{
    // A stored value that cannot become text counts as unread.
    if (!stored.canConvert<QString>())
        return false;
    *member = stored.toString();
    return true;
}

bool IsSectionLine(QByteArrayView line)
{
    // There must be at least one character between the brackets and no other bracket inside:
    // "[General]" passes, while "[]" and "[a]b]" do not.
    return line.size() > 2 && line.front() == '[' && line.back() == ']' && !line.sliced(1, line.size() - 2).contains(']')
           && !line.sliced(1, line.size() - 2).contains('[');
}

bool IsValueLine(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    // The text before the first '=' must not be blank: "=5" fails, and "a=" passes with an empty
    // value.
    return equals > 0 && !line.first(equals).trimmed().isEmpty();
}

bool HasControlCharacter(QByteArrayView line)
{
    // Tabs are allowed; any other byte below 0x20, and DEL, marks the line as damaged.
    for (const char c : line)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7f')
            return true;
    return false;
}

// The lines of the file that are neither blank, nor a section ("[name]"), nor a value ("key=value"),
// nor a comment: where the file is damaged, the first by its number. QSettings passes over such lines.
TCounted DamagedLines(const QString& iniPath)
{
    TCounted damaged;
    QFile file(iniPath);
    // A file that cannot be opened yields no damaged lines; the access error comes through
    // QSettings' status instead.
    if (!file.open(QIODevice::ReadOnly))
        return damaged;
    QByteArray text = file.readAll();
    // A UTF-8 byte order mark is dropped so that it does not spoil the first line.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // CRLF pairs are replaced first, so each pair becomes one line break, and then lone CRs; lines
    // are counted from 1.
    text.replace("\r\n", "\n").replace('\r', '\n');
    int number = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++number;
        const QByteArrayView line = QByteArrayView(raw).trimmed();
        // A line is sound when it is blank, a ';' or '#' comment, or a section or value line
        // without control characters; a bare word such as "abc" is counted as damaged.
        const bool sound = line.isEmpty() || line.front() == ';' || line.front() == '#'
                           || ((IsSectionLine(line) || IsValueLine(line)) && !HasControlCharacter(line));
        if (!sound)
            damaged.Add(std::to_string(number));
    }
    return damaged;
}

QString TextOf(const int* member) { return QString::number(*member); }
// Writes the shortest text that reads back as the same double, with a '.' point: 0.1 becomes "0.1"
// and 2.0 becomes "2".
QString TextOf(const double* member) { return QString::number(*member, 'g', QLocale::FloatingPointShortest); }
QString TextOf(const QString* member) { return *member; }

// What the user is told of a file not read whole; empty when it was.
QString LoadProblemText(const QString& path, QSettings::Status status, const TCounted& damaged, const TCounted& unread)
{
    // The cases are checked in order, so a file that could not be read is reported as such before
    // any damage or unread values.
    if (status == QSettings::AccessError)
        return QStringLiteral("The settings file %1 could not be read: Movrel starts with its default settings.")
            .arg(path);
    if (status == QSettings::FormatError || damaged.Count() > 0) {
        const QString where = damaged.Count() == 0 ? QString()
                              : damaged.Count() == 1
                                  ? QStringLiteral(" (line %1 holds no setting)").arg(QString::fromLatin1(damaged.First()))
                                  : QStringLiteral(" (%1 lines hold no setting; the first is line %2)")
                                        .arg(damaged.Count())
                                        .arg(QString::fromLatin1(damaged.First()));
        return QStringLiteral("The settings file %1 is damaged%2: the settings that could be read are kept, all "
                              "others are the defaults.")
            .arg(path, where);
    }
    // Unread values are reported only when the file is otherwise sound.
    if (unread.Count() == 1)
        return QStringLiteral("The settings file %1 holds a value that could not be read, %2: it keeps its default.")
            .arg(path, QString::fromLatin1(unread.First()));
    if (unread.Count() > 1)
        return QStringLiteral("The settings file %1 holds %2 values that could not be read (the first: %3): they keep "
                              "their defaults.")
            .arg(path)
            .arg(unread.Count())
            .arg(QString::fromLatin1(unread.First()));
    return {};
}

}  // namespace

bool CMovrelSettings::Load(const QString& iniPath, QString* problem)
{
    *this = CMovrelSettings{};
    const QSettings file(iniPath, QSettings::IniFormat);
    const TStoredValues values = StoredValuesOf(*this);
    TCounted unread;  // by key
    for (const TStoredValue& value : values.All()) {
        const QVariant stored = file.value(value.Key);
        // A missing key gives an invalid QVariant and is passed over silently; only a value that
        // is present but fails to parse is counted, by its key.
        if (stored.isValid() && !std::visit([&stored](auto* member) { return ReadInto(stored, member); }, value.Member))
            unread.Add(value.Key.toStdString());
    }
    const QString why =
        LoadProblemText(QDir::toNativeSeparators(iniPath), file.status(), DamagedLines(iniPath), unread);
    if (problem)
        *problem = why;
    // Only the message decides the result, so any of the three problems makes it false even though
    // the readable values were taken.
    return why.isEmpty();
}

// Writes every value into a fresh file that replaces the old one whole, so a damaged old file is
// replaced and a failure (a full disk) leaves the old file as it was.
bool CMovrelSettings::Save(const QString& iniPath, QString* error) const
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("The settings could not be written to %1: %2").arg(iniPath, why);
        return false;
    };
    // The config folder may not exist yet on a first save.
    if (!QDir().mkpath(QFileInfo(iniPath).absolutePath()))
        return fail(QStringLiteral("the folder cannot be made"));
    // StoredValuesOf needs a non-const object and this method is const, so the table is built over
    // a copy.
    CMovrelSettings copy = *this;
    const TStoredValues values = StoredValuesOf(copy);
    pelmora::TSettingsValues file;
    for (const TStoredValue& value : values.All())
        if (!value.IsLeftOut())
            std::visit([&](const auto* member) { file.emplace_back(value.Key, TextOf(member)); }, value.Member);
    QString why;
    // On failure, fail() adds the path to SaveSettingsIni's reason; on success, error is left as
    // it was.
    return pelmora::SaveSettingsIni(iniPath, file, &why) || fail(why);
}

QString MovrelSettingsPath()
{
    // Builds a QSettings with the same organization and program names only to ask where its INI
    // file lies.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VOSKARKALVIX"),
                     QStringLiteral("Movrel"))
        .fileName();
}

}  // namespace movrel
