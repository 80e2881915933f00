/*
 * Drives real combo widgets on a shown form and checks what the user would see: placeholder,
 * colours, list size, tooltip and events. The fixture builds a fresh form and combo for each of
 * its tests, and sizes are compared with the font and style metrics of the running platform
 * instead of fixed pixels. Where a state shows only in the painting, the test grabs the widget and
 * looks at its pixels. The self-filling combo is tested apart from the fixture, through a subclass
 * that counts how often it is asked for its items.
 */
#include "library/controls/combos/AutoSizeComboBox.h"
#include "library/controls/combos/ComboEditEx.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts its fills; its items are "a" and "b".
class LetterBox : public TAutoSizeComboBox
{
public:
    using TAutoSizeComboBox::TAutoSizeComboBox;
    int fills = 0;

protected:
    // The clear() makes a repeated fill replace the letters; without it a second fill would leave
    // four items instead of two.
    void FillItems() override
    {
        ++fills;
        clear();
        addItems({QStringLiteral("a"), QStringLiteral("b")});
    }
};

// The lightness of the darkest pixel of the combo's text field: the ink of its text.
int DarkestInField(TCustomComboEdit *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    // The field is cut by 2 pixels on each side so that a frame or focus line at its edge is not
    // taken for text. If nothing is left of the field, the loops do not run and the result is 255,
    // the value of pure white.
    const QRect field = combo->style()
                            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                            .adjusted(2, 2, -2, -2);
    const QImage image = combo->grab().toImage();
    int darkest = 255;
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    return darkest;
}

class ComboEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.setGeometry(50, 50, 400, 300);
        // The form owns the combo as its parent and deletes it, so the fixture needs no clean-up
        // of its own.
        combo = new TComboEdit(&form);
        combo->setObjectName(QStringLiteral("combo"));
        combo->setGeometry(10, 10, 120, 22);
        form.show();
    }

    TForm form;
    TComboEdit *combo = nullptr;
};

} // namespace

TEST_F(ComboEditTest, ANoneEditShowsTheGreyPlaceholderUntilAnItemIsChosen)
{
    combo->addItems({QStringLiteral("first"), QStringLiteral("second")});
    combo->SetItemIndex(-1);
    combo->SetNone(true);
    EXPECT_EQ(combo->lineEdit()->placeholderText(), QStringLiteral("(нет)"));
    EXPECT_EQ(combo->lineEdit()->palette().color(QPalette::PlaceholderText), ColorToQColor(Colors::clGrayText));
    combo->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it by hand to play that choice.
    emit combo->activated(1);
    EXPECT_FALSE(combo->GetNone());
    EXPECT_EQ(combo->lineEdit()->placeholderText(), QString());
}

TEST_F(ComboEditTest, TheListStylePaintsThePlaceholderOverTheBox)
{
    combo->SetStyle(csDropDownList);
    combo->addItems({QStringLiteral("first"), QStringLiteral("second")});
    combo->SetItemIndex(-1);
    combo->SetNone(true);
    const int noneInk = DarkestInField(combo);
    // Grey ink must lie between 100 and 199: a darker value would mean normal text, a lighter one
    // that nothing was painted. The chosen item below has to come out darker than 60.
    EXPECT_GE(noneInk, 100);
    EXPECT_LT(noneInk, 200);
    combo->SetItemIndex(0);
    EXPECT_FALSE(combo->GetNone());
    EXPECT_LT(DarkestInField(combo), 60);
}

