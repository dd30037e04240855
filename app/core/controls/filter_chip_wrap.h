// A framed group of filter chips, one per entry of a shared list of names and flags, which the
// control changes in place as chips are toggled.
#pragma once

#include <QGroupBox>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;

namespace qv {

struct ChipState {
    QString name;
    std::optional<bool> selected;  // absent counts as not selected
};
using ChipStates = std::vector<ChipState>;

class FilterChipWrap final : public QGroupBox {
    Q_OBJECT
public:
    using Changed = std::function<void(const QString& name, bool selected)>;

    FilterChipWrap(const QString& label, std::shared_ptr<ChipStates> states, Changed onChanged,
                   QWidget* parent = nullptr);

    const std::shared_ptr<ChipStates>& states() const { return m_states; }
    // The chip of `name`, none when the list has no such entry.
    QAbstractButton* chip(const QString& name) const;

private:
    void toggle(const QString& name, bool selected);

    std::shared_ptr<ChipStates> m_states;
    Changed m_onChanged;
};

}  // namespace qv
