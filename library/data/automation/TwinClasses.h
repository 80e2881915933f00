#pragma once

#include <functional>
#include <memory>

class TComAutoObject;
class TLinkedDatabase;
class TLinkedDataset;
struct TLinkedDatabaseClass;
struct TLinkedItemClass;

// The twin class of each linked-database and definition class: a class without an entry of
// its own takes the one of its nearest ancestor.
using TDatabaseTwinClass = std::function<std::shared_ptr<TComAutoObject>(TLinkedDatabase &database)>;
using TDatasetTwinClass = std::function<std::shared_ptr<TComAutoObject>(TLinkedDataset &dataset)>;

const TDatabaseTwinClass &DatabaseTwinClass(const TLinkedDatabaseClass &databaseClass);
const TDatasetTwinClass &DatasetTwinClass(const TLinkedItemClass &itemClass);
