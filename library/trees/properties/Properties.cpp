/*
 * Keeps lists of property rows and binds the rows to tree nodes. Outside an update, Add makes and
 * fills the node at once. Between BeginUpdate and EndUpdate, Clear leaves the nodes standing with
 * placeholders that hold the old rows' ids, and the closing Rebuild matches the new rows to them.
 * A node's data pointer leads to a row or to a placeholder, and a bound row points back to its
 * node. The row selected when the update began is saved from destruction and may take the place of
 * its successor with the same ids.
 */
#include "library/trees/properties/Properties.h"

#include "library/core/geometry/CoordinateInterfaces.h"
#include "library/trees/properties/PropertyErrors.h"
#include "library/trees/properties/PropertyIdPacks.h"
#include "library/trees/properties/PropertyTree.h"

#include <set>

namespace {

TTreeNode *FirstLevelNode(TTreeNodes *nodes, TTreeNode *parentNode)
{
    return parentNode ? parentNode->GetFirstChild() : nodes->GetFirstNode();
}

TTreeNode *LastLevelNode(TTreeNodes *nodes, TTreeNode *parentNode)
{
    return parentNode ? parentNode->GetLastChild() : nodes->TopItem(nodes->TopCount() - 1);
}

TTreeNode *LevelNodeAt(TTreeNodes *nodes, TTreeNode *parentNode, int position)
{
    return parentNode ? parentNode->Item(position) : nodes->TopItem(position);
}

// Places without an id stay 0, so {5} and {5, 0} give the same key. The caller has to limit the
// number of ids first, as Add does.
TPropertyIds KeyOf(const std::vector<std::int32_t> &ids)
{
    TPropertyIds key{};
    for (std::size_t i = 0; i < ids.size(); ++i)
        key[i] = ids[i];
    return key;
}

} // namespace

TProperties::TProperties(TProperty *Owner) : Owner(Owner)
{
}

TProperties::~TProperties()
{
    DestroyRows();
}

IPropertiesCoordinates *TProperties::GetCoordinates() const
{
    const TRootProperties *root = GetRoot();
    // The comparison with this keeps the root from asking itself without end; it gets the default
    // instead. The getters below work the same way.
    return root && root != this ? root->GetCoordinates() : nullptr;
}

QString TProperties::GetXName() const
{
    const TRootProperties *root = GetRoot();
    return root && root != this ? root->GetXName() : QStringLiteral("X");
}

QString TProperties::GetYName() const
{
    const TRootProperties *root = GetRoot();
    return root && root != this ? root->GetYName() : QStringLiteral("Y");
}

QString TProperties::GetLengthUnit() const
{
    const TRootProperties *root = GetRoot();
    return root && root != this ? root->GetLengthUnit() : QStringLiteral("м");
}

QString TProperties::GetLengthUnit2() const
{
    const TRootProperties *root = GetRoot();
    return root && root != this ? root->GetLengthUnit2() : QStringLiteral("м");
}

QString TProperties::GetLengthUnit3() const
{
    const TRootProperties *root = GetRoot();
    return root && root != this ? root->GetLengthUnit3() : QStringLiteral("м");
}

int TProperties::GetPrecision() const
{
    const TRootProperties *root = GetRoot();
    return root && root != this ? root->GetPrecision() : 2;
}

// Climbs through the owning rows to the topmost list. The result is nullptr when that list is not
// a TRootProperties.
TRootProperties *TProperties::GetRoot() const
{
    if (Owner && Owner->Parent)
        return Owner->Parent->GetRoot();
    return dynamic_cast<TRootProperties *>(const_cast<TProperties *>(this));
}

TTreeProperties *TProperties::TreeRoot() const
{
    return dynamic_cast<TTreeProperties *>(GetRoot());
}

bool TProperties::IsUpdating() const
{
    const TTreeProperties *root = TreeRoot();
    return root && root->UpdateLevel() > 0;
}

TProperty *TProperties::GetItem(int Index) const
{
    if (Index < 0 || Index >= GetCount())
        RaiseListIndexError(Index);
    return items[std::size_t(Index)].get();
}

int TProperties::IndexOf(const TProperty *Property) const
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == Property)
            return int(i);
    return -1;
}

// Without a class, the ids alone decide.
int TProperties::IndexOfIds(const TPropertyIds &Ids, TPropertyClass PropertyClass) const
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->Ids == Ids && (!PropertyClass || IsExactly(items[i].get(), PropertyClass)))
            return int(i);
    return -1;
}

