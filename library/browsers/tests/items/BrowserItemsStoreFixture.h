#pragma once

#include "library/browsers/items/BrowserItems.h"
#include "library/core/streams/PropertyStreamClasses.h"

#include <QByteArray>
#include <functional>
#include <memory>
#include <vector>

// The property-stream forms that the browser items are stored in.
std::vector<const TPropertyStreamClass *> StoredForms();

// The bytes of a property stream of the form, written by write at its root.
QByteArray WrittenBytes(const TPropertyStreamClass &form,
                        const std::function<void(TPropertyStream &)> &write);
// A property stream reading bytes, standing at the root, with the bytes it owns.
struct ReadStream
{
    explicit ReadStream(const QByteArray &bytes);
    ~ReadStream();
    TPropertyStream &operator*() { return *stream; }
    TPropertyStream *operator->() { return stream.get(); }

private:
    std::unique_ptr<TStream> memory;
    std::unique_ptr<TPropertyStream> stream;
};

// An item with every stored property away from its default.
void FillEveryProperty(TBrowserItem &item);
// Every stored property of an item as "name=value" lines, for comparing items.
QStringList StoredProperties(const TBrowserItem &item);
