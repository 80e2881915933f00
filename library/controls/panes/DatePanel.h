#pragma once

#include "platform/base/DateTime.h"

#include <QPointer>
#include <QWidget>

#include <QMenu>
class TCustomDateTimeEdit;
class TDateSpeedButton;
class TPopupLabel;

// The month grid of the calendar: six weeks from the Monday on or before the first of the
// edit's month. Dragging marks the date under the mouse; the release picks it and closes the
// pane.
class TDateSelector : public QWidget
{
    Q_OBJECT
public:
    TDateSelector(TCustomDateTimeEdit *edit, QWidget *parent);

    // The date under the mouse while the button is held, 0 for none.
    TDateTime HotDate() const { return hotDate; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void PaintGrid(QPainter &painter) const;
    void Track(const QPoint &at);

    TCustomDateTimeEdit *edit;
    TDateTime hotDate = 0;
};

// The calendar pane of the date styles: the month grid, month and year captions that open
// pick menus, arrows for the previous and next month and year, and today's date.
class TDatePanel : public QWidget
{
    Q_OBJECT
public:
    explicit TDatePanel(TCustomDateTimeEdit *edit);

    // Follows the edit's value: the grid, the month name and the year.
    void UpdateCaptions();

    TDateSelector *Grid() const { return grid; }
    // The open menus (nullptr before the first opening).
    QMenu *MonthMenu() const { return monthMenu; }
    QMenu *YearMenu() const { return yearMenu; }
    void ShowMonthMenu(const QPoint &cursor);
    void ShowYearMenu(const QPoint &cursor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TPopupLabel *AddCaption(const QString &name, const QRect &geometry, bool bold);
    void AddArrow(int kind, int left);
    void ArrowClick(int kind);
    QMenu *NewMenu(QPointer<QMenu> &menu, const QString &name);

    TCustomDateTimeEdit *edit;
    TDateSelector *grid = nullptr;
    TPopupLabel *monthCaption = nullptr;
    TPopupLabel *yearCaption = nullptr;
    TPopupLabel *todayCaption = nullptr;
    QPointer<QMenu> monthMenu;
    QPointer<QMenu> yearMenu;
};
