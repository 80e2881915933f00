/*
 * Draws the drop-down pane of an angle edit pixel by pixel and turns mouse drags on its dial into
 * angles. The edit holds the state: a press or drag goes through Track into AngleDialDragAngle and
 * SetAngle, and Render reads angle, origin and range back from the edit at each paint. Releasing
 * the mouse on the dial or clicking a preset posts WM_CLOSEUP_PANE to the edit rather than hiding
 * the pane here. The edit has to outlive both widgets, which keep a plain pointer to it.
 */
#include "library/controls/panes/AnglePanel.h"

#include "library/controls/angles/AngleEdit.h"
#include "library/controls/edits/ComplexEditTypes.h"
#include "library/controls/edits/NumericEdit.h"
#include "library/controls/panes/AngleDialTables.h"
#include "library/controls/panes/DialPixels.h"
#include "library/controls/panes/PaneGeometry.h"
#include "library/controls/panes/PopupControls.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace {

// Themes are off: the classic layout.
constexpr int F = 1;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// The distance to the nearest tick segment of the range, from 2.5 down.
double TickDistance(QPointF point, QPointF centre, double radius, TickRange ticks)
{
    // EdgeCoverage at half-width 1 gives 0 from distance 1 on, so the starting 2.5 simply means
    // that no tick is near.
    double nearest = 2.5;
    for (int index = ticks.first; index <= ticks.last; ++index) {
        // The range may run below 0 or past 23, and % keeps the sign of a negative number: -3
        // stays -3, then becomes 21.
        const int i = (index % 24 + 24) % 24;
        const double theta = Radians(i * 15);
        // Even ticks, 30 degrees apart, are 4 pixels long; the odd ones between them are 2.
        const double inner = i % 2 == 0 ? radius - 3 : radius - 1;
        nearest = std::min(nearest, DistanceToSegment(point, DialPoint(centre, theta, inner),
                                                      DialPoint(centre, theta, radius + 1)));
    }
    return nearest;
}

// The rim is solid from radius to radius + 1 and fades over one pixel on each side: with radius
// 26, a distance of 25.5 or 27.5 gives 0.5.
double RimCoverage(double d, double radius)
{
    if (d <= radius - 1 || d >= radius + 2)
        return 0;
    if (d < radius)
        return d + 1 - radius;
    if (d > radius + 1)
        return radius + 2 - d;
    return 1;
}

void DrawLabels(QPainter &painter, const std::vector<DialLabel> &labels, int offset)
{
    for (const DialLabel &label : labels)
        painter.drawText(QRect(offset + label.at.x(), label.at.y(), 60, 20), Qt::AlignLeft | Qt::AlignTop, label.text);
}

} // namespace

// --- The dial ---

TAngleSelector::TAngleSelector(TAngleEdit *edit, QWidget *parent) : QWidget(parent), edit(edit)
{
    setObjectName(QStringLiteral("Dial"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage TAngleSelector::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(ColorToQColor(Colors::clWindow));
    const int cx = width() / 2;
    const int cy = height() / 2;
    // At the pane's 114 x 79 this gives centre (57, 39) and radius 26; the 13 pixels taken off
    // leave room for the labels.
    const int radius = std::min(cx, cy) - 13;
    const QPointF centre(cx, cy);
    const bool none = edit->GetNone();
    const double radians = double(edit->GetRadians());
    // Drawing angles run clockwise from 12 o'clock. For the other origin 0 degrees becomes pi/2,
    // pointing right, and 90 degrees becomes 0, pointing up.
    const double theta = edit->Origin() == aoTopCW ? radians : std::numbers::pi / 2 - radians;
    const QPointF handEnd = DialPoint(centre, theta, radius - 6);
    const TickRange ticks = AngleTickRange(edit->Range(), edit->Origin());
    // Pixels outside this square lie at least radius + 2 from the centre, where the rim's coverage
    // is already 0.
    for (int y = cy - radius - 1; y <= cy + radius + 1; ++y)
        for (int x = cx - radius - 1; x <= cx + radius + 1; ++x) {
            const QPointF point(x, y);
            const double d = std::hypot(x - cx, y - cy);
            // Later blends cover earlier ones: the black hub and hand go over the grey hub, which
            // shows alone when the edit has no angle.
            BlendPixel(image, x, y, Colors::clBtnShadow, RimCoverage(d, radius));
            BlendPixel(image, x, y, Colors::clBtnShadow, EdgeCoverage(d, 5));
            if (!none) {
                BlendPixel(image, x, y, Colors::clBlack, EdgeCoverage(d, 3));
                BlendPixel(image, x, y, Colors::clBlack, EdgeCoverage(DistanceToSegment(point, centre, handEnd), 2));
            }
            BlendPixel(image, x, y, Colors::clBlack, EdgeCoverage(TickDistance(point, centre, radius, ticks), 1));
        }
    QPainter painter(&image);
    QFont labels(QStringLiteral("MS Sans Serif"));
    const int offset = -8;
    labels.setPointSize(7);
    painter.setFont(labels);
    painter.setPen(ColorToQColor(Colors::clRed));
    DrawLabels(painter, AngleDialRedLabels(edit->Range(), edit->Origin()), offset);
    labels.setPointSize(6);
    painter.setFont(labels);
    painter.setPen(ColorToQColor(Colors::clBlue));
    DrawLabels(painter, AngleDialBlueLabels(edit->Range(), edit->Origin()), offset);
    return image;
}

void TAngleSelector::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, Render());
}

