#pragma once

#include "platform/com/Guid.h"

#include <QList>
#include <QString>
#include <QStringList>

// An automation interface of the layer as a script host sees it: its GUID, the interface it
// extends and the methods it adds, in the fixed order clients rely on.
struct TAutomationInterface
{
    QString Twin;
    TGUID Id;
    QString Parent;
    QStringList Methods;
};

// Every interface of the layer's twins, parents before their descendants.
const QList<TAutomationInterface> &DataLayerInterfaces();
const TAutomationInterface *FindDataLayerInterface(const QString &twin);
// The whole method order of an interface: its parents' methods, then its own.
QStringList InterfaceMethodOrder(const QString &twin);