TEST_F(ComboEditTest, TheDroppedListIsAsWideAsItsWidestItem)
{
    const QString wide(40, QLatin1Char('W'));
    combo->addItems({QStringLiteral("i"), wide, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    combo->SetAutoDroppedWidth(true);
    const int widest = QFontMetrics(combo->font()).horizontalAdvance(wide);
    EXPECT_EQ(combo->CurrentDroppedWidth(), widest + 7);
    // With these the list grows from five items to ten, which no longer fit without scrolling, so
    // the expected width gains the style's scroll bar.
    for (int i = 0; i < 5; ++i)
        combo->addItem(QStringLiteral("more"));
    const int scrollBar = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
    EXPECT_EQ(combo->CurrentDroppedWidth(), widest + 7 + scrollBar);
    combo->showPopup();
    EXPECT_EQ(combo->view()->window()->width(), widest + 7 + scrollBar);
    combo->hidePopup();

    // Setting a width by hand ends the automatic mode. As 3 is narrower than the combo itself, the
    // combo's own width is used.
    combo->SetDroppedWidth(3);
    EXPECT_FALSE(combo->AutoDroppedWidth());
    EXPECT_EQ(combo->CurrentDroppedWidth(), combo->width());
}

TEST_F(ComboEditTest, TheAutoHintShowsAClippedText)
{
    combo->SetAutoHintSimple(QStringLiteral("A"));
    combo->SetAutoHint(true);
    // Sixty wide letters cannot fit into a combo of 120 pixels, so the hint adds the full text in
    // brackets below the simple hint. The single letter set later does fit and leaves the simple
    // hint alone.
    combo->setEditText(QString(60, QLatin1Char('W')));
    EXPECT_EQ(combo->toolTip(), QStringLiteral("A\n(") + QString(60, QLatin1Char('W')) + QStringLiteral(")"));
    combo->SetAutoHintFormat(QStringLiteral("%s"));
    combo->UpdateAutoHint();
    EXPECT_EQ(combo->toolTip(), QString(60, QLatin1Char('W')));
    combo->setEditText(QStringLiteral("W"));
    EXPECT_EQ(combo->toolTip(), QStringLiteral("A"));
    combo->SetAutoHint(false);
    EXPECT_EQ(combo->toolTip(), QString());
}

TEST_F(ComboEditTest, DisabledCombosAreButtonFace)
{
    combo->setEnabled(false);
    EXPECT_EQ(combo->Color(), Colors::clBtnFace);
    EXPECT_EQ(combo->palette().color(QPalette::Base), ColorToQColor(Colors::clBtnFace));
    combo->setEnabled(true);
    EXPECT_EQ(combo->Color(), Colors::clWindow);
    // The extended combo takes its disabled colour from the Button role, where the plain one uses
    // Base. Being a local, it is destroyed before the fixture's form and leaves the form's
    // children by itself, so it is not deleted twice.
    TComboEditEx extended(&form);
    extended.setEnabled(false);
    EXPECT_EQ(extended.Color(), Colors::clBtnFace);
    EXPECT_EQ(extended.palette().color(QPalette::Button), ColorToQColor(Colors::clBtnFace));
}

TEST_F(ComboEditTest, ItemIndexDoesNotRaiseOnChange)
{
    int changes = 0;
    combo->OnChange = [&](QObject *) { ++changes; };
    combo->addItems({QStringLiteral("first"), QStringLiteral("second")});
    combo->SetItemIndex(1);
    EXPECT_EQ(changes, 0);
    combo->setFocus();
    // With the old text selected, the typed keys replace "second". The test asks just for more
    // than zero changes, as five keys may raise several.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("typed"));
    EXPECT_GT(changes, 0);
}

TEST(AutoSizeComboBox, FillsItselfWithItsNoneEntryFirst)
{
    TForm form;
    auto *box = new LetterBox(&form);
    box->UpdateItems();
    EXPECT_EQ(box->count(), 2);
    // Setting the none text refills the box at once: this is the second fill, and the list holds
    // the none entry plus two letters.
    box->SetNoneText(QStringLiteral("(все)"));
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), QStringLiteral("(все)"));
    EXPECT_EQ(box->fills, 2);

    box->SetStyle(csDropDown);
    box->setEditText(QStringLiteral("typed"));
    // This third fill must not lose what the user typed, although the items are cleared and added
    // again.
    box->UpdateItems();
    EXPECT_EQ(box->currentText(), QStringLiteral("typed"));

    // While the form is loading, UpdateItems does not fill, so the count stays at 3.
    form.beginLoading();
    box->UpdateItems();
    EXPECT_EQ(box->fills, 3);
    form.loaded();

    // The base class brings no items of its own, and then the none entry is not added either.
    TAutoSizeComboBox base(&form);
    base.SetNoneText(QStringLiteral("(все)"));
    base.UpdateItems();
    EXPECT_EQ(base.count(), 0);
}

TEST_F(ComboEditTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheEvents)
{
    combo->SetStyle(csOwnerDrawVariable);
    // Height 20 times 3 rows gives the cap for the list, 60 pixels. The measured items need less,
    // so all four are shown although the drop-down count is 3.
    combo->SetItemHeight(20);
    combo->SetDropDownCount(3);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    // The height grows with the index, 10 for the first item and 13 for the fourth, so a mix-up of
    // indexes would change the sum.
    combo->OnMeasureItem = [](QObject *, int index, int &height) { height = 10 + index; };
    std::vector<int> drawn;
    combo->OnDrawItem = [&](QObject *, QPainter &, int index, const QRect &, TOwnerDrawState) { drawn.push_back(index); };
    EXPECT_EQ(combo->MeasureItem(3), 13);
    combo->SetItemIndex(2);
    // Grabbing paints the combo at once, so the draw events have arrived before the next line.
    combo->grab();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), 2); // the box shows the selected item as the list draws it
    combo->showPopup();
    EXPECT_EQ(combo->view()->window()->height(), 10 + 11 + 12 + 13 + 2); // 46, below the cap of 60
    combo->hidePopup();
}

TEST_F(ComboEditTest, TypingDropsTheListDownWhenAsked)
{
    combo->addItems({QStringLiteral("first"), QStringLiteral("second")});
    combo->SetAutoDropDown(true);
    combo->setFocus();
    QTest::keyClick(combo->lineEdit(), Qt::Key_F);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
}
