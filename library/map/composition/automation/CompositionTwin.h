#pragma once

#include "library/core/automation/ComAutoObject.h"

#include <QObject>
#include <QString>

#include <memory>

class TComposition;

// The automation twin of a map document: its texts, units, axes, scale range, back colour,
// views, bookmarks and standard scales, and printing. Fields marked plain below are stored
// without the side effects of their writers. Once the composition is gone the getters answer
// neutrally (scales 0, back colour $FFFFFF) and the rest does nothing. WordBool results are
// -1 and 0; container arguments are view twins.
class TCComposition : public TDocObject, public std::enable_shared_from_this<TCComposition>
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{6004002A-170B-11D7-A13A-0050BF5A903A}")

public:
    explicit TCComposition(TComposition *Composition);

    TComposition *Composition() const;
    // The twin named by an id from Get_Composition; nullptr for an unknown or stale id.
    static std::shared_ptr<TCComposition> FromCompositionId(int Id);

    Q_INVOKABLE QString Get_Caption();
    Q_INVOKABLE void Set_Caption(const QString &Value);
    Q_INVOKABLE QString Get_Title();
    Q_INVOKABLE QString Get_Author();
    Q_INVOKABLE void Set_Author(const QString &Value);
    Q_INVOKABLE QString Get_Company();
    Q_INVOKABLE void Set_Company(const QString &Value);
    Q_INVOKABLE QString Get_Description();
    Q_INVOKABLE void Set_Description(const QString &Value);
    Q_INVOKABLE int Get_AutoPreview();
    Q_INVOKABLE void Set_AutoPreview(int Value);
    Q_INVOKABLE QString Get_FileName();
    Q_INVOKABLE int Get_SaveAsXml();
    Q_INVOKABLE QString Get_DataFolder();
    Q_INVOKABLE int Get_Modified();
    Q_INVOKABLE void Set_Modified(int Value);
    Q_INVOKABLE void Repaint();
    Q_INVOKABLE void Refresh();
    Q_INVOKABLE int Get_ContainerCount();
    Q_INVOKABLE std::shared_ptr<QObject> Get_Container(int Index);
    Q_INVOKABLE int Get_DistanceUnit();
    Q_INVOKABLE void Set_DistanceUnit(int Value);
    Q_INVOKABLE int Get_SourceUnit();
    Q_INVOKABLE void Set_SourceUnit(int Value);
    Q_INVOKABLE int Get_SystemAxes();
    Q_INVOKABLE void Set_SystemAxes(int Value);
    Q_INVOKABLE double Get_SystemAxesRotation();
    Q_INVOKABLE void Set_SystemAxesRotation(double Value);
    Q_INVOKABLE std::shared_ptr<QObject> Get_MainContainer();
    Q_INVOKABLE double Get_MinScale();
    Q_INVOKABLE void Set_MinScale(double Value);
    Q_INVOKABLE double Get_MaxScale();
    Q_INVOKABLE void Set_MaxScale(double Value);
    Q_INVOKABLE int Get_ShowScrollBars();
    Q_INVOKABLE void Set_ShowScrollBars(int Value);
    // An id of the handle table for in-process clients; 0 once the composition is gone.
    Q_INVOKABLE int Get_Composition();
    Q_INVOKABLE std::shared_ptr<QObject> AddBookmark(QObject *Container);
    Q_INVOKABLE void DeleteBookmark(int Index);
    Q_INVOKABLE void GotoBookmark(QObject *Container, int Index);
    Q_INVOKABLE void ClearBookmarks();
    Q_INVOKABLE int Get_BookmarkCount();
    Q_INVOKABLE std::shared_ptr<QObject> Get_Bookmark(int Index);
    Q_INVOKABLE int Get_StandardScaleCount();
    Q_INVOKABLE std::shared_ptr<QObject> Get_StandardScale(int Index);
    Q_INVOKABLE std::shared_ptr<QObject> AddStandardScale();
    Q_INVOKABLE void DeleteStandardScale(int Index);
    Q_INVOKABLE int Get_BackColor();
    Q_INVOKABLE void Set_BackColor(int Value);
    Q_INVOKABLE int Get_SquareUnit();
    Q_INVOKABLE void Set_SquareUnit(int Value);
    Q_INVOKABLE void Print(const QString &Title);
    Q_INVOKABLE void PrintExtent(const QString &Title, double MinX, double MaxX, double MinY, double MaxY);
    Q_INVOKABLE void PrintScaled(const QString &Title, double MinX, double MaxX, double MinY, double MaxY,
                                 double Scale);

private:
    template <typename Result, typename Body>
    Result WithComposition(Result Neutral, Body &&body)
    {
        return SafeCall(
            [&]() -> Result {
                TComposition *composition = Composition();
                return composition ? Result(body(*composition)) : Neutral;
            },
            Neutral);
    }
    template <typename Body>
    void Change(Body &&body)
    {
        WithComposition(0, [&](TComposition &c) {
            body(c);
            return 0;
        });
    }
};
