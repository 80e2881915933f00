/*
 * Holds a map document's settings, bookmarks and extenders and keeps the views showing it in step.
 * The setters return early on an unchanged value; otherwise they store it and see that the
 * modified flag is set, and a change of that flag announces the title. Views join and leave
 * through AddContainer and RemoveContainer, and the composition keeps plain pointers to them. A
 * process-wide list holds the living compositions: the constructor adds each one, and the
 * destructor takes it out before releasing its views.
 */
#include "library/map/composition/Composition.h"

#include "library/core/system/UserDictionary.h"
#include "library/map/composition/CompositionStep.h"
#include "library/map/view/Container.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<TComposition *> &Compositions()
{
    // Built on first use, so a composition made during static initialization finds the list ready.
    static std::vector<TComposition *> compositions;
    return compositions;
}

} // namespace

const std::vector<TComposition *> &AllCompositions()
{
    return Compositions();
}

TComposition::TComposition()
    : step(std::make_unique<TCompositionTransformationStep>(*this))
{
    AddStandardScale(1, 1.0);
    Compositions().push_back(this);
}

TComposition::~TComposition()
{
    std::erase(Compositions(), this);
    // Each view clears its link and leaves the list.
    const std::vector<TCustomContainer *> views = containers;
    // The loop walks a copy because each call takes an entry out of containers, which would upset
    // iteration over it.
    for (TCustomContainer *container : views)
        container->CompositionFreed(this);
}

void TComposition::SetModified(bool value)
{
    if (value == modified)
        return;
    modified = value;
    // OnModified runs when the flag goes from false to true, not back. The flag is already set by
    // then, so a handler that calls SetModified(true) returns at once.
    if (modified && OnModified)
        OnModified(*this);
    TitleChanged();
}

void TComposition::SetCaption(const QString &value)
{
    if (value == caption)
        return;
    caption = value;
    // SetModified(true) announces the title itself, so neither branch announces it twice.
    if (modified)
        TitleChanged();
    else
        SetModified(true);
}

QString TComposition::GetTitle() const
{
    if (!caption.isEmpty())
        return caption;
    if (!fileName.isEmpty())
        return FileNameToDisplayName(fileName);
    return QStringLiteral("Безымянный");
}

void TComposition::TitleChanged()
{
    if (OnTitleChange)
        OnTitleChange(*this);
}

void TComposition::SetBackColor(TColor value)
{
    if (value == backColor)
        return;
    backColor = value;
    for (TCustomContainer *container : containers)
        container->SetColor(value);
    SetModified(true);
}

void TComposition::SetSystemAxes(TSystemAxes value)
{
    if (value == SystemAxes)
        return;
    SystemAxes = value;
    SystemAxesChanged();
    SetModified(true);
}

void TComposition::SetSystemAxesRotation(double value)
{
    if (value == rotation)
        return;
    rotation = value;
    // The angle is in radians. Both values are stored before SystemAxesChanged runs, so an
    // override sees them matching the new angle.
    rotationCos = std::cos(value);
    rotationSin = std::sin(value);
    SystemAxesChanged();
    SetModified(true);
}

void TComposition::SetShowScrollBars(bool value)
{
    if (value == showScrollBars)
        return;
    showScrollBars = value;
    SetModified(true);
}

void TComposition::AddStandardScale(int keyIndex, double scale)
{
    StandardScales.push_back({scale, keyIndex});
}

namespace {

QString BookmarkText(int k)
{
    return QStringLiteral("Закладка %1").arg(k);
}

template <class Taken>
int LowestFree(Taken taken)
{
    // With 1, 2 and 4 taken this returns 3.
    int k = 1;
    while (taken(k))
        ++k;
    return k;
}

} // namespace

