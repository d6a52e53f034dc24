#pragma once

// The DXF road of the export wizard: one page with the file and the options; Next writes the points
// of the coordinate table (DxfExport.h), asking first when the file exists.

#include "transfer/ExportRoad.h"

namespace pelmora {

class TExportDxfPage;

class TDxfRoad final : public TExportRoad
{
    Q_OBJECT

public:
    static constexpr char kHelpTopic[] = "Imp-Exp/Esportazione_su_file_DXF.htm";

    explicit TDxfRoad(QObject* parent);

    int PageCount() const override { return 1; }
    QWidget* Page(int index) const override;
    QString Title() const override;
    QString Description(int page) const override;
    QString NextCaption(int page) const override;
    QString HelpTopic() const override { return QLatin1String(kHelpTopic); }
    void Enter() override {}
    void EnterPage(int) override {}
    bool CanGoNext(int page) const override;
    bool AcceptPage(int) override { return true; }
    TExportResult Finish() override;

private:
    TExportDxfPage* mPage;
};

}  // namespace pelmora
