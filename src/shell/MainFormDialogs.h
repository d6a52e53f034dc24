#pragma once

// What the main window opens: each dialog, wizard and outside service behind one launcher, so that
// the window's commands can be driven without them (tests put their own launchers in). A command whose
// launcher is empty is disabled: that dialog is not part of the program yet.

#include "exchange/RecorderImport.h"
#include "exchange/wizards/ExportRoad.h"
#include "shell/ClosingQuestion.h"
#include "shell/PregeoLauncher.h"

#include <QString>

#include <functional>

class QUrl;
class QWidget;

namespace pelmora {

// The kinds of file the import wizard reports (ExecuteImport's result kind).
enum TImportResultKind : int { kImportedInstrumentFile = 0, kImportedDxfPoints = 1, kImportedAsciiPoints = 2 };

struct TMainFormDialogs
{
    std::function<bool(QWidget* parent)> RecorderConfig;
    // The file read, empty when none; `confirmReplace` is asked before a read replaces the tables' rows.
    std::function<QString(QWidget* parent, const TConfirmReplace& confirmReplace)> Download;
    std::function<void(QWidget* parent)> Upload;
    std::function<void(QWidget* parent)> Calculation;
    std::function<void()> AskComputeSurvey;
    // Kind 1 imports `fileName`, kind 7 lets the user choose; true on OK with the result kind and the file.
    // `confirmReplace` as for Download.
    std::function<bool(QWidget* parent, int kind, int& resultKind, QString& fileName, const TConfirmReplace& confirmReplace)>
        Import;
    std::function<TExportResult(QWidget* parent, int kind, TExportMemory& memory)> Export;
    std::function<bool(QWidget* parent)> Preferences;         // true: new preferences confirmed
    std::function<void(QWidget* parent)> PrinterSetup;
    std::function<void(int kind, bool preview)> PrintTable;   // kind 1 coordinates, 2 and 3 field-book views
    std::function<bool()> ReportRunning;                      // a report is being laid out, printed or previewed
    std::function<void(QWidget* parent)> About;
    std::function<bool(const QUrl& address)> OpenWebAddress;
    std::function<bool(const TPregeoLaunch& launch)> StartPregeo;
    // Asked before changes in no file are lost: when the window closes, and when a download or an import
    // is about to replace the tables; none: the window just closes and the tables are just replaced.
    std::function<TClosingChoice(QWidget* parent, const TClosingQuestion& question)> AskBeforeLosingChanges;
};

// The program's own launchers.
TMainFormDialogs ProgramDialogs();

}  // namespace pelmora
