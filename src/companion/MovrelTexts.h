/*
 * Holds every caption, label, prompt and message of the program's windows as UTF-8 char arrays,
 * and Text turns one into a QString where it is used. Being inline constexpr, each array has a
 * single definition shared by every translation unit that includes this header. Texts holding %1
 * are filled in by their users with QString::arg. Some arrays are read in a fixed order by the
 * dialogs that show them, so their order matters as much as their wording.
 */
#pragma once

// Every caption and message of Movrel's windows, in one place. Movrel keeps its own texts; the
// conversion core returns its reader and file-error messages itself (FileConversion, FileError).

#include <QString>

namespace movrel::texts {

// fromUtf8 reads any non-ASCII bytes in a text as UTF-8, not Latin-1, and each call builds a new
// QString; for example, Text(kSend) gives the QString "Send".
inline QString Text(const char* text) { return QString::fromUtf8(text); }

// The program.
inline constexpr char kAppTitle[] = "Movrel MV01 v2.42";
// The caption of the view's Yes/No/Cancel question box, as in the DXF question asked before
// reading a DXF file.
inline constexpr char kBoxCaption[] = "Movrel";
inline constexpr char kErrorCaption[] = "Error";

// Menus and commands, with their status-line prompts.
inline constexpr char kFileMenu[] = "&File";
inline constexpr char kEditMenu[] = "&Edit";
inline constexpr char kHelpMenu[] = "&Help";
// The view uses these three texts for its actions and for the tool buttons that show them under
// their icons.
inline constexpr char kSend[] = "Send";
inline constexpr char kReceive[] = "Receive";
inline constexpr char kConvert[] = "Convert";
inline constexpr char kExit[] = "E&xit";
inline constexpr char kSettingsCommand[] = "Settings...";
inline constexpr char kHelpTopics[] = "&Help Topics";
inline constexpr char kAboutCommand[] = "&About Movrel...";
inline constexpr char kToolBar[] = "Commands";
inline constexpr char kSettingsPrompt[] = "Change the settings for the device";
// The view sets the Send, Receive and Convert prompts as the status tips of its actions, so they
// appear in the status line while the pointer rests on a command.
inline constexpr char kSendPrompt[] = "Send a file to the device";
inline constexpr char kReceivePrompt[] = "Receive a file from the device";
inline constexpr char kConvertPrompt[] = "Convert a file";
inline constexpr char kExitPrompt[] = "Quit the application";
inline constexpr char kHelpPrompt[] = "List Help topics";
inline constexpr char kAboutPrompt[] = "Display program information, version number and copyright";

// Status line.
inline constexpr char kComPortStatus[] = "Com port status:";

// Settings dialog.
inline constexpr char kSettingsCaption[] = "Settings";
inline constexpr char kPortLabel[] = "Port";
inline constexpr char kDeviceTypeLabel[] = "Type of Device";
inline constexpr char kBaudLabel[] = "Boud rate";
inline constexpr char kDataBitLabel[] = "Data Bit";
inline constexpr char kParityLabel[] = "Parity";
inline constexpr char kStopBitLabel[] = "Stop Bit";
inline constexpr char kFieldNamesButton[] = "Field Names";
inline constexpr char kPortUnavailable[] = "The selected serial port is unavailable.";
inline constexpr char kSettingsNotSaved[] = "The settings could not be saved.";

// About box.
inline constexpr char kAboutCaption[] = "About Movrel";
inline constexpr char kAboutProduct[] = "Movrel Software MV01 version 2.42";
// The maker's notice; the product version follows it.
inline constexpr char kAboutNotice[] = "Data transfer and file conversion for total stations, %1";
inline constexpr char kProductVersion[] = "2, 4, 2, 0";

// Help.
inline constexpr char kHelpFileName[] = "Movrel.htm";
// %1 is a QString::arg placeholder.
inline constexpr char kHelpMissing[] = "The help file %1 could not be found.";

// Convert command.
inline constexpr char kConvertOpenCaption[] = "Select the file you want to convert. Select the correct filetype for the file.";
inline constexpr char kConvertSaveCaption[] = "Enter the filename for the converted file. Select the filetype to which the file has to be converted.";
// The view shows this text in two cases: when no writer offers an output type before any file is
// chosen, and when a conversion result reports NoWriter.
inline constexpr char kNoOutputFormat[] = "No output format is available yet: files cannot be converted.";
// Yes sets the DXF reader's InvertXY, No leaves it false, and Cancel abandons the Convert command.
inline constexpr char kDxfInvertQuestion[] = "Do you want to invert the order of the X and Y columns?";
inline constexpr char kConvertProgressCaption[] = "Convert";
// %1 in these two texts is a QString::arg placeholder for the progress dialog's line.
inline constexpr char kConvertReading[] = "Reading %1 ...";
inline constexpr char kConvertWriting[] = "Writing %1 ...";
inline constexpr char kConvertCancel[] = "Cancel";

// CSV import options.
inline constexpr char kCsvCaption[] = "CSV Import Options";
inline constexpr char kCsvOrdering[] = "Ordering";
inline constexpr char kCsvInvertXY[] = "Invert XY order";
inline constexpr char kCsvType[] = "type";
inline constexpr char kCsvSeparation[] = "Separation Sign";
// Four layouts in rows of 18 chars. The longest, "PN X Y Z (Code)", is 15 characters plus the
// terminator, so a new layout must fit in 17 characters or the row size must grow.
inline constexpr char kCsvLayouts[4][18] = {"PN X Y (Code)", "PN X Y Z (Code)", "PN X Y", "PN X Y Z"};
inline constexpr char kCsvSeparatorMissing[] = " The separation sign has to be at least one character.";

// Writer options: the units dialogs and the DXF export options.
inline constexpr char kUnitsCaption[] = "Select the used units";
inline constexpr char kUnitsLength[] = "Length";
inline constexpr char kUnitsAngle[] = "Angle";
inline constexpr char kUnitMeter[] = "Meter";
inline constexpr char kUnitFeet[] = "Feet";
inline constexpr char kUnitDegree[] = "Degree";
inline constexpr char kUnitGoniometric[] = "Goniometric";
inline constexpr char kUnitDecimalDegree[] = "Degree (decimal)";
inline constexpr char kUnitSexagesimalDegree[] = "Degree (sexagesimal)";
// The mil label of the general units dialog; the p2p dialog uses the shorter kUnitMilShort.
inline constexpr char kUnitMil[] = "6400 mil";
inline constexpr char kDxfCaption[] = "DXF export options";
inline constexpr char kDxfOffsetGroup[] = "Information fields offset";
inline constexpr char kDxfNumberGroup[] = "Point Number";
inline constexpr char kDxfCodeGroup[] = "Point Code";
inline constexpr char kDxfHeightGroup[] = "Point Height";
inline constexpr char kDxfTextSize[] = "Text Size:";
inline constexpr char kDxfSameLayer[] = "Place all info fields in same layer.";
inline constexpr char kDxfZeroHeight[] = "Force height to zero for all points (make 2D)";
inline constexpr char kEnterNumber[] = "Please enter a number.";
inline constexpr char kEnterInteger[] = "Please enter an integer.";

// The p2p units dialog.
inline constexpr char kUnitsDirection[] = "Angle direction";
inline constexpr char kUnitIntFeet[] = "Int Feet";
inline constexpr char kUnitUsFeet[] = "Us Feet";
inline constexpr char kUnitDms[] = "Degrees,Minutes,Seconds";
inline constexpr char kUnitDecimalDegrees[] = "Decimal degrees";
inline constexpr char kUnitRad[] = "Rad";
inline constexpr char kUnitMilShort[] = "mil";
inline constexpr char kUnitClockwise[] = "Clockwise";
inline constexpr char kUnitCounterClockwise[] = "CounterClockwise";

// User-defined formats: the choice of format, the definition pages and their dialogs.
inline constexpr char kUserFormatCaption[] = "Select which user-defined format";
inline constexpr char kUserFormatGroup[] = "User Defined Format";
inline constexpr char kUserDefExportCaption[] = "User Defined export";
inline constexpr char kHeaderPage[] = "Header";
inline constexpr char kStationPage[] = "Station";
inline constexpr char kPointPage[] = "Point";
inline constexpr char kFieldColumn[] = "field";
inline constexpr char kPreStringColumn[] = "pre string";
inline constexpr char kPositionColumn[] = "position";
inline constexpr char kFormattingColumn[] = "formatting";
inline constexpr char kEndingString[] = "Ending string";
inline constexpr char kNoFieldSelected[] = "No field selected";
inline constexpr char kNumberingNotConsistent[] = "Numbering not consistent. Please correct.";
inline constexpr char kFieldNamesCaption[] = "Field Names";
inline constexpr char kFieldNameColumn[] = "Field Name";
inline constexpr char kTranslationColumn[] = "Translation";
inline constexpr char kNewFieldNameCaption[] = "New Field Name";
inline constexpr char kFieldNameGroup[] = "Field name";
inline constexpr char kTranslationGroup[] = "Translation";
inline constexpr char kPointFormatCaption[] = "Point Format";
inline constexpr char kPointFormatName[] = "FieldName";
inline constexpr char kPointFormatPreString[] = "PreString";
inline constexpr char kPointFormatPosition[] = "Position";
inline constexpr char kPointFormatFormatting[] = "Formatting";
// These two messages carry their limits only as text: 1 to 38 for a position, width 400 and
// precision 60 for a formatting.
inline constexpr char kPositionNotUsable[] =
    "The position is the place of the field on the line, a number from 1 to 38; leave it empty when the field "
    "is not written.";
inline constexpr char kFormattingNotUsable[] =
    "The formatting holds flags (- + 0 # or a blank), a width of at most 400 and a point with a precision of at "
    "most 60, such as 8.3 or -10; leave it empty for the default.";

}  // namespace movrel::texts
