/*
 * Decides once whether a tracer is attached and keeps the answer. The kept value starts empty; the
 * first question fills it from the process status, unless SetDeveloperSession has filled it
 * before.
 */
#include "library/core/system/DeveloperSession.h"

#include <QFile>
#include <optional>

namespace {

std::optional<bool> &KeptAnswer()
{
    static std::optional<bool> answer;
    return answer;
}

bool IsTraced()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // A status file that cannot be opened counts as not traced.
    return status.open(QIODevice::ReadOnly) && StatusShowsTracer(status.readAll());
}

} // namespace

// A process traced by a debugger has a tracer: "TracerPid:" with a number other than 0.
bool StatusShowsTracer(const QByteArray &processStatus)
{
    const QByteArray prefix = "TracerPid:";
    for (const QByteArray &line : processStatus.split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed() != "0";
    return false;
}

bool IsDeveloperSession()
{
    if (!KeptAnswer())
        KeptAnswer() = IsTraced();
    return *KeptAnswer();
}

void SetDeveloperSession(bool developer)
{
    KeptAnswer() = developer;
}
