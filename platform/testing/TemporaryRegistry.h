#pragma once

#include <QTemporaryDir>

// Points both registry hives at fresh empty folders for the lifetime of the object, and back
// at the previous folders afterwards.
class TemporaryRegistry
{
public:
    TemporaryRegistry();
    ~TemporaryRegistry();

private:
    QTemporaryDir folder;
    QString savedUser;
    QString savedMachine;
};
