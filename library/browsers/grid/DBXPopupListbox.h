#pragma once

#include "library/browsers/grid/EditorRules.h"

#include <QListWidget>
#include <functional>

// The editor's pick list: a bordered top-level list that never takes activation, with a typed
// search over its items.
class TDBXPopupListbox : public QListWidget
{
    Q_OBJECT
public:
    using Clock = std::function<qint64()>;

    explicit TDBXPopupListbox(QWidget *parent = nullptr);

    // The time source of the typed search (milliseconds); a steady clock by default.
    void SetClock(Clock source) { clock = std::move(source); }
    const QString &SearchText() const { return search.Text(); }
    QStringList Items() const;

    // A release over the list: accept when inside it.
    std::function<void(bool accept)> OnCloseUp;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TIncrementalSearch search;
    Clock clock;
};
