#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TComposition;
class TPropertyStream;

// An extension object that a composition owns and stores in its own section under
// "Extenders".
class TCompositionExtender
{
public:
    virtual ~TCompositionExtender() = default;
    virtual QString Name() const = 0;
    virtual void WriteTo(TPropertyStream &stream) = 0;
    virtual void ReadFrom(TPropertyStream &stream) = 0;
    // Called with every stream the composition reads, whether or not it holds extender data.
    virtual void PrepareToRead(TPropertyStream &stream) = 0;
};

// Makes an extender for a new composition, or nil when the composition is not of the kind
// the factory serves (the factory decides, typically by dynamic_cast).
using TCompositionExtenderFactory =
    std::function<std::unique_ptr<TCompositionExtender>(TComposition &)>;

// Process-wide; factories are asked in the order of registration.
void RegisterCompositionExtenderFactory(TCompositionExtenderFactory factory);
void ClearCompositionExtenderFactories();
const std::vector<TCompositionExtenderFactory> &CompositionExtenderFactories();
