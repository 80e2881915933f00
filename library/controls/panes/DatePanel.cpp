/*
 * Shows a month calendar for a date edit and writes the picks back into it. The edit's value is
 * the shared state: the grid, the captions and the menus read it when they are drawn, updated or
 * opened, and arrows and menu entries change its month or year without closing the pane. A drag in
 * the grid marks hotDate without touching the edit; the release, or a click on today's date, sets
 * the value and posts WM_CLOSEUP_PANE. UpdateCaptions has to run after a change of value for the
 * captions to show it.
 */
#include "library/controls/panes/DatePanel.h"

#include "library/controls/datetime/DateTimeEdit.h"
#include "library/controls/edits/ComplexEditTypes.h"
#include "library/controls/panes/PaneGeometry.h"
#include "library/controls/panes/PaneNames.h"
#include "library/controls/panes/PopupControls.h"
#include "platform/base/Color.h"
#include "platform/base/FormatSettings.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// Themes are off: the classic layout.
constexpr int A = 8;
constexpr int B = 1;
// Seven columns take 189 of the grid's 190 pixels. CalendarDateAt divides by the same 27, so the
// two must change together.
constexpr int CellWidth = 27;

} // namespace

// --- The month grid ---

TDateSelector::TDateSelector(TCustomDateTimeEdit *edit, QWidget *parent) : QWidget(parent), edit(edit)
{
    setObjectName(QStringLiteral("Grid"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDateSelector::paintEvent(QPaintEvent *)
{
    // The grid is built off screen and copied in one step; the inner block ends the painter on the
    // image before the image is drawn.
    QImage image(size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        PaintGrid(painter);
    }
    QPainter(this).drawImage(0, 0, image);
}

void TDateSelector::PaintGrid(QPainter &painter) const
{
    painter.fillRect(rect(), ColorToQColor(Colors::clWindow));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    painter.setPen(ColorToQColor(Colors::clActiveCaption));
    for (int column = 0; column < 7; ++column) {
        const QString name = ShortDayName(column + 1);
        const int x = CellWidth * column + (CellWidth - metrics.horizontalAdvance(name)) / 2 + 1;
        painter.drawText(QRect(x, 1, CellWidth, 14), Qt::AlignLeft | Qt::AlignTop, name);
    }
    painter.setPen(ColorToQColor(Colors::clWindowText));
    painter.drawLine(4, 14, 186, 14);

    const TDateTime value = std::floor(edit->GetDateTime());
    const int shownMonth = DecodeDateTime(value).month;
    const TDateTime today = Date();
    // 42 cells from the Monday on or before the first hold the longest month at its latest start:
    // 6 + 31 = 37.
    TDateTime day = CalendarFirstCell(value);
    for (int row = 1; row <= 6; ++row)
        for (int column = 0; column < 7; ++column, day += 1) {
            // Both corners belong to the QRect, so a cell is 21 x 13 pixels; row 1, column 2 spans
            // x 58 to 78 and y 16 to 28, inside the area that CalendarDateAt maps back to it.
            const QRect cell(QPoint(CellWidth * column + 4, 15 * row + 1), QPoint(CellWidth * column + 24, 15 * row + 13));
            const bool selected = day == value;
            if (selected)
                painter.fillRect(cell, ColorToQColor(Colors::clActiveCaption));
            TColor color = DecodeDateTime(day).month == shownMonth ? Colors::clWindowText : Colors::clGrayText;
            if (selected)
                color = Colors::clCaptionText;
            painter.setPen(ColorToQColor(color));
            painter.drawText(cell.adjusted(0, -1, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                             QString::number(DecodeDateTime(day).day));
            if (day == today) {
                painter.setPen(ColorToQColor(Colors::clRed));
                painter.drawRect(cell);
            }
            if (hotDate != 0 && day == std::floor(hotDate)) {
                QPen dotted(ColorToQColor(Colors::clWindowText), 1, Qt::DotLine);
                painter.setPen(dotted);
                painter.drawRect(cell);
            }
        }
}

void TDateSelector::mousePressEvent(QMouseEvent *event)
{
    Track(event->position().toPoint());
}

void TDateSelector::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton)
        Track(event->position().toPoint());
}

void TDateSelector::Track(const QPoint &at)
{
    // Tracking leaves the edit's value alone, so the first cell stays put. At (60, 35) the row is
    // 19 / 15 = 1 and the column 56 / 27 = 2, which is the first cell plus 9 days.
    hotDate = CalendarDateAt(CalendarFirstCell(edit->GetDateTime()), at.x(), at.y());
    update();
}

void TDateSelector::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton || hotDate == 0)
        return;
    const TDateTime picked = hotDate;
    // Cleared before SetDateTime, so a repaint or reader triggered by the new value finds no
    // marked date.
    hotDate = 0;
    edit->SetDateTime(picked + TimeOfDay(edit->GetDateTime()));
    PostMessage(edit, WM_CLOSEUP_PANE);
}

