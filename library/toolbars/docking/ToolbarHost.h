#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class TDocToolbars;

// The dock host of a form: toolbars in rows, each placed by its Left and Top. Arranging puts
// the visible docked toolbars into rows by their Top and packs the rows; with auto-size the
// host takes the rows' height.
class TToolbarHost : public QWidget
{
    Q_OBJECT
public:
    explicit TToolbarHost(QWidget *form);

    // The configuration of the form's toolbars.
    QPointer<TDocToolbars> Toolbars;
    bool AutoSize = true;
    // While disabled the form does not lay the host out.
    bool AlignEnabled = true;
    // Told after the rows were arranged.
    std::function<void()> OnRowsArranged;

    void ArrangeRows();
};
