#pragma once

#include "library/browsers/names/DatasetCalculator.h"

// A dataset calculator that reads only the current record: the total form ("#SUM(X)") is not
// evaluated, so the dataset's cursor never moves. Calculated fields and link conditions use it
// from inside the dataset's own calculation and scroll events, where moving the cursor would
// re-enter them.
class TRecordCalculator : public TDatasetCalculator
{
    Q_OBJECT

public:
    using TDatasetCalculator::TDatasetCalculator;

    void Calculate() override;
};
