/*
 * Checks a caption label that sizes itself, offers its full text as a hint when cut off, and
 * passes focus to another control. Sizing needs a parent and waits until a form has finished
 * loading, so the tests look at the width before and after those moments. The hint and the
 * accelerator both depend on the caption style, and the last test compares rendered pixels.
 */
#include "library/controls/panels/TextLabel.h"
#include "platform/ui/forms/Form.h"

#include "library/controls/tests/PaintingHelpers.h"
#include "platform/testing/QtPrinters.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(TextLabel, SizesToItsCaptionOnceItHasAParent)
{
    QWidget parent;
    auto *orphan = new TTextLabel;
    orphan->SetCaption(QStringLiteral("A much longer caption than the default width"));
    EXPECT_EQ(orphan->size(), QSize(65, 17)); // cannot measure yet
    // Getting a parent triggers the measuring that SetCaption had to put off, and it also hands
    // ownership of the label to that parent.
    orphan->setParent(&parent);
    EXPECT_GT(orphan->width(), 65);

    TForm form;
    form.beginLoading();
    auto *label = new TTextLabel(&form);
    label->move(10, 20);
    label->SetCaption(QStringLiteral("A much longer caption than the default width"));
    EXPECT_EQ(label->width(), 65);
    form.loaded();
    EXPECT_GT(label->width(), 65);
    EXPECT_EQ(label->pos(), QPoint(10, 20));

    const int wide = label->width();
    label->SetCaption(QStringLiteral("m$2"));
    EXPECT_LT(label->width(), wide);
}

TEST(TextLabel, HintShowsTheWholeCaptionWhenItDoesNotFit)
{
    QWidget parent;
    auto *label = new TTextLabel(&parent);
    // With automatic sizing on, the label would grow to fit and the hint would stay empty, as the
    // end of this test shows.
    label->SetAutoSize(false);
    label->resize(10, 17);
    label->SetCaption(QStringLiteral("Площадь, m$2"));
    parent.show(); // hidden widgets hear of their resizing only when shown
    // The hint is plain text, so the markup sign is taken out. In the simple style it belongs to
    // the caption and stays.
    EXPECT_EQ(label->Hint(), QStringLiteral("Площадь, m2"));
    label->SetStyle(tlsSimple);
    EXPECT_EQ(label->Hint(), QStringLiteral("Площадь, m$2"));
    label->resize(400, 40);
    EXPECT_EQ(label->Hint(), QString());

    label->resize(10, 17);
    EXPECT_FALSE(label->Hint().isEmpty());
    label->SetAutoSize(true);
    EXPECT_EQ(label->Hint(), QString());
}

TEST(TextLabel, AcceleratorAndClickFocusTheFocusControl)
{
    EXPECT_EQ(AcceleratorOf(QStringLiteral("&File")), QChar(u'F'));
    // A doubled "&&" stands for a literal ampersand, so the search goes on behind it and finds the
    // c.
    EXPECT_EQ(AcceleratorOf(QStringLiteral("A&&B &c")), QChar(u'c'));
    EXPECT_TRUE(AcceleratorOf(QStringLiteral("A&&B")).isNull());

    QWidget window;
    auto *label = new TTextLabel(&window);
    auto *edit = new QLineEdit(&window);
    edit->move(0, 40);
    // "&&" alone would give no accelerator, but the "$" before it changes how the pair is read,
    // and the capital letter behind it becomes the key. The lower-case letter sent below matches,
    // so case is ignored.
    label->SetCaption(QStringLiteral("$&&Имя"));
    label->SetFocusControl(edit);
    window.show();
    // Keyboard focus exists only in an active window, so the focus checks below have to wait for
    // it.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));

    label->SetShowAccelChar(false);
    EXPECT_FALSE(label->DialogChar(u'и'));
    label->SetShowAccelChar(true);
    label->setEnabled(false);
    EXPECT_FALSE(label->DialogChar(u'и'));
    label->setEnabled(true);
    EXPECT_FALSE(label->DialogChar(u'x'));
    EXPECT_TRUE(label->DialogChar(u'и'));
    EXPECT_TRUE(edit->hasFocus());

    // The accelerator has already focused the edit, so focus is dropped first to show that the
    // click brings it back.
    edit->clearFocus();
    int clicks = 0;
    label->OnClick = [&](QObject *sender) {
        EXPECT_EQ(sender, label);
        ++clicks;
    };
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(edit->hasFocus());
}

TEST(TextLabel, OpaqueLabelsFillWithTheirColour)
{
    QWidget parent;
    auto *label = new TTextLabel(&parent);
    label->SetAutoSize(false);
    label->resize(40, 20);
    label->SetColor(Colors::clRed);
    QImage image = WhiteImage(40, 20);
    // DrawChildren alone leaves out Qt's own window background, so a coloured pixel can only come
    // from the label's painting.
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
    label->SetTransparent(false);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
}
