#include "library/browsers/items-dialogs/DefinitionFieldNames.h"

#include "library/data/items/LinkedDataset.h"

#include "platform/data/fields/Field.h"
#include "platform/data/dataset/DataSetBase.h"

#include <memory>

QStringList DefinitionFieldNames(TLinkedDataset &dataset)
{
    QStringList names;
    try {
        std::unique_ptr<TDataSet> live(dataset.CreateDataset(nullptr, false));
        if (live)
            for (const TField *field : live->Fields())
                names.append(field->FieldName());
    } catch (const std::exception &) {
        // A definition whose dataset cannot be made has no fields to offer.
    }
    return names;
}
