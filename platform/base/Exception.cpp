/*
 * Keeps each message beside its UTF-8 bytes, so what() returns a pointer that lives as long as the
 * exception.
 */
#include "platform/base/Exception.h"

Exception::Exception(const QString &message) : message(message), utf8(message.toUtf8())
{
}

Exception::~Exception() = default;

EAbort::EAbort() : Exception(QStringLiteral("Operation aborted"))
{
}

void Abort()
{
    throw EAbort();
}
