/*
 * Exposes a composition to automation clients through plain types: strings, doubles, ints for
 * flags and enumerations, and shared QObject pointers for containers, bookmarks and scales. Calls
 * with a result go through WithComposition, which also gets a fallback value, and calls without
 * one go through Change; both take a lambda that works on the composition. The composition creates
 * its twin on demand and keeps it, and the twin can be turned into an integer id and found again
 * by it. List positions count from 0 and shift when earlier items are deleted.
 */
#include "library/map/composition/automation/CompositionTwin.h"

#include "library/map/automation/ListIndex.h"
#include "library/map/automation/WordBool.h"
#include "library/map/composition/Composition.h"
#include "library/map/composition/automation/ValueTwins.h"
#include "library/map/view/Container.h"
#include "library/map/view/automation/ContainerTwin.h"
#include "platform/base/Exception.h"
#include "platform/com/HandleTable.h"


namespace {

// A missing container becomes a null object instead of a call through a null pointer.
std::shared_ptr<QObject> ContainerTwin(TCustomContainer *Container)
{
    if (!Container)
        return nullptr;
    return Container->GetAutomationObject();
}

// The flat rectangle of a print call's bounds.
TFlatRect PrintRect(double MinX, double MaxX, double MinY, double MaxY)
{
    // Y grows upwards in the flat plane, so MinY is the bottom: (0, 100, 0, 50) gives Left 0,
    // Right 100, Bottom 0 and Top 50. The order within each pair isn't checked.
    TFlatRect rect;
    rect.Left = MinX;
    rect.Right = MaxX;
    rect.Bottom = MinY;
    rect.Top = MaxY;
    return rect;
}

} // namespace

// The first call fetches the twin and keptTwin then shares its ownership, so later calls return
// the same object even if no client held on to it in between. The unchecked cast relies on
// CreateTwin making a TCComposition.
std::shared_ptr<TCComposition> TComposition::GetAutomationObject()
{
    if (!keptTwin)
        keptTwin = std::static_pointer_cast<TCComposition>(GetTwin());
    return keptTwin;
}

// Using make_shared puts the twin under shared ownership, which shared_from_this in
// Get_Composition needs.
std::shared_ptr<TComAutoObject> TComposition::CreateTwin()
{
    return std::make_shared<TCComposition>(this);
}

TCComposition::TCComposition(TComposition *Composition) : TDocObject(Composition) {}

// The cast is valid because the constructor accepts nothing but a TComposition.
TComposition *TCComposition::Composition() const
{
    return static_cast<TComposition *>(Object());
}

// Turns an id from Get_Composition back into the twin.
std::shared_ptr<TCComposition> TCComposition::FromCompositionId(int Id)
{
    return THandleTable::Instance().Find<TCComposition>(Id);
}

QString TCComposition::Get_Caption()
{
    return WithComposition(QString(), [](TComposition &c) { return c.Caption(); });
}

void TCComposition::Set_Caption(const QString &Value)
{
    Change([&](TComposition &c) { c.SetCaption(Value); });
}

QString TCComposition::Get_Title()
{
    return WithComposition(QString(), [](TComposition &c) { return c.GetTitle(); });
}

QString TCComposition::Get_Author()
{
    return WithComposition(QString(), [](TComposition &c) { return c.Author; });
}

// Author is a plain field, so unlike the caption it is assigned without a setter of TComposition.
void TCComposition::Set_Author(const QString &Value)
{
    Change([&](TComposition &c) { c.Author = Value; });
}

QString TCComposition::Get_Company()
{
    return WithComposition(QString(), [](TComposition &c) { return c.Company; });
}

void TCComposition::Set_Company(const QString &Value)
{
    Change([&](TComposition &c) { c.Company = Value; });
}

QString TCComposition::Get_Description()
{
    return WithComposition(QString(), [](TComposition &c) { return c.Description; });
}

void TCComposition::Set_Description(const QString &Value)
{
    Change([&](TComposition &c) { c.Description = Value; });
}

int TCComposition::Get_AutoPreview()
{
    return WithComposition(0, [](TComposition &c) { return ToWordBool(c.AutoPreview); });
}

// Flags cross this interface as int; FromWordBool and ToWordBool convert them in the two
// directions.
void TCComposition::Set_AutoPreview(int Value)
{
    Change([&](TComposition &c) { c.AutoPreview = FromWordBool(Value); });
}

QString TCComposition::Get_FileName()
{
    return WithComposition(QString(), [](TComposition &c) { return c.GetFileName(); });
}

int TCComposition::Get_SaveAsXml()
{
    return WithComposition(0, [](TComposition &c) { return ToWordBool(c.SaveAsXml); });
}

