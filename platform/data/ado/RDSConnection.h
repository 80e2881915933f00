#pragma once

#include "platform/data/dataset/CustomConnection.h"

// The settings of a remote data service connection. This system has no such service: the
// settings are kept, and connecting fails at once without touching the network.
class TRDSConnection : public TCustomConnection
{
public:
    explicit TRDSConnection(QObject *owner = nullptr);

    QString ComputerName;
    QString ServerName;
    int InternetTimeout = 0;

    // Raises EDatabaseError.
    void Open();
};
