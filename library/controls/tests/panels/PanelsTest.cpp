/*
 * Exercises the captioned panels and the check box they use, through direct setters, Qt
 * properties, simulated mouse clicks and rendered images. Checked, State and Enabled on a check
 * panel are followed through to its inner check box, and a change there comes back as one OnClick
 * whose sender is the outer control. Loading through a form suppresses that event. The painting
 * test samples single pixels, so its coordinates depend on the font and the sizes set beforehand.
 */
#include "library/controls/panels/AutoCheckBox.h"
#include "library/controls/panels/CheckPanel.h"
#include "library/controls/panels/GroupPanel.h"
#include "library/controls/panels/PanelEx.h"
#include "platform/base/Color.h"
#include "platform/ui/forms/Form.h"

#include "library/controls/tests/PaintingHelpers.h"
#include "platform/testing/QtPrinters.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the wizard does on the filter panel's click: every child but the caption check box
// follows Checked.
void EnableChildrenByChecked(TCheckPanel *panel)
{
    // The caption check box is itself a direct child, so it has to be skipped: once disabled, it
    // could no longer be clicked to turn the others on again. Deeper descendants follow their
    // parents through Qt.
    for (QWidget *child : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child != panel->CheckBox())
            child->setEnabled(panel->Checked());
}

QColor ShadowColor()
{
    return ColorToQColor(Colors::clBtnShadow);
}

} // namespace

TEST(CheckPanel, CaptionIsACheckBoxAboveTheChildren)
{
    TCheckPanel panel;
    panel.resize(200, 100);
    EXPECT_EQ(panel.Caption(), QStringLiteral("CheckPanel"));
    EXPECT_EQ(panel.property("Caption").toString(), QStringLiteral("CheckPanel"));
    EXPECT_FALSE(panel.Checked());
    EXPECT_EQ(panel.State(), cbUnchecked);
    EXPECT_EQ(panel.CheckBox()->parentWidget(), &panel);
    EXPECT_EQ(panel.CheckBox()->x(), 8);
    // The contents area starts right below the check box, which keeps children laid out in it from
    // covering the caption.
    EXPECT_EQ(panel.contentsRect().top(), panel.CheckBox()->geometry().bottom() + 1);

    const int narrow = panel.CheckBox()->width();
    panel.setProperty("Caption", QStringLiteral("Фильтры на измерения, очень длинные"));
    EXPECT_GT(panel.CheckBox()->width(), narrow);
    EXPECT_EQ(panel.CheckBox()->Caption(), QStringLiteral("Фильтры на измерения, очень длинные"));
}

TEST(CheckPanel, SilentWhileLoadingThenClicksOnceWithThePanelAsSender)
{
    TForm form;
    auto *panel = new TCheckPanel(&form);
    auto *edit = new QLineEdit(panel);
    QList<QObject *> senders;
    panel->OnClick = [&](QObject *sender) {
        senders << sender;
        EnableChildrenByChecked(panel);
    };

    form.beginLoading();
    // Between beginLoading and loaded the new state is stored without an event, and loaded does
    // not send it afterwards. Otherwise handlers would run while the form is still half built.
    panel->setProperty("Checked", true);
    form.loaded();
    EXPECT_TRUE(panel->Checked());
    EXPECT_TRUE(senders.isEmpty());

    // Setting the state from code counts as a click too, so a handler must expect OnClick without
    // any mouse action.
    panel->SetChecked(false);
    ASSERT_EQ(senders.size(), 1);
    EXPECT_EQ(senders[0], panel);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(panel->CheckBox()->isEnabled());

    // A click on the check box's caption toggles it and the children follow.
    form.resize(300, 200);
    panel->resize(280, 150);
    form.show();
    // Aiming at the middle of the caption, not at the square, proves that the text is part of the
    // clickable area.
    QTest::mouseClick(panel->CheckBox(), Qt::LeftButton, {}, panel->CheckBox()->CaptionRect().center());
    EXPECT_EQ(senders.size(), 2);
    EXPECT_TRUE(panel->Checked());
    EXPECT_TRUE(edit->isEnabled());

    panel->SetChecked(true);
    EXPECT_EQ(senders.size(), 2); // no change, no click
}

