#pragma once

#include "library/trees/properties/PropertyTree.h"
#include "library/trees/tests/TreeTestSupport.h"
#include "library/trees/tests/properties/TestProperties.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

// A shown property tree with its page built from a list of (key, caption) rows.
class PropertyTreeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseFixedPalette();
        host.resize(420, 320);
        tree = std::make_unique<TPropertyTree>(&host);
        tree->setFont(PlainTestFont());
        tree->resize(400, 300);
        host.show();
        tree->setFocus();
    }

    TTreeProperties *Root() const { return tree->Properties(); }

    // Refills the page with the rows, each keyed by its number, in the bracket page builders use.
    void Fill(const std::vector<int> &keys, bool keepSelected = true)
    {
        Root()->BeginUpdate();
        Root()->Clear();
        for (int key : keys)
            AddTestText(Root(), QStringLiteral("row %1").arg(key), key);
        Root()->EndUpdate(keepSelected);
    }

    QStringList NodeTexts() const
    {
        QStringList texts;
        for (TTreeNode *node = tree->Items()->GetFirstNode(); node; node = tree->Items()->GetNext(node))
            texts << node->Text();
        return texts;
    }

    TTreeNode *NodeOfKey(int key) const
    {
        for (TTreeNode *node = tree->Items()->GetFirstNode(); node; node = tree->Items()->GetNext(node))
            if (TProperty *row = NodeProperty(node); row && row->Ids[0] == key)
                return node;
        return nullptr;
    }

    static void DeliverPosted() { QCoreApplication::sendPostedEvents(); }

    // The editors of the rows need a parent control around the tree.
    QWidget host;
    std::unique_ptr<TPropertyTree> tree;
};
