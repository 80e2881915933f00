#include "library/data/automation/CLinkedParams.h"

#include "library/data/params/LinkedParams.h"

namespace {

TParam &ParamAt(TLinkedParams &params, int index)
{
    if (index < 0 || index >= params.Count())
        throw EDataLayerError(QStringLiteral("Индекс параметра вне диапазона"));
    return (*params.Params())[index];
}

TParam &ParamNamed(TLinkedParams &params, const QString &name)
{
    if (!params.Params())
        throw EDataLayerError(QStringLiteral("Параметр не найден: ") + name);
    return params.Params()->ParamByName(name);
}

} // namespace

TCLinkedParams::TCLinkedParams(TLinkedParams *params) : TLayerTwin(params)
{
}

TLinkedParams *TCLinkedParams::Params() const
{
    return static_cast<TLinkedParams *>(Object());
}

int TCLinkedParams::GetCount()
{
    return Ask(Params(), 0, [](TLinkedParams &p) { return p.Count(); });
}

QVariant TCLinkedParams::GetValue(int index)
{
    return Ask(Params(), QVariant(), [index](TLinkedParams &p) { return ParamAt(p, index).Value(); });
}

void TCLinkedParams::SetValue(int index, const QVariant &value)
{
    Tell(Params(), [&](TLinkedParams &p) { ParamAt(p, index).SetValue(value); });
}

QVariant TCLinkedParams::GetValueByName(const QString &name)
{
    return Ask(Params(), QVariant(), [&](TLinkedParams &p) { return ParamNamed(p, name).Value(); });
}

void TCLinkedParams::SetValueByName(const QString &name, const QVariant &value)
{
    Tell(Params(), [&](TLinkedParams &p) { ParamNamed(p, name).SetValue(value); });
}
