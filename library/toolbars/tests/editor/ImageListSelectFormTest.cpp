/*
 * Tests the image picker: its index edit and its list must agree on the selected index, and Ctrl+C
 * must put that index on the clipboard as text. Both tests show the form over a list of eight
 * generated images and drive it through its child controls, found by object name, or through its
 * own methods.
 */
#include "library/toolbars/editor/ImageListSelectForm.h"

#include "library/controls/edits/IntegerEdit.h"
#include "platform/ui/drawing/CustomImageList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTest>

namespace {
struct EightImages
{
    TCustomImageList images;
    EightImages()
    {
        for (int i = 0; i < 8; ++i) {
            QImage image(16, 16, QImage::Format_ARGB32);
            // Hues run from 0 to 280 in steps of 40, within the 0 to 359 that fromHsv accepts.
            image.fill(QColor::fromHsv(i * 40, 200, 200));
            images.Add(image);
        }
    }
};
}

TEST(ImageListSelector, TheIndexEditAndTheListFollowEachOther)
{
    EightImages list;
    TImageListSelectForm form(&list.images);
    form.show();
    auto *edit = form.findChild<TIntegerEdit *>(QStringLiteral("EditIndex"));
    auto *box = form.findChild<QListWidget *>(QStringLiteral("ListBox"));
    ASSERT_EQ(box->count(), 8);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("5"));
    EXPECT_EQ(form.SelectedIndex(), 5);
    edit->SetNone(true);
    // An edit without a value means no selection, reported as -1 rather than as row 0.
    form.EditIndexChange();
    EXPECT_EQ(form.SelectedIndex(), -1);
    box->setCurrentRow(2);
    EXPECT_EQ(edit->GetValue(), 2);
}

TEST(ImageListSelector, CtrlCCopiesTheSelectedIndex)
{
    EightImages list;
    TImageListSelectForm form(&list.images);
    form.show();
    form.Select(3);
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("3"));
}
