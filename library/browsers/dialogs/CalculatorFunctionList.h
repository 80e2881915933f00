#pragma once

#include <QString>
#include <vector>

class CalculatorDataset;

// One entry of the calculator dialog's list: the caption, the text inserted into the
// expression (a "$" marks where the caret goes) and a description.
struct CalculatorListEntry
{
    QString Caption;
    QString Template;
    QString Description;
};

// The built-in functions and constants; the first AggregateEntryCount entries are the
// aggregates, offered only over an open dataset.
const std::vector<CalculatorListEntry> &CalculatorFunctionEntries();
constexpr int AggregateEntryCount = 4;

// What the list shows: over an open dataset its fields first, then every entry; otherwise the
// entries without the aggregates.
std::vector<CalculatorListEntry> CalculatorListEntries(const CalculatorDataset *dataset);
