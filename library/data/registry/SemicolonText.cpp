#include "library/data/registry/SemicolonText.h"

QString JoinStringsWithSemicolon(const QStringList &strings)
{
    return strings.join(QLatin1Char(';'));
}

void SetStringsFromSemicolonText(QStringList &strings, const QString &text)
{
    QString lines = text;
    bool quoted = false;
    for (QChar &c : lines) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(';') && !quoted)
            c = QLatin1Char('\n');
    }
    strings.clear();
    if (lines.isEmpty())
        return;
    // As a list's text: line breaks split, one trailing break adds no empty line.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    strings = lines.split(QLatin1Char('\n'));
}
