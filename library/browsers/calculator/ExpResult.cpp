#include "library/browsers/calculator/ExpResult.h"

const std::array<QString, 8> ExpResultKindNames = {
    QString(),
    QStringLiteral("Логический"),
    QStringLiteral("Строковый"),
    QStringLiteral("Целый"),
    QStringLiteral("Вещественный"),
    QStringLiteral("Дата"),
    QStringLiteral("Ошибка"),
    QStringLiteral("Отчёт"),
};

TExpResult BooleanResult(bool value)
{
    TExpResult result;
    result.Kind = erBoolean;
    result.BoolValue = value;
    return result;
}

TExpResult StringResult(const QString &value)
{
    TExpResult result;
    result.Kind = erString;
    result.StrValue = value;
    return result;
}

TExpResult IntegerResult(qint32 value)
{
    TExpResult result;
    result.Kind = erInteger;
    result.IntValue = value;
    return result;
}

TExpResult RealResult(double value)
{
    TExpResult result;
    result.Kind = erReal;
    result.RealValue = value;
    return result;
}

TExpResult DateTimeResult(double value)
{
    TExpResult result;
    result.Kind = erDateTime;
    result.DateValue = value;
    return result;
}

TExpResult ErrorResult(const QString &message, qint32 position)
{
    TExpResult result;
    result.Kind = erError;
    result.ErrorText = message;
    result.ErrorPos = position;
    return result;
}
