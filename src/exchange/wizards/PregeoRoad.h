#pragma once

// The Pregeo road of the export wizard: statistical data, notes, file; Next on the file page writes
// the measurement file (PregeoExport.h). The pages start from the values remembered from the last
// Pregeo export, and the values are remembered again whatever the export did.

#include "exchange/PregeoSettings.h"
#include "exchange/wizards/ExportRoad.h"

#include <array>

namespace pelmora {

class TPregeoFilePage;
class TPregeoPage;

class TPregeoRoad final : public TExportRoad
{
    Q_OBJECT

public:
    static constexpr char kHelpTopic[] = "Imp-Exp/Esportazione_per_Pregeo.htm";
    enum TPage { StatisticsPage, NotesPage, FilePage, PageTotal };

    TPregeoRoad(TExportMemory& memory, QObject* parent);

    int PageCount() const override { return PageTotal; }
    QWidget* Page(int index) const override;
    QString Title() const override;
    QString Description(int page) const override;
    QString NextCaption(int page) const override;
    QString HelpTopic() const override { return QLatin1String(kHelpTopic); }
    void Enter() override;
    void EnterPage(int page) override;
    bool CanGoNext(int page) const override;
    bool AcceptPage(int page) override;
    TExportResult Finish() override;

private:
    // The settings as the pages show them: `upTo` and the pages before it collected over `base`.
    TPregeoExportSettings Collected(int upTo, TPregeoExportSettings base) const;
    void CollectPage(int page, TPregeoExportSettings& settings) const;

    TExportMemory& mMemory;
    TPregeoExportSettings mStart;  // what the pages were filled with on entering the road
    TPregeoFilePage* mFile;
    std::array<TPregeoPage*, PageTotal> mPages;  // in the order of TPage
};

}  // namespace pelmora