QString TCComposition::Get_DataFolder()
{
    return WithComposition(QString(), [](TComposition &c) { return c.DataFolder(); });
}

int TCComposition::Get_Modified()
{
    return WithComposition(0, [](TComposition &c) { return ToWordBool(c.GetModified()); });
}

void TCComposition::Set_Modified(int Value)
{
    Change([&](TComposition &c) { c.SetModified(FromWordBool(Value)); });
}

void TCComposition::Repaint()
{
    Change([](TComposition &c) { c.Repaint(); });
}

// Refreshes the containers one by one, whereas Repaint leaves the work to the composition.
void TCComposition::Refresh()
{
    Change([](TComposition &c) {
        for (TCustomContainer *container : c.Containers())
            container->RefreshContent(true, true);
    });
}

int TCComposition::Get_ContainerCount()
{
    return WithComposition(0, [](TComposition &c) { return c.GetContainerCount(); });
}

std::shared_ptr<QObject> TCComposition::Get_Container(int Index)
{
    return WithComposition(std::shared_ptr<QObject>(), [&](TComposition &c) {
        // Checked against the count at this moment, before the index reaches the composition.
        CheckListIndex(Index, c.GetContainerCount());
        return ContainerTwin(c.GetContainer(Index));
    });
}

int TCComposition::Get_DistanceUnit()
{
    return WithComposition(0, [](TComposition &c) { return int(c.DistanceUnit); });
}

// Keeps the low eight bits only: 256 is stored as 0 and -1 as 255. The source and square units are
// set the same way.
void TCComposition::Set_DistanceUnit(int Value)
{
    Change([&](TComposition &c) { c.DistanceUnit = std::uint8_t(Value); });
}

int TCComposition::Get_SourceUnit()
{
    return WithComposition(0, [](TComposition &c) { return int(c.SourceUnit); });
}

void TCComposition::Set_SourceUnit(int Value)
{
    Change([&](TComposition &c) { c.SourceUnit = std::uint8_t(Value); });
}

int TCComposition::Get_SystemAxes()
{
    return WithComposition(0, [](TComposition &c) { return int(c.SystemAxes); });
}

void TCComposition::Set_SystemAxes(int Value)
{
    Change([&](TComposition &c) {
        // Eight orientations; another value would index the axis tables.
        if (Value < 0 || Value > 7)
            throw Exception(QStringLiteral("Недопустимое значение ориентации осей (%1)").arg(Value));
        c.SetSystemAxes(TSystemAxes(Value));
    });
}

double TCComposition::Get_SystemAxesRotation()
{
    return WithComposition(0.0, [](TComposition &c) { return c.SystemAxesRotation(); });
}

void TCComposition::Set_SystemAxesRotation(double Value)
{
    Change([&](TComposition &c) { c.SetSystemAxesRotation(Value); });
}

// Gives a null object when the composition has no main container.
std::shared_ptr<QObject> TCComposition::Get_MainContainer()
{
    return WithComposition(std::shared_ptr<QObject>(),
                           [](TComposition &c) { return ContainerTwin(c.GetMainContainer()); });
}

double TCComposition::Get_MinScale()
{
    return WithComposition(0.0, [](TComposition &c) { return c.MinScale; });
}

void TCComposition::Set_MinScale(double Value)
{
    Change([&](TComposition &c) { c.MinScale = Value; });
}

double TCComposition::Get_MaxScale()
{
    return WithComposition(0.0, [](TComposition &c) { return c.MaxScale; });
}

void TCComposition::Set_MaxScale(double Value)
{
    Change([&](TComposition &c) { c.MaxScale = Value; });
}

int TCComposition::Get_ShowScrollBars()
{
    return WithComposition(0, [](TComposition &c) { return ToWordBool(c.ShowScrollBars()); });
}

void TCComposition::Set_ShowScrollBars(int Value)
{
    Change([&](TComposition &c) { c.SetShowScrollBars(FromWordBool(Value)); });
}

// Enters this twin in the handle table and returns the id that FromCompositionId accepts. The
// table gets its pointer from shared_from_this, so the twin must already be owned by a shared
// pointer.
int TCComposition::Get_Composition()
{
    return WithComposition(0, [&](TComposition &) { return THandleTable::Instance().Add(shared_from_this()); });
}

