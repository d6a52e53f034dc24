#pragma once

// What a Pregeo export is made of: the version of the measurement file, the statistical data and notes
// the wizard's pages collect, and the file name. The wizard remembers the 18 values the user typed
// while the program runs and fills its pages from them the next time.

#include <QDate>
#include <QString>
#include <QStringList>

#include <iterator>

namespace pelmora {

enum class TPregeoVersion { V600, V701, V752, V800 };

// What a version writes. Record 9 only after 6.00; its update-type field from 7.52 on; measures with
// heights (3D) only in 8.00.
struct TPregeoVersionInfo
{
    TPregeoVersion Version;
    const char* Caption;  // the entry of the version list and the remembered value
    const char* Mark;     // the version mark of record 9
    bool HasRecord9;
    bool HasUpdateType;
    bool Offers3D;
};

inline constexpr TPregeoVersionInfo kPregeoVersions[] = {
    {TPregeoVersion::V600, "Pregeo 6.00", "", false, false, false},
    {TPregeoVersion::V701, "Pregeo 7.01", "7.01-G", true, false, false},
    {TPregeoVersion::V752, "Pregeo 7.52", "7.52-G", true, true, false},
    {TPregeoVersion::V800, "Pregeo 8.00", "8.00-G", true, true, true},
};

const TPregeoVersionInfo& PregeoVersionInfo(TPregeoVersion version);

// The fixed lists of the pages, first entry the default where no other default is named.
inline constexpr const char* kPregeoQualifications[] = {
    "ARCHITETTO", "INGEGNERE", "DOTTORE IN AGRARIA", "GEOMETRA", "PERITO EDILE", "PERITO IN AGRARIA"};
inline constexpr const char* kPregeoAngularPrecisions[] = {"100", "20"};
inline constexpr const char* kPregeoLinearPrecisions[] = {"10", "100"};

// The update types: the list entry and the code record 9 carries, by list position.
struct TPregeoUpdateType
{
    const char* Caption;
    const char* Code;
};
inline constexpr TPregeoUpdateType kPregeoUpdateTypes[] = {
    {"FRazionamento (FR)", "FR"},
    {"Mappale per nuova Costr. (MC)", "MC"},
    {"Mappale per Ampliamento (MA)", "MA"},
    {"mod. 26 per fabbr. rurale", "26"},
    {"PArticellare", "PA"},
};
inline constexpr int kPregeoUpdateTypeCount = static_cast<int>(std::size(kPregeoUpdateTypes));

inline constexpr int kPregeoRememberedCount = 18;

struct TPregeoExportSettings
{
    TPregeoVersion Version = TPregeoVersion::V800;
    bool LocalSystem = false;           // "LC" instead of the mean east in record 9
    QString AngularPrecision = QStringLiteral("100");
    QString LinearPrecision = QStringLiteral("10");
    QString Qualification = QStringLiteral("GEOMETRA");
    QString MunicipalityCode;
    QDate PresentationDate;
    double MeanEast = 0.0;
    QString Sheet;
    QString Parcel;
    QString Protocol;
    QString Province;
    double MeanHeight = 0.0;
    QString Technician;
    QStringList Notes;                  // the lines of the notes memo, one record 6 each
    int UpdateType = 0;                 // position in kPregeoUpdateTypes
    QString Note;
    QString FileName;
    bool Measures3D = true;             // counts only for versions that offer 3D; not remembered

    // Measures with zenith angles, slope distances and heights are exported.
    bool Is3D() const { return Measures3D && PregeoVersionInfo(Version).Offers3D; }
};

// The 18 remembered texts in their fixed order: version, local-system flag ("-1" or "0"), angular
// and linear precision, qualification, municipality code, presentation date (dd/mm/yyyy), mean east,
// sheet, parcel, protocol, province, mean height, technician, the notes as one text, update type,
// note, file name.
QStringList ToRememberedValues(const TPregeoExportSettings& settings);
// Fills `settings` when `values` holds exactly 18 texts; false and nothing changed otherwise.
// A text that cannot be read leaves that value as it was.
bool FromRememberedValues(const QStringList& values, TPregeoExportSettings& settings);

// The sheet number as the sheet field leaves it: trimmed; a text of one to three characters is
// padded on the left with "0" to four and, when it then ends in a digit, shifted left by a "0"
// ("12" -> "0120", "123" -> "1230", "12A" -> "012A"). An empty text stays empty.
QString NormalizeSheet(const QString& sheet);

// The statistical-data page is complete: a valid date and non-blank protocol, municipality code,
// sheet, parcel, technician, qualification and province.
bool StatisticsComplete(const TPregeoExportSettings& settings);

// The captions of the user's fields whose texts hold "|" or a line break, which would break the
// records of the file; empty when every field can be written.
QStringList FieldsWithSeparators(const TPregeoExportSettings& settings);

// The last two digits of the presentation date's year ("26" for 2026); empty for an invalid date.
QString PresentationYear(const QDate& date);

// The name the file page proposes: the remembered file name when the wizard remembers 18 values,
// else, in the folder PregeoDataFolder gives for the Pregeo folder `pregeoPath` (a drive letter in the
// Wine prefix of the environment), the year's two digits, the trimmed protocol and ".DAT".
// Characters that would lead out of the folder become "_".
QString DefaultPregeoFileName(const TPregeoExportSettings& settings, int rememberedCount,
                              const QString& pregeoPath);

}  // namespace pelmora
