#pragma once

// The DXF road of the export wizard: one page with the file and the options; Next writes the points
// of the coordinate table (DxfExport.h), asking first when the file exists.

#include "exchange/wizards/SinglePageRoad.h"

namespace pelmora {

class TExportDxfPage;

class TDxfRoad final : public TSinglePageRoad
{
    Q_OBJECT

public:
    static constexpr char kHelpTopic[] = "Imp-Exp/Esportazione_su_file_DXF.htm";

    explicit TDxfRoad(QObject* parent);

    QString Title() const override;
    QString Description(int page) const override;
    QString HelpTopic() const override { return QLatin1String(kHelpTopic); }
    bool CanGoNext(int page) const override;
    TExportResult Finish() override;
    QWidget* FieldToMend(int page) const override;

private:
    TExportDxfPage* mPage;
};

}  // namespace pelmora
