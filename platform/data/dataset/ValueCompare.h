#pragma once

#include "platform/data/fields/FieldType.h"

#include <QVariant>
#include <optional>

class TField;

// Compares a field's value with another value in the field's kind: numbers as numbers, dates
// as date-times, texts as texts (optionally ignoring case, Cyrillic included). Empty when the
// two cannot be compared (a null, or a text that is no number of a numeric field).
std::optional<int> CompareFieldValue(const TField &field, const QVariant &value, const QVariant &other,
                                     bool caseInsensitive);

// Whether a key value matches a field's value for Locate: equal, or for texts with partialKey
// starting with it.
bool KeyValueMatches(const TField &field, const QVariant &value, const QVariant &key, bool caseInsensitive,
                     bool partialKey);
