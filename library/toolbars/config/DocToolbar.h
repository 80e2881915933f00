#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/toolbars/config/UserItem.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

class QToolBar;
class TDocToolbars;

// One toolbar of a document window's configuration: where it is and whether it shows.
class TDocToolbar : public TAutomationObjectHolder
{
public:
    explicit TDocToolbar(TDocToolbars &owner) : owner(owner) {}
    virtual ~TDocToolbar() = default;
    TDocToolbar(const TDocToolbar &) = delete;
    TDocToolbar &operator=(const TDocToolbar &) = delete;

    // The toolbar's twin (the user toolbar twin for a user toolbar), made on first request.
    std::shared_ptr<TComAutoObject> GetAutomationObject() { return GetTwin(); }

    TDocToolbars &Toolbars() const { return owner; }
    virtual QString GetCaption() const = 0;
    virtual void SetCaption(const QString &caption) = 0;
    // Takes the toolbar out of its owner's list and frees it.
    void Delete();

    bool Visible = true;
    QPoint Position;
    bool Floating = false;
    // Used by the fixed toolbar "ContainerDrawItemsToolbar" only: its first child's width.
    std::int32_t Width = 0;

private:
    TDocToolbars &owner;
};

// A toolbar control designed on the form, known by its component name.
class TFixedToolbar : public TDocToolbar
{
public:
    using TDocToolbar::TDocToolbar;

    // The host's toolbar control whose component name is exactly Name, or nullptr.
    QToolBar *FindControl() const;
    QString GetCaption() const override;
    void SetCaption(const QString &caption) override;

    QString Name;
    // Kept for when the control is missing.
    QString Caption;

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;
};

// A toolbar the user defined, with its buttons.
class TUserToolbar : public TDocToolbar
{
public:
    // Takes the identifier after the largest of the owner's other user toolbars.
    explicit TUserToolbar(TDocToolbars &owner);

    QString GetCaption() const override { return Caption; }
    void SetCaption(const QString &caption) override { Caption = caption; }

    // Inserts a new item at index (a negative one or one past the end appends). An action
    // item without a full presentation takes the missing parts from its custom action.
    TUserItem &AddItem(int index, std::uint8_t kind, int imageIndex, const QString &hint,
                       const QString &caption, const QString &name);
    // A new index past the end moves the item to the end.
    void MoveItem(int curIndex, int newIndex);
    void DeleteItem(int index);
    int GetItemCount() const { return int(items.size()); }
    TUserItem &GetItem(int index) const { return *items.at(std::size_t(index)); }
    // Appends an item as stored, without looking anything up.
    TUserItem &AppendStoredItem();
    // The item editor on the item, with the owner's commands and images; true after OK.
    bool EditItem(int index);
    // Runs the macro of the button sender (its "Tag" property is the item's index + 1);
    // raises "Неверное действие" for an index out of range, an item that is no macro or a
    // missing project.
    void RunItem(QObject *sender);

    QString Caption;
    QString PluginName;
    // 0 no button captions, 1 below the images, 2 right of them.
    std::uint8_t CaptionsMode = 0;
    std::int32_t Id = 1;

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;

private:
    std::vector<std::unique_ptr<TUserItem>> items;
};
