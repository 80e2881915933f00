#pragma once

#include <QList>
#include <QMetaProperty>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

// One entry of a stored-property list: a component and the name of one of its properties.
struct TStoredProp
{
    QPointer<QObject> Component;
    QString Property;
};

// Turns the published properties of one object into texts and back, through a pair of
// callbacks that read and write named texts in a section. The value of a property is named
// Prefix + the property's name.
class TPropsStorage
{
public:
    using TReadStrEvent = std::function<QString(const QString &Section, const QString &Item,
                                                const QString &Default)>;
    using TWriteStrEvent =
        std::function<void(const QString &Section, const QString &Item, const QString &Value)>;

    virtual ~TPropsStorage() = default;

    QObject *AObject = nullptr;
    QString Prefix;
    QString Section;
    TReadStrEvent ReadCallback;
    TWriteStrEvent WriteCallback;

    void StoreAnyProperty(const QMetaProperty &property);
    void LoadAnyProperty(const QMetaProperty &property);

    // Every published property of AObject but its objectName, for class-typed properties.
    // A property that fails is skipped.
    void StoreObjectProperties();
    void LoadObjectProperties();

    // Each entry's property, with Prefix = component name + "_". A property that fails is
    // skipped and the next one handled; an entry whose property does not exist is skipped.
    void StoreObjectsProps(const QList<TStoredProp> &entries);
    void LoadObjectsProps(const QList<TStoredProp> &entries);

protected:
    virtual QString ReadString(const QString &section, const QString &item,
                               const QString &defaultValue);
    virtual void WriteString(const QString &section, const QString &item, const QString &value);
    virtual QString GetItemName(const QString &propName) const;
    virtual std::unique_ptr<TPropsStorage> CreateStorage() const;

private:
    void StoreClassProperty(const QMetaProperty &property);
    void LoadClassProperty(const QMetaProperty &property);
    std::unique_ptr<TPropsStorage> NestedStorage(QObject *object, const char *propName) const;
    bool Handles(const QObject *object) const;
    void ForEachEntry(const QList<TStoredProp> &entries,
                      void (TPropsStorage::*handle)(const QMetaProperty &));

    const TPropsStorage *outer = nullptr;
};