// Searches depth first: a row is tested before its children, and those before its next sibling.
// Data is passed to Test unchanged.
TProperty *TProperties::FindProperty(const std::function<bool(TProperty *, void *)> &Test, void *Data,
                                     bool Recursive) const
{
    if (!Test)
        return nullptr;
    for (const auto &item : items) {
        if (Test(item.get(), Data))
            return item.get();
        if (Recursive && item->Children() && item->Children()->GetCount() > 0)
            if (TProperty *found = item->Children()->FindProperty(Test, Data, true))
                return found;
    }
    return nullptr;
}

// Ids identify a row within its list. New ids insert a row at Index, or at the end when Index is
// out of range; known ids with the same class reuse the row; known ids with another class replace
// it. In the last two cases Index is ignored: adding the ids of row 2 with Index 0 leaves that row
// at 2.
TProperty *TProperties::Add(TPropertyClass PropertyClass, const QString &Name, const std::vector<std::int32_t> &Ids,
                            int Index)
{
    if (!PropertyClass)
        throw EPropertyError(QStringLiteral("Класс свойства не задан"));
    if (Ids.empty())
        throw EPropertyError(QStringLiteral("Идентификаторы свойств не заданы"));
    if (Ids.size() > 4)
        throw EPropertyError(QStringLiteral("Задано слишком много идентификаторов свойств"));
    const TPropertyIds key = KeyOf(Ids);
    if (key == TPropertyIds{})
        throw EPropertyError(QStringLiteral("Идентификаторы свойств не могут быть нулевыми"));

    const int existing = IndexOfIds(key, nullptr);
    TProperty *row = nullptr;
    if (existing < 0) {
        std::unique_ptr<TProperty> made = PropertyClass->Create(this);
        made->Ids = key;
        row = made.get();
        const bool appended = Index < 0 || Index >= GetCount();
        const int position = appended ? GetCount() : Index;
        items.insert(items.begin() + position, std::move(made));
        // The row is already in the list when its node is made, so a failure has to take it out
        // again before the exception goes on.
        try {
            BindNewNode(row, position, appended);
        } catch (...) {
            DestroyRow(Take(row));
            throw;
        }
    } else if (IsExactly(items[std::size_t(existing)].get(), PropertyClass)) {
        row = items[std::size_t(existing)].get();
    } else {
        std::unique_ptr<TProperty> made = PropertyClass->Create(this);
        made->Ids = key;
        row = made.get();
        TProperty *old = items[std::size_t(existing)].get();
        // The new row takes over the node before Replace runs. With its Node cleared, an old row
        // that Replace rescues can't put a placeholder on a node that is no longer its own.
        row->Node = old->Node;
        if (row->Node)
            row->Node->SetData(static_cast<TObject *>(row));
        old->Node = nullptr;
        Replace(existing, std::move(made));
        row->Invalidate();
    }
    row->SetName(Name);
    row->Ids = key;
    // During an update the node is left to Rebuild, which calls UpdateNode once the row is bound.
    if (!IsUpdating())
        UpdateNode(row);
    return row;
}

void TProperties::BindNewNode(TProperty *Property, int Index, bool Appended)
{
    TTreeProperties *root = TreeRoot();
    if (IsUpdating() || !root || !root->Tree)
        return;
    // A row can't be shown below an owner that has no node itself.
    if (Owner && !Owner->Node)
        return;
    TTreeNodes *nodes = root->Tree->Items();
    TTreeNode *parentNode = Owner ? Owner->Node : nullptr;
    // The new row is in the list but has no node yet, so the node at Index still belongs to the
    // row that it goes before. Inserting at 1 among A and B finds B's node.
    TTreeNode *before = Appended ? nullptr : LevelNodeAt(nodes, parentNode, Index);
    TTreeNode *node = before ? nodes->Insert(before, Property->Name()) : nodes->AddChild(parentNode, Property->Name());
    // Stored as a TObject pointer because readers such as NodePlaceholder cast the void pointer
    // back to exactly that type.
    node->SetData(static_cast<TObject *>(Property));
    Property->Node = node;
}

void TProperties::UpdateNode(TProperty *Property)
{
    TTreeNode *node = Property->Node;
    if (!node)
        return;
    node->SetText(Property->Name());
    node->SetImageIndex(Property->ImageIndex());
    node->SetSelectedIndex(Property->ImageIndex());
    node->SetStateIndex(Property->StateIndex());
    node->SetExpanded(!Property->IsCollapsed());
}

