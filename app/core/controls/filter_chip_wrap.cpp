/*
 * Builds a group box whose FlowLayout holds one checkable chip per entry of the shared list.
 * Toggling a chip writes the flag into every entry with that name, so other holders of the list
 * see the change. It then calls the change callback inside the exception guard. Each chip's object
 * name is its name, and chip() finds it by that name.
 */
#include "core/controls/filter_chip_wrap.h"

#include "core/base/uncaught.h"
#include "core/controls/flow_layout.h"

#include <QAbstractButton>
#include <QPainter>

namespace qv {

namespace {

constexpr int kChipHeight = 30;
constexpr int kPadding = 12;
constexpr int kRadius = 8;
const QString kCheck = QStringLiteral("\u2713 ");

// One chip: a rounded outline with the name; a selected chip is filled and carries a check mark.
// It paints from its palette each time, so it follows the light and the dark palette.
class FilterChip final : public QAbstractButton {
public:
    FilterChip(const QString& name, QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(name);
        setText(name);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        // Checking a chip adds the check-mark prefix and so widens its size hint; updateGeometry
        // lets the flow layout wrap the chips again.
        connect(this, &QAbstractButton::toggled, this, [this] { updateGeometry(); });
    }

    QSize sizeHint() const override
    {
        // The width is the shown text plus 12 pixels on each side, and the height is always 30;
        // checking a chip widens it by the width of the prefix.
        return {fontMetrics().horizontalAdvance(shownText()) + 2 * kPadding, kChipHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the one-pixel antialiased outline on pixel centres, so the
        // widget's edges do not clip it.
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPalette& colors = palette();
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.color(QPalette::Highlight));
        } else {
            painter.setPen(colors.color(QPalette::Mid));
            // An unchecked chip under the pointer is filled with the Button colour, and otherwise
            // with the Window colour.
            painter.setBrush(underMouse() ? colors.color(QPalette::Button) : colors.color(QPalette::Window));
        }
        painter.drawRoundedRect(frame, kRadius, kRadius);
        painter.setPen(colors.color(isChecked() ? QPalette::HighlightedText : QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, shownText());
        if (hasFocus()) {
            painter.setPen(QPen(colors.color(QPalette::Highlight), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            // The dotted focus ring sits 2 pixels inside the outline, and its radius shrinks by
            // the same 2 pixels so the two curves stay parallel.
            painter.drawRoundedRect(frame.adjusted(2, 2, -2, -2), kRadius - 2, kRadius - 2);
        }
    }

private:
    QString shownText() const { return isChecked() ? kCheck + text() : text(); }
};

}  // namespace

FilterChipWrap::FilterChipWrap(const QString& label, std::shared_ptr<ChipStates> states, Changed onChanged,
                               QWidget* parent)
    : QGroupBox(label, parent), m_states(std::move(states)), m_onChanged(std::move(onChanged))
{
    auto* layout = new FlowLayout(this);
    for (const ChipState& state : *m_states) {
        auto* chip = new FilterChip(state.name, this);
        // A state that is absent is shown as unchecked. The state is set before the connection is
        // made, so the starting states never reach toggle() or the callback.
        chip->setChecked(state.selected.value_or(false));
        connect(chip, &QAbstractButton::toggled, this,
                [this, name = state.name](bool selected) { toggle(name, selected); });
        layout->addWidget(chip);
    }
}

QAbstractButton* FilterChipWrap::chip(const QString& name) const
{
    // Only direct children are searched, and the chips are parented to this box. When two names
    // are the same, only one of their chips is returned.
    return findChild<QAbstractButton*>(name, Qt::FindDirectChildrenOnly);
}

void FilterChipWrap::toggle(const QString& name, bool selected)
{
    // Every entry with this name is updated, not only the first.
    for (ChipState& state : *m_states) {
        if (state.name == name)
            state.selected = selected;
    }
    guarded(QStringLiteral("FilterChipWrap"), [&] {
        if (m_onChanged)
            m_onChanged(name, selected);
    });
}

}  // namespace qv
