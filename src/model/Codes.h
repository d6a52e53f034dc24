#pragma once

#include "model/RecordList.h"
#include "model/SurveyRecords.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace pelmora {

// What the code table found when it was made.
enum class TCodesLoadResult {
    Created,     // no code file: an empty one was created (or creating it failed, which was reported)
    Loaded,      // the file was read
    Unreadable,  // the file exists but could not be read (reported); Save will not overwrite it
};

// The survey code table (App().Codes), kept in the code file "Codici.txt": one code a line, the code,
// a comma and the description, in the 8-bit code page, lines ending with CR LF. Only the code and the
// description are kept; the other fields of a row keep their defaults.
class TCodes : public TRecordList<TCodeRec>
{
public:
    // Loads the code file `fileName` (the main form passes DataFolder() + "Codici.txt").
    explicit TCodes(const QString& fileName);

    // Appends a copy of the row, unless the file could not give it back as it is: a code holding a
    // comma or a line break, or a description holding a line break, is refused and returns false.
    bool Add(const TCodeRec& rec);

    // Changes the code of row `index` in place with the same check as Add; false when refused or out of range.
    bool SetCode(int index, std::string_view code);
    static bool IsStorableCode(std::string_view code);
    static bool IsStorableDescription(std::string_view description);

    // The trimmed description of the first row whose trimmed code equals the trimmed `code`, ignoring
    // case; empty when no row matches. It lies in the row: valid while the row is unchanged.
    std::string_view DescriptionOf(std::string_view code) const;

    // Rewrites the code file atomically, one line per row with code and description trimmed. Called at
    // shut-down. A failure is reported and returns false; when the file could not be read at start-up
    // it is left as it is, which is reported too, and Save returns false.
    bool Save() const;

    // The file contents Save writes.
    QByteArray FileImage() const;

    const QString& FileName() const { return mFileName; }
    TCodesLoadResult LoadResult() const { return mLoadResult; }

private:
    void Load();
    void ReadImage(const QByteArray& image);

    QString mFileName;
    TCodesLoadResult mLoadResult = TCodesLoadResult::Created;
};

}  // namespace pelmora
