/*
 * Builds the font dialog and moves an item's font fields into its controls and back. EditItemFont
 * ties the steps together: Load fills the controls, RunItemDialog asks the user, and Store writes
 * to the item only after a confirmation. The style check boxes stand in bit order, so a box's
 * index is also its bit number in FontStyle.
 */
#include "library/browsers/items-dialogs/ItemFontForm.h"

#include "library/browsers/items-dialogs/DialogButtons.h"
#include "library/browsers/items-dialogs/ItemDialogRunner.h"
#include "library/browsers/items/BrowserItem.h"
#include "library/trees/selectors/ColorSelector.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

TItemFontForm::TItemFontForm(QWidget *parent)
    : QDialog(parent), comboName(new QFontComboBox(this)), editSize(new QSpinBox(this)),
      colorSelector(new TColorSelector(this))
{
    setObjectName(QStringLiteral("ItemFontForm"));
    setWindowTitle(QStringLiteral("Шрифт"));
    comboName->setObjectName(QStringLiteral("ComboFontName"));
    // Editable so that a stored font name can be shown and kept even when that font is not
    // installed here.
    comboName->setEditable(true);
    editSize->setObjectName(QStringLiteral("EditFontSize"));
    // The spin box clamps what Load gives it to this range, so a stored size of 1200 would show as
    // 1000.
    editSize->setRange(0, 1000);
    colorSelector->setObjectName(QStringLiteral("FontColorSelector"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Шрифт:"), comboName);
    fields->addRow(QStringLiteral("Размер:"), editSize);
    fields->addRow(QStringLiteral("Цвет:"), colorSelector);
    layout->addLayout(fields);
    // The order fixes the style bits: bold is 1, italic 2, underline 4 and strikeout 8. Reordering
    // the rows would change the meaning of stored styles.
    const std::array<std::pair<const char *, const char16_t *>, 4> styles = {{{"CheckBold", u"Жирный"},
                                                                              {"CheckItalic", u"Курсив"},
                                                                              {"CheckUnderline", u"Подчёркнутый"},
                                                                              {"CheckStrikeOut", u"Зачёркнутый"}}};
    for (std::size_t bit = 0; bit < styles.size(); ++bit) {
        styleBoxes[bit] = new QCheckBox(QString::fromUtf16(styles[bit].second), this);
        styleBoxes[bit]->setObjectName(QLatin1String(styles[bit].first));
        layout->addWidget(styleBoxes[bit]);
    }
    AddDialogButtons(*this, *layout);
}

void TItemFontForm::Load(const TBrowserItem &item)
{
    comboName->setEditText(item.FontName);
    editSize->setValue(item.FontSize);
    for (std::size_t bit = 0; bit < styleBoxes.size(); ++bit)
        styleBoxes[bit]->setChecked(item.FontStyle & (1u << bit));
    colorSelector->SetColor(item.FontColor);
}

void TItemFontForm::Store(TBrowserItem &item) const
{
    item.FontName = comboName->currentText();
    item.FontSize = editSize->value();
    // The style is rebuilt from zero, so only the four bits with a box can be set. Bold and
    // underline checked give 1 | 4 = 5.
    std::uint8_t style = 0;
    for (std::size_t bit = 0; bit < styleBoxes.size(); ++bit)
        if (styleBoxes[bit]->isChecked())
            style |= std::uint8_t(1u << bit);
    item.FontStyle = style;
    item.FontColor = colorSelector->Color();
}

bool EditItemFont(TBrowserItem &item)
{
    TItemFontForm form;
    form.Load(item);
    if (!RunItemDialog(form))
        return false;
    form.Store(item);
    return true;
}
