#pragma once

#include "library/trees/finder/FindFileForm.h"
#include "library/trees/finder/FindRequiredFile.h"
#include "library/trees/finder/RecentFolders.h"
#include "library/trees/finder/SearchVolumes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

// Temporary folder trees searched as volumes, with the dialog driven by the test.
class FinderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ClearRecentFolders();
        savedProvider = SearchVolumeProvider();
        SearchVolumeProvider() = [this] { return volumes; };
    }

    void TearDown() override
    {
        SearchVolumeProvider() = savedProvider;
        ClearRecentFolders();
    }

    // A folder below the temporary folder, made, with a trailing "/".
    QString Folder(const QString &relative)
    {
        const QString path = temp.path() + u'/' + relative;
        QDir().mkpath(path);
        return path.endsWith(u'/') ? path : path + u'/';
    }

    QString AddVolume(const QString &relative, TVolumeKind kind = TVolumeKind::Fixed)
    {
        const QString root = Folder(relative);
        volumes.push_back({root, kind});
        return root;
    }

    QString MakeFile(const QString &relative, qint64 bytes = 1)
    {
        const QString path = temp.path() + u'/' + relative;
        QDir().mkpath(path.left(path.lastIndexOf(u'/')));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(int(bytes), 'x'));
        return path;
    }

    static QTreeWidget &List(TFindFileForm &form)
    {
        return *form.findChild<QTreeWidget *>(QStringLiteral("SearchedFilesLView"));
    }

    static QStringList ListedNames(TFindFileForm &form)
    {
        QStringList names;
        QTreeWidget &list = List(form);
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            names << list.topLevelItem(row)->text(1) + list.topLevelItem(row)->text(0);
        return names;
    }

    // Runs the UI until the condition holds (false after ten seconds).
    // The deadline only keeps a broken search from hanging the run; the sanitizer build makes
    // the thousand-hit search many times slower, so it is generous.
    static bool ProcessUntil(const std::function<bool()> &condition)
    {
        QDeadlineTimer deadline(120000);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // Shows the dialog, lets the search run to its end, then hands the dialog to Act, which
    // gives the modal result.
    static TFindFileDialogRunner AfterSearch(std::function<int(TFindFileForm &)> act)
    {
        return [act](TFindFileForm &form) {
            form.show();
            EXPECT_TRUE(ProcessUntil([&] { return form.SearchEnded(); }));
            QCoreApplication::processEvents();
            return act(form);
        };
    }

    QTemporaryDir temp;
    TSearchVolumes volumes;
    TVolumeProvider savedProvider;
};