TPropertyLabel *TProperties::AddGroupLabel(const QString &Name, const std::vector<std::int32_t> &Ids, int Index)
{
    TPropertyLabel *label = AddKind<TPropertyLabel>(Name, Ids, Index);
    label->SetColor(0xC0FFFF);
    label->SetFontStyle(fsBoldBit);
    return label;
}

TPropertyLabel *TProperties::AddLabel(const QString &Name, const std::vector<std::int32_t> &Ids, int Index)
{
    return AddKind<TPropertyLabel>(Name, Ids, Index);
}

// Passes ownership to the caller, or gives nullptr when the row isn't in this list. The row's
// Parent and Node are left as they were.
std::unique_ptr<TProperty> TProperties::Take(TProperty *Property)
{
    const int index = IndexOf(Property);
    if (index < 0)
        return nullptr;
    std::unique_ptr<TProperty> taken = std::move(items[std::size_t(index)]);
    items.erase(items.begin() + index);
    return taken;
}

void TProperties::Replace(int Index, std::unique_ptr<TProperty> Property)
{
    Property->Parent = this;
    TProperty *old = items[std::size_t(Index)].get();
    // Comes before anything is destroyed: the remembered row may be the old row or lie below it,
    // and would die with it.
    if (TTreeProperties *root = TreeRoot())
        root->RescueRememberedRow(old);
    // The old pointer still leads to a living row here, since the root has become its owner.
    if (IndexOf(old) < 0) {
        // The old row was the remembered selection: it lives on outside the list.
        items.insert(items.begin() + Index, std::move(Property));
        return;
    }
    std::unique_ptr<TProperty> replaced = std::move(items[std::size_t(Index)]);
    // The slot is filled before the old row hides its editor and dies, so the list has no empty
    // entry meanwhile.
    items[std::size_t(Index)] = std::move(Property);
    replaced->HideEditor();
    replaced.reset();
}

void TProperties::DestroyRow(std::unique_ptr<TProperty> Property)
{
    if (!Property)
        return;
    // A remembered row further down is handed to the root first, because it would be destroyed
    // together with this one.
    if (TTreeProperties *root = TreeRoot())
        root->RescueRememberedRow(Property.get());
    Property->HideEditor();
    Property.reset();
}

void TProperties::DestroyRows()
{
    if (TTreeProperties *root = TreeRoot())
        root->RescueRememberedIn(this);
    // Goes from the back and takes each row out of the list before destroying it, so the list
    // doesn't hold a row that is being destroyed.
    while (!items.empty()) {
        std::unique_ptr<TProperty> last = std::move(items.back());
        items.pop_back();
        last->HideEditor();
        last.reset();
    }
}

void TProperties::MarkItemDeleted(int Index)
{
    TProperty *row = items[std::size_t(Index)].get();
    TTreeProperties *root = TreeRoot();
    // Only a node that still carries this row gets a placeholder; one taken over by another row is
    // left alone. The row itself lives on until DestroyRows.
    if (root && row->Node && NodeProperty(row->Node) == row)
        root->AddPlaceholder(row->Node, row->Ids);
    if (row->Children())
        row->Children()->MarkDeleted();
}

void TProperties::MarkDeleted()
{
    for (int i = 0; i < GetCount(); ++i)
        MarkItemDeleted(i);
}

void TProperties::Clear()
{
    TTreeProperties *root = TreeRoot();
    const bool updating = IsUpdating();
    // Has to precede DestroyRows, as it reads the rows' nodes and ids. Afterwards the nodes no
    // longer point to rows about to die.
    if (updating)
        MarkDeleted();
    DestroyRows();
    // In an update the nodes stay, with their placeholders, for Rebuild to reuse.
    if (updating || !root || !root->Tree)
        return;
    if (Owner) {
        if (Owner->Node)
            Owner->Node->DeleteChildren();
    } else if (this == root) {
        root->Tree->Items()->Clear();
    }
}

