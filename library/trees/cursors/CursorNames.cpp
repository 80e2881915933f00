/*
 * Holds one process-wide list of cursor names and ids that grows in call order. Registration does
 * not look for duplicates, so registering the standard names twice without ClearCursorNames in
 * between lists them twice.
 */
#include "library/trees/cursors/CursorNames.h"

namespace {

std::vector<TCursorName> &NameList()
{
    static std::vector<TCursorName> names;
    return names;
}

struct TStandardName
{
    const char *Name;
    TCursor Id;
};

constexpr TStandardName StandardNames[] = {
    {"CursorDefault", crDefault},     {"CursorNone", crNone},         {"CursorArrow", crArrow},
    {"CursorCross", crCross},         {"CursorIBeam", crIBeam},       {"CursorSize", crSizeAll},
    {"CursorSizeNESW", crSizeNESW},   {"CursorSizeNS", crSizeNS},     {"CursorSizeNWSE", crSizeNWSE},
    {"CursorSizeWE", crSizeWE},       {"CursorUpArrow", crUpArrow},   {"CursorHourGlass", crHourGlass},
    {"CursorDrag", crDrag},           {"CursorNoDrop", crNoDrop},     {"CursorHSplit", crHSplit},
    {"CursorVSplit", crVSplit},       {"CursorMultiDrag", crMultiDrag}, {"CursorSQLWait", crSQLWait},
    {"CursorNo", crNo},               {"CursorAppStart", crAppStart}, {"CursorHelp", crHelp},
    {"CursorHandPoint", crHandPoint}, {"CursorSizeAll", crSizeAll},
};

} // namespace

// Hands out the list itself, not a copy: a later registration may move the elements and invalidate
// iterators or references a caller still holds.
const std::vector<TCursorName> &CursorNames()
{
    return NameList();
}

void RegisterCursorName(TCursor Id, const QString &Name)
{
    NameList().push_back({Name, Id});
}

void RegisterStandardCursorNames()
{
    for (const TStandardName &standard : StandardNames)
        RegisterCursorName(standard.Id, QString::fromLatin1(standard.Name));
}

QString OwnCursorName(const QString &ResName)
{
    QString name = QStringLiteral("Cursor");
    // Empty words are skipped, so doubled, leading or trailing underscores leave no trace:
    // _ZOOM__IN gives CursorZoomIn. An empty resource name gives just Cursor.
    for (const QString &word : ResName.split(u'_', Qt::SkipEmptyParts))
        name += word.left(1).toUpper() + word.mid(1).toLower();
    return name;
}

void ClearCursorNames()
{
    NameList().clear();
}
