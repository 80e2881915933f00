/*
 * Keeps object pointers as item data and finds items again by a test on the object. Refill
 * rebuilds the list first and only then calls SelectRemembered, through which the derived class
 * looks up the id it noted while filling.
 */
#include "library/data/selectors/LinkedComponentSelector.h"

void TLinkedComponentSelector::SetLinkedSelector(TAutoSizeComboBox *selector)
{
    linked = selector;
}

void TLinkedComponentSelector::SetNoneText(const QString &value)
{
    if (value == NoneText())
        return;
    TAutoSizeComboBox::SetNoneText(value);
    SelectRemembered();
}

void TLinkedComponentSelector::Refill()
{
    UpdateItems();
    SelectRemembered();
}

void *TLinkedComponentSelector::SelectedObject() const
{
    const int index = currentIndex();
    // An item without an object yields null here, just like no selection.
    return index < 0 ? nullptr : itemData(index).value<void *>();
}

void TLinkedComponentSelector::AddObjectItem(const QString &text, void *object)
{
    addItem(text, QVariant::fromValue(object));
}

void TLinkedComponentSelector::SelectObject(const std::function<bool(void *)> &match)
{
    int found = NoneText().isEmpty() ? -1 : 0;
    for (int i = 0; i < count(); ++i) {
        void *object = itemData(i).value<void *>();
        // Items without an object are skipped, so match is never called with null and may use its
        // argument directly.
        if (object && match(object)) {
            found = i;
            break;
        }
    }
    SetItemIndex(found);
}
