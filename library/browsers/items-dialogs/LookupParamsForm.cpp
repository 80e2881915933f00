/*
 * Lets the user choose, for each parameter of a lookup definition that takes input, the field that
 * supplies its value. EditLookupParams finds the definition, collects the parameter names and runs
 * the dialog. Load turns the stored text into one combo row per parameter, and Values joins the
 * rows back into the same form, so Load has to come first.
 */
#include "library/browsers/items-dialogs/LookupParamsForm.h"

#include "library/browsers/browser/Browser.h"
#include "library/browsers/items-dialogs/DefinitionFieldNames.h"
#include "library/browsers/items-dialogs/DialogButtons.h"
#include "library/browsers/items-dialogs/ItemDialogRunner.h"
#include "library/browsers/items-dialogs/LookupParamValues.h"
#include "library/browsers/items/BrowserItems.h"
#include "library/data/items/LinkedDataset.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/PropertyIds.h"
#include "library/trees/properties/PropertyTree.h"
#include "platform/data/dataset/DataSet.h"

#include <QVBoxLayout>

namespace {

// The id is requested once, on the first call; every row shares it and differs only by the numbers
// after it.
std::int32_t ParameterId()
{
    static const std::int32_t id = NewPropertyId();
    return id;
}

} // namespace

TBrDictParams::TBrDictParams(QWidget *parent) : QDialog(parent), tree(new TPropertyTree(this))
{
    setObjectName(QStringLiteral("BrDictParams"));
    tree->setObjectName(QStringLiteral("PropertyTree"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tree);
    AddDialogButtons(*this, *layout, QStringLiteral("ОК"));
}

// Call once per form: rows are appended to valueRows in parameter order, and that order alone ties
// a value to its parameter in Values.
void TBrDictParams::Load(const QStringList &parameters, const QStringList &fieldNames, const QString &stored)
{
    const QStringList values = LookupParamValues(stored, int(parameters.size()));
    TTreeProperties &rows = *tree->Properties();
    for (int i = 0; i < parameters.size(); ++i) {
        // Numbers count from 1: the third parameter has {id, 3} for its label and {id, 3, 1} for
        // its combo.
        TPropertyLabel *label = rows.AddLabel(QStringLiteral("Параметр %1").arg(parameters[i]), {ParameterId(), i + 1}, -1);
        valueRows.push_back(label->GetChildren()->AddTextCombo(QStringLiteral("Значение из поля"), values[i],
                                                               fieldNames, {ParameterId(), i + 1, 1}));
    }
}

QString TBrDictParams::Values() const
{
    QStringList values;
    for (const TPropertyTextCombo *row : valueRows)
        values.append(row->Value());
    return JoinLookupParamValues(values);
}

bool EditLookupParams(TBrowserItem &item)
{
    auto *browser = item.Owner() ? dynamic_cast<TBrowser *>(item.Owner()->Browser()) : nullptr;
    if (!browser || !browser->LinkedDataset)
        return false;
    const QStringList fieldNames = DefinitionFieldNames(*browser->LinkedDataset);
    TLinkedDataset *definition = browser->FindSource(item.LookupInterfaceID, item.LookupDatabaseID, item.LookupDatasetID);
    TParams *params = definition ? TBrowser::LookupParamsOf(*definition) : nullptr;
    if (!params)
        return false;
    // Output and result parameters get no row and no place in LookupParams: with In1, Out, In2 the
    // second stored part belongs to In2.
    QStringList parameters;
    for (int i = 0; i < params->Count(); ++i)
        if ((*params)[i].ParamType() != ptOutput && (*params)[i].ParamType() != ptResult)
            parameters.append((*params)[i].Name());
    TBrDictParams form;
    form.setWindowTitle(QStringLiteral("Параметры справочника \"%1\"").arg(browser->LinkedDataset->Name()));
    form.Load(parameters, fieldNames, item.LookupParams);
    if (!RunItemDialog(form))
        return false;
    item.LookupParams = form.Values();
    return true;
}
