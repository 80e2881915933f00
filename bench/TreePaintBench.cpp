// Painting a tree of 2,000 nodes while scrolling through it: our tree view, which composes
// every row itself, against QTreeView over QStandardItemModel with the same texts. Each round
// paints every scroll position of both; the ratio of the totals is printed (target: at most 3).
#include "library/trees/view/ExTreeView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

#include <cstdio>

namespace {

constexpr int TopNodes = 200;
constexpr int ChildrenPerNode = 9;
constexpr int Rounds = 5;

QString NodeText(int top, int child)
{
    return child < 0 ? QStringLiteral("Участок дороги %1").arg(top)
                     : QStringLiteral("Объект %1.%2 — ограждение").arg(top).arg(child);
}

void FillOurs(TExTreeView &view)
{
    TTreeNodes *nodes = view.Items();
    nodes->BeginUpdate();
    for (int top = 0; top < TopNodes; ++top) {
        TTreeNode *parent = nodes->Add(nullptr, NodeText(top, -1));
        for (int child = 0; child < ChildrenPerNode; ++child)
            nodes->AddChild(parent, NodeText(top, child));
    }
    nodes->EndUpdate();
    view.expandAll();
}

void FillPeer(QStandardItemModel &model, QTreeView &view)
{
    for (int top = 0; top < TopNodes; ++top) {
        auto *parent = new QStandardItem(NodeText(top, -1));
        for (int child = 0; child < ChildrenPerNode; ++child)
            parent->appendRow(new QStandardItem(NodeText(top, child)));
        model.appendRow(parent);
    }
    view.setModel(&model);
    view.setHeaderHidden(true);
    view.expandAll();
}

// Paints the view at every page of its scroll range; gives the seconds taken.
double PaintScrolledThrough(QAbstractItemView &view)
{
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar *bar = view.verticalScrollBar();
    QElapsedTimer timer;
    timer.start();
    for (int position = bar->minimum(); position <= bar->maximum(); position += std::max(bar->pageStep(), 1)) {
        bar->setValue(position);
        view.render(&target);
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TExTreeView ours;
    QTreeView peer;
    QStandardItemModel model;
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(&ours), static_cast<QAbstractItemView *>(&peer)})
        view->resize(300, 480);
    FillOurs(ours);
    FillPeer(model, peer);
    ours.show();
    peer.show();
    double oursTotal = 0;
    double peerTotal = 0;
    for (int round = 0; round < Rounds; ++round) {
        // Alternate which goes first so that neither profits from a warm cache.
        if (round % 2 == 0) {
            oursTotal += PaintScrolledThrough(ours);
            peerTotal += PaintScrolledThrough(peer);
        } else {
            peerTotal += PaintScrolledThrough(peer);
            oursTotal += PaintScrolledThrough(ours);
        }
    }
    std::printf("tree paint, %d nodes, %d rounds: ExTreeView %.3f s, QTreeView %.3f s, ratio %.2f (target <= 3)\n",
                ours.Items()->Count(), Rounds, oursTotal, peerTotal, oursTotal / peerTotal);
    return 0;
}
