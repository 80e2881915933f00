#pragma once

#include "platform/com/Guid.h"

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

// An automation interface of the layer as a script host sees it: the twin class that
// implements it, with its GUID. The methods and the interface it extends are read from the
// class's meta-object, so that they are written once, in the class's declaration.
struct TAutomationInterface
{
    const QMetaObject *Twin = nullptr;
    TGUID Id;

    QString Name() const { return QString::fromLatin1(Twin->className()); }
};

// Every interface of the layer's twins, parents before their descendants.
const QList<TAutomationInterface> &DataLayerInterfaces();
const TAutomationInterface *FindDataLayerInterface(const QString &twin);
// The interface that twin's extends: the nearest base class that is one; nil for none.
const TAutomationInterface *ParentInterface(const TAutomationInterface &twin);
// The methods the interface adds, in the order clients rely on.
QStringList OwnInterfaceMethods(const TAutomationInterface &twin);
// The whole method order of an interface: its parents' methods, then its own.
QStringList InterfaceMethodOrder(const QString &twin);
