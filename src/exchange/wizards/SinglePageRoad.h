#pragma once

// A road of the export wizard with one page: Next on it (captioned "Fine") writes the file.

#include "exchange/wizards/ExportRoad.h"

namespace pelmora {

class TSinglePageRoad : public TExportRoad
{
    Q_OBJECT

public:
    TSinglePageRoad(QWidget* page, QObject* parent);

    int PageCount() const final { return 1; }
    QWidget* Page(int index) const final;
    QString NextCaption(int page) const final;
    void Enter() override {}
    void EnterPage(int) override {}
    bool AcceptPage(int) override { return true; }

private:
    QWidget* mPage;
};

}  // namespace pelmora