std::shared_ptr<QObject> TCComposition::AddBookmark(QObject *Container)
{
    return WithComposition(std::shared_ptr<QObject>(), [&](TComposition &c) -> std::shared_ptr<QObject> {
        TCustomContainer *view = TCCustomContainer::ContainerOf(Container);
        // Without a container behind the object, nothing is added and the caller gets a null
        // object.
        if (!view)
            return nullptr;
        c.AddBookmark(view);
        // The new bookmark is taken to be the last: with three before the call, its index is 3.
        return BookmarkTwin(c, int(c.Bookmarks().size()) - 1);
    });
}

void TCComposition::DeleteBookmark(int Index)
{
    Change([&](TComposition &c) {
        CheckListIndex(Index, int(c.Bookmarks().size()));
        c.DeleteBookmark(Index);
    });
}

void TCComposition::GotoBookmark(QObject *Container, int Index)
{
    Change([&](TComposition &c) {
        TCustomContainer *view = TCCustomContainer::ContainerOf(Container);
        // An object without a container ends the call before the index is looked at.
        if (!view)
            return;
        CheckListIndex(Index, int(c.Bookmarks().size()));
        c.GotoBookmark(view, Index);
    });
}

void TCComposition::ClearBookmarks()
{
    Change([](TComposition &c) { c.ClearBookmarks(); });
}

int TCComposition::Get_BookmarkCount()
{
    return WithComposition(0, [](TComposition &c) { return int(c.Bookmarks().size()); });
}

// The explicit shared pointer to QObject gives the lambda's result the same type as the fallback.
std::shared_ptr<QObject> TCComposition::Get_Bookmark(int Index)
{
    return WithComposition(std::shared_ptr<QObject>(),
                           [&](TComposition &c) { return std::shared_ptr<QObject>(BookmarkTwin(c, Index)); });
}

int TCComposition::Get_StandardScaleCount()
{
    return WithComposition(0, [](TComposition &c) { return int(c.StandardScales.size()); });
}

std::shared_ptr<QObject> TCComposition::Get_StandardScale(int Index)
{
    return WithComposition(std::shared_ptr<QObject>(),
                           [&](TComposition &c) { return std::shared_ptr<QObject>(StandardScaleTwin(c, Index)); });
}

// The new scale starts at 1.0 with KeyIndex 0, hence without a shortcut, and goes to the end of
// the list.
std::shared_ptr<QObject> TCComposition::AddStandardScale()
{
    return WithComposition(std::shared_ptr<QObject>(), [](TComposition &c) {
        c.StandardScales.emplace_back();
        return std::shared_ptr<QObject>(StandardScaleTwin(c, int(c.StandardScales.size()) - 1));
    });
}

void TCComposition::DeleteStandardScale(int Index)
{
    Change([&](TComposition &c) {
        CheckListIndex(Index, int(c.StandardScales.size()));
        // Later scales move down by one: after deleting index 1 of three, the old index 2 is 1.
        // The check has to come first, since erasing outside the vector is undefined.
        c.StandardScales.erase(c.StandardScales.begin() + Index);
    });
}

int TCComposition::Get_BackColor()
{
    return WithComposition(0xFFFFFF, [](TComposition &c) { return int(c.BackColor()); });
}

// Containers have a colour of their own, so the new one is passed on to them. Those that already
// have it are skipped, which saves them a refresh.
void TCComposition::Set_BackColor(int Value)
{
    Change([&](TComposition &c) {
        const TColor color = TColor(Value);
        c.SetBackColor(color);
        for (TCustomContainer *container : c.Containers()) {
            if (container->Color() != color) {
                container->SetColor(color);
                container->RefreshContent(true, true);
            }
        }
    });
}

int TCComposition::Get_SquareUnit()
{
    return WithComposition(0, [](TComposition &c) { return int(c.SquareUnit); });
}

void TCComposition::Set_SquareUnit(int Value)
{
    Change([&](TComposition &c) { c.SquareUnit = std::uint8_t(Value); });
}

void TCComposition::Print(const QString &Title)
{
    Change([&](TComposition &c) { c.Print(Title); });
}

// The bounds come in pairs by axis, X before Y; PrintRect turns them into the sides of a
// rectangle.
void TCComposition::PrintExtent(const QString &Title, double MinX, double MaxX, double MinY, double MaxY)
{
    Change([&](TComposition &c) { c.PrintExtent(Title, PrintRect(MinX, MaxX, MinY, MaxY), 0); });
}

// Takes the same bounds as PrintExtent but also hands the caller's scale to the composition.
void TCComposition::PrintScaled(const QString &Title, double MinX, double MaxX, double MinY, double MaxY,
                                double Scale)
{
    Change([&](TComposition &c) { c.PrintScaled(Title, PrintRect(MinX, MaxX, MinY, MaxY), Scale, 0); });
}
