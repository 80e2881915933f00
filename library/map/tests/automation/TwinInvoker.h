#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/map/modes/automation/ContainerModeEvents.h"

#include <QMetaMethod>
#include <QMetaType>
#include <QPoint>
#include <QVariant>

#include <array>
#include <map>
#include <memory>
#include <vector>

// What one call of an invokable method answered.
struct TTwinCall
{
    QByteArray Method;
    bool Failed = false;
    // The result as a variant (invalid for none); objects count only as "object" or "nil".
    QVariant Value;
    bool IsObject = false;
};

// Calls every invokable method that the twin's classes add to the automation bases, each with
// default arguments (0, 0.0, empty text, nil), and collects the answers.
inline std::vector<TTwinCall> CallEveryMethod(TComAutoObject &Twin)
{
    std::vector<TTwinCall> calls;
    const QMetaObject *meta = Twin.metaObject();
    for (int i = TComAutoObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Method || method.enclosingMetaObject() == &TDocObject::staticMetaObject)
            continue;
        std::array<void *, 10> values{};
        // The arguments point into these names, which must outlive the call.
        std::array<QByteArray, 10> typeNames{};
        std::array<QGenericArgument, 10> arguments{};
        for (int p = 0; p < method.parameterCount(); ++p) {
            values[p] = QMetaType(method.parameterType(p)).create();
            typeNames[p] = method.parameterTypeName(p);
            arguments[p] = QGenericArgument(typeNames[p].constData(), values[p]);
        }
        const QMetaType resultType(method.returnType());
        void *result = method.returnType() == QMetaType::Void ? nullptr : resultType.create();
        const QByteArray resultName = method.typeName();
        method.invoke(&Twin, Qt::DirectConnection, QGenericReturnArgument(resultName.constData(), result),
                      arguments[0], arguments[1], arguments[2], arguments[3], arguments[4], arguments[5],
                      arguments[6], arguments[7], arguments[8], arguments[9]);
        TTwinCall call{method.methodSignature(), Twin.Failed(), {}, false};
        call.IsObject = resultType == QMetaType::fromType<std::shared_ptr<QObject>>() ||
                        resultType == QMetaType::fromType<std::shared_ptr<IContainerModeEvents>>();
        if (resultType == QMetaType::fromType<std::shared_ptr<QObject>>())
            call.Value = bool(*static_cast<std::shared_ptr<QObject> *>(result)) ? QVariant("object") : QVariant("nil");
        else if (resultType == QMetaType::fromType<std::shared_ptr<IContainerModeEvents>>())
            call.Value = bool(*static_cast<std::shared_ptr<IContainerModeEvents> *>(result)) ? QVariant("object")
                                                                                              : QVariant("nil");
        else if (result)
            call.Value = QVariant(resultType, result);
        if (result)
            resultType.destroy(result);
        for (int p = 0; p < method.parameterCount(); ++p)
            QMetaType(method.parameterType(p)).destroy(values[p]);
        calls.push_back(call);
    }
    return calls;
}

// The neutral answer of a getter: what Exceptions names for it, else 0, empty text or nil.
inline QVariant NeutralAnswer(const TTwinCall &Call, const std::map<QByteArray, QVariant> &Exceptions)
{
    const QByteArray name = Call.Method.left(Call.Method.indexOf('('));
    if (const auto found = Exceptions.find(name); found != Exceptions.end())
        return found->second;
    if (Call.IsObject)
        return QVariant("nil");
    switch (Call.Value.metaType().id()) {
    case QMetaType::Int:
        return 0;
    case QMetaType::Double:
        return 0.0;
    case QMetaType::QString:
        return QString();
    case QMetaType::QPoint:
        return QPoint();
    default:
        return QVariant();
    }
}
