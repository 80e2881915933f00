#pragma once

#include <QAction>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// A document's or the application's list of commands. The actions belong to the list's owner
// (their parent, found by component name there); the list keeps them in its own order. An
// action's category and whether it is a custom action (one whose caption, hint and image the
// toolbars may show) are dynamic properties.
class TActionList : public QObject
{
    Q_OBJECT
public:
    explicit TActionList(QObject *owner = nullptr) : QObject(owner) {}

    void AddAction(QAction *action) { actions.append(action); }
    // The actions still alive, in list order.
    QList<QAction *> Actions() const;
    // The action whose component name equals name ignoring case, or nullptr.
    QAction *FindAction(const QString &name) const;

private:
    QList<QPointer<QAction>> actions;
};

QString ActionCategory(const QAction &action);
void SetActionCategory(QAction &action, const QString &category);
bool IsCustomAction(const QAction &action);
void SetCustomAction(QAction &action, bool custom);
// The image index of the action in its list's images; -1 for none.
int ActionImageIndex(const QAction &action);
void SetActionImageIndex(QAction &action, int index);