TContainerBookmark &TComposition::AddBookmark(TCustomContainer *container)
{
    TContainerBookmark bookmark;
    if (container) {
        container->GetViewCenter(bookmark.FlatCenter);
        bookmark.FlatDeviceScale = container->ViewScale();
        const int k = LowestFree([this](int n) {
            return std::any_of(bookmarks.begin(), bookmarks.end(),
                               [&](const auto &b) { return b.Description == BookmarkText(n); });
        });
        bookmark.Description = BookmarkText(k);
        // Text and Id are searched separately and can differ: if the sole bookmark, with Id 1, was
        // renamed, the next one gets text number 1 but Id 2.
        bookmark.Id = LowestFree([this](int n) {
            return std::any_of(bookmarks.begin(), bookmarks.end(),
                               [&](const auto &b) { return b.Id == n; });
        });
    }
    // The reference points into the vector and can go stale when bookmarks are added or removed.
    return bookmarks.emplace_back(std::move(bookmark));
}

void TComposition::DeleteBookmark(int index)
{
    if (index >= 0 && index < static_cast<int>(bookmarks.size()))
        bookmarks.erase(bookmarks.begin() + index);
}

void TComposition::GotoBookmark(TCustomContainer *container, int index)
{
    if (!container || index < 0 || index >= static_cast<int>(bookmarks.size()))
        return;
    const TContainerBookmark &bookmark = bookmarks[index];
    const double scale = bookmark.FlatDeviceScale;
    // Written this way the test also rejects NaN, and it keeps the divisions below from dividing
    // by zero.
    if (!(scale > 0))
        return;
    // The origin is the flat point of the view's top-left pixel (y grows upwards).
    const TFlatPoint origin{bookmark.FlatCenter.X - container->ClientWidth() / 2.0 / scale,
                            bookmark.FlatCenter.Y + container->ClientHeight() / 2.0 / scale};
    // A centre of (100, 50) at scale 2 in an 800 x 600 client area gives the origin (-100, 200).
    container->SetView(origin, 0, scale);
}

TFlatRect TComposition::GetFullExtent()
{
    TFlatRect extent = EmptyFlatRect();
    if (OnGetFullExtent)
        OnGetFullExtent(*this, extent);
    return extent;
}

void TComposition::GetTransformationSteps(TCompositionLayer *,
                                          std::vector<TTransformationStep *> &steps)
{
    // Default axes without rotation need no step. The appended pointer stays owned by the
    // composition.
    if (SystemAxes != saXright_Yup || std::fabs(rotation) > 1e-12)
        steps.push_back(step.get());
}

void TComposition::AddContainer(TCustomContainer *container)
{
    if (std::find(containers.begin(), containers.end(), container) == containers.end())
        containers.push_back(container);
}

void TComposition::RemoveContainer(TCustomContainer *container)
{
    std::erase(containers, container);
}

TCustomContainer *TComposition::GetMainContainer() const
{
    // The view that joined first is the main one; when it leaves, the next takes its place.
    return containers.empty() ? nullptr : containers.front();
}

void TComposition::Repaint()
{
    for (TCustomContainer *container : containers)
        container->update();
}

// Factories may look at the composition's own class, which is known only once it is built:
// the extenders are made on first use rather than by the constructor.
void TComposition::MakeExtenders()
{
    if (extendersMade)
        return;
    // Set before the factories run, so one that asks for extenders does not start the loop again.
    extendersMade = true;
    for (const TCompositionExtenderFactory &factory : CompositionExtenderFactories())
        if (std::unique_ptr<TCompositionExtender> extender = factory(*this)) {
            const QString name = extender->Name();
            // A later extender of the same name replaces and destroys the earlier one.
            extenders[name] = std::move(extender);
        }
}

int TComposition::GetExtenderCount()
{
    MakeExtenders();
    return static_cast<int>(extenders.size());
}

TCompositionExtender *TComposition::GetExtender(int index)
{
    MakeExtenders();
    if (index < 0 || index >= static_cast<int>(extenders.size()))
        return nullptr;
    return std::next(extenders.begin(), index)->second.get();
}
