/*
 * Keeps one process-wide list of default configuration streams, one per form class name, which the
 * first registration creates on demand. A lookup finds nothing before that or after finalization.
 */
#include "library/toolbars/config/DefaultToolbarLayouts.h"

#include <QList>
#include <memory>

namespace {
struct Layout
{
    QString FormClassName;
    QByteArray Configuration;
};

std::unique_ptr<QList<Layout>> &Layouts()
{
    static std::unique_ptr<QList<Layout>> layouts;
    return layouts;
}
}

void RegisterDefaultToolbarLayout(const QString &formClassName, const QByteArray &configuration)
{
    if (!Layouts())
        InitializeDefaultToolbarLayouts();
    for (Layout &layout : *Layouts())
        if (layout.FormClassName == formClassName) {
            // A second registration for the same class replaces the stream, so each class name
            // stays unique in the list.
            layout.Configuration = configuration;
            return;
        }
    Layouts()->append({formClassName, configuration});
}

bool FindDefaultToolbarLayout(const QString &formClassName, QByteArray &configuration)
{
    if (!Layouts())
        return false;
    for (const Layout &layout : *Layouts())
        if (layout.FormClassName == formClassName) {
            configuration = layout.Configuration;
            return true;
        }
    return false;
}

void InitializeDefaultToolbarLayouts()
{
    // Calling this again discards every layout registered so far.
    Layouts() = std::make_unique<QList<Layout>>();
}

void FinalizeDefaultToolbarLayouts()
{
    Layouts().reset();
}
