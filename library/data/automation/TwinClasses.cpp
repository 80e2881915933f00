#include "library/data/automation/TwinClasses.h"

#include "library/data/automation/BackEndTwins.h"
#include "library/data/automation/CDatabaseInterface.h"
#include "library/data/automation/CDatabaseInterfaces.h"
#include "library/data/automation/CLinkedDatabase.h"
#include "library/data/automation/CLinkedDataset.h"
#include "library/data/automation/CLinkedParams.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/params/LinkedParams.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"

#include <QHash>

namespace {

template <typename Twin, typename Inner> auto Make()
{
    return [](auto &object) -> std::shared_ptr<TComAutoObject> {
        return std::make_shared<Twin>(static_cast<Inner *>(&object));
    };
}

const QHash<QString, TDatabaseTwinClass> &DatabaseTwins()
{
    static const QHash<QString, TDatabaseTwinClass> twins = [] {
        QHash<QString, TDatabaseTwinClass> table{
            {QStringLiteral("TLinkedDatabase"), Make<TCLinkedDatabase, TLinkedDatabase>()}};
        AddBackEndDatabaseTwins(table);
        return table;
    }();
    return twins;
}

const QHash<QString, TDatasetTwinClass> &DatasetTwins()
{
    static const QHash<QString, TDatasetTwinClass> twins = [] {
        QHash<QString, TDatasetTwinClass> table{
            {QStringLiteral("TLinkedDataset"), Make<TCLinkedDataset, TLinkedDataset>()}};
        AddBackEndDatasetTwins(table);
        return table;
    }();
    return twins;
}

template <typename Class, typename Twin> const Twin &Nearest(const QHash<QString, Twin> &twins, const Class &start)
{
    for (const Class *c = &start; c; c = c->Parent) {
        const auto found = twins.constFind(c->ClassName);
        if (found != twins.constEnd())
            return *found;
    }
    static const Twin none;
    return none;
}

} // namespace

const TDatabaseTwinClass &DatabaseTwinClass(const TLinkedDatabaseClass &databaseClass)
{
    return Nearest(DatabaseTwins(), databaseClass);
}

const TDatasetTwinClass &DatasetTwinClass(const TLinkedItemClass &itemClass)
{
    return Nearest(DatasetTwins(), itemClass);
}

std::shared_ptr<TComAutoObject> TDatabaseInterfaceHolder::CreateTwin()
{
    return std::make_shared<TCDatabaseInterfaces>(this);
}

std::shared_ptr<TComAutoObject> TDatabaseInterface::CreateTwin()
{
    return std::make_shared<TCDatabaseInterface>(this);
}

std::shared_ptr<TComAutoObject> TLinkedDatabase::CreateTwin()
{
    const TDatabaseTwinClass &twinClass = DatabaseTwinClass(ClassType());
    return twinClass ? twinClass(*this) : std::make_shared<TCLinkedDatabase>(this);
}

std::shared_ptr<TComAutoObject> TLinkedDatabaseItem::CreateTwin()
{
    if (auto *folder = dynamic_cast<TLinkedDatabaseFolder *>(this))
        return std::make_shared<TCLinkedDatabaseFolder>(folder);
    if (auto *dataset = dynamic_cast<TLinkedDataset *>(this)) {
        const TDatasetTwinClass &twinClass = DatasetTwinClass(ClassType());
        return twinClass ? twinClass(*dataset) : std::make_shared<TCLinkedDataset>(dataset);
    }
    return std::make_shared<TCLinkedDatabaseItem>(this);
}

std::shared_ptr<TComAutoObject> TLinkedParams::CreateTwin()
{
    return std::make_shared<TCLinkedParams>(this);
}
