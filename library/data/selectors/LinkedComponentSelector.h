#pragma once

#include "library/controls/combos/AutoSizeComboBox.h"

#include <QPointer>

#include <functional>

// A combo of a chain that passes its selection on to the next combo. Each item carries its
// object; the none item and a cleared selection carry none. A refill keeps the selected
// object selected while it is still listed.
class TLinkedComponentSelector : public TAutoSizeComboBox
{
    Q_OBJECT
public:
    using TAutoSizeComboBox::TAutoSizeComboBox;

    // The next combo; forgotten when it is destroyed.
    void SetLinkedSelector(TAutoSizeComboBox *selector);
    TAutoSizeComboBox *LinkedSelector() const { return linked; }

    // Rebuilds the list with the new none item and selects again what was selected.
    void SetNoneText(const QString &value);

protected:
    // Refills the list (FillItems, then the none item) and selects again what was selected.
    void Refill();
    // What Refill selects once the none item is in place.
    virtual void SelectRemembered() = 0;

    void *SelectedObject() const;
    void AddObjectItem(const QString &text, void *object);
    // Selects the first item whose object passes match; else the none item when there is
    // one, else no item.
    void SelectObject(const std::function<bool(void *)> &match);

private:
    QPointer<TAutoSizeComboBox> linked;
};
