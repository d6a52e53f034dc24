#pragma once

// Keeps the coordinate table and the field book as an import found them until the import is
// committed: a failed or abandoned import leaves the tables as they were, rows and order.

#include "model/SurveyRecords.h"

#include <memory>
#include <vector>

namespace pelmora {

class TSurveyDataGuard
{
public:
    // With `clearTables` the rows are set aside and the tables look empty while the import runs.
    explicit TSurveyDataGuard(bool clearTables);
    // Without Commit the tables get back their rows; rows the import added are dropped.
    ~TSurveyDataGuard();
    TSurveyDataGuard(const TSurveyDataGuard&) = delete;
    TSurveyDataGuard& operator=(const TSurveyDataGuard&) = delete;

    // The import succeeded: the tables stay as they are now.
    void Commit();

private:
    bool mCleared = false;
    bool mCommitted = false;
    std::size_t mCoordCount = 0;
    std::size_t mFieldBookCount = 0;
    std::vector<std::unique_ptr<TCoordRec>> mCoordRows;
    std::vector<std::unique_ptr<TFieldBookRec>> mFieldBookRows;
};

}  // namespace pelmora
