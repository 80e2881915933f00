#pragma once

#include <QString>
#include <utility>

// A new widget that bears the name of its component in the system, by which tests, stored
// settings and handlers find it.
template <class Widget, class... Args>
Widget *Named(const char *name, Args &&...args)
{
    auto *widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
