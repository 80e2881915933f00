#pragma once

#include "library/core/containers/Object.h"
#include "library/trees/properties/LiveObjects.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class IContainer;
class QMenu;
class TProperty;
class TPropertyVerbProc;

// An action at the right end of a row's value: a button or a menu button. Left and Right are
// its hit range in the tree's client coordinates, written at every paint.
class TPropertyAction : public TObject
{
public:
    TProperty *Property = nullptr;
    bool Enabled = true;
    int Left = 0;
    int Right = 0;

    // Copies Enabled and the hit range, not the property.
    virtual void Assign(const TPropertyAction *Source);
    // Enabled for drawing and for hits.
    virtual bool IsActive() const { return Enabled; }
    virtual QString Caption() const { return {}; }
    virtual int ImageIndex() const { return -1; }
    // A new action of the same class.
    virtual std::unique_ptr<TPropertyAction> Clone() const = 0;
};

using TPropertyButtonClick = std::function<void(TProperty *Property, const QRect &ScreenRect)>;

class TPropertyButton : public TPropertyAction
{
public:
    QString ButtonCaption;
    int ButtonImageIndex = -1;
    TPropertyButtonClick OnClick;

    void Assign(const TPropertyAction *Source) override;
    // Only a button with a click handler can be pressed.
    bool IsActive() const override { return Enabled && bool(OnClick); }
    QString Caption() const override { return ButtonCaption; }
    int ImageIndex() const override { return ButtonImageIndex; }
    std::unique_ptr<TPropertyAction> Clone() const override;
};

// One command of a menu; the caption "-" makes a separator.
class TPropertyVerb : public TObject
{
public:
    QString Caption;
    int ImageIndex = -1;
    bool Enabled = true;
    bool Checked = false;

    virtual void Assign(const TPropertyVerb *Source);
    virtual std::unique_ptr<TPropertyVerb> Clone() const;
    // Whether choosing it can run anything.
    virtual bool IsRunnable() const { return false; }
};

using TPropertyVerbProcedure = std::function<void(TProperty *Property, TPropertyVerbProc *Verb)>;

class TPropertyVerbProc : public TPropertyVerb
{
public:
    TPropertyVerbProcedure Proc;

    void Assign(const TPropertyVerb *Source) override;
    std::unique_ptr<TPropertyVerb> Clone() const override;
    bool IsRunnable() const override { return bool(Proc); }
};

// A verb that carries the container its procedure works on.
class TPropertyVerbContainerProc : public TPropertyVerbProc
{
public:
    IContainer *Container = nullptr;

    void Assign(const TPropertyVerb *Source) override;
    std::unique_ptr<TPropertyVerb> Clone() const override;
};

// A menu button: its verbs drop down in a popup menu; a chosen verb reaches its procedure
// through a message posted to the row's tree.
class TPropertyMenu : public TPropertyAction
{
public:
    TPropertyMenu();
    ~TPropertyMenu() override;

    TLiveSerial Serial() const { return serial; }

    template <typename Verb = TPropertyVerbProc>
    Verb *AddVerb(const QString &Caption, int ImageIndex, TPropertyVerbProcedure Proc, bool Enabled)
    {
        auto verb = std::make_unique<Verb>();
        verb->Caption = Caption;
        verb->ImageIndex = ImageIndex;
        verb->Enabled = Enabled;
        verb->Proc = std::move(Proc);
        Verb *added = verb.get();
        verbs.push_back(std::move(verb));
        return added;
    }
    TPropertyVerb *AddSeparator();
    int GetVerbCount() const { return int(verbs.size()); }
    // Raises for an index outside the verbs.
    TPropertyVerb *GetVerb(int Index) const;

    void Assign(const TPropertyAction *Source) override;
    // A menu can be pressed only when it has a verb.
    bool IsActive() const override { return Enabled && !verbs.empty(); }
    std::unique_ptr<TPropertyAction> Clone() const override;

    // The popup menu of the verbs, without showing it.
    std::unique_ptr<QMenu> BuildPopupMenu() const;
    // Shows the verbs at Point, keeping ExcludeRect (the button) clear, and runs a chosen verb
    // before returning.
    void Popup(QPoint Point, const QRect &ExcludeRect);

private:
    TLiveSerial serial;
    std::vector<std::unique_ptr<TPropertyVerb>> verbs;
};

// The menu message: WM_USER + 2 with the menu's serial and the verb's index.
constexpr int PropertyVerbMessage = 0x0400 + 2;
