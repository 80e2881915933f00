/*
 * Keeps one process-wide list of grid classes and creates a browser's grid from a class name.
 * Classes must be registered before the lookup, which otherwise falls back to a plain
 * TBrowserGrid.
 */
#include "library/browsers/browser/GridClasses.h"

#include "library/browsers/browser/BrowserGrid.h"

#include <vector>

namespace {

struct GridClass
{
    const QMetaObject *metaObject;
    TGridClassFactory create;
};

std::vector<GridClass> &GridClassList()
{
    static std::vector<GridClass> list;
    return list;
}

} // namespace

void RegisterGridClass(const QMetaObject &gridClass, TGridClassFactory create)
{
    // Only the address is kept, so the meta-object must outlive the list, as a staticMetaObject
    // does.
    GridClassList().push_back({&gridClass, std::move(create)});
}

void UnregisterGridClasses()
{
    GridClassList().clear();
}

TBrowserGrid *CreateBrowserGrid(const QString &className)
{
    for (const GridClass &entry : GridClassList()) {
        if (className.compare(QLatin1String(entry.metaObject->className()), Qt::CaseInsensitive) != 0)
            continue;
        // Guards the static_cast below: the name TDBXGrid matches its registration but fails here,
        // so the caller gets a TBrowserGrid.
        if (!entry.metaObject->inherits(&TBrowserGrid::staticMetaObject))
            break;
        if (QWidget *grid = entry.create())
            return static_cast<TBrowserGrid *>(grid);
        break;
    }
    return new TBrowserGrid;
}

void RegisterBrowserGridClasses()
{
    RegisterGridClass(TBrowserGrid::staticMetaObject, [] { return new TBrowserGrid; });
    RegisterGridClass(TDBXGrid::staticMetaObject, [] { return new TDBXGrid; });
}