TEST(CheckPanel, EnabledIsTheCheckBoxes)
{
    TCheckPanel panel;
    panel.SetEnabled(false);
    EXPECT_FALSE(panel.Enabled());
    EXPECT_FALSE(panel.CheckBox()->Enabled());
    EXPECT_FALSE(panel.isEnabled());
    // The property goes through the same path as SetEnabled, so panel and check box cannot end up
    // in different states.
    panel.setProperty("Enabled", true);
    EXPECT_TRUE(panel.CheckBox()->isEnabled());
    EXPECT_TRUE(panel.isEnabled());
}

TEST(AutoCheckBox, SizesToItsCaptionAndTogglesOnCaptionClicks)
{
    TAutoCheckBox box;
    box.SetCaption(QStringLiteral("m$2"));
    // In the formatted style "$" is markup and is not drawn. The simple style draws it literally,
    // so the same caption needs more width.
    const int withMarkup = box.width();
    box.SetStyle(tlsSimple);
    EXPECT_GT(box.width(), withMarkup);
    box.SetStyle(tlsFormatted);
    box.SetDeltaWidth(10);
    EXPECT_EQ(box.width(), withMarkup + 10);
    EXPECT_GE(box.height(), box.CheckBox()->height());
    EXPECT_EQ(box.CheckBox()->y(), (box.height() - box.CheckBox()->height()) / 2);

    int clicks = 0;
    box.SetOnClick([&](QObject *sender) {
        EXPECT_EQ(sender, &box);
        ++clicks;
    });
    box.show();
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.CaptionRect().center());
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 1);

    box.SetAllowGrayed(true);
    // A state set from code raises the click count from 1 to 2. SetAllowGrayed before it changes
    // no state and adds nothing.
    box.SetState(cbGrayed);
    EXPECT_EQ(box.State(), cbGrayed);
    EXPECT_EQ(box.property("State").toInt(), int(cbGrayed));
    EXPECT_EQ(clicks, 2);
}

TEST(GroupPanel, FrameRunsThroughTheCaptionWhichCutsIt)
{
    TGroupPanel panel;
    panel.setFont(TestFont());
    panel.resize(160, 80);
    // Rendering into an image needs no visible window, and the white ground makes any painted
    // pixel stand out.
    QImage image = WhiteImage(160, 80);
    panel.render(&image);
    // Without a caption the frame's top line runs through the middle of a "Gg"-high band.
    const int band = QFontMetrics(TestFont()).height();
    const int frameTop = band / 2;
    EXPECT_EQ(image.pixelColor(80, frameTop - 1), ShadowColor());
    EXPECT_EQ(image.pixelColor(0, 40), ShadowColor());

    panel.SetCaption(QStringLiteral("WWW"));
    image.fill(Qt::white);
    panel.render(&image);
    // The line stops at the caption, which begins 8 pixels in.
    EXPECT_EQ(image.pixelColor(4, frameTop - 1), ShadowColor());
    // The caption starts at x = 8, so 4 lies before it on the line, 12 inside the gap and 150 on
    // the line again behind the text.
    EXPECT_NE(image.pixelColor(12, frameTop - 1), ShadowColor());
    EXPECT_EQ(image.pixelColor(150, frameTop - 1), ShadowColor());
    EXPECT_FALSE(InkBounds(image, QRect(8, 0, 30, band)).isEmpty());
}

TEST(PanelEx, AutoBorderOwnsTheBorder)
{
    TPanelEx panel;
    EXPECT_TRUE(panel.AutoBorder());
    EXPECT_EQ(panel.BorderStyle(), bsSingle);
    EXPECT_EQ(panel.BevelOuter(), bvNone);

    // Turning AutoBorder off only releases the border for manual setting. Turning it on again
    // overwrites what was set meanwhile, here bsNone and bvRaised.
    panel.SetAutoBorder(false);
    EXPECT_EQ(panel.BorderStyle(), bsSingle); // kept as it was
    panel.SetBorderStyle(bsNone);
    panel.SetBevelOuter(bvRaised);
    panel.SetAutoBorder(true);
    EXPECT_EQ(panel.BorderStyle(), bsSingle);
    EXPECT_EQ(panel.BevelOuter(), bvNone);
}
