#pragma once

#include "platform/data/dataset/DataSource.h"

#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>

// The navigator's buttons, in their order.
enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
constexpr int navigateButtonCount = nbRefresh + 1;
using TNavButtonSet = unsigned;
constexpr TNavButtonSet NavButton(TNavigateBtn button) { return 1u << button; }
constexpr TNavButtonSet allNavButtons = (1u << navigateButtonCount) - 1;

// A row of buttons that move through and edit the dataset of a data source; each button is
// enabled as the dataset's state allows.
class TDBNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit TDBNavigator(QWidget *parent = nullptr);
    ~TDBNavigator() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *source);
    TNavButtonSet VisibleButtons() const { return visibleButtons; }
    void SetVisibleButtons(TNavButtonSet buttons);
    // The hints of the ten buttons, in button order.
    void SetHints(const QStringList &hints);
    QToolButton &Button(TNavigateBtn button) const { return *buttons[button]; }
    // Does what the button does.
    void BtnClick(TNavigateBtn button);
    // Enables the buttons as the dataset's state allows.
    void UpdateButtons();

private:
    class Link;
    std::unique_ptr<Link> link;
    std::array<QToolButton *, navigateButtonCount> buttons{};
    TNavButtonSet visibleButtons = allNavButtons;
};
