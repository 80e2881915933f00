/*
 * Gives a new dataset definition its browser-items object: from the registered factory, or the
 * local TKeptBrowserItems while none is registered. The factory is looked up at creation, so
 * registering one later does not change objects already made. The kept section travels from load
 * through Assign to save without being interpreted.
 */
#include "library/data/items/BrowserItemsPort.h"

#include "library/data/documents/DataLayerErrors.h"
#include "library/data/items/StoredSection.h"

namespace {

[[noreturn]] void RaiseNoBrowserItems()
{
    throw EBrowserItemsUnavailable(QStringLiteral("Автоматизация элементов браузера недоступна"));
}

// What a definition keeps until the browsers are registered: the "BrowserItems" section it
// read, written back unchanged.
class TKeptBrowserItems : public IDatasetBrowserItems
{
public:
    // TLinkedDataset writes the section only when this is true, so the answer follows the kept
    // data although Count() stays 0.
    bool HasContent() const override { return !section.IsEmpty(); }
    int Count() const override { return 0; }
    void SaveToPropertyStream(TPropertyStream &ps) override { section.Write(ps); }
    void LoadFromPropertyStream(TPropertyStream &ps, const TGUID &, int) override
    {
        // Starts from a fresh section so that nothing of an earlier load remains.
        section = TStoredSection();
        section.Read(ps);
    }
    void LoadFromStream(TStream &, const TGUID &, int) override
    {
        throw EBrowserItemsUnavailable(QStringLiteral(
            "Наборы данных в старом формате не могут быть прочитаны: модуль браузеров не подключен"));
    }
    void MakeDefault(TDataSet *) override {}
    void CreateDatasetFields(TDataSet &, TLinkedDatabase &, TDatabaseInterfaceHolder *) override {}
    void ApplyFieldSettings(TDataSet &) override {}
    void Assign(const IDatasetBrowserItems &source) override
    {
        // A source of another implementation has no kept section to take, and the present one
        // stays.
        if (const auto *kept = dynamic_cast<const TKeptBrowserItems *>(&source))
            section = kept->section;
    }

private:
    TStoredSection section;
};

TDatasetBrowserItemsFactory &Factory()
{
    static TDatasetBrowserItemsFactory factory;
    return factory;
}

} // namespace

std::shared_ptr<TComAutoObject> IDatasetBrowserItems::AutomationObject()
{
    RaiseNoBrowserItems();
}

void IDatasetBrowserItems::AssignFromAutomation(TComAutoObject *)
{
    RaiseNoBrowserItems();
}

void RegisterDatasetBrowserItemsFactory(TDatasetBrowserItemsFactory factory)
{
    Factory() = std::move(factory);
}

bool DatasetBrowserItemsRegistered()
{
    return bool(Factory());
}

std::unique_ptr<IDatasetBrowserItems> NewDatasetBrowserItems()
{
    if (Factory())
        return Factory()();
    return std::make_unique<TKeptBrowserItems>();
}
