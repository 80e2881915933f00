/*
 * Serves records from memory: CreateDataSet fills missing field definitions from the data fields,
 * then opens the dataset, and OpenCursor builds a cursor with those columns and no rows. A plain
 * open with a provider named throws; the creating flag lets CreateDataSet past that check.
 */
#include "platform/data/clientdataset/ClientDataSet.h"


TClientDataSet::TClientDataSet(QObject *owner) : TDataSet(owner)
{
}

TClientDataSet::~TClientDataSet()
{
    Close();
}

void TClientDataSet::CreateDataSet()
{
    Close();
    if (FieldDefs().Count() == 0)
        for (TField *field : Fields())
            if (field->FieldKind() == fkData)
                FieldDefs().Add(field->FieldName(), field->DataType(), field->Size(), field->Required());
    creating = true;
    try {
        Open();
    } catch (...) {
        // Reset on failure too, or a later plain open would slip past the provider check.
        creating = false;
        throw;
    }
    creating = false;
}

std::unique_ptr<TRecordCursor> TClientDataSet::OpenCursor()
{
    if (!providerName.isEmpty() && !creating)
        throw EDatabaseError(QStringLiteral("Набор данных \"%1\" не может получить данные от провайдера \"%2\": сервер приложений недоступен")
                                 .arg(objectName(), providerName));
    if (FieldDefs().Count() == 0)
        throw EDatabaseError(QStringLiteral("Отсутствует поставщик данных или пакет данных"));
    FetchedResult empty;
    for (const TFieldDef &def : FieldDefs().Items())
        empty.Columns.push_back({def.Name, def.DataType, def.Size});
    return std::make_unique<TFetchedResultCursor>(std::move(empty));
}
