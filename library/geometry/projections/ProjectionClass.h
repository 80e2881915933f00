/*
 * Lets code handle a projection class as a value: query its captions, compare it, or create an
 * instance without naming the type. TProjectionClass is the abstract interface plus the stored
 * name, and TProjectionClassOf forwards each virtual call to a static member of T. The two macros
 * give a projection its single static reference and make ClassType return it, so an object leads
 * back to its class and Create leads from the class to a new object.
 */
#pragma once

#include "library/geometry/projections/Projection.h"

#include <QString>
#include <cstdint>
#include <memory>

// A class reference of a projection: its persisted name, its class methods and its virtual
// constructor.
class TProjectionClass
{
public:
    explicit TProjectionClass(QString className) : className(std::move(className)) {}
    virtual ~TProjectionClass() = default;
    // Identity is the object's address: the registry stores and compares pointers, so a copy would
    // count as another class.
    TProjectionClass(const TProjectionClass &) = delete;
    TProjectionClass &operator=(const TProjectionClass &) = delete;

    const QString &ClassName() const { return className; }

    virtual void GetInfo(TProjectionInfo &info) const = 0;
    virtual bool HasPreview() const = 0;
    virtual QString GetKindCaption() const = 0;
    virtual QString GetClassCaption() const = 0;
    virtual QString GetTypeCaption() const = 0;
    virtual bool IsGeographic() const = 0;
    virtual std::uint8_t GetOutputUnit(std::uint8_t inputUnit) const = 0;
    // The caller owns the result, which starts with the parameters its default constructor sets.
    virtual std::unique_ptr<TProjection> Create() const = 0;

private:
    QString className;
};

// The class reference of T, answering through T's static class methods.
template <class T> class TProjectionClassOf final : public TProjectionClass
{
public:
    using TProjectionClass::TProjectionClass;

    // T:: finds an inherited static when T declares none, so a descendant without its own GetInfo
    // reports its base's name and image.
    void GetInfo(TProjectionInfo &info) const override { T::GetInfo(info); }
    bool HasPreview() const override { return T::HasPreview(); }
    QString GetKindCaption() const override { return T::GetKindCaption(); }
    QString GetClassCaption() const override { return T::GetClassCaption(); }
    QString GetTypeCaption() const override { return T::GetTypeCaption(); }
    bool IsGeographic() const override { return T::IsGeographic(); }
    std::uint8_t GetOutputUnit(std::uint8_t inputUnit) const override
    {
        return T::GetOutputUnit(inputUnit);
    }
    // T must be concrete and default-constructible; an abstract intermediate class fails to
    // compile here.
    std::unique_ptr<TProjection> Create() const override { return std::make_unique<T>(); }
};

// Declares the class reference of a projection class (inside its class body) ...
#define ROAD_PROJECTION_CLASS                                                                      \
public:                                                                                            \
    static const TProjectionClass &Class();                                                        \
    const TProjectionClass &ClassType() const override                                             \
    {                                                                                              \
        return Class();                                                                            \
    }

// ... and defines it under the class's own name (in its source file).
#define ROAD_DEFINE_PROJECTION_CLASS(Name)                                                         \
    const TProjectionClass &Name::Class()                                                          \
    {                                                                                              \
        static const TProjectionClassOf<Name> reference(QStringLiteral(#Name));                    \
        return reference;                                                                          \
    }
