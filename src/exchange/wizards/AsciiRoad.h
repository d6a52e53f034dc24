#pragma once

// The ASCII road of the export wizard, for the coordinates or for the field book: the file and the
// fields of a line, then their separation; Next on the second page writes the file (AsciiExport.h).

#include "exchange/AsciiExport.h"
#include "exchange/wizards/ExportRoad.h"

namespace pelmora {

class TExportAsciiFieldsPage;
class TExportAsciiSeparatorPage;

class TAsciiRoad final : public TExportRoad
{
    Q_OBJECT

public:
    static constexpr char kHelpTopic[] = "Imp-Exp/Esportazione_su_file_ASCII.htm";
    enum TPage { FieldsPage, SeparatorPage, PageTotal };

    TAsciiRoad(TAsciiExportSource source, QObject* parent);

    int PageCount() const override { return PageTotal; }
    QWidget* Page(int index) const override;
    QString Title() const override;
    QString Description(int page) const override;
    QString NextCaption(int page) const override;
    QString HelpTopic() const override { return QLatin1String(kHelpTopic); }
    void Enter() override;
    void EnterPage(int page) override;
    bool CanGoNext(int page) const override;
    bool AcceptPage(int) override { return true; }
    TExportResult Finish() override;

private:
    TAsciiExportSource mSource;
    TExportAsciiFieldsPage* mFields;
    TExportAsciiSeparatorPage* mSeparator;
};

}  // namespace pelmora
