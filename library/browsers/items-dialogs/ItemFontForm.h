#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QFontComboBox;
class QSpinBox;
class TBrowserItem;
class TColorSelector;

// The font dialog of the item properties: name, size, style and colour of an item's font.
// The character set is not offered and stays as stored.
class TItemFontForm : public QDialog
{
    Q_OBJECT
public:
    explicit TItemFontForm(QWidget *parent = nullptr);
    void Load(const TBrowserItem &item);
    void Store(TBrowserItem &item) const;

private:
    QFontComboBox *comboName;
    QSpinBox *editSize;
    std::array<QCheckBox *, 4> styleBoxes{};
    TColorSelector *colorSelector;
};

// Edits the font fields of item; true on OK, and only then are they changed.
bool EditItemFont(TBrowserItem &item);
