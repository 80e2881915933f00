/*
 * Draws a clock face for the value of a date-time edit and turns mouse input into new values for
 * it. The edit holds the one shared value: the dial reads it afresh for each rendering and writes
 * it back while the mouse is tracked, and the hour buttons and the caption write it through Pick.
 * Closing is always requested by posting a message to the edit, so the mouse or click handler that
 * asked for it returns before the pane goes away.
 */
#include "library/controls/panes/TimePanel.h"

#include "library/controls/datetime/DateTimeEdit.h"
#include "library/controls/edits/ComplexEditTypes.h"
#include "library/controls/panes/DialPixels.h"
#include "library/controls/panes/PaneGeometry.h"
#include "library/controls/panes/PopupControls.h"
#include "platform/base/FormatSettings.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Themes are off: the classic layout.
constexpr int A = 8;
constexpr int B = 1;

double TickDistance(QPointF point, QPointF centre, double radius)
{
    double nearest = 2.5;
    for (int i = 0; i < 60; ++i) {
        const QPointF tick = DialPoint(centre, i * 6 * std::numbers::pi / 180, radius);
        double e = std::hypot(point.x() - tick.x(), point.y() - tick.y());
        if (i % 5 == 0)
            e -= 1;
        nearest = std::min(nearest, e);
    }
    return nearest;
}

// x and y are the top left corner of the text box, not the centre of the numeral.
void DrawNumeral(QPainter &painter, const QString &text, int x, int y)
{
    painter.drawText(QRect(x, y, 40, 20), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace

// --- The dial ---

TTimeSelector::TTimeSelector(TCustomDateTimeEdit *edit, QWidget *parent) : QWidget(parent), edit(edit)
{
    setObjectName(QStringLiteral("Dial"));
    setFocusPolicy(Qt::NoFocus);
    // Qt does not erase the background of an opaque widget; the rendered image has the widget's
    // full size and covers it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The value is a fraction of a day. Times 4 pi it gives the hour hand two turns a day, times 48 pi
// the minute hand twenty-four: 0.25 (6:00) is half a turn for the hour hand and six full turns for
// the minute hand. Whole days add whole turns, so a date part does not move the hands.
QImage TTimeSelector::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(ColorToQColor(Colors::clWindow));
    const int cx = width() / 2;
    const int cy = height() / 2;
    // At the pane's 134 x 118 the centre is (67, 59) and the radius 46, which puts the ticks at 43
    // and the hand tips at 27 and 38.
    const int radius = std::min(cx, cy) - 13;
    const QPointF centre(cx, cy);
    const double value = edit->GetDateTime();
    const QPointF hourEnd = DialPoint(centre, value * 4 * std::numbers::pi, radius - 19);
    const QPointF minuteEnd = DialPoint(centre, value * 48 * std::numbers::pi, radius - 8);
    for (int y = cy - radius - 1; y <= cy + radius + 1; ++y)
        for (int x = cx - radius - 1; x <= cx + radius + 1; ++x) {
            const QPointF point(x, y);
            const double d = std::hypot(x - cx, y - cy);
            // The blends lie on top of each other in this order: grey hub, black hub, hour hand,
            // minute hand, ticks. Reordering them changes what covers what.
            BlendPixel(image, x, y, Colors::clBtnShadow, EdgeCoverage(d, 5));
            BlendPixel(image, x, y, Colors::clBlack, EdgeCoverage(d, 3));
            BlendPixel(image, x, y, Colors::clBlack, 0.8 * EdgeCoverage(DistanceToSegment(point, centre, hourEnd), 3));
            BlendPixel(image, x, y, Colors::clActiveCaption,
                       0.6 * EdgeCoverage(DistanceToSegment(point, centre, minuteEnd), 2));
            BlendPixel(image, x, y, Colors::clBlack, EdgeCoverage(TickDistance(point, centre, radius - 3), 1));
        }
    QPainter painter(&image);
    QFont numerals(QStringLiteral("MS Sans Serif"));
    // The x values of the numerals count from the pane's left edge; the dial starts 8 pixels
    // further right. They are fixed pixels and do not follow a change of the dial's size.
    const int o = -8;
    numerals.setPointSize(8);
    painter.setFont(numerals);
    painter.setPen(ColorToQColor(Colors::clRed));
    DrawNumeral(painter, QStringLiteral("12"), o + 69, 1);
    DrawNumeral(painter, QStringLiteral("3"), o + 122, 52);
    DrawNumeral(painter, QStringLiteral("6"), o + 72, 104);
    DrawNumeral(painter, QStringLiteral("9"), o + 22, 52);
    numerals.setPointSize(7);
    painter.setFont(numerals);
    painter.setPen(ColorToQColor(Colors::clActiveCaption));
    const struct { const char *text; int x; int y; } small[] = {
        {"1", 98, 11}, {"2", 116, 28}, {"4", 116, 77}, {"5", 99, 97},
        {"7", 47, 97}, {"8", 31, 77}, {"10", 26, 28}, {"11", 43, 11},
    };
    for (const auto &numeral : small)
        DrawNumeral(painter, QString::fromLatin1(numeral.text), o + numeral.x, numeral.y);
    return image;
}

void TTimeSelector::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, Render());
}

