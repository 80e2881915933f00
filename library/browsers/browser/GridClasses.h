#pragma once

#include <QString>
#include <functional>

class QMetaObject;
class QWidget;
class TBrowserGrid;

// The grid classes a record browser can be told to show by name: one registration per class
// at start-up, its Qt class as the name. Lookups ignore letter case.
using TGridClassFactory = std::function<QWidget *()>;
void RegisterGridClass(const QMetaObject &gridClass, TGridClassFactory create);
void UnregisterGridClasses();

// A new grid of the named class when that class is registered and derives from TBrowserGrid;
// otherwise a TBrowserGrid.
TBrowserGrid *CreateBrowserGrid(const QString &className);

// The start-up of the grid classes: TBrowserGrid and the extended grid it derives from.
void RegisterBrowserGridClasses();
