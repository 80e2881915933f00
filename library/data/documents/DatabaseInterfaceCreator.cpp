/*
 * Serves the file manager's requests for database-interface documents by handing each one to the
 * matching creation function of TDatabaseInterface.
 */
#include "library/data/documents/DatabaseInterfaceCreator.h"

#include "library/data/documents/DatabaseInterface.h"

std::shared_ptr<TObject> TDatabaseInterfaceCreator::FromFile(const QString &fileName, const QString &)
{
    return TDatabaseInterface::CreateFromFile(fileName);
}

std::shared_ptr<TObject> TDatabaseInterfaceCreator::FromStream(TStream &stream, const QString &)
{
    return TDatabaseInterface::CreateFromStream(stream);
}

std::shared_ptr<TObject> TDatabaseInterfaceCreator::NewFile(const QString &fileName, const QString &)
{
    return TDatabaseInterface::CreateNewFile(fileName);
}

std::shared_ptr<TObject> TDatabaseInterfaceCreator::Empty(const QString &)
{
    return std::make_shared<TDatabaseInterface>();
}

std::shared_ptr<TObject> TDatabaseInterfaceCreator::Copy(const std::shared_ptr<TObject> &source, const QString &)
{
    // The cast gives null both for an empty source and for a document of another type; either way
    // the caller receives a new empty document instead of an error.
    auto *document = dynamic_cast<TDatabaseInterface *>(source.get());
    if (!document)
        return std::make_shared<TDatabaseInterface>();
    return TDatabaseInterface::CreateCopy(*document);
}
