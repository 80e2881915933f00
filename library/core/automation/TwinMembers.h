#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>

// What a twin class offers its clients, read from its meta-object so that it is written once:
// in the class's declaration.

// Whether clients may call the method: a public method or slot.
bool IsTwinInvokable(const QMetaMethod &Method);

// The names of the invokable methods the class and its bases declare from method index First
// on, in declaration order: the interface order. A name declared twice (a second signature
// made by a default argument) counts once, at its first place.
QList<QByteArray> TwinMethodNames(const QMetaObject &Meta, int First);
// The names of the invokable methods the class declares itself (not its bases), in interface
// order.
QList<QByteArray> OwnTwinMethodNames(const QMetaObject &Meta);

// A property that an automation client writes for a getter and setter pair: X for Get_X and
// Set_X (or GetX and SetX). The getter takes no argument; a property without a setter is read
// only.
struct TTwinProperty
{
    QByteArray Name;
    QByteArray Getter;
    QByteArray Setter;
};

// The properties of the class's getters from method index First on, in interface order. A
// name that is also a method of the class makes no property.
QList<TTwinProperty> TwinProperties(const QMetaObject &Meta, int First);
