#pragma once

// The instrument-file road of the export wizard: one page with the data format and the file; Next
// writes the points of the coordinate table in the data format of the active recorder
// (WriteRecorderFile), asking first when the file exists, and counts the points as they are written.

#include "exchange/wizards/SinglePageRoad.h"
#include "model/RecorderRec.h"

namespace pelmora {

class TExportInstrumentPage;

class TInstrumentFileRoad final : public TSinglePageRoad
{
    Q_OBJECT

public:
    static constexpr char kHelpTopic[] = "Imp-Exp/Esportazione_su_file_strumentazione.htm";

    explicit TInstrumentFileRoad(QObject* parent);

    // Whether the active recorder's data format can be exported as a file.
    static bool Enabled();

    QString Title() const override;
    QString Description(int page) const override;
    QString HelpTopic() const override { return QLatin1String(kHelpTopic); }
    bool CanGoNext(int page) const override;
    TExportResult Finish() override;
    QWidget* FieldToMend(int page) const override;

private:
    TRecorderArray mRecorders;  // the configuration when the wizard opened
    TExportInstrumentPage* mPage;
};

}  // namespace pelmora