// Brings the nodes of this level in line with the rows: drops placeholders whose ids are gone,
// gives each row a reused, moved or new node in list order, and deletes what remains behind the
// last one. With placeholders 1, 2, 3 and rows 3, 1, node 2 is deleted, node 3 moves before node
// 1, and node 1 is reused where it stands.
void TProperties::Rebuild()
{
    TTreeProperties *root = TreeRoot();
    if (!root || !root->Tree)
        return;
    TTreeNode *parentNode = Owner ? Owner->Node : nullptr;
    if (Owner && !parentNode)
        return;
    TTreeNodes *nodes = root->Tree->Items();
    if (items.empty()) {
        if (parentNode)
            parentNode->DeleteChildren();
        else
            nodes->Clear();
        return;
    }
    if (nodes->Count() > 0) {
        std::set<TPropertyIds> keys;
        for (const auto &item : items)
            keys.insert(item->Ids);
        for (TTreeNode *node = LastLevelNode(nodes, parentNode); node;) {
            // Fetched first, since the node may be deleted below.
            TTreeNode *previous = node->GetPrevSibling();
            const TDeletedProperty *placeholder = NodePlaceholder(node);
            if (placeholder && !keys.count(placeholder->Ids))
                nodes->Delete(node);
            node = previous;
        }
    }
    // The ids of placeholders still waiting for a row. A row takes its ids out when it claims
    // them.
    std::set<TPropertyIds> freeKeys;
    for (TTreeNode *node = FirstLevelNode(nodes, parentNode); node; node = node->GetNextSibling())
        if (const TDeletedProperty *placeholder = NodePlaceholder(node))
            freeKeys.insert(placeholder->Ids);

    TTreeNode *previous = nullptr;
    for (const auto &item : items) {
        TProperty *row = item.get();
        TTreeNode *node = nullptr;
        if (freeKeys.erase(row->Ids) > 0) {
            // The search starts right behind the previous row's node, so nodes already claimed are
            // not looked at again.
            TTreeNode *start = previous ? previous->GetNextSibling() : FirstLevelNode(nodes, parentNode);
            for (TTreeNode *scan = start; scan; scan = scan->GetNextSibling()) {
                const TDeletedProperty *placeholder = NodePlaceholder(scan);
                if (NodeProperty(scan) == row || (placeholder && SameIds(placeholder, row))) {
                    node = scan;
                    break;
                }
            }
            // A match further back is pulled forward to the row's place; one already at start
            // stays put.
            if (node && node != start)
                node->MoveTo(start, naInsert);
            if (!node)
                node = start ? nodes->Insert(start, row->Name()) : nodes->AddChild(parentNode, row->Name());
        } else if (previous) {
            // Without a waiting placeholder the row gets a new node directly behind the previous
            // one. This pushes unclaimed nodes towards the end, where the last loop deletes them.
            TTreeNode *next = previous->GetNextSibling();
            node = next ? nodes->Insert(next, row->Name()) : nodes->AddChild(parentNode, row->Name());
        } else {
            node = nodes->AddChildFirst(parentNode, row->Name());
        }
        node->SetData(static_cast<TObject *>(row));
        // Must be set before the children are rebuilt: their Rebuild returns at once when the
        // owner has no node.
        row->Node = node;
        if (row->Children() && row->Children()->GetCount() > 0)
            row->Children()->Rebuild();
        else
            node->DeleteChildren();
        // Follows the children's rebuild because it also sets the expansion, which concerns their
        // nodes.
        UpdateNode(row);
        previous = node;
    }
    // Previous is not null here, since an empty list returned earlier.
    while (TTreeNode *extra = previous->GetNextSibling())
        nodes->Delete(extra);
}

// The root

void TRootProperties::Clear()
{
    TProperties::Clear();
    XName = QStringLiteral("X");
    YName = QStringLiteral("Y");
    LengthUnit = LengthUnit2 = LengthUnit3 = QStringLiteral("м");
    Precision = 2;
    if (Coordinates) {
        // The defaults are emptied before the call, so a caption that GetCaptions doesn't fill in
        // ends up empty rather than keeping its default.
        XName.clear();
        YName.clear();
        LengthUnit.clear();
        LengthUnit2.clear();
        LengthUnit3.clear();
        Coordinates->GetCaptions(XName, YName, LengthUnit, LengthUnit2, LengthUnit3);
        Precision = Coordinates->GetPrecision();
    }
}

bool SameIds(const TDeletedProperty *Placeholder, const TProperty *Property)
{
    return Placeholder && Property && Placeholder->Ids == Property->Ids;
}

TDeletedProperty *NodePlaceholder(const TTreeNode *Node)
{
    // The dynamic cast tells a placeholder from a row and gives nullptr for null data. It reads
    // the object, so a node must not keep a pointer to a destroyed one.
    return Node ? dynamic_cast<TDeletedProperty *>(static_cast<TObject *>(Node->Data())) : nullptr;
}

// The tree-bound root

