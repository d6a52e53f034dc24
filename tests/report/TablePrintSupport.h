#pragma once

// The program's context for the table printing: the built message file and report definition, fresh
// tables and preferences, and a print dialog that prints to a PDF file at a fixed resolution.

#include "ReportTestSupport.h"

#include "model/ProgPref.h"
#include "report/TablePrinting.h"
#include "support/TestTables.h"

#include <memory>
#include <string>

namespace pelmora::test {

class TTablePrintContext
{
public:
    TTablePrintContext();
    ~TTablePrintContext();
    TTablePrintContext(const TTablePrintContext&) = delete;
    TTablePrintContext& operator=(const TTablePrintContext&) = delete;

    // `count` points P1, P2 ... at X = 1000 + i + 0.1234, Y = 5000 + 2i + 0.5678; odd ones with a height
    // of 100 + i + 0.25.
    void AddPoints(int count);
    // `count` measures from station S1 to P1, P2 ...: Hz 100.12345, V 99.5, slope distance 50 + i + 0.0004,
    // height difference 1.234, target height 1.8; every third one without a horizontal distance.
    void AddMeasures(int count);
    // A point named `name`, and a measure from a station of that name to a point of that name.
    void AddNamed(const std::string& name);

    // The hooks that print to `PdfFile` through the scripted print dialog at 254 dots per inch.
    report::TTablePrintHooks PdfHooks();
    QString PdfText() const;
    QString PdfInfo() const;
    int PdfPageCount() const;

    TInstalledTables& Tables() { return mTables; }
    TProgPref& Pref() { return *mPref; }
    std::shared_ptr<TScriptedChooser> Chooser() const { return mChooser; }
    QString PdfFile() const { return mChooser->PdfFile; }

private:
    TTempFolder mFolder;
    TScopedEnv mDataEnv;
    TInstalledTables mTables;
    std::unique_ptr<TProgPref> mPref;
    std::shared_ptr<TScriptedChooser> mChooser;
};

bool PopplerPresent();

}  // namespace pelmora::test
