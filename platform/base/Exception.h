#pragma once

#include <QString>
#include <QByteArray>
#include <exception>

// Root of every error the system raises. The message is the text a person reads.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message);
    ~Exception() override;

    const QString &Message() const { return message; }
    const char *what() const noexcept override { return utf8.constData(); }

private:
    QString message;
    QByteArray utf8;
};

// The silent abort: ends an operation without any message.
class EAbort : public Exception
{
public:
    EAbort();
};

// Raises the silent abort.
[[noreturn]] void Abort();

// Declares an exception class that adds nothing but its type.
#define ROAD_DECLARE_EXCEPTION(Name, Base)                                 \
    class Name : public Base                                               \
    {                                                                      \
    public:                                                                \
        using Base::Base;                                                  \
    }

// Errors of converting texts and values.
ROAD_DECLARE_EXCEPTION(EConvertError, Exception);
// An operation that the object's state does not allow.
ROAD_DECLARE_EXCEPTION(EInvalidOperation, Exception);