void TAngleSelector::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton)
        Track(event->position().toPoint());
}

void TAngleSelector::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        Track(event->position().toPoint());
}

void TAngleSelector::Track(const QPoint &at)
{
    edit->SetAngle(AngleDialDragAngle(at.x(), at.y(), width() / 2, height() / 2, edit->Origin(), edit->Range()));
    edit->repaint();
}

void TAngleSelector::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::RightButton)
        PostMessage(edit, WM_CLOSEUP_PANE);
}

// --- The pane ---

TAnglePanel::TAnglePanel(TAngleEdit *edit) : QWidget(edit), edit(edit)
{
    setObjectName(QStringLiteral("AnglePanel"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    resize(130, 149);
    dial = new TAngleSelector(edit, this);
    dial->setGeometry(8, 35, 114, 79);
    // The presets are read once, here, so the edit's range must be set before the pane is built;
    // the dial rereads the range at each paint.
    const std::array<int, 4> presets = AnglePresets(edit->Range());
    for (int i = 0; i < 4; ++i) {
        auto *button = new TPopupSpeedButton(this);
        button->setObjectName(QStringLiteral("PresetButton%1").arg(i + 1));
        button->Tag = presets[std::size_t(i)];
        button->setText(QString::number(presets[std::size_t(i)]) + QChar(0x00B0));
        button->setGeometry(F + 5 + 30 * i, F + 5, 30 - 2 * F, 25 - 2 * F);
        connect(button, &QToolButton::clicked, this, [edit, value = presets[std::size_t(i)]] {
            edit->SetAngle(value);
            PostMessage(edit, WM_CLOSEUP_PANE);
        });
    }
    auto *calculator = new TPopupSpeedButton(this);
    calculator->setObjectName(QStringLiteral("CalculatorButton"));
    calculator->setText(QStringLiteral("Калькулятор..."));
    calculator->setGeometry(F + 5, F + 119, 120 - 2 * F, 25 - 2 * F);
    // The pane closes first; the dialog opens once the click is over, as "Ещё..." does.
    connect(calculator, &QToolButton::clicked, this, [edit] {
        PostMessage(edit, WM_CLOSEUP_PANE);
        PostMessage(edit, WM_SHOW_CALCULATOR);
    });
}

void TAnglePanel::UpdateDial()
{
    dial->update();
}

void TAnglePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    UpdateDial();
}

void TAnglePanel::mouseReleaseEvent(QMouseEvent *event)
{
    // An accepted release stops here; otherwise Qt would pass it on to the parent, the edit.
    event->accept();
}

void TAnglePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // Four raised strips frame the dial's rectangle, 114 x 79 at (8, 35), and leave it to the
    // dial.
    DrawRaisedPanel(painter, QRect(0, 0, w, 35));
    DrawRaisedPanel(painter, QRect(0, 114, w, h - 114));
    DrawRaisedPanel(painter, QRect(0, 35, 8, 79));
    DrawRaisedPanel(painter, QRect(w - 8, 35, 8, 79));
}
