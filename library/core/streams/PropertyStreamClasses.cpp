/*
 * Keeps the list of known storage forms and asks them in turn which can read a stream. Forms are
 * held by address, not copied, so a registered object must outlive its registration.
 */
#include "library/core/streams/PropertyStreamClasses.h"

#include "library/core/streams/PropertyStreamOld.h"
#include "platform/com/streams/FileStream.h"

#include <vector>

namespace {

std::vector<const TPropertyStreamClass *> &Registry()
{
    // Built on the first call, so registering works even from static initializers of other source
    // files.
    static std::vector<const TPropertyStreamClass *> classes;
    return classes;
}

bool Registered(const TPropertyStreamClass &formClass)
{
    // Identity is the address: two objects with equal names count as two forms.
    for (const TPropertyStreamClass *known : Registry())
        if (known == &formClass)
            return true;
    return false;
}

} // namespace

void RegisterPropertyStreamClass(const TPropertyStreamClass &formClass)
{
    if (!Registered(formClass))
        Registry().push_back(&formClass);
}

void UnregisterPropertyStreamClasses()
{
    Registry().clear();
}

const TPropertyStreamClass &GetDefaultPropertyStreamClass()
{
    return TPropertyStreamOld::Class();
}

bool DetectPropertyStreamClass(const IStream &stream, const QString &name,
                               const TPropertyStreamClass *&formClass)
{
    formClass = nullptr;
    // Once anything is registered this fallback is skipped, and the old form is asked only if it
    // is registered itself.
    if (Registry().empty()) {
        if (TPropertyStreamOld::Class().CanRead(stream, name))
            formClass = &TPropertyStreamOld::Class();
        return formClass != nullptr;
    }
    // The first match ends the search, so a form that accepts broadly hides those registered after
    // it.
    for (const TPropertyStreamClass *known : Registry())
        if (known->CanRead(stream, name)) {
            formClass = known;
            return true;
        }
    return false;
}

bool CanReadFile(const TPropertyStreamClass &formClass, const QString &fileName,
                 const QString &name)
{
    const IStream file = TStreamAdapter(TFileStream::CreateOrTruncate(
        fileName, FileMode::fmOpenRead | FileMode::fmShareDenyWrite));
    return formClass.CanRead(file, name);
}