void TTimeSelector::mousePressEvent(QMouseEvent *event)
{
    Track(event->position().toPoint());
}

void TTimeSelector::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton)
        Track(event->position().toPoint());
}

void TTimeSelector::Track(const QPoint &at)
{
    // The edit's present value goes in along with the mouse position and the dial's centre, so the
    // new time is worked out relative to the old one.
    edit->SetDateTime(ClockDragValue(at.x(), at.y(), width() / 2, height() / 2, edit->GetDateTime()));
    edit->repaint();
}

void TTimeSelector::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton)
        PostMessage(edit, WM_CLOSEUP_PANE);
}

// --- The clock pane ---

TTimePanel::TTimePanel(TCustomDateTimeEdit *edit) : QWidget(edit), edit(edit)
{
    setObjectName(QStringLiteral("TimePanel"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    resize(150, 170);
    dial = new TTimeSelector(edit, this);
    // The dial fills the gap between the side strips: 8 + 134 + 8 is the pane's width of 150, and
    // 35 + 118 ends at 153, where the lower strip begins.
    dial->setGeometry(A, 35, 134, 118);
    nowCaption = new TPopupLabel(this);
    nowCaption->setObjectName(QStringLiteral("NowCaption"));
    nowCaption->setGeometry(0, 155, 150, 15);
    nowCaption->setAlignment(Qt::AlignCenter);
    QFont bold = nowCaption->font();
    bold.setBold(true);
    nowCaption->setFont(bold);
    nowCaption->OnClick = [this](QObject *) { Pick(Now()); };
    static const int hours[] = {8, 12, 16, 20};
    for (int i = 0; i < 4; ++i) {
        auto *button = new TPopupSpeedButton(this);
        button->setObjectName(QStringLiteral("Hour%1Button").arg(hours[i]));
        button->Tag = hours[i];
        button->setText(QStringLiteral("%1:00").arg(hours[i]));
        button->setGeometry(B + 35 * i + 5, B + 5, 35 - 2 * B, 25 - 2 * B);
        // The hour is captured by value because i changes with the loop. Dividing by 24.0 keeps
        // the fraction: 12 gives 0.5, where an integer division would give 0.
        connect(button, &QToolButton::clicked, this, [this, hour = hours[i]] { Pick(hour / 24.0); });
    }
    timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, [this] { UpdateNowCaption(); });
    timer->start();
    // Fills the caption at once instead of leaving it empty until the first tick.
    UpdateNowCaption();
}

// A pick closes the pane on the next turn of the event loop.
void TTimePanel::Pick(double value)
{
    edit->SetDateTime(value);
    PostMessage(edit, WM_CLOSEUP_PANE);
}

void TTimePanel::UpdateNowCaption()
{
    const QTime now = DateTimeToQt(Now()).time();
    nowCaption->setText(QStringLiteral("Сейчас: %1").arg(now.toString(CurrentFormatSettings().LongTimeFormat)));
    nowCaption->repaint();
}

void TTimePanel::UpdateDial()
{
    dial->update();
}

void TTimePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    UpdateDial();
}

void TTimePanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Accepting the release stops Qt from passing it on to the parent, which is the edit.
    event->accept();
}

void TTimePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // The four strips frame the dial and leave its area out. Together with the dial they must
    // cover the whole pane, because its background is not erased either.
    DrawRaisedPanel(painter, QRect(0, 0, w, 35));
    DrawRaisedPanel(painter, QRect(0, 153, w, h - 153));
    DrawRaisedPanel(painter, QRect(0, 35, A, 118));
    DrawRaisedPanel(painter, QRect(w - A, 35, A, 118));
}
