/*
 * Keeps one process-wide table that pairs figure classes with GUI classes. Registration appends to
 * it and lookup climbs from a class through its Parent links, both under the registry's mutex. The
 * table starts with the entry for TFigure, so a class without its own entry ends at the base GUI
 * class.
 */
#include "library/geometry/figures/gui/FigureGui.h"

#include "library/geometry/figures/base/Figure.h"

#include <mutex>
#include <vector>

namespace {

struct TFigureGuiRegistration
{
    const TFigureClass *FigureClass;
    const TFigureGuiClass *GuiClass;
};

struct TFigureGuiRegistry
{
    std::mutex mutex;
    std::vector<TFigureGuiRegistration> entries{{&TFigure::Class, &TFigureGui::Class}};
};

TFigureGuiRegistry &Registry()
{
    // Built on first use, so registrations made during static initialisation find it ready
    // whatever the order of source files.
    static TFigureGuiRegistry registry;
    return registry;
}

} // namespace

const TFigureGuiClass TFigureGui::Class{"TFigureGui",
                                        [](TFigure *figure) { return std::make_unique<TFigureGui>(figure); }};

void RegisterFigureGui(const TFigureClass *FigureClass, const TFigureGuiClass *GuiClass)
{
    if (!FigureClass || !GuiClass)
        return;
    TFigureGuiRegistry &registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.entries.push_back({FigureClass, GuiClass});
}

const TFigureGuiClass &FindFigureGuiClass(const TFigureClass &FigureClass)
{
    TFigureGuiRegistry &registry = Registry();
    std::lock_guard lock(registry.mutex);
    // Ancestry is the outer loop, so a nearer class wins over an ancestor registered earlier.
    for (const TFigureClass *current = &FigureClass; current; current = current->Parent) {
        for (const TFigureGuiRegistration &entry : registry.entries)
            if (entry.FigureClass == current)
                return *entry.GuiClass;
        if (current == &TFigure::Class)
            break;
    }
    return TFigureGui::Class;
}
