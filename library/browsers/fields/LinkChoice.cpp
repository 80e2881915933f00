/*
 * Picks which of an item's alternative links applies to the current record of the browser's source
 * dataset. ChooseLink has FirstTrueLink try the conditions in order and keeps the resulting index
 * in CurrentLink, or -1 when none holds.
 */
#include "library/browsers/fields/FrameworkCalculatorDataset.h"
#include "library/browsers/fields/RecordCalculator.h"
#include "library/browsers/items/BrowserItems.h"
#include "library/browsers/items/BrowserItemsOwner.h"

namespace {

// The index of the first link whose condition is true for the dataset's current record.
std::int32_t FirstTrueLink(TDataSet &dataSet, const TDatasetLinkVariants &links)
{
    FrameworkCalculatorDataset source(dataSet);
    TRecordCalculator calculator;
    calculator.SetDataset(&source);
    for (std::size_t i = 0; i < links.size(); ++i) {
        calculator.SetExpression(links[i].Condition);
        calculator.Calculate();
        // A condition that yields a number, a string or an error does not count as true.
        if (calculator.LastResult.Kind == erBoolean && calculator.LastResult.BoolValue)
            return std::int32_t(i);
    }
    return -1;
}

} // namespace

std::int32_t TBrowserItem::ChooseLink()
{
    std::int32_t chosen = -1;
    IBrowserItemsOwner *browser = owner ? owner->Browser() : nullptr;
    TDataSet *dataSet = browser ? browser->SourceDataSet() : nullptr;
    if (dataSet && !MultiLinks.empty()) {
        try {
            chosen = FirstTrueLink(*dataSet, MultiLinks);
        } catch (const std::exception &) {
            // One throwing condition ends the whole choice; the links after it are not tried.
            chosen = -1;
        }
    }
    CurrentLink = chosen;
    return chosen;
}