// --- The calendar pane ---

TDatePanel::TDatePanel(TCustomDateTimeEdit *edit) : QWidget(edit), edit(edit)
{
    setObjectName(QStringLiteral("DatePanel"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    resize(206, 153);
    grid = new TDateSelector(edit, this);
    // The strips in paintEvent leave exactly this area: 206 - 2 * 8 = 190 wide and 153 - 30 - 17 =
    // 106 high.
    grid->setGeometry(A, 30, 190, 106);
    monthCaption = AddCaption(QStringLiteral("MonthCaption"), QRect(22, 8, A + 63, 15), false);
    monthCaption->OnClick = [this](QObject *) { ShowMonthMenu(QCursor::pos()); };
    yearCaption = AddCaption(QStringLiteral("YearCaption"), QRect(A + 120, 8, A + 48, 15), false);
    yearCaption->OnClick = [this](QObject *) { ShowYearMenu(QCursor::pos()); };
    todayCaption = AddCaption(QStringLiteral("TodayCaption"), QRect(32, 138, 158, 15), true);
    todayCaption->setText(QStringLiteral("Сегодня: %1").arg(DateTimeToQt(Date()).date().toString(CurrentFormatSettings().ShortDateFormat)));
    todayCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    todayCaption->OnClick = [this](QObject *) {
        // Unlike a pick in the grid, this does not carry over the edit's time of day.
        this->edit->SetDateTime(Date());
        PostMessage(this->edit, WM_CLOSEUP_PANE);
    };
    // The left edges come to 8, 94, 114 and 185; with a width of 13 each arrow sits just beside
    // its caption.
    AddArrow(0, B + 7);
    AddArrow(1, B + A + 85);
    AddArrow(2, B + A + 105);
    AddArrow(3, B + 2 * A + 168);
    // Needs the grid and both captions, so it comes after their creation.
    UpdateCaptions();
}

TPopupLabel *TDatePanel::AddCaption(const QString &name, const QRect &geometry, bool bold)
{
    auto *caption = new TPopupLabel(this);
    caption->setObjectName(name);
    caption->setGeometry(geometry);
    caption->setAlignment(Qt::AlignCenter);
    QPalette colors = caption->palette();
    colors.setColor(QPalette::WindowText, ColorToQColor(Colors::clWindowText));
    caption->setPalette(colors);
    if (bold) {
        QFont boldFont = caption->font();
        boldFont.setBold(true);
        caption->setFont(boldFont);
    }
    return caption;
}

void TDatePanel::AddArrow(int kind, int left)
{
    static const char *const names[] = {"PrevMonthButton", "NextMonthButton", "PrevYearButton", "NextYearButton"};
    auto *button = new TDateSpeedButton(kind, this);
    button->setObjectName(QString::fromLatin1(names[kind]));
    button->setGeometry(left, B + 6, 15 - 2 * B, 17 - 2 * B);
    connect(button, &QToolButton::clicked, this, [this, kind] { ArrowClick(kind); });
}

// The pane stays open and follows the change.
void TDatePanel::ArrowClick(int kind)
{
    switch (kind) {
    case 0:
        // January wraps by moving the year first, then the month: January 2024 passes through
        // January 2023 to December 2023.
        if (edit->DateMonth() == 1) {
            edit->SetDateYear(edit->DateYear() - 1);
            edit->SetDateMonth(12);
        } else {
            edit->SetDateMonth(edit->DateMonth() - 1);
        }
        break;
    case 1:
        if (edit->DateMonth() == 12) {
            edit->SetDateYear(edit->DateYear() + 1);
            edit->SetDateMonth(1);
        } else {
            edit->SetDateMonth(edit->DateMonth() + 1);
        }
        break;
    case 2:
        edit->SetDateYear(edit->DateYear() - 1);
        break;
    default:
        edit->SetDateYear(edit->DateYear() + 1);
        break;
    }
}

void TDatePanel::UpdateCaptions()
{
    grid->update();
    monthCaption->setText(StandaloneMonthName(edit->DateMonth()));
    yearCaption->setText(QStringLiteral("%1 г.").arg(edit->DateYear()));
}

QMenu *TDatePanel::NewMenu(QPointer<QMenu> &menu, const QString &name)
{
    // The old menu goes with its entries and their connections. QPointer turns null when a menu is
    // destroyed elsewhere, and deleting null does nothing.
    delete menu.data();
    menu = new QMenu(this);
    menu->setObjectName(name);
    return menu;
}

// The months by season; the menu opens with the shown month under the cursor.
void TDatePanel::ShowMonthMenu(const QPoint &cursor)
{
    QMenu *menu = NewMenu(monthMenu, QStringLiteral("MonthMenu"));
    // 0 stands for a separator.
    static const int order[] = {1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0, 12};
    const int shown = edit->DateMonth();
    // Distance from the popup position down to the cursor: 12, plus 22 for each entry and 5 for
    // each separator above the shown month. March gives 12 + 2 * 22 + 5 = 61.
    int height = 12;
    bool marked = false;
    for (int month : order) {
        if (month == 0) {
            menu->addSeparator();
            if (!marked)
                height += 5;
            continue;
        }
        QAction *item = menu->addAction(StandaloneMonthName(month));
        item->setData(month);
        item->setCheckable(true);
        item->setChecked(month == shown);
        connect(item, &QAction::triggered, this, [this, month] { edit->SetDateMonth(month); });
        if (month == shown)
            marked = true;
        if (!marked)
            height += 22;
    }
    menu->popup(QPoint(cursor.x() + 1, cursor.y() - height));
}

void TDatePanel::ShowYearMenu(const QPoint &cursor)
{
    QMenu *menu = NewMenu(yearMenu, QStringLiteral("YearMenu"));
    const int shown = edit->DateYear();
    for (int year = shown - 4; year <= shown + 4; ++year) {
        QString caption = QString::number(year);
        // 2024 becomes 202&4, which makes the last digit the shortcut key; nine consecutive years
        // never share one.
        caption.insert(caption.size() - 1, QLatin1Char('&'));
        QAction *item = menu->addAction(caption);
        item->setData(year);
        item->setCheckable(true);
        item->setChecked(year == shown);
        connect(item, &QAction::triggered, this, [this, year] { edit->SetDateYear(year); });
    }
    // Four entries always stand above the shown year, so the offset is fixed.
    menu->popup(QPoint(cursor.x() + 1, cursor.y() - 102));
}

void TDatePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    UpdateCaptions();
}

void TDatePanel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void TDatePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    DrawRaisedPanel(painter, QRect(0, 0, w, 30));
    DrawRaisedPanel(painter, QRect(0, h - 17, w, 17));
    DrawRaisedPanel(painter, QRect(0, 30, A, h - 47));
    DrawRaisedPanel(painter, QRect(w - A, 30, A, h - 47));
    // A small red box left of today's caption repeats the red frame that marks today in the grid.
    painter.setPen(ColorToQColor(Colors::clRed));
    painter.setBrush(ColorToQColor(Colors::clWindow));
    painter.drawRect(QRect(QPoint(8, 139), QPoint(25, 149)));
}
