/*
 * Links library objects with the twins that clients use. An object holds its twin weakly, so
 * clients alone keep it alive, while the twin's plain pointer back must be cleared by the object's
 * destructor.
 */
#include "library/core/automation/ComAutoObject.h"

TComAutoObject::TComAutoObject(TAutomationObjectHolder *Object) : object(Object) {}

TComAutoObject::~TComAutoObject() = default;

void TComAutoObject::Initialize()
{
    try {
        DoInitialize();
    } catch (...) {
    }
}

void TComAutoObject::Fail(const QString &message)
{
    failed = true;
    errorMessage = message;
}

TAutomationObjectHolder::~TAutomationObjectHolder()
{
    if (auto alive = twin.lock())
        alive->ObjectDestroyed();
}

std::shared_ptr<TComAutoObject> TAutomationObjectHolder::GetTwin()
{
    if (auto alive = twin.lock())
        return alive;
    std::shared_ptr<TComAutoObject> made = CreateTwin();
    if (made)
        made->Initialize();
    // Stored only after Initialize, so ExistingTwin finds nothing during set-up. When the last
    // client lets go, the next GetTwin makes a new twin.
    twin = made;
    return made;
}

bool TDocObject::Advise(QObject *Sink)
{
    // Connecting the same sink again succeeds. A destroyed sink reads as null and frees the place.
    if (sink && sink != Sink)
        return false;
    sink = Sink;
    return true;
}

void TDocObject::Unadvise(QObject *Sink)
{
    if (sink == Sink)
        sink = nullptr;
}