TTreeProperties::~TTreeProperties()
{
    // The remembered selection goes first, so that DestroyRows has nothing to rescue into a dying
    // root. The rows are destroyed here because in the base destructor the object no longer counts
    // as a TTreeProperties, and TreeRoot would give nullptr.
    detachedRemembered.reset();
    remembered = nullptr;
    DestroyRows();
    placeholders.clear();
}

void TTreeProperties::AddPlaceholder(TTreeNode *Node, const TPropertyIds &Ids)
{
    // The root owns the placeholders and the nodes only point to them. They are allocated one by
    // one, so these pointers hold when the vector grows.
    placeholders.push_back(std::make_unique<TDeletedProperty>(Ids));
    Node->SetData(static_cast<TObject *>(placeholders.back().get()));
}

void TTreeProperties::RescueRememberedIn(const TProperties *List)
{
    if (!remembered || detachedRemembered)
        return;
    // Climbs from the remembered row's list through its owners, so the row is also found several
    // levels below List.
    for (const TProperties *list = remembered->Parent; list; list = list->Owner ? list->Owner->Parent : nullptr)
        if (list == List) {
            RescueRememberedRow(remembered);
            return;
        }
}

void TTreeProperties::RescueRememberedRow(const TProperty *Row)
{
    if (!remembered || detachedRemembered)
        return;
    // The row is affected when it is Row itself or has Row among its owners. For A > B > C with C
    // remembered, destroying A counts: the loop meets B, then A.
    bool inside = remembered == Row;
    for (const TProperties *list = remembered->Parent; list && !inside; list = list->Owner ? list->Owner->Parent : nullptr)
        inside = list->Owner == Row;
    if (!inside)
        return;
    // The node stays behind without its row, so a placeholder keeps the ids for Rebuild to match.
    if (remembered->Node && NodeProperty(remembered->Node) == remembered)
        AddPlaceholder(remembered->Node, remembered->Ids);
    remembered->Node = nullptr;
    // The root now owns the row, but Parent still names the old list, which may be destroyed. The
    // detachedRemembered tests at the top of both rescue methods keep their loops from following
    // it.
    detachedRemembered = remembered->Parent->Take(remembered);
}

void TTreeProperties::BeginUpdate()
{
    // Only the outermost call turns drawing off and notes the selection; nested calls just raise
    // the level.
    if (updateLevel == 0 && Tree) {
        Tree->Items()->BeginUpdate();
        remembered = NodeProperty(Tree->Selected());
    }
    ++updateLevel;
}

void TTreeProperties::EndUpdate(bool KeepSelected)
{
    if (updateLevel == 0)
        return;
    if (--updateLevel > 0 || !Tree)
        return;
    // Its destructor runs on leaving the method, even when Rebuild throws. It ends the nodes'
    // update, then frees the placeholders, and updates the editor last.
    struct NodesUpdateEnd
    {
        TTreeProperties *root;
        ~NodesUpdateEnd()
        {
            root->Tree->Items()->EndUpdate();
            root->placeholders.clear();
            root->Tree->UpdateEditor();
        }
    } end{this};
    // The level is already 0, so IsUpdating is false from here on. The selection is settled
    // afterwards, once the selected node carries its new row.
    Rebuild();
    SettleRememberedSelection(KeepSelected);
}

void TTreeProperties::SettleRememberedSelection(bool KeepSelected)
{
    TProperty *row = remembered;
    // Both members are cleared before anything else, so the Replace below finds nothing to rescue.
    // From here owned destroys a detached row on an early return.
    remembered = nullptr;
    std::unique_ptr<TProperty> owned = std::move(detachedRemembered);
    if (!row)
        return;
    TTreeNode *selectedNode = Tree->Selected();
    TProperty *current = NodeProperty(selectedNode);
    // A remembered row that no clearing took out of its list still belongs there.
    if (current == row || !owned)
        return;
    // The old row comes back only if the selected node now holds a row with the same ids.
    if (!KeepSelected || !current || current->Ids != row->Ids)
        return;
    TProperties *list = current->Parent;
    // The old object takes over the fresh row's node, list, contents and children, then its slot.
    // If a selected row with id 7 was cleared and added again, the object from before the update
    // ends up in the list and the new one is destroyed.
    row->Node = selectedNode;
    row->Parent = list;
    row->Assign(current);
    row->TakeChildrenOf(current);
    selectedNode->SetData(static_cast<TObject *>(row));
    // The fresh row gives up the node before Replace destroys it, as the node now belongs to the
    // old row.
    current->Node = nullptr;
    list->Replace(list->IndexOf(current), std::move(owned));
}
