#pragma once

#include <QString>
#include <array>
#include <ibase.h>

// The status vector of a call to the Firebird client library.
class FirebirdStatus
{
public:
    ISC_STATUS *Vector() { return vector.data(); }
    bool Failed() const { return vector[0] == 1 && vector[1] != 0; }
    // Raises EIBError with the context line followed by Firebird's text, when the call failed.
    void Check(const QString &context) const;
    // Firebird's text for the status, one line per message.
    QString Text() const;

private:
    std::array<ISC_STATUS, ISC_STATUS_LENGTH> vector{};
};
